/*
 * Turns a finished copy into what follows it: the confirming mark at the control that made it,
 * then, in the paste mode or on an explicit request to type, a hand-over through HandOver.
 * HandOver's finished signal comes back to showNote, which looks the outcome up in a fixed table
 * of reasons. For an outcome found there, it puts a spoken note under the control, reusing a note
 * already there. An outcome missing from the table gives an empty text and no note.
 */
#include "CopyDelivery.h"

#include "CopyMark.h"
#include "InputHint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <array>

namespace {

// The note under a control, as the one under a cut input, but spoken as a notification when it comes
// up: a screen reader reads tooltips only when asked to, and Qt does not even report a tooltip window
// that appears.
class CopyNote : public InputHint
{
    Q_OBJECT

public:
    explicit CopyNote(QWidget *control)
        : InputHint(control)
    {
        // Installed once per process, by the first note made; the factory answers only for objects
        // whose class name is CopyNote, giving them the Notification role, and returns null for
        // every other object so that Qt's own interfaces apply.
        static bool factoryInstalled = false;
        if (!factoryInstalled) {
            QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
                if (className == QLatin1String("CopyNote") && object && object->isWidgetType())
                    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
                return nullptr;
            });
            factoryInstalled = true;
        }
        setObjectName(QStringLiteral("copyNote"));
    }
};

// Pairs an outcome with the reason its note gives; noteText searches these in order.
struct OutcomeText
{
    HandOver::Outcome outcome;
    const char *reason;
};

// clang-format off
constexpr std::array<OutcomeText, 10> OutcomeTexts = {{
    {HandOver::Outcome::Unsupported,      "このデスクトップでは、ほかのウィンドウにキーを送れません"},
    {HandOver::Outcome::NeverKnown,       "前のウィンドウがわかりません"},
    {HandOver::Outcome::NotX11,           "前のウィンドウは Wayland のウィンドウのため、キーを送れません"},
    {HandOver::Outcome::Gone,             "前のウィンドウは閉じられています"},
    {HandOver::Outcome::KeysHeld,         "キーが押されたままです"},
    {HandOver::Outcome::NotActivated,     "前のウィンドウに切り替えられませんでした"},
    {HandOver::Outcome::Interrupted,      "途中でキーが押されたか、ウィンドウが切り替わりました"},
    {HandOver::Outcome::Refused,          "キーを送れませんでした"},
    {HandOver::Outcome::ControlCharacter, "タブなどの制御文字は入力できません"},
    {HandOver::Outcome::Busy,             "前の入力がまだ終わっていません"},
}};
// clang-format on

} // namespace

CopyDelivery::CopyDelivery(QObject *parent, std::unique_ptr<PreviousWindow> previousWindow)
    : QObject(parent)
    , m_handOver(std::move(previousWindow))
{
    setObjectName(QStringLiteral("CopyDelivery"));
    connect(&m_handOver, &HandOver::finished, this, &CopyDelivery::showNote);
}

CopyDelivery::~CopyDelivery() = default;

void CopyDelivery::setPasteOnClick(bool on)
{
    // Emits only on a real change.
    if (on == m_pasteOnClick)
        return;
    m_pasteOnClick = on;
    emit pasteOnClickChanged(on);
}

void CopyDelivery::copied(QWidget *origin, const QString &text)
{
    confirm(origin, text);
    // The mark comes whatever the mode; the hand-over starts only in the paste mode.
    if (m_pasteOnClick)
        m_handOver.start(HandOver::Way::Paste, text, origin);
}

void CopyDelivery::typeIntoPreviousWindow(QWidget *origin, const QString &text)
{
    confirm(origin, text);
    m_handOver.start(HandOver::Way::Type, text, origin);
}

void CopyDelivery::confirm(QWidget *origin, const QString &text)
{
    // A null origin still lets the hand-over run, only without a mark.
    if (origin)
        CopyMark::confirm(origin, copiedText(text));
}

QString CopyDelivery::copiedText(const QString &text)
{
    // An empty copy gets words of its own rather than empty quotes.
    if (text.isEmpty())
        return QStringLiteral("空の文字をコピーしました");
    return QStringLiteral("「%1」をコピーしました").arg(text);
}

QString CopyDelivery::noteText(HandOver::Way way, HandOver::Outcome outcome)
{
    const bool paste = way == HandOver::Way::Paste;
    // The first matching entry wins. The text is the reason, a Japanese full stop, then an ending
    // that says the copy was made all the same; for example Gone with Paste gives the
    // closed-window reason followed by the copy-only ending for pasting.
    for (const OutcomeText &entry : OutcomeTexts) {
        if (entry.outcome != outcome)
            continue;
        QString end =
            paste ? QStringLiteral("貼り付けずにコピーだけしました") : QStringLiteral("入力せずにコピーだけしました");
        // Typed keys that went out before cannot be taken back.
        if (outcome == HandOver::Outcome::Interrupted && !paste)
            end = QStringLiteral("入力は途中までです（コピーはしました）");
        return QString::fromUtf8(entry.reason) + u'。' + end;
    }
    return QString();
}

void CopyDelivery::showNote(QWidget *origin, HandOver::Way way, HandOver::Outcome outcome)
{
    const QString text = noteText(way, outcome);
    if (text.isEmpty() || !origin)
        return;
    // Only direct children are searched, so a note belonging to a child control is not reused for
    // its parent.
    auto *note = origin->findChild<CopyNote *>(QString(), Qt::FindDirectChildrenOnly);
    if (!note)
        note = new CopyNote(origin);
    note->showText(text);
    // Its title too, by which the window system and the tests find it.
    note->setWindowTitle(text);
    // Sent after the text and title are set, and again when the note was already up, so that a
    // repeated outcome is announced once more.
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

#include "CopyDelivery.moc"
