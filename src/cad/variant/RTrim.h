#ifndef KVX_CAD_VARIANT_RTRIM_H
#define KVX_CAD_VARIANT_RTRIM_H

#include <string>

// White space is space, tab, line feed, vertical tab, form feed and carriage return.

/// Removes white space at both ends of `text`, in place.
void trim(std::string& text);
/// Removes white space at the end of `text`, in place.
void trimEnd(std::string& text);

#endif
