#include "AboutBox.h"

TAboutF *AboutF = nullptr;

TAboutF::TAboutF(QWidget *owner)
    : QDialog(owner)
{
}

TAboutF::~TAboutF() = default;
