/*
 * Paints with the drawing helpers onto small images and compares single pixels with values worked
 * out by hand. Ramps, blurs, masked pictures, borders, textures, copies and colour arithmetic each
 * have a test. Most helpers are static and depend on their arguments alone; a manager object is
 * needed where a call leaves a result behind, such as the last texture or whether alpha was seen.
 * Canvases are filled with a known colour first, so unpainted pixels can be checked as well.
 */
#include "ui/controls/CPPDrawManager.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Gives the colour of band `index`, from 0 to 63, of a ramp from `a` to `b`. Band 0 is exactly
// `a`, but band 63 stops just short of `b`: from red 250 to red 10 it is (250 + 630) >> 6 = 13.
QColor band(const QColor& a, const QColor& b, int index)
{
    return QColor(((64 - index) * a.red() + index * b.red()) >> 6, ((64 - index) * a.green() + index * b.green()) >> 6,
                  ((64 - index) * a.blue() + index * b.blue()) >> 6);
}

QImage canvas(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(CPPDrawManager, ARampPaints64BandsLeavingOutEmptyOnes)
{
    const QColor from(250, 240, 10);
    const QColor to(10, 60, 200);
    // Each case: the ramp's width, a column and the band that paints it.
    const struct {
        int width;
        int x;
        int band;
    } cases[] = {{64, 0, 0}, {64, 17, 17}, {64, 63, 63}, {32, 0, 1}, {32, 10, 21}, {32, 31, 63},
                 {200, 0, 0}, {200, 100, 32}, {200, 199, 63}, {13, 12, 63}};
    // Band i covers the columns from i * width / 64 up to but not including (i + 1) * width / 64,
    // in whole numbers. At width 32, band 0 runs from 0 to 0 and is empty, so column 0 belongs to
    // band 1 and column 10 to band 21. At width 200, band 32 starts exactly at column 100.
    for (const auto& test : cases) {
        QImage image = canvas(test.width, 6, Qt::white);
        QPainter painter(&image);
        CPPDrawManager::PaintRamp(painter, image.rect(), from, to, true);
        // The painter is ended before pixels are read, so that everything drawn has reached the
        // image.
        painter.end();
        EXPECT_EQ(image.pixelColor(test.x, 3), band(from, to, test.band)) << test.width << ' ' << test.x;
    }

    QImage tall = canvas(5, 64, Qt::white);
    QPainter painter(&tall);
    CPPDrawManager::PaintRamp(painter, tall.rect(), from, to, false);
    painter.end();
    EXPECT_EQ(tall.pixelColor(2, 40), band(from, to, 40));

    // Halves of an odd width: the right half is one pixel wider and starts in colour 3.
    CPPDrawManager manager;
    QImage halves = canvas(65, 4, Qt::white);
    QPainter halvesPainter(&halves);
    // Width 65 splits into 32 and 33 columns. In both halves band 0 is empty, so each begins with
    // band 1; the right half starts at column 32 and runs back from the third colour to the first.
    // Black, the second colour, must not turn up at any of the probes.
    manager.PaintBackground(halvesPainter, CPPDrawManager::HCGradient, halves.rect(), from, Qt::black, to, 5, 0);
    halvesPainter.end();
    EXPECT_EQ(halves.pixelColor(0, 1), band(from, to, 1));
    EXPECT_EQ(halves.pixelColor(31, 1), band(from, to, 63));
    EXPECT_EQ(halves.pixelColor(32, 1), band(to, from, 1));
    EXPECT_EQ(halves.pixelColor(64, 1), band(to, from, 63));
}

TEST(CPPDrawManager, BoxBlurAveragesEachWindowWithWhiteBeyondTheEdges)
{
    QImage strip = canvas(5, 1, Qt::white);
    strip.setPixelColor(0, 0, Qt::black);
    // Only blue is set, and the pixel counts as 102 / 255 = 0.4, not as the mean of its three
    // channels.
    strip.setPixelColor(3, 0, QColor(0, 0, 102));
    const struct {
        int windowX;
        std::vector<double> factors;
    } cases[] = {
        {1, {0, 1, 1, 0.4, 1}},
        {3, {2.0 / 3, 2.0 / 3, (510 + 102) / 765.0, (510 + 102) / 765.0, (510 + 102) / 765.0}},
        {5, {1020 / 1275.0, 867 / 1275.0, 867 / 1275.0, 1122 / 1275.0, 1122 / 1275.0}},
    };
    // Pixels beyond the strip count as 255. With window 3, x = 0 averages 255, 0 and 255, which is
    // 510 / 765 = 2/3; with window 5, x = 1 sums 255 + 0 + 255 + 255 + 102 = 867 of 1275.
    for (const auto& test : cases) {
        const std::vector<double> factors = CPPDrawManager::BoxBlur(strip, test.windowX, 1);
        ASSERT_EQ(factors.size(), test.factors.size());
        for (size_t x = 0; x < factors.size(); ++x)
            EXPECT_NEAR(factors[x], test.factors[x], 1e-9) << "window " << test.windowX << " x " << x;
    }
    // Down a column too: a 3 x 3 window around a black centre pixel.
    QImage square = canvas(3, 3, Qt::white);
    square.setPixelColor(1, 1, Qt::black);
    // In a 3 x 3 image every window includes the centre, so each of the nine factors has one black
    // pixel among nine.
    for (double factor : CPPDrawManager::BoxBlur(square, 3, 3))
        EXPECT_NEAR(factor, 8.0 / 9, 1e-9);
}

TEST(CPPDrawManager, APictureIsPaintedThroughItsMaskUnlessOnePixelHasAlpha)
{
    const QColor magenta(255, 0, 255);
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 30));
    // Opposite corners get the mask colour. Painted at (2, 2), they land on (2, 2) and (5, 3), so
    // a shifted or mirrored mask would be noticed.
    picture.setPixelColor(0, 0, magenta);
    picture.setPixelColor(3, 1, magenta);
    const QColor green(20, 160, 40);

    CPPDrawManager manager;
    QImage masked = canvas(10, 6, green);
    manager.PaintBitmap(masked, 2, 2, 4, 2, picture, true, magenta, 0, false, 0, 0, 0, 0, Qt::black);
    EXPECT_FALSE(manager.AlphaSeen());
    EXPECT_EQ(masked.pixelColor(2, 2), green) << "the mask colour is not painted";
    EXPECT_EQ(masked.pixelColor(3, 2), QColor(200, 40, 30));
    EXPECT_EQ(masked.pixelColor(5, 3), green);
    EXPECT_EQ(masked.pixelColor(1, 1), green);

    // Negative: transparent pixels of the effect image turn white yet stay masked out.
    QImage negative = canvas(10, 6, green);
    manager.PaintBitmap(negative, 2, 2, 4, 2, picture, true, magenta, CPPDrawManager::NegativeEffect, false, 0, 0, 0,
                        0, Qt::black);
    EXPECT_EQ(negative.pixelColor(2, 2), green);
    // Each channel is 255 minus the picture's: 200, 40, 30 become 55, 215, 225.
    EXPECT_EQ(negative.pixelColor(3, 2), QColor(55, 215, 225));

    // One pixel with alpha: every pixel is blended by its own alpha.
    QImage withAlpha(4, 2, QImage::Format_ARGB32);
    // The transparent pixels keep the picture's red, so they would show up if their alpha were
    // ignored.
    withAlpha.fill(QColor(200, 40, 30, 0));
    withAlpha.setPixelColor(1, 0, QColor(200, 40, 30, 255));
    QImage blended = canvas(10, 6, green);
    manager.PaintBitmap(blended, 2, 2, 4, 2, withAlpha, false, magenta, 0, false, 0, 0, 0, 0, Qt::black);
    // The flag describes the latest PaintBitmap call: it was false after the first picture,
    // painted by the same manager.
    EXPECT_TRUE(manager.AlphaSeen());
    EXPECT_EQ(blended.pixelColor(3, 2), QColor(200, 40, 30));
    EXPECT_EQ(blended.pixelColor(2, 2), green) << "alpha 0 leaves the background";

    // The shadow asked for without a shadow flag: the picture itself moves.
    QImage moved = canvas(10, 6, green);
    // The offset of 3 and 1 takes the picture's pixel (1, 0) from (3, 2) to (6, 3) and leaves the
    // old place green.
    manager.PaintBitmap(moved, 2, 2, 4, 2, picture, true, magenta, 0, true, 3, 1, 0, 0, Qt::black);
    EXPECT_EQ(moved.pixelColor(3, 2), green);
    EXPECT_EQ(moved.pixelColor(6, 3), QColor(200, 40, 30));

    // With the hard shadow flag it stays, and a darker copy of its shape lies under it.
    QImage shadowed = canvas(12, 8, QColor(200, 200, 200));
    // The shadow is the shape moved by 3 and 3, so it covers columns 5 to 8 and rows 5 to 6. The
    // canvas is larger than before to leave room for it and for an untouched corner.
    manager.PaintBitmap(shadowed, 2, 2, 4, 2, picture, true, magenta, CPPDrawManager::HardShadowEffect, true, 3, 3, 0,
                        0, QColor(100, 100, 100));
    EXPECT_EQ(shadowed.pixelColor(3, 2), QColor(200, 40, 30));
    EXPECT_LT(shadowed.pixelColor(7, 5).red(), 200) << "under the shadow";
    EXPECT_EQ(shadowed.pixelColor(11, 7), QColor(200, 200, 200));
}

TEST(CPPDrawManager, ADoubleBorderDrawsTwoRectanglesTwoPixelsApart)
{
    const QColor light(250, 250, 250);
    const QColor dark(60, 60, 60);
    const QColor back(150, 170, 190);
    QImage image = canvas(40, 30, back);
    QPainter painter(&image);
    // The light lines run along the top and left, at 5 and again at 7. The dark ones stand at 5 +
    // 18 = 23 and 5 + 25 = 30, one pixel beyond QRect's own bottom and right, and again two pixels
    // further in at 21 and 28. The pixels between the two rectangles keep the background.
    CPPDrawManager::PaintBorder(painter, QRect(5, 5, 25, 18), light, dark, CPPDrawManager::DoubleBorder, 1);
    painter.end();
    // Each probe: a pixel and the colour it has.
    const struct {
        QPoint at;
        QColor colour;
    } probes[] = {
        {{15, 5}, light}, {{5, 12}, light}, {{15, 7}, light}, {{7, 12}, light},
        {{15, 6}, back},  {{6, 12}, back},  {{15, 23}, dark}, {{30, 12}, dark},
        {{15, 21}, dark}, {{28, 12}, dark}, {{15, 22}, back}, {{15, 12}, back},
    };
    for (const auto& probe : probes)
        EXPECT_EQ(image.pixelColor(probe.at), probe.colour) << probe.at.x() << ',' << probe.at.y();

    // A line leaves out its end point, as every border side does.
    QImage line = canvas(20, 10, back);
    QPainter linePainter(&line);
    // From 2 to 12 the line covers columns 2 to 11, and width 1 leaves the rows above and below
    // untouched.
    CPPDrawManager::PaintLine(linePainter, 2, 4, 12, 4, dark, 1);
    CPPDrawManager::PaintLine(linePainter, 15, 1, 15, 8, dark, 0);
    linePainter.end();
    EXPECT_EQ(line.pixelColor(2, 4), dark);
    EXPECT_EQ(line.pixelColor(11, 4), dark);
    EXPECT_EQ(line.pixelColor(12, 4), back);
    EXPECT_EQ(line.pixelColor(7, 3), back);
    EXPECT_EQ(line.pixelColor(7, 5), back);
    EXPECT_EQ(line.pixelColor(15, 4), back) << "width 0 draws nothing";

    QImage none = canvas(40, 30, back);
    QPainter nonePainter(&none);
    // Either a width of 0 or the style NoBorder is enough to draw nothing, whatever the other
    // says.
    CPPDrawManager::PaintBorder(nonePainter, QRect(5, 5, 25, 18), light, dark, CPPDrawManager::SolidBorder, 0);
    CPPDrawManager::PaintBorder(nonePainter, QRect(5, 5, 25, 18), light, dark, CPPDrawManager::NoBorder, 3);
    nonePainter.end();
    EXPECT_EQ(none, canvas(40, 30, back));
}

TEST(CPPDrawManager, TexturesAreTheSameForTheSameTextureAndNothingForAnEmptyRectangle)
{
    CPPDrawManager manager;
    // A rectangle without width leaves the manager with an empty texture, and painting such a
    // background changes no pixel.
    manager.PaintTexture(QRect(0, 0, 0, 12), CPPDrawManager::HShade, 5, 0, Qt::red, Qt::green, Qt::blue);
    EXPECT_TRUE(manager.texture().IsEmpty());
    QImage untouched = canvas(8, 8, Qt::white);
    QPainter painter(&untouched);
    manager.PaintBackground(painter, CPPDrawManager::Metal, QRect(2, 2, 0, 5), Qt::red, Qt::green, Qt::blue, 5, 0);
    painter.end();
    EXPECT_EQ(untouched, canvas(8, 8, Qt::white));

    // Relies on the texture effects having consecutive numbers from Noise to Metal.
    for (int effect = CPPDrawManager::Noise; effect <= CPPDrawManager::Metal; ++effect) {
        // Paints the texture anew on each call and collects its 37 x 23 palette indexes. The
        // comparison below calls it twice, so a pattern that depended on what the first call left
        // behind would fail.
        const auto indexes = [&] {
            manager.PaintTexture(QRect(0, 0, 37, 23), effect, 7, 20, QColor(250, 200, 90), QColor(90, 90, 180),
                                 QColor(20, 40, 60));
            std::vector<uint8_t> all;
            for (int y = 0; y < 23; ++y) {
                for (int x = 0; x < 37; ++x)
                    all.push_back(manager.texture().GetIndex(x, y));
            }
            return all;
        };
        EXPECT_EQ(indexes(), indexes()) << "effect " << effect;
    }

    // Granularity 0: the noise texture is index 128 but where the generator gives its largest value.
    manager.PaintTexture(QRect(0, 0, 40, 30), CPPDrawManager::Noise, 0, 0, Qt::red, Qt::green, Qt::blue);
    int other = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const int index = manager.texture().GetIndex(x, y);
            EXPECT_TRUE(index == 128 || index == 129);
            // Adds 1 for each pixel that isn't 128; fewer than three of the 1200 may be.
            other += index != 128;
        }
    }
    EXPECT_LT(other, 3);

    // Percent 100: every entry of the palette is colour 1.
    manager.PaintTexture(QRect(0, 0, 16, 16), CPPDrawManager::VBump, 5, 100, QColor(12, 34, 56), Qt::green, Qt::blue);
    for (int index : {0, 64, 128, 200, 255})
        EXPECT_EQ(manager.texture().GetPaletteColor(index), QColor(12, 34, 56)) << index;
}

TEST(CPPDrawManager, CopiesBlendTileAndCutStripCells)
{
    const QColor red(200, 40, 30);
    const QColor blue(20, 40, 220);
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(red);
    // Percent is the share of the source: at 50 the red channel is (200 + 20) / 2 = 110 and blue
    // (30 + 220) / 2 = 125. More than 100 acts as 100.
    const struct {
        int percent;
        QColor result;
    } blends[] = {{0, blue}, {50, QColor(110, 40, 125)}, {100, red}, {140, red}};
    for (const auto& blend : blends) {
        QImage target = canvas(8, 8, blue);
        CPPDrawManager::BlendCopy(target, 2, 2, source, blend.percent);
        EXPECT_EQ(target.pixelColor(3, 3), blend.result) << blend.percent;
        EXPECT_EQ(target.pixelColor(7, 7), blue);
    }

    // Tiles of 3 x 2 over 8 x 5: copies cut at the right and bottom edges.
    QImage tile(3, 2, QImage::Format_RGB32);
    tile.fill(blue);
    tile.setPixelColor(0, 0, red);
    QImage tiled = canvas(10, 7, Qt::white);
    QPainter painter(&tiled);
    CPPDrawManager::TileCopy(painter, QRect(1, 1, 8, 5), tile);
    painter.end();
    // Tiles start at columns 1, 4 and 7 and at rows 1, 3 and 5, each with a red first pixel. The
    // last column and the last row of tiles are cut, as the area ends at column 8 and row 5; the
    // white probes lie just outside.
    for (const QPoint& corner : {QPoint(1, 1), QPoint(4, 1), QPoint(7, 3), QPoint(1, 5)})
        EXPECT_EQ(tiled.pixelColor(corner), red) << corner.x() << ',' << corner.y();
    EXPECT_EQ(tiled.pixelColor(8, 5), blue);
    EXPECT_EQ(tiled.pixelColor(9, 5), QColor(Qt::white));
    EXPECT_EQ(tiled.pixelColor(1, 6), QColor(Qt::white));

    // A strip of 3 x 2 cells of 4 x 4: cell 4 is the second row's second cell.
    QImage strip(12, 8, QImage::Format_RGB32);
    strip.fill(blue);
    for (int y = 4; y < 8; ++y) {
        for (int x = 4; x < 8; ++x)
            strip.setPixelColor(x, y, red);
    }
    CPPDrawManager manager;
    // Six cells are numbered 0 to 5, row by row. Numbers outside that range, here 6 and -1, paint
    // nothing and leave the target white.
    const struct {
        int cell;
        QColor colour;
    } cells[] = {{4, red}, {0, blue}, {5, blue}, {6, QColor(Qt::white)}, {-1, QColor(Qt::white)}};
    for (const auto& cell : cells) {
        QImage target = canvas(6, 6, Qt::white);
        manager.PaintStripCell(target, 1, 1, 4, 4, strip, cell.cell, 4, 4, false, Qt::black, 0, false, 0, 0, 0, 0,
                               Qt::black);
        EXPECT_EQ(target.pixelColor(2, 2), cell.colour) << "cell " << cell.cell;
    }
}

TEST(CPPDrawManager, ColourArithmetic)
{
    // An unusual alpha of 7 shows that every operation passes the first colour's alpha through
    // unchanged.
    const QRgb pixel = qRgba(200, 100, 40, 7);
    // The channels are weighted: their plain mean would be 113, not 123.
    EXPECT_EQ(CPPDrawManager::Luminance(pixel), qRgba(123, 123, 123, 7));
    EXPECT_EQ(CPPDrawManager::Negative(pixel), qRgba(55, 155, 215, 7));
    EXPECT_EQ(CPPDrawManager::Shade(0.75, pixel), qRgba(150, 75, 30, 7));
    EXPECT_EQ(CPPDrawManager::Shade(1.0, pixel), pixel);
    EXPECT_EQ(CPPDrawManager::Brighten(0.25, pixel), qRgba(250, 125, 50, 7));
    // Brightening by 0.5 multiplies by 1.5, so red would be 300 and is held at 255.
    EXPECT_EQ(CPPDrawManager::Brighten(0.5, pixel), qRgba(255, 150, 60, 7));
    EXPECT_EQ(CPPDrawManager::Brighten(0.0, pixel), pixel);
    // Blue is 0.5 * 40 + 0.5 * 255 = 147.5, cut down to 147.
    EXPECT_EQ(CPPDrawManager::Mix(pixel, qRgb(0, 200, 255), 0.5, 0.5), qRgba(100, 150, 147, 7));
}

} // namespace
