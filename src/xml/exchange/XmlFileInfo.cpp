#include "xml/exchange/XmlFileInfo.h"

#include "xml/exchange/CDRNXMLio.h"

QList<XmlFileInfo> InspectXmlFiles(CDRNStorage* storage, const QStringList& names)
{
    QList<XmlFileInfo> infos;
    CDRNXMLio detection(storage);
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        XmlFileInfo info;
        info.fileName = name;
        info.kind = detection.DetectXmlKind(name);
        // A file of no known kind reads no root texts: an earlier file's are not passed on.
        if (info.kind != ExchangeFileKind::Unknown) {
            info.rootProjectUid = detection.GetRootProjectUid();
            info.rootName = detection.GetRootName();
        }
        infos.append(info);
    }
    return infos;
}
