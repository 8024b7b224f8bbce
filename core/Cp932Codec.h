#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Code page 932 (Windows Shift-JIS) as Windows itself maps it. Text is Unicode everywhere
// else in the program; these functions are the only way in and out of the file's bytes.
namespace Cp932 {

// Whether the platform's converter is there; decode and encode throw AppError when it is not.
bool isAvailable();

// Bytes that are no character of the code page become U+FFFD, so that they stand out.
QString decode(QByteArrayView bytes);

struct EncodeFailure
{
    qsizetype position; // index in the text
    char32_t codePoint; // the character that has no bytes in the code page
};

// Characters that Linux input methods type for the code page's symbols (〜 − ‖ — ¢ £ ¬) are
// stored as those symbols; any other character outside the code page fails, never becomes '?'.
std::optional<QByteArray> encode(QStringView text, EncodeFailure *failure = nullptr);

// Bytes the text takes in the code page: one for ASCII and half-width katakana, two otherwise.
qsizetype byteLength(QStringView text);

// True for a byte that starts a double-byte character.
constexpr bool isLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr bool isTrailByte(unsigned char byte)
{
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

} // namespace Cp932
