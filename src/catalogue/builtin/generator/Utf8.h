#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_UTF8_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_UTF8_H

#include <string>
#include <string_view>

/// Whether `text` is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

/// The number of characters (code points) of well-formed UTF-8 `text`.
int utf8Length(std::string_view text);

/// `text` with Latin and Cyrillic capitals made small, so that two keys that the database
/// compares without regard to case compare equal.
std::string foldCase(std::string_view text);

#endif
