#include "ByteLimitValidator.h"

#include "Cp932Codec.h"
#include "InputHint.h"
#include "NumberEntry.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>

namespace {

// Where two texts differ, as the lengths of the common front and back; the rest of the new text is
// what was inserted. Never splits a surrogate pair.
std::pair<qsizetype, qsizetype> difference(QStringView old, QStringView input)
{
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
    return {front, back};
}

} // namespace

ByteLimitValidator::ByteLimitValidator(int maxBytes, QLineEdit *edit, Entry entry)
    : QValidator(edit)
    , m_edit(edit)
    , m_maxBytes(maxBytes)
    , m_entry(entry)
{
    rememberText();
    connect(edit, &QLineEdit::textChanged, this, &ByteLimitValidator::rememberText);
    connect(edit, &QLineEdit::cursorPositionChanged, this, &ByteLimitValidator::rememberSelection);
    connect(edit, &QLineEdit::selectionChanged, this, &ByteLimitValidator::rememberSelection);
    // Shown once the edit has finished its change: validate runs in the middle of it.
    connect(this, &ByteLimitValidator::inputCut, this, &ByteLimitValidator::showHint, Qt::QueuedConnection);
    edit->installEventFilter(this);
}

void ByteLimitValidator::rememberText()
{
    m_accepted = m_edit->text();
    rememberSelection();
}

void ByteLimitValidator::rememberSelection()
{
    // An input method's commit moves the cursor before the edit validates the new text; the state
    // before the change is what counts until the change is through.
    if (m_edit->text() != m_accepted)
        return;
    if (m_edit->hasSelectedText()) {
        m_selectionStart = m_edit->selectionStart();
        m_selectionEnd = m_selectionStart + m_edit->selectionLength();
    } else {
        m_selectionStart = m_selectionEnd = m_edit->cursorPosition();
    }
}

QString ByteLimitValidator::fit(QStringView before, QStringView inserted, QStringView after) const
{
    const QString converted = m_entry == Entry::Number
        ? asciiNumberEntry(inserted, before.isEmpty() ? QChar() : before.back(),
                           after.isEmpty() ? QChar() : after.front())
        : inserted.toString();
    qsizetype budget = m_maxBytes - Cp932::byteLength(before) - Cp932::byteLength(after);
    qsizetype fits = 0;
    while (fits < converted.size()) {
        const qsizetype width = (converted[fits].isHighSurrogate() && fits + 1 < converted.size()) ? 2 : 1;
        const qsizetype bytes = Cp932::byteLength(QStringView(converted).sliced(fits, width));
        if (bytes > budget)
            break;
        budget -= bytes;
        fits += width;
    }
    if (fits < converted.size()) {
        // validate() is const, as QValidator declares it; noticing a cut changes nothing of ours.
        emit const_cast<ByteLimitValidator *>(this)->inputCut();
    }
    return converted.first(fits);
}

QValidator::State ByteLimitValidator::validate(QString &input, int &pos) const
{
    const QString &old = m_accepted;
    if (input == old)
        return Acceptable;

    // A typed or pasted text replaces the selection, or goes in at the cursor. Anything else (a
    // deletion, undo, an input method's replacement) is read from where the texts differ.
    qsizetype front = m_selectionStart;
    qsizetype back = old.size() - m_selectionEnd;
    if (input.size() < front + back || !input.startsWith(QStringView(old).first(front))
        || !input.endsWith(QStringView(old).sliced(m_selectionEnd)))
        std::tie(front, back) = difference(old, input);

    const QStringView inserted = QStringView(input).sliced(front, input.size() - front - back);
    // Only removed: allowed, also where the rest is still longer than the limit.
    if (inserted.isEmpty())
        return Acceptable;
    const QString fitted = fit(QStringView(input).first(front), inserted, QStringView(input).last(back));
    if (fitted == inserted)
        return Acceptable;

    // The views point into input, so the result is built beside it.
    QString result;
    result.reserve(front + fitted.size() + back);
    result += QStringView(input).first(front);
    result += fitted;
    result += QStringView(input).last(back);
    input = result;
    pos = static_cast<int>(front + fitted.size());
    return Acceptable;
}

bool ByteLimitValidator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::InputMethod)
        return QValidator::eventFilter(watched, event);
    const auto *commit = static_cast<QInputMethodEvent *>(event);
    // A preedit alone is not in the text yet, and stays the input method's own.
    if (commit->commitString().isEmpty())
        return false;

    // Where the commit lands, as QLineEdit places it: over the selection, then over the range that
    // the input method replaces around the cursor.
    QString text = m_edit->text();
    qsizetype cursor = m_edit->cursorPosition();
    if (m_edit->hasSelectedText()) {
        cursor = m_edit->selectionStart();
        text.remove(cursor, m_edit->selectionLength());
    }
    cursor = qBound<qsizetype>(0, cursor + commit->replacementStart(), text.size());
    text.remove(cursor, commit->replacementLength());
    const QString fitted =
        fit(QStringView(text).first(cursor), commit->commitString(), QStringView(text).sliced(cursor));
    if (fitted == commit->commitString())
        return false;

    // Converted and cut before the edit sees it, so that the edit never rewrites its text behind the
    // input method's back, which would reset the input method and lose its preedit. The preedit
    // goes on as it came.
    QInputMethodEvent fitting(commit->preeditString(), commit->attributes());
    fitting.setCommitString(fitted, commit->replacementStart(), commit->replacementLength());
    QCoreApplication::sendEvent(m_edit, &fitting);
    return true;
}

void ByteLimitValidator::showHint()
{
    if (!m_hint)
        m_hint = new InputHint(m_edit);
    m_hint->showText(limitHint(m_maxBytes));
}

QString ByteLimitValidator::limitHint(int maxBytes)
{
    if (maxBytes < 2)
        return QStringLiteral("半角%1文字まで入力できます").arg(maxBytes);
    return QStringLiteral("半角%1文字（全角%2文字）まで入力できます").arg(maxBytes).arg(maxBytes / 2);
}

void ByteLimitValidator::setTextUnlimited(QLineEdit *edit, const QString &text)
{
    const QValidator *validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(validator);
}
