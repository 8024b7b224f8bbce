#pragma once

#include <QValidator>

class QLineEdit;

// Limits what typing and pasting put into an input to a number of code page 932 bytes, as the
// Windows edit control does: a full-width character takes two. A paste is cut to what fits. A
// longer text that the program itself sets stays whole, and may be shortened but not lengthened.
class ByteLimitValidator : public QValidator
{
    Q_OBJECT

public:
    ByteLimitValidator(int maxBytes, QLineEdit *edit);

    int maxBytes() const { return m_maxBytes; }
    State validate(QString &input, int &pos) const override;

    // Sets a text whatever its length, bypassing the limit.
    static void setTextUnlimited(QLineEdit *edit, const QString &text);

private:
    int m_maxBytes;
    // The text before the change under validation: the edit already shows the new one by then.
    QString m_accepted;
};
