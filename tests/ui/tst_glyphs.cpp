/*
 * Checks the pictures that glyphPixmap and applicationIconPixmap draw. Each data row names a
 * glyph, the size its image must have and one pixel with the colour expected there. glyph() also
 * asks for the same glyph a second time and requires an identical image. applicationIcon() checks
 * the 32 by 32 icon and its transparent corner, and checks that Glyph::None gives a null pixmap.
 */
#include "Glyphs.h"

#include <QTest>

// The buttons show the first of the two images in each picture, with olive see-through.
class TestGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void glyph_data();
    void glyph();
    void applicationIcon();
};

void TestGlyphs::glyph_data()
{
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    // Only the alpha of this colour matters. glyph() compares just the alpha for any expected
    // colour whose alpha is zero, so a transparent pixel may carry any RGB.
    const QColor clear(0, 0, 0, 0);
    QTest::newRow("single copy: cyan box") << Glyph::SingleCopy << QSize(16, 16) << QPoint(3, 3) << QColor(0, 255, 255);
    QTest::newRow("single copy: red box") << Glyph::SingleCopy << QSize(16, 16) << QPoint(12, 12) << QColor(255, 0, 0);
    QTest::newRow("single copy: white half")
        << Glyph::SingleCopy << QSize(16, 16) << QPoint(15, 14) << QColor(Qt::white);
    QTest::newRow("single copy: olive clear") << Glyph::SingleCopy << QSize(16, 16) << QPoint(0, 15) << clear;
    QTest::newRow("single copy: background clear") << Glyph::SingleCopy << QSize(16, 16) << QPoint(7, 0) << clear;
    QTest::newRow("combined copy: yellow dot")
        << Glyph::CombinedCopy << QSize(16, 16) << QPoint(8, 9) << QColor(255, 255, 0);
    QTest::newRow("combined copy: olive clear") << Glyph::CombinedCopy << QSize(16, 16) << QPoint(0, 15) << clear;
    QTest::newRow("tick: olive clear") << Glyph::Tick << QSize(18, 18) << QPoint(0, 17) << clear;
    QTest::newRow("door: floor line") << Glyph::Door << QSize(18, 18) << QPoint(9, 16) << QColor(0, 0, 128);
}

void TestGlyphs::glyph()
{
    QFETCH(Glyph, glyph);
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    // Converting to ARGB32 puts every pixmap in one format. The pixel read and the second
    // comparison then don't depend on how the pixmap was stored.
    const QImage image = glyphPixmap(glyph).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), size);
    const QColor got = image.pixelColor(at);
    if (colour.alpha() == 0)
        QCOMPARE(got.alpha(), 0);
    else
        QCOMPARE(got, colour);
    // Asked again, the same picture.
    QCOMPARE(glyphPixmap(glyph).toImage().convertToFormat(QImage::Format_ARGB32), image);
}

void TestGlyphs::applicationIcon()
{
    const QImage icon = applicationIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.pixelColor(31, 31).alpha(), 0);
    // The global-scope qualifier reaches the free applicationIcon function rather than this test
    // slot of the same name.
    QVERIFY(!::applicationIcon().isNull());
    // Glyph::None must give a null pixmap, not an image of some size.
    QCOMPARE(glyphPixmap(Glyph::None).isNull(), true);
}

QTEST_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
