/*
 * Loads small generated JPEG files into a picture control and checks where they are laid out and
 * what is painted. The first test compares the layout rectangle for several proportions, alone and
 * as a mirrored pair. The second follows one control from a good picture through failed loads,
 * which must empty it, to a pair painted side by side.
 */
#include "ui/controls/CJpgStatic.h"

#include "fw/DialogUnits.h"
#include "picture/JpegWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// A grey picture `width` x `height` written to `folder`.
QString writePicture(const QTemporaryDir& folder, const QString& name, int width, int height)
{
    // Grey values run from 40 to 189 and never reach white, so a test can tell the picture from a
    // white background even after lossy compression.
    std::vector<uint8_t> pixels(size_t(width * height));
    for (size_t index = 0; index < pixels.size(); ++index)
        pixels[index] = uint8_t(40 + index % 150);
    const std::vector<uint8_t> bytes = writeJpeg(width, height, 1, pixels);
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    // The file is closed as the function returns, so its bytes are written before the caller loads
    // the path.
    return file.fileName();
}

TEST(CJpgStatic, KeepsThePicturesProportionsCentredWithinTheMargins)
{
    QTemporaryDir folder;
    QWidget dialog;
    // 7 and 4 dialog units make 14 and 8 pixels.
    fw::DialogUnits::assign(&dialog, fw::DialogUnits(8, 16));
    CJpgStatic control(&dialog);
    control.resize(207, 104);

    // Margins of 7 and 4 pixels on each side leave 193 x 96. An 80 x 40 picture grows by 96 / 40 =
    // 2.4 to 192 x 96. As a pair each gets 96.5 in width, which makes 48.25 in height and a top of
    // 4 + (96 - 48.25) / 2 = 27.875; fractions are dropped.
    const struct {
        int width;
        int height;
        bool pair;
        QRect shown;
    } cases[] = {
        {80, 40, false, {7, 4, 192, 96}},
        {30, 60, false, {79, 4, 48, 96}},
        {200, 20, false, {7, 42, 193, 19}},
        // A pair shares the width: a wide picture is sized so that both fit.
        {80, 40, true, {7, 27, 96, 48}},
        {60, 90, true, {39, 4, 64, 96}},
    };
    for (const auto& test : cases) {
        // The control is reused, so a mirror left from an earlier case would make a single picture
        // be laid out as a pair.
        control.m_xfSecond.SetIdentity();
        if (test.pair)
            control.MirrorSecondPicture();
        ASSERT_TRUE(control.LoadPicture(writePicture(folder, QStringLiteral("ввод.jpg"), test.width, test.height)));
        EXPECT_EQ(control.GetPictureRect(), test.shown) << test.width << " x " << test.height << " pair " << test.pair;
    }
    EXPECT_FALSE(control.IsIdentityTransform());
    control.m_xfSecond.SetIdentity();
    control.m_xfSecond.Shift(30, 12);
    EXPECT_TRUE(control.IsIdentityTransform()) << "a shift alone";
}

TEST(CJpgStatic, AFailedLoadShowsNoPicture)
{
    QTemporaryDir folder;
    const QString good = writePicture(folder, QStringLiteral("рамка.jpg"), 60, 30);
    QFile broken(folder.filePath(QStringLiteral("битая.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\xFF\xD8\xFF\xE0 not the rest of a picture");
    broken.close();

    CJpgStatic control;
    control.resize(160, 100);
    ASSERT_TRUE(control.LoadPicture(good));
    // Kept for later, as the rectangle is empty once a load has failed.
    const QRect shown = control.GetPictureRect();
    const QImage withPicture = control.grab().toImage();
    EXPECT_NE(withPicture.pixelColor(shown.center()), QColor(Qt::white));

    EXPECT_FALSE(control.LoadPicture(broken.fileName()));
    EXPECT_FALSE(control.LoadPicture(QString()));
    EXPECT_TRUE(control.GetPictureRect().isEmpty());
    const QImage without = control.grab().toImage();
    EXPECT_EQ(without.pixelColor(shown.center()), QColor(Qt::white));
    EXPECT_EQ(without.pixelColor(1, 1), QColor(Qt::black)) << "the frame stays";

    ASSERT_TRUE(control.LoadPicture(good));
    EXPECT_TRUE(control.LoadSecondPicture(good));
    control.MirrorSecondPicture();
    control.resize(400, 100);
    control.Relayout();
    const QRect pair = control.GetPictureRect();
    const QImage both = control.grab().toImage();
    // The next probe lies one picture width to the right and must fall inside the image.
    ASSERT_LT(pair.right() + pair.width(), both.width());
    EXPECT_NE(both.pixelColor(pair.center() + QPoint(pair.width(), 0)), QColor(Qt::white))
        << "the mirrored second picture stands right of the first";
}

} // namespace
