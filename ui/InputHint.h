#pragma once

#include <QLabel>
#include <QTimer>

// A short note just below an input, in the looks of a tooltip, that stays for a few seconds or until
// the input loses the focus. Unlike QToolTip's, it does not vanish when it opens under the mouse
// pointer, and screen readers get it as a tooltip, which they read out when it appears.
class InputHint : public QLabel
{
    Q_OBJECT

public:
    explicit InputHint(QWidget *input);

    void showText(const QString &text);

    static constexpr int ShownMs = 4000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_input;
    QTimer m_timer;
};
