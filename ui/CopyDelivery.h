#pragma once

#include "HandOver.h"
#include "platform/PreviousWindow.h"

#include <QObject>
#include <QString>

#include <memory>

class QWidget;

// What follows a copy once its text is on the clipboard: the mark that confirms it at the control
// that made it, and, in the paste mode or when asked to type, the hand-over of the text to the window
// the user came from. Whatever keeps a hand-over from happening is said in a note at that control; the
// copy has been made all the same.
class CopyDelivery : public QObject
{
    Q_OBJECT

public:
    explicit CopyDelivery(QObject *parent = nullptr,
                          std::unique_ptr<PreviousWindow> previousWindow = PreviousWindow::create());
    ~CopyDelivery() override;

    // The paste mode: a copy click also pastes into the previous window. Off unless the user turns it on.
    bool pasteOnClick() const { return m_pasteOnClick; }
    void setPasteOnClick(bool on);

    // origin made a copy of text: confirms it, and pastes it in the paste mode.
    void copied(QWidget *origin, const QString &text);
    // origin made a copy of text that is also to be typed into the previous window, for fields that
    // refuse pasting.
    void typeIntoPreviousWindow(QWidget *origin, const QString &text);

    HandOver &handOver() { return m_handOver; }

    // What a screen reader says for the copy of text.
    static QString copiedText(const QString &text);
    // What the note says when a hand-over ends so; empty for one that succeeded.
    static QString noteText(HandOver::Way way, HandOver::Outcome outcome);

signals:
    void pasteOnClickChanged(bool on);

private:
    void confirm(QWidget *origin, const QString &text);
    void showNote(QWidget *origin, HandOver::Way way, HandOver::Outcome outcome);

    HandOver m_handOver;
    bool m_pasteOnClick = false;
};
