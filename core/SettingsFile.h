#pragma once

#include "PersonalData.h"
#include "PrivateProfile.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <span>

// Setting.ini: one section "Setting" with the fifteen keys of PersonalFields, in code page 932.

inline constexpr const char *SettingsFileName = "Setting.ini";
inline constexpr const char *SettingsSection = "Setting";

// The commented template written on the first start: twenty lines, each ending in CR LF.
QByteArray settingsTemplate();

// Creates (or empties) the file and writes the template. False only when the file cannot be
// created; what happens while writing is not checked, as a half-written template still loads.
bool writeSettingsTemplate(const QString &path);

// What a load found: the values, and when something stood at the path but could not be read, why,
// in the user's words and naming the file. A missing file is no problem: it gives the defaults.
struct SettingsLoad
{
    PersonalData data;
    QString problem;
};

// Never fails: whatever cannot be read gives the key's default (empty text, prefecture 12). Only a
// regular file is read, with memory bounded whatever it holds.
SettingsLoad loadSettings(const QString &path);
PersonalData loadPersonalData(const QString &path);

// The fifteen values in the bytes of a settings file, by the reading rules.
PersonalData readPersonalData(QByteArrayView bytes);

// The bytes of a settings file with all fifteen keys set to these values; every other line stays
// as it was. Throws AppError for a value that cannot be stored.
QByteArray updatedSettings(QByteArrayView bytes, const PersonalData &data);

// A save reads the old file whole to keep its other lines; a larger one is refused, not held.
inline constexpr qint64 MaxSavedFileBytes = 16 * 1024 * 1024;

// Writes all fifteen keys at once: the file is replaced as a whole, so that after a failure it is
// exactly as before. Only where the folder allows no new file is it rewritten in place, which a crash
// in the middle can leave half written. Throws AppError when a value cannot be stored or the file
// cannot be read (a file not read whole is never replaced), is too large, or cannot be written.
void savePersonalData(const QString &path, const PersonalData &data);

// The same safe save for any change: update gets the old bytes (empty when there is no file) and gives
// the new ones. Throws AppError as savePersonalData does.
void saveUpdatedSettings(const QString &path, const std::function<QByteArray(QByteArrayView old)> &update);

// Sets these keys of one section and leaves every other line of the file as it was.
void saveSettingsSection(const QString &path, QByteArrayView section, std::span<const PrivateProfile::Entry> entries);
