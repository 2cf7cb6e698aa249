/*
 * Describes one headless screen as JSON, writes that to a file in the given folder and returns the
 * platform string that points Qt's offscreen plugin at the file.
 */
#include "support/OffscreenScreen.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray offscreenPlatform(const QString& folder, QSize size)
{
    const QJsonObject screen {
        { QStringLiteral("name"), QStringLiteral("OffscreenScreen") },
        { QStringLiteral("x"), 0 },
        { QStringLiteral("y"), 0 },
        { QStringLiteral("width"), size.width() },
        { QStringLiteral("height"), size.height() },
        { QStringLiteral("logicalDpi"), 96 },
        { QStringLiteral("logicalBaseDpi"), 96 },
        { QStringLiteral("dpr"), 1 },
    };
    const QJsonObject configuration {
        { QStringLiteral("synchronousWindowSystemEvents"), false },
        { QStringLiteral("windowFrameMargins"), true },
        { QStringLiteral("screens"), QJsonArray { screen } },
    };
    // The size is part of the name, so screens of different sizes can share a folder: 800 by 600
    // gives screen-800x600.json, and asking for that size again rewrites it.
    const QString path = QDir(folder).filePath(QStringLiteral("screen-%1x%2.json").arg(size.width()).arg(size.height()));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(configuration).toJson());
    return "offscreen:configfile=" + QFile::encodeName(path);
}
