// Any bytes as Setting.ini: reading never crashes and gives values that the rules allow.
#include "PrivateProfile.h"
#include "SettingsFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const PersonalData read = ReadPersonalData(bytes);
    for (const PersonalFieldInfo &info : PersonalFields) {
        if (const auto *text = std::get_if<QString PersonalData::*>(&info.field)) {
            // Every value comes from one line and is cut at 2047 bytes, so it is never longer.
            const QString &value = read.*(*text);
            if (value.size() > PrivateProfile::MaxValueBytes || value.contains(u'\n') || value.contains(u'\r'))
                std::abort();
        }
    }
    return 0;
}
