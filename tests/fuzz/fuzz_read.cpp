// Any bytes as Setting.ini: reading never crashes, gives values that the rules allow, and gives the
// same values whether the file is read whole or in pieces, as a large file is, and whether its lines
// are held whole or, being too long to hold, summed up as they pass.
#include "PrivateProfile.h"
#include "SettingsFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const PersonalData read = readPersonalData(bytes);
    for (const PersonalFieldInfo &info : PersonalFields) {
        if (const auto *text = std::get_if<QString PersonalData::*>(&info.field)) {
            // Every value comes from one line and is cut at 2047 bytes, so it is never longer.
            const QString &value = read.*(*text);
            if (value.size() > PrivateProfile::MaxValueBytes || value.contains(u'\n') || value.contains(u'\r'))
                std::abort();
        }
    }

    // Pieces end at line ends; the first byte of the input decides how many line ends go in one.
    std::array<QByteArrayView, PersonalFieldCount> keys;
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = PersonalFields[i].key;
    const int linesPerPiece = size > 0 ? 1 + data[0] % 4 : 1;
    PrivateProfile::ValueReader reader(SettingsSection, keys);
    qsizetype begin = 0;
    int ends = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if ((bytes[i] == '\r' || bytes[i] == '\n') && ++ends % linesPerPiece == 0) {
            reader.addLines(bytes.sliced(begin, i + 1 - begin));
            begin = i + 1;
        }
    }
    reader.addLines(bytes.sliced(begin));
    const std::vector<std::optional<QByteArray>> whole = PrivateProfile::readValues(bytes, SettingsSection, keys);
    if (reader.values() != whole)
        std::abort();

    // Cut anywhere, with a bound so small that most lines are too long to hold; the second byte of
    // the input decides the bound and the size of the pieces.
    const int shape = size > 1 ? data[1] : 0;
    PrivateProfile::ValueReader bounded(SettingsSection, keys, shape % 16);
    const qsizetype pieceSize = 1 + shape / 16;
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        bounded.add(bytes.sliced(at, qMin(pieceSize, bytes.size() - at)));
    bounded.finish();
    if (bounded.values() != whole)
        std::abort();
    return 0;
}
