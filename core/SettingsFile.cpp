#include "SettingsFile.h"

#include "AppError.h"
#include "Cp932Codec.h"
#include "Prefectures.h"
#include "PrivateProfile.h"
#include "RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <array>

namespace {

constexpr QByteArrayView LineEnd = "\r\n";

// clang-format off
// The comment header of the template; the key lines that follow come from PersonalFields.
constexpr std::array<const char *, 5> TemplateHeader = {
    "; ----------------------------------------",
    "; 　　　 てがるコピー帳",
    ";                               2001/01/20",
    "; ----------------------------------------",
    "[Setting]",
};
// clang-format on

constexpr int TemplateKeyWidth = 8;

// It holds personal data: a file the program makes is for its owner's eyes only, whatever the umask.
constexpr QFile::Permissions NewFilePermissions = QFile::ReadOwner | QFile::WriteOwner;

// Visitor that reaches a field's member whatever its kind.
template<typename OnText, typename OnIndex>
auto visitField(const PersonalField &field, OnText onText, OnIndex onIndex)
{
    return std::visit(
        [&](auto member) {
            if constexpr (std::is_same_v<decltype(member), QString PersonalData::*>)
                return onText(member);
            else
                return onIndex(member);
        },
        field);
}

QString writeErrorMessage(const QString &path)
{
    return QStringLiteral("%1 に書き込めません").arg(QDir::toNativeSeparators(path));
}

// clang-format off
// Why a file at the path was not read, as said at start-up and by a save that refuses it.
struct ProblemText
{
    RegularFile::Problem problem;
    const char *load;
    const char *save;
};
constexpr std::array<ProblemText, 4> ProblemTexts = {{
    {RegularFile::Problem::NotRegular,   "%1 は通常のファイルではないため読み込めません", "%1 は通常のファイルではないため保存できません"},
    {RegularFile::Problem::BrokenLink,   "%1 のリンク先が見つからないため読み込めません", "%1 のリンク先が見つからないため保存できません"},
    {RegularFile::Problem::NoPermission, "%1 を読み取る権限がないため読み込めません",     "%1 を読み取る権限がないため保存できません"},
    {RegularFile::Problem::Failed,       "%1 を読み込めません",                           "%1 を読み込めないため保存できません"},
}};
// clang-format on

const ProblemText &problemText(RegularFile::Problem problem)
{
    for (const ProblemText &text : ProblemTexts) {
        if (text.problem == problem)
            return text;
    }
    return ProblemTexts.back();
}

QString loadProblemMessage(RegularFile::Problem problem, const QString &path)
{
    return QString::fromUtf8(problemText(problem).load).arg(QDir::toNativeSeparators(path));
}

QString saveProblemMessage(RegularFile::Problem problem, const QString &path)
{
    return QString::fromUtf8(problemText(problem).save).arg(QDir::toNativeSeparators(path));
}

QString tooLargeMessage(const QString &path)
{
    return QStringLiteral("%1 は %2 MB を超えているため保存できません")
        .arg(QDir::toNativeSeparators(path))
        .arg(MaxSavedFileBytes / (1024 * 1024));
}

QString characterForMessage(char32_t codePoint)
{
    if (codePoint < 0x20 || codePoint == 0x7F)
        return QString();
    return QStringLiteral("「%1」").arg(QString::fromUcs4(&codePoint, 1));
}

QByteArray storedValue(const PersonalFieldInfo &info, const PersonalData &data)
{
    return visitField(
        info.field,
        [&](QString PersonalData::*member) {
            const QString &text = data.*member;
            const QString label = QString::fromUtf8(info.label);
            // A line break would end the key line and let the rest of the value become a line of its own.
            if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
                throw AppError(QStringLiteral("「%1」に改行が含まれているため保存できません").arg(label));
            Cp932::EncodeFailure failure{};
            std::optional<QByteArray> bytes = Cp932::encode(text, &failure);
            if (!bytes) {
                const QString codePoint = QString::number(failure.codePoint, 16).toUpper().rightJustified(4, u'0');
                throw AppError(QStringLiteral("「%1」の文字%2(U+%3)は Shift_JIS で表せないため保存できません")
                                   .arg(label, characterForMessage(failure.codePoint), codePoint));
            }
            return *bytes;
        },
        [&](qint32 PersonalData::*member) { return QByteArray::number(data.*member); });
}

// The fifteen values as the bytes that the file stores.
class StoredRecord
{
public:
    explicit StoredRecord(const PersonalData &data)
    {
        for (size_t i = 0; i < PersonalFields.size(); ++i) {
            m_stored[i] = storedValue(PersonalFields[i], data);
            m_entries[i] = {PersonalFields[i].key, m_stored[i]};
        }
    }
    // The entries point into the stored bytes.
    StoredRecord(const StoredRecord &) = delete;
    StoredRecord &operator=(const StoredRecord &) = delete;

    QByteArray appliedTo(QByteArrayView file) const
    {
        return PrivateProfile::writeValues(file, SettingsSection, m_entries);
    }

private:
    std::array<QByteArray, PersonalFieldCount> m_stored;
    std::array<PrivateProfile::Entry, PersonalFieldCount> m_entries;
};

// Settings are written through a link to the file it points to, so the link survives. A link that
// leads nowhere has been refused before.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

// The old file, still open, and its bytes.
struct OldFile
{
    std::unique_ptr<QFile> file;
    QByteArray bytes;
};

// The old file whole, or nothing when there is none; throws when something is there that cannot be
// read whole, as replacing it would lose what was not read.
std::optional<OldFile> readOldFile(const QString &path)
{
    RegularFile::Opened opened = RegularFile::open(path, QIODevice::ReadOnly);
    if (opened.problem == RegularFile::Problem::Missing)
        return std::nullopt;
    if (!opened.file)
        throw AppError(saveProblemMessage(opened.problem, path));
    QFile &file = *opened.file;
    if (file.size() > MaxSavedFileBytes)
        throw AppError(tooLargeMessage(path));
    QByteArray old;
    old.reserve(file.size());
    // Up to one byte past the limit, which tells a file that grew since.
    while (old.size() <= MaxSavedFileBytes) {
        const QByteArray piece = file.read(qMin<qint64>(1024 * 1024, MaxSavedFileBytes + 1 - old.size()));
        if (piece.isEmpty())
            break;
        old += piece;
    }
    if (file.error() != QFileDevice::NoError)
        throw AppError(saveProblemMessage(RegularFile::Problem::Failed, path));
    if (old.size() > MaxSavedFileBytes)
        throw AppError(tooLargeMessage(path));
    return OldFile{std::move(opened.file), old};
}

QString exposureMessage(const RegularFile::Exposure &exposure)
{
    const QString folder = QDir::toNativeSeparators(exposure.folder);
    switch (exposure.kind) {
    case RegularFile::Exposure::Kind::None:
        break;
    case RegularFile::Exposure::Kind::OpenFolder:
        return QStringLiteral("%1\nこのフォルダーはほかのユーザーも書き込めるため、ここには設定を保存できません")
            .arg(folder);
    case RegularFile::Exposure::Kind::ForeignLink:
        return QStringLiteral("%1\nこのフォルダーの %2 はほかのユーザーが作ったリンクのため、ここには設定を保存"
                              "できません")
            .arg(folder, QLatin1StringView(SettingsFileName));
    }
    return QString();
}

// Rewrites the file in place: it keeps its inode and with it everything the system keeps of it, but a
// crash in the middle can leave it half written.
void writeInPlace(const QString &target, QByteArrayView bytes, const QString &path)
{
    const RegularFile::Opened opened = RegularFile::open(target, QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!opened.file || !RegularFile::overwrite(*opened.file, bytes))
        throw AppError(writeErrorMessage(path));
}

constexpr qint64 ReadPieceBytes = 64 * 1024;

// Only a change is to be told, not an attacker's forgery (whoever may write the file needs none):
// BLAKE2b is the quickest sum that Qt offers, ten times SHA-256's speed.
constexpr QCryptographicHash::Algorithm DigestAlgorithm = QCryptographicHash::Blake2b_256;

QByteArray digestOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, DigestAlgorithm);
}

// Reads the open file in pieces and hands each to take until it returns false, and on to the end for
// the digest of the whole, which only a file small enough to be saved needs: memory stays bounded
// whatever the file holds.
template<typename Take>
SettingsVersion readPieces(QFile &file, Take take)
{
    SettingsVersion version{true, QByteArray()};
    bool digesting = file.size() <= MaxSavedFileBytes;
    bool taking = true;
    QCryptographicHash hash(DigestAlgorithm);
    qint64 total = 0;
    QByteArray buffer(ReadPieceBytes, Qt::Uninitialized);
    while (taking || digesting) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got <= 0)
            break;
        const QByteArrayView piece(buffer.constData(), got);
        if (taking)
            taking = take(piece);
        if (digesting) {
            hash.addData(piece);
            total += got;
            digesting = total <= MaxSavedFileBytes;
        }
    }
    if (digesting && file.error() == QFileDevice::NoError)
        version.digest = hash.result();
    return version;
}

std::array<QByteArrayView, PersonalFieldCount> fieldKeys()
{
    std::array<QByteArrayView, PersonalFieldCount> keys;
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = PersonalFields[i].key;
    return keys;
}

PersonalData dataFromValues(const std::vector<std::optional<QByteArray>> &values)
{
    PersonalData data;
    for (size_t i = 0; i < PersonalFields.size(); ++i) {
        const QString text = values[i] ? Cp932::decode(*values[i]) : QString();
        visitField(
            PersonalFields[i].field, [&](QString PersonalData::*member) { data.*member = text; },
            [&](qint32 PersonalData::*member) { data.*member = parsePrefectureIndex(text); });
    }
    return data;
}

} // namespace

QByteArray settingsTemplate()
{
    QByteArray bytes;
    for (const char *line : TemplateHeader) {
        bytes += *Cp932::encode(QString::fromUtf8(line));
        bytes += LineEnd;
    }
    for (const PersonalFieldInfo &info : PersonalFields) {
        const QByteArray key(info.key);
        bytes += key;
        bytes += QByteArray(qMax<qsizetype>(0, TemplateKeyWidth - key.size()), ' ');
        bytes += "= ";
        bytes += LineEnd;
    }
    return bytes;
}

bool writeSettingsTemplate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, NewFilePermissions))
        return false;
    file.write(settingsTemplate());
    file.close();
    return true;
}

SettingsVersion settingsVersion(const QString &path)
{
    const RegularFile::Opened opened = RegularFile::open(path, QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (opened.problem == RegularFile::Problem::Missing)
        return {};
    if (!opened.file)
        return {true, QByteArray()};
    return readPieces(*opened.file, [](QByteArrayView) { return false; });
}

SettingsLoad loadSettings(const QString &path)
{
    const std::array<QByteArrayView, PersonalFieldCount> keys = fieldKeys();
    const PersonalData defaults = dataFromValues(std::vector<std::optional<QByteArray>>(keys.size()));
    const RegularFile::Opened opened = RegularFile::open(path, QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (opened.problem == RegularFile::Problem::Missing)
        return {defaults, QString(), {}};
    const SettingsVersion unread{true, QByteArray()};
    if (!opened.file)
        return {defaults, loadProblemMessage(opened.problem, path), unread};
    // The values and the digest from one reading, so that they are of the same bytes.
    PrivateProfile::ValueReader reader(SettingsSection, keys);
    const SettingsVersion version = readPieces(*opened.file, [&reader](QByteArrayView piece) {
        reader.add(piece);
        return reader.wantsMore();
    });
    reader.finish();
    if (opened.file->error() != QFileDevice::NoError)
        return {defaults, loadProblemMessage(RegularFile::Problem::Failed, path), unread};
    return {dataFromValues(reader.values()), QString(), version};
}

PersonalData loadPersonalData(const QString &path)
{
    return loadSettings(path).data;
}

PersonalData readPersonalData(QByteArrayView bytes)
{
    const std::array<QByteArrayView, PersonalFieldCount> keys = fieldKeys();
    return dataFromValues(PrivateProfile::readValues(bytes, SettingsSection, keys));
}

QByteArray updatedSettings(QByteArrayView bytes, const PersonalData &data)
{
    return StoredRecord(data).appliedTo(bytes);
}

QString settingsExposure(const QString &path)
{
    return exposureMessage(RegularFile::exposure(path));
}

SettingsChanged::SettingsChanged(const QString &path, SettingsVersion found)
    : AppError(QStringLiteral("%1 は、読み込んだ後か最後に保存した後に、ほかのウィンドウかプログラムで変更されています")
                   .arg(QDir::toNativeSeparators(path)))
    , m_found(std::move(found))
{
}

SettingsVersion savePersonalData(const QString &path, const PersonalData &data,
                                 const std::optional<SettingsVersion> &replacing)
{
    // Values that cannot be stored fail before the file is touched.
    const StoredRecord record(data);
    return saveUpdatedSettings(
        path, [&](QByteArrayView old) { return record.appliedTo(old); }, replacing);
}

SettingsVersion saveSettingsSection(const QString &path, QByteArrayView section,
                                    std::span<const PrivateProfile::Entry> entries, SettingsVersion *seen)
{
    return saveUpdatedSettings(
        path, [&](QByteArrayView old) { return PrivateProfile::writeValues(old, section, entries); }, std::nullopt,
        seen);
}

SettingsVersion saveUpdatedSettings(const QString &path, const std::function<QByteArray(QByteArrayView old)> &update,
                                    const std::optional<SettingsVersion> &replacing, SettingsVersion *seen)
{
    if (const QString exposed = settingsExposure(path); !exposed.isEmpty())
        throw AppError(exposed);
    std::optional<OldFile> old = readOldFile(path);
    const SettingsVersion found = old ? SettingsVersion{true, digestOf(old->bytes)} : SettingsVersion{};
    if (old && replacing && found != *replacing)
        throw SettingsChanged(path, found);
    const QString target = resolvedTarget(path);
    const QFileInfo info(target);
    if (old) {
        // The file is replaced by renaming over it, which the directory allows even for a read-only
        // file: refuse it here. No write bit at all means read-only for root as well.
        constexpr QFile::Permissions AnyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        if (!info.isWritable() || !(info.permissions() & AnyWrite))
            throw AppError(writeErrorMessage(path));
    }
    const QByteArray bytes = update(old ? QByteArrayView(old->bytes) : QByteArrayView());
    SettingsVersion saved{true, digestOf(bytes)};
    if (seen && *seen == found)
        *seen = saved;

    // A writable file that cannot be replaced (a folder that takes no new file, a shared sticky
    // folder, a file of several names) is rewritten in place, as the Windows program did.
    if (old && !RegularFile::mayReplace(*old->file, info.absolutePath())) {
        writeInPlace(target, bytes, path);
        return saved;
    }

    // Unbuffered: Qt 6.4's QSaveFile loses an error of the final buffer flush, commits the empty
    // temporary file over the old one and reports success when the disk is full.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw AppError(writeErrorMessage(path));
    if (old && !RegularFile::takeOverIdentity(*old->file, file)) {
        // The new file would not be the old one to the system (another owner, lost ACL entries).
        file.cancelWriting();
        writeInPlace(target, bytes, path);
        return saved;
    }
    // Windows renames over no file that is open.
    if (old)
        old->file.reset();
    // QSaveFile gives a file that was there its old permissions, a new one the umask's.
    if (!old && !file.setPermissions(NewFilePermissions)) {
        file.cancelWriting();
        throw AppError(writeErrorMessage(path));
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw AppError(writeErrorMessage(path));
    }
    if (file.commit())
        return saved;
    // The rename was refused where nothing foretold it (a file that is itself a mount point, a
    // security module): the old file is still whole, and may yet take the bytes in place.
    if (!old)
        throw AppError(writeErrorMessage(path));
    writeInPlace(target, bytes, path);
    return saved;
}
