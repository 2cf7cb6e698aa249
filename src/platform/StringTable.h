#ifndef KVX_PLATFORM_STRINGTABLE_H
#define KVX_PLATFORM_STRINGTABLE_H

#include <QString>

/// The program's own texts (messages, captions, prompts), looked up by their string id.
/// The texts live in resources/strings.tsv, one "id<TAB>text" line each, compiled into the
/// program; "\n" and "\t" in a text stand for a line break and a tab.
namespace StringTable {

/// The text of `id`; the empty text when the id has none.
QString text(int id);

/// Whether `id` has a text.
bool contains(int id);

} // namespace StringTable

#endif
