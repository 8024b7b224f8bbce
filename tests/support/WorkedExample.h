#pragma once

#include "Fixtures.h"
#include "PersonalData.h"

#include <QList>
#include <utility>

// 山田花子 in Tokyo, every field filled: the record most tests copy, save or load. It is what
// loading tests/data/worked-example.ini must give, and written here rather than read from there so
// that it can judge the loading.
inline PersonalData workedExample()
{
    PersonalData d;
    d.familyName = QStringLiteral("山田");
    d.givenName = QStringLiteral("花子");
    d.familyNameHiragana = QStringLiteral("やまだ");
    d.givenNameHiragana = QStringLiteral("はなこ");
    d.familyNameKatakana = QStringLiteral("ヤマダ");
    d.givenNameKatakana = QStringLiteral("ハナコ");
    d.postalCodeFirst = QStringLiteral("100");
    d.postalCodeLast = QStringLiteral("0005");
    d.prefecture = 12;
    d.addressLine1 = QStringLiteral("千代田区1-1");
    d.addressLine2 = QStringLiteral("コーポ201");
    d.telephone = QStringLiteral("03-1234-5678");
    d.fax = QStringLiteral("03-1234-5679");
    d.email1 = QStringLiteral("hanako@example.jp");
    d.email2 = QStringLiteral("yamada.hanako@example.com");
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
