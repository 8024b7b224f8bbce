#pragma once

#include "AppError.h"
#include "PersonalData.h"
#include "PrivateProfile.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <span>

// Setting.ini: one section "Setting" with the fifteen keys of PersonalFields, in code page 932.

inline constexpr const char *SettingsFileName = "Setting.ini";
inline constexpr const char *SettingsSection = "Setting";

// The commented template written on the first start: twenty lines, each ending in CR LF.
QByteArray settingsTemplate();

// Creates (or empties) the file and writes the template. A new file may be read and written by its
// owner only (0600); an existing one keeps its mode. False only when the file cannot be created; what
// happens while writing is not checked, as a half-written template still loads.
bool writeSettingsTemplate(const QString &path);

// What a load read or a save left at the path, so that a later save can tell whether someone else
// (another window, another copy of the program, a text editor) has changed the file in between.
struct SettingsVersion
{
    bool present = false; // a file stood there
    QByteArray digest;    // of its bytes; empty when they could not be read or are too many to save
    friend bool operator==(const SettingsVersion &, const SettingsVersion &) = default;
};

// The version of whatever is at the path now.
SettingsVersion settingsVersion(const QString &path);

// What a load found: the values, and when something stood at the path but could not be read, why,
// in the user's words and naming the file. A missing file is no problem: it gives the defaults.
struct SettingsLoad
{
    PersonalData data;
    QString problem;
    SettingsVersion version;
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

// Why the file at path is not saved because others could change it before or while it is (a folder
// that others may write, a link of another user's), naming the folder; empty when nobody else can.
QString settingsExposure(const QString &path);

// A save found the file other than the version it was to replace, and wrote nothing.
class SettingsChanged : public AppError
{
public:
    SettingsChanged(const QString &path, SettingsVersion found);
    // What is there now: a save that is to replace it after all expects this.
    const SettingsVersion &found() const { return m_found; }

private:
    SettingsVersion m_found;
};

// Writes all fifteen keys at once: the file is replaced as a whole, so that after a failure it is
// exactly as before, and the new file keeps the old one's owner, group, mode, ACL entries and extended
// attributes; a new file is its owner's alone (0600). Where the file cannot be replaced so (a folder
// that takes no new file, a shared sticky folder, an owner that the saver cannot give) it is rewritten
// in place, which a crash in the middle can leave half written. Returns the version it left. Throws
// AppError when a value cannot be stored, others could change the file (settingsExposure), the file
// cannot be read (a file not read whole is never replaced), is too large, or cannot be written; and,
// given the version it is to replace, SettingsChanged when the file is another one now. A file that is
// gone since is no change: it is made again.
SettingsVersion savePersonalData(const QString &path, const PersonalData &data,
                                 const std::optional<SettingsVersion> &replacing = std::nullopt);

// The same safe save for any change: update gets the old bytes (empty when there is no file) and gives
// the new ones. When seen is given and the file was at that version before, it becomes the version
// the save left, so that a window that had read the file still knows it as its own. Throws as
// savePersonalData does.
SettingsVersion saveUpdatedSettings(const QString &path, const std::function<QByteArray(QByteArrayView old)> &update,
                                    const std::optional<SettingsVersion> &replacing = std::nullopt,
                                    SettingsVersion *seen = nullptr);

// Sets these keys of one section and leaves every other line of the file as it was, with seen as above.
SettingsVersion saveSettingsSection(const QString &path, QByteArrayView section,
                                    std::span<const PrivateProfile::Entry> entries, SettingsVersion *seen = nullptr);
