#include "MainWindow.h"

#include "AboutBox.h"
#include "AccessibleNames.h"
#include "AnyStyle.h"
#include "AppError.h"
#include "ByteLimitValidator.h"
#include "CopyMenus.h"
#include "Glyphs.h"
#include "Looks.h"
#include "MainLayout.h"
#include "MessageBoxes.h"
#include "NumberEntry.h"
#include "Prefectures.h"
#include "SettingsFile.h"
#include "SettingsLocation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

TMainF *MainF = nullptr;

namespace {

constexpr int HintShowMs = 500;
constexpr int HintHideMs = 2500;

// Hints come up after half a second, as the buttons were designed.
class HintDelayStyle : public DefaultFrameStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return HintShowMs;
        return DefaultFrameStyle::styleHint(hint, option, widget, returnData);
    }
};

// The control that the table row made, without a search by name: a copy reads all fifteen.
QWidget *componentOf(const TMainF *window, const ControlRow &row)
{
    return std::visit([window](auto member) -> QWidget * { return window->*member; }, row.member);
}

// Calls visit(input, member) for every input that holds a value, with the value's member in
// PersonalData: a text's for the edits, the index's for the drop-down list.
template<typename Visit>
void forEachBoundInput(const TMainF *window, Visit visit)
{
    for (const ControlRow &row : MainControls) {
        if (!row.field)
            continue;
        QWidget *input = componentOf(window, row);
        std::visit([&](auto member) { visit(input, member); }, *row.field);
    }
}

void applyGlyph(const ControlRow &row, QAbstractButton *button)
{
    const QPixmap glyph = glyphPixmap(row.glyph);
    if (!glyph.isNull()) {
        button->setIcon(glyph);
        button->setIconSize(glyph.size());
    }
}

} // namespace

TMainF::TMainF(const QString &executablePath)
    : QMainWindow(nullptr,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_executablePath(executablePath)
    , m_hintStyle(new HintDelayStyle)
{
    MainF = this;
    installFontSubstitutes();
    setWindowTitle(QStringLiteral("てがるコピー帳"));
    setWindowIcon(applicationIcon());
    createComponents();
    followPaletteChanges(this);
    createMenu();
    setUpKeyboard();
    nameForScreenReaders(centralWidget());
    // Menus with further ways to copy, by right click, the menu key or Shift+F10; a left click copies as before.
    auto *menus = new CopyMenus(this, *this, *this, m_executablePath);
    for (size_t i = 0; i < m_copyButtons.size(); ++i)
        menus->addCopyButton(m_copyButtons[i], CopyCommands[i].command);
    for (const ControlRow &row : MainControls) {
        if (row.field)
            menus->addInput(componentOf(this, row), *row.field);
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate(this);
}

TMainF::~TMainF()
{
    // The buttons draw with the hint style, so they go first.
    delete takeCentralWidget();
    delete m_hintStyle;
    if (MainF == this)
        MainF = nullptr;
}

void TMainF::createComponents()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setFont(designedFont(Face::Window));
    setCentralWidget(client);

    for (const ControlRow &row : MainControls) {
        QWidget *widget = std::visit(
            [&](auto member) -> QWidget * {
                using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                auto *created = new Widget(client);
                this->*member = created;
                return created;
            },
            row.member);
        widget->setObjectName(QString::fromLatin1(row.name));
        widget->setGeometry(row.left, row.top, row.width, row.height);

        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            // A click gives a captioned button the focus, but Tab never stops on it.
            button->setFocusPolicy(Qt::ClickFocus);
            button->setText(QString::fromUtf8(row.caption));
            applyLooks(button, row.looks);
            applyGlyph(row, button);
        } else if (auto *speed = qobject_cast<QToolButton *>(widget)) {
            speed->setFocusPolicy(Qt::NoFocus);
            applyGlyph(row, speed);
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            fitTextInside(edit);
            if (row.maxBytes > 0) {
                const auto entry =
                    isNumberField(*row.field) ? ByteLimitValidator::Entry::Number : ByteLimitValidator::Entry::AsTyped;
                edit->setValidator(new ByteLimitValidator(row.maxBytes, edit, entry));
            }
        } else if (auto *list = qobject_cast<QComboBox *>(widget)) {
            for (const char *name : PrefectureList)
                list->addItem(QString::fromUtf8(name));
            list->setCurrentIndex(NoPrefecture);
            list->setMaxVisibleItems(DropDownCount);
            openAsScrollingList(list);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            label->setText(QString::fromUtf8(row.caption));
            applyLooks(label, row.looks);
        }

        if (row.hint) {
            widget->setToolTip(QString::fromUtf8(row.hint));
            widget->setStyle(m_hintStyle);
            widget->installEventFilter(this);
        }
    }

    // Inputs lie over the column of the speed button that starts on their last pixel.
    for (QWidget *input : client->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(input) || qobject_cast<QComboBox *>(input))
            input->raise();
    }

    for (size_t i = 0; i < CopyCommands.size(); ++i) {
        QAbstractButton *button = client->findChild<QAbstractButton *>(QString::fromLatin1(CopyCommands[i].button));
        Q_ASSERT(button);
        m_copyButtons[i] = button;
        connect(button, &QAbstractButton::clicked, this, [this, button] { NameBitBtnClick(button); });
    }
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(SaveBtn); });
    connect(CloseBitBtn, &QPushButton::clicked, this, [this] { CloseBitBtnClick(CloseBitBtn); });
}

void TMainF::createMenu()
{
    MainM = menuBar();
    MainM->setObjectName(QStringLiteral("MainM"));
    for (const MenuItemRow &row : MainMenuItems) {
        QAction *item = MainM->addAction(QString::fromUtf8(row.caption));
        item->setObjectName(QString::fromLatin1(row.name));
        this->*row.member = item;
    }
    connect(SaveM, &QAction::triggered, this, [this] { SaveBtnClick(SaveM); });
    connect(AboutM, &QAction::triggered, this, [this] { AboutMClick(AboutM); });
    connect(CloseM, &QAction::triggered, this, [this] { CloseBitBtnClick(CloseM); });
}

void TMainF::setUpKeyboard()
{
    QWidget *previous = nullptr;
    for (const char *name : InputTabOrder) {
        auto *input = centralWidget()->findChild<QWidget *>(QString::fromLatin1(name));
        input->installEventFilter(this);
        if (previous)
            setTabOrder(previous, input);
        previous = input;
    }
    // The captioned buttons follow the inputs, so Tab from a clicked button goes to NameE.
    for (QPushButton *button : centralWidget()->findChildren<QPushButton *>()) {
        setTabOrder(previous, button);
        previous = button;
    }

    // Alt+C belongs to the menu item; two owners of one shortcut would leave both dead.
    CloseBitBtn->setShortcut(QKeySequence());

    SaveBtn->setDefault(true);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The default frame shows what Enter presses: a captioned button while it holds the focus,
        // 保存 otherwise. Losing the focus to another program changes nothing.
        if (!now)
            return;
        QWidget *enterPresses = isCaptionedButton(now) ? now : SaveBtn;
        for (QPushButton *button : centralWidget()->findChildren<QPushButton *>())
            button->setDefault(button == enterPresses);
    });

    NameE->setFocus();
}

bool TMainF::isCaptionedButton(QObject *object) const
{
    auto *button = qobject_cast<QPushButton *>(object);
    return button && button->parent() == centralWidget();
}

bool TMainF::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *widget = static_cast<QWidget *>(watched);
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), HintHideMs);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);

    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
    if (isCaptionedButton(watched)) {
        if (enter) {
            static_cast<QPushButton *>(watched)->click();
            return true;
        }
        // A button takes no typed characters, so C alone reaches the close button's access key.
        if (key->key() == Qt::Key_C && (modifiers & ~(Qt::ShiftModifier | Qt::AltModifier)) == Qt::NoModifier) {
            CloseBitBtn->click();
            return true;
        }
    } else if (enter) {
        // An input, or the drop-down list while its list is closed: the open list gets the keys itself.
        SaveBtn->click();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

PersonalData TMainF::currentData() const
{
    PersonalData data;
    forEachBoundInput(this, [&](QWidget *input, auto member) {
        if constexpr (std::is_same_v<decltype(member), QString PersonalData::*>)
            data.*member = static_cast<QLineEdit *>(input)->text();
        else
            data.*member = static_cast<QComboBox *>(input)->currentIndex();
    });
    return data;
}

void TMainF::showValues(const PersonalData &data)
{
    forEachBoundInput(this, [&](QWidget *input, auto member) {
        if constexpr (std::is_same_v<decltype(member), QString PersonalData::*>) {
            // A value longer than the input's limit is shown whole.
            ByteLimitValidator::setTextUnlimited(static_cast<QLineEdit *>(input), data.*member);
        } else {
            const qint32 index = data.*member;
            static_cast<QComboBox *>(input)->setCurrentIndex(isPrefectureIndex(index) ? index : NoPrefecture);
        }
    });
}

void TMainF::setAddress(qint32 prefecture, const QString &address)
{
    AddCB->setCurrentIndex(isPrefectureIndex(prefecture) ? prefecture : NoPrefecture);
    AddE->setText(address);
}

void TMainF::NameBitBtnClick(QObject *Sender)
{
    for (size_t i = 0; i < m_copyButtons.size(); ++i) {
        if (Sender == m_copyButtons[i]) {
            MessageBoxes::reportingErrors(this,
                                          [&] { putText(composeCopyText(CopyCommands[i].command, currentData())); });
            return;
        }
    }
}

void TMainF::CopyToClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // An empty copy must still replace what the clipboard held, so it is an empty text, not none.
    const QString content = text.isNull() ? QStringLiteral("") : text;
    clipboard->setText(content, QClipboard::Clipboard);
    // Qt reports no failure; if another program kept the clipboard, it does not hold our text.
    if (clipboard->text(QClipboard::Clipboard) != content)
        throw AppError(QStringLiteral("クリップボードを開くことができません"));
}

void TMainF::FormCreate(QObject *)
{
    MessageBoxes::reportingErrors(this, [&] {
        m_settingsLocation = locateSettings(m_executablePath);
        SettingPath = m_settingsLocation.path;
        if (SettingPath.isEmpty()) {
            MessageBoxes::show(this, MessageBoxes::Icon::Error, QStringLiteral("警告"), m_settingsLocation.problem);
            return;
        }
        const QFileInfo found(SettingPath);
        if (!found.exists() && !found.isSymLink()) {
            if (!createSettingsFolder(m_settingsLocation.folderToCreate) || !writeSettingsTemplate(SettingPath))
                MessageBoxes::show(this, MessageBoxes::Icon::Error, QStringLiteral("警告"),
                                   QStringLiteral("INIファイルが作成出来ませんません"));
            return;
        }
        const SettingsLoad loaded = loadSettings(SettingPath);
        showValues(loaded.data);
        // The window still opens, with the defaults; the file stays as it is.
        if (!loaded.problem.isEmpty())
            MessageBoxes::show(this, MessageBoxes::Icon::Warning, QStringLiteral("警告"), loaded.problem);
    });
}

void TMainF::SaveBtnClick(QObject *)
{
    MessageBoxes::reportingErrors(this, [&] {
        if (SettingPath.isEmpty())
            throw AppError(m_settingsLocation.problem);
        // Deleted while the program ran: made again, as the file itself would be.
        createSettingsFolder(m_settingsLocation.folderToCreate);
        savePersonalData(SettingPath, currentData());
        MessageBoxes::show(this, MessageBoxes::Icon::Information, QStringLiteral("お知らせ"),
                           QStringLiteral("設定を保存しました"));
    });
}

void TMainF::AboutMClick(QObject *)
{
    MessageBoxes::reportingErrors(this, [&] {
        // A fresh box for every opening, so that nothing of the last one shows again.
        std::unique_ptr<TAboutF> box(new TAboutF(this));
        AboutF = box.get();
        AboutF->exec();
    });
}

void TMainF::CloseBitBtnClick(QObject *)
{
    close();
}
