/*
 * Fills a buffer with one colour, encodes it as JPEG and writes the bytes out, with GoogleTest
 * assertions on the folder, the open and the write.
 */
#include "support/PlainPictureFile.h"

#include "picture/JpegWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

void writePlainPictureFile(const QString& path, const QColor& colour)
{
    std::vector<uint8_t> rows;
    for (int i = 0; i < 24 * 16; ++i)
        rows.insert(rows.end(), { uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue()) });
    const std::vector<uint8_t> bytes = writeJpeg(24, 16, 3, rows, 90);
    QFile file(path);
    // A failed ASSERT returns from this function only; the calling test runs on.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath())) << path.toStdString();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
}
