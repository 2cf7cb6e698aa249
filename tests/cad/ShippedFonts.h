#ifndef KVX_TESTS_CAD_SHIPPEDFONTS_H
#define KVX_TESTS_CAD_SHIPPEDFONTS_H

// The stroke fonts the program ships, installed into a test's own program folder so that
// texts and labels lay out with real glyphs. The including target defines KVX_RESOURCES_DIR
// as the repository's resources folder.

#include "cad/text/RFontRegistry.h"

#include <QDir>
#include <QFile>
#include <QString>

/// Copies the shipped ".cxf" files into the "fonts" folder of `programFolder` (with its
/// trailing '/') and registers the fonts found there.
inline void InstallShippedFonts(const QString& programFolder)
{
    const QString source = QStringLiteral(KVX_RESOURCES_DIR "/fonts/");
    const QString target = programFolder + QStringLiteral("fonts/");
    QDir().mkpath(target);
    for (const QString& name : QDir(source).entryList({ QStringLiteral("*.cxf") }))
        QFile::copy(source + name, target + name);
    RFontRegistry::Clear();
    RFontRegistry::Init();
}

#endif
