#include "platform/TransferFileName.h"

#include "platform/PathHelpers.h"

namespace {

/// The longest file name the file systems take, in bytes of the local encoding (UTF-8).
const qsizetype maxNameBytes = 255;

qsizetype encodedSize(const QString& text)
{
    return text.toUtf8().size();
}

} // namespace

QString safeTransferFileName(const QString& name)
{
    const qsizetype separator = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    QString base = SanitizeFileName(name.mid(separator + 1));
    for (QChar& c : base) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return QString();
    if (encodedSize(base) <= maxNameBytes)
        return base;
    // Too long: the stem loses characters from its end, the extension stays when it fits.
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    QString extension = dot > 0 ? base.mid(dot) : QString();
    if (encodedSize(extension) >= maxNameBytes)
        extension.clear();
    QString stem = base.left(base.size() - extension.size());
    while (!stem.isEmpty() && encodedSize(stem) + encodedSize(extension) > maxNameBytes)
        stem.chop(stem.back().isLowSurrogate() && stem.size() > 1 ? 2 : 1);
    return stem + extension;
}
