#include "AboutBox.h"

#include "AboutTexts.h"
#include "Glyphs.h"
#include "Looks.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <utility>

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Navy = qRgb(0, 0, 128);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Silver = qRgb(192, 192, 192);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb White = qRgb(255, 255, 255);

constexpr const char *NoticeText = "クリックすると消えます";

// The designed client coordinates start inside the thin border line.
constexpr int BorderWidth = 1;
constexpr QRect DesignedClient(587, 106, 332, 143);
// No control reaches past this client column, so all stay inside the final 310 x 155 box.
constexpr int RightmostControlEdge = 302;

// Outer height of each step; the width is twice the height, so the box ends at 310 x 155.
constexpr int GrowStepPixels = 5;
constexpr int GrowLastStep = 155;
constexpr int GrowIntervalMs = 10;
constexpr int BlinkIntervalMs = 1500;

struct AboutLabelRow
{
    const char *name;
    QLabel *AboutBox::*member;
    int left;
    int top;
    const char *text; // null for the application's picture
    Face face;
    int pixels;
    QRgb colour;
    bool bold;
    bool italic;
    bool underline;
};

constexpr Face W = Face::Window;
constexpr Face R = Face::Rounded;
constexpr Face S = Face::Serif;

void setColours(QWidget *widget, QRgb text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(Navy));
    palette.setColor(QPalette::WindowText, QColor::fromRgb(text));
    widget->setPalette(palette);
}

// A click is a left-button release over the part of the widget that was pressed; the box's own
// border is not part of its background.
bool isClick(const QWidget *widget, const QMouseEvent *event)
{
    return event->button() == Qt::LeftButton && widget->contentsRect().contains(event->position().toPoint());
}

} // namespace

QPoint centredTopLeft(const QRect &ownerFrame, const QSize &boxSize)
{
    return QPoint(ownerFrame.left() + (ownerFrame.width() - boxSize.width()) / 2,
                  ownerFrame.top() + (ownerFrame.height() - boxSize.height()) / 2);
}

AboutBox::AboutBox(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("ばーじょんじょーほー"));
    setFont(designedFont(Face::Window));
    setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    setColours(this, Black);
    setAutoFillBackground(true);
    // The bare background turns the link back to yellow, so it must hear movement without a button.
    setMouseTracking(true);
    createLabels();
    setGeometry(DesignedClient.marginsAdded(contentsMargins()));

    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setObjectName(QStringLiteral("LablelTimer"));
    m_blinkTimer->setInterval(BlinkIntervalMs);
    connect(m_blinkTimer, &QTimer::timeout, this, &AboutBox::toggleNotice);
    m_blinkTimer->start();

    m_growTimer = new QTimer(this);
    m_growTimer->setInterval(GrowIntervalMs);
    connect(m_growTimer, &QTimer::timeout, this, &AboutBox::growStep);
}

void AboutBox::createLabels()
{
    using A = AboutBox;
    // In creation order.
    // clang-format off
    static const AboutLabelRow Labels[] = {
        // name       member                  left top  text                   face px  colour  bold   italic under
        {"Ver",       &A::m_versionLabel,     21,  45,  "Version 1.0",         W,   12, Red,    false, true,  false},
        {"AppName",   &A::m_productNameLabel, 21,  13,  "てがるコピー帳",      R,   21, Red,    true,  true,  true},
        {"Copyright", &A::m_copyrightLabel,   158, 51,  AboutCopyrightText,    W,   12, Silver, false, false, false},
        {"Release",   &A::m_releaseLabel,     198, 70,  "Release Jan.01.2001", W,   12, Silver, false, false, false},
        {"Mail",      &A::m_mailLabel,        154, 122, AboutMailText,         S,   12, Yellow, false, true,  false},
        {"HP",        &A::m_homePageLabel,    154, 102, AboutHomePageText,     S,   12, Yellow, false, true,  true},
        {"Image1",    &A::m_pictureLabel,     40,  72,  nullptr,               W,   0,  0,      false, false, false},
        {"Info",      &A::m_noticeLabel,      8,   128, NoticeText,            W,   12, Yellow, false, true,  false},
    };
    // clang-format on

    for (const AboutLabelRow &row : Labels) {
        auto *label = new QLabel(this);
        this->*row.member = label;
        label->setObjectName(QString::fromLatin1(row.name));
        if (row.text) {
            QFont font = designedFont(row.face, row.pixels);
            font.setBold(row.bold);
            font.setItalic(row.italic);
            font.setUnderline(row.underline);
            label->setFont(font);
            label->setTextFormat(Qt::PlainText);
            label->setText(QString::fromUtf8(row.text));
            setColours(label, row.colour);
            label->setAutoFillBackground(true);
        } else {
            // Not filled: the picture's transparent pixels show the box's navy.
            label->setPixmap(applicationIconPixmap());
        }
        label->adjustSize();
        // The stand-in faces draw Latin letters wider than the designed ones; a label that would
        // then run past the designed right edge moves left instead of being cut by the box's edge.
        const int left = qMin(row.left, RightmostControlEdge - label->width());
        label->move(left + BorderWidth, row.top + BorderWidth);
        label->installEventFilter(this);
    }
    m_homePageLabel->setCursor(Qt::PointingHandCursor);
    m_homePageLabel->setMouseTracking(true);
    // The licence goes with the copyright line without taking room of the designed layout.
    const QString licence = QString::fromUtf8(AboutLicenceText);
    m_copyrightLabel->setToolTip(licence);
    m_copyrightLabel->setAccessibleDescription(licence);
}

void AboutBox::openHomePage()
{
    // Like the shell's default action, a browser that fails to start is not reported.
    QDesktopServices::openUrl(QUrl(m_homePageLabel->text()));
}

void AboutBox::highlightLink(bool highlighted)
{
    setColours(m_homePageLabel, highlighted ? White : Yellow);
}

void AboutBox::toggleNotice()
{
    if (!m_noticeLabel->text().isEmpty())
        m_noticeLabel->clear();
    else
        m_noticeLabel->setText(QString::fromUtf8(NoticeText));
}

void AboutBox::startGrowing()
{
    m_growStep = 0;
    growStep();
    m_growTimer->start();
}

void AboutBox::growStep()
{
    const QSize size(2 * m_growStep, m_growStep);
    QPoint topLeft = pos();
    if (const QWidget *owner = parentWidget())
        topLeft = centredTopLeft(owner->frameGeometry(), size);
    // The box has no frame, so its geometry is its outer size.
    setGeometry(QRect(topLeft, size));

    m_growStep += GrowStepPixels;
    if (m_growStep > GrowLastStep)
        m_growTimer->stop();
}

bool AboutBox::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control || control->parentWidget() != this)
        return QDialog::eventFilter(watched, event);

    // Mouse events on a control end there: the box's own handlers serve only its bare background.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseMove:
        if (control == m_homePageLabel)
            highlightLink(true);
        return true;
    case QEvent::MouseButtonRelease:
        if (isClick(control, static_cast<QMouseEvent *>(event))) {
            if (control == m_homePageLabel)
                openHomePage();
            else
                close();
        }
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void AboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || !std::exchange(m_growPending, false))
        return;
    // Shown first with no size at all, then grown.
    resize(0, 0);
    // Qt has no idle event; a zero-time shot runs once the events of the showing are handled.
    QTimer::singleShot(0, this, &AboutBox::startGrowing);
}

void AboutBox::paintEvent(QPaintEvent *)
{
    // The thin line that a bordered window gets from the window system; a frameless one has none.
    QPainter painter(this);
    painter.setPen(QColor::fromRgb(Black));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void AboutBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (isClick(this, event))
        close();
}

void AboutBox::mouseMoveEvent(QMouseEvent *event)
{
    if (contentsRect().contains(event->position().toPoint()))
        highlightLink(false);
}

void AboutBox::keyPressEvent(QKeyEvent *event)
{
    // Alt+F4 closes any window, this one without a title bar too. Windows and window managers take
    // it before it gets here; on an X server without a window manager it comes here instead.
    if (event->keyCombination() == QKeyCombination(Qt::AltModifier, Qt::Key_F4)) {
        close();
        return;
    }
    // Not QDialog's: Escape and Enter must not close the box, which has no keys of its own.
    QWidget::keyPressEvent(event);
}
