#pragma once

// Test helpers that need no Qt: the engine tests link these alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::test {

// While alive, files may grow to `bytes` only and writing past that fails,
// as on a disk that fills up (for every user, root included).
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long previous_ = 0;
    void (*previousHandler_)(int) = nullptr;
};

using TextRows = std::vector<std::vector<std::string>>;
// An RFC 4180 reader, strict: CR LF line ends only, quoted fields with
// doubled quotes, no quote inside an unquoted field. Empty on a fault.
std::optional<TextRows> ReadCsv(std::string_view text);
// Tab-separated lines ending in LF.
TextRows ReadTsv(std::string_view text);

} // namespace tv::test
