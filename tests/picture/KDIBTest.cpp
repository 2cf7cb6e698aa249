/*
 * A red and blue picture is read into a KDIB, transformed by a CAffineMatrix, and probed at a few
 * pixels whose source is known. The tests also cover the white filling and the input that is
 * refused.
 */
#include "picture/KDIB.h"

#include "picture/CAffineMatrix.h"

#include <gtest/gtest.h>

namespace {

/// 40 x 20: the left eight columns red, the rest blue.
QImage sample(QImage::Format format)
{
    // The colours are painted in RGB888 and converted last, because setPixelColor is not defined
    // for a paletted image.
    QImage image(40, 20, QImage::Format_RGB888);
    image.fill(QColor(0, 0, 255));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 8; ++x)
            image.setPixelColor(x, y, QColor(255, 0, 0));
    }
    return image.convertToFormat(format);
}

TEST(KDIB, TurnedByNinetyDegreesAPictureStandsUp)
{
    for (const QImage::Format format : {QImage::Format_BGR888, QImage::Format_RGB32, QImage::Format_Indexed8}) {
        KDIB bitmap;
        ASSERT_TRUE(bitmap.ReadInfo(sample(format)));
        CAffineMatrix turn;
        turn.Turn(90, 0, 0);
        const QImage turned = bitmap.MakeTransformed(turn);
        EXPECT_EQ(turned.size(), QSize(20, 40)) << format;
        EXPECT_EQ(turned.format(), format);
        // (x, y) goes to (20 - y, x): the red columns become the top rows.
        EXPECT_EQ(turned.pixelColor(10, 3), QColor(255, 0, 0)) << format;
        // Row 30 comes from source column 30, outside the eight red ones.
        EXPECT_EQ(turned.pixelColor(10, 30), QColor(0, 0, 255)) << format;
    }
}

TEST(KDIB, AMirroredPictureAndTheWhiteAroundATurnedOne)
{
    KDIB bitmap;
    ASSERT_TRUE(bitmap.ReadInfo(sample(QImage::Format_RGB32)));
    CAffineMatrix mirror;
    mirror.Mirror(0, 0);
    const QImage mirrored = bitmap.MakeTransformed(mirror);
    EXPECT_EQ(mirrored.size(), QSize(40, 20));
    // Column 36 comes from about source column 3, which is red.
    EXPECT_EQ(mirrored.pixelColor(36, 10), QColor(255, 0, 0));
    EXPECT_EQ(mirrored.pixelColor(3, 10), QColor(0, 0, 255));

    CAffineMatrix turn;
    turn.Turn(45, 0, 0);
    const QImage turned = bitmap.MakeTransformed(turn);
    EXPECT_EQ(turned.pixelColor(0, 0), QColor(Qt::white)) << "no pixel lands in the corner";
    EXPECT_EQ(turned.pixelColor(turned.width() - 1, turned.height() - 1), QColor(Qt::white));

    // A tall thin picture turned askew would take gigabytes: refused.
    KDIB tall;
    // Turned by 30 degrees it needs about 20,000 x 34,600 pixels, or 2.8 GB at four bytes each.
    ASSERT_TRUE(tall.ReadInfo(QImage(3, 40000, QImage::Format_RGB32)));
    CAffineMatrix askew;
    askew.Turn(30, 0, 0);
    EXPECT_TRUE(tall.MakeTransformed(askew).isNull());

    // A failed ReadInfo also drops the picture read before, so the next transform has nothing to
    // work on.
    EXPECT_FALSE(bitmap.ReadInfo(QImage()));
    EXPECT_TRUE(bitmap.MakeTransformed(turn).isNull());
    EXPECT_FALSE(bitmap.ReadInfo(QImage(4, 4, QImage::Format_Mono)));
}

} // namespace
