#include "CopyMenus.h"

#include "ClipboardSink.h"
#include "MessageBox.h"
#include "PersonalInputs.h"
#include "PostalDictionary.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

namespace {

struct FormEntry
{
    TextForm form;
    const char *name; // object name of the menu entry
    const char *text;
    bool nameRowsOnly;
};

// clang-format off
constexpr FormEntry FormEntries[] = {
    {TextForm::FullWidth, "copyFullWidth", "全角でコピー",     false},
    {TextForm::HalfWidth, "copyHalfWidth", "半角でコピー",     false},
    {TextForm::Hiragana,  "copyHiragana",  "ひらがなでコピー", true},
    {TextForm::Katakana,  "copyKatakana",  "カタカナでコピー", true},
};

// The buttons of the name, ふりがな and フリガナ rows, whose texts have a reading in kana.
constexpr CopyCommand NameRowCommands[] = {
    CopyCommand::NameBitBtn,   CopyCommand::NameSB,   CopyCommand::Name2SB,
    CopyCommand::NameRBitBtn,  CopyCommand::NameRSB,  CopyCommand::NameR2SB,
    CopyCommand::NameREBitBtn, CopyCommand::NameRESB, CopyCommand::NameRE2SB,
};
// clang-format on

constexpr const char *FillActionName = "fillAddress";

bool isNameRow(CopyCommand command)
{
    return std::find(std::begin(NameRowCommands), std::end(NameRowCommands), command) != std::end(NameRowCommands);
}

} // namespace

CopyMenus::CopyMenus(QWidget *owner, ClipboardSink &sink, PersonalInputs &inputs, const QString &executablePath)
    : QObject(owner)
    , m_owner(owner)
    , m_sink(sink)
    , m_inputs(inputs)
    , m_executablePath(executablePath)
{
    setObjectName(QStringLiteral("CopyMenus"));
}

CopyMenus::~CopyMenus() = default;

void CopyMenus::addCopyButton(QAbstractButton *button, CopyCommand command)
{
    m_copyButtons.insert(button, command);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this,
            [this, button](const QPoint &position) { showMenu(button, position); });
}

void CopyMenus::addPostalCodeInput(QLineEdit *edit)
{
    m_postalCodeInputs.append(edit);
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this,
            [this, edit](const QPoint &position) { showMenu(edit, position); });
}

std::unique_ptr<QMenu> CopyMenus::menuFor(QWidget *widget)
{
    if (m_postalCodeInputs.contains(widget)) {
        // The edit's usual menu keeps undo, cut, copy and paste.
        std::unique_ptr<QMenu> menu(static_cast<QLineEdit *>(widget)->createStandardContextMenu());
        menu->addSeparator();
        addFillAction(menu.get());
        return menu;
    }

    const auto button = m_copyButtons.constFind(widget);
    if (button == m_copyButtons.constEnd())
        return nullptr;

    auto menu = std::make_unique<QMenu>(m_owner);
    const CopyCommand command = button.value();
    for (const FormEntry &entry : FormEntries) {
        if (entry.nameRowsOnly && !isNameRow(command))
            continue;
        QAction *action = menu->addAction(QString::fromUtf8(entry.text));
        action->setObjectName(QString::fromLatin1(entry.name));
        connect(action, &QAction::triggered, this, [this, command, form = entry.form] { copyInForm(command, form); });
    }
    if (command == CopyCommand::AddNoBitBtn) {
        menu->addSeparator();
        addFillAction(menu.get());
    }
    return menu;
}

void CopyMenus::addFillAction(QMenu *menu)
{
    QAction *action = menu->addAction(QStringLiteral("郵便番号から住所を入力"));
    action->setObjectName(QString::fromLatin1(FillActionName));
    if (dictionaryPath().isEmpty()) {
        action->setEnabled(false);
        action->setText(QStringLiteral("郵便番号から住所を入力（郵便番号辞書がありません）"));
        action->setToolTip(QStringLiteral("郵便番号辞書 %1 が見つかりません。パッケージ skkdic-extra を入れるか、"
                                          "このプログラムと同じフォルダーに置いてください。")
                               .arg(QString::fromLatin1(PostalDictionaryFileName)));
        menu->setToolTipsVisible(true);
    }
    connect(action, &QAction::triggered, this, &CopyMenus::fillAddressFromPostalCode);
}

void CopyMenus::showMenu(QWidget *widget, const QPoint &position)
{
    if (std::unique_ptr<QMenu> menu = menuFor(widget))
        menu->exec(widget->mapToGlobal(position));
}

void CopyMenus::copyInForm(CopyCommand command, TextForm form)
{
    MessageBox::reportingErrors(
        m_owner, [&] { m_sink.PutText(convertTextForm(ComposeCopyText(command, m_inputs.currentData()), form)); });
}

QString CopyMenus::dictionaryPath() const
{
    if (m_dictionaryPath)
        return QFileInfo(*m_dictionaryPath).isFile() ? *m_dictionaryPath : QString();
    return findPostalDictionary(m_executablePath);
}

void CopyMenus::setDictionaryPath(const QString &path)
{
    m_dictionaryPath = path;
}

void CopyMenus::setAddressChooser(AddressChooser chooser)
{
    m_chooser = std::move(chooser);
}

std::optional<QString> CopyMenus::chooseAddress(const QStringList &addresses)
{
    if (m_chooser)
        return m_chooser(addresses);
    bool chosen = false;
    const QString address = QInputDialog::getItem(m_owner, QStringLiteral("住所の選択"),
                                                  QStringLiteral("この郵便番号の住所はいくつかあります。"
                                                                 "どれを入力しますか？"),
                                                  addresses, 0, false, &chosen);
    return chosen ? std::optional(address) : std::nullopt;
}

void CopyMenus::fillAddressFromPostalCode()
{
    MessageBox::reportingErrors(m_owner, [&] {
        const PersonalData values = m_inputs.currentData();
        const QString code = normalizedPostalCode(values.AddNo + values.AddNo2);
        if (code.isEmpty()) {
            MessageBox::show(m_owner, MessageBox::Icon::Warning, QStringLiteral("警告"),
                             QStringLiteral("郵便番号を７桁の数字で入れてください"));
            return;
        }
        const QString path = dictionaryPath();
        if (path.isEmpty()) {
            MessageBox::show(m_owner, MessageBox::Icon::Warning, QStringLiteral("警告"),
                             QStringLiteral("郵便番号辞書がありません（パッケージ skkdic-extra）"));
            return;
        }
        if (!m_dictionary || m_dictionary->path() != path)
            m_dictionary = std::make_unique<PostalDictionary>(path);

        const QStringList addresses = m_dictionary->lookup(code);
        if (addresses.isEmpty()) {
            MessageBox::show(
                m_owner, MessageBox::Icon::Information, QStringLiteral("お知らせ"),
                QStringLiteral("郵便番号 %1-%2 の住所は見つかりませんでした").arg(code.first(3), code.sliced(3)));
            return;
        }
        std::optional<QString> address = addresses.front();
        if (addresses.size() > 1)
            address = chooseAddress(addresses);
        if (!address)
            return;

        // An address outside the list of prefectures goes whole into AddE, so that copies still give all of it.
        const SplitAddress split = splitAddress(*address);
        m_inputs.setAddress(split.prefecture, split.rest);
    });
}
