/*
 * Supplies pictures from a map shared by the whole program or by decoding a file on each call.
 * What FromFile() reads never enters the map, and failures come back as null images.
 */
#include "ui/controls/HtmlPictures.h"

#include "picture/BitmapInfoHeader.h"
#include "picture/CJpegPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <map>

namespace HtmlPictures {

namespace {

std::map<int, QImage>& registry()
{
    // Created on first use, so pictures can be registered even during static initialisation.
    static std::map<int, QImage> pictures;
    return pictures;
}

} // namespace

void Register(int id, const QImage& image)
{
    if (image.isNull())
        registry().erase(id);
    else
        registry()[id] = image;
}

QImage Resource(int id)
{
    const auto found = registry().find(id);
    return found == registry().end() ? QImage() : found->second;
}

QImage FromFile(const QString& path)
{
    // Only regular files: a device or a pipe named in markup could block the reading.
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QImage();
    // These two bytes open a JPEG file. peek() leaves the position at the start, so the image
    // reader below still sees the whole file.
    if (file.peek(2) == QByteArray("\xFF\xD8", 2)) {
        CJpegPicture picture;
        return picture.LoadFile(path) ? picture.ToImage() : QImage();
    }
    QImageReader reader(&file);
    const QSize size = reader.size();
    // The size is checked before any pixels are decoded, at 4 bytes each: 10000 × 5000 counts as
    // 200,000,000 bytes. A format that does not tell its size beforehand is refused.
    if (!size.isValid() || std::int64_t(size.width()) * size.height() * 4 > std::int64_t(MaxBitmapBytes))
        return QImage();
    QImage image;
    return reader.read(&image) ? image : QImage();
}

} // namespace HtmlPictures
