#include "PrivateProfile.h"

#include "Cp932Codec.h"

#include <QIODevice>
#include <QtGlobal>

#include <cstring>

namespace PrivateProfile {

namespace {

constexpr QByteArrayView LineEnd = "\r\n";
constexpr qint64 ReadChunkBytes = 64 * 1024;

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

std::vector<std::optional<QByteArray>> readValues(QIODevice &device, QByteArrayView section,
                                                  std::span<const QByteArrayView> keys)
{
    ValueReader reader(section, keys);
    // In pieces that end at a line end, and only until every key is found: a huge file is never
    // held whole, only its longest line.
    QByteArray buffer;
    qsizetype kept = 0; // the start of a line whose end has not been read yet
    while (reader.wantsMore()) {
        buffer.resize(kept + ReadChunkBytes);
        const qint64 got = device.read(buffer.data() + kept, ReadChunkBytes);
        if (got <= 0) {
            reader.addLines(QByteArrayView(buffer).first(kept));
            break;
        }
        const QByteArrayView filled = QByteArrayView(buffer).first(kept + got);
        // Only the new bytes are searched, so that a line longer than a piece costs no second look.
        const QByteArrayView added = filled.sliced(kept);
        const qsizetype lastEnd = qMax(added.lastIndexOf('\n'), added.lastIndexOf('\r'));
        if (lastEnd < 0) {
            kept = filled.size();
            continue;
        }
        const qsizetype complete = kept + lastEnd + 1;
        reader.addLines(filled.first(complete));
        kept = filled.size() - complete;
        std::memmove(buffer.data(), buffer.constData() + complete, kept);
    }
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

namespace {

// Where each entry goes in a file: the value bytes of a key line to replace, or the place where
// the keys that are missing get added.
struct WritePlan
{
    struct Replacement
    {
        qsizetype lineBegin; // offsets in the file
        qsizetype valueBegin;
        qsizetype valueEnd;
        size_t entry;
    };
    std::vector<Replacement> replacements; // in file order
    std::vector<bool> found;               // per entry
    // Behind the last key line of the first matching section; -1 when there is no such section.
    qsizetype insertAt = -1;
};

WritePlan scanForKeys(QByteArrayView file, QByteArrayView section, std::span<const Entry> entries)
{
    WritePlan plan;
    plan.found.assign(entries.size(), false);
    bool firstSectionOpen = false;
    bool firstSectionSeen = false;

    forEachParsedLine(file, section, [&](const Line &line, QByteArrayView, const ParsedLine &parsed, bool inSection) {
        if (parsed.kind == ParsedLine::Kind::Section) {
            firstSectionOpen = inSection && !firstSectionSeen;
            if (firstSectionOpen) {
                firstSectionSeen = true;
                plan.insertAt = line.next;
            }
            return true;
        }
        if (!inSection || parsed.kind != ParsedLine::Kind::Key)
            return true;
        if (firstSectionOpen)
            plan.insertAt = line.next;
        for (size_t k = 0; k < entries.size(); ++k) {
            if (!plan.found[k] && sameName(parsed.name, entries[k].key)) {
                plan.found[k] = true;
                plan.replacements.push_back({line.begin, line.begin + parsed.valueBegin, line.end, k});
            }
        }
        return true;
    });
    return plan;
}

// The lines for the entries that the file lacks, with the section line when it lacks that too.
QByteArray missingLines(QByteArrayView section, std::span<const Entry> entries, const WritePlan &plan)
{
    QByteArray added;
    if (plan.insertAt < 0) {
        added += '[';
        added += section;
        added += ']';
        added += LineEnd;
    }
    for (size_t k = 0; k < entries.size(); ++k) {
        if (plan.found[k])
            continue;
        added += entries[k].key;
        added += '=';
        added += entries[k].value;
        added += LineEnd;
    }
    return added;
}

QByteArray splice(QByteArrayView file, std::span<const Entry> entries, const WritePlan &plan, QByteArrayView added)
{
    const qsizetype insertAt = plan.insertAt < 0 ? file.size() : plan.insertAt;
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
    auto addMissing = [&] {
        copyUpTo(insertAt);
        if (needsLineEnd)
            out += LineEnd;
        out += added;
        addedDone = true;
    };
    for (const WritePlan::Replacement &r : plan.replacements) {
        // Added lines go between lines: a value that ends the file without a line end still
        // belongs to the line before them.
        if (!addedDone && insertAt <= r.lineBegin)
            addMissing();
        copyUpTo(r.valueBegin);
        out += entries[r.entry].value;
        copied = r.valueEnd;
    }
    if (!addedDone)
        addMissing();
    copyUpTo(file.size());
    return out;
}

} // namespace

QByteArray writeValues(QByteArrayView file, QByteArrayView section, std::span<const Entry> entries)
{
    const WritePlan plan = scanForKeys(file, section, entries);
    return splice(file, entries, plan, missingLines(section, entries, plan));
}

} // namespace PrivateProfile
