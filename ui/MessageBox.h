#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's modal message boxes, each with one OK button. Tests install a recorder instead,
// so that no modal box waits for a click that never comes.
namespace MessageBox {

enum class Icon { Information, Warning, Error };

void show(QWidget *owner, Icon icon, const QString &caption, const QString &text);

// The default error display: the error icon, the application's title as caption, and the
// message with a full stop appended.
void showError(QWidget *owner, const QString &message);

using Recorder = std::function<void(QWidget *owner, Icon icon, const QString &caption, const QString &text)>;
void setRecorder(Recorder recorder);

} // namespace MessageBox
