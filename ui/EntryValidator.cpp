#include "EntryValidator.h"

#include "Cp932Codec.h"
#include "InputHint.h"
#include "MainLayout.h"
#include "NumberEntry.h"
#include "PostalDictionary.h"
#include "SingleLine.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>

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

// Whether QLineEdit inserts the text of a key press, as QInputControl::isAcceptableInput judges it.
bool insertsText(const QKeyEvent &key)
{
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse
        || (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// Replaces the whole text of an edit as one step of its history.
void replaceAll(QLineEdit *edit, const QString &text)
{
    if (edit->text() == text)
        return;
    edit->selectAll();
    edit->insert(text);
}

} // namespace

EntryValidator::EntryValidator(QLineEdit *edit, int maxBytes, Entry entry)
    : QValidator(edit)
    , m_edit(edit)
    , m_maxBytes(maxBytes)
    , m_entry(entry)
{
    rememberText();
    connect(edit, &QLineEdit::textChanged, this, &EntryValidator::rememberText);
    connect(edit, &QLineEdit::cursorPositionChanged, this, &EntryValidator::rememberSelection);
    connect(edit, &QLineEdit::selectionChanged, this, &EntryValidator::rememberSelection);
    // Shown once the edit has finished its change: validate runs in the middle of it.
    connect(this, &EntryValidator::inputCut, this, &EntryValidator::showHint, Qt::QueuedConnection);
    edit->installEventFilter(this);
}

void EntryValidator::pairPostalCode(QLineEdit *first, QLineEdit *last)
{
    for (QLineEdit *edit : {first, last}) {
        if (auto *validator = edit->findChild<EntryValidator *>(QString(), Qt::FindDirectChildrenOnly)) {
            validator->m_postalCodeFirst = first;
            validator->m_postalCodeLast = last;
        }
    }
}

void EntryValidator::rememberText()
{
    m_accepted = m_edit->text();
    // The edit starts its history afresh whenever its text is set as a whole.
    if (!m_edit->isUndoAvailable() && !m_edit->isRedoAvailable())
        m_heldTexts.clear();
    m_heldTexts.insert(qHash(m_accepted));
    rememberSelection();
}

void EntryValidator::rememberSelection()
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

EntryValidator::Fitted EntryValidator::fit(QStringView before, QStringView inserted, QStringView after,
                                           bool wholePostalCodes) const
{
    Fitted fitted;
    const QString line = singleLineEntry(inserted, !before.isEmpty(), !after.isEmpty());
    if (wholePostalCodes && m_postalCodeFirst) {
        fitted.postalCode = postalCodeInText(line);
        if (!fitted.postalCode.isEmpty())
            return fitted;
    }
    const QString converted = m_entry == Entry::Number
        ? asciiNumberEntry(line, before.isEmpty() ? QChar() : before.back(), after.isEmpty() ? QChar() : after.front())
        : line;
    if (m_maxBytes <= 0) {
        fitted.text = converted;
        return fitted;
    }
    qsizetype budget = m_maxBytes - Cp932::byteLength(before) - Cp932::byteLength(after);
    qsizetype fits = 0;
    while (fits < converted.size()) {
        // A surrogate pair is one character: it goes in whole or not at all.
        const qsizetype width = (converted[fits].isHighSurrogate() && fits + 1 < converted.size()) ? 2 : 1;
        const qsizetype bytes = Cp932::byteLength(QStringView(converted).sliced(fits, width));
        if (bytes > budget)
            break;
        budget -= bytes;
        fits += width;
    }
    fitted.text = converted.first(fits);
    fitted.cut = fits < converted.size();
    return fitted;
}

void EntryValidator::noteCut() const
{
    // validate() is const, as QValidator declares it; noticing a cut changes nothing of ours.
    emit const_cast<EntryValidator *>(this)->inputCut();
}

QValidator::State EntryValidator::validate(QString &input, int &pos) const
{
    const QString &old = m_accepted;
    // Undo and redo go back to texts the edit held, which stay as they were.
    if (input == old || m_heldTexts.contains(qHash(input)))
        return Acceptable;

    // A typed or pasted text replaces the selection, or goes in at the cursor. Anything else (a
    // deletion, an input method's replacement) is read from where the texts differ.
    qsizetype front = m_selectionStart;
    qsizetype back = old.size() - m_selectionEnd;
    if (input.size() < front + back || !input.startsWith(QStringView(old).first(front))
        || !input.endsWith(QStringView(old).sliced(m_selectionEnd)))
        std::tie(front, back) = difference(old, input);

    const QStringView inserted = QStringView(input).sliced(front, input.size() - front - back);
    // Only removed: allowed, also where the rest is still longer than the limit.
    if (inserted.isEmpty())
        return Acceptable;
    const Fitted fitted = fit(QStringView(input).first(front), inserted, QStringView(input).last(back), false);
    if (fitted.cut)
        noteCut();
    if (fitted.text == inserted)
        return Acceptable;

    // The views point into input, so the result is built beside it.
    QString result;
    result.reserve(front + fitted.text.size() + back);
    result += QStringView(input).first(front);
    result += fitted.text;
    result += QStringView(input).last(back);
    input = result;
    pos = static_cast<int>(front + fitted.text.size());
    return Acceptable;
}

bool EntryValidator::enter(const QString &inserted, std::optional<qsizetype> at)
{
    const QString text = m_edit->text();
    qsizetype from = m_edit->cursorPosition();
    qsizetype to = from;
    if (at) {
        from = to = *at;
    } else if (m_edit->hasSelectedText()) {
        from = m_edit->selectionStart();
        to = from + m_edit->selectionLength();
    }
    const Fitted fitted = fit(QStringView(text).first(from), inserted, QStringView(text).sliced(to), true);
    if (!fitted.postalCode.isEmpty()) {
        fillPostalCode(fitted.postalCode);
        return true;
    }
    if (fitted.cut)
        noteCut();
    if (fitted.text == inserted)
        return false;
    if (at)
        m_edit->setCursorPosition(int(*at));
    if (!fitted.text.isEmpty() || m_edit->hasSelectedText())
        m_edit->insert(fitted.text);
    return true;
}

bool EntryValidator::enterCommit(const QInputMethodEvent &commit)
{
    // Where the commit lands, as QLineEdit places it: over the selection, then over the range that
    // the input method replaces around the cursor.
    QString text = m_edit->text();
    qsizetype cursor = m_edit->cursorPosition();
    if (m_edit->hasSelectedText()) {
        cursor = m_edit->selectionStart();
        text.remove(cursor, m_edit->selectionLength());
    }
    const qsizetype selectionGone = cursor;
    const qsizetype kept = text.size();
    cursor = qBound<qsizetype>(0, cursor + commit.replacementStart(), text.size());
    text.remove(cursor, commit.replacementLength());
    const Fitted fitted =
        fit(QStringView(text).first(cursor), commit.commitString(), QStringView(text).sliced(cursor), true);

    // Converted and cut before the edit sees it, so that the edit never rewrites its text behind the
    // input method's back, which would reset the input method and lose its preedit. The preedit
    // goes on as it came.
    QInputMethodEvent fitting(commit.preeditString(), commit.attributes());
    if (!fitted.postalCode.isEmpty()) {
        const QString part = m_edit == m_postalCodeFirst ? fitted.postalCode.first(3) : fitted.postalCode.sliced(3);
        // In place of everything the edit holds.
        fitting.setCommitString(part, int(-selectionGone), int(kept));
        QCoreApplication::sendEvent(m_edit, &fitting);
        fillPostalCode(fitted.postalCode, m_edit);
        return true;
    }
    if (fitted.cut)
        noteCut();
    if (fitted.text == commit.commitString())
        return false;
    fitting.setCommitString(fitted.text, commit.replacementStart(), commit.replacementLength());
    QCoreApplication::sendEvent(m_edit, &fitting);
    return true;
}

void EntryValidator::fillPostalCode(const QString &code, const QLineEdit *except)
{
    if (m_postalCodeFirst != except)
        replaceAll(m_postalCodeFirst, code.first(3));
    if (m_postalCodeLast != except)
        replaceAll(m_postalCodeLast, code.sliced(3));
}

bool EntryValidator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || m_edit->isReadOnly())
        return QValidator::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::InputMethod: {
        const auto *commit = static_cast<QInputMethodEvent *>(event);
        // A preedit alone is not in the text yet, and stays the input method's own.
        return !commit->commitString().isEmpty() && enterCommit(*commit);
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste))
            return enter(QGuiApplication::clipboard()->text());
        return insertsText(*key) && enter(key->text());
    }
    case QEvent::MouseButtonRelease: {
        // X11 pastes its selection with the middle button, as QLineEdit does it.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        m_edit->deselect();
        return enter(clipboard->text(QClipboard::Selection));
    }
    case QEvent::Drop: {
        // A text moved within the edit is already in it; one from elsewhere is entered.
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->source() == m_edit || !drop->mimeData()->hasText())
            return false;
        if (!enter(drop->mimeData()->text(), m_edit->cursorPositionAt(drop->position().toPoint())))
            return false;
        drop->acceptProposedAction();
        // Ends the drag's cursor, as the edit's own drop would.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_edit, &leave);
        return true;
    }
    default:
        return false;
    }
}

void EntryValidator::paste(QLineEdit *edit)
{
    auto *validator = edit->findChild<EntryValidator *>(QString(), Qt::FindDirectChildrenOnly);
    if (!validator || edit->isReadOnly() || !validator->enter(QGuiApplication::clipboard()->text()))
        edit->paste();
}

void EntryValidator::showHint()
{
    if (!m_hint)
        m_hint = new InputHint(m_edit);
    m_hint->showText(limitHint(m_maxBytes));
}

QString EntryValidator::limitHint(int maxBytes)
{
    if (maxBytes < 2)
        return QStringLiteral("半角%1文字まで入力できます").arg(maxBytes);
    return QStringLiteral("半角%1文字（全角%2文字）まで入力できます").arg(maxBytes).arg(maxBytes / 2);
}

void EntryValidator::setTextUnlimited(QLineEdit *edit, const QString &text)
{
    const QValidator *validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(validator);
}

void installEntryValidators(const MainWindowUi &ui)
{
    for (const ControlRow &row : MainControls) {
        auto *edit = qobject_cast<QLineEdit *>(control(ui, row));
        if (!edit || !row.value)
            continue;
        const auto entry = isNumberField(*row.value) ? EntryValidator::Entry::Number : EntryValidator::Entry::AsTyped;
        edit->setValidator(new EntryValidator(edit, row.maxBytes, entry));
    }
    EntryValidator::pairPostalCode(static_cast<QLineEdit *>(control(ui, inputRow(&PersonalData::postalCodeFirst))),
                                   static_cast<QLineEdit *>(control(ui, inputRow(&PersonalData::postalCodeLast))));
}
