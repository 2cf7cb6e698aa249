/*
 * Holds the text rules the row parsers share: reducing a number cell to a plain decimal and
 * cutting a route into names. The separators are set once before the walk; a derived Parse calls
 * PrepareDecimalSeparators first, then NormalizeNumber, which depends on the decimal set.
 * SplitRoute uses only the route set and picks a separator from the text when that set is empty.
 */
#include "import/DRNXLSParseBase.h"

#include "import/CPreviewString.h"

#include <algorithm>

namespace {

/// Whether `c` is one of the few characters of `set`, compared one by one rather than
/// searched as a text: this runs for every character of every row.
bool holds(QStringView set, QChar c)
{
    return std::find(set.begin(), set.end(), c) != set.end();
}

} // namespace

DRNXLSParseBase::~DRNXLSParseBase() = default;

void DRNXLSParseBase::SetSeparators(
    const QString& decimalSeparators, const QString& routeSeparators)
{
    m_decimalSeparators = decimalSeparators;
    m_routeSeparators = routeSeparators;
}

void DRNXLSParseBase::PrepareDecimalSeparators()
{
    if (!m_useCustomSeparators)
        m_decimalSeparators = QStringLiteral(".,");
}

// Other characters are dropped before the number is checked. With "." and "," as separators, "12,5
// mm" is kept as "12,5" and returned as "12.5", while "1.234,5" has a second separator and gives
// an empty text.
QString DRNXLSParseBase::NormalizeNumber(const QString& text) const
{
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (isDigit(c) || holds(m_decimalSeparators, c))
            kept += c;
    }
    qsizetype separator = 0;
    while (separator < kept.size() && isDigit(kept[separator]))
        ++separator;
    // Without a separator the index already stands at the end, so a whole number skips this loop.
    for (qsizetype i = separator + 1; i < kept.size(); ++i) {
        if (!isDigit(kept[i]))
            return QString();
    }
    // At most one separator is left by now, so replacing the first hit of each character is
    // enough.
    for (const QChar c : m_decimalSeparators) {
        const qsizetype at = kept.indexOf(c);
        if (at >= 0)
            kept[at] = u'.';
    }
    return kept;
}

void DRNXLSParseBase::SplitRoute(const QString& text, QStringList& route) const
{
    QStringView separators = m_routeSeparators;
    if (separators.isEmpty()) {
        // The comma is tried first so that hyphens inside names survive: "A-1,B-2" gives "A-1" and
        // "B-2".
        if (text.contains(u','))
            separators = u",";
        else if (text.contains(u'-'))
            separators = u"-";
        else
            separators = u".";
    }
    // No more names than separators and one: the list is allocated once.
    route.reserve(route.size() + 1
        + std::count_if(text.begin(), text.end(), [separators](QChar c) { return holds(separators, c); }));
    qsizetype at = 0;
    while (at < text.size()) {
        // A run of separators counts as one: "A,,B" gives both names, whereas "A, ,B" stops at the
        // blank name and gives only "A".
        while (at < text.size() && holds(separators, text[at]))
            ++at;
        if (at == text.size())
            return;
        qsizetype end = at;
        while (end < text.size() && !holds(separators, text[end]))
            ++end;
        const QStringView name = trimBlanks(QStringView(text).sliced(at, end - at));
        if (name.isEmpty())
            return;
        route.append(name.toString());
        at = end;
    }
}
