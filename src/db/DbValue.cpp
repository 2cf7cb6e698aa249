/*
 * Builds tagged database values and reads them back. The from functions choose the variant
 * alternative by Type used as an index, and type() casts that index back, so the enum and the
 * variant must keep the same order. The typed readers do not convert: integer() on a real 2.5
 * gives 0.
 */
#include "db/DbValue.h"

#include "platform/NumberText.h"

DbValue DbValue::fromInteger(std::int64_t value)
{
    DbValue v;
    v.m_value.emplace<Integer>(value);
    return v;
}

DbValue DbValue::fromReal(double value)
{
    DbValue v;
    v.m_value.emplace<Real>(value);
    return v;
}

DbValue DbValue::fromText(const QString& text)
{
    DbValue v;
    v.m_value.emplace<Text>(text);
    return v;
}

DbValue DbValue::fromUtf8(const QByteArray& utf8)
{
    return fromText(QString::fromUtf8(utf8));
}

DbValue DbValue::fromBlob(const QByteArray& bytes)
{
    DbValue v;
    v.m_value.emplace<Blob>(bytes);
    return v;
}

std::int64_t DbValue::integer() const
{
    const auto* value = std::get_if<Integer>(&m_value);
    return value ? *value : 0;
}

double DbValue::real() const
{
    const auto* value = std::get_if<Real>(&m_value);
    return value ? *value : 0.0;
}

const QString& DbValue::text() const
{
    // The return is a reference, so the fallback for other types must outlive the call.
    static const QString none;
    const auto* value = std::get_if<Text>(&m_value);
    return value ? *value : none;
}

const QByteArray& DbValue::bytes() const
{
    static const QByteArray none;
    const auto* value = std::get_if<Blob>(&m_value);
    return value ? *value : none;
}

QString DbValue::toText() const
{
    switch (type()) {
    case Integer:
        return QString::number(integer());
    case Real:
        return QString::fromStdString(NumberText::shortest(real()));
    case Text:
        return text();
    case Blob:
        return QString::fromUtf8(bytes());
    case Null:
        break;
    }
    // Null yields a null QString, which also counts as empty.
    return {};
}
