#pragma once

#include <QAccessibleWidget>

class QLineEdit;

// What screen readers get of a QLineEdit: what Qt's own interface gives (name, description, role,
// states, text, caret, selection, editing), with the text around an offset found in one pass over the
// boundaries that QTextBoundaryFinder reports. Qt 6.4's own search loops for ever on a text whose word
// boundaries carry no start or end of a word, which is every text in kanji or hiragana (「佐藤」), and
// on any text asked for the word at its very end; the program froze as a screen reader moved by word.
//
// The items of each kind tile the text: graphemes, words and the spaces or marks between them (one
// kanji or kana is a word of its own, a run of katakana one word), sentences, and the line, which is
// the whole text. The item at the end of the text is empty, except the line, which ends there.
// Offsets count UTF-16 units; -1 stands for the length and -2 for the caret, as in Qt.
class AccessibleInput : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleInput(QLineEdit *edit);

    // From now on every QLineEdit of the program reaches screen readers through an AccessibleInput;
    // those made before keep the interface they have.
    static void install();

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    int selectionCount() const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface: edits as if typed or pasted, so that the input's limit and
    // conversions apply and Undo takes them back.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    QLineEdit *lineEdit() const;
    // The text that a screen reader may read: none of a password.
    QString readableText() const;
    void replace(int startOffset, int endOffset, const QString &text);
};
