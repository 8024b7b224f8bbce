#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class QIODevice;

// The Windows private-profile (INI) rules, applied to a file's raw bytes in code page 932:
// comments start with ';', names match without regard to letter case, blanks around names and
// values and one pair of enclosing quotes are not part of them, a value is read up to 2047 bytes.
// Working on bytes keeps every line that is not rewritten exactly as it was, even when it holds
// bytes that are no valid text.
namespace PrivateProfile {

inline constexpr qsizetype MaxValueBytes = 2047;

// The raw value of each key in the section, in the order asked for; nullopt where a key is
// missing. One pass over the file, whatever the number of keys.
std::vector<std::optional<QByteArray>> readValues(QByteArrayView file, QByteArrayView section,
                                                  std::span<const QByteArrayView> keys);

// Reading keeps this much of a line whose end has not come yet; a longer line is summed up as it
// passes instead (see add), so that memory stays bounded whatever the file holds.
inline constexpr qsizetype MaxHeldLineBytes = 64 * 1024;
// Names longer than this are not held: they cannot be any name we look for.
inline constexpr qsizetype MaxNameBytes = 255;

class LongLine;

// What the reading rules make of a line: a comment, empty or unparsable line is Other.
enum class LineKind { Other, Section, Key };

// readValues for a file taken in pieces, so that it never has to be held whole.
class ValueReader
{
public:
    // The views must outlive the reader; no name may be longer than MaxNameBytes. heldLineBytes is
    // for the tests, which make it small so that every line takes the way of a long one.
    ValueReader(QByteArrayView section, std::span<const QByteArrayView> keys,
                qsizetype heldLineBytes = MaxHeldLineBytes);
    ~ValueReader();

    // Whole lines: the piece ends at a line end or at the end of the file, and each line is held
    // whole. A line end split between two pieces (CR, then LF) reads as an empty line, which
    // changes nothing.
    void addLines(QByteArrayView piece);
    // Any piece of the file, in order, cut anywhere; finish() after the last. A line longer than
    // heldLineBytes is not held: what the reading rules make of it is gathered as it passes, so the
    // values are those that reading the whole file gives.
    void add(QByteArrayView piece);
    void finish();
    // False once every key has its value: the rest of the file cannot change them.
    bool wantsMore() const { return m_missing > 0; }
    const std::vector<std::optional<QByteArray>> &values() const { return m_values; }

private:
    void take(LineKind kind, QByteArrayView name, QByteArrayView rawValue);
    void continueLine(QByteArrayView part);
    void endLine();

    QByteArrayView m_section;
    std::span<const QByteArrayView> m_keys;
    std::vector<std::optional<QByteArray>> m_values;
    size_t m_missing;
    bool m_inSection = false;
    qsizetype m_heldLineBytes;
    QByteArray m_held;                // the start of a line whose end has not come yet
    std::unique_ptr<LongLine> m_long; // instead of m_held once the line is too long to hold
};

// readValues for a device read in pieces, and only until every key is found: memory stays bounded
// (a piece, at most MaxHeldLineBytes of a line, and a summary of a longer line) whatever the file.
std::vector<std::optional<QByteArray>> readValues(QIODevice &device, QByteArrayView section,
                                                  std::span<const QByteArrayView> keys);

struct Entry
{
    QByteArrayView key;
    QByteArrayView value; // must not hold CR or LF
};

// The file with each key set to its value: a key line that is there keeps its name and its
// blanks and gets the new value, a missing key is added to the end of the section's keys, a
// missing section to the end of the file. Every other byte stays; added lines end in CR LF.
QByteArray writeValues(QByteArrayView file, QByteArrayView section, std::span<const Entry> entries);

} // namespace PrivateProfile
