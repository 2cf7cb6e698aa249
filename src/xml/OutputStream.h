#ifndef KVX_XML_OUTPUTSTREAM_H
#define KVX_XML_OUTPUTSTREAM_H

#include <cstddef>
#include <string>
#include <string_view>

namespace XML {

/// Sink of the bytes that a writer produces.
class OutputStream {
public:
    virtual ~OutputStream() = default;

    /// Writes every byte of `data`; throws FileException when they cannot all be written.
    virtual void Write(std::string_view data) = 0;
    /// Write() for `data` that holds no line feed, which a stream that converts line ends
    /// need not search for.
    virtual void WriteWithoutLineFeed(std::string_view data) { Write(data); }

    /// Room for up to `size` bytes that hold no line feed: the caller writes them at the
    /// pointer returned and hands them over with Commit, before any other call on the
    /// stream. A stream that gathers its bytes gives the room in them, so that a writer's
    /// bytes are copied once and without a call through the stream's table.
    char* Room(std::size_t size)
    {
        return size <= static_cast<std::size_t>(m_roomEnd - m_next) ? m_next : MakeRoom(size);
    }
    /// Hands over the bytes written in the room that Room returned, up to `end`.
    void Commit(char* end)
    {
        if (m_inScratch)
            commitScratch(end);
        else
            m_next = end;
    }

protected:
    /// Room() when fewer than `size` bytes are free from `m_next` to `m_roomEnd`: a stream
    /// that gathers its bytes hands the gathered ones on, sets the two to room for at least
    /// `size` bytes and returns `m_next`. The default gives a buffer of its own, whose bytes
    /// Commit writes with WriteWithoutLineFeed.
    virtual char* MakeRoom(std::size_t size);

    /// The free bytes of a stream that gathers its bytes: the next byte goes at `m_next`,
    /// there is room up to `m_roomEnd`. Both null in a stream that does not gather.
    char* m_next = nullptr;
    char* m_roomEnd = nullptr;

private:
    void commitScratch(const char* end);

    /// The default room, and whether the room handed out last lies in it.
    std::string m_scratch;
    bool m_inScratch = false;
};

} // namespace XML

#endif
