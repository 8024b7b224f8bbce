#include "Cp932Codec.h"

#include "AppError.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Cp932 {

namespace {

constexpr const char *ConverterName = "windows-31j";

// Single bytes where ICU's windows-31j differs from Windows: ICU follows IBM for 0x1A, 0x1C and
// 0x7F (it rotates them) and rejects 0x80, 0xA0 and 0xFD to 0xFF, which Windows maps to the
// code point of the same value or to the private-use U+F8F0 to U+F8F3.
struct SingleByte
{
    unsigned char byte;
    char16_t unit;
};

// clang-format off
constexpr SingleByte SingleByteFixes[] = {
    {0x1A, u'\u001A'}, {0x1C, u'\u001C'}, {0x7F, u'\u007F'}, {0x80, u'\u0080'},
    {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'},
};
// clang-format on

// ICU encodes this private-use character by a fallback that Windows does not have.
constexpr char16_t RefusedByWindows = u'\uF86F';

bool isRefused(char16_t unit)
{
    return unit == RefusedByWindows;
}

const SingleByte *fixForByte(unsigned char byte)
{
    for (const SingleByte &fix : SingleByteFixes) {
        if (fix.byte == byte)
            return &fix;
    }
    return nullptr;
}

const SingleByte *fixForUnit(char16_t unit)
{
    for (const SingleByte &fix : SingleByteFixes) {
        if (fix.unit == unit)
            return &fix;
    }
    return nullptr;
}

// What Japanese input methods on Linux produce, and the code page's character for it.
struct SymbolMapping
{
    char16_t typed;
    char16_t stored;
};

// clang-format off
constexpr SymbolMapping InputMethodSymbols[] = {
    {u'\u301C', u'\uFF5E'}, // WAVE DASH -> FULLWIDTH TILDE
    {u'\u2212', u'\uFF0D'}, // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
    {u'\u2016', u'\u2225'}, // DOUBLE VERTICAL LINE -> PARALLEL TO
    {u'\u2014', u'\u2015'}, // EM DASH -> HORIZONTAL BAR
    {u'\u00A2', u'\uFFE0'}, // CENT SIGN -> FULLWIDTH CENT SIGN
    {u'\u00A3', u'\uFFE1'}, // POUND SIGN -> FULLWIDTH POUND SIGN
    {u'\u00AC', u'\uFFE2'}, // NOT SIGN -> FULLWIDTH NOT SIGN
};
// clang-format on

char16_t storedForm(char16_t c)
{
    for (const SymbolMapping &m : InputMethodSymbols) {
        if (m.typed == c)
            return m.stored;
    }
    return c;
}

void requireConverter(bool valid)
{
    if (!valid)
        throw AppError(QStringLiteral("文字コード windows-31j (Shift_JIS) の変換器が Qt にありません"));
}

// Qt 6.4 keeps state in a converter even when told not to, so every call gets a fresh one.
QString decodeRun(QByteArrayView bytes)
{
    QStringDecoder decoder(ConverterName, QStringConverter::Flag::Stateless);
    requireConverter(decoder.isValid());
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        // 0x1A never reaches ICU, so a SUB in its output marks bytes that it could not map.
        text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    }
    return text;
}

std::optional<QByteArray> encodeRun(QStringView text)
{
    QStringEncoder encoder(ConverterName, QStringConverter::Flag::Stateless);
    requireConverter(encoder.isValid());
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

} // namespace

bool isAvailable()
{
    return QStringDecoder(ConverterName).isValid();
}

QString decode(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype runStart = 0;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    auto flush = [&](qsizetype end) {
        if (end > runStart)
            text += decodeRun(bytes.sliced(runStart, end - runStart));
    };
    while (i < n) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (isLeadByte(byte)) {
            if (i + 1 < n && isTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
                i += 2;
                continue;
            }
            // A lead byte without its trail byte is no character; ICU would swallow it silently at the end.
            flush(i);
            text += QChar::ReplacementCharacter;
            runStart = ++i;
            continue;
        }
        if (const SingleByte *fix = fixForByte(byte)) {
            flush(i);
            text += QChar(fix->unit);
            runStart = ++i;
            continue;
        }
        ++i;
    }
    flush(n);
    return text;
}

std::optional<QByteArray> encode(QStringView text, EncodeFailure *failure)
{
    QString mapped(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        mapped[i] = storedForm(text[i].unicode());

    QByteArray bytes;
    bytes.reserve(mapped.size() * 2);
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) -> bool {
        if (end == runStart)
            return true;
        const std::optional<QByteArray> run = encodeRun(QStringView(mapped).sliced(runStart, end - runStart));
        if (!run)
            return false;
        bytes += *run;
        return true;
    };
    bool ok = true;
    for (qsizetype i = 0; i < mapped.size() && ok; ++i) {
        const char16_t c = mapped[i].unicode();
        if (isRefused(c)) {
            ok = false;
        } else if (const SingleByte *fix = fixForUnit(c)) {
            ok = flush(i);
            bytes += static_cast<char>(fix->byte);
            runStart = i + 1;
        }
    }
    if (ok)
        ok = flush(mapped.size());
    if (ok)
        return bytes;

    if (failure) {
        // Only on failure: find the first character that has no bytes, one character at a time.
        for (qsizetype i = 0; i < mapped.size(); ++i) {
            const qsizetype width =
                (mapped[i].isHighSurrogate() && i + 1 < mapped.size() && mapped[i + 1].isLowSurrogate()) ? 2 : 1;
            const QStringView one = QStringView(mapped).sliced(i, width);
            const char16_t c = one[0].unicode();
            if (isRefused(c) || (!fixForUnit(c) && !encodeRun(one))) {
                const char32_t codePoint = width == 2 ? QChar::surrogateToUcs4(one[0], one[1]) : one[0].unicode();
                *failure = {i, codePoint};
                break;
            }
            i += width - 1;
        }
    }
    return std::nullopt;
}

qsizetype byteLength(QStringView text)
{
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c <= 0x80 || (c >= 0xFF61 && c <= 0xFF9F) || fixForUnit(c)) {
            length += 1;
        } else {
            length += 2;
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        }
    }
    return length;
}

} // namespace Cp932
