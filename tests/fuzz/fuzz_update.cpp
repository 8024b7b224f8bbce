// Any file and any record: a save either refuses the record and changes nothing, or writes a file
// from which every saved value reads back (less the blanks and quotes that reading strips, and cut
// at 2047 bytes) and in which every line the save does not own is exactly as it was.
#include "AppError.h"
#include "Cp932Codec.h"
#include "PrivateProfile.h"
#include "SettingsFile.h"

#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// A little reader of its own, so that the check does not lean on the code it checks.
struct Line
{
    QByteArray text;
    QByteArray end;
};

QList<Line> linesOf(QByteArrayView file)
{
    QList<Line> lines;
    qsizetype begin = 0;
    while (begin < file.size()) {
        qsizetype end = begin;
        while (end < file.size() && file[end] != '\n' && file[end] != '\r')
            ++end;
        qsizetype next = end;
        if (next < file.size())
            next += (file[next] == '\r' && next + 1 < file.size() && file[next + 1] == '\n') ? 2 : 1;
        lines.append({file.sliced(begin, end - begin).toByteArray(), file.sliced(end, next - end).toByteArray()});
        begin = next;
    }
    return lines;
}

// Lines a save may rewrite or add: a line of one of our keys, wherever it stands, and the section line.
bool mayBeOwned(const QByteArray &text)
{
    const QByteArray trimmed = text.trimmed();
    if (trimmed.compare("[Setting]", Qt::CaseInsensitive) == 0)
        return true;
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return false;
    const QByteArray key = text.first(eq).trimmed();
    for (const PersonalFieldInfo &info : PersonalFields) {
        if (key.compare(info.key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<QByteArray> othersOf(const QList<Line> &lines)
{
    QList<QByteArray> others;
    for (const Line &line : lines) {
        if (!mayBeOwned(line.text))
            others.append(line.text + line.end);
    }
    return others;
}

// What reading makes of a stored value: no blanks around it, one pair of quotes less, 2047 bytes.
QByteArray readForm(QByteArray stored)
{
    while (!stored.isEmpty() && (stored.front() == ' ' || stored.front() == '\t'))
        stored.remove(0, 1);
    while (!stored.isEmpty() && (stored.back() == ' ' || stored.back() == '\t'))
        stored.chop(1);
    if (stored.size() >= 2 && (stored.front() == '"' || stored.front() == '\'') && stored.back() == stored.front())
        stored = stored.sliced(1, stored.size() - 2);
    qsizetype cut = 0;
    while (cut < stored.size()) {
        const qsizetype width = Cp932::isLeadByte(static_cast<unsigned char>(stored[cut])) ? 2 : 1;
        if (cut + width > PrivateProfile::MaxValueBytes)
            break;
        cut += width;
    }
    return stored.first(cut);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input: fifteen values separated by 0xFF 0x00, then the file.
    const QByteArrayView input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    PersonalData record;
    qsizetype at = 0;
    for (const PersonalFieldInfo &info : PersonalFields) {
        qsizetype end = input.indexOf(QByteArrayView("\xff\x00", 2), at);
        if (end < 0)
            end = at;
        const QByteArrayView raw = input.sliced(at, end - at);
        at = qMin(end + 2, input.size());
        if (const auto *text = std::get_if<QString PersonalData::*>(&info.field))
            record.*(*text) = QString::fromUtf8(raw);
        else
            record.prefecture = static_cast<qint32>(qHash(raw));
    }
    const QByteArrayView file = input.sliced(at);

    QByteArray saved;
    try {
        saved = updatedSettings(file, record);
    } catch (const AppError &) {
        return 0; // refused: nothing to write
    }

    // Every saved value reads back.
    const PersonalData read = readPersonalData(saved);
    for (const PersonalFieldInfo &info : PersonalFields) {
        if (const auto *text = std::get_if<QString PersonalData::*>(&info.field)) {
            const QByteArray stored = *Cp932::encode(record.*(*text));
            check(read.*(*text) == Cp932::decode(readForm(stored)));
        }
    }
    check(read.prefecture == record.prefecture);

    // Every other line stays, in its order; only a last line without its line end may gain one.
    QList<QByteArray> before = othersOf(linesOf(file));
    const QList<QByteArray> after = othersOf(linesOf(saved));
    if (before != after) {
        check(!before.isEmpty() && before.size() == after.size() && after.back() == before.back() + "\r\n");
    }
    return 0;
}
