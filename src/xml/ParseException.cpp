/*
 * Carries the error code and place of a failed parse, and maps the code to a fixed text.
 */
#include "xml/ParseException.h"

namespace XML {

ParseException::ParseException(
    ParseError code, std::int64_t line, std::int64_t column, std::int64_t offset, Malformation malformation)
    : code(code)
    , line(line)
    , column(column)
    , offset(offset)
    , malformation(malformation)
{
}

const char* ParseException::Message() const
{
    switch (code) {
    case ParseError::None:
        return "no error";
    case ParseError::NotWellFormed:
        return "not well-formed";
    case ParseError::InvalidValue:
        return "invalid value";
    case ParseError::PrematureEof:
        return "premature eof";
    case ParseError::TooLong:
        return "value too long";
    }
    // Reached only by a value outside the enumerators. Leaving out a default lets compilers point
    // out an enumerator without a case.
    return "unknown error";
}

} // namespace XML
