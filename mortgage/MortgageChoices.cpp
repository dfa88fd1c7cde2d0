/*
 * Maps the planner's list choices to their list texts and back, and to the numbers the engine
 * calculates with. An enum value doubles as the index of its text, so the enumerators and the text
 * vectors must keep the same order.
 */
#include "MortgageChoices.h"

namespace tv {

namespace {

// The choice whose list text is exactly `listText`, blanks and all.
template <typename Choice>
std::optional<Choice> choiceOf(const std::vector<std::string>& texts, std::string_view listText)
{
    // The position found becomes the enum value: "    Quarterly" is at index 2, which is
    // Compounding::Quarterly. "Quarterly" without its blanks matches nothing and gives nullopt.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == listText)
            return static_cast<Choice>(i);
    return std::nullopt;
}

} // namespace

const std::vector<std::string>& CompoundingTexts()
{
    static const std::vector<std::string> texts { "      Monthly", "    Bimonthly", "    Quarterly", "   Semiannual",
        "       Annual" };
    return texts;
}

const std::vector<std::string>& FrequencyTexts()
{
    static const std::vector<std::string> texts { "      Monthly", "  Semimonthly", "      2 Weeks", "      1 Week",
        " Biweekly(Acc)", "   Weekly(Acc)" };
    return texts;
}

const std::string& ListText(Compounding compounding)
{
    return CompoundingTexts()[static_cast<std::size_t>(compounding)];
}

const std::string& ListText(PaymentFrequency frequency)
{
    return FrequencyTexts()[static_cast<std::size_t>(frequency)];
}

std::optional<Compounding> CompoundingOf(std::string_view listText)
{
    return choiceOf<Compounding>(CompoundingTexts(), listText);
}

std::optional<PaymentFrequency> PaymentFrequencyOf(std::string_view listText)
{
    return choiceOf<PaymentFrequency>(FrequencyTexts(), listText);
}

int CompoundsPerYear(Compounding compounding)
{
    switch (compounding) {
    case Compounding::Monthly:
        return 12;
    case Compounding::Bimonthly:
        return 6;
    case Compounding::Quarterly:
        return 3; // on purpose: see the header
    case Compounding::Semiannual:
        return 2;
    case Compounding::Annual:
        return 1;
    }
    // Reached only by a value outside the enumerators, which then counts as monthly.
    return 12;
}

Frequency FrequencyOf(PaymentFrequency frequency, const DaysOption& days)
{
    // paymentsPerYear is a whole count that numbers and groups the schedule's rows, while
    // periodsPerYear follows the days option and only shapes the periodic rate.
    switch (frequency) {
    case PaymentFrequency::Monthly:
        return { FreqClass::Monthly, RegularKind::None, 12, 12 };
    case PaymentFrequency::Semimonthly:
        return { FreqClass::TwiceMonthly, RegularKind::Semimonthly, 24, 24 };
    case PaymentFrequency::TwoWeeks:
        return { FreqClass::TwiceMonthly, RegularKind::TwoWeeks, 26, days.biweeklyPeriods };
    case PaymentFrequency::OneWeek:
        return { FreqClass::Weekly, RegularKind::OneWeek, 52, days.weeklyPeriods };
    // RegularKind::None is what makes the engine pay half the monthly payment: for 1200 a month
    // this kind pays 600, where TwoWeeks pays 1200 * 12 / 26 = 553.85.
    case PaymentFrequency::BiweeklyAcc:
        return { FreqClass::TwiceMonthly, RegularKind::None, 26, days.biweeklyPeriods };
    case PaymentFrequency::WeeklyAcc:
        return { FreqClass::Weekly, RegularKind::None, 52, days.weeklyPeriods };
    }
    return {};
}

} // namespace tv
