#pragma once

#include <QString>

#include <string_view>

namespace tv {

// Replaces the file at `path` with `contents` only once all of it is on the
// disk: written beside the target, flushed, then renamed over it. False (and
// the old file as it was) when anything fails, a disk filling up included.
bool WriteFileSafely(const QString& path, std::string_view contents);

} // namespace tv
