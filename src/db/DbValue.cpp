#include "db/DbValue.h"

#include "platform/NumberText.h"

DbValue DbValue::fromInteger(std::int64_t value)
{
    DbValue v;
    v.m_type = Integer;
    v.m_integer = value;
    return v;
}

DbValue DbValue::fromReal(double value)
{
    DbValue v;
    v.m_type = Real;
    v.m_real = value;
    return v;
}

DbValue DbValue::fromText(const QString& text)
{
    return fromUtf8(text.toUtf8());
}

DbValue DbValue::fromUtf8(const QByteArray& utf8)
{
    DbValue v;
    v.m_type = Text;
    v.m_bytes = utf8;
    return v;
}

DbValue DbValue::fromBlob(const QByteArray& bytes)
{
    DbValue v;
    v.m_type = Blob;
    v.m_bytes = bytes;
    return v;
}

QString DbValue::toText() const
{
    switch (m_type) {
    case Integer:
        return QString::number(m_integer);
    case Real:
        return QString::fromStdString(NumberText::shortest(m_real));
    case Text:
    case Blob:
        return QString::fromUtf8(m_bytes);
    case Null:
        break;
    }
    return {};
}
