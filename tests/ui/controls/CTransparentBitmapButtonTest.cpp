/*
 * Checks a button drawn from picture files whose grey tones are replaced by palette colours. A
 * small picture with known bands is written to a temporary folder and loaded, and the grabbed
 * button is compared pixel by pixel with the palette. A table of path combinations then checks
 * when loading reports failure.
 */
#include "ui/controls/CTransparentBitmapButton.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// A 16-colour picture of 12 x 8 pixels: four vertical bands of black, dark grey, light grey
/// and white, and a red mark in the top-left corner.
QString writeBitmap(const QTemporaryDir& folder, const QString& name)
{
    QImage image(12, 8, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 255, 255), qRgb(200, 30, 40)});
    for (int y = 0; y < image.height(); ++y) {
        // Integer division gives bands three pixels wide: x 0 to 2 take colour 0, 3 to 5 colour 1,
        // 6 to 8 colour 2 and 9 to 11 colour 3.
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, x / 3);
    }
    image.setPixel(0, 0, 4);
    const QString path = folder.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

TEST(CTransparentBitmapButton, GreyTonesTakeTheButtonColours)
{
    QTemporaryDir folder;
    const QString normal = writeBitmap(folder, QStringLiteral("кнопка.png"));
    CTransparentBitmapButton button;
    QPalette colours = button.palette();
    // The four roles get distinct colours, none equal to a grey in the picture, so an unreplaced
    // tone cannot pass for a replaced one.
    colours.setColor(QPalette::ButtonText, QColor(10, 20, 30));
    colours.setColor(QPalette::Dark, QColor(90, 80, 70));
    colours.setColor(QPalette::Button, QColor(212, 208, 200));
    colours.setColor(QPalette::Light, QColor(250, 250, 240));
    button.setPalette(colours);
    ASSERT_TRUE(button.LoadBitmaps(normal));
    button.resize(button.sizeHint());
    EXPECT_EQ(button.size(), QSize(12, 8));

    const QImage shot = button.grab().toImage();
    // The sampled x values 1, 4, 7 and 10 are the middles of the four bands, and row 4 keeps clear
    // of the red mark.
    EXPECT_EQ(shot.pixelColor(1, 4), QColor(10, 20, 30));
    EXPECT_EQ(shot.pixelColor(4, 4), QColor(90, 80, 70));
    EXPECT_EQ(shot.pixelColor(7, 4), QColor(212, 208, 200));
    EXPECT_EQ(shot.pixelColor(10, 4), QColor(250, 250, 240));
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(200, 30, 40)) << "other colours stay";
}

TEST(CTransparentBitmapButton, AMissingPictureFailsTheLoad)
{
    QTemporaryDir folder;
    const QString good = writeBitmap(folder, QStringLiteral("normal.png"));
    const QString missing = folder.filePath(QStringLiteral("нет.png"));
    // An empty path means that no picture is given for that state and is accepted; a path to a
    // file that does not exist fails the load, whichever of the four states it belongs to.
    const struct {
        QString normal, selected, focused, disabled;
        bool loaded;
    } cases[] = {
        {good, good, good, good, true},   {good, QString(), QString(), QString(), true},
        {missing, good, good, good, false}, {good, missing, good, good, false},
        {good, good, missing, QString(), false}, {good, good, good, missing, false},
    };
    for (const auto& test : cases) {
        CTransparentBitmapButton button;
        EXPECT_EQ(button.LoadBitmaps(test.normal, test.selected, test.focused, test.disabled), test.loaded);
    }
}

} // namespace
