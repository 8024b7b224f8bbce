/*
 * Gives screen readers a QLineEdit's text, caret, selection and edits, and finds the text around
 * an offset in one forward pass. Each boundary query builds an Items list of edges from
 * QTextBoundaryFinder, and itemText resolves the -1 and -2 offsets before picking the item before,
 * at or after. The factory that install() registers hands out an AccessibleInput only for
 * QLineEdit objects. Reading goes through readableText, so any echo mode but Normal hides the text
 * from offset queries and character rectangles. Every edit goes through replace, which selects the
 * range and inserts over it.
 */
#include "AccessibleInput.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace {

// The rectangle that QLineEdit gives input methods for its caret starts this far left of the caret
// (QWidgetLineControl::rectForPos, unchanged since Qt 4).
constexpr int CaretRectangleLead = 5;

struct Item
{
    int start;
    int end;
};

// Line, paragraph and any other kind not listed here are answered with the whole text as one item.
bool isWholeLine(QAccessible::TextBoundaryType kind)
{
    return kind != QAccessible::CharBoundary && kind != QAccessible::WordBoundary
        && kind != QAccessible::SentenceBoundary;
}

// Character boundaries are graphemes, so a surrogate pair or a base with its combining mark counts
// as one item.
QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType kind)
{
    switch (kind) {
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        return QTextBoundaryFinder::Grapheme;
    }
}

// The items of one kind over a text, told by where they meet: 0, every boundary, the length.
class Items
{
public:
    Items(const QString &text, QAccessible::TextBoundaryType kind)
        : m_wholeLine(isWholeLine(kind))
    {
        // The edges stay sorted and strictly rising from 0 to the length, which lets at() find an
        // item by binary search.
        m_edges << 0;
        const int length = int(text.size());
        if (!m_wholeLine && length > 0) {
            // Every boundary counts, not only those that start or end a word: between two kanji
            // there are no others. Each step moves forward, so the walk ends at the length.
            QTextBoundaryFinder finder(finderType(kind), text);
            // toNextBoundary returns -1 once no boundary is left, and that fails the rising check,
            // so the loop stops either there or at the length, which is added once below.
            for (qsizetype at = finder.toNextBoundary(); at > m_edges.back() && at < length;
                 at = finder.toNextBoundary())
                m_edges << int(at);
        }
        // An empty text keeps the single edge 0, so length() is 0 and every item is {0, 0}.
        if (length > 0)
            m_edges << length;
    }

    int length() const { return m_edges.back(); }

    Item at(int offset) const
    {
        if (m_wholeLine)
            return {0, length()};
        // At or past the end the item is empty. For "abc" by character the edges are 0, 1, 2 and
        // 3, so at(3) is {3, 3} while at(1) is {1, 2}.
        if (offset >= length())
            return {length(), length()};
        // upper_bound gives the first edge above the offset. An offset below the length always has
        // one, and the edge before it is never past the start, because the first edge is 0.
        const auto next = std::upper_bound(m_edges.cbegin(), m_edges.cend(), offset);
        return {*(next - 1), *next};
    }

    Item before(int offset) const
    {
        const Item here = at(offset);
        // The item before the first one is empty at 0. For "abc", before(0) is {0, 0} and
        // before(2) is {1, 2}.
        return here.start > 0 ? at(here.start - 1) : Item{0, 0};
    }

    Item after(int offset) const
    {
        const Item here = at(offset);
        // After the last item comes the empty item at the length, so after(2) on "abc" is {3, 3}.
        return here.end < length() ? at(here.end) : Item{length(), length()};
    }

private:
    bool m_wholeLine;
    QList<int> m_edges;
};

enum class Side { Before, At, After };

QString itemText(const QString &text, int offset, int caret, QAccessible::TextBoundaryType kind, Side side,
                 int *startOffset, int *endOffset)
{
    // -2 stands for the caret and -1 for the length, as the header says.
    if (offset == -2)
        offset = caret;
    else if (offset == -1)
        offset = int(text.size());
    // Any other offset outside 0 to the length gives the range -1 to -1 and an empty string. With
    // five characters, 6 is refused while 5 is allowed.
    if (offset < 0 || offset > text.size()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    const Items items(text, kind);
    const Item item = side == Side::Before ? items.before(offset)
        : side == Side::At                 ? items.at(offset)
                                           : items.after(offset);
    *startOffset = item.start;
    *endOffset = item.end;
    return text.mid(item.start, item.end - item.start);
}

QAccessibleInterface *accessibleInput(const QString &className, QObject *object)
{
    // Any other class gets null from this factory, which leaves it to the next factory. The cast
    // guards against an object whose class name says QLineEdit but which is not one.
    if (className == QLatin1String("QLineEdit")) {
        if (auto *edit = qobject_cast<QLineEdit *>(object))
            return new AccessibleInput(edit);
    }
    return nullptr;
}

} // namespace

AccessibleInput::AccessibleInput(QLineEdit *edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void AccessibleInput::install()
{
    // Installed last, asked first: before Qt's own factory of widget interfaces. Installing it again
    // changes nothing.
    QAccessible::installFactory(accessibleInput);
}

QLineEdit *AccessibleInput::lineEdit() const
{
    return static_cast<QLineEdit *>(widget());
}

QString AccessibleInput::readableText() const
{
    return lineEdit()->echoMode() == QLineEdit::Normal ? lineEdit()->text() : QString();
}

QString AccessibleInput::text(QAccessible::Text t) const
{
    QString text;
    // Normal shows the text; Password and the like show one asterisk per UTF-16 unit; NoEcho shows
    // nothing and falls back to the widget's value.
    if (t == QAccessible::Value) {
        const QLineEdit *edit = lineEdit();
        if (edit->echoMode() == QLineEdit::Normal)
            text = edit->text();
        else if (edit->echoMode() != QLineEdit::NoEcho)
            text = QString(edit->text().size(), u'*');
    }
    if (text.isEmpty())
        text = QAccessibleWidget::text(t);
    // With no description set, the placeholder serves as one.
    if (text.isEmpty() && t == QAccessible::Description)
        text = lineEdit()->placeholderText();
    return text;
}

void AccessibleInput::setText(QAccessible::Text t, const QString &text)
{
    if (t == QAccessible::Value)
        replace(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State AccessibleInput::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.readOnly = lineEdit()->isReadOnly();
    // NoEcho counts as a password too.
    state.passwordEdit = lineEdit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void *AccessibleInput::interface_cast(QAccessible::InterfaceType t)
{
    // The explicit casts pick the right base subobject under multiple inheritance, so the pointer
    // handed back is adjusted for that interface.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QString AccessibleInput::text(int startOffset, int endOffset) const
{
    // A reversed range is empty; mid handles ranges that run past the end.
    if (startOffset > endOffset)
        return QString();
    return readableText().mid(startOffset, endOffset - startOffset);
}

int AccessibleInput::characterCount() const
{
    return int(lineEdit()->text().size());
}

int AccessibleInput::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void AccessibleInput::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

int AccessibleInput::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void AccessibleInput::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Only index 0 exists. Any other index, or no selection, reports the range 0 to 0.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

void AccessibleInput::addSelection(int startOffset, int endOffset)
{
    // One selection at most: a new one replaces it.
    setSelection(0, startOffset, endOffset);
}

void AccessibleInput::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void AccessibleInput::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

QString AccessibleInput::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const
{
    return itemText(readableText(), offset, cursorPosition(), boundaryType, Side::Before, startOffset, endOffset);
}

QString AccessibleInput::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                      int *endOffset) const
{
    return itemText(readableText(), offset, cursorPosition(), boundaryType, Side::At, startOffset, endOffset);
}

QString AccessibleInput::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                         int *endOffset) const
{
    return itemText(readableText(), offset, cursorPosition(), boundaryType, Side::After, startOffset, endOffset);
}

QRect AccessibleInput::characterRect(int offset) const
{
    const QString text = readableText();
    // The offset must name a character; the length itself and anything past it give an empty
    // rectangle, as does any offset in a hidden password.
    if (offset < 0 || offset >= text.size())
        return QRect();
    const QLineEdit *edit = lineEdit();
    // The edit lays its text out the same way; the caret, which it tells input methods, pins the
    // layout to the pixels, however far the text is scrolled.
    QTextLayout layout(text, edit->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Adding the lead back to the caret rectangle's left edge gives the caret's x in the edit.
    // Subtracting the layout's x for the caret leaves the edit x where layout x 0 lies, which
    // takes scrolling and text margins into account.
    const qreal origin = caret.left() + CaretRectangleLead - line.cursorToX(edit->cursorPosition());
    const int next = layout.nextCursorPosition(offset);
    const qreal left = origin + line.cursorToX(offset);
    const qreal right = origin + line.cursorToX(next);
    // min and abs keep the width positive when right-to-left text puts the next cursor position
    // left of this one.
    const QRect rect(QPoint(qRound(std::min(left, right)), caret.top()),
                     QSize(qRound(std::abs(right - left)), edit->fontMetrics().height()));
    // Assistive technology works in screen coordinates, so the rectangle moves from edit to global
    // coordinates.
    return rect.translated(edit->mapToGlobal(QPoint(0, 0)));
}

int AccessibleInput::offsetAtPoint(const QPoint &point) const
{
    // The point arrives in screen coordinates and is mapped into the edit first.
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void AccessibleInput::scrollToSubstring(int startIndex, int endIndex)
{
    // The edit scrolls to its caret only: to the end first, so that the start shows too.
    lineEdit()->setCursorPosition(endIndex);
    // The caret ends at the start index.
    lineEdit()->setCursorPosition(startIndex);
}

QString AccessibleInput::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One font and colour throughout.
    *startOffset = *endOffset = offset;
    return QString();
}

void AccessibleInput::deleteText(int startOffset, int endOffset)
{
    replace(startOffset, endOffset, QString());
}

void AccessibleInput::insertText(int offset, const QString &text)
{
    replace(offset, offset, text);
}

void AccessibleInput::replaceText(int startOffset, int endOffset, const QString &text)
{
    replace(startOffset, endOffset, text);
}

void AccessibleInput::replace(int startOffset, int endOffset, const QString &text)
{
    QLineEdit *edit = lineEdit();
    const int length = int(edit->text().size());
    // Both ends are clamped, and the end is never below the start. With a length of 4, replace(2,
    // 10, "x") becomes 2 to 4, and replace(3, 1, "x") inserts at 3.
    const int start = std::clamp(startOffset, 0, length);
    const int end = std::clamp(endOffset, start, length);
    // A read-only edit, or deleting nothing with nothing to insert, changes nothing and leaves the
    // selection alone.
    if (edit->isReadOnly() || (start == end && text.isEmpty()))
        return;
    // Selected and typed over: the validator judges it like a paste.
    edit->setSelection(start, end - start);
    edit->insert(text);
}
