/*
 * Shows notices and questions with QMessageBox unless a test hook is set. show hands the box to
 * the recorder when there is one. ask tries the answerer first, then the recorder, and only then a
 * real box. Both hooks are function-local statics that every call reads afresh, so setting one
 * changes every later box until it is set again.
 */
#include "MessageBoxes.h"

#include "ApplicationTitle.h"
#include "ProgramLocation.h"

#include <QMessageBox>
#include <QPushButton>

namespace MessageBoxes {

namespace {

Recorder &recorder()
{
    static Recorder instance;
    return instance;
}

Answerer &answerer()
{
    static Answerer instance;
    return instance;
}

// Error, and any value not listed, leaves the switch and falls through to Critical.
QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Error:
        break;
    }
    return QMessageBox::Critical;
}

} // namespace

void show(QWidget *owner, Icon icon, const QString &caption, const QString &text)
{
    if (recorder()) {
        recorder()(owner, icon, caption, text);
        return;
    }
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::Ok, owner);
    box.exec();
}

int ask(QWidget *owner, Icon icon, const QString &caption, const QString &text, const QStringList &choices,
        int defaultChoice, int cancelChoice)
{
    // The answerer's index is returned as it is, with no check against the number of choices.
    if (answerer())
        return answerer()(owner, icon, caption, text, choices);
    // With only a recorder, the question is recorded as a notice and answered with cancelChoice:
    // for choices {保存, 取消} and cancelChoice 1, ask returns 1.
    if (recorder()) {
        recorder()(owner, icon, caption, text);
        return cancelChoice;
    }
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, owner);
    QList<QPushButton *> buttons;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        // The role only places the button; what it means is the caller's.
        const QMessageBox::ButtonRole role = i == cancelChoice ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        buttons << box.addButton(choices[i], role);
    }
    // An index outside the buttons, such as -1, leaves the default and escape buttons to Qt.
    if (defaultChoice >= 0 && defaultChoice < buttons.size())
        box.setDefaultButton(buttons[defaultChoice]);
    if (cancelChoice >= 0 && cancelChoice < buttons.size())
        box.setEscapeButton(buttons[cancelChoice]);
    box.exec();
    // A box closed without one of these buttons gives no match, so indexOf returns -1 and the
    // answer falls back to cancelChoice.
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return chosen >= 0 ? int(chosen) : cancelChoice;
}

void showError(QWidget *owner, const QString &message)
{
    // Not Qt's path of the program, which is empty in a folder whose name is not UTF-8.
    show(owner, Icon::Error, applicationTitle(runningExecutablePath()), defaultErrorText(message));
}

void setRecorder(Recorder newRecorder)
{
    recorder() = std::move(newRecorder);
}

void setAnswerer(Answerer newAnswerer)
{
    answerer() = std::move(newAnswerer);
}

} // namespace MessageBoxes
