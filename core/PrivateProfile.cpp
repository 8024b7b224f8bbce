#include "PrivateProfile.h"

#include "Cp932Codec.h"

#include <QtGlobal>

namespace PrivateProfile {

namespace {

constexpr QByteArrayView LineEnd = "\r\n";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

char foldAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The names we look for are ASCII, and no double-byte character can equal an ASCII run, so
// folding every byte is safe.
bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldAscii(a[i]) != foldAscii(b[i]))
            return false;
    }
    return true;
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

struct Line
{
    qsizetype begin; // first byte
    qsizetype end;   // one past the last byte before the line end
    qsizetype next;  // first byte of the next line
};

// Lines end in CR LF, LF or CR alike: files edited elsewhere must read as well.
template<typename Visit>
void forEachLine(QByteArrayView file, Visit visit)
{
    const qsizetype n = file.size();
    auto find = [&](char c, qsizetype from) {
        const qsizetype at = file.indexOf(c, from);
        return at < 0 ? n : at;
    };
    // Each kind of line end is searched for again only once passed: a file without any CR would
    // otherwise be searched to its end for every line.
    qsizetype nextCr = -1;
    qsizetype nextLf = -1;
    qsizetype begin = 0;
    while (begin < n) {
        if (nextCr < begin)
            nextCr = find('\r', begin);
        if (nextLf < begin)
            nextLf = find('\n', begin);
        const qsizetype end = qMin(nextCr, nextLf);
        qsizetype next = end;
        if (next < n) {
            next += (file[next] == '\r' && next + 1 < n && file[next + 1] == '\n') ? 2 : 1;
        }
        if (!visit(Line{begin, end, next}))
            return;
        begin = next;
    }
}

struct ParsedLine
{
    enum class Kind { Other, Section, Key } kind = Kind::Other;
    QByteArrayView name;
    qsizetype valueBegin = 0; // offset in the line of the value's first byte after the blanks
};

ParsedLine parseLine(QByteArrayView line)
{
    ParsedLine parsed;
    qsizetype p = 0;
    while (p < line.size() && isBlank(line[p]))
        ++p;
    if (p == line.size() || line[p] == ';')
        return parsed;
    if (line[p] == '[') {
        // ']' can be the second byte of a double-byte character, so step over those.
        qsizetype q = p + 1;
        while (q < line.size() && line[q] != ']')
            q += (Cp932::isLeadByte(static_cast<unsigned char>(line[q])) && q + 1 < line.size()) ? 2 : 1;
        parsed.kind = ParsedLine::Kind::Section;
        parsed.name = trimmed(line.sliced(p + 1, qMin(q, line.size()) - p - 1));
        return parsed;
    }
    // '=' (0x3D) is below the range of second bytes, so a plain search cannot land inside a character.
    const qsizetype eq = line.indexOf('=', p);
    if (eq < 0)
        return parsed;
    parsed.kind = ParsedLine::Kind::Key;
    parsed.name = trimmed(line.sliced(p, eq - p));
    qsizetype v = eq + 1;
    while (v < line.size() && isBlank(line[v]))
        ++v;
    parsed.valueBegin = v;
    return parsed;
}

QByteArray readValue(QByteArrayView raw)
{
    QByteArrayView value = trimmed(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > MaxValueBytes) {
        qsizetype cut = 0;
        while (cut < value.size()) {
            const qsizetype width = Cp932::isLeadByte(static_cast<unsigned char>(value[cut])) ? 2 : 1;
            if (cut + width > MaxValueBytes)
                break;
            cut += width;
        }
        value = value.first(cut);
    }
    return value.toByteArray();
}

// Every line of the file with what the reading rules make of it, streamed to the visitor
// together with whether it lies in the wanted section; inSection carries over between pieces.
template<typename Visit>
void forEachParsedLine(QByteArrayView file, QByteArrayView section, bool &inSection, Visit visit)
{
    forEachLine(file, [&](const Line &line) {
        const QByteArrayView text = file.sliced(line.begin, line.end - line.begin);
        const ParsedLine parsed = parseLine(text);
        if (parsed.kind == ParsedLine::Kind::Section)
            inSection = sameName(parsed.name, section);
        return visit(line, text, parsed, inSection);
    });
}

template<typename Visit>
void forEachParsedLine(QByteArrayView file, QByteArrayView section, Visit visit)
{
    bool inSection = false;
    forEachParsedLine(file, section, inSection, visit);
}

} // namespace

std::vector<std::optional<QByteArray>> readValues(QByteArrayView file, QByteArrayView section,
                                                  std::span<const QByteArrayView> keys)
{
    ValueReader reader(section, keys);
    reader.addLines(file);
    return reader.values();
}

ValueReader::ValueReader(QByteArrayView section, std::span<const QByteArrayView> keys)
    : m_section(section)
    , m_keys(keys)
    , m_values(keys.size())
    , m_missing(keys.size())
{
}

void ValueReader::addLines(QByteArrayView piece)
{
    if (!wantsMore())
        return;
    auto take = [&](const Line &, QByteArrayView text, const ParsedLine &parsed, bool inSection) {
        if (!inSection || parsed.kind != ParsedLine::Kind::Key)
            return true;
        for (size_t k = 0; k < m_keys.size(); ++k) {
            // The first line of a key counts; later ones are ignored, as Windows does.
            if (!m_values[k] && sameName(parsed.name, m_keys[k])) {
                m_values[k] = readValue(text.sliced(parsed.valueBegin));
                --m_missing;
            }
        }
        return m_missing > 0;
    };
    forEachParsedLine(piece, m_section, m_inSection, take);
}

QByteArray writeValues(QByteArrayView file, QByteArrayView section, std::span<const Entry> entries)
{
    struct Replacement
    {
        qsizetype lineBegin; // offsets in the file
        qsizetype valueBegin;
        qsizetype valueEnd;
        size_t entry;
    };
    std::vector<Replacement> replacements;
    std::vector<bool> found(entries.size(), false);
    // Where keys that are missing go: behind the last key line of the first matching section.
    qsizetype insertAt = -1;
    bool firstSectionOpen = false;
    bool firstSectionSeen = false;

    forEachParsedLine(file, section, [&](const Line &line, QByteArrayView, const ParsedLine &parsed, bool inSection) {
        if (parsed.kind == ParsedLine::Kind::Section) {
            firstSectionOpen = inSection && !firstSectionSeen;
            if (firstSectionOpen) {
                firstSectionSeen = true;
                insertAt = line.next;
            }
            return true;
        }
        if (!inSection || parsed.kind != ParsedLine::Kind::Key)
            return true;
        if (firstSectionOpen)
            insertAt = line.next;
        for (size_t k = 0; k < entries.size(); ++k) {
            if (!found[k] && sameName(parsed.name, entries[k].key)) {
                found[k] = true;
                replacements.push_back({line.begin, line.begin + parsed.valueBegin, line.end, k});
            }
        }
        return true;
    });

    QByteArray added;
    if (insertAt < 0) {
        added += '[';
        added += section;
        added += ']';
        added += LineEnd;
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        if (found[k])
            continue;
        added += entries[k].key;
        added += '=';
        added += entries[k].value;
        added += LineEnd;
    }
    if (insertAt < 0)
        insertAt = file.size();
    // A last line without its line end must get one before anything is added behind it.
    const bool needsLineEnd =
        !added.isEmpty() && insertAt > 0 && insertAt == file.size() && file.back() != '\n' && file.back() != '\r';

    QByteArray out;
    out.reserve(file.size() + added.size() + 64 * static_cast<qsizetype>(entries.size()));
    qsizetype copied = 0;
    auto copyUpTo = [&](qsizetype offset) {
        out += file.sliced(copied, offset - copied);
        copied = offset;
    };
    bool addedDone = added.isEmpty();
    for (const Replacement &r : replacements) {
        // Added lines go between lines: a value that ends the file without a line end still
        // belongs to the line before them.
        if (!addedDone && insertAt <= r.lineBegin) {
            copyUpTo(insertAt);
            if (needsLineEnd)
                out += LineEnd;
            out += added;
            addedDone = true;
        }
        copyUpTo(r.valueBegin);
        out += entries[r.entry].value;
        copied = r.valueEnd;
    }
    if (!addedDone) {
        copyUpTo(insertAt);
        if (needsLineEnd)
            out += LineEnd;
        out += added;
    }
    copyUpTo(file.size());
    return out;
}

} // namespace PrivateProfile
