#ifndef KVX_XML_WRITEDIGEST_H
#define KVX_XML_WRITEDIGEST_H

#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace XML {

/// What a Writer is asked to write, folded into 128 bits: the elements open where it begins,
/// then each call in order with its names and values as the caller gives them (numbers by
/// their bits, texts by their UTF-16 units or bytes), without making their text. Two writes
/// that give the same digest write the same text; two that would write different texts give
/// the same digest with a chance of about one in 2^128. Taking a digest costs a fraction of
/// making the text: no number is formatted, no text converted to UTF-8 or escaped.
class WriteDigest {
public:
    struct Value {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        friend bool operator==(const Value&, const Value&) = default;
    };

    /// The calls of a Writer, each added as its kind and then its parts.
    enum class Call : char {
        /// An element open where the writing begins.
        Open = 'O',
        Declaration = 'D',
        Start = 'S',
        Bytes = 'B',
        Text = 'T',
        Integer = 'I',
        Number = 'N',
        EndStartTag = '>',
        End = 'E',
        LineBreak = 'L'
    };

    WriteDigest();

    void addCall(Call call) { addRaw(&call, sizeof call); }
    /// A text of bytes, with its length: the adding of two texts never equals that of one.
    void addBytes(std::string_view bytes);
    /// A text of UTF-16 units, with its length.
    void addText(QStringView text);
    void addInteger(std::int32_t value) { addRaw(&value, sizeof value); }
    void addNumber(double value) { addRaw(&value, sizeof value); }

    /// The digest of everything added since the last take (or since the digest was made);
    /// what is added next starts a new one.
    Value take();

private:
    void addRaw(const void* data, std::size_t size)
    {
        if (size > m_buffer.size() - m_used)
            addLong(data, size);
        else {
            std::memcpy(m_buffer.data() + m_used, data, size);
            m_used += size;
        }
    }
    /// addRaw() of more than the buffer holds from `m_used` on.
    void addLong(const void* data, std::size_t size);
    /// Folds the buffer's bytes into `m_value` and empties it.
    void fold();

    /// Added bytes not folded yet.
    std::array<char, 4096> m_buffer {};
    std::size_t m_used = 0;
    /// The digest of the bytes folded so far.
    Value m_value;
};

} // namespace XML

#endif
