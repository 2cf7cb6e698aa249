#include "xml/state/TransitStateText.h"

#include "xml/TextOutputStream.h"
#include "xml/Writer.h"
#include "xml/state/StateDumpWriter_p.h"

QByteArray TransitStateText(const CJBSTransit& transit)
{
    // Room for a designed transit of a few hundred modules.
    XML::TextOutputStream stream(64 * 1024);
    XML::Writer writer(stream, { StateDumpWriter::projectElement });
    StateDumpWriter(writer).writeTransit(transit);
    return stream.Take();
}
