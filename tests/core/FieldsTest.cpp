/*
 * Checks a reader that hands out comma-separated fields one by one, and the strict reading of
 * whole numbers. next() never crosses a line end: it gives nullopt there until nextLine() is
 * called.
 */
#include "Fields.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(FieldReader, ReadsQuotedAndPlainFieldsLineByLine)
{
    // The blanks around 1200.5 and before "x" are no part of the fields, and "\r\n" ends a line
    // just as "\n" does.
    FieldReader reader("\"Rent, flat\",1200.5 ,  \"x\"\r\n7,\"\"\n\"tail\"");
    EXPECT_EQ(reader.next(), "Rent, flat");
    EXPECT_EQ(reader.next(), "1200.5");
    EXPECT_EQ(reader.next(), "x");
    EXPECT_EQ(reader.next(), std::nullopt);
    reader.nextLine();
    EXPECT_EQ(reader.next(), "7");
    // A quoted empty field is an empty string, not nullopt.
    EXPECT_EQ(reader.next(), "");
    EXPECT_TRUE(reader.atLineEnd());
    reader.nextLine();
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.next(), "tail");
    EXPECT_TRUE(reader.atEnd());
}

TEST(FieldReader, UnterminatedQuoteAndEmptyDataGiveNoField)
{
    FieldReader open("\"never closed,1");
    EXPECT_EQ(open.next(), std::nullopt);
    FieldReader empty("");
    EXPECT_EQ(empty.next(), std::nullopt);
    EXPECT_TRUE(empty.atEnd());
}

TEST(FieldReader, TextAfterAClosingQuoteIsDropped)
{
    FieldReader reader("\"ab\"cd,2");
    EXPECT_EQ(reader.next(), "ab");
    EXPECT_EQ(reader.next(), "2");
}

TEST(PlainNumbers, Integers)
{
    EXPECT_EQ(ParsePlainInteger("12"), 12);
    EXPECT_EQ(ParsePlainInteger(" -1"), -1);
    // The last text does not fit 64 bits and is refused, not wrapped.
    for (const char* bad : { "", "1.0", "x", "1 2", "99999999999999999999" })
        EXPECT_EQ(ParsePlainInteger(bad), std::nullopt) << bad;
}

} // namespace
} // namespace tv
