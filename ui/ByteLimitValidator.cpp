#include "ByteLimitValidator.h"

#include "Cp932Codec.h"

#include <QLineEdit>

ByteLimitValidator::ByteLimitValidator(int maxBytes, QLineEdit *edit)
    : QValidator(edit)
    , m_maxBytes(maxBytes)
    , m_accepted(edit->text())
{
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_accepted = text; });
}

QValidator::State ByteLimitValidator::validate(QString &input, int &pos) const
{
    const QString &old = m_accepted;
    const qsizetype length = Cp932::byteLength(input);
    if (length <= m_maxBytes || length <= Cp932::byteLength(old))
        return Acceptable;

    // Whatever the edit inserted lies between the part it kept in front and the part behind.
    qsizetype front = 0;
    while (front < old.size() && front < input.size() && old[front] == input[front])
        ++front;
    if (front > 0 && input[front - 1].isHighSurrogate())
        --front;
    qsizetype back = 0;
    while (back < old.size() - front && back < input.size() - front
           && old[old.size() - 1 - back] == input[input.size() - 1 - back])
        ++back;
    if (back > 0 && input[input.size() - back].isLowSurrogate())
        --back;

    const QStringView kept[] = {QStringView(input).first(front), QStringView(input).last(back)};
    qsizetype budget = m_maxBytes - Cp932::byteLength(kept[0]) - Cp932::byteLength(kept[1]);
    const QStringView inserted = QStringView(input).sliced(front, input.size() - front - back);
    qsizetype fits = 0;
    while (fits < inserted.size()) {
        const qsizetype width = (inserted[fits].isHighSurrogate() && fits + 1 < inserted.size()) ? 2 : 1;
        const qsizetype bytes = Cp932::byteLength(inserted.sliced(fits, width));
        if (bytes > budget)
            break;
        budget -= bytes;
        fits += width;
    }
    // The views point into input, so the result is built beside it.
    QString fitted;
    fitted.reserve(front + fits + back);
    fitted += kept[0];
    fitted += inserted.first(fits);
    fitted += kept[1];
    input = fitted;
    pos = static_cast<int>(front + fits);
    return Acceptable;
}

void ByteLimitValidator::setTextUnlimited(QLineEdit *edit, const QString &text)
{
    const QValidator *validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(validator);
}
