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

int ask(QWidget *owner, Icon icon, const QString &caption, const QString &text, const QStringList &answers,
        int defaultAnswer)
{
    if (answerer())
        return answerer()(owner, icon, caption, text, answers);
    if (recorder()) {
        recorder()(owner, icon, caption, text);
        return -1;
    }
    QMessageBox box(qtIcon(icon), caption, text, QMessageBox::NoButton, owner);
    QList<QAbstractButton *> buttons;
    for (const QString &answer : answers)
        buttons << box.addButton(answer, QMessageBox::AcceptRole);
    if (defaultAnswer >= 0 && defaultAnswer < buttons.size()) {
        box.setDefaultButton(static_cast<QPushButton *>(buttons[defaultAnswer]));
        box.setEscapeButton(buttons[defaultAnswer]);
    }
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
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
