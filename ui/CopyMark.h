#pragma once

#include <QTimer>
#include <QWidget>

// The sign that a copy was made: for about a second a tick over the control that made it, drawn inside
// that control so that it covers no other, and passing every click through to it. Screen readers get
// it as a notification with the words given, which Orca speaks when it appears: Qt 6.4's AT-SPI bridge
// sends no announcement, and a changed name or description reaches Orca without its text.
class CopyMark : public QWidget
{
    Q_OBJECT

public:
    // Puts the mark on control, or shows it anew, and spoken with it, when it is there already.
    static CopyMark *confirm(QWidget *control, const QString &spoken);

    static constexpr int ShownMs = 1000;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit CopyMark(QWidget *control);

    QTimer m_timer;
    bool m_ending = false;
};
