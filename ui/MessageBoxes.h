#pragma once

#include "AppError.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class QWidget;

// The program's modal message boxes: messages with one OK button, and questions. Tests install a
// recorder and an answerer instead, so that no modal box waits for a click that never comes.
namespace MessageBoxes {

enum class Icon { Information, Warning, Error, Question };

void show(QWidget *owner, Icon icon, const QString &caption, const QString &text);

// Asks with one button per answer, in their order. defaultAnswer should be the safe one: Enter, Esc and
// the title bar's close button choose it. Returns the index of the answer chosen; -1 only where a
// recorder took the question and nobody answered it.
int ask(QWidget *owner, Icon icon, const QString &caption, const QString &text, const QStringList &answers,
        int defaultAnswer);

// The default error display: the error icon, the application's title as caption, and the
// message with a full stop appended.
void showError(QWidget *owner, const QString &message);

using Recorder = std::function<void(QWidget *owner, Icon icon, const QString &caption, const QString &text)>;
void setRecorder(Recorder recorder);

// Answers the questions instead of the user. Without one, a recorder that is set records a question
// as a message and it goes unanswered (-1).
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
