#include "CopyCommand.h"
#include "Prefectures.h"
#include "WorkedExample.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCopyCommand : public QObject
{
    Q_OBJECT

private slots:
    void tableFollowsEnum();
    void compose_data();
    void compose();
};

void TestCopyCommand::tableFollowsEnum()
{
    // The UI finds a command by its row, so the rows must stand in the enum's order.
    for (int i = 0; i < CopyCommandCount; ++i)
        QCOMPARE(static_cast<int>(CopyCommands[static_cast<size_t>(i)].command), i);
}

void TestCopyCommand::compose_data()
{
    QTest::addColumn<PersonalData>("data");
    QTest::addColumn<CopyCommand>("command");
    QTest::addColumn<QString>("expected");

    const PersonalData full = WorkedExample();
    // clang-format off
    const struct { CopyCommand command; const char *tag; const char16_t *filled; const char16_t *empty; } rows[] = {
        {CopyCommand::NameBitBtn,   "NameBitBtn",   u"山田 花子",                   u" "},
        {CopyCommand::NameSB,       "NameSB",       u"山田",                        u""},
        {CopyCommand::Name2SB,      "Name2SB",      u"花子",                        u""},
        {CopyCommand::NameRBitBtn,  "NameRBitBtn",  u"やまだ はなこ",               u" "},
        {CopyCommand::NameRSB,      "NameRSB",      u"やまだ",                      u""},
        {CopyCommand::NameR2SB,     "NameR2SB",     u"はなこ",                      u""},
        {CopyCommand::NameREBitBtn, "NameREBitBtn", u"ヤマダ ハナコ",               u" "},
        {CopyCommand::NameRESB,     "NameRESB",     u"ヤマダ",                      u""},
        {CopyCommand::NameRE2SB,    "NameRE2SB",    u"ハナコ",                      u""},
        {CopyCommand::AddNoBitBtn,  "AddNoBitBtn",  u"100-0005",                    u"-"},
        {CopyCommand::AddNoSB,      "AddNoSB",      u"100",                         u""},
        {CopyCommand::AddNo2SB,     "AddNo2SB",     u"0005",                        u""},
        {CopyCommand::AddBitBtn,    "AddBitBtn",    u"東京都千代田区1-1 コーポ201", u" "},
        {CopyCommand::AddCBSB,      "AddCBSB",      u"東京都",                      u""},
        {CopyCommand::AddSB,        "AddSB",        u"千代田区1-1",                 u""},
        {CopyCommand::AddCBESB,     "AddCBESB",     u"東京都千代田区1-1",           u""},
        {CopyCommand::AddEESB,      "AddEESB",      u"千代田区1-1コーポ201",        u""},
        {CopyCommand::Add2SB,       "Add2SB",       u"コーポ201",                   u""},
        {CopyCommand::TelBitBtn,    "TelBitBtn",    u"03-1234-5678",                u""},
        {CopyCommand::FAXBitBtn,    "FAXBitBtn",    u"03-1234-5679",                u""},
        {CopyCommand::EMailBitBtn,  "EMailBitBtn",  u"hanako@example.jp",           u""},
        {CopyCommand::EMail2BitBtn, "EMail2BitBtn", u"yamada@example.com",          u""},
    };
    // clang-format on
    for (const auto &row : rows) {
        QTest::addRow("filled %s", row.tag) << full << row.command << QString::fromUtf16(row.filled);
        QTest::addRow("empty %s", row.tag) << PersonalData() << row.command << QString::fromUtf16(row.empty);
    }

    PersonalData familyOnly;
    familyOnly.Name = u"山田"_s;
    QTest::newRow("family name only keeps the space") << familyOnly << CopyCommand::NameBitBtn << u"山田 "_s;

    PersonalData spaced = full;
    spaced.Name = u" 山田　"_s;
    QTest::newRow("typed blanks are copied as typed") << spaced << CopyCommand::NameSB << u" 山田　"_s;

    for (qint32 outside : {-1, 47, -5, 1000}) {
        PersonalData noPrefecture = full;
        noPrefecture.AddCB = outside;
        const QByteArray tag = QByteArray::number(outside);
        QTest::addRow("AddCB %s: AddBitBtn", tag.constData())
            << noPrefecture << CopyCommand::AddBitBtn << u"千代田区1-1 コーポ201"_s;
        QTest::addRow("AddCB %s: AddCBSB", tag.constData()) << noPrefecture << CopyCommand::AddCBSB << QString();
        QTest::addRow("AddCB %s: AddCBESB", tag.constData())
            << noPrefecture << CopyCommand::AddCBESB << u"千代田区1-1"_s;
    }
}

void TestCopyCommand::compose()
{
    QFETCH(PersonalData, data);
    QFETCH(CopyCommand, command);
    QFETCH(QString, expected);
    QCOMPARE(ComposeCopyText(command, data), expected);
}

QTEST_APPLESS_MAIN(TestCopyCommand)
#include "tst_copycommand.moc"
