/*
 * Turns a Glyph into a button picture. pictureOf names its XPM resource. glyphPixmap decodes it
 * once through decodedGlyph and keeps the result in QPixmapCache. decodedGlyph keeps the left half
 * of the image and makes the colour of its bottom-left pixel transparent.
 */
#include "Glyphs.h"

#include <QBitmap>
#include <QImage>
#include <QPixmapCache>

namespace {

const char *pictureOf(Glyph glyph)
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
    // None, or any value the switch does not name, has no picture, and glyphPixmap then returns an
    // empty pixmap.
    return nullptr;
}

QPixmap decodedGlyph(const char *picture)
{
    // A resource that cannot be read gives a null image, and so an empty pixmap.
    const QImage both(QString::fromLatin1(picture));
    if (both.isNull())
        return QPixmap();
    // The left half by integer division: an odd width of 33 keeps columns 0 to 15 and drops the
    // middle one.
    QImage first = both.copy(0, 0, both.width() / 2, both.height());
    const QRgb olive = first.pixel(0, first.height() - 1);
    // An indexed image can have that entry of its colour table made fully transparent; any other
    // format gets a mask built from the colour instead.
    if (first.format() == QImage::Format_Indexed8) {
        // Clearing the colour in the table is the mask without building one.
        QList<QRgb> colours = first.colorTable();
        for (QRgb &colour : colours) {
            if (colour == olive)
                colour = qRgba(0, 0, 0, 0);
        }
        first.setColorTable(colours);
        return QPixmap::fromImage(first);
    }
    QPixmap pixmap = QPixmap::fromImage(first);
    pixmap.setMask(pixmap.createMaskFromColor(QColor::fromRgb(olive), Qt::MaskInColor));
    return pixmap;
}

} // namespace

QPixmap glyphPixmap(Glyph glyph)
{
    const char *picture = pictureOf(glyph);
    if (!picture)
        return QPixmap();
    // Fifteen buttons share four pictures; each is decoded once.
    const QString key = QStringLiteral("tegaru-glyph-%1").arg(int(glyph));
    QPixmap pixmap;
    // If the cache has evicted the picture, it is decoded and inserted again.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = decodedGlyph(picture);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

QPixmap applicationIconPixmap()
{
    return QPixmap(QStringLiteral(":/pictures/mainicon.xpm"));
}

QIcon applicationIcon()
{
    return QIcon(applicationIconPixmap());
}
