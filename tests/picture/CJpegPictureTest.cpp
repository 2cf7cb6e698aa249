/*
 * Small JPEGs are made in memory with writeJpeg and decoded by CJpegPicture or CJpegDrawing, and
 * the tests compare the header, row size, colour table, pixels and kept file bytes with known
 * values. The two 3 x 2 helpers supply good pictures; claimingSize rewrites the size in one of
 * them, so that its header promises more pixels than were encoded. JPEG is lossy, so tones are
 * compared with wide margins and not for equality.
 */
#include "picture/CJpegDrawing.h"

#include "picture/JpegWriter.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// Grey 3 x 2: a dark top row and a light bottom row.
std::vector<uint8_t> grey3x2()
{
    return writeJpeg(3, 2, 1, {20, 20, 20, 230, 230, 230}, 100);
}

/// Colour 3 x 2: a light orange top row and a dark orange bottom row.
std::vector<uint8_t> colour3x2()
{
    // Red exceeds blue by 180 in the top row and by 90 in the bottom one, so both rows pass the
    // margin of 60 used below, and swapped channels would not.
    return writeJpeg(3, 2, 3, {250, 170, 70, 250, 170, 70, 250, 170, 70, 90, 40, 0, 90, 40, 0, 90, 40, 0}, 100);
}

TEST(CJpegPicture, DecodesGreyAndColourIntoBottomUpBitmaps)
{
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        int bitCount;
        // Rows are padded to a multiple of four bytes: three grey pixels take 3 bytes and become
        // 4, three colour pixels take 9 and become 12.
        int bytesPerRow;
        size_t tableSize;
    } cases[] = {
        {"grey", grey3x2(), 8, 4, 256},
        {"colour", colour3x2(), 24, 12, 0},
    };
    for (const auto& test : cases) {
        CJpegPicture picture;
        ASSERT_TRUE(picture.Decode(test.file)) << test.what;
        const BitmapInfoHeader& header = picture.GetHeader();
        EXPECT_EQ(header.size, 40u);
        EXPECT_EQ(header.width, 3);
        EXPECT_EQ(header.height, 2) << "positive: bottom-up";
        EXPECT_EQ(header.planes, 1);
        EXPECT_EQ(header.bitCount, test.bitCount) << test.what;
        EXPECT_EQ(header.compression, 0u);
        EXPECT_EQ(picture.GetBytesPerRow(), test.bytesPerRow) << test.what;
        EXPECT_EQ(picture.GetPixels().size(), size_t(2 * test.bytesPerRow));
        EXPECT_EQ(picture.GetColorTable().size(), test.tableSize) << test.what;
        // The file's own bytes stay available unchanged beside the decoded pixels.
        EXPECT_EQ(picture.GetJpegBytes(), test.file);
    }

    CJpegPicture grey;
    ASSERT_TRUE(grey.Decode(grey3x2()));
    // Each grey level is repeated in the blue, green and red bytes of its entry, with the top byte
    // zero.
    EXPECT_EQ(grey.GetColorTable()[0x80], 0x808080u);
    // Memory row 0 is the picture's bottom row.
    EXPECT_NEAR(grey.GetPixels()[0], 230, 3);
    // Byte 4 starts the second memory row, as a grey row is 4 bytes long with its padding.
    EXPECT_NEAR(grey.GetPixels()[4], 20, 3);

    CJpegPicture colour;
    ASSERT_TRUE(colour.Decode(colour3x2()));
    // The offsets below are in bytes: 0 and 3 are the first two pixels of the bottom row, 12 and
    // 15 the first two of the top row, which starts after 12 bytes.
    const std::vector<uint8_t>& bgr = colour.GetPixels();
    // Blue, green, red in each pixel; the dark bottom row first.
    for (const int pixel : {0, 3, 12, 15})
        EXPECT_GT(bgr[pixel + 2], bgr[pixel] + 60) << pixel;
    // These are the red bytes of the leftmost pixels, about 90 at the bottom and 250 at the top.
    EXPECT_LT(bgr[2] + 100, bgr[14]);
    // The image is the right way up again: y = 0 is the light top row, although it comes last in
    // memory.
    const QImage image = colour.ToImage();
    EXPECT_GT(image.pixelColor(1, 0).lightness(), image.pixelColor(1, 1).lightness() + 50);
    EXPECT_GT(image.pixelColor(1, 0).red(), image.pixelColor(1, 0).blue() + 60);
}

/// `file` with the size in its frame header replaced by `width` x `height`.
std::vector<uint8_t> claimingSize(std::vector<uint8_t> file, int width, int height)
{
    // The search starts behind the two-byte start marker, and its bound keeps the last byte
    // written, at + 8, inside the file.
    for (size_t at = 2; at + 9 < file.size(); ++at) {
        // 0xFF 0xC0 opens a baseline frame header. A file without that pair is returned unchanged.
        if (file[at] != 0xFF || file[at + 1] != 0xC0)
            continue;
        // Height comes before width, each with its high byte first: 8000 is 0x1F40 and is stored
        // as 0x1F, 0x40.
        file[at + 5] = uint8_t(height >> 8);
        file[at + 6] = uint8_t(height);
        file[at + 7] = uint8_t(width >> 8);
        file[at + 8] = uint8_t(width);
        break;
    }
    return file;
}

TEST(CJpegPicture, RefusedFilesLeaveNoPicture)
{
    // Four channels for 5 x 4 pixels make 80 bytes; the product wraps at 256, so index 7 gives 259
    // - 256 = 3.
    std::vector<uint8_t> cmyk(5 * 4 * 4);
    for (size_t index = 0; index < cmyk.size(); ++index)
        cmyk[index] = uint8_t(index * 37);
    std::vector<uint8_t> truncated = colour3x2();
    truncated.resize(truncated.size() / 2);
    std::vector<uint8_t> noEnd = grey3x2();
    noEnd.resize(noEnd.size() - 40);
    const std::string text = "Пояснительная записка к проекту, раздел 4";
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"CMYK", writeJpeg(5, 4, 4, cmyk)},
        {"cut in the header", truncated},
        {"cut in the scan", noEnd},
        {"not a JPEG", std::vector<uint8_t>(text.begin(), text.end())},
        {"empty", {}},
        {"only a start marker", {0xFF, 0xD8}},
        {"claims 60000 x 60000 pixels", claimingSize(grey3x2(), 60000, 60000)},
        {"claims 9000 x 8000 colour pixels", claimingSize(colour3x2(), 9000, 8000)},
    };
    for (const auto& test : cases) {
        CJpegDrawing picture;
        // A good picture is decoded first, so the checks below prove that a failed Decode drops it
        // instead of leaving it in place.
        ASSERT_TRUE(picture.Decode(colour3x2()));
        EXPECT_FALSE(picture.Decode(test.file)) << test.what;
        EXPECT_TRUE(picture.IsEmpty()) << test.what;
        EXPECT_TRUE(picture.GetJpegBytes().empty()) << test.what;
        EXPECT_TRUE(picture.ToImage().isNull()) << test.what;

        // An empty picture draws nothing.
        QImage canvas(10, 10, QImage::Format_RGB32);
        // Green occurs in no test picture, so a single drawn pixel at the probe would show.
        canvas.fill(Qt::green);
        QPainter painter(&canvas);
        picture.Draw(painter, canvas.rect());
        EXPECT_FALSE(picture.DrawStretched(painter, 90, canvas.rect()));
        painter.end();
        EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::green));
    }
}

TEST(CJpegPicture, LargePicturesAreDecodedAtAScaleThatCanBeShown)
{
    // Brightness depends on the column alone: it rises by one every 16 columns, from 0 at the left
    // edge to 255 at the right.
    std::vector<uint8_t> wide(4096 * 1100);
    for (size_t index = 0; index < wide.size(); ++index)
        wide[index] = uint8_t(index % 4096 / 16);
    const std::vector<uint8_t> atBound(2048 * 2048, 128);
    // The expected sizes follow a bound on the pixel count, 2048 x 2048 = 4,194,304, and not on a
    // side. 6000 x 200 is 1.2 million and stays whole; 4096 x 1100 is 4.5 million and is halved;
    // 8000 x 8000 is still 16 million when halved, so it is quartered.
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        int width;
        int height;
    } cases[] = {
        // A file of a few hundred bytes whose picture the decoder fills in.
        {"claims 8000 x 8000 grey pixels", claimingSize(grey3x2(), 8000, 8000), 2000, 2000},
        {"claims 6000 x 200 colour pixels", claimingSize(colour3x2(), 6000, 200), 6000, 200},
        {"4096 x 1100 grey", writeJpeg(4096, 1100, 1, wide), 2048, 550},
        {"2048 x 2048 grey", writeJpeg(2048, 2048, 1, atBound), 2048, 2048},
    };
    for (const auto& test : cases) {
        CJpegPicture picture;
        ASSERT_TRUE(picture.Decode(test.file)) << test.what;
        EXPECT_EQ(picture.GetHeader().width, test.width) << test.what;
        EXPECT_EQ(picture.GetHeader().height, test.height) << test.what;
        EXPECT_EQ(picture.GetJpegBytes(), test.file) << test.what;
    }
    // The wide picture keeps its left-to-right gradient at half the size.
    CJpegPicture halved;
    ASSERT_TRUE(halved.Decode(writeJpeg(4096, 1100, 1, wide)));
    const QImage image = halved.ToImage();
    // Column 10 comes from about source column 20, value 1, and column 2040 from about 4080, value
    // 255.
    EXPECT_LT(image.pixelColor(10, 300).lightness() + 150, image.pixelColor(2040, 300).lightness());
}

TEST(CJpegPicture, LoadsAFileWhole)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("рамка.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::vector<uint8_t> bytes = colour3x2();
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    // Closing flushes the buffered bytes to disk; without it LoadFile could find a short file.
    file.close();

    CJpegDrawing picture;
    EXPECT_TRUE(picture.LoadFile(path));
    EXPECT_EQ(picture.GetHeader().width, 3);
    EXPECT_FALSE(picture.LoadFile(folder.filePath(QStringLiteral("нет.jpg"))));

    // Drawn stretched, the light top row fills the upper part.
    QImage canvas(30, 20, QImage::Format_RGB32);
    QPainter painter(&canvas);
    picture.Draw(painter, canvas.rect());
    painter.end();
    // Two picture rows over 20 canvas rows take ten each, so rows 1 and 18 lie well away from the
    // join.
    EXPECT_GT(canvas.pixelColor(15, 1).lightness(), canvas.pixelColor(15, 18).lightness() + 50);
}

} // namespace
