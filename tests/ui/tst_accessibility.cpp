/*
 * Checks, through Qt's accessibility interfaces, what a screen reader gets from the main window:
 * each control's name, role and description, the reading order, and what lies at a point.
 * initTestCase opens the window once, after handing m_boxes to recordMessageBoxes, and walks its
 * accessibility tree a single time into m_heard and m_unnamed. controls and noControlUnnamed only
 * read those two collections, so they depend on that one walk. The order tests query the window
 * afresh and compare it with the rows of layout.tsv. The overlap test hit-tests every place where
 * an input and a tool button share pixels.
 */
#include "Fixtures.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "RecordedBoxes.h"

#include <QAccessible>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Registers the role type so that it can be a column of the data-driven controls test, as
// QTest::addColumn and QFETCH require.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// What a screen reader learns of one object of the window.
struct Heard
{
    QString name;
    QAccessible::Role role;
    QString description;
};

// Walks the accessibility tree as an assistive technology does, from the window down, by object name.
void walk(QAccessibleInterface *node, QHash<QString, Heard> &heard, QStringList &unnamed)
{
    // A null or invalid interface ends only this branch, so one bad child does not stop the rest
    // of the walk.
    if (!node || !node->isValid())
        return;
    // Only objects with an object name are recorded, keyed by that name, and QHash::insert lets a
    // later object with the same name replace the earlier one. Unnamed objects are still descended
    // into below, so named controls inside them are reached.
    if (QObject *object = node->object(); object && !object->objectName().isEmpty()) {
        heard.insert(object->objectName(),
                     {node->text(QAccessible::Name), node->role(), node->text(QAccessible::Description)});
        // Containers are announced by what they hold.
        const bool container = node->role() == QAccessible::Client || node->role() == QAccessible::MenuBar;
        // Client areas and menu bars may have an empty Name without being listed. Every other
        // named object with an empty Name, such as a line edit with no accessible name, goes into
        // unnamed.
        if (!container && node->text(QAccessible::Name).isEmpty())
            unnamed << object->objectName();
    }
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), heard, unnamed);
}

// The objects in the order of a screen reader's flat review: depth first, each node's children in
// their order. The prefecture list's items are left out.
void review(QAccessibleInterface *node, QStringList &met)
{
    if (!node || !node->isValid())
        return;
    if (QObject *object = node->object(); object && !object->objectName().isEmpty())
        met << object->objectName();
    // The combo box itself was recorded above, but its children (the list items) are not visited,
    // so the expected order does not depend on how many items the list holds.
    if (node->role() == QAccessible::ComboBox)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        review(node->child(i), met);
}

// The controls of tests/data/layout.tsv, row by row from the top and each row from the left.
QStringList controlsInRows()
{
    QStringList names;
    // Takes the first field of each row that readFixtureTable returns. QStringList::value gives an
    // empty name for a row with no fields, which would then fail the order comparisons.
    for (const QStringList &fields : readFixtureTable(u"layout.tsv"_s))
        names << fields.value(0);
    return names;
}

} // namespace

// Every control of the window reaches a screen reader with a name that says what it is.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void controls_data();
    void controls();
    void noControlUnnamed();
    void readingOrderFollowsRows();
    void flatReviewFromTheTop();
    void inputsStayOverPictureButtons();

private:
    // The window is given a path inside this directory, which QTemporaryDir removes when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // Handed by address to recordMessageBoxes in initTestCase. It is declared before m_window, so
    // it is destroyed after the window.
    QList<ShownBox> m_boxes;
    std::unique_ptr<MainWindow> m_window;
    // Filled once by walk in initTestCase and read by controls. Entries are keyed by object name.
    QHash<QString, Heard> m_heard;
    // Object names of non-container objects with an empty accessible Name, in walk order.
    QStringList m_unnamed;
};

void TestAccessibility::initTestCase()
{
    recordMessageBoxes(&m_boxes);
    m_window = std::make_unique<MainWindow>(m_dir.filePath(u"tegaru-copy"_s));
    m_window->show();
    // The tree is walked only after the window is exposed, so it reflects the window as it is
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(m_window.get());
    QVERIFY(root);
    // The root interface's Name is checked against the expected window title before anything
    // beneath it is trusted.
    QCOMPARE(root->text(QAccessible::Name), u"てがるコピー帳"_s);
    walk(root, m_heard, m_unnamed);
}

void TestAccessibility::cleanupTestCase()
{
    // The window is destroyed before the recorder is reset to an empty one.
    m_window.reset();
    MessageBoxes::setRecorder({});
}

void TestAccessibility::controls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("description");
    // Each data tag is the control's object name, which is also the first column. A missing
    // description defaults to an empty string, so a control that later gains a description fails
    // its row.
    const auto row = [](const char *control, const QString &name, QAccessible::Role role,
                        const QString &description = QString()) {
        QTest::newRow(control) << QString::fromLatin1(control) << name << role << description;
    };
    const QAccessible::Role button = QAccessible::Button;
    const QAccessible::Role edit = QAccessible::EditableText;
    const QAccessible::Role label = QAccessible::StaticText;
    // Shared by edits that have the same limit; for example, TelE and FaxE both expect thirteen.
    const QString three = u"半角3文字（全角1文字）まで入力できます"_s;
    const QString four = u"半角4文字（全角2文字）まで入力できます"_s;
    const QString thirteen = u"半角13文字（全角6文字）まで入力できます"_s;

    // clang-format off
    row("NameBitBtn",   u"なまえ"_s,                           button, u"名前（姓名）をコピー"_s);
    // Plain edits with no limit text expect an empty description.
    row("NameE",        u"なまえ（姓）"_s,                     edit);
    row("NameSB",       u"姓をコピー"_s,                       button, u"コピー元: なまえ（姓）"_s);
    row("Name2E",       u"なまえ（名）"_s,                     edit);
    row("Name2SB",      u"名をコピー"_s,                       button, u"コピー元: なまえ（名）"_s);
    row("NameRBitBtn",  u"ふりがな"_s,                         button, u"ふりがな（平仮名）をコピー"_s);
    row("NameRE",       u"ふりがな（姓）"_s,                   edit);
    row("NameRSB",      u"姓のふりがな（平仮名）をコピー"_s,   button, u"コピー元: ふりがな（姓）"_s);
    row("NameR2E",      u"ふりがな（名）"_s,                   edit);
    row("NameR2SB",     u"名のふりがな（平仮名）をコピー"_s,   button, u"コピー元: ふりがな（名）"_s);
    row("NameREBitBtn", u"フリガナ"_s,                         button, u"フリガナ（片仮名）をコピー"_s);
    row("NameREE",      u"フリガナ（姓）"_s,                   edit);
    row("NameRESB",     u"姓のフリガナ（片仮名）をコピー"_s,   button, u"コピー元: フリガナ（姓）"_s);
    row("NameRE2E",     u"フリガナ（名）"_s,                   edit);
    row("NameRE2SB",    u"名のフリガナ（片仮名）をコピー"_s,   button, u"コピー元: フリガナ（名）"_s);
    row("AddNoBitBtn",  u"〒"_s,                               button, u"郵便番号（７桁）をコピー"_s);
    row("ANE",          u"〒（上3桁）"_s,                      edit,   three);
    row("AddNoSB",      u"郵便番号（前３桁）をコピー"_s,       button, u"コピー元: 〒（上3桁）"_s);
    row("Label1",       u"-"_s,                                label);
    row("ANE2",         u"〒（下4桁）"_s,                      edit,   four);
    row("AddNo2SB",     u"郵便番号（後４桁）をコピー"_s,       button, u"コピー元: 〒（下4桁）"_s);
    row("AddBitBtn",    u"じゅーしょ"_s,                       button, u"都道府県・住所１・住所２をコピー"_s);
    // The prefecture list expects its name repeated as its description.
    row("AddCB",        u"じゅーしょ（都道府県）"_s,           QAccessible::ComboBox, u"じゅーしょ（都道府県）"_s);
    row("AddCBSB",      u"県をコピー"_s,                       button, u"コピー元: じゅーしょ（都道府県）"_s);
    row("AddCBESB",     u"県と市町村・番地をコピー"_s,         button,
        u"コピー元: じゅーしょ（都道府県）、じゅーしょ（市町村・番地）"_s);
    row("Label2",       u"市町村・番地"_s,                     label);
    row("AddE",         u"じゅーしょ（市町村・番地）"_s,       edit);
    row("AddSB",        u"住所１をコピー"_s,                   button, u"コピー元: じゅーしょ（市町村・番地）"_s);
    row("AddEESB",      u"市町村・番地とアパート名をコピー"_s, button,
        u"コピー元: じゅーしょ（市町村・番地）、じゅーしょ（アパート名）"_s);
    row("Label3",       u"アパート名"_s,                       label);
    row("Add2E",        u"じゅーしょ（アパート名）"_s,         edit);
    row("Add2SB",       u"住所２をコピー"_s,                   button, u"コピー元: じゅーしょ（アパート名）"_s);
    row("TelBitBtn",    u"TEL"_s,                              button, u"電話番号をコピー"_s);
    row("TelE",         u"TEL（電話番号）"_s,                  edit,   thirteen);
    row("SaveBtn",      u"保存"_s,                             button, u"データを保存"_s);
    row("FAXBitBtn",    u"FAX"_s,                              button, u"ファックスをコピー"_s);
    row("FaxE",         u"FAX（ファックス番号）"_s,            edit,   thirteen);
    row("CloseBitBtn",  u"閉じる"_s,                           button, u"アプリケーションを終了"_s);
    row("EMailBitBtn",  u"e-mail1"_s,                          button, u"メールアドレス１をコピー"_s);
    row("MailE",        u"e-mail1（メールアドレス１）"_s,      edit);
    row("EMail2BitBtn", u"e-mail2"_s,                          button, u"メールアドレス２をコピー"_s);
    row("Mail2E",       u"e-mail2（メールアドレス２）"_s,      edit);
    // The menu bar expects an empty Name; walk does not list it in m_unnamed because of its role.
    row("MainM",        QString(),                             QAccessible::MenuBar);
    row("SaveM",        u"設定保存(S)"_s,                      QAccessible::MenuItem);
    row("AboutM",       u"バージョン情報(A)"_s,                QAccessible::MenuItem);
    row("CloseM",       u"閉じる(C)"_s,                        QAccessible::MenuItem);
    // clang-format on
}

void TestAccessibility::controls()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, description);
    // A control missing here was never reached by walk, either because it is absent from the tree
    // or because it has no object name. Without this check, value() would return a default Heard
    // and the failure would be less clear.
    QVERIFY2(m_heard.contains(control), "not reached from the window");
    const Heard heard = m_heard.value(control);
    QCOMPARE(heard.name, name);
    QCOMPARE(heard.role, role);
    QCOMPARE(heard.description, description);
}

void TestAccessibility::noControlUnnamed()
{
    // A control added later without a name would be announced by its kind alone.
    QCOMPARE(m_unnamed.join(u' '), QString());
}

void TestAccessibility::readingOrderFollowsRows()
{
    // Only the central widget's direct accessible children are compared, in the order that
    // child(i) reports them.
    QAccessibleInterface *client = QAccessible::queryAccessibleInterface(m_window->centralWidget());
    QVERIFY(client);
    QStringList met;
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface *child = client->child(i);
        QVERIFY(child && child->object());
        met << child->object()->objectName();
        // Each knows its place, as the accessibility bus asks it.
        QCOMPARE(client->indexOfChild(child), i);
        QCOMPARE(child->parent(), client);
    }
    QCOMPARE(met, controlsInRows());
    // The window is not a child of its own client area, so indexOfChild must return -1 for it.
    QCOMPARE(client->indexOfChild(QAccessible::queryAccessibleInterface(m_window.get())), -1);
}

void TestAccessibility::flatReviewFromTheTop()
{
    QStringList met;
    review(QAccessible::queryAccessibleInterface(m_window.get()), met);
    const QStringList expected =
        QStringList{u"MainM"_s, u"SaveM"_s, u"AboutM"_s, u"CloseM"_s, u"ClientArea"_s} + controlsInRows();
    QCOMPARE(met, expected);
}

void TestAccessibility::inputsStayOverPictureButtons()
{
    // Each small picture button starts on the last column of the input before it, which the input
    // covers: for the pointer, and for a screen reader that asks what lies at a point.
    QWidget *client = m_window->centralWidget();
    QAccessibleInterface *accessibleClient = QAccessible::queryAccessibleInterface(client);
    int overlaps = 0;
    // Every descendant of the central widget is tried, but only line edits and combo boxes count
    // as inputs.
    for (QWidget *input : client->findChildren<QWidget *>()) {
        if (!qobject_cast<QLineEdit *>(input) && !qobject_cast<QComboBox *>(input))
            continue;
        for (QToolButton *button : client->findChildren<QToolButton *>()) {
            // Geometries are in parent coordinates. Pairs whose rectangles do not meet are
            // skipped, and the rest count as overlaps.
            const QRect shared = input->geometry() & button->geometry();
            if (shared.isEmpty())
                continue;
            ++overlaps;
            // Labels a failure, for example "NameE over NameSB".
            const QByteArray pair = (input->objectName() + u" over "_s + button->objectName()).toLatin1();
            // QWidget::childAt takes client coordinates, and the input must be the widget on top
            // at the centre of the shared area.
            QVERIFY2(client->childAt(shared.center()) == input, pair);
            // QAccessibleInterface::childAt takes screen coordinates, hence mapToGlobal on the
            // same centre point.
            QAccessibleInterface *found = accessibleClient->childAt(client->mapToGlobal(shared.center()).x(),
                                                                    client->mapToGlobal(shared.center()).y());
            QVERIFY2(found && found->object() == input, pair);
        }
    }
    // Without at least one overlap, the loops would have checked nothing.
    QVERIFY(overlaps > 0);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
