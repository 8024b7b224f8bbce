#pragma once

#include "MessageBoxes.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ShownBox
{
    MessageBoxes::Icon icon;
    QString caption;
    QString text;
    QStringList answers = {}; // a question's; none for a message
};

// Every message box the program would show is appended to the list instead, so that no modal box
// waits in a test. So is every question, answered with the first of answers, taken from it (-1, no
// answer, when there is none). MessageBoxes::setRecorder({}) and setAnswerer({}) end it.
inline void recordMessageBoxes(QList<ShownBox> *boxes, QList<int> *answers = nullptr)
{
    MessageBoxes::setRecorder([boxes](QWidget *, MessageBoxes::Icon icon, const QString &caption, const QString &text) {
        boxes->append({icon, caption, text});
    });
    MessageBoxes::setAnswerer([boxes, answers](QWidget *, MessageBoxes::Icon icon, const QString &caption,
                                               const QString &text, const QStringList &offered) {
        boxes->append({icon, caption, text, offered});
        return answers && !answers->isEmpty() ? answers->takeFirst() : -1;
    });
}
