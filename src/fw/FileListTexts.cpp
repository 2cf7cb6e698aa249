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
    // Folders show no size. The traditional units are the ones the locale names in its own
    // language ("2,21 КБ"); the binary-prefix ones ("KiB") it has in English only.
    return file.isDir() ? QString() : QLocale().formattedDataSize(file.size(), 2, QLocale::DataSizeTraditionalFormat);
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
