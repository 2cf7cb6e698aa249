#ifndef KVX_XML_HANDLERENTRY_H
#define KVX_XML_HANDLERENTRY_H

#include <cstddef>
#include <cstdint>

namespace XML {

class ElementContext;

/// Called for an element that an entry names, with the entry's data when that is not null,
/// otherwise the data of the Parse or ParseContent call that found the entry.
using ElementCallback = void (*)(ElementContext& element, void* data);

/// Receives character data, comments or CDATA sections in pieces of at most 2048 bytes,
/// as written in the file; a piece of length 0 ends each run.
using TextCallback = void (*)(const char* text, std::size_t length, void* data);

/// One entry of a handler table. A table is an array of entries read in order up to the
/// first entry of kind 0; every table ends with HandlerEntry::End.
struct HandlerEntry {
    enum Kind : std::uint32_t {
        EndOfTable = 0,
        Element = 1, ///< target.element is called for the element
        Integer = 2, ///< the element's text as int32_t, clamped to data/limit unless both are 0
        UnsignedInteger = 3, ///< as Integer, uint32_t
        Float = 4, ///< as Integer, float with data.real/limit.real
        Double = 5, ///< double, clamped to *data.bound / *limit.bound when they are set
        Boolean = 6, ///< true exactly for "True" or "true"; size 1, 2 or 4 bytes
        Characters = 7, ///< the text copied into a char buffer of data.count bytes, NUL-terminated
        Choice = 8, ///< index of the text in data.strings[0, limit.count); size 1, 2 or 4
        Nested = 9, ///< target.table is searched in place of this entry
        Text = 10, ///< target.text receives the character data of the content
        CData = 11, ///< target.text receives CDATA sections
        Comment = 12, ///< target.text receives comments
    };

    /// What the entry calls, fills or searches.
    union Target {
        const void* none;
        ElementCallback element;
        TextCallback text;
        /// Storage of kinds 2 to 8; when null, the data of the call plus `offset`.
        void* place;
        const HandlerEntry* table;
    };

    /// The `data` and `limit` fields: user data or the bounds, size or strings of a kind.
    union Value {
        void* user;
        std::int32_t integer;
        std::uint32_t unsignedInteger;
        float real;
        const double* bound;
        std::size_t count;
        const char* const* strings;
    };

    constexpr HandlerEntry()
        : target { nullptr }
        , data { nullptr }
        , limit { nullptr }
    {
    }
    /// An element entry: kind 1, calling `callback` with `userData`.
    constexpr HandlerEntry(const char* elementName, ElementCallback callback, void* userData)
        : name(elementName)
        , kind(Element)
        , target { .element = callback }
        , data { userData }
        , limit { nullptr }
    {
    }

    /// The entry that ends every table: every field zero.
    static const HandlerEntry End;

    const char* name = nullptr; ///< the element's name, compared byte for byte; owned by the caller
    std::uint32_t kind = EndOfTable;
    /// Kinds 2 to 8 with no target: where to store, from the data of the call. Kind 9 with a
    /// non-zero size: how far the data passed on is moved.
    std::int32_t offset = 0;
    std::int32_t size = 0; ///< bytes stored by kinds 6 and 8; kind 9: see offset
    Target target;
    Value data;
    Value limit;
};

} // namespace XML

#endif
