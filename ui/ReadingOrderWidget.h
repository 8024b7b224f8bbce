#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// A widget whose children screen readers meet in an order of its own, not in the order in which
// they are stacked: the main window's inputs lie over the first column of the picture buttons beside
// them, so they come last in the stacking, yet are read where they stand in their rows. Children
// outside the order follow it, in the stacking order.
class ReadingOrderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ReadingOrderWidget(QWidget *parent = nullptr);

    void setReadingOrder(const QList<QWidget *> &children);
    // The children as screen readers meet them.
    QList<QWidget *> readingOrder() const;

private:
    QList<QPointer<QWidget>> m_order;
};
