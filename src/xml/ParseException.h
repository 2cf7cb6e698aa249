#ifndef KVX_XML_PARSEEXCEPTION_H
#define KVX_XML_PARSEEXCEPTION_H

#include <cstdint>

namespace XML {

/// Why reading stopped.
enum class ParseError : std::int32_t {
    None = 0,
    NotWellFormed = 1,
    InvalidValue = 2,
    PrematureEof = 3,
    /// A name, attribute value, element text or start tag longer than the parser reads.
    TooLong = 4,
};

/// What made the input not well-formed, where the parser tells it apart.
enum class Malformation : std::int32_t {
    /// Anything else: a byte that breaks UTF-8 or a NUL, a tag or markup the parser cannot read.
    Other = 0,
    /// An attribute whose name ends without an equals sign and a value.
    AttributeWithoutValue = 1,
    /// An attribute given twice in one tag.
    AttributeTwice = 2,
    /// An end tag that does not name the element it closes.
    EndTagOfAnotherElement = 3,
};

/// Thrown by the parser on any error, with the place where reading stopped.
class ParseException {
public:
    ParseException(ParseError code, std::int64_t line, std::int64_t column, std::int64_t offset,
        Malformation malformation = Malformation::Other);
    virtual ~ParseException() = default;

    /// "no error", "not well-formed", "invalid value", "premature eof" or "value too long".
    virtual const char* Message() const;

    ParseError code;
    std::int64_t line; ///< counted from 1
    std::int64_t column; ///< counted from 1, in characters
    std::int64_t offset; ///< bytes read so far
    /// For NotWellFormed, what was malformed.
    Malformation malformation;
};

} // namespace XML

#endif
