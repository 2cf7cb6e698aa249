#ifndef KVX_DB_SQLPARAM_H
#define KVX_DB_SQLPARAM_H

#include "db/CDatabaseId.h"
#include "db/DbValue.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

/// One typed parameter of an SQL template (see FormatSql). Only the member of its kind
/// carries meaning.
class SqlParam {
public:
    enum Kind { Text = 0, Long = 1, Double = 2, Id = 3, IdList = 4 };

    SqlParam(const QString& text) : m_kind(Text), m_text(text) {}
    SqlParam(const char* text) : m_kind(Text), m_text(QString::fromUtf8(text)) {}
    SqlParam(int value) : m_kind(Long), m_value(value) {}
    SqlParam(long value) : m_kind(Long), m_value(static_cast<std::int32_t>(value)) {}
    SqlParam(double number) : m_kind(Double), m_number(number) {}
    SqlParam(const CDatabaseId& id) : m_kind(Id), m_id(id) {}
    SqlParam(const std::vector<CDatabaseId>& ids) : m_kind(IdList), m_ids(ids) {}

    int GetKind() const { return m_kind; }
    QString GetText() const { return m_text; }
    CDatabaseId GetId() const { return m_id; }
    double GetDouble() const { return m_number; }

    /// The parameter as SQL text: a quoted text with inner quotes doubled, a decimal long,
    /// a double with two decimals, the id's stored value, or " 3, 4, 9" for a list.
    QString ToSqlText() const;
    /// The value the engine reads from ToSqlText, to bind in its place: a text, a long or
    /// an id. None for a double or a list, which stay in the text (the engine's reading of
    /// a two-decimal text is its own).
    std::optional<DbValue> ToBoundValue() const;

private:
    int m_kind;
    QString m_text;
    std::int32_t m_value = 0;
    double m_number = 0;
    CDatabaseId m_id;
    std::vector<CDatabaseId> m_ids;
};

#endif
