// Reads arbitrary bytes as the settings profile (KVX.ini) into the default transit and project
// settings, as the program does at start-up, and writes what was read into a second profile.
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/UIConfigProfile.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

/// The path of a file of the fuzzer's own, removed when it exits.
QString FilePath(QTemporaryFile& file)
{
    if (!file.open())
        std::abort();
    return file.fileName();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryFile profile;
    static QTemporaryFile written;
    static const QString path = FilePath(profile);
    static const QString writtenPath = FilePath(written);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    CJBSTransitUIConfig transit;
    CJBSProjectUIConfig project;
    UIConfigProfile::load(QSettings(path, QSettings::IniFormat),
        { QStringLiteral("fonts/romans.cxf") }, QStringLiteral("A3.dxf"), transit, project);

    QSettings writtenProfile(writtenPath, QSettings::IniFormat);
    writtenProfile.clear();
    UIConfigProfile::save(writtenProfile, transit, project);
    return 0;
}
