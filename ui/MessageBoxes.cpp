#include "MessageBoxes.h"

#include "ApplicationTitle.h"
#include "ProgramLocation.h"

#include <QMessageBox>

namespace MessageBoxes {

namespace {

Recorder &recorder()
{
    static Recorder instance;
    return instance;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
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

void showError(QWidget *owner, const QString &message)
{
    // Not Qt's path of the program, which is empty in a folder whose name is not UTF-8.
    show(owner, Icon::Error, applicationTitle(runningExecutablePath()), defaultErrorText(message));
}

void setRecorder(Recorder newRecorder)
{
    recorder() = std::move(newRecorder);
}

} // namespace MessageBoxes
