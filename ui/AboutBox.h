#pragma once

#include <QDialog>
#include <QPoint>

class QLabel;
class QRect;
class QSize;
class QTimer;

// The About box: borderless, navy, grows out of the middle of the main window when it opens,
// blinks a notice and links to the home page. A click anywhere else closes it. Its parts are known
// outside by their object names: Ver, AppName, Copyright, Release, Mail, HP, Image1, Info and the
// blink timer LablelTimer.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createLabels();
    void openHomePage();
    void highlightLink(bool highlighted);
    void toggleNotice();
    void startGrowing();
    void growStep();

    // In creation order.
    QLabel *m_versionLabel = nullptr;
    QLabel *m_productNameLabel = nullptr;
    QLabel *m_copyrightLabel = nullptr;
    QLabel *m_releaseLabel = nullptr;
    QLabel *m_mailLabel = nullptr;
    QLabel *m_homePageLabel = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QLabel *m_noticeLabel = nullptr;
    QTimer *m_blinkTimer = nullptr;

    QTimer *m_growTimer = nullptr;
    int m_growStep = 0;
    bool m_growPending = true;
};

// The top-left corner that centres a box of the given outer size on the owner's outer frame,
// each half-difference truncated toward zero as C++ integer division does.
QPoint centredTopLeft(const QRect &ownerFrame, const QSize &boxSize);
