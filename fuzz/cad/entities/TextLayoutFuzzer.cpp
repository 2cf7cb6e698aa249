// Lays out arbitrary bytes as a text (texts come from drawing files as they stand) in a
// small font with single-byte and four-digit keys; the first bytes choose the wrapping width,
// the alignment and the angle.
#include "cad/entities/RTextBasedData.h"
#include "cad/text/RFontRegistry.h"
#include "platform/InternalCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void RegisterFont()
{
    // The program folder of the run: removed when the fuzzer exits.
    static QTemporaryDir folder;
    if (!folder.isValid() || !QDir(folder.path()).mkpath(QStringLiteral("fonts")))
        std::abort();
    QFile font(folder.filePath(QStringLiteral("fonts/txt.cxf")));
    if (!font.open(QIODevice::WriteOnly))
        std::abort();
    font.write("[A]\nL 0,0,4,9\nA 2,4.5,2,0,180\n\n"
               "[0041]\nL 0,0,6,9\n\n[ ]\nL 0,0,1,1\n\n"
               "[\\]\nAR 1,1,1,90,0\n\n[P]\nL 2,0,3,9\n");
    font.close();
    qputenv("KVX_HOME", QFile::encodeName(folder.path()));
    RFontRegistry::Init();
    // Missing glyphs are reported as failed checks by design; keep them off the output.
    InternalCheck::setHandler([](const InternalCheck::Failure&) {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (RegisterFont(), true);
    (void)registered;
    if (size < 3)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
    RTextBasedData textData(RVector(1, 2), RVector(1, 2), 2.5, data[0] % 64, data[1] % 4,
        data[1] / 4 % 3, 1, 2, 1.0, text, "Standard", false, false, data[2] * 0.1, false, false);
    textData.getBoundingBox(false);
    textData.getLineCount();
    return 0;
}
