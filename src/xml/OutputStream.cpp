/*
 * Gives streams that gather nothing a scratch buffer for Room, which Commit then writes out in one
 * call.
 */
#include "xml/OutputStream.h"

namespace XML {

char* OutputStream::MakeRoom(std::size_t size)
{
    if (m_scratch.size() < size)
        m_scratch.resize(size);
    m_inScratch = true;
    return m_scratch.data();
}

void OutputStream::commitScratch(const char* end)
{
    // Cleared before the write, so that the flag is right even when the write throws.
    m_inScratch = false;
    WriteWithoutLineFeed(std::string_view(m_scratch.data(), static_cast<std::size_t>(end - m_scratch.data())));
}

} // namespace XML
