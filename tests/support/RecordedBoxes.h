#pragma once

#include "MessageBoxes.h"

#include <QList>
#include <QString>

struct ShownBox
{
    MessageBoxes::Icon icon;
    QString caption;
    QString text;
};

// Every message box the program would show is appended to the list instead, so that no modal box
// waits in a test. MessageBoxes::setRecorder({}) ends it.
inline void recordMessageBoxes(QList<ShownBox> *boxes)
{
    MessageBoxes::setRecorder([boxes](QWidget *, MessageBoxes::Icon icon, const QString &caption, const QString &text) {
        boxes->append({icon, caption, text});
    });
}
