/*
 * Loads and saves the program's own options in a section of its own in the settings file. Loading
 * opens the file only when it is regular and reads just the PasteOnClick key. Saving rewrites that
 * key alone through the settings file's save.
 */
#include "ProgramOptions.h"

#include "PrivateProfile.h"
#include "RegularFile.h"

#include <array>

namespace {

constexpr QByteArrayView PasteOnClickKey = "PasteOnClick";

// Stored as 1 or 0, and loading takes only 1 as on.
QByteArrayView flag(bool on)
{
    return on ? "1" : "0";
}

} // namespace

ProgramOptions loadProgramOptions(const QString &path)
{
    ProgramOptions options;
    const RegularFile::Opened opened = RegularFile::open(path, QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!opened.file)
        return options;
    const std::array<QByteArrayView, 1> keys = {PasteOnClickKey};
    const std::vector<std::optional<QByteArray>> values =
        PrivateProfile::readValues(*opened.file, ProgramOptionsSection, keys);
    // Anything but 1 leaves the mode off: a click that pastes must have been asked for.
    options.pasteOnClick = values[0] && *values[0] == flag(true);
    return options;
}

void saveProgramOptions(const QString &path, const ProgramOptions &options, SettingsVersion *seen)
{
    // Three braces: one for std::array, one for its inner array, one for the single Entry.
    const std::array<PrivateProfile::Entry, 1> entries = {{{PasteOnClickKey, flag(options.pasteOnClick)}}};
    saveSettingsSection(path, ProgramOptionsSection, entries, seen);
}
