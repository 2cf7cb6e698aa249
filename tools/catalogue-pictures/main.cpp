// Draws every picture the built-in catalogue names into the folder given on the command line,
// from the catalogue's own sizes: kvx_catalogue_pictures <program folder>.
#include "CataloguePictures.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "picture/JpegWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

// Returns 2 for wrong usage and 1 at the first picture that can't be written, leaving the pictures
// before it in the folder.
int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin when constructed;
    // offscreen lets the tool draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Checked after construction because QGuiApplication takes the options it knows out of argc
    // and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvx_catalogue_pictures <program folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const std::vector<CataloguePicture> pictures = cataloguePictures(BuiltinCatalogue::generated());
    for (const CataloguePicture& picture : pictures) {
        const QImage image = drawCataloguePicture(picture);
        std::vector<uint8_t> rows;
        // Copied row by row since QImage pads its scan lines to four bytes: 101 pixels take 303
        // bytes in a line of 304.
        for (int y = 0; y < image.height(); ++y)
            rows.insert(rows.end(), image.constScanLine(y), image.constScanLine(y) + image.width() * 3);
        const std::vector<uint8_t> bytes = writeJpeg(image.width(), image.height(), 3, rows, 85);
        const QString path = folder.filePath(QString::fromStdString(picture.path));
        QFile file(path);
        // The folder has to exist before the file can be opened, and a short write counts as a
        // failure too.
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
            || file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("%zu catalogue pictures drawn\n", pictures.size());
    return 0;
}
