/*
 * Checks that file text is shown as it stands when it is valid UTF-8 and is otherwise read as
 * Windows code page 1252, byte by byte. Whichever way is taken, the result must be valid UTF-8. A
 * second test converts in both directions between the code page and UTF-8.
 */
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

struct EncodingRow {
    const char* name;
    std::string bytes;
    bool utf8;
    std::string shown;
};

class FileTextShown : public ::testing::TestWithParam<EncodingRow> { };

TEST_P(FileTextShown, AsUtf8OrElseAsTheWindowsCodePage)
{
    EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().utf8);
    EXPECT_EQ(DisplayText(GetParam().bytes), GetParam().shown);
    EXPECT_TRUE(IsValidUtf8(DisplayText(GetParam().bytes)));
}

// One bad sequence sends the whole text through the code page. The surrogate ED A0 80 thus becomes
// three characters: í, a no-break space and €. Byte 81 has no character there and keeps its number
// as U+0081, which lets it convert back.
INSTANTIATE_TEST_SUITE_P(Texts, FileTextShown,
    ::testing::Values(EncodingRow { "Ascii", "Salary, 2", true, "Salary, 2" }, EncodingRow { "Empty", "", true, "" },
        EncodingRow { "Utf8Pound", "\xC2\xA3", true, "\xC2\xA3" },
        EncodingRow { "Utf8FourBytes", "\xF0\x9F\x92\xB0", true, "\xF0\x9F\x92\xB0" },
        EncodingRow { "CodePagePound", "\xA3", false, "\xC2\xA3" },
        EncodingRow { "CodePageEuro", "\x80", false, "\xE2\x82\xAC" },
        EncodingRow { "CodePageAccents", "Caf\xE9 cr\xE8me", false, "Caf\xC3\xA9 cr\xC3\xA8me" },
        EncodingRow { "UnassignedByte", "\x81", false, "\xC2\x81" },
        EncodingRow { "OverlongSlash", "\xC0\xAF", false, "\xC3\x80\xC2\xAF" },
        EncodingRow { "Surrogate", "\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC" },
        EncodingRow { "PastTheLastCodePoint", "\xF4\x90\x80\x80", false, "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC" },
        EncodingRow { "CutSequence", "ab\xE2\x82", false, "ab\xC3\xA2\xE2\x80\x9A" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage1252, EveryByteConvertsBackAndForeignCharactersDoNot)
{
    std::string all;
    // The counter is an int because a char could never reach 256. The first byte added is a NUL,
    // so the conversions must go by the string's length.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string text = Cp1252ToUtf8(all);
    ASSERT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(Utf8ToCp1252(text), all);
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC \xC2\xA3"), "\x80 \xA3");
    EXPECT_EQ(Utf8ToCp1252("\xE6\x97\xA5"), std::nullopt) << "no byte for a CJK character";
    EXPECT_EQ(Utf8ToCp1252("\xA3"), std::nullopt) << "not UTF-8 to begin with";
}

} // namespace
} // namespace tv
