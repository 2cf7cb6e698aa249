#ifndef KVX_FW_FILELISTTEXTS_H
#define KVX_FW_FILELISTTEXTS_H

#include <QIdentityProxyModel>

class QDateTime;
class QFontMetrics;

namespace fw {

/// The file list of Qt's file dialog with the sizes and the modification times of its files
/// written in the default locale, months by name. Qt's own list writes them in the system's
/// locale, which need not be the program's language.
class FileListTexts : public QIdentityProxyModel {
    Q_OBJECT
public:
    /// The columns of the file list.
    enum Column { NameColumn = 0, SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    /// A modification time as the list shows it: day, month's short name, year, time.
    static QString dateText(const QDateTime& time);
    /// The width, in the font of `metrics`, that every date of the year takes.
    static int widestDateText(const QFontMetrics& metrics);
};

} // namespace fw

#endif
