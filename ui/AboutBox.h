#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;
class QRect;
class QSize;
class QTimer;

// The About box: borderless, navy, grows out of the middle of the main window when it opens,
// blinks a notice and links to the home page. A click anywhere else closes it.
class TAboutF : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutF(QWidget *owner);
    ~TAboutF() override;

    QLabel *Ver = nullptr;
    QLabel *AppName = nullptr;
    QLabel *Copyright = nullptr;
    QLabel *Release = nullptr;
    QLabel *Mail = nullptr;
    QLabel *HP = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Info = nullptr;
    QTimer *LablelTimer = nullptr;

    void FormShow(QObject *Sender);
    void FormClick(QObject *Sender);
    void HPClick(QObject *Sender);
    void HPMouseMove(QObject *Sender);
    void FormMouseMove(QObject *Sender);
    void LablelTimerTimer(QObject *Sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createComponents();
    void startGrowing();
    void growStep();

    QTimer *m_growTimer = nullptr;
    int m_growStep = 0;
    bool m_growPending = true;
};

// The top-left corner that centres a box of the given outer size on the owner's outer frame,
// each half-difference truncated toward zero as C++ integer division does.
QPoint centredTopLeft(const QRect &ownerFrame, const QSize &boxSize);

// The box of the current opening; it is not reset when the box goes away.
extern TAboutF *AboutF;
