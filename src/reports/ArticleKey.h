#ifndef KVX_REPORTS_ARTICLEKEY_H
#define KVX_REPORTS_ARTICLEKEY_H

#include "db/CDatabaseId.h"

#include <QString>

/// The text key of one specification row: the row's fields joined with "_", which the row
/// generator reads back by position (`CDRNReportGenerator::GetKeyField`). A "_" or "\" inside
/// a text field is written with a "\" before it, so that it never starts a field of its own
/// and shifts the fields after it; a key whose texts hold neither is the plain join. The last
/// field may instead be appended as it stands (`AppendTail`); it is then read whole.
class ArticleKey {
public:
    static constexpr char16_t Separator = u'_';
    static constexpr char16_t Escape = u'\\';

    /// Appends a text field.
    ArticleKey& Append(const QString& text);
    /// Appends a whole number ("%d"; the null id prints as 0).
    ArticleKey& Append(long number);
    ArticleKey& Append(const CDatabaseId& id) { return Append(static_cast<long>(id.GetValue())); }
    /// Appends a unit weight with exactly its significant decimals (at most four), then that
    /// count as a field of its own: 12.75 gives "12.75_2", 3.0 gives "3_0".
    ArticleKey& AppendWeight(double weight);
    /// Appends `text` unchanged as the key's last field.
    ArticleKey& AppendTail(const QString& text);

    const QString& Text() const { return m_text; }

private:
    void startField();

    QString m_text;
    bool m_empty = true;
};

#endif
