/*
 * Gives ReadingOrderWidget an accessibility interface whose children come in readingOrder(). The
 * constructor installs a factory that Qt's accessibility consults. The factory answers only for
 * this class and returns null for every other object. The interface rebuilds the child list on
 * each query, so later changes to the order or to the children show up at once.
 */
#include "ReadingOrderWidget.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class AccessibleReadingOrder : public QAccessibleWidget
{
public:
    explicit AccessibleReadingOrder(ReadingOrderWidget *widget)
        : QAccessibleWidget(widget)
    {
    }

    int childCount() const override { return int(children().size()); }

    // An index outside the current list gives no interface rather than failing.
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> all = children();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // A null child, or one that is not in the list, gives -1.
        return child ? int(children().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    QList<QWidget *> children() const { return static_cast<ReadingOrderWidget *>(widget())->readingOrder(); }
};

QAccessibleInterface *accessibleReadingOrder(const QString &className, QObject *object)
{
    // The class name is compared first; qobject_cast then confirms that the object really is one
    // before it is wrapped.
    if (className == QLatin1String("ReadingOrderWidget")) {
        if (auto *widget = qobject_cast<ReadingOrderWidget *>(object))
            return new AccessibleReadingOrder(widget);
    }
    return nullptr;
}

} // namespace

ReadingOrderWidget::ReadingOrderWidget(QWidget *parent)
    : QWidget(parent)
{
    // Before the first interface of this widget is asked for; installing it again changes nothing.
    QAccessible::installFactory(accessibleReadingOrder);
}

void ReadingOrderWidget::setReadingOrder(const QList<QWidget *> &children)
{
    // Entries are kept as QPointer, so a child that is deleted later reads as null and
    // readingOrder skips it.
    m_order.clear();
    for (QWidget *child : children)
        m_order << child;
}

QList<QWidget *> ReadingOrderWidget::readingOrder() const
{
    QList<QWidget *> order;
    for (const QPointer<QWidget> &child : m_order) {
        // Entries that were deleted or moved to another parent are dropped.
        if (child && child->parentWidget() == this)
            order << child;
    }
    // The others as Qt would give them: widgets, but none that is a window of its own, such as a note.
    for (QObject *object : children()) {
        auto *child = qobject_cast<QWidget *>(object);
        // For children A, B and C stacked in that order, with the order set to {C}, the result is
        // C, A, B.
        if (child && !child->isWindow() && !order.contains(child))
            order << child;
    }
    return order;
}
