#ifndef KVX_MODEL_FORMATNUMBEREDLIST_H
#define KVX_MODEL_FORMATNUMBEREDLIST_H

#include <QString>
#include <QStringList>

/// `prefix` followed, for each text i counted from 1, by a line feed and "i. text"; the
/// empty text when `texts` is empty or holds only empty texts.
QString FormatNumberedList(const QStringList& texts, const QString& prefix);

#endif
