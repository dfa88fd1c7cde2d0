#include "Controls.h"
#include "Messages.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct KeyRow {
    const char* name;
    int key;
    bool decimalKeeps;
    bool digitKeeps;
};

class KeyFilters : public ::testing::TestWithParam<KeyRow> { };

TEST_P(KeyFilters, KeepOrRefuseWithABeep)
{
    const auto& row = GetParam();
    for (const bool decimal : { true, false }) {
        const bool keeps = decimal ? row.decimalKeeps : row.digitKeeps;
        int k = row.key;
        const int beeps = BeepCount();
        const int result = decimal ? FilterDecimalKey(k) : FilterDigitKey(k);
        EXPECT_EQ(result, keeps ? row.key : 0) << (decimal ? "decimal" : "digit");
        EXPECT_EQ(k, result);
        EXPECT_EQ(BeepCount() - beeps, keeps ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, KeyFilters,
    ::testing::ValuesIn(std::vector<KeyRow> {
        { "digit_seven", '7', true, true },
        { "digit_zero", '0', true, true },
        { "point", '.', true, false },
        { "backspace", 8, true, true },
        { "code_127", 127, true, true },
        { "minus", '-', false, false },
        { "comma", ',', false, false },
        { "enter", 13, false, false },
        { "blank", ' ', false, false },
        { "letter", 'a', false, false },
        { "slash_below_zero", '/', false, false },
        { "colon_above_nine", ':', false, false },
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArrayName, IndexInParentheses)
{
    EXPECT_EQ(ArrayName("IRFactor", 3), "IRFactor(3)");
}

} // namespace
} // namespace tv
