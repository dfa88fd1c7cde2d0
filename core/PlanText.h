#pragma once

#include "InputRules.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {

// The saved plans are small text files a person can read and edit: a first
// line naming the kind of plan, then one "name = value" line per setting.
// Blank lines and lines starting with "#" are ignored; lines end in LF or
// CR LF; blanks around names and values do not count.
using PlanEntries = std::vector<std::pair<std::string, std::string>>;

// Plans are a few hundred bytes; anything much larger is not one.
inline constexpr std::size_t kMaxPlanBytes = 64 * 1024;

// The entries of a plan whose first line is exactly `firstLine`, in file
// order; nullopt for anything else: another first line, a line without "=",
// an empty name, a control character or a byte that is not ASCII, a file
// larger than kMaxPlanBytes.
std::optional<PlanEntries> ReadPlanText(std::string_view text, std::string_view firstLine);

// A plan's number as its box holds it when the same text is typed into it
// and the box is left: nullopt unless typing keeps every character under
// `filter` (no beep, no restart) and the box stores it as it stands (not
// taken as its limit, not refused). The value is the one the box then
// shows, rounded as its form rounds. A text without a digit is no value.
std::optional<Money> PlanNumber(std::string_view text, KeyFilter filter, const NumberRule& rule);

// The first line and the entries, one "name = value" line each, LF line ends.
std::string WritePlanText(std::string_view firstLine, const PlanEntries& entries);

} // namespace tv
