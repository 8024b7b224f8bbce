/*
 * Keeps one table of the designed faces, each with its look-alikes. InstallFontSubstitutes
 * registers those look-alikes with QFont, and DesignedFont asks for a face by its designed family
 * name, so that Qt's substitution picks the look-alike where the face is missing.
 */
#include "Fonts.h"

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
    // A face missing from the table falls back to the window face instead of failing.
    return Faces[0];
}

} // namespace

void InstallFontSubstitutes()
{
    for (const FaceInfo &info : Faces) {
        QStringList substitutes;
        for (const char *name : info.substitutes)
            substitutes << QString::fromUtf8(name);
        QFont::insertSubstitutions(QString::fromUtf8(info.designed), substitutes);
    }
}

QFont DesignedFont(Face face, int pixelHeight)
{
    QFont font(QString::fromUtf8(infoOf(face).designed));
    font.setPixelSize(pixelHeight);
    return font;
}
