#ifndef KVX_XML_LINEENDS_P_H
#define KVX_XML_LINEENDS_P_H

#include <string_view>

namespace XML {

/// Hands `data` to `writeRaw` in pieces, with a CR put before every LF, as a text-mode file
/// writes it.
template <typename WriteRaw> void WriteWithCrLf(std::string_view data, WriteRaw&& writeRaw)
{
    for (;;) {
        const std::size_t lineFeed = data.find('\n');
        if (lineFeed == std::string_view::npos) {
            if (!data.empty())
                writeRaw(data);
            return;
        }
        if (lineFeed > 0)
            writeRaw(data.substr(0, lineFeed));
        writeRaw(std::string_view("\r\n"));
        data.remove_prefix(lineFeed + 1);
    }
}

} // namespace XML

#endif
