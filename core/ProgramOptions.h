#pragma once

#include "SettingsFile.h"

#include <QString>

// What the program itself remembers in Setting.ini, apart from the fifteen values: a section of its
// own, which the Windows program and older versions pass over, so that they read the file as before.
inline constexpr const char *ProgramOptionsSection = "tegaru-copy";

struct ProgramOptions
{
    // A copy click also pastes into the window the user came from.
    bool pasteOnClick = false;

    friend bool operator==(const ProgramOptions &, const ProgramOptions &) = default;
};

// Never fails: a missing file, section or key, or a file that cannot be read, gives the defaults.
ProgramOptions loadProgramOptions(const QString &path);

// Writes the options' section only, by the safe save of the settings file; the key section and every
// other line stay as they are. A window's seen version follows the save when the file was at it (see
// saveUpdatedSettings), so that its next save of the values does not take the options for another's
// change. Throws AppError when the file cannot be read whole or written.
void saveProgramOptions(const QString &path, const ProgramOptions &options, SettingsVersion *seen = nullptr);
