#ifndef KVX_PLATFORM_FINDREGEXGROUP_H
#define KVX_PLATFORM_FINDREGEXGROUP_H

#include <QString>

/// The text of the last group of the first match of `pattern` in `text`; empty when the
/// pattern is empty, does not compile or does not match. In the pattern, braces delimit a
/// group ("KVX-Version: {[0-9.]+}"); a brace escaped with '\' or inside a character class
/// stands for itself. A pattern without a group gives the whole match.
QString FindRegexGroup(const QString& pattern, const QString& text, bool caseSensitive);

#endif
