/*
 * Grabs a widget into a PNG file when a folder is configured; a null widget or failed save gives
 * an empty path.
 */
#include "support/UiSnapshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

QString saveUiSnapshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("KVX_UI_SNAPSHOTS");
    if (folder.isEmpty() || !widget || !QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    return widget->grab().save(path, "PNG") ? path : QString();
}
