#include "Looks.h"

#include <QAbstractButton>
#include <QStringList>

namespace {

struct FaceInfo
{
    Face face;
    const char *designed;
    std::initializer_list<const char *> substitutes;
};

// clang-format off
const FaceInfo Faces[] = {
    {Face::Window,  "ＭＳ Ｐゴシック",  {"IPAPGothic", "IPA Pゴシック", "IPAGothic"}},
    {Face::Rounded, "HG丸ｺﾞｼｯｸM-PRO",  {"MotoyaLMaru", "モトヤLマルベリ3等幅", "IPAPGothic"}},
    {Face::Serif,   "Times New Roman",  {"Liberation Serif"}},
};
// clang-format on

const FaceInfo &infoOf(Face face)
{
    for (const FaceInfo &info : Faces) {
        if (info.face == face)
            return info;
    }
    return Faces[0];
}

} // namespace

void installFontSubstitutes()
{
    for (const FaceInfo &info : Faces) {
        QStringList substitutes;
        for (const char *name : info.substitutes)
            substitutes << QString::fromUtf8(name);
        QFont::insertSubstitutions(QString::fromUtf8(info.designed), substitutes);
    }
}

QFont designedFont(Face face, int pixelHeight)
{
    QFont font(QString::fromUtf8(infoOf(face).designed));
    font.setPixelSize(pixelHeight);
    return font;
}

QColor designedColour(Colour colour)
{
    switch (colour) {
    case Colour::Blue:
        return QColor(0, 0, 255);
    case Colour::Red:
        return QColor(255, 0, 0);
    case Colour::WindowText:
        break;
    }
    return QColor();
}

void applyLooks(QWidget *widget, const Looks &looks)
{
    if (looks.face != Face::Window || looks.bold || looks.underline) {
        QFont font = designedFont(looks.face);
        font.setBold(looks.bold);
        font.setUnderline(looks.underline);
        widget->setFont(font);
    }
    if (looks.colour != Colour::WindowText) {
        const QPalette::ColorRole textRole =
            qobject_cast<QAbstractButton *>(widget) ? QPalette::ButtonText : QPalette::WindowText;
        QPalette palette = widget->palette();
        palette.setColor(textRole, designedColour(looks.colour));
        widget->setPalette(palette);
    }
}
