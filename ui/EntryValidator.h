#pragma once

#include <QSet>
#include <QString>
#include <QStringView>
#include <QValidator>

#include <optional>

class InputHint;
class QInputMethodEvent;
class QLineEdit;
struct MainWindowUi;

// What typing, pasting, dropping and input-method commits put into an input, by one set of rules:
// - A value is one line: pasted line breaks become a space (singleLineEntry).
// - A whole postal code entered into either postal-code input fills both, the first three digits and
//   the last four, whatever they held.
// - A number input turns what is inserted into the ASCII of a number (asciiNumberEntry), before it is
//   measured, so that 03-1234-5678 typed with an input method fits.
// - A limited input takes a number of code page 932 bytes, as the Windows edit control does: a
//   full-width character takes two. What is inserted is cut to what fits, and the input then says so
//   in a note below it (InputHint), never silently.
//
// The rules bind what is entered, never what the program sets or what undo brings back. A longer text
// that the program set stays whole: it may be shortened, but whatever is inserted into it is judged
// against the limit together with what is kept of it. Undo and redo bring back exactly the texts that
// the input held. An input method's uncommitted text (the preedit) is never touched: only its commit is
// converted and cut.
//
// What is entered is fitted before the edit takes it, so that it goes in as one step of the edit's undo
// history: QLineEdit forgets its whole history when a validator rewrites its text. validate() still
// fits what comes in any other way.
class EntryValidator : public QValidator
{
    Q_OBJECT

public:
    enum class Entry { AsTyped, Number };

    // maxBytes 0 sets no limit.
    EntryValidator(QLineEdit *edit, int maxBytes, Entry entry = Entry::AsTyped);

    int maxBytes() const { return m_maxBytes; }
    State validate(QString &input, int &pos) const override;

    // The two inputs of the postal code: a whole code entered into either then fills both.
    static void pairPostalCode(QLineEdit *first, QLineEdit *last);

    // Pastes the clipboard into the edit as Ctrl+V does, under the rules of its validator: for the paste
    // entry of a menu, which would call QLineEdit::paste() past them.
    static void paste(QLineEdit *edit);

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
    struct Fitted
    {
        QString text;       // what goes in
        QString postalCode; // seven digits when a whole postal code was entered instead
        bool cut = false;   // some of it did not fit
    };
    // What goes in between before and after for inserted.
    Fitted fit(QStringView before, QStringView inserted, QStringView after, bool wholePostalCodes) const;
    // Puts inserted in place of the selection, at the cursor or at a position, fitted, as one step of the
    // edit's history. False when it goes in as it is: the edit may then take it in its own way.
    bool enter(const QString &inserted, std::optional<qsizetype> at = std::nullopt);
    bool enterCommit(const QInputMethodEvent &commit);
    // Both inputs of the postal code get their part of code; the one entered into is left to the caller
    // when except names it.
    void fillPostalCode(const QString &code, const QLineEdit *except = nullptr);
    void rememberText();
    void rememberSelection();
    void noteCut() const;
    void showHint();

    QLineEdit *m_edit;
    int m_maxBytes;
    Entry m_entry;
    // The text before the change under validation, and where its selection or cursor was: the edit
    // already holds the new text by then, and the selection says what a typed or pasted text replaced.
    QString m_accepted;
    qsizetype m_selectionStart = 0;
    qsizetype m_selectionEnd = 0;
    // Hashes of the texts the edit has held since its undo history began: undo and redo only ever go
    // back to one of them. Hashes, since a long text edited many times would otherwise be kept many times.
    QSet<size_t> m_heldTexts;
    // Both inputs of the postal code, when this is one of them.
    QLineEdit *m_postalCodeFirst = nullptr;
    QLineEdit *m_postalCodeLast = nullptr;
    InputHint *m_hint = nullptr; // made at the first cut
};

// Gives every input of the window its validator: the limit of its row, number entry for the numbers,
// and the pair of postal-code inputs.
void installEntryValidators(const MainWindowUi &ui);
