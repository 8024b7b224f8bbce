#include "InputHint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QToolTip>

namespace {

// Orca, for one, reads a notification as it is shown, and a tooltip only when the user asks for it.
QAccessibleInterface *accessibleHint(const QString &className, QObject *object)
{
    if (className == QLatin1String("InputHint") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

InputHint::InputHint(QWidget *input)
    // Qt's xcb plugin makes a tooltip stay on top by making its window anew, and loses its transparency
    // for input on the way (Qt 6.4): asked for from the start, the window is made once.
    : QLabel(input,
             Qt::ToolTip | Qt::WindowStaysOnTopHint | Qt::BypassGraphicsProxyWidget | Qt::WindowTransparentForInput
                 | Qt::WindowDoesNotAcceptFocus)
    , m_input(input)
{
    static bool factoryInstalled = false;
    if (!factoryInstalled) {
        QAccessible::installFactory(accessibleHint);
        factoryInstalled = true;
    }

    setObjectName(QStringLiteral("inputHint"));
    // The looks of the platform's tooltips.
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);

    m_timer.setSingleShot(true);
    m_timer.setInterval(ShownMs);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
    input->installEventFilter(this);
}

void InputHint::showText(const QString &text)
{
    setText(text);
    setAccessibleName(text);
    adjustSize();
    move(m_input->mapToGlobal(QPoint(0, m_input->height())));
    // Shown anew, so that a screen reader reads it again. Qt tells assistive technology of no tooltip
    // window that is shown, so the note says it itself.
    hide();
    show();
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    m_timer.start();
}

void InputHint::showEvent(QShowEvent *event)
{
    // Any click or key anywhere in the program ends it: it has been read by then.
    qApp->installEventFilter(this);
    QLabel::showEvent(event);
}

void InputHint::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QLabel::hideEvent(event);
}

bool InputHint::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
        hide();
        break;
    case QEvent::InputMethod: {
        // Keys typed into an input method; an empty event is its own housekeeping, which may follow the
        // very commit that was cut.
        const auto *typed = static_cast<QInputMethodEvent *>(event);
        if (!typed->commitString().isEmpty() || !typed->preeditString().isEmpty())
            hide();
        break;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        if (watched == m_input)
            hide();
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}
