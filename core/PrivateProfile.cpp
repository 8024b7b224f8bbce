#include "PrivateProfile.h"

#include "Cp932Codec.h"

#include <QIODevice>
#include <QtGlobal>

#include <memory>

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
    LineKind kind = LineKind::Other;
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
        parsed.kind = LineKind::Section;
        parsed.name = trimmed(line.sliced(p + 1, qMin(q, line.size()) - p - 1));
        return parsed;
    }
    // '=' (0x3D) is below the range of second bytes, so a plain search cannot land inside a character.
    const qsizetype eq = line.indexOf('=', p);
    if (eq < 0)
        return parsed;
    parsed.kind = LineKind::Key;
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
        if (parsed.kind == LineKind::Section)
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
    QByteArray buffer(ReadChunkBytes, Qt::Uninitialized);
    while (reader.wantsMore()) {
        const qint64 got = device.read(buffer.data(), ReadChunkBytes);
        if (got <= 0)
            break;
        reader.add(QByteArrayView(buffer).first(got));
    }
    reader.finish();
    return reader.values();
}

// A line too long to hold, summed up as its bytes pass: its kind, its name, and of its value the first
// bytes that the cut at MaxValueBytes can keep and the last non-blank byte, which decides whether
// enclosing quotes come off. Each step follows parseLine and readValue, so that the summary reads as
// the whole line would, however long it is: a key line with a value of megabytes still gives the
// value's first 2047 bytes, "[Setting]" followed by anything still opens the section, and blanks
// around a name may run on for ever. Only names and the start of a value are held.
class LongLine
{
public:
    void add(QByteArrayView bytes)
    {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            switch (m_state) {
            case State::Done:
                return;
            case State::Value:
                if (m_value.size() == ValueBytesKept) {
                    addValueTail(bytes.sliced(i));
                    return;
                }
                addValueByte(bytes[i]);
                break;
            default:
                addByte(bytes[i]);
            }
        }
    }

    LineKind kind() const { return m_kind; }
    // A name longer than MaxNameBytes comes out as MaxNameBytes + 1 bytes, which match no name.
    QByteArrayView name() const { return QByteArrayView(m_name).first(qMin(m_nameSignificant, m_name.size())); }
    // The value as readValue takes it: blanks at its start and end off, and past ValueBytesKept only
    // its last byte, which keeps the quote test and the cut exactly as for the whole value.
    QByteArray value() const
    {
        if (m_valueSignificant <= m_value.size())
            return m_value.first(m_valueSignificant);
        return m_value + m_valueLast;
    }

private:
    // After stripping two quotes, still more than MaxValueBytes: the cut then sees what it sees in
    // the whole value.
    static constexpr qsizetype ValueBytesKept = MaxValueBytes + 2;

    enum class State { Leading, SectionName, KeyName, ValueLeading, Value, Done };

    void addByte(char c)
    {
        switch (m_state) {
        case State::Leading:
            if (isBlank(c))
                return;
            if (c == ';') {
                m_state = State::Done;
            } else if (c == '[') {
                m_kind = LineKind::Section;
                m_state = State::SectionName;
            } else {
                m_state = State::KeyName;
                addByte(c);
            }
            return;
        case State::SectionName:
            // ']' can be the second byte of a double-byte character, as in parseLine.
            if (m_secondByte) {
                m_secondByte = false;
            } else if (c == ']') {
                m_state = State::Done;
                return;
            } else {
                m_secondByte = Cp932::isLeadByte(static_cast<unsigned char>(c));
            }
            addNameByte(c);
            return;
        case State::KeyName:
            if (c == '=') {
                m_kind = LineKind::Key;
                m_state = State::ValueLeading;
            } else {
                addNameByte(c);
            }
            return;
        case State::ValueLeading:
            if (!isBlank(c)) {
                m_state = State::Value;
                addValueByte(c);
            }
            return;
        case State::Value:
        case State::Done:
            return;
        }
    }

    void addNameByte(char c)
    {
        if (m_nameLength == 0 && isBlank(c))
            return;
        if (m_name.size() <= MaxNameBytes)
            m_name += c;
        ++m_nameLength;
        if (!isBlank(c))
            m_nameSignificant = m_nameLength;
        // Longer than any name we look for, and it can only grow: nothing more of the line matters.
        // A section line stays one (it ends the section before it); a key line matches no key.
        if (m_nameSignificant > MaxNameBytes) {
            if (m_kind != LineKind::Section)
                m_kind = LineKind::Other;
            m_state = State::Done;
        }
    }

    void addValueByte(char c)
    {
        if (m_value.size() < ValueBytesKept)
            m_value += c;
        ++m_valueLength;
        if (!isBlank(c)) {
            m_valueSignificant = m_valueLength;
            m_valueLast = c;
        }
    }

    void addValueTail(QByteArrayView bytes)
    {
        qsizetype last = bytes.size() - 1;
        while (last >= 0 && isBlank(bytes[last]))
            --last;
        if (last >= 0) {
            m_valueSignificant = m_valueLength + last + 1;
            m_valueLast = bytes[last];
        }
        m_valueLength += bytes.size();
    }

    State m_state = State::Leading;
    LineKind m_kind = LineKind::Other;
    bool m_secondByte = false;
    QByteArray m_name;               // from its first non-blank byte, at most MaxNameBytes + 1 bytes
    qsizetype m_nameLength = 0;      // bytes since the first non-blank one
    qsizetype m_nameSignificant = 0; // up to the last non-blank byte
    QByteArray m_value;              // from its first non-blank byte, at most ValueBytesKept bytes
    qsizetype m_valueLength = 0;
    qsizetype m_valueSignificant = 0;
    char m_valueLast = 0;
};

ValueReader::ValueReader(QByteArrayView section, std::span<const QByteArrayView> keys, qsizetype heldLineBytes)
    : m_section(section)
    , m_keys(keys)
    , m_values(keys.size())
    , m_missing(keys.size())
    , m_heldLineBytes(heldLineBytes)
{
    Q_ASSERT(section.size() <= MaxNameBytes);
    for ([[maybe_unused]] QByteArrayView key : keys)
        Q_ASSERT(key.size() <= MaxNameBytes);
}

ValueReader::~ValueReader() = default;

void ValueReader::take(LineKind kind, QByteArrayView name, QByteArrayView rawValue)
{
    if (kind == LineKind::Section) {
        m_inSection = sameName(name, m_section);
        return;
    }
    if (!m_inSection || kind != LineKind::Key)
        return;
    for (size_t k = 0; k < m_keys.size(); ++k) {
        // The first line of a key counts; later ones are ignored, as Windows does.
        if (!m_values[k] && sameName(name, m_keys[k])) {
            m_values[k] = readValue(rawValue);
            --m_missing;
        }
    }
}

void ValueReader::addLines(QByteArrayView piece)
{
    forEachLine(piece, [&](const Line &line) {
        const QByteArrayView text = piece.sliced(line.begin, line.end - line.begin);
        const ParsedLine parsed = parseLine(text);
        take(parsed.kind, parsed.name, text.sliced(parsed.valueBegin));
        return wantsMore();
    });
}

void ValueReader::add(QByteArrayView piece)
{
    while (!piece.isEmpty() && wantsMore()) {
        if (m_long || !m_held.isEmpty()) {
            const qsizetype cr = piece.indexOf('\r');
            const qsizetype lf = piece.indexOf('\n');
            const qsizetype end = (cr < 0 || lf < 0) ? qMax(cr, lf) : qMin(cr, lf);
            if (end < 0) {
                continueLine(piece);
                return;
            }
            continueLine(piece.first(end));
            endLine();
            // The line end goes on with the rest: at most an empty line more, which changes nothing.
            piece = piece.sliced(end);
            continue;
        }
        // The whole lines in the piece are read as they stand; only the start of the last line, whose
        // end is still to come, is kept.
        const qsizetype lastEnd = qMax(piece.lastIndexOf('\n'), piece.lastIndexOf('\r'));
        addLines(piece.first(lastEnd + 1));
        continueLine(piece.sliced(lastEnd + 1));
        return;
    }
}

void ValueReader::finish()
{
    if (wantsMore())
        endLine();
    m_held.clear();
    m_long.reset();
}

void ValueReader::continueLine(QByteArrayView part)
{
    if (!m_long && m_held.size() + part.size() <= m_heldLineBytes) {
        m_held += part;
        return;
    }
    if (!m_long) {
        m_long = std::make_unique<LongLine>();
        m_long->add(m_held);
        m_held.clear();
    }
    m_long->add(part);
}

void ValueReader::endLine()
{
    if (m_long) {
        take(m_long->kind(), m_long->name(), m_long->value());
        m_long.reset();
    } else if (!m_held.isEmpty()) {
        addLines(m_held);
        m_held.clear();
    }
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
        if (parsed.kind == LineKind::Section) {
            firstSectionOpen = inSection && !firstSectionSeen;
            if (firstSectionOpen) {
                firstSectionSeen = true;
                plan.insertAt = line.next;
            }
            return true;
        }
        if (!inSection || parsed.kind != LineKind::Key)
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
