#pragma once

#include "AppError.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class QWidget;

// The program's modal message boxes: notices with one OK button, and questions. Tests install a
// recorder and an answerer instead, so that no modal box waits for a click that never comes.
namespace MessageBoxes {

enum class Icon { Information, Warning, Error, Question };

void show(QWidget *owner, Icon icon, const QString &caption, const QString &text);

// The default error display: the error icon, the application's title as caption, and the
// message with a full stop appended.
void showError(QWidget *owner, const QString &message);

// A question with buttons of its own; returns the index of the one chosen, or cancelChoice when the
// box is closed without one. Enter presses defaultChoice.
int ask(QWidget *owner, Icon icon, const QString &caption, const QString &text, const QStringList &choices,
        int defaultChoice, int cancelChoice);

// Tests: every box is handed to the recorder instead of being shown.
using Recorder = std::function<void(QWidget *owner, Icon icon, const QString &caption, const QString &text)>;
void setRecorder(Recorder recorder);

// Tests: answers the questions instead of the user. Without one, a recorder that is set records a
// question as a notice, and it is answered by its cancelChoice.
using Answerer = std::function<int(QWidget *owner, Icon icon, const QString &caption, const QString &text,
                                   const QStringList &answers)>;
void setAnswerer(Answerer answerer);

// Runs a handler of the owner's; an error it throws ends it and goes to the default error display,
// and the program goes on.
template<typename Handler>
void reportingErrors(QWidget *owner, Handler &&handler)
{
    try {
        handler();
    } catch (const AppError &error) {
        showError(owner, error.message());
    } catch (const std::exception &error) {
        showError(owner, QString::fromLocal8Bit(error.what()));
    }
}

} // namespace MessageBoxes
