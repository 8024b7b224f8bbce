#pragma once

#include "PersonalData.h"

// 山田花子 in Tokyo, every field filled: the record most tests copy, save or load.
inline PersonalData WorkedExample()
{
    PersonalData d;
    d.Name = QStringLiteral("山田");
    d.Name2 = QStringLiteral("花子");
    d.NameR = QStringLiteral("やまだ");
    d.NameR2 = QStringLiteral("はなこ");
    d.NameRE = QStringLiteral("ヤマダ");
    d.NameRE2 = QStringLiteral("ハナコ");
    d.AddNo = QStringLiteral("100");
    d.AddNo2 = QStringLiteral("0005");
    d.AddCB = 12;
    d.Add = QStringLiteral("千代田区1-1");
    d.Add2 = QStringLiteral("コーポ201");
    d.Tel = QStringLiteral("03-1234-5678");
    d.Fax = QStringLiteral("03-1234-5679");
    d.Mail = QStringLiteral("hanako@example.jp");
    d.Mail2 = QStringLiteral("yamada@example.com");
    return d;
}
