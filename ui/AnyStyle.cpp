#include "AnyStyle.h"

#include "Looks.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

// The room that the style leaves for the text inside the edit's frame, as QLineEdit asks for it.
QRect contentsOf(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
}

void fit(QLineEdit *edit)
{
    // The style's own text margins go; where its frame still leaves less than a line, the text
    // reaches into the frame by the missing pixels, though never past the edit's edge.
    const QRect contents = contentsOf(edit);
    const int missing = std::max(0, edit->fontMetrics().height() - contents.height());
    const int top = std::min((missing + 1) / 2, contents.top());
    const int bottom = std::min(missing - top, edit->height() - 1 - contents.bottom());
    edit->setTextMargins(0, -top, 0, -bottom);
}

class TextFit : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        // Each comes after the style polished the edit and set margins of its own: the first
        // showing, and a new style or font later.
        case QEvent::Show:
        case QEvent::StyleChange:
        case QEvent::FontChange:
            fit(static_cast<QLineEdit *>(watched));
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// One pixel wide inside the edge of RECT, filled rather than stroked, so that it covers the edge
// pixels at any scale.
void fillEdge(QPainter *painter, const QRect &rect, const QColor &colour)
{
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter->fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

// Styles show the focus of an edit always, and that of another control only once the focus has moved
// by keyboard in its window (QStyle::State_KeyboardFocusChange): a list clicked with the mouse shows
// none.
bool styleShowsFocus(const QWidget *input)
{
    return input->hasFocus()
        && (qobject_cast<const QLineEdit *>(input) || input->window()->testAttribute(Qt::WA_KeyboardFocusChange));
}

class InputFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_painting)
            return QObject::eventFilter(watched, event);
        auto *input = static_cast<QWidget *>(watched);
        // The line stands against what lies behind the input.
        const QPalette &behind = input->parentWidget() ? input->parentWidget()->palette() : input->palette();
        const QColor window = behind.color(QPalette::Window);
        const QColor text = behind.color(QPalette::WindowText);
        const QColor colour = styleShowsFocus(input) ? focusFrameColour(window, text, behind.color(QPalette::Highlight))
                                                     : inputFrameColour(window, text);
        if (!colour.isValid())
            return QObject::eventFilter(watched, event);
        // The input paints first, then the line goes over its edge, within the same paint event.
        m_painting = true;
        QCoreApplication::sendEvent(input, event);
        m_painting = false;
        QPainter painter(input);
        fillEdge(&painter, input->rect(), colour);
        return true;
    }

private:
    bool m_painting = false;
};

} // namespace

void fitTextInside(QLineEdit *edit)
{
    edit->installEventFilter(new TextFit(edit));
    fit(edit);
}

void openAsScrollingList(QComboBox *list)
{
    // Qt's documented switch between the popup and the list: a style sheet property that any style obeys.
    list->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}

DefaultFrameStyle::DefaultFrameStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

void DefaultFrameStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != CE_PushButton || !button || !(button->features & QStyleOptionButton::DefaultButton))
        return;
    fillEdge(painter, option->rect, option->palette.color(QPalette::WindowText));
}

void frameInDarkPalettes(QWidget *input)
{
    auto *frame = new InputFrame(input);
    frame->setObjectName(QStringLiteral("inputFrame"));
    input->installEventFilter(frame);
}
