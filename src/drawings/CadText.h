#ifndef KVX_DRAWINGS_CADTEXT_H
#define KVX_DRAWINGS_CADTEXT_H

#include <QString>

#include <string>
#include <string_view>

/// A drawing text as it reads: the stroke-font escapes "\P" (line break) and "\U+hhhh" (a
/// character) undone, everything else as it stands. Templates spell their tags either way.
QString PlainCadText(const std::string& text);

/// The UTF-16 text of `text`, as the drawing's text entities take it; valid while `text` is.
inline std::u16string_view Utf16View(const QString& text)
{
    return { reinterpret_cast<const char16_t*>(text.utf16()),
        static_cast<std::size_t>(text.size()) };
}

#endif
