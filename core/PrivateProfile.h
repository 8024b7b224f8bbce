#pragma once

#include <QByteArray>
#include <QByteArrayView>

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

// readValues for a file taken in pieces, so that it never has to be held whole: each piece ends at
// a line end or at the end of the file, and the pieces come in order. A line end split between two
// pieces (CR, then LF) reads as an empty line, which changes nothing.
class ValueReader
{
public:
    // The views must outlive the reader.
    ValueReader(QByteArrayView section, std::span<const QByteArrayView> keys);

    void addLines(QByteArrayView piece);
    // False once every key has its value: the rest of the file cannot change them.
    bool wantsMore() const { return m_missing > 0; }
    const std::vector<std::optional<QByteArray>> &values() const { return m_values; }

private:
    QByteArrayView m_section;
    std::span<const QByteArrayView> m_keys;
    std::vector<std::optional<QByteArray>> m_values;
    size_t m_missing;
    bool m_inSection = false;
};

// readValues for a device read in pieces that end at line ends, and only until every key is found:
// a huge file is never held whole, only its longest line.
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
