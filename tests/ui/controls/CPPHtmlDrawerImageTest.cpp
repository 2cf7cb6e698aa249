// Images of the HTML drawer: their attributes, their place in a flow, their painting and the
// tiled background picture of a table.
#include "ui/controls/CPPHtmlDrawer.h"

#include "PinnedHtmlDrawer.h"

#include "ui/controls/HtmlPictures.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// Checks how pictures named in HTML markup are parsed, sized, placed and painted. The fixture
// registers two small pictures under the numbers that the markup refers to and replaces them with
// null images after each test. Most tests hand markup to a pinned drawer, which measures the text
// before it draws it, and then judge single pixels or the place of a link that follows the
// picture. The source pictures are flat areas of distinct colours, so one pixel tells which part
// or strip cell was drawn.
const QColor magenta(255, 0, 255);

/// A 20 x 10 red picture with a magenta square of 4 x 4 at its top-left corner.
QImage redWithMagentaCorner()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the image is returned.
    QPainter(&image).fillRect(0, 0, 4, 4, magenta);
    return image;
}

/// A strip of four 10 x 10 cells: black, blue, green, yellow.
QImage fourCells()
{
    QImage image(40, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    const QColor colours[] = {Qt::black, Qt::blue, Qt::green, Qt::yellow};
    // Cell n covers x from 10n to 10n + 9, so index 2 of the strip is the green one, at 20 to 29.
    for (int cell = 0; cell < 4; ++cell)
        painter.fillRect(cell * 10, 0, 10, 10, colours[cell]);
    return image;
}

/// The program's pictures 501 and 502 for the time of a test.
class DrawerImages : public testing::Test {
protected:
    DrawerImages()
    {
        HtmlPictures::Register(501, redWithMagentaCorner());
        HtmlPictures::Register(502, fourCells());
    }
    ~DrawerImages() override
    {
        // Null images take the place of the pictures, so that a later test does not find them
        // under these numbers.
        HtmlPictures::Register(501, QImage());
        HtmlPictures::Register(502, QImage());
    }
    /// The left edge of the link that follows `markup` once drawn: how far the markup moved the pen.
    static int advanceOf(const QString& markup)
    {
        PinnedHtmlDrawer drawer;
        measureAndDrawHtml(drawer, markup + QStringLiteral("<a href=x>Ø</a>"), 400);
        // -1 means that no link was drawn. No case expects it, so a lost link cannot pass for an
        // advance of 0.
        return drawer.GetLinkAreas().empty() ? -1 : drawer.GetLinkAreas().back().area.left();
    }
    QTemporaryDir folder;
};

TEST_F(DrawerImages, ImageAttributes)
{
    PinnedHtmlDrawer drawer;
    // Each call fills a fresh HtmlImage, so no attribute carries over between cases. The drawer is
    // captured by reference, so the shadow settings changed further down do affect later calls.
    const auto parsed = [&](const QString& parameters) {
        HtmlImage image;
        drawer.ParseImageAttributes(parameters, image);
        return image;
    };
    // Without a hotstyle the hot style follows the style. The value 0x201 is 0x1 for g plus 0x200
    // for a shadow with a gradient, as the checks with changed shadow settings below show.
    EXPECT_EQ(std::make_pair(parsed("style=gs").imageStyle, parsed("style=gs").hotImageStyle), std::make_pair(0x201, 0x201));
    EXPECT_EQ(std::make_pair(parsed("style=d hotstyle=l").imageStyle, parsed("style=d hotstyle=l").hotImageStyle),
              std::make_pair(0x2, 0x4));
    // Attributes apply from left to right: the later style overwrites the hot style already set to
    // 0x4. The unknown letter x adds no bit.
    EXPECT_EQ(parsed("hotstyle=l style=dx").hotImageStyle, 0x2);
    const HtmlImage half = parsed("width=50%");
    EXPECT_EQ(std::make_pair(half.imageWidth, half.widthIsPercent), std::make_pair(50, 1));
    // A later width replaces both the number and the percent flag of the earlier one, so 40 is
    // read as pixels.
    const HtmlImage pixels = parsed("width=50% width=40 height=7");
    EXPECT_EQ(std::make_tuple(pixels.imageWidth, pixels.widthIsPercent, pixels.imageHeight, pixels.heightIsPercent),
              std::make_tuple(40, 0, 7, 0));
    // The quotes are stripped from the name, and an empty file attribute leaves the earlier name
    // in place.
    EXPECT_EQ(parsed("file=\"кабель.png\" file=").imageFile, QStringLiteral("кабель.png"));
    const HtmlImage all = parsed("index=3 idres=7 iddll=9 handle=1234 cx=16 cy=8 speed=2 srcdll=x.dll mask=#00FF00");
    EXPECT_EQ(std::make_tuple(all.imageIndex, all.resourceId, all.moduleResourceId, all.imageHandle, all.cellWidth,
                              all.cellHeight, all.animSpeed, all.useMask, all.maskColor, all.sourceDll),
              std::make_tuple(3, 7, 9, 1234, 16, 8, 2, 1, ColorRef(0x00FF00), QStringLiteral("x.dll")));

    // With both offsets at zero there is no shadow to draw, so s adds no bit and only the 0x1 of g
    // remains.
    drawer.m_imageShadow.shadowOffsetX = 0;
    drawer.m_imageShadow.shadowOffsetY = 0;
    EXPECT_EQ(parsed("style=gs").imageStyle, 0x1);
    // One offset other than zero is enough for a shadow. With the gradient off its bit is 0x100
    // instead of 0x200.
    drawer.m_imageShadow.shadowOffsetY = 2;
    drawer.m_imageShadow.shadowGradient = 0;
    EXPECT_EQ(parsed("style=s").imageStyle, 0x100);
}

TEST_F(DrawerImages, ImagesTakeTheirDrawnSizeAndTheShadowOffset)
{
    // Only the size of this file matters to the test, so its pixels are left unset.
    QImage(6, 9, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("кабель.png")));
    QFile text(folder.filePath(QStringLiteral("не картинка.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is text, so the file exists and still cannot be
    // decoded as a picture.
    text.write("Ø 25 мм\n");
    text.close();
    const QString png = folder.filePath(QStringLiteral("кабель.png"));
    // Percentages refer to the picture's own width, or to 32 for an icon: 50% of 20 is 10, and 50%
    // of 32 is 16. A shadow adds 4 pixels, but not to a picture of width 0. The strip has cells 0
    // to 3, so index 4 draws nothing; cells 15 wide leave two whole ones in 40 pixels, and cells
    // 50 wide leave none. Sources that cannot be loaded take no room, and an excessive width is
    // cut to 2048.
    const struct {
        QString markup;
        int advance;
    } cases[] = {
        {"<bmp idres=501>", 20},
        {"<bmp idres=501 width=50%>", 10},
        {"<bmp idres=501 width=50% style=s>", 14},
        {"<bmp idres=501 width=0 style=s>", 0},
        {"<bmp idres=501 width=7 height=3>", 7},
        {"<icon idres=501>", 32},
        {"<icon idres=501 width=50% height=16>", 16},
        {"<ilst idres=502 index=3>", 10},
        {"<ilst idres=502 index=4>", 0},
        {"<ilst idres=502 cx=15 cy=10 index=1>", 15},
        {"<ilst idres=502 cx=50>", 0},
        {"<bmp file=\"" + png + "\">", 6},
        {"<bmp file=\"" + folder.filePath(QStringLiteral("не картинка.png")) + "\">", 0},
        {"<bmp file=\"" + folder.filePath(QStringLiteral("нет.png")) + "\">", 0},
        {"<bmp file=\"" + folder.path() + "\">", 0},
        {"<bmp idres=999>", 0},
        {"<bmp iddll=501 srcdll=kvx.dll>", 0},
        {"<bmp handle=501>", 0},
        {"<bmp idres=501 width=999999>", 2048},
    };
    for (const auto& test : cases)
        EXPECT_EQ(advanceOf(test.markup), test.advance) << test.markup.toStdString();
}

TEST_F(DrawerImages, AnImageWiderThanTheFlowGoesOnTheNextLineAfterAnEmptyOne)
{
    const QFontMetrics metrics(pinnedFont());
    PinnedHtmlDrawer drawer(15);
    const QImage image = measureAndDrawHtml(drawer, QStringLiteral("<bmp idres=501><a href=x>Ø</a>"), 15);
    // The picture overflows the second line, its bottom on the baseline; the link is on the third.
    EXPECT_EQ(image.pixelColor(10, 2 * metrics.height() - metrics.descent() - 5), QColor(Qt::red));
    ASSERT_EQ(drawer.GetLinkAreas().size(), 1u);
    EXPECT_EQ(drawer.GetLinkAreas()[0].area.top(), 2 * metrics.height());
}

TEST_F(DrawerImages, MasksStripsAndDisabledColours)
{
    // The pixel (1, 1) lies in the 4 x 4 magenta corner of picture 501 and (8, 6) outside it. With
    // a mask the corner lets the white page show through.
    const struct {
        QString markup;
        bool enabled;
        QColor corner; ///< the pixel at (1, 1)
        QColor middle; ///< the pixel at (8, 6)
    } cases[] = {
        {"<bmp idres=501>", true, magenta, Qt::red},
        {"<bmp idres=501 mask>", true, Qt::white, Qt::red},
        {"<ilst idres=502 index=2>", true, Qt::green, Qt::green},
        {"<ilst idres=502 index=1 width=200%>", true, Qt::blue, Qt::blue},
    };
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer;
        drawer.EnableColors(test.enabled);
        const QImage image = measureAndDrawHtml(drawer, test.markup, 40);
        EXPECT_EQ(image.pixelColor(1, 1), test.corner) << test.markup.toStdString();
        EXPECT_EQ(image.pixelColor(8, 6), test.middle) << test.markup.toStdString();
    }

    // While colours are disabled a picture is drawn in the disabled colour alone.
    PinnedHtmlDrawer disabled;
    disabled.EnableColors(false);
    // The lowest byte is the red one: 0x804020 is red 0x20, green 0x40 and blue 0x80.
    disabled.SetDisabledColor(0x804020);
    const QImage image = measureAndDrawHtml(disabled, QStringLiteral("<bmp idres=501 mask>"), 40);
    EXPECT_EQ(image.pixelColor(8, 6), QColor(0x20, 0x40, 0x80));
    // The masked corner stays unpainted in the disabled colour too.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(DrawerImages, AnAnimatedStripShowsTheFrameOfItsRecord)
{
    PinnedHtmlDrawer drawer;
    measureHtml(drawer, QStringLiteral("<ilst idres=502 index=1 speed=2>"));
    ASSERT_EQ(drawer.m_animations.size(), 1u);
    EXPECT_EQ(drawer.m_animations[0].frameCount, 4);
    // At speed 2 the first call leaves the frame alone and the second moves it on, from index 1 to
    // index 2.
    EXPECT_FALSE(drawer.AdvanceAnimations());
    EXPECT_TRUE(drawer.AdvanceAnimations());
    QImage image = whitePage(QSize(20, 20));
    QPainter painter(&image);
    // This draws from the measured state without measuring again, so the frame comes from the
    // advanced record: cell 2, which is green.
    drawer.DrawHtml(painter, image.rect());
    painter.end();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::green));
}

TEST_F(DrawerImages, ATablesBackgroundPictureIsTiled)
{
    QImage tile(3, 3, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    // The single yellow pixel marks the origin of each tile, so yellow must come back at every
    // multiple of 3.
    tile.setPixelColor(0, 0, Qt::yellow);
    tile.save(folder.filePath(QStringLiteral("фон.png")));
    HtmlPictures::Register(503, tile);
    const QString cell = QStringLiteral("><tr><td width=20 height=20></td></tr></table>");
    // A background colour takes precedence over the picture, and disabled colours suppress it. The
    // prefixes dll and id give no picture, even with the registered number 503.
    const struct {
        QString background;
        bool enabled;
        bool tiled;
    } cases[] = {
        {"idres:503", true, true},
        {"file:" + folder.filePath(QStringLiteral("фон.png")), true, true},
        {"\"idres:503\" bgcolor=white", true, false},
        {"idres:503", false, false},
        {"idres:999", true, false},
        {"dll:503", true, false},
        {"id:5", true, false},
    };
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer;
        drawer.EnableColors(test.enabled);
        const QImage image = measureAndDrawHtml(drawer, "<table background=" + test.background + cell);
        // 3 and 21 are multiples of 3 and so fall on tile origins, while (4, 4) is pixel (1, 1) of
        // a tile, which is blue. A picture drawn once, or stretched over the table, would not
        // match all four.
        const bool tiled = image.pixelColor(0, 0) == QColor(Qt::yellow) && image.pixelColor(3, 3) == QColor(Qt::yellow)
            && image.pixelColor(21, 21) == QColor(Qt::yellow) && image.pixelColor(4, 4) == QColor(Qt::blue);
        EXPECT_EQ(tiled, test.tiled) << test.background.toStdString();
    }
    // The fixture clears only 501 and 502, so this test has to clear its own number.
    HtmlPictures::Register(503, QImage());
}

} // namespace
