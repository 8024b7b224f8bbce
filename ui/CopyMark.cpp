#include "CopyMark.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

namespace {

QAccessibleInterface *accessibleMark(const QString &className, QObject *object)
{
    if (className == QLatin1String("CopyMark") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

// The tick of the save button's picture: green, with a light edge that keeps it seen on any face.
const QColor TickColor(0, 128, 0);

} // namespace

CopyMark::CopyMark(QWidget *control)
    : QWidget(control)
{
    static bool factoryInstalled = false;
    if (!factoryInstalled) {
        QAccessible::installFactory(accessibleMark);
        factoryInstalled = true;
    }
    setObjectName(QStringLiteral("copyMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    m_timer.setSingleShot(true);
    m_timer.setInterval(ShownMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Gone rather than hidden, so that the control's accessible children are as they were.
        m_ending = true;
        hide();
        deleteLater();
    });
}

CopyMark *CopyMark::confirm(QWidget *control, const QString &spoken)
{
    CopyMark *mark = nullptr;
    for (CopyMark *child : control->findChildren<CopyMark *>(Qt::FindDirectChildrenOnly)) {
        if (!child->m_ending)
            mark = child;
    }
    if (!mark)
        mark = new CopyMark(control);
    mark->setGeometry(control->rect());
    mark->setAccessibleName(spoken);
    // Shown anew, so that a screen reader speaks again for a second copy within the second.
    mark->hide();
    mark->raise();
    mark->show();
    mark->m_timer.start();
    return mark;
}

void CopyMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = palette().color(QPalette::Highlight);
    tint.setAlpha(60);
    painter.fillRect(rect(), tint);

    const qreal side = qMax(qMin(width(), height()) - 6, 8);
    const QRectF box(QPointF((width() - side) / 2, (height() - side) / 2), QSizeF(side, side));
    QPainterPath tick(QPointF(box.left() + side * 0.15, box.top() + side * 0.55));
    tick.lineTo(box.left() + side * 0.4, box.top() + side * 0.8);
    tick.lineTo(box.left() + side * 0.85, box.top() + side * 0.2);
    const qreal stroke = qMax(side / 6, 2.0);
    painter.strokePath(tick, QPen(Qt::white, stroke + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(tick, QPen(TickColor, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}
