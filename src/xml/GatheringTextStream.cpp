/*
 * Copies text into the room a subclass provides, after WriteWithCrLf has put in the CRs.
 */
#include "xml/GatheringTextStream.h"

#include "xml/LineEnds_p.h"

#include <cstring>

namespace XML {

void GatheringTextStream::Write(std::string_view data)
{
    WriteWithCrLf(data, [this](std::string_view piece) { append(piece); });
}

void GatheringTextStream::WriteWithoutLineFeed(std::string_view data)
{
    append(data);
}

void GatheringTextStream::append(std::string_view piece)
{
    char* at = Room(piece.size());
    // An empty view may hold a null pointer, which memcpy must not get even for 0 bytes.
    if (!piece.empty())
        std::memcpy(at, piece.data(), piece.size());
    Commit(at + piece.size());
}

} // namespace XML
