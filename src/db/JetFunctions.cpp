/*
 * Gives a SQLite connection Jet's text behaviour: a collation without regard to case, LIKE with
 * the wildcards * ? # and [...], and the functions now and len. install registers the callbacks,
 * which turn SQLite's values into Qt views and leave the work to plain functions. The order of
 * texts comes from sortKey, shared by compareWithoutCase and caseFreeKey, so keys are equal
 * exactly when the comparison gives 0. SQLite keeps indexes sorted by the collation, so a change
 * of that order calls for a REINDEX of existing files.
 */
#include "db/JetFunctions.h"

#include <QDateTime>
#include <QStringView>

#include <sqlite3.h>

#include <algorithm>

namespace {

bool isAscii(const unsigned char* text, int size)
{
    return std::all_of(text, text + size, [](unsigned char c) { return c < 0x80; });
}

unsigned char asciiLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Where a case-folded character sorts: by its code, except that ё sorts between е and ж
// as in the Russian alphabet.
int sortKey(QChar c)
{
    if (c.unicode() < 0x80)
        return 2 * asciiLower(static_cast<unsigned char>(c.unicode()));
    const char16_t folded = c.toCaseFolded().unicode();
    // Doubling frees an odd number after each letter: е (1077) gives 2154, ё 2155 and ж (1078)
    // 2156. The ASCII branch doubles too, to stay on the same scale.
    return folded == u'ё' ? 2 * u'е' + 1 : 2 * folded;
}

int collate(void*, int size1, const void* text1, int size2, const void* text2)
{
    return JetFunctions::compareWithoutCase(static_cast<const char*>(text1), size1,
                                            static_cast<const char*>(text2), size2);
}

QChar folded(QChar c)
{
    return c.toCaseFolded();
}

// Matches one character against the class starting at pattern[at] == '['. Sets `length` to
// the length of the class in the pattern; returns false with length 0 when the class has
// no closing bracket (the '[' then stands for itself).
bool matchesClass(QStringView pattern, qsizetype at, QChar c, qsizetype& length)
{
    qsizetype i = at + 1;
    bool negated = false;
    if (i < pattern.size() && pattern[i] == QLatin1Char('!')) {
        negated = true;
        ++i;
    }
    const QChar target = folded(c);
    bool inside = false;
    bool first = true;
    // The first character is never the closing bracket, so "[]a]" matches ']' or 'a'.
    while (i < pattern.size() && (first || pattern[i] != QLatin1Char(']'))) {
        first = false;
        QChar low = folded(pattern[i]);
        QChar high = low;
        // A '-' just before the closing bracket is no range: "[a-]" matches 'a' or '-'.
        if (i + 2 < pattern.size() && pattern[i + 1] == QLatin1Char('-') &&
            pattern[i + 2] != QLatin1Char(']')) {
            high = folded(pattern[i + 2]);
            i += 2;
        }
        if (low <= target && target <= high)
            inside = true;
        ++i;
    }
    if (i >= pattern.size()) {
        length = 0;
        return false;
    }
    length = i + 1 - at;
    return inside != negated;
}

// Whether the pattern element at pattern[at] matches c; `length` receives its length.
bool matchesElement(QStringView pattern, qsizetype at, QChar escape, QChar c, qsizetype& length)
{
    const QChar p = pattern[at];
    length = 1;
    // Tested before the wildcards, so that an escaped one stands for itself; an escape at the very
    // end of the pattern is an ordinary character.
    if (!escape.isNull() && p == escape && at + 1 < pattern.size()) {
        length = 2;
        return folded(pattern[at + 1]) == folded(c);
    }
    if (p == QLatin1Char('?'))
        return true;
    if (p == QLatin1Char('#'))
        return c.isDigit();
    if (p == QLatin1Char('[')) {
        const bool match = matchesClass(pattern, at, c, length);
        // The length, not the result, tells an unclosed class from one that does not match.
        if (length > 0)
            return match;
        length = 1;
    }
    return folded(p) == folded(c);
}

bool likeMatches(QStringView pattern, QStringView text, QChar escape)
{
    // On a mismatch only the last '*' is retried, one character longer each time. With "a*b" and
    // "axbb", the '*' first takes "x"; 'b' then matches but text remains, so it takes "xb" and the
    // last 'b' completes the match.
    qsizetype pi = 0;
    qsizetype ti = 0;
    qsizetype starPattern = -1; // pattern position after the last '*'
    qsizetype starText = 0;     // text position that '*' was last matched up to
    while (ti < text.size()) {
        // Positions are always at element boundaries, so a '*' here is a wildcard.
        if (pi < pattern.size() && pattern[pi] == QLatin1Char('*')) {
            starPattern = ++pi;
            starText = ti;
            continue;
        }
        qsizetype length = 0;
        if (pi < pattern.size() && matchesElement(pattern, pi, escape, text[ti], length)) {
            pi += length;
            ++ti;
            continue;
        }
        if (starPattern < 0)
            return false;
        pi = starPattern;
        ti = ++starText;
    }
    while (pi < pattern.size() && pattern[pi] == QLatin1Char('*'))
        ++pi;
    return pi == pattern.size();
}

QStringView valueText(sqlite3_value* value)
{
    // The text is fetched before its size because the fetch may convert the value to UTF-16.
    // SQLite owns the buffer, so the view must not outlive the callback.
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
    const int bytes = sqlite3_value_bytes16(value);
    return text ? QStringView(text, bytes / 2) : QStringView();
}

void like(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return; // Null
    }
    // SQLite turns "X LIKE Y" into like(Y, X), so the pattern comes first.
    const QString pattern = valueText(argv[0]).toString();
    const QString text = valueText(argv[1]).toString();
    const QStringView escape = argc > 2 ? valueText(argv[2]) : QStringView();
    if (argc > 2 && escape.size() != 1) {
        sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
        return;
    }
    sqlite3_result_int(context, likeMatches(pattern, text, escape.isEmpty() ? QChar() : escape[0]));
}

void now(sqlite3_context* context, int, sqlite3_value**)
{
    const QByteArray text =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are freed on return.
    sqlite3_result_text(context, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void len(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    // Counts UTF-16 units, so a character outside the BMP counts as 2.
    sqlite3_result_int(context, static_cast<int>(valueText(argv[0]).size()));
}

} // namespace

QString JetFunctions::collationName()
{
    // Table definitions hold this name, and install registers the same one; the two must stay
    // equal.
    return QStringLiteral("UNOCASE");
}

int JetFunctions::compareWithoutCase(QStringView first, QStringView second)
{
    const qsizetype common = std::min(first.size(), second.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int ka = sortKey(first[i]);
        const int kb = sortKey(second[i]);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    return first.size() == second.size() ? 0 : (first.size() < second.size() ? -1 : 1);
}

std::u32string JetFunctions::caseFreeKey(QStringView text)
{
    std::u32string key(static_cast<std::size_t>(text.size()), U'\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        key[static_cast<std::size_t>(i)] = static_cast<char32_t>(sortKey(text[i]));
    return key;
}

// ASCII texts take a fast path that gives the same order as the general one.
int JetFunctions::compareWithoutCase(const char* text1, int size1, const char* text2, int size2)
{
    const auto* a = reinterpret_cast<const unsigned char*>(text1);
    const auto* b = reinterpret_cast<const unsigned char*>(text2);
    // Must agree with sortKey, which doubles the same lowered codes and so keeps their order.
    if (isAscii(a, size1) && isAscii(b, size2)) {
        const int common = std::min(size1, size2);
        for (int i = 0; i < common; ++i) {
            const unsigned char ca = asciiLower(a[i]);
            const unsigned char cb = asciiLower(b[i]);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return size1 == size2 ? 0 : (size1 < size2 ? -1 : 1);
    }
    return compareWithoutCase(QString::fromUtf8(text1, size1), QString::fromUtf8(text2, size2));
}

bool JetFunctions::install(sqlite3* db)
{
    // Lets SQLite reuse a result for equal arguments; now is registered without it, as its result
    // changes. The chain stops at the first failure, leaving earlier registrations in place.
    const int deterministic = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_collation(db, "UNOCASE", SQLITE_UTF8, nullptr, collate) ==
               SQLITE_OK &&
           sqlite3_create_function(db, "like", 2, deterministic, nullptr, like, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(db, "like", 3, deterministic, nullptr, like, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(db, "now", 0, SQLITE_UTF8, nullptr, now, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(db, "len", 1, deterministic, nullptr, len, nullptr, nullptr) ==
               SQLITE_OK;
}
