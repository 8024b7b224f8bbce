#pragma once

#include <QString>
#include <QValidator>

class InputHint;
class QLineEdit;

// Limits what typing, pasting and input-method commits put into an input to a number of code page
// 932 bytes, as the Windows edit control does: a full-width character takes two. What is inserted is
// cut to what fits, and the input then says so in a hint below it (InputHint), never silently. A longer
// text that the program itself sets stays whole: it may be shortened, but whatever is inserted into
// it is judged against the limit together with what is kept of it, so that replacing it all with a
// typed or pasted text gives a text within the limit.
//
// A number input also turns what is inserted into the ASCII of a number (asciiNumberEntry), before it
// is measured, so that 03-1234-5678 typed with an input method fits. An input method's uncommitted
// text (the preedit) is never touched: only its commit is converted and cut.
class ByteLimitValidator : public QValidator
{
    Q_OBJECT

public:
    enum class Entry { AsTyped, Number };

    ByteLimitValidator(int maxBytes, QLineEdit *edit, Entry entry = Entry::AsTyped);

    int maxBytes() const { return m_maxBytes; }
    State validate(QString &input, int &pos) const override;

    // Sets a text whatever its length, bypassing the limit and the conversion.
    static void setTextUnlimited(QLineEdit *edit, const QString &text);

    // What fits, in the words of a user: "半角3文字（全角1文字）まで入力できます".
    static QString limitHint(int maxBytes);

signals:
    // Something typed, pasted or committed did not fit and was left out.
    void inputCut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The part of inserted that goes in between before and after: converted, and cut to the limit.
    QString fit(QStringView before, QStringView inserted, QStringView after) const;
    void rememberText();
    void rememberSelection();
    void showHint();

    QLineEdit *m_edit;
    int m_maxBytes;
    Entry m_entry;
    // The text before the change under validation, and where its selection or cursor was: the edit
    // already holds the new text by then, and the selection says what a typed or pasted text replaced.
    QString m_accepted;
    qsizetype m_selectionStart = 0;
    qsizetype m_selectionEnd = 0;
    InputHint *m_hint = nullptr; // made at the first cut
};
