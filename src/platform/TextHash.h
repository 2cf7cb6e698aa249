#ifndef KVX_PLATFORM_TEXTHASH_H
#define KVX_PLATFORM_TEXTHASH_H

#include <QString>

#include <cstddef>
#include <functional>
#include <string_view>

/// Hashes a text by its UTF-16 code units with the standard library's string hash, which
/// costs about half of Qt's seeded hash on the short keys of a cable journal (journal ids,
/// transit names). It is deliberately not noexcept: the standard unordered containers then
/// keep each key's hash beside it, so growing a large table does not read every key again.
struct TextHash {
    std::size_t operator()(const QString& text) const
    {
        return std::hash<std::u16string_view> {}(
            std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
    }
};

#endif
