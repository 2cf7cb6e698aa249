#ifndef KVX_XML_EXCHANGE_XMLFILEINFO_H
#define KVX_XML_EXCHANGE_XMLFILEINFO_H

#include "xml/exchange/ExchangeFormat.h"

#include <QList>
#include <QString>
#include <QStringList>

class CDRNStorage;

/// What the kind detection found in one exchange file: its kind and, for a transit or a
/// group of cables and pipes, the unique id and name of the project its root names (empty
/// otherwise).
struct XmlFileInfo {
    QString fileName;
    ExchangeFileKind kind = ExchangeFileKind::Unknown;
    QString rootProjectUid;
    QString rootName;
};

/// What the kind detection over `storage` finds in each of `names`, empty names skipped, in
/// their order. A file of no known kind gets empty root texts.
QList<XmlFileInfo> InspectXmlFiles(CDRNStorage* storage, const QStringList& names);

#endif
