#include "fw/FileListTexts.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QLocale>

#include <algorithm>

namespace fw {

QVariant FileListTexts::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || (index.column() != SizeColumn && index.column() != DateColumn))
        return QIdentityProxyModel::data(index, role);
    const QFileInfo file = files->fileInfo(mapToSource(index));
    if (index.column() == DateColumn)
        return dateText(file.lastModified());
    // Folders show no size.
    return file.isDir() ? QString() : QLocale().formattedDataSize(file.size());
}

QString FileListTexts::dateText(const QDateTime& time)
{
    return QLocale().toString(time, QStringLiteral("d MMM yyyy HH:mm"));
}

int FileListTexts::widestDateText(const QFontMetrics& metrics)
{
    int widest = 0;
    for (int month = 1; month <= 12; ++month)
        widest = std::max(widest, metrics.horizontalAdvance(dateText(QDateTime(QDate(2026, month, 28), QTime(23, 58)))));
    return widest;
}

} // namespace fw
