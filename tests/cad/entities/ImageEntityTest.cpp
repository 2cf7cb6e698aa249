/*
 * Checks that an image takes its pixel size from the header of its file and that its outline, box,
 * distances and transforms follow from that size. The tests build small PNG, GIF and JPEG files
 * byte by byte, write them to a temporary or the program folder, and compare what is read back.
 * The outline starts at the insertion point and runs width times u and height times v, so without
 * a size it shrinks to a point. Since the header is read again when the size is needed, a test can
 * change an existing image by rewriting its file, and each test writes the files it relies on
 * first.
 */
#include "cad/RecordingExporter.h"
#include "cad/document/TestEntities.h"
#include "cad/entities/RImageEntity.h"
#include "picture/JpegWriter.h"
#include "platform/InternalCheck.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

std::string boxText(const RBoundingBox& box)
{
    // Gives the minimum corner and then the maximum, as "(10,20)(74,68)".
    return RecordingExporter::points({ box.GetMinimum(), box.GetMaximum() });
}

void writeFile(const QString& path, const Bytes& bytes)
{
    // Creates the folders above the file too, which names such as "Виды/Логотип.GIF" need in a
    // fresh folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed ASSERT leaves only this helper, so the calling test goes on after the failure is
    // recorded. Opening for writing empties an existing file, so nothing of a longer earlier file
    // remains.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

Bytes bigEndian(uint32_t value)
{
    // The highest byte comes first: 640 is 0x280 and gives 00 00 02 80.
    return { uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value) };
}

// The signature and the IHDR chunk of a PNG file, then the rest of the chunk.
Bytes pngHeader(uint32_t width, uint32_t height)
{
    // The signature takes 8 bytes, the chunk length 4 and the chunk name 4, so the width starts at
    // byte 16 and the height at byte 20. The header therefore has to be read up to byte 23, the
    // 24th.
    Bytes bytes { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    for (uint32_t value : { width, height }) {
        const Bytes part = bigEndian(value);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    // Five bytes of image format, then four in the place of the chunk's checksum. Those four are
    // the same for every size, so the sizes can be read only as long as the reader does not verify
    // the checksum.
    bytes.insert(bytes.end(), { 8, 2, 0, 0, 0, 0x12, 0x34, 0x56, 0x78 });
    return bytes;
}

// A GIF header with its logical screen, then an empty colour table's worth of bytes.
Bytes gifHeader(uint16_t width, uint16_t height)
{
    // GIF stores its sizes with the low byte first, unlike PNG: 800 is 0x0320 and gives 20 03.
    Bytes bytes { 'G', 'I', 'F', '8', '9', 'a', uint8_t(width), uint8_t(width >> 8),
        uint8_t(height), uint8_t(height >> 8), 0x80, 0, 0 };
    bytes.resize(40, 0);
    return bytes;
}

Bytes grey(int width, int height)
{
    Bytes pixels(std::size_t(width * height));
    // One byte per pixel, to match the single channel passed to writeJpeg. The values wrap at 256,
    // so pixel 7 holds 259 - 256 = 3.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 37);
    return pixels;
}

// A JPEG file as cameras write them: the encoder's JFIF segment replaced by an Exif segment
// of 600 bytes, so that the frame header lies far behind the first 24 bytes.
Bytes exifJpeg(int width, int height)
{
    const Bytes jfif = writeJpeg(width, height, 1, grey(width, height));
    // A segment's length field stands at bytes 4 and 5 and counts itself but not the marker before
    // it. Adding it to 4 gives the position of the next marker; a length of 16 would lead to byte
    // 20.
    const std::size_t afterJfif = 4 + std::size_t(jfif[4] << 8 | jfif[5]);
    // The length 14 has to be given, because the text contains zero bytes and would otherwise end
    // after "Exif".
    std::string exif("Exif\0\0MM\0*\0\0\0\x08", 14);
    exif.resize(600, '\0');
    // The two bytes of the length field count as well: 600 + 2 = 602, written as 02 5A. With the
    // start marker and the segment's own marker, the rest of the JPEG begins at byte 606.
    const std::size_t length = exif.size() + 2;
    Bytes bytes { 0xFF, 0xD8, 0xFF, 0xE1, uint8_t(length >> 8), uint8_t(length) };
    bytes.insert(bytes.end(), exif.begin(), exif.end());
    // Everything after the JFIF segment is taken over unchanged, including the frame header that
    // holds the size.
    bytes.insert(bytes.end(), jfif.begin() + std::ptrdiff_t(afterJfif), jfif.end());
    return bytes;
}

struct Measured {
    bool read;
    int width;
    int height;
};

Measured measure(const QString& path)
{
    RImageSize size;
    // A value no file can hold, so that a failed load can be seen to leave both fields as they
    // were.
    size.width = -7;
    size.height = -7;
    const bool read = size.load(path.toStdString());
    return { read, size.width, size.height };
}

TEST(ImageSize, ReadsTheHeadersItKnows)
{
    const QTemporaryDir folder;
    const Bytes jfif = writeJpeg(37, 23, 1, grey(37, 23));
    ASSERT_EQ(jfif[3], 0xE0); // the writer starts with a JFIF segment
    const Bytes exif = exifJpeg(1021, 7);
    ASSERT_EQ(exif[3], 0xE1);
    // The length field promises 602 bytes, but the file ends at byte 300, so following it leads
    // past the end.
    Bytes cutJpeg = exif;
    cutJpeg.resize(300); // inside the Exif segment, before the frame header
    Bytes garbageJpeg { 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F' };
    // The first segment claims 16 bytes, so the next marker is due at byte 20, where 0x5A stands
    // instead of 0xFF.
    garbageJpeg.resize(64, 0x5A);
    Bytes bmp { 'B', 'M' };
    bmp.resize(64, 0);
    Bytes short23 = pngHeader(640, 480);
    // One byte short of the end of the height field.
    short23.resize(23);
    struct Case {
        const char* name;
        Bytes bytes;
        Measured expected;
    };
    // A failed case expects -7 twice, that is, untouched fields. The width 0x80000000 is 2^31, one
    // more than an int can hold, and has to be refused instead of turning negative.
    const Case cases[] = {
        { "PNG", pngHeader(640, 480), { true, 640, 480 } },
        { "PNG beyond 2^31 - 1", pngHeader(0x80000000u, 3), { false, -7, -7 } },
        { "GIF, little-endian 20 03 58 02", gifHeader(800, 600), { true, 800, 600 } },
        { "JFIF JPEG", jfif, { true, 37, 23 } },
        { "Exif JPEG", exif, { true, 1021, 7 } },
        { "JPEG cut before its frame header", cutJpeg, { false, -7, -7 } },
        { "JPEG start followed by garbage", garbageJpeg, { false, -7, -7 } },
        { "23 bytes", short23, { false, -7, -7 } },
        { "BMP", bmp, { false, -7, -7 } },
    };
    int index = 0;
    for (const auto& c : cases) {
        // All files end in .img, so the format can be told only by their content. The Cyrillic
        // name checks that a UTF-8 path finds its file.
        const QString path = folder.filePath(QStringLiteral("картинка-%1.img").arg(index++));
        writeFile(path, c.bytes);
        const Measured measured = measure(path);
        EXPECT_EQ(measured.read, c.expected.read) << c.name;
        EXPECT_EQ(measured.width, c.expected.width) << c.name;
        EXPECT_EQ(measured.height, c.expected.height) << c.name;
    }
    const Measured missing = measure(folder.filePath(QStringLiteral("нет.png")));
    EXPECT_FALSE(missing.read);
    EXPECT_FALSE(measure(QString()).read);
}

// An image of 640 × 480 pixels, its file in the program folder.
RImageData pngImage(const RVector& u, const RVector& v)
{
    writeFile(programFolder() + QStringLiteral("plan.png"), pngHeader(640, 480));
    // The insertion point is (10,20); u and v are the steps of one pixel along a row and from row
    // to row.
    return RImageData((programFolder() + QStringLiteral("plan.png")).toStdString(),
        RVector(10, 20, 0), u, v, 50, 50, 0);
}

TEST(ImageEntity, OutlineFollowsTheStepsOfOnePixel)
{
    struct Case {
        const char* name;
        RVector u;
        RVector v;
        const char* corners;
        const char* box;
    };
    // At 0.1 per pixel the sides are 64 and 48 long. The corners run from the insertion point
    // along u, then v, then back. In the turned case u leads up to (10,84) and v left to x = 10 -
    // 48 = -38, so the insertion point is no longer the box's minimum.
    const Case cases[] = {
        { "upright", RVector(0.1, 0), RVector(0, 0.1), "(10,20)(74,20)(74,68)(10,68)",
            "(10,20)(74,68)" },
        { "turned by a quarter", RVector(0, 0.1), RVector(-0.1, 0),
            "(10,20)(10,84)(-38,84)(-38,20)", "(-38,20)(10,84)" },
        { "mirrored: v turns clockwise from u", RVector(0.1, 0), RVector(0, -0.1),
            "(10,20)(74,20)(74,-28)(10,-28)", "(10,-28)(74,20)" },
    };
    for (const auto& c : cases) {
        const RImageData image = pngImage(c.u, c.v);
        EXPECT_EQ(RecordingExporter::points(image.getReferencePoints(0)), c.corners) << c.name;
        EXPECT_EQ(boxText(image.getBoundingBox(false)), c.box) << c.name;
    }

    const RImageData image = pngImage(RVector(0.1, 0), RVector(0, 0.1));
    EXPECT_DOUBLE_EQ(image.getWidth(), 64);
    EXPECT_DOUBLE_EQ(image.getHeight(), 48);
    // The point lies below the lower side y = 20 and between its ends, so the distance is 20 -
    // 11.5 = 8.5.
    EXPECT_DOUBLE_EQ(image.getDistanceTo(RVector(30, 11.5), true, 0, false, 0), 8.5);
    EXPECT_TRUE(image.intersectsWith(RLine(0, 30, 20, 30)));
    // This line lies wholly inside the image and meets none of its sides, so only the outline
    // counts, not the area. The line before crosses the left side at x = 10.
    EXPECT_FALSE(image.intersectsWith(RLine(20, 30, 30, 40)));
    EXPECT_EQ(image.getPointOnEntity(), RVector(10, 20, 0));

    // The file's current header decides.
    writeFile(programFolder() + QStringLiteral("plan.png"), pngHeader(100, 50));
    // The same image object now measures 100 * 0.1 by 50 * 0.1, so its box ends at (20,25).
    EXPECT_EQ(boxText(image.getBoundingBox(false)), "(10,20)(20,25)");
}

TEST(ImageEntity, TransformsAndGrips)
{
    RImageData image = pngImage(RVector(0.1, 0), RVector(0, 0.1));
    // The point is the insertion corner itself, and even that cannot be dragged.
    EXPECT_FALSE(image.moveReferencePoint(RVector(10, 20), RVector(0, 0)));
    RPolyline everywhere;
    for (const RVector& p : { RVector(-1e3, -1e3), RVector(1e3, -1e3), RVector(1e3, 1e3) })
        everywhere.AppendVertex(p, 0);
    everywhere.SetClosed(true);
    // The triangle holds the corners (74,20) and (74,68), yet an image does not stretch: the
    // result is false and the insertion point stays.
    EXPECT_FALSE(image.stretch(everywhere, RVector(1, 1)));
    EXPECT_EQ(RecordingExporter::points(image.getReferencePoints(0)).substr(0, 7), "(10,20)");

    EXPECT_TRUE(image.rotate(std::numbers::pi / 2, RVector(0, 0)));
    // A quarter turn about the origin takes (10,20) to (-20,10). u and v are turned as directions,
    // without regard to the centre. The tolerance is needed because the cosine of pi/2 is not
    // exactly 0 in floating point.
    EXPECT_TRUE(image.getInsertionPoint().AlmostEquals(RVector(-20, 10), 1e-12));
    EXPECT_TRUE(image.getU().AlmostEquals(RVector(0, 0.1), 1e-12));
    EXPECT_TRUE(image.getV().AlmostEquals(RVector(-0.1, 0), 1e-12));

    RImageData scaled = pngImage(RVector(0.1, 0), RVector(0, 0.1));
    EXPECT_TRUE(scaled.scale(RVector(2, 3, 1), RVector(10, 10)));
    // Scaling about (10,10) moves y from 20 to 10 + 3 * 10 = 40. The pixel steps become 0.2 and
    // 0.3, so the sides are 128 and 144 and the box ends at (138,184).
    EXPECT_EQ(boxText(scaled.getBoundingBox(false)), "(10,40)(138,184)");

    RImageData mirrored = pngImage(RVector(0.1, 0), RVector(0, 0.1));
    // The axis is the horizontal line y = 5, so y = 20 becomes -10. v is reversed as well, which
    // makes the image extend down to -10 - 48 = -58.
    EXPECT_TRUE(mirrored.mirror(RVector(0, 5), RVector(1, 5)));
    EXPECT_EQ(RecordingExporter::points(mirrored.getReferencePoints(0)),
        "(10,-10)(74,-10)(74,-58)(10,-58)");

    RImageData moved = pngImage(RVector(0.1, 0), RVector(0, 0.1));
    EXPECT_TRUE(moved.move(RVector(-10, 5)));
    EXPECT_EQ(boxText(moved.getBoundingBox(false)), "(0,25)(64,73)");
}

TEST(ImageEntity, MissingFileCollapsesOntoTheInsertionPoint)
{
    auto document = makeTestDocument();
    const RImageEntity entity(document.get(),
        RImageData(
            "нет\\такого.png", RVector(3.5, -2), RVector(0.1, 0), RVector(0, 0.1), 50, 50, 0));
    // The size is 0 by 0, so u and v add nothing and all four corners fall on the insertion point.
    EXPECT_EQ(boxText(entity.getBoundingBox(false)), "(3.5,-2)(3.5,-2)");
    EXPECT_EQ(RecordingExporter::points(entity.getReferencePoints(0)),
        "(3.5,-2)(3.5,-2)(3.5,-2)(3.5,-2)");
    EXPECT_EQ(entity.getData().getWidth(), 0);
    EXPECT_EQ(entity.getData().getHeight(), 0);
    // Not the distance to the insertion point, which would be about 140: an image without a size
    // answers with the huge value 1e300.
    EXPECT_EQ(entity.getDistanceTo(RVector(100, 100), true, 0, false, 0), 1e300);
    // A name that leads to no file is kept as it was stored, backslash included.
    EXPECT_EQ(entity.getData().getFileName(), "нет\\такого.png");
    EXPECT_EQ(entity.getType(), REntity::TypeImage);

    RecordingExporter exporter(document.get());
    entity.exportEntity(exporter, false, false);
    EXPECT_TRUE(exporter.calls.empty());
}

// Makes an empty folder the current one while it lives, so that relative names find
// nothing there.
class EmptyCurrentFolder {
public:
    // Members are initialised before this body runs, so m_previous already holds the old folder
    // when the current one changes.
    EmptyCurrentFolder() { QDir::setCurrent(m_folder.path()); }
    // The body runs before the members are destroyed, so the temporary folder is no longer the
    // current one when QTemporaryDir removes it.
    ~EmptyCurrentFolder() { QDir::setCurrent(m_previous); }
    EmptyCurrentFolder(const EmptyCurrentFolder&) = delete;
    EmptyCurrentFolder& operator=(const EmptyCurrentFolder&) = delete;

private:
    QString m_previous = QDir::currentPath();
    QTemporaryDir m_folder;
};

TEST(ImageEntity, FileIsLookedUpBesideTheDrawingThenInTheProgramFolder)
{
    const EmptyCurrentFolder current;
    const QTemporaryDir drawings;
    auto document = makeTestDocument();
    // The drawing itself is not written; its name alone tells the folder in which images are
    // looked for.
    document->SetFileName(drawings.filePath(QStringLiteral("чертёж.dxf")).toStdString());
    writeFile(drawings.filePath(QStringLiteral("Виды/Логотип.GIF")), gifHeader(800, 600));
    // The same relative name as beside the drawing, apart from case, but with another size: a
    // width of 800 or 16 tells which of the two was taken.
    writeFile(programFolder() + QStringLiteral("виды/логотип.gif"), gifHeader(16, 16));
    writeFile(programFolder() + QStringLiteral("Схемы/Ввод.PNG"), pngHeader(640, 480));
    struct Case {
        const char* name;
        std::string stored;
        int width;
        QString found;
    };
    // A width of 0 with an empty found path means that no file was found and the stored name
    // stays. The absolute name from another machine fails at this point because only its last part
    // is looked for, directly in the folders, and both logo files lie in a subfolder.
    const Case cases[] = {
        { "beside the drawing first, backslashes and case aside", "ВИДЫ\\логотип.gif", 800,
            drawings.filePath(QStringLiteral("Виды/Логотип.GIF")) },
        { "an absolute name from another machine by its file name", "C:\\Проекты\\логотип.GIF", 0,
            QString() },
        { "then the program folder", "схемы\\ввод.png", 640,
            programFolder() + QStringLiteral("Схемы/Ввод.PNG") },
        { "an existing absolute name as stored",
            (programFolder() + QStringLiteral("виды/логотип.gif")).toStdString(), 16,
            programFolder() + QStringLiteral("виды/логотип.gif") },
    };
    // As a drawing file is read: the image is made, then given its file's name.
    auto imageNamed = [&](const std::string& name) {
        RImageEntity entity(document.get(),
            RImageData(std::string(), RVector(0, 0), RVector(1, 0), RVector(0, 1), 50, 50, 0));
        entity.getData().setFileName(name);
        return entity;
    };
    for (const auto& c : cases) {
        const RImageEntity entity = imageNamed(c.stored);
        EXPECT_EQ(entity.getData().getImageSize().width, c.width) << c.name;
        // Once found, the image reports the path as it is spelled on disk, not as it was stored.
        const std::string expectedName = c.found.isEmpty() ? c.stored : c.found.toStdString();
        EXPECT_EQ(entity.getData().getFileName(), expectedName) << c.name;
    }

    // The file name alone of an absolute name is found beside the drawing.
    writeFile(drawings.filePath(QStringLiteral("логотип.gif")), gifHeader(320, 200));
    const RImageEntity windowsName = imageNamed("C:\\Проекты\\ЛОГОТИП.gif");
    // The name that failed above now succeeds, because a file of that name lies directly in the
    // drawing's folder.
    EXPECT_EQ(windowsName.getData().getImageSize().width, 320);
    EXPECT_EQ(windowsName.getData().getFileName(),
        drawings.filePath(QStringLiteral("логотип.gif")).toStdString());
}

TEST(ImageEntity, AnUnreadableFileIsReportedAndKeepsTheSize)
{
    const QString path = programFolder() + QStringLiteral("план.png");
    writeFile(path, pngHeader(640, 480));
    const RImageData image(
        path.toStdString(), RVector(0, 0), RVector(1, 0), RVector(0, 1), 50, 50, 0);
    // The good header has to be read before the file is replaced, since this is the size kept
    // later.
    EXPECT_EQ(image.getImageSize().width, 640);

    Bytes bmp { 'B', 'M' };
    bmp.resize(64, 0);
    writeFile(path, bmp);
    // Collects the reported failures from here on, so that the test can count them.
    const InternalCheck::Capture capture;
    const RImageSize size = image.getImageSize();
    // The file exists but its header is of no known format. The last size read stays in force, and
    // the problem is reported once.
    EXPECT_EQ(size.width, 640);
    EXPECT_EQ(size.height, 480);
    EXPECT_EQ(capture.failures().size(), 1u);

    // A copy refreshes its source first: the same report again, the size copied.
    const RImageData copy(image);
    // The count adds up over the life of the capture: one report from getImageSize and one from
    // copying.
    EXPECT_EQ(capture.failures().size(), 2u);
    EXPECT_EQ(copy.getImageSize().width, 640);
}

} // namespace
