/*
 * Turns the text of a saved plan into name and value pairs and back, and reads one value as a
 * number. ReadPlanText gives up on the whole text at the first bad line, so a caller gets complete
 * entries or nullopt. Values stay plain text there; PlanNumber is a separate step for one value at
 * a time. WritePlanText writes names and values as given, so they must already follow the reader's
 * rules to read back the same.
 */
#include "PlanText.h"

namespace tv {

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<PlanEntries> ReadPlanText(std::string_view text, std::string_view firstLine)
{
    if (text.size() > kMaxPlanBytes)
        return std::nullopt;
    PlanEntries entries;
    bool first = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a further LF, end is npos and end + 1 would wrap to 0: nothing would be removed
        // and the loop would never finish. The last line therefore takes the whole rest.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        for (char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            // Tabs count as blanks would not: the format has none, and a
            // control character or a non-ASCII byte means a foreign file.
            if (byte < 0x20 || byte > 0x7e)
                return std::nullopt;
        }
        if (first) {
            // Compared untrimmed and before comments are skipped, so a blank or "#" line ahead of
            // it refuses the plan.
            if (line != firstLine)
                return std::nullopt;
            first = false;
            continue;
        }
        const std::string_view content = Trim(line);
        if (content.empty() || content.front() == '#')
            continue;
        // Only the first "=" splits: "a = b=c" gives the name "a" and the value "b=c".
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = Trim(content.substr(0, equals));
        if (name.empty())
            return std::nullopt;
        entries.emplace_back(std::string(name), std::string(Trim(content.substr(equals + 1))));
    }
    if (first)
        return std::nullopt; // empty
    return entries;
}

std::optional<Money> PlanNumber(std::string_view text, KeyFilter filter, const NumberRule& rule)
{
    if (text.find_first_of("0123456789") == std::string_view::npos)
        return std::nullopt;
    const std::u32string typed = CodePoints(text);
    int refused = 0;
    if (KeepTyped(filter, typed, &refused) != typed || refused != 0)
        return std::nullopt;
    const Capture capture = CaptureBoxText(text, rule, "");
    if (capture.outcome != CaptureOutcome::Stored)
        return std::nullopt;
    return capture.value;
}

std::string WritePlanText(std::string_view firstLine, const PlanEntries& entries)
{
    std::string out(firstLine);
    out += '\n';
    for (const auto& [name, value] : entries) {
        out += name;
        out += " = ";
        out += value;
        out += '\n';
    }
    return out;
}

} // namespace tv
