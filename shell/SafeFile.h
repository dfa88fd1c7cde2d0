#pragma once

#include <QString>

#include <string_view>

namespace tv {

// Replaces the file at `path` with `contents` only once all of it is on the
// disk: written to a new file beside the target, flushed to the disk, then
// renamed over it. False (and the old file as it was, no temporary file left)
// when anything fails, a disk filling up included; `error`, when given, then
// receives the system's error number (SystemReason gives its words).
//
// A link to a regular file has that file replaced. Anything else at `path`
// that is not a regular file (a FIFO, a device, a link to one, a dangling
// link) is replaced by the new file and never written through; a directory is
// not replaced.
bool WriteFileSafely(const QString& path, std::string_view contents, int* error = nullptr);

// The system's words for an error number: "No space left on device".
QString SystemReason(int error);

} // namespace tv
