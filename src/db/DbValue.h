#ifndef KVX_DB_DBVALUE_H
#define KVX_DB_DBVALUE_H

#include <QByteArray>
#include <QString>

#include <cstdint>

/// One value of a column as the engine stores it: Null, a 64-bit integer, a double, a text
/// (held as UTF-8) or bytes.
class DbValue {
public:
    enum Type { Null, Integer, Real, Text, Blob };

    DbValue() = default;
    static DbValue fromInteger(std::int64_t value);
    static DbValue fromReal(double value);
    static DbValue fromText(const QString& text);
    static DbValue fromUtf8(const QByteArray& utf8);
    static DbValue fromBlob(const QByteArray& bytes);

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Null; }
    bool isNumber() const { return m_type == Integer || m_type == Real; }

    std::int64_t integer() const { return m_integer; }
    double real() const { return m_real; }
    /// The UTF-8 text or the bytes.
    const QByteArray& bytes() const { return m_bytes; }
    /// A text as a string; a number as its locale-independent text; empty for Null.
    QString toText() const;

private:
    Type m_type = Null;
    std::int64_t m_integer = 0;
    double m_real = 0;
    QByteArray m_bytes;
};

#endif
