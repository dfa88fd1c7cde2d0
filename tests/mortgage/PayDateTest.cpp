/*
 * Checks that payment dates survive being shown as text and read back, and that typed text is
 * either read as the intended date or refused. The round trip runs over several locales in short,
 * long and ISO form; the typed forms are tried in the United States locale, where a short year has
 * two digits. A refusal shows as an invalid QDate.
 */
#include "PayDate.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Short dates shown and read back in locales with two- and four-digit years.
struct LocaleRow {
    const char* name;
    QLocale::Language language;
    QLocale::Country country;
};

class ShortDateRoundTrip : public ::testing::TestWithParam<LocaleRow> { };

TEST_P(ShortDateRoundTrip, StaysTheSameDate)
{
    const QLocale locale(GetParam().language, GetParam().country);
    // The dates include a leap day and years on both sides of 2000 to 2099. With two digits, 1999
    // would look the same as 2099, so the short text must carry enough to tell the centuries
    // apart.
    for (const QDate& date : { QDate(2027, 1, 31), QDate(2000, 2, 29), QDate(2099, 12, 31), QDate(2030, 7, 4),
             QDate(1999, 3, 15), QDate(2100, 1, 1) }) {
        const QString shown = ShortDateText(date, locale);
        EXPECT_EQ(ReadDateText(shown, locale), date) << shown.toStdString();
        const QString longForm = locale.toString(date, QLocale::LongFormat);
        EXPECT_EQ(ReadDateText(longForm, locale), date) << longForm.toStdString();
        EXPECT_EQ(ReadDateText(date.toString(Qt::ISODate), locale), date);
    }
}

// The names become test name suffixes, so they must be unique and hold just letters, digits and
// underscores.
const LocaleRow kLocales[] = {
    { "en_US", QLocale::English, QLocale::UnitedStates },
    { "de_DE", QLocale::German, QLocale::Germany },
    { "en_GB", QLocale::English, QLocale::UnitedKingdom },
    { "fr_FR", QLocale::French, QLocale::France },
    { "ja_JP", QLocale::Japanese, QLocale::Japan },
    { "nl_NL", QLocale::Dutch, QLocale::Netherlands },
    { "ko_KR", QLocale::Korean, QLocale::SouthKorea },
    { "ar_EG", QLocale::Arabic, QLocale::Egypt },
};
INSTANTIATE_TEST_SUITE_P(Locales, ShortDateRoundTrip, ::testing::ValuesIn(kLocales),
    [](const auto& info) { return std::string(info.param.name); });

struct TypedRow {
    const char* name;
    const char* typed;
    QDate expected; // invalid = refused
};

class TypedDates : public ::testing::TestWithParam<TypedRow> { };

TEST_P(TypedDates, InTheUnitedStates)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Two default QDate values compare equal, so the same check serves for accepted and refused
    // text.
    EXPECT_EQ(ReadDateText(QString::fromUtf8(GetParam().typed), us), GetParam().expected);
}

// The year 00 has to mean 2000 for the leap day to exist, since 1900 had no February 29.
const TypedRow kTyped[] = {
    { "TwoDigitYearIsThisCentury", "1/31/27", QDate(2027, 1, 31) },
    { "LeapDayOf2000", "2/29/00", QDate(2000, 2, 29) },
    { "FourDigitYearInTheShortForm", "01/31/2027", QDate(2027, 1, 31) },
    { "LongForm", "Sunday, January 31, 2027", QDate(2027, 1, 31) },
    { "Iso", "2027-01-31", QDate(2027, 1, 31) },
    { "BlanksAround", "  3/1/28 ", QDate(2028, 3, 1) },
    { "NotADate", "hello", QDate() },
    { "Empty", "", QDate() },
    { "NoSuchDay", "2/30/27", QDate() },
    { "MonthThirteen", "13/1/27", QDate() },
    { "TrailingJunk", "1/31/27x", QDate() },
    { "ThreeDigitYear", "1/31/202", QDate() },
    { "IsoOfTheLastCentury", "1999-12-31", QDate(1999, 12, 31) },
    { "FourDigitYearOfTheLastCentury", "3/15/1999", QDate(1999, 3, 15) },
};
INSTANTIATE_TEST_SUITE_P(
    Forms, TypedDates, ::testing::ValuesIn(kTyped), [](const auto& info) { return std::string(info.param.name); });

TEST(PayDate, FourDigitLocalesKeepOtherCenturies)
{
    // The day comes first here: 31 could not be a month, so a mix-up of the order would show as a
    // refusal.
    const QLocale uk(QLocale::English, QLocale::UnitedKingdom);
    EXPECT_EQ(ReadDateText("31/12/1999", uk), QDate(1999, 12, 31));
    EXPECT_EQ(ReadDateText("1999-12-31", uk), QDate(1999, 12, 31));
}

} // namespace
} // namespace tv
