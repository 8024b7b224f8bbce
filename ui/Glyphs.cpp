#include "Glyphs.h"

#include <QBitmap>
#include <QImage>

namespace {

const char *fileOf(Glyph glyph)
{
    switch (glyph) {
    case Glyph::SingleCopy:
        return ":/pictures/single-copy.xpm";
    case Glyph::CombinedCopy:
        return ":/pictures/combined-copy.xpm";
    case Glyph::Tick:
        return ":/pictures/tick.xpm";
    case Glyph::Door:
        return ":/pictures/door.xpm";
    case Glyph::None:
        break;
    }
    return nullptr;
}

} // namespace

QPixmap GlyphPixmap(Glyph glyph)
{
    const char *file = fileOf(glyph);
    if (!file)
        return QPixmap();
    const QImage both(QString::fromLatin1(file));
    if (both.isNull())
        return QPixmap();
    const QImage first = both.copy(0, 0, both.width() / 2, both.height());
    QPixmap pixmap = QPixmap::fromImage(first);
    pixmap.setMask(pixmap.createMaskFromColor(first.pixelColor(0, first.height() - 1), Qt::MaskInColor));
    return pixmap;
}

QPixmap ApplicationIconPixmap()
{
    return QPixmap(QStringLiteral(":/pictures/mainicon.xpm"));
}

QIcon ApplicationIcon()
{
    return QIcon(ApplicationIconPixmap());
}
