#pragma once

#include "AppState.h"
#include "SafeFile.h"
#include "SettingsFile.h"

#include <QString>

namespace tv {

// True for a copy that keeps its files beside the program: its folder can be
// written and it is not an installed copy (whose user guide lives in the
// shared data folder rather than beside the program).
bool IsPortableCopy(const QString& programDir);

// Where "Personal.qmp" lives: the program's directory, or, where that cannot
// be written (an installed copy), the user's configuration folder. Chosen once
// at start-up, so the file written is the file the next start reads.
class SettingsStore {
public:
    explicit SettingsStore(const QString& programDir);

    const QString& path() const { return path_; }
    // LoadSettings of the start-up: defaults on any fault, nothing reported.
    // Only a regular file is read (a FIFO, a device, a directory or a link
    // to one gives the defaults, as a missing file does), and opening it
    // never waits.
    void load(AppState& state);
    // Writes atomically, in the encoding the file was read in; false (the
    // old file intact, the cause in `error`) when it fails.
    bool save(const AppState& state, FileError* error = nullptr) const;
    // True the first time it is asked: a settings file that cannot be
    // written is told once a run, not at every change.
    bool firstFailure() const;

private:
    QString path_;
    SettingsEncoding encoding_ = SettingsEncoding::Utf8;
    mutable bool failureTold_ = false;
};

} // namespace tv
