#include "AppError.h"
#include "ByteLimitValidator.h"
#include "ClipboardSink.h"
#include "CopyMenus.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "PersonalInputs.h"
#include "RecordedBoxes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// EUC-JP: 1000005 has one address, 0100101 three, 9990000 one outside the prefectures.
const QString Fixture = QStringLiteral(TEGARU_TEST_DATA "/zipcode.jisyo");

QAction *findAction(QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// The entries this program adds; Qt's own have no object name.
QStringList ownActionNames(QMenu *menu)
{
    QStringList names;
    for (QAction *action : menu->actions()) {
        if (!action->objectName().isEmpty())
            names << action->objectName();
    }
    return names;
}

// Stands in for the clipboard: keeps every text it is given, or refuses it as a clipboard does
// while another program holds it open.
class FakeClipboard : public ClipboardSink
{
public:
    void PutText(const QString &text) override
    {
        if (held)
            throw AppError(u"クリップボードを開くことができません"_s);
        texts << text;
    }

    bool held = false;
    QStringList texts;
};

// Stands in for the window's inputs.
class FakeInputs : public PersonalInputs
{
public:
    PersonalData currentData() const override { return data; }
    void setAddress(qint32 prefecture, const QString &address) override
    {
        filled.append({prefecture, address});
        data.AddCB = prefecture;
        data.Add = address;
    }

    PersonalData data;
    QList<std::pair<qint32, QString>> filled;
};

// The menus without a window: a bare owner, a stand-in clipboard and stand-in inputs.
struct BareMenus
{
    explicit BareMenus(const QString &executablePath)
        : menus(&owner, clipboard, inputs, executablePath)
    {
        menus.setDictionaryPath(Fixture);
    }

    QWidget owner;
    FakeClipboard clipboard;
    FakeInputs inputs;
    CopyMenus menus;
};

} // namespace

class TestCopyMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menus_data();
    void menus();
    void postalInputsKeepTheirEditMenu();
    void convertedCopy_data();
    void convertedCopy();
    void contextMenuEvents();

    void fillAddress_data();
    void fillAddress();
    void severalAddresses();
    void severalAddressesCancelled();
    void noAddress_data();
    void noAddress();
    void noDictionary();
    void dictionaryBesideExecutable();

    void heldClipboard();
    void addressThroughInputs();

private:
    std::unique_ptr<TMainF> start();
    CopyMenus *menusOf(TMainF &window) const { return window.findChild<CopyMenus *>(); }
    // Runs a menu entry as a click on it would: the menu is built, never shown.
    void trigger(CopyMenus &menus, QWidget *target, const QString &action);
    void trigger(TMainF &window, const QString &widget, const QString &action);
    QByteArray settingsBytes() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QList<ShownBox> m_boxes;
    bool m_askedUnexpectedly = false;
};

void TestCopyMenus::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_boxes.clear();
    m_askedUnexpectedly = false;
    recordMessageBoxes(&m_boxes);
    QGuiApplication::clipboard()->setText(u"before"_s);
}

void TestCopyMenus::cleanup()
{
    MessageBox::setRecorder({});
    QVERIFY2(!m_askedUnexpectedly, "a choice of addresses was asked for where the code has one or none");
}

std::unique_ptr<TMainF> TestCopyMenus::start()
{
    auto window = std::make_unique<TMainF>(m_dir->filePath(u"tegaru-copy"_s));
    menusOf(*window)->setDictionaryPath(Fixture);
    menusOf(*window)->setAddressChooser([this](const QStringList &) -> std::optional<QString> {
        m_askedUnexpectedly = true;
        return std::nullopt;
    });
    return window;
}

void TestCopyMenus::trigger(CopyMenus &menus, QWidget *target, const QString &action)
{
    std::unique_ptr<QMenu> menu = menus.menuFor(target);
    QVERIFY(menu);
    QAction *entry = findAction(menu.get(), action);
    QVERIFY2(entry, qPrintable(action));
    QVERIFY(entry->isEnabled());
    entry->trigger();
}

void TestCopyMenus::trigger(TMainF &window, const QString &widget, const QString &action)
{
    auto *target = window.centralWidget()->findChild<QWidget *>(widget);
    QVERIFY(target);
    trigger(*menusOf(window), target, action);
}

QByteArray TestCopyMenus::settingsBytes() const
{
    QFile file(m_dir->filePath(u"Setting.ini"_s));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestCopyMenus::menus_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("entries");
    const QStringList widths{u"copyFullWidth"_s, u"copyHalfWidth"_s};
    const QStringList kana = widths + QStringList{u"copyHiragana"_s, u"copyKatakana"_s};
    for (const CopyCommandInfo &info : CopyCommands) {
        const QString button = QString::fromLatin1(info.button);
        QStringList entries = button.startsWith(u"Name"_s) ? kana : widths;
        if (button == u"AddNoBitBtn"_s)
            entries << u"fillAddress"_s;
        QTest::newRow(info.button) << button << entries;
    }
}

void TestCopyMenus::menus()
{
    QFETCH(QString, button);
    QFETCH(QStringList, entries);
    auto window = start();
    auto *widget = window->centralWidget()->findChild<QAbstractButton *>(button);
    QCOMPARE(widget->contextMenuPolicy(), Qt::CustomContextMenu);
    std::unique_ptr<QMenu> menu = menusOf(*window)->menuFor(widget);
    QVERIFY(menu);
    QCOMPARE(ownActionNames(menu.get()), entries);
    QCOMPARE(findAction(menu.get(), u"copyFullWidth"_s)->text(), u"全角でコピー"_s);
    QCOMPARE(findAction(menu.get(), u"copyHalfWidth"_s)->text(), u"半角でコピー"_s);
    if (entries.contains(u"copyHiragana"_s)) {
        QCOMPARE(findAction(menu.get(), u"copyHiragana"_s)->text(), u"ひらがなでコピー"_s);
        QCOMPARE(findAction(menu.get(), u"copyKatakana"_s)->text(), u"カタカナでコピー"_s);
    }
}

void TestCopyMenus::postalInputsKeepTheirEditMenu()
{
    auto window = start();
    for (QLineEdit *edit : {window->ANE, window->ANE2}) {
        QCOMPARE(edit->contextMenuPolicy(), Qt::CustomContextMenu);
        std::unique_ptr<QMenu> menu = menusOf(*window)->menuFor(edit);
        QVERIFY(menu);
        const std::unique_ptr<QMenu> standard(edit->createStandardContextMenu());
        QStringList standardTexts;
        for (QAction *action : standard->actions())
            standardTexts << action->text();
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        QCOMPARE(texts.first(standardTexts.size()), standardTexts);
        QCOMPARE(ownActionNames(menu.get()), QStringList{u"fillAddress"_s});
        QCOMPARE(findAction(menu.get(), u"fillAddress"_s)->text(), u"郵便番号から住所を入力"_s);
    }
    // Inputs without a menu of ours keep the one Qt gives them.
    QCOMPARE(window->TelE->contextMenuPolicy(), Qt::DefaultContextMenu);
    QVERIFY(!menusOf(*window)->menuFor(window->TelE));
}

void TestCopyMenus::convertedCopy_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("input2");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("converted");
    QTest::addColumn<QString>("plain");
    // The separators the commands put in are ASCII; full width widens the space too.
    // clang-format off
    QTest::newRow("half-width katakana to full width")
        << u"NameREE"_s << u"ﾔﾏﾀﾞ"_s << u"NameRE2E"_s << u"ﾊﾅｺ"_s << u"NameREBitBtn"_s << u"copyFullWidth"_s
        << u"ヤマダ\u3000ハナコ"_s << u"ﾔﾏﾀﾞ\u0020ﾊﾅｺ"_s;
    QTest::newRow("full-width postal code to half width")
        << u"ANE"_s << u"１００"_s << u"ANE2"_s << u"０００５"_s << u"AddNoBitBtn"_s << u"copyHalfWidth"_s
        << u"100\u002D0005"_s << u"１００\u002D０００５"_s;
    QTest::newRow("katakana typed for the hiragana reading")
        << u"NameRE"_s << u"ヤマダ"_s << u"NameR2E"_s << u"ハナコ"_s << u"NameRBitBtn"_s << u"copyHiragana"_s
        << u"やまだ\u0020はなこ"_s << u"ヤマダ\u0020ハナコ"_s;
    QTest::newRow("one part of a name to katakana")
        << u"NameRE"_s << u"やまだ"_s << u"NameR2E"_s << u"はなこ"_s << u"NameR2SB"_s << u"copyKatakana"_s
        << u"ハナコ"_s << u"はなこ"_s;
    QTest::newRow("telephone typed with long vowel marks")
        << u"TelE"_s << u"03ー1234ー5678"_s << u"FaxE"_s << QString() << u"TelBitBtn"_s << u"copyHalfWidth"_s
        << u"03\u002D1234\u002D5678"_s << u"03ー1234ー5678"_s;
    QTest::newRow("combined address to half width")
        << u"AddE"_s << u"千代田区１－１"_s << u"Add2E"_s << u"コーポ２０１"_s << u"AddEESB"_s << u"copyHalfWidth"_s
        << u"千代田区1\u002D1ｺｰﾎﾟ201"_s << u"千代田区１－１コーポ２０１"_s;
    QTest::newRow("mail address to full width")
        << u"Mail2E"_s << u"hanako@example.jp"_s << u"MailE"_s << QString() << u"EMail2BitBtn"_s << u"copyFullWidth"_s
        << u"ｈａｎａｋｏ＠ｅｘａｍｐｌｅ．ｊｐ"_s << u"hanako@example.jp"_s;
    // clang-format on
}

void TestCopyMenus::convertedCopy()
{
    QFETCH(QString, input);
    QFETCH(QString, value);
    QFETCH(QString, input2);
    QFETCH(QString, value2);
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QString, converted);
    QFETCH(QString, plain);
    auto window = start();
    const QByteArray saved = settingsBytes();
    // As a loaded file may hold them: whole, even where typing would have stopped.
    ByteLimitValidator::setTextUnlimited(window->centralWidget()->findChild<QLineEdit *>(input), value);
    ByteLimitValidator::setTextUnlimited(window->centralWidget()->findChild<QLineEdit *>(input2), value2);

    trigger(*window, button, action);
    QCOMPARE(QGuiApplication::clipboard()->text(), converted);

    QTest::mouseClick(window->centralWidget()->findChild<QAbstractButton *>(button), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), plain);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(settingsBytes(), saved);
}

void TestCopyMenus::contextMenuEvents()
{
    auto window = start();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ByteLimitValidator::setTextUnlimited(window->NameREE, u"ﾔﾏﾀﾞ"_s);
    ByteLimitValidator::setTextUnlimited(window->NameRE2E, u"ﾊﾅｺ"_s);
    ByteLimitValidator::setTextUnlimited(window->ANE, u"１００"_s);
    window->ANE2->setText(u"0005"_s);

    // The menu runs its own event loop; the answer comes from inside it, as from a user.
    QStringList shown;
    const auto answerMenu = [&](const QString &entry) {
        QTimer::singleShot(0, window.get(), [&shown, entry] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            shown = ownActionNames(menu);
            if (QAction *action = findAction(menu, entry)) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
    };

    // What Qt makes of a right click and of the menu key.
    answerMenu(u"copyFullWidth"_s);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), window->NameREBitBtn->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(window->NameREBitBtn, &click);
    QCOMPARE(shown, (QStringList{u"copyFullWidth"_s, u"copyHalfWidth"_s, u"copyHiragana"_s, u"copyKatakana"_s}));
    QCOMPARE(QGuiApplication::clipboard()->text(), u"ヤマダ\u3000ハナコ"_s);

    shown.clear();
    answerMenu(u"fillAddress"_s);
    window->ANE2->setFocus();
    const QPoint centre = window->ANE2->rect().center();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, centre, window->ANE2->mapToGlobal(centre));
    QApplication::sendEvent(window->ANE2, &key);
    QCOMPARE(shown, QStringList{u"fillAddress"_s});
    QCOMPARE(window->AddCB->currentIndex(), 12);
    QCOMPARE(window->AddE->text(), u"千代田区丸の内"_s);
    QVERIFY(m_boxes.isEmpty());
}

void TestCopyMenus::fillAddress_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("prefecture");
    QTest::addColumn<QString>("address");
    QTest::newRow("from the postal code button")
        << u"AddNoBitBtn"_s << u"100"_s << u"0005"_s << 12 << u"千代田区丸の内"_s;
    QTest::newRow("from ANE") << u"ANE"_s << u"100"_s << u"0005"_s << 12 << u"千代田区丸の内"_s;
    QTest::newRow("from ANE2, full-width digits")
        << u"ANE2"_s << u"１００"_s << u"０００５"_s << 12 << u"千代田区丸の内"_s;
    QTest::newRow("line ending in CR LF") << u"AddNoBitBtn"_s << u"060"_s << u"0000"_s << 0 << u"札幌市中央区"_s;
    QTest::newRow("no known prefecture: all into AddE")
        << u"AddNoBitBtn"_s << u"999"_s << u"0000"_s << -1 << u"蝦夷共和国箱館五稜郭"_s;
}

void TestCopyMenus::fillAddress()
{
    QFETCH(QString, from);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, prefecture);
    QFETCH(QString, address);
    auto window = start();
    const QByteArray saved = settingsBytes();
    ByteLimitValidator::setTextUnlimited(window->ANE, first);
    ByteLimitValidator::setTextUnlimited(window->ANE2, second);
    window->AddCB->setCurrentIndex(46);
    window->AddE->setText(u"old"_s);
    window->Add2E->setText(u"コーポ201"_s);

    trigger(*window, from, u"fillAddress"_s);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(window->AddCB->currentIndex(), prefecture);
    QCOMPARE(window->AddE->text(), address);
    QCOMPARE(window->Add2E->text(), u"コーポ201"_s);
    QCOMPARE(window->ANE->text(), first);
    QCOMPARE(window->ANE2->text(), second);
    QCOMPARE(settingsBytes(), saved);
}

void TestCopyMenus::severalAddresses()
{
    auto window = start();
    window->ANE->setText(u"010"_s);
    window->ANE2->setText(u"0101"_s);
    QStringList offered;
    menusOf(*window)->setAddressChooser([&](const QStringList &addresses) -> std::optional<QString> {
        offered = addresses;
        return addresses.at(1);
    });

    trigger(*window, u"AddNoBitBtn"_s, u"fillAddress"_s);
    QCOMPARE(offered, (QStringList{u"秋田県潟上市天王"_s, u"秋田県潟上市天王追分"_s, u"秋田県潟上市天王上北野"_s}));
    QCOMPARE(window->AddCB->currentText(), u"秋田県"_s);
    QCOMPARE(window->AddE->text(), u"潟上市天王追分"_s);
    QVERIFY(m_boxes.isEmpty());
}

void TestCopyMenus::severalAddressesCancelled()
{
    auto window = start();
    window->ANE->setText(u"010"_s);
    window->ANE2->setText(u"0101"_s);
    window->AddCB->setCurrentIndex(12);
    window->AddE->setText(u"千代田区1-1"_s);
    bool asked = false;
    menusOf(*window)->setAddressChooser([&](const QStringList &) -> std::optional<QString> {
        asked = true;
        return std::nullopt;
    });

    trigger(*window, u"ANE"_s, u"fillAddress"_s);
    QVERIFY(asked);
    QCOMPARE(window->AddCB->currentIndex(), 12);
    QCOMPARE(window->AddE->text(), u"千代田区1-1"_s);
    QVERIFY(m_boxes.isEmpty());
}

void TestCopyMenus::noAddress_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    const int information = int(MessageBox::Icon::Information);
    const int warning = int(MessageBox::Icon::Warning);
    const QString invalid = u"郵便番号を７桁の数字で入れてください"_s;
    QTest::newRow("only in a comment") << u"100"_s << u"0001"_s << information << u"お知らせ"_s
                                       << u"郵便番号 100-0001 の住所は見つかりませんでした"_s;
    QTest::newRow("full-width, not in the dictionary") << u"５５５"_s << u"５５５５"_s << information << u"お知らせ"_s
                                                       << u"郵便番号 555-5555 の住所は見つかりませんでした"_s;
    QTest::newRow("too few digits") << u"100"_s << u"005"_s << warning << u"警告"_s << invalid;
    QTest::newRow("empty") << QString() << QString() << warning << u"警告"_s << invalid;
    QTest::newRow("letters") << u"1O0"_s << u"0005"_s << warning << u"警告"_s << invalid;
}

void TestCopyMenus::noAddress()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, icon);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    auto window = start();
    ByteLimitValidator::setTextUnlimited(window->ANE, first);
    ByteLimitValidator::setTextUnlimited(window->ANE2, second);
    window->AddCB->setCurrentIndex(3);
    window->AddE->setText(u"仙台市"_s);

    trigger(*window, u"AddNoBitBtn"_s, u"fillAddress"_s);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(int(m_boxes[0].icon), icon);
    QCOMPARE(m_boxes[0].caption, caption);
    QCOMPARE(m_boxes[0].text, text);
    QCOMPARE(window->AddCB->currentIndex(), 3);
    QCOMPARE(window->AddE->text(), u"仙台市"_s);
}

void TestCopyMenus::noDictionary()
{
    auto window = start();
    menusOf(*window)->setDictionaryPath(m_dir->filePath(u"SKK-JISYO.zipcode"_s));
    for (QWidget *widget : std::initializer_list<QWidget *>{window->AddNoBitBtn, window->ANE, window->ANE2}) {
        std::unique_ptr<QMenu> menu = menusOf(*window)->menuFor(widget);
        QAction *fill = findAction(menu.get(), u"fillAddress"_s);
        QVERIFY(fill);
        QVERIFY(!fill->isEnabled());
        QVERIFY(fill->text().contains(u"郵便番号辞書がありません"_s));
        QVERIFY(fill->toolTip().contains(u"skkdic-extra"_s));
        QVERIFY(menu->toolTipsVisible());
    }
    // The width entries do not depend on it.
    QVERIFY(findAction(menusOf(*window)->menuFor(window->AddNoBitBtn).get(), u"copyHalfWidth"_s)->isEnabled());

    // Reached in any other way, it says so instead of failing.
    window->ANE->setText(u"100"_s);
    window->ANE2->setText(u"0005"_s);
    menusOf(*window)->fillAddressFromPostalCode();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBox::Icon::Warning);
    QCOMPARE(m_boxes[0].text, u"郵便番号辞書がありません（パッケージ skkdic-extra）"_s);
    QCOMPARE(window->AddCB->currentIndex(), -1);
    QCOMPARE(window->AddE->text(), QString());
}

void TestCopyMenus::dictionaryBesideExecutable()
{
    // Without a path set, a copy beside the executable is used, before the installed one
    // (which has no 999-0000).
    QVERIFY(QFile::copy(Fixture, m_dir->filePath(u"SKK-JISYO.zipcode"_s)));
    TMainF window(m_dir->filePath(u"tegaru-copy"_s));
    window.ANE->setText(u"999"_s);
    window.ANE2->setText(u"0000"_s);
    trigger(window, u"ANE2"_s, u"fillAddress"_s);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(window.AddE->text(), u"蝦夷共和国箱館五稜郭"_s);
}

void TestCopyMenus::heldClipboard()
{
    BareMenus bare(m_dir->filePath(u"tegaru-copy"_s));
    bare.inputs.data.NameRE = u"ﾔﾏﾀﾞ"_s;
    bare.inputs.data.NameRE2 = u"ﾊﾅｺ"_s;
    QPushButton button(&bare.owner);
    bare.menus.addCopyButton(&button, CopyCommand::NameREBitBtn);

    // The error ends the copy at the default error display; it must not escape the menu's slot.
    bare.clipboard.held = true;
    trigger(bare.menus, &button, u"copyFullWidth"_s);
    QVERIFY(bare.clipboard.texts.isEmpty());
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBox::Icon::Error);
    QCOMPARE(m_boxes[0].caption, u"tst_copymenus"_s);
    QCOMPARE(m_boxes[0].text, u"クリップボードを開くことができません."_s);

    // Once the other program lets go, the next copy goes through, with the values as they are then.
    bare.clipboard.held = false;
    bare.inputs.data.NameRE2 = u"ﾊﾙｺ"_s;
    trigger(bare.menus, &button, u"copyFullWidth"_s);
    QCOMPARE(bare.clipboard.texts, QStringList{u"ヤマダ\u3000ハルコ"_s});
    QCOMPARE(m_boxes.size(), 1);
    QVERIFY(bare.inputs.filled.isEmpty());
}

void TestCopyMenus::addressThroughInputs()
{
    BareMenus bare(m_dir->filePath(u"tegaru-copy"_s));
    // Typed and not saved; the postal code comes from the values, not from the input that was clicked.
    bare.inputs.data.AddNo = u"１００"_s;
    bare.inputs.data.AddNo2 = u"０００５"_s;
    QLineEdit edit(&bare.owner);
    bare.menus.addPostalCodeInput(&edit);

    trigger(bare.menus, &edit, u"fillAddress"_s);
    QCOMPARE(bare.inputs.filled, (QList<std::pair<qint32, QString>>{{12, u"千代田区丸の内"_s}}));
    QVERIFY(bare.clipboard.texts.isEmpty());
    QVERIFY(m_boxes.isEmpty());

    // A code without an address fills nothing.
    bare.inputs.data.AddNo2 = u"0001"_s;
    trigger(bare.menus, &edit, u"fillAddress"_s);
    QCOMPARE(bare.inputs.filled.size(), 1);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, MessageBox::Icon::Information);
}

QTEST_MAIN(TestCopyMenus)
#include "tst_copymenus.moc"
