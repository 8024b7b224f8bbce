/*
 * Reads the SKK postal dictionary into raw bytes plus a code-to-offset index, and answers lookups
 * by binary search, decoding only the matching addresses from EUC-JP. The free functions around it
 * find the file, turn typed or pasted codes into the seven-digit key that lookup needs, and split
 * a returned address into a PrefectureList index and the rest.
 */
#include "PostalDictionary.h"

#include "AppError.h"
#include "NumberMarks.h"
#include "ProgramLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace {

constexpr int CodeDigits = 7;

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

PostalDictionary::PostalDictionary(QString path)
    : m_path(std::move(path))
{
}

void PostalDictionary::load()
{
    // The codec is checked before the file is opened, so a missing EUC-JP converter fails without
    // reading anything.
    QStringDecoder decoder("EUC-JP");
    if (!decoder.isValid())
        throw AppError(QStringLiteral("EUC-JP の文字コード変換がないため郵便番号辞書を読めません"));

    QFile file(m_path);
    // Offsets are kept as quint32 in Entry, so a file larger than that could not be indexed.
    if (!file.open(QIODevice::ReadOnly) || file.size() > std::numeric_limits<quint32>::max())
        throw AppError(QStringLiteral("郵便番号辞書 %1 を読めません").arg(QDir::toNativeSeparators(m_path)));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(QStringLiteral("郵便番号辞書 %1 を読めません").arg(QDir::toNativeSeparators(m_path)));

    // EUC-JP uses no byte below 0x80 inside a character, so lines, digits and '/' can be found
    // in the raw bytes.
    std::vector<Entry> entries;
    // At most one entry per line, plus one for a last line without '\n'.
    entries.reserve(static_cast<size_t>(bytes.count('\n')) + 1);
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    for (qsizetype start = 0; start < size;) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = size;
        const char *line = data + start;
        // For "1000001 /東京都千代田区千代田/": bytes 0–6 are digits, byte 7 is ' ', byte 8 is '/'. The
        // length test guarantees byte 8 exists. Comment lines starting with ';' fail the digit
        // test.
        if (end - start > CodeDigits + 1 && std::all_of(line, line + CodeDigits, isAsciiDigit)
            && line[CodeDigits] == ' ' && line[CodeDigits + 1] == '/') {
            quint32 code = 0;
            for (int i = 0; i < CodeDigits; ++i)
                code = code * 10 + static_cast<quint32>(line[i] - '0');
            // start + 8 is the offset of the opening '/'; for a line starting at 0 it is 8.
            entries.push_back({code, static_cast<quint32>(start + CodeDigits + 1)});
        }
        start = end + 1;
    }
    // The file comes sorted; a stable sort keeps the lines of one code in their order either way.
    if (!std::is_sorted(entries.begin(), entries.end()))
        std::stable_sort(entries.begin(), entries.end());

    // Members change only after every step succeeded, so a throw leaves m_loaded false and the
    // next lookup tries again.
    m_bytes = std::move(bytes);
    m_entries = std::move(entries);
    m_decoder = std::move(decoder);
    m_loaded = true;
}

QStringList PostalDictionary::lookup(QStringView code)
{
    // Full-width or other non-ASCII digits are rejected here, before the file is ever read.
    if (code.size() != CodeDigits
        || !std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit() && c.unicode() < 0x80; }))
        return {};
    if (!m_loaded)
        load();

    quint32 wanted = 0;
    for (QChar c : code)
        wanted = wanted * 10 + static_cast<quint32>(c.unicode() - u'0');
    // operator< compares codes only, so the offset 0 in the probe plays no part.
    const auto [first, last] = std::equal_range(m_entries.begin(), m_entries.end(), Entry{wanted, 0});

    QStringList addresses;
    for (auto entry = first; entry != last; ++entry) {
        qsizetype end = m_bytes.indexOf('\n', entry->offset);
        if (end < 0)
            end = m_bytes.size();
        // trimmed drops a trailing '\r' and blanks. For "/A/B/" the pieces are "", "A" and "B";
        // the empty first piece, before the opening '/', is skipped.
        const QByteArrayView line = QByteArrayView(m_bytes).sliced(entry->offset, end - entry->offset).trimmed();
        for (qsizetype from = 0; from < line.size();) {
            qsizetype to = line.indexOf('/', from);
            if (to < 0)
                to = line.size();
            QByteArrayView candidate = line.sliced(from, to - from);
            // SKK puts a note behind ';'; it is no part of the address.
            if (const qsizetype note = candidate.indexOf(';'); note >= 0)
                candidate.truncate(note);
            if (!candidate.isEmpty()) {
                // Each address is decoded from a fresh state, so a broken byte sequence in one
                // cannot spill into the next.
                m_decoder.resetState();
                addresses.append(m_decoder.decode(candidate));
            }
            from = to + 1;
        }
    }
    return addresses;
}

QString findPostalDictionary(const QString &executablePath)
{
    // Not beside an unknown program: that would be the working directory.
    if (isFaithfulAbsolutePath(executablePath)) {
        QString beside = QFileInfo(executablePath).dir().filePath(QString::fromLatin1(PostalDictionaryFileName));
        if (QFileInfo(beside).isFile())
            return beside;
    }
    QString installed = QString::fromLatin1(DebianPostalDictionaryPath);
    if (QFileInfo(installed).isFile())
        return installed;
    return QString();
}

QString normalizedPostalCode(QStringView typed)
{
    QString digits;
    bool hyphenSeen = false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // An eighth digit falls through to the final branch and empties the result. For example,
        // "100-0005" gives "1000005", while "1000-005" fails because its hyphen comes after four
        // digits.
        if (const int value = numberDigitValue(typed[i]); value >= 0 && digits.size() < CodeDigits) {
            digits.append(QChar(u'0' + value));
        } else if (digits.size() == 3 && !hyphenSeen && standsForHyphen(typed, i, LongVowelRule::BesideDigit)) {
            hyphenSeen = true;
        } else {
            return QString();
        }
    }
    return digits.size() == CodeDigits ? digits : QString();
}

QString postalCodeInText(QStringView text)
{
    text = text.trimmed();
    // Only one leading mark is removed.
    if (!text.isEmpty() && isPostalMark(text.front()))
        text = text.sliced(1).trimmed();
    return normalizedPostalCode(text);
}

SplitAddress splitAddress(QStringView address)
{
    // The first name in list order that prefixes the address wins; "東京都千代田区" gives {12, "千代田区"}.
    for (qint32 i = 0; i < PrefectureCount; ++i) {
        const QString name = QString::fromUtf8(PrefectureList[static_cast<size_t>(i)]);
        if (address.startsWith(name))
            return {i, address.sliced(name.size()).toString()};
    }
    return {NoPrefecture, address.toString()};
}
