#pragma once

#include <QDialog>

class QLabel;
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
};

// The box of the current opening; it is not reset when the box goes away.
extern TAboutF *AboutF;
