#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// Why a file could not be read or written: the system's error number, and
// the words to show after "could not be saved: " ("the file is read-only",
// "a folder has that name", "No space left on device").
struct FileError {
    int code = 0;
    QString reason;
};

// A file name as the system gives it (a command line's argument), as text
// that keeps every byte: bytes that are not UTF-8 become the characters
// U+F780..U+F7FF of the private use area, one for each byte (and so do the
// bytes of those characters themselves), which SystemFileName gives back.
// A name that is UTF-8 reads as it always does.
QString FileNameFromSystem(const QByteArray& name);
// The bytes the system knows a file name by; the reverse of FileNameFromSystem.
QByteArray SystemFileName(const QString& name);

// Reads at most `limit` bytes of the file at `path`. Only a regular file is
// read, or a link to one: a FIFO, a device, a directory or a link to any of
// them is refused before it is opened, and opening never waits. nullopt (the
// cause in `error`) when the file is missing, unreadable or not a regular file.
std::optional<std::string> ReadRegularFile(const QString& path, std::size_t limit, FileError* error = nullptr);

// A new version of the file at `target`, written first where no one sees it
// and given the target's name only by commit(): a save that fails, or a
// program killed at any moment, leaves the old file whole. Where the system
// cannot keep an unnamed file, a hidden one beside the target is used, and
// such files a killed save left behind are removed by the next save there.
//
// Refused at once (valid() false, the reason in error()): a target the user
// cannot write (its write permission is off: even for root, who could
// otherwise write anything), a folder, a FIFO, a device or a socket. A link
// to a regular file has that file replaced; a link to anything else, or to
// nothing, is replaced by the new file. A replaced file keeps its mode.
class FileReplacement {
public:
    explicit FileReplacement(const QString& target);
    ~FileReplacement(); // discards the new version unless committed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool valid() const { return fd_ >= 0; }
    const FileError& error() const { return error_; }
    // The new version's descriptor, for writing it directly.
    int descriptor() const { return fd_; }
    // A name that opens the new version, for writers that take a file name
    // (a PDF printer); it names nothing once committed or discarded.
    QString writingName() const;
    // Appends to the new version; false (the reason kept) when the disk is full.
    bool write(std::string_view bytes);
    // Puts the new version on the disk and under the target's name; false (the
    // old file as it was, the new version discarded) when that fails.
    bool commit();

private:
    void fail(int code, const QString& reason = {});
    void discard();
    // ".NAME.PID-N.tmp" beside the target.
    std::string hiddenName(int attempt) const;

    std::string target_; // the file to replace, a link's target resolved
    std::string dir_;
    std::string base_;
    std::string named_; // the hidden file beside the target, when not unnamed
    int fd_ = -1;
    bool committed_ = false;
    FileError error_;
};

// Replaces the file at `path` with `contents` through a FileReplacement:
// false, the cause in `error`, and the old file as it was when anything fails.
bool WriteFileSafely(const QString& path, std::string_view contents, FileError* error = nullptr);

// The system's words for an error number: "No space left on device".
QString SystemReason(int error);

// What a failed save tells the user: "The plan could not be saved as
// /home/ann/house.mtg: the file is read-only."
QString SaveFailureText(const QString& what, const QString& path, const FileError& error);

// The steps of a replacement, for tests that stop a save part-way.
enum class ReplaceStep {
    Opened, // the new version exists, empty
    HalfWritten,
    Written,
    OnDisk, // flushed to the disk
    Named, // under its hidden name beside the target
    Replaced, // under the target's name
};
using ReplaceStepHook = void (*)(ReplaceStep);
// Called at every step of every replacement; nullptr (the default) for none.
void SetReplaceStepHook(ReplaceStepHook hook);
// Makes replacements use a hidden file from the start, as on a file system
// without unnamed files.
void UseHiddenVersionsOnly(bool hiddenOnly);

} // namespace tv
