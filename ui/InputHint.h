#pragma once

#include <QLabel>
#include <QTimer>

// A short note just below an input, in the looks of a tooltip, that stays for a few seconds, until the
// next click or key, or until the input loses the focus. It lies over the controls below the input, so
// clicks go through it to them, as if it were not there. Screen readers get it as a notification, which
// they read out when it appears (they keep quiet about tooltips unless asked).
class InputHint : public QLabel
{
    Q_OBJECT

public:
    explicit InputHint(QWidget *input);

    void showText(const QString &text);

    static constexpr int ShownMs = 4000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *m_input;
    QTimer m_timer;
};
