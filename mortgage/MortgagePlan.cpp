/*
 * Stores a mortgage plan as named text entries, reads it back and turns it into a calculation
 * request. WriteMortgagePlan and ReadMortgagePlan share the names and words defined at the top,
 * and list choices are saved by their visible text rather than their number. Reading is strict: it
 * collects the entries, checks that the set of names is exact, then converts the values, and the
 * first failure gives nullopt instead of a partly filled plan. RequestOf works from the plan
 * alone, so a plan that was read and one built in memory are calculated alike.
 */
#include "MortgagePlan.h"

#include "DaysInYear.h"
#include "MortgageBoxes.h"
#include "Fields.h"
#include "PlanText.h"

#include <cmath>
#include <map>
#include <set>

namespace tv {

namespace {

// These names are part of the file format: changing one makes plans saved earlier unreadable.
constexpr char kPrincipal[] = "principal";
constexpr char kRate[] = "rate";
constexpr char kYears[] = "years";
constexpr char kCompounding[] = "compounding";
constexpr char kFrequency[] = "payment frequency";
constexpr char kDays[] = "days in year";
constexpr char kTable[] = "table";
constexpr char kFirstPayment[] = "first payment";
constexpr char kShow[] = "show";
constexpr char kExtra[] = "extra payment";

constexpr char kYearly[] = "yearly";
constexpr char kEveryPayment[] = "every payment";
constexpr char kNumbers[] = "payment numbers";
constexpr char kDates[] = "payment dates";

// The list text without its leading blanks: "Biweekly(Acc)".
std::string Bare(const std::string& listText)
{
    // The text must hold something other than blanks, because substr throws when no such character
    // is found.
    return listText.substr(listText.find_first_not_of(' '));
}

// The position in the list becomes the enum value, so the texts must stand in the order of the
// enumerators.
template <typename Choice>
std::optional<Choice> ChoiceOf(const std::vector<std::string>& texts, const std::string& bare)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (Bare(texts[i]) == bare)
            return static_cast<Choice>(i);
    return std::nullopt;
}

} // namespace

std::string WriteMortgagePlan(const MortgagePlan& plan)
{
    PlanEntries entries {
        { kPrincipal, plan.inputs.principal.toPlainString() },
        { kRate, plan.inputs.rate.toPlainString() },
        { kYears, plan.inputs.years.toPlainString() },
        { kCompounding, Bare(ListText(plan.compounding)) },
        { kFrequency, Bare(ListText(plan.frequency)) },
        { kDays, kDaysOptions[static_cast<std::size_t>(plan.daysChoice)].caption },
        { kTable, plan.mode == TableMode::EveryPayment ? kEveryPayment : kYearly },
        { kFirstPayment, plan.firstPayDate.toString(Qt::ISODate).toStdString() },
        { kShow, plan.showDates ? kDates : kNumbers },
    };
    // Years without an extra payment are left out, so a plan without extras writes only the nine
    // fixed entries.
    for (int y = 1; y < kYearRows; ++y)
        if (const Money amount = plan.extras.amount[static_cast<std::size_t>(y)]; amount != Money())
            entries.emplace_back(kExtra, std::to_string(y) + " " + amount.toPlainString());
    return WritePlanText(kMortgagePlanFirstLine, entries);
}

std::optional<MortgagePlan> ReadMortgagePlan(std::string_view text)
{
    const std::optional<PlanEntries> entries = ReadPlanText(text, kMortgagePlanFirstLine);
    if (!entries)
        return std::nullopt;
    std::map<std::string, std::string> once;
    MortgagePlan plan;
    std::set<int> extraYears;
    for (const auto& [name, value] : *entries) {
        if (name == kExtra) {
            // The first blank separates year and amount: "3 5000" is 5000 in year 3.
            const std::size_t blank = value.find(' ');
            if (blank == std::string::npos)
                return std::nullopt;
            const std::optional<long long> year = ParsePlainInteger(value.substr(0, blank));
            const std::optional<Money> amount
                = PlanNumber(value.substr(blank + 1), KeyFilter::Decimal, kExtraPaymentRule);
            // The range is tested before the year is narrowed to int and used as an index. The
            // insert comes last and fails when the year was listed before.
            if (!year || *year < 1 || *year >= kYearRows || !amount || !extraYears.insert(int(*year)).second)
                return std::nullopt;
            plan.extras.amount[static_cast<std::size_t>(*year)] = *amount;
            continue;
        }
        if (!once.emplace(name, value).second)
            return std::nullopt; // named twice
    }
    // Nine different names, together with the check below that each expected one is present, leave
    // no room for an unknown name.
    if (once.size() != 9)
        return std::nullopt;
    auto field = [&once](const char* name) -> const std::string* {
        const auto found = once.find(name);
        return found == once.end() ? nullptr : &found->second;
    };
    for (const char* name :
        { kPrincipal, kRate, kYears, kCompounding, kFrequency, kDays, kTable, kFirstPayment, kShow })
        if (!field(name))
            return std::nullopt; // a name missing, so an unknown one is there

    // Each value as typing its text into its box would store it.
    const auto principal = PlanNumber(*field(kPrincipal), KeyFilter::Decimal, kPrincipalRule);
    const auto rate = PlanNumber(*field(kRate), KeyFilter::Decimal, kRateRule);
    const auto years = PlanNumber(*field(kYears), KeyFilter::Digit, kTermRule);
    if (!principal || !rate || !years)
        return std::nullopt;
    plan.inputs = { *principal, *rate, *years };

    const auto compounding = ChoiceOf<Compounding>(CompoundingTexts(), *field(kCompounding));
    const auto frequency = ChoiceOf<PaymentFrequency>(FrequencyTexts(), *field(kFrequency));
    if (!compounding || !frequency)
        return std::nullopt;
    plan.compounding = *compounding;
    plan.frequency = *frequency;

    // Replaces the default choice, so that a caption matching no option is noticed instead of
    // passing as the default.
    plan.daysChoice = -1;
    for (std::size_t i = 0; i < kDaysOptions.size(); ++i)
        if (*field(kDays) == kDaysOptions[i].caption)
            plan.daysChoice = static_cast<int>(i);
    if (plan.daysChoice < 0)
        return std::nullopt;

    if (*field(kTable) == kYearly)
        plan.mode = TableMode::Yearly;
    else if (*field(kTable) == kEveryPayment)
        plan.mode = TableMode::EveryPayment;
    else
        return std::nullopt;

    if (*field(kShow) == kNumbers)
        plan.showDates = false;
    else if (*field(kShow) == kDates)
        plan.showDates = true;
    else
        return std::nullopt;

    const QString date = QString::fromStdString(*field(kFirstPayment));
    // The date is written out again and compared, because a parser may accept more spellings than
    // the one used for saving.
    plan.firstPayDate = QDate::fromString(date, Qt::ISODate);
    // Only the one written form: 2027-01-31.
    if (!plan.firstPayDate.isValid() || plan.firstPayDate.toString(Qt::ISODate) != date)
        return std::nullopt;
    return plan;
}

int TermYears(const MortgagePlan& plan)
{
    // Rounds to the nearest whole year, so a value slightly off a whole number through conversion
    // to double is not cut down a year.
    return static_cast<int>(std::nearbyint(plan.inputs.years.toDouble()));
}

MortgageRequest RequestOf(const MortgagePlan& plan)
{
    MortgageRequest request;
    request.inputs = plan.inputs;
    request.compounding = plan.compounding;
    request.frequency = plan.frequency;
    request.mode = plan.mode;
    request.showDates = plan.showDates;
    request.firstPayDate = plan.firstPayDate;
    request.days = DaysOptionOf(plan.daysChoice);
    request.extras = plan.extras;
    // Counts only years within the term: with a term of 25, an amount in year 30 stays in the
    // extras but is not counted.
    request.extraPayCount = plan.extras.nonZeroYears(TermYears(plan));
    return request;
}

} // namespace tv
