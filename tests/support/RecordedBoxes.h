#pragma once

#include "MessageBox.h"

#include <QList>
#include <QString>

struct ShownBox
{
    MessageBox::Icon icon;
    QString caption;
    QString text;
};

// Every message box the program would show is appended to the list instead, so that no modal box
// waits in a test. MessageBox::setRecorder({}) ends it.
inline void recordMessageBoxes(QList<ShownBox> *boxes)
{
    MessageBox::setRecorder([boxes](QWidget *, MessageBox::Icon icon, const QString &caption, const QString &text) {
        boxes->append({icon, caption, text});
    });
}
