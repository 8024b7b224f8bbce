#include "CopyCommand.h"
#include "Prefectures.h"
#include "WorkedExample.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(PersonalField)

class TestCopyCommand : public QObject
{
    Q_OBJECT

private slots:
    void tableFollowsEnum();
    void compose_data();
    void compose();
    void commandsReading_data();
    void commandsReading();
    void everyCommandReadsAField();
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
    QList<std::pair<QString, QString>> filled = workedExampleCopies();
    QVERIFY(!filled.isEmpty());
    // clang-format off
    const struct { CopyCommand command; const char *tag; const char16_t *empty; } rows[] = {
        {CopyCommand::NameBitBtn,   "NameBitBtn",   u" "},
        {CopyCommand::NameSB,       "NameSB",       u""},
        {CopyCommand::Name2SB,      "Name2SB",      u""},
        {CopyCommand::NameRBitBtn,  "NameRBitBtn",  u" "},
        {CopyCommand::NameRSB,      "NameRSB",      u""},
        {CopyCommand::NameR2SB,     "NameR2SB",     u""},
        {CopyCommand::NameREBitBtn, "NameREBitBtn", u" "},
        {CopyCommand::NameRESB,     "NameRESB",     u""},
        {CopyCommand::NameRE2SB,    "NameRE2SB",    u""},
        {CopyCommand::AddNoBitBtn,  "AddNoBitBtn",  u"-"},
        {CopyCommand::AddNoSB,      "AddNoSB",      u""},
        {CopyCommand::AddNo2SB,     "AddNo2SB",     u""},
        {CopyCommand::AddBitBtn,    "AddBitBtn",    u" "},
        {CopyCommand::AddCBSB,      "AddCBSB",      u""},
        {CopyCommand::AddSB,        "AddSB",        u""},
        {CopyCommand::AddCBESB,     "AddCBESB",     u""},
        {CopyCommand::AddEESB,      "AddEESB",      u""},
        {CopyCommand::Add2SB,       "Add2SB",       u""},
        {CopyCommand::TelBitBtn,    "TelBitBtn",    u""},
        {CopyCommand::FAXBitBtn,    "FAXBitBtn",    u""},
        {CopyCommand::EMailBitBtn,  "EMailBitBtn",  u""},
        {CopyCommand::EMail2BitBtn, "EMail2BitBtn", u""},
    };
    // clang-format on
    for (const auto &row : rows) {
        const auto text = std::find_if(filled.cbegin(), filled.cend(),
                                       [&row](const auto &copy) { return copy.first == QLatin1String(row.tag); });
        QVERIFY2(text != filled.cend(), row.tag);
        QTest::addRow("filled %s", row.tag) << full << row.command << text->second;
        QTest::addRow("empty %s", row.tag) << PersonalData() << row.command << QString::fromUtf16(row.empty);
        filled.erase(text);
    }
    QVERIFY2(filled.isEmpty(), "worked-example-copies.tsv names a button that is no command");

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

void TestCopyCommand::commandsReading_data()
{
    using C = CopyCommand;
    using P = PersonalData;
    QTest::addColumn<PersonalField>("field");
    QTest::addColumn<QList<CopyCommand>>("commands");
    // The field's own copy first, then the combinations by size; in the table's order otherwise.
    QTest::newRow("Name") << PersonalField(&P::Name) << QList{C::NameSB, C::NameBitBtn};
    QTest::newRow("NameR2") << PersonalField(&P::NameR2) << QList{C::NameR2SB, C::NameRBitBtn};
    QTest::newRow("NameRE, the katakana") << PersonalField(&P::NameRE) << QList{C::NameRESB, C::NameREBitBtn};
    QTest::newRow("AddNo2") << PersonalField(&P::AddNo2) << QList{C::AddNo2SB, C::AddNoBitBtn};
    QTest::newRow("AddCB, as the prefecture's name")
        << PersonalField(&P::AddCB) << QList{C::AddCBSB, C::AddCBESB, C::AddBitBtn};
    QTest::newRow("Add") << PersonalField(&P::Add) << QList{C::AddSB, C::AddCBESB, C::AddEESB, C::AddBitBtn};
    QTest::newRow("Add2") << PersonalField(&P::Add2) << QList{C::Add2SB, C::AddEESB, C::AddBitBtn};
    QTest::newRow("Fax") << PersonalField(&P::Fax) << QList{C::FAXBitBtn};
    QTest::newRow("Mail2") << PersonalField(&P::Mail2) << QList{C::EMail2BitBtn};
}

void TestCopyCommand::commandsReading()
{
    QFETCH(PersonalField, field);
    QFETCH(QList<CopyCommand>, commands);
    QCOMPARE(::commandsReading(field), commands);
}

void TestCopyCommand::everyCommandReadsAField()
{
    // Each input offers the commands that read its value, so none may read nothing.
    QList<CopyCommand> reached;
    for (const PersonalFieldInfo &info : PersonalFields)
        reached << ::commandsReading(info.field);
    for (const CopyCommandInfo &info : CopyCommands)
        QVERIFY2(reached.contains(info.command), info.button);
}

QTEST_APPLESS_MAIN(TestCopyCommand)
#include "tst_copycommand.moc"
