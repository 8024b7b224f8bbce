#pragma once

#include "PersonalData.h"

#include <QByteArray>
#include <QString>

// Setting.ini: one section "Setting" with the fifteen keys of PersonalFields, in code page 932.

inline constexpr const char *SettingsFileName = "Setting.ini";
inline constexpr const char *SettingsSection = "Setting";

// The commented template written on the first start: twenty lines, each ending in CR LF.
QByteArray SettingsTemplate();

// Creates (or empties) the file and writes the template. False only when the file cannot be
// created; what happens while writing is not checked, as a half-written template still loads.
bool WriteSettingsTemplate(const QString &path);

// Never fails: whatever cannot be read gives the key's default (empty text, prefecture 12).
PersonalData LoadPersonalData(const QString &path);

// The fifteen values in the bytes of a settings file, by the reading rules.
PersonalData ReadPersonalData(QByteArrayView bytes);

// The bytes of a settings file with all fifteen keys set to these values; every other line stays
// as it was. Throws AppError for a value that cannot be stored.
QByteArray UpdatedSettings(QByteArrayView bytes, const PersonalData &data);

// Writes all fifteen keys at once: the file is replaced as a whole, so that after a failure it is
// exactly as before. Throws AppError when a value cannot be stored or the file cannot be written.
void SavePersonalData(const QString &path, const PersonalData &data);
