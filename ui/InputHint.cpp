#include "InputHint.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QToolTip>

namespace {

QAccessibleInterface *accessibleHint(const QString &className, QObject *object)
{
    if (className == QLatin1String("InputHint") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::ToolTip);
    return nullptr;
}

} // namespace

InputHint::InputHint(QWidget *input)
    : QLabel(input, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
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
    // Shown anew, so that a screen reader reads it again.
    hide();
    show();
    m_timer.start();
}

bool InputHint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
        hide();
    return QLabel::eventFilter(watched, event);
}
