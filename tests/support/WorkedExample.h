#pragma once

#include "Fixtures.h"
#include "PersonalData.h"

#include <QList>
#include <utility>

// 山田花子 in Tokyo, every field filled: the record most tests copy, save or load. It is what
// loading tests/data/worked-example.ini must give, and written here rather than read from there so
// that it can judge the loading.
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
    d.Mail2 = QStringLiteral("yamada.hanako@example.com");
    return d;
}

// The worked example as the settings file that the tests install.
inline QByteArray workedExampleFile()
{
    return readFixture(QStringLiteral("worked-example.ini"));
}

// What each copy button copies from the worked example: the button's name and the text.
inline QList<std::pair<QString, QString>> workedExampleCopies()
{
    QList<std::pair<QString, QString>> copies;
    for (const QStringList &row : readFixtureTable(QStringLiteral("worked-example-copies.tsv")))
        copies.emplace_back(row.value(0), row.value(1));
    return copies;
}
