#pragma once

#include "BudgetRecords.h"

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// Both lists of a budget, as a file holds them.
struct BudgetData {
    BudgetList income;
    BudgetList expenses;
};

// The limits of what a budget file may be: far above any budget the window
// can make (500 + 500 records of short lines), low enough that a stray large
// file is refused at once. The line limit holds for a record as it is
// written (quotes and numbers in the writer's form), and the reader applies
// it to that form too: whatever it accepts is saved within the limit and
// reopens unchanged. 1,000 records of the longest line stay below the file
// limit.
constexpr std::size_t kMaxBudgetFileBytes = 1 << 20;
constexpr std::size_t kMaxBudgetLineBytes = 1024;
static_assert(2 * kBudgetCapacity * (kMaxBudgetLineBytes + 2) + 16 < kMaxBudgetFileBytes);

// One record's line as the file holds it, without the line end:
// `number,"description",annual,payments`.
std::string BudgetRecordLine(const BudgetRecord& record);
// True when the record's written line keeps within kMaxBudgetLineBytes.
bool FitsBudgetLine(const BudgetRecord& record);

// The .BGT text: the income count, its records, the expense count, its
// records; each record `number,"description",annual,payments`; lines end in
// CR LF; amounts in plain decimals that read back to the same money values.
std::string WriteBudgetText(const BudgetList& income, const BudgetList& expenses);

// Reads a whole .BGT text into fresh lists: the counted records, each number
// taken as the number its text writes (blanks, a sign, a point, an exponent:
// "1.0", "1E+03", "+5"); lines after the last counted record are ignored.
// nullopt for anything that is not such a file: a count that is not a whole
// number in 0..500, a record without exactly four fields, a record number
// that is not a whole 16-bit number, an amount that is not a number or
// leaves the money range, a description holding a double quote or a line
// end (it could not be written back the same) or followed by text after its
// closing quote ("Sal""ary", which would be cut), a record whose written line
// would pass kMaxBudgetLineBytes, or a text over kMaxBudgetFileBytes. A
// description loses the control characters no box holds (a tab, NUL, ESC).
std::optional<BudgetData> ReadBudgetText(std::string_view text);

} // namespace tv
