/*
 * Gives tests a cap on file sizes and two readers that split text into rows of fields. The cap
 * applies to the whole process until its object is destroyed, so only one piece of work at a time
 * should run under it. ReadCsv rejects the whole text at the first fault, while ReadTsv accepts
 * any text.
 */
#include "EngineSupport.h"

#include <csignal>
#include <sys/resource.h>

namespace tv::test {

FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    previous_ = limit.rlim_cur;
    // SIGXFSZ ends the process by default. Ignored, it lets the write fail with an error instead,
    // so this comes before the limit is lowered.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes; the hard one stays as read, so the destructor may raise the
    // soft limit again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = previous_;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler_);
}

// For example, a,"b""c" with CR LF gives one row of a and b"c. Empty text gives no rows.
std::optional<TextRows> ReadCsv(std::string_view text)
{
    TextRows rows;
    std::vector<std::string> row;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size())
                    return std::nullopt; // quote never closed
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"')
                    return std::nullopt;
                field += text[i++];
            }
        }
        if (i < text.size() && text[i] == ',') {
            row.push_back(std::move(field));
            field.clear();
            ++i;
            continue;
        }
        if (text.substr(i, 2) != "\r\n")
            return std::nullopt; // a bare LF or CR, or text after a closing quote
        row.push_back(std::move(field));
        field.clear();
        rows.push_back(std::move(row));
        row.clear();
        i += 2;
    }
    if (!row.empty() || !field.empty())
        return std::nullopt; // the last line must end too
    return rows;
}

// A trailing tab gives an empty last field, an empty line gives one empty field, and a last line
// without LF still counts.
TextRows ReadTsv(std::string_view text)
{
    TextRows rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::vector<std::string> row;
        std::string_view line = text.substr(start, end - start);
        for (;;) {
            const std::size_t tab = line.find('\t');
            row.emplace_back(line.substr(0, tab));
            if (tab == std::string_view::npos)
                break;
            line.remove_prefix(tab + 1);
        }
        rows.push_back(std::move(row));
        start = end + 1;
    }
    return rows;
}

} // namespace tv::test
