#include "MainWindow.h"

#include "AboutBox.h"
#include "AccessibleInput.h"
#include "AccessibleNames.h"
#include "AnyStyle.h"
#include "AppError.h"
#include "CopyDelivery.h"
#include "CopyMenus.h"
#include "EntryValidator.h"
#include "Glyphs.h"
#include "Looks.h"
#include "MainLayout.h"
#include "MessageBoxes.h"
#include "Prefectures.h"
#include "ProgramOptions.h"
#include "ReadingOrderWidget.h"
#include "SettingsFile.h"
#include "platform/ClipboardKeeper.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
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

void applyGlyph(const ControlRow &row, QAbstractButton *button)
{
    const QPixmap glyph = glyphPixmap(row.glyph);
    if (!glyph.isNull()) {
        button->setIcon(glyph);
        button->setIconSize(glyph.size());
    }
}

} // namespace

MainWindow::MainWindow(const QString &executablePath)
    : QMainWindow(nullptr,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
    , m_inputs(m_ui)
    , m_executablePath(executablePath)
    , m_hintStyle(new HintDelayStyle)
{
    installFontSubstitutes();
    AccessibleInput::install();
    setWindowTitle(QStringLiteral("てがるコピー帳"));
    setWindowIcon(applicationIcon());
    // The menu bar first: screen readers meet the window's parts in the order they were made, and
    // the bar stands above the rows.
    createMenu();
    createControls();
    followPaletteChanges(this);
    setUpKeyboard();
    nameForScreenReaders(m_ui);
    // Menus with further ways to copy, by right click, the menu key or Shift+F10; a left click copies as before.
    auto *menus = new CopyMenus(this, m_clipboard, m_inputs, m_executablePath);
    m_delivery = new CopyDelivery(this);
    menus->setCopyDelivery(m_delivery);
    for (const ControlRow &row : MainControls) {
        if (row.command)
            menus->addCopyButton(static_cast<QAbstractButton *>(control(m_ui, row)), *row.command);
        if (row.value)
            menus->addInput(control(m_ui, row), *row.value);
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    readSettings();
    m_delivery->setPasteOnClick(loadProgramOptions(m_settingsPath).pasteOnClick);
    connect(m_delivery, &CopyDelivery::pasteOnClickChanged, this, &MainWindow::saveOptions);
    // The last copy stays on the clipboard after the program ends, as other programs' copies do.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] { keepClipboardAfterExit(); });
}

MainWindow::~MainWindow()
{
    // The buttons draw with the hint style, so they go first.
    delete takeCentralWidget();
    delete m_hintStyle;
}

void MainWindow::createControls()
{
    auto *client = new ReadingOrderWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setFont(designedFont(Face::Window));
    setCentralWidget(client);

    for (const ControlRow &row : MainControls) {
        QWidget *widget = std::visit(
            [&](auto member) -> QWidget * {
                using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(m_ui.*member)>>;
                auto *created = new Widget(client);
                m_ui.*member = created;
                return created;
            },
            row.member);
        widget->setObjectName(QString::fromLatin1(row.objectName));
        widget->setGeometry(row.left, row.top, row.width, row.height);

        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            // A click gives a captioned button the focus, but Tab never stops on it.
            button->setFocusPolicy(Qt::ClickFocus);
            button->setText(QString::fromUtf8(row.caption));
            applyLooks(button, row.looks);
            applyGlyph(row, button);
            m_captionedButtons << button;
        } else if (auto *speed = qobject_cast<QToolButton *>(widget)) {
            speed->setFocusPolicy(Qt::NoFocus);
            applyGlyph(row, speed);
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            fitTextInside(edit);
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

        if (row.value)
            frameInDarkPalettes(widget);
        if (row.hint) {
            widget->setToolTip(QString::fromUtf8(row.hint));
            widget->setStyle(m_hintStyle);
            widget->installEventFilter(this);
        }
        if (row.command) {
            connect(static_cast<QAbstractButton *>(widget), &QAbstractButton::clicked, this,
                    [this, command = *row.command] { copy(command); });
        }
    }

    installEntryValidators(m_ui);

    // Inputs lie over the column of the speed button that starts on their last pixel. Screen readers
    // still meet each row as it is seen, in the order of the table.
    QList<QWidget *> rows;
    for (const ControlRow &row : MainControls) {
        if (row.value)
            control(m_ui, row)->raise();
        rows << control(m_ui, row);
    }
    client->setReadingOrder(rows);

    connect(m_ui.saveButton, &QPushButton::clicked, this, &MainWindow::save);
    connect(m_ui.closeButton, &QPushButton::clicked, this, &MainWindow::close);
}

void MainWindow::createMenu()
{
    m_ui.menuBar = menuBar();
    m_ui.menuBar->setObjectName(QStringLiteral("MainM"));
    for (const MenuItemRow &row : MainMenuItems) {
        QAction *item = m_ui.menuBar->addAction(QString::fromUtf8(row.caption));
        item->setObjectName(QString::fromLatin1(row.objectName));
        m_ui.*row.member = item;
    }
    connect(m_ui.saveAction, &QAction::triggered, this, &MainWindow::save);
    connect(m_ui.aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(m_ui.closeAction, &QAction::triggered, this, &MainWindow::close);
}

void MainWindow::setUpKeyboard()
{
    QWidget *previous = nullptr;
    for (const ControlRow &row : MainControls) {
        if (!row.value)
            continue;
        QWidget *input = control(m_ui, row);
        input->installEventFilter(this);
        if (previous)
            setTabOrder(previous, input);
        previous = input;
    }
    // The captioned buttons follow the inputs, so Tab from a clicked button goes to the first input.
    for (QPushButton *button : std::as_const(m_captionedButtons)) {
        setTabOrder(previous, button);
        previous = button;
    }

    // Alt+C belongs to the menu item; two owners of one shortcut would leave both dead.
    m_ui.closeButton->setShortcut(QKeySequence());

    m_ui.saveButton->setDefault(true);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // The default frame shows what Enter presses: a captioned button while it holds the focus,
        // 保存 otherwise. Losing the focus to another program changes nothing.
        if (!now)
            return;
        QWidget *enterPresses = isCaptionedButton(now) ? now : m_ui.saveButton;
        for (QPushButton *button : std::as_const(m_captionedButtons))
            button->setDefault(button == enterPresses);
    });

    m_ui.familyNameEdit->setFocus();
}

bool MainWindow::isCaptionedButton(QObject *object) const
{
    return m_captionedButtons.contains(object);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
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
            m_ui.closeButton->click();
            return true;
        }
    } else if (enter) {
        // An input, or the drop-down list while its list is closed: the open list gets the keys itself.
        m_ui.saveButton->click();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

PersonalData MainWindow::currentData() const
{
    return m_inputs.currentData();
}

void MainWindow::copy(CopyCommand command)
{
    MessageBoxes::reportingErrors(this, [&] {
        const QString text = composeCopyText(command, currentData());
        m_clipboard.putText(text);
        m_delivery->copied(control(m_ui, copyButtonRow(command)), text);
    });
}

void MainWindow::readSettings()
{
    MessageBoxes::reportingErrors(this, [&] {
        m_settingsLocation = locateSettings(m_executablePath);
        m_settingsPath = m_settingsLocation.path;
        if (m_settingsPath.isEmpty()) {
            MessageBoxes::show(this, MessageBoxes::Icon::Error, QStringLiteral("警告"), m_settingsLocation.problem);
            return;
        }
        // Said before anything is typed in vain: no save will go there. What is there still loads.
        const QString exposed = settingsExposure(m_settingsPath);
        if (!exposed.isEmpty())
            MessageBoxes::show(this, MessageBoxes::Icon::Warning, QStringLiteral("警告"), exposed);
        const QFileInfo found(m_settingsPath);
        if (found.exists() || found.isSymLink()) {
            reloadSettings();
            return;
        }
        if (exposed.isEmpty())
            writeTemplate();
        m_seenVersion = settingsVersion(m_settingsPath);
    });
}

void MainWindow::writeTemplate()
{
    // The warning of old, and then which folder it was, so that the user knows where to look.
    const QString &toCreate = m_settingsLocation.folderToCreate;
    QString why;
    if (!createSettingsFolder(toCreate))
        why = QStringLiteral("%1\nこのフォルダーを作成できません").arg(QDir::toNativeSeparators(toCreate));
    else if (!writeSettingsTemplate(m_settingsPath))
        why = QStringLiteral("%1\nこのフォルダーにファイルを作成できません")
                  .arg(QDir::toNativeSeparators(QFileInfo(m_settingsPath).absolutePath()));
    if (!why.isEmpty())
        MessageBoxes::show(this, MessageBoxes::Icon::Error, QStringLiteral("警告"),
                           QStringLiteral("INIファイルが作成出来ませんません\n") + why);
}

void MainWindow::reloadSettings()
{
    const SettingsLoad loaded = loadSettings(m_settingsPath);
    m_inputs.showValues(loaded.data);
    m_seenVersion = loaded.version;
    // The window still opens, with the defaults; the file stays as it is.
    if (!loaded.problem.isEmpty())
        MessageBoxes::show(this, MessageBoxes::Icon::Warning, QStringLiteral("警告"), loaded.problem);
}

void MainWindow::save()
{
    MessageBoxes::reportingErrors(this, [&] {
        if (m_settingsPath.isEmpty())
            throw AppError(m_settingsLocation.problem);
        // Deleted while the program ran: made again, as the file itself would be.
        createSettingsFolder(m_settingsLocation.folderToCreate);
        const PersonalData data = currentData();
        SettingsVersion replacing = m_seenVersion;
        for (;;) {
            try {
                m_seenVersion = savePersonalData(m_settingsPath, data, replacing);
                break;
            } catch (const SettingsChanged &changed) {
                // Someone else saved since: their values would be gone without a word.
                enum Choice { Overwrite, Reload, Cancel };
                const int choice = MessageBoxes::ask(
                    this, MessageBoxes::Icon::Warning, QStringLiteral("確認"),
                    changed.message() + QStringLiteral("。\n上書き保存すると、その変更は失われます。"),
                    {QStringLiteral("上書き保存(&O)"), QStringLiteral("読み込み直す(&R)"),
                     QStringLiteral("キャンセル")},
                    Cancel, Cancel);
                if (choice == Reload)
                    reloadSettings();
                if (choice != Overwrite)
                    return;
                // Over what is there now; should it change once more while the box was open, it asks again.
                replacing = changed.found();
            }
        }
        MessageBoxes::show(this, MessageBoxes::Icon::Information, QStringLiteral("お知らせ"),
                           QStringLiteral("設定を保存しました"));
    });
}

void MainWindow::saveOptions()
{
    // At once, unlike the values: a mode switched on a menu is expected to stay, and 保存 would write
    // unsaved edits of the values as well.
    MessageBoxes::reportingErrors(this, [&] {
        if (m_settingsPath.isEmpty())
            throw AppError(m_settingsLocation.problem);
        createSettingsFolder(m_settingsLocation.folderToCreate);
        saveProgramOptions(m_settingsPath, {.pasteOnClick = m_delivery->pasteOnClick()}, &m_seenVersion);
    });
}

void MainWindow::showAbout()
{
    MessageBoxes::reportingErrors(this, [&] {
        // A fresh box for every opening, so that nothing of the last one shows again.
        AboutBox box(this);
        box.exec();
    });
}
