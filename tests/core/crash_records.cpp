#include "PersonalData.h"

// Two records that differ in every field and in length, so that a torn file cannot pass for either.
PersonalData crashRecord(int which)
{
    PersonalData data;
    const QString mark = which == 0 ? QStringLiteral("甲") : QStringLiteral("乙乙");
    for (const PersonalFieldInfo &info : PersonalFields) {
        if (const auto *text = std::get_if<QString PersonalData::*>(&info.field))
            data.*(*text) = mark.repeated(which == 0 ? 40 : 900) + QString::fromLatin1(info.key);
    }
    data.prefecture = which == 0 ? 3 : 44;
    return data;
}
