#ifndef KVX_DB_DBVALUE_H
#define KVX_DB_DBVALUE_H

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>

/// One value of a column as the engine stores it: Null, a 64-bit integer, a double, a text
/// or bytes. A text is held as the program uses it, so that reading it again costs nothing.
class DbValue {
public:
    enum Type { Null, Integer, Real, Text, Blob };

    DbValue() = default;
    static DbValue fromInteger(std::int64_t value);
    static DbValue fromReal(double value);
    static DbValue fromText(const QString& text);
    static DbValue fromUtf8(const QByteArray& utf8);
    static DbValue fromBlob(const QByteArray& bytes);

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isNull() const { return type() == Null; }
    bool isNumber() const { return type() == Integer || type() == Real; }

    /// The number of an integer value; 0 for other values.
    std::int64_t integer() const;
    /// The number of a real value; 0 for other values.
    double real() const;
    /// The text of a text value; empty for other values.
    const QString& text() const;
    /// The bytes of a bytes value; empty for other values.
    const QByteArray& bytes() const;
    /// A text as a string; a number as its locale-independent text; empty for Null.
    QString toText() const;

private:
    // In the order of Type.
    std::variant<std::monostate, std::int64_t, double, QString, QByteArray> m_value;
};

#endif
