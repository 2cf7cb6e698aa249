#ifndef KVX_PLATFORM_CP1251ORDER_H
#define KVX_PLATFORM_CP1251ORDER_H

#include <QString>

/// Compares two texts as their bytes in code page 1251 compare, as unsigned bytes, the shorter
/// text first when it is the start of the other: Latin before Cyrillic, "Ё" (A8) and "ё" (B8)
/// before "А" (C0), "№" (B9) after "ё". A plain `QString` comparison orders by UTF-16 and would
/// move "Ё", "ё" and "№" elsewhere. A character the code page lacks counts as "?"; texts equal
/// in bytes but not in characters stay apart, ordered by their first differing character, so
/// that only equal texts give 0. Negative, 0 or positive.
int Cp1251Compare(const QString& left, const QString& right);

/// The strict order of Cp1251Compare, for sorted containers and sorting.
struct Cp1251Less {
    bool operator()(const QString& left, const QString& right) const { return Cp1251Compare(left, right) < 0; }
};

#endif
