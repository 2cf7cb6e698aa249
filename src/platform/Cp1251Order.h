#ifndef KVX_PLATFORM_CP1251ORDER_H
#define KVX_PLATFORM_CP1251ORDER_H

#include <QString>

/// Orders texts as their bytes in code page 1251 compare, as unsigned bytes: Latin before
/// Cyrillic, "Ё" (A8) and "ё" (B8) before "А" (C0), "№" (B9) after "ё". A character the code
/// page lacks counts as "?"; texts equal in bytes keep apart, ordered by that character. A
/// plain `QString` comparison orders by UTF-16 and would move "Ё", "ё" and "№" elsewhere.
struct Cp1251Less {
    bool operator()(const QString& left, const QString& right) const;
};

#endif
