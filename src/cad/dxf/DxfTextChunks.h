#ifndef KVX_CAD_DXF_DXFTEXTCHUNKS_H
#define KVX_CAD_DXF_DXFTEXTCHUNKS_H

#include <string>
#include <vector>

/// A long text of a DXF record cut into the pieces of at most `limit` bytes that the record
/// carries one after the other. A piece never ends inside a "\U+hhhh" escape, inside any other
/// backslash code's first two characters or inside the bytes of one UTF-8 character, so that
/// a reader that decodes piece by piece reads the same text. An empty text is one empty piece.
std::vector<std::string> DxfTextChunks(const std::string& text, std::size_t limit = 250);

#endif
