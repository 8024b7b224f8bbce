/*
 * Checks the copy command table: its rows follow the CopyCommand enum, composeCopyText builds each
 * command's text from a PersonalData, and commandsReading lists, for a field, the commands whose
 * text reads it. compose_data takes the filled expectations from the worked example's list of
 * copies, keyed by each command's tag. It adds a row for an empty record and edge cases for typed
 * blanks and prefecture numbers outside the table. everyCommandReadsAField ties the last two
 * together, so that each command is reachable from at least one field.
 */
#include "CopyCommand.h"
#include "Prefectures.h"
#include "WorkedExample.h"

#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

// Registers PersonalField as a metatype, so that a QTest data column can hold it.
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

    const PersonalData full = workedExample();
    // Each tag below takes its expected text from this list and then removes its pair. Anything
    // left at the end therefore names a tag that no command row claimed, and the check after the
    // loop catches it.
    QList<std::pair<QString, QString>> filled = workedExampleCopies();
    QVERIFY(!filled.isEmpty());
    // clang-format off
    const struct { CopyCommand command; const char *tag; const char16_t *empty; } rows[] = {
        {CopyCommand::FullName,   "NameBitBtn",   u" "},
        {CopyCommand::FamilyName,       "NameSB",       u""},
        {CopyCommand::GivenName,      "Name2SB",      u""},
        {CopyCommand::FullNameHiragana,  "NameRBitBtn",  u" "},
        {CopyCommand::FamilyNameHiragana,      "NameRSB",      u""},
        {CopyCommand::GivenNameHiragana,     "NameR2SB",     u""},
        {CopyCommand::FullNameKatakana, "NameREBitBtn", u" "},
        {CopyCommand::FamilyNameKatakana,     "NameRESB",     u""},
        {CopyCommand::GivenNameKatakana,    "NameRE2SB",    u""},
        {CopyCommand::PostalCode,  "AddNoBitBtn",  u"-"},
        {CopyCommand::PostalCodeFirst,      "AddNoSB",      u""},
        {CopyCommand::PostalCodeLast,     "AddNo2SB",     u""},
        {CopyCommand::FullAddress,    "AddBitBtn",    u" "},
        {CopyCommand::Prefecture,      "AddCBSB",      u""},
        {CopyCommand::AddressLine1,        "AddSB",        u""},
        {CopyCommand::PrefectureAndLine1,     "AddCBESB",     u""},
        {CopyCommand::AddressLines,      "AddEESB",      u""},
        {CopyCommand::AddressLine2,       "Add2SB",       u""},
        {CopyCommand::Telephone,    "TelBitBtn",    u""},
        {CopyCommand::Fax,    "FAXBitBtn",    u""},
        {CopyCommand::Email1,  "EMailBitBtn",  u""},
        {CopyCommand::Email2, "EMail2BitBtn", u""},
    };
    // clang-format on
    for (const auto &row : rows) {
        // Finds the worked example's copy with this row's tag. A tag with no copy fails at once,
        // and the tag is named in the message.
        const auto text = std::find_if(filled.cbegin(), filled.cend(),
                                       [&row](const auto &copy) { return copy.first == QLatin1String(row.tag); });
        QVERIFY2(text != filled.cend(), row.tag);
        QTest::addRow("filled %s", row.tag) << full << row.command << text->second;
        // For an empty record the full name commands still give their separator, " ", and the
        // postal code gives "-". The other commands give an empty string, as the table's third
        // column records.
        QTest::addRow("empty %s", row.tag) << PersonalData() << row.command << QString::fromUtf16(row.empty);
        // Erased only after its text has been copied into both rows, because erase leaves the
        // iterator unusable.
        filled.erase(text);
    }
    QVERIFY2(filled.isEmpty(), "worked-example-copies.tsv names a button that is no command");

    PersonalData familyOnly;
    familyOnly.familyName = u"山田"_s;
    // With only the family name filled, the full name keeps its separating space, so "山田" becomes
    // "山田 ".
    QTest::newRow("family name only keeps the space") << familyOnly << CopyCommand::FullName << u"山田 "_s;

    PersonalData spaced = full;
    // A half-width space in front and an ideographic space behind must come through untrimmed.
    spaced.familyName = u" 山田　"_s;
    QTest::newRow("typed blanks are copied as typed") << spaced << CopyCommand::FamilyName << u" 山田　"_s;

    // Each value is one the test treats as outside the prefecture table, on both sides. The full
    // address and the prefecture plus line copies drop the prefecture name and keep the rest, and
    // the prefecture copy alone is empty.
    for (qint32 outside : {-1, 47, -5, 1000}) {
        PersonalData noPrefecture = full;
        noPrefecture.prefecture = outside;
        // The number itself becomes part of the row tag, so that a failure names the value that
        // caused it.
        const QByteArray tag = QByteArray::number(outside);
        QTest::addRow("AddCB %s: AddBitBtn", tag.constData())
            << noPrefecture << CopyCommand::FullAddress << u"千代田区1-1 コーポ201"_s;
        QTest::addRow("AddCB %s: AddCBSB", tag.constData()) << noPrefecture << CopyCommand::Prefecture << QString();
        QTest::addRow("AddCB %s: AddCBESB", tag.constData())
            << noPrefecture << CopyCommand::PrefectureAndLine1 << u"千代田区1-1"_s;
    }
}

void TestCopyCommand::compose()
{
    QFETCH(PersonalData, data);
    QFETCH(CopyCommand, command);
    QFETCH(QString, expected);
    QCOMPARE(composeCopyText(command, data), expected);
}

void TestCopyCommand::commandsReading_data()
{
    using C = CopyCommand;
    using P = PersonalData;
    // Each row holds one field and the commands whose text includes it, in the order the comment
    // below gives.
    QTest::addColumn<PersonalField>("field");
    QTest::addColumn<QList<CopyCommand>>("commands");
    // The field's own copy first, then the combinations by size; in the table's order otherwise.
    QTest::newRow("Name") << PersonalField(&P::familyName) << QList{C::FamilyName, C::FullName};
    QTest::newRow("NameR2") << PersonalField(&P::givenNameHiragana) << QList{C::GivenNameHiragana, C::FullNameHiragana};
    QTest::newRow("NameRE, the katakana")
        << PersonalField(&P::familyNameKatakana) << QList{C::FamilyNameKatakana, C::FullNameKatakana};
    QTest::newRow("AddNo2") << PersonalField(&P::postalCodeLast) << QList{C::PostalCodeLast, C::PostalCode};
    // The prefecture counts as read by every command that prints its name, from its own copy up to
    // the full address.
    QTest::newRow("AddCB, as the prefecture's name")
        << PersonalField(&P::prefecture) << QList{C::Prefecture, C::PrefectureAndLine1, C::FullAddress};
    QTest::newRow("Add") << PersonalField(&P::addressLine1)
                         << QList{C::AddressLine1, C::PrefectureAndLine1, C::AddressLines, C::FullAddress};
    QTest::newRow("Add2") << PersonalField(&P::addressLine2) << QList{C::AddressLine2, C::AddressLines, C::FullAddress};
    // Fax and Mail2 take part in no combined copy, so each is read by its own command alone.
    QTest::newRow("Fax") << PersonalField(&P::fax) << QList{C::Fax};
    QTest::newRow("Mail2") << PersonalField(&P::email2) << QList{C::Email2};
}

void TestCopyCommand::commandsReading()
{
    QFETCH(PersonalField, field);
    QFETCH(QList<CopyCommand>, commands);
    // The global qualifier reaches the free function that this slot's name hides.
    QCOMPARE(::commandsReading(field), commands);
}

void TestCopyCommand::everyCommandReadsAField()
{
    // Each input offers the commands that read its value, so none may read nothing.
    QList<CopyCommand> reached;
    // Gathers every command that some field leads to. A command missing from the gathered list
    // fails, and its enum number is printed as the message.
    for (const PersonalFieldInfo &info : PersonalFields)
        reached << ::commandsReading(info.field);
    for (const CopyCommandInfo &info : CopyCommands)
        QVERIFY2(reached.contains(info.command), QByteArray::number(static_cast<int>(info.command)).constData());
}

QTEST_APPLESS_MAIN(TestCopyCommand)
#include "tst_copycommand.moc"
