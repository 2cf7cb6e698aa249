/*
 * Converts values between what a caller hands over and what a column type holds. stored() coerces
 * a value to the column's type or throws DbException with the column's name; integer() reads a
 * number back and gives nullopt instead of throwing. Both use -1 as the true value of a YesNo
 * column, and stored() passes Null through unchecked.
 */
#include "db/FieldValue.h"

#include "db/DbException.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Null and bytes give nullopt, which stored() turns into TypeMismatch.
std::optional<double> numberOf(const DbValue& value)
{
    switch (value.type()) {
    case DbValue::Integer:
        return static_cast<double>(value.integer());
    case DbValue::Real:
        return value.real();
    case DbValue::Text: {
        const QByteArray utf8 = value.text().toUtf8();
        return NumberText::parseDouble(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    }
    default:
        return std::nullopt;
    }
}

// Characters of a text, counted as the engine's length() counts them: a character outside
// the basic plane is one.
qsizetype characterCount(const QString& text)
{
    // The low half of a surrogate pair is skipped, so a letter followed by an emoji is 3 units but
    // 2 characters.
    return std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isLowSurrogate(); });
}

} // namespace

std::optional<std::int64_t> FieldValue::integer(const RecordsetColumn& column, const DbValue& value)
{
    std::int64_t number = 0;
    if (value.type() == DbValue::Integer)
        number = value.integer();
    else if (value.type() == DbValue::Real)
        number = static_cast<std::int64_t>(std::nearbyint(value.real()));
    else
        return std::nullopt;
    // Any non-zero number reads as -1, so a stored 1 and a stored -1 compare equal.
    if (column.type == JetColumn::YesNo && number != 0)
        number = -1;
    return number;
}

DbValue FieldValue::stored(const RecordsetColumn& column, const DbValue& value)
{
    if (value.isNull())
        return value;
    switch (column.type) {
    case JetColumn::Counter:
    case JetColumn::Long:
    case JetColumn::YesNo: {
        std::int64_t number = 0;
        if (value.type() == DbValue::Integer) {
            number = value.integer();
        } else {
            const std::optional<double> real = numberOf(value);
            if (!real || !std::isfinite(*real))
                throw DbException(DbException::TypeMismatch,
                                  QStringLiteral("%1 takes numbers").arg(column.name));
            // Clamping keeps the cast within 64 bits: 1e30 becomes 1e18, which the range check
            // below still refuses for Counter and Long. In the default rounding mode halves go to
            // the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
            number = static_cast<std::int64_t>(std::nearbyint(std::clamp(*real, -1e18, 1e18)));
        }
        // Decided before the 32-bit check, so a large number is simply true; 0.4 has already been
        // rounded to 0 and is false.
        if (column.type == JetColumn::YesNo)
            return DbValue::fromInteger(number != 0 ? -1 : 0);
        // The value is held in 64 bits but the column is limited to 32: 2147483647 passes,
        // 2147483648 throws.
        if (number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max())
            throw DbException(DbException::NumericOverflow,
                              QStringLiteral("%1 cannot hold %2").arg(column.name).arg(number));
        return DbValue::fromInteger(number);
    }
    case JetColumn::Single:
    case JetColumn::Double: {
        const std::optional<double> number = numberOf(value);
        if (!number)
            throw DbException(DbException::TypeMismatch, QStringLiteral("%1 takes numbers").arg(column.name));
        // A Single is narrowed to float and widened again, so the value already has the column's
        // precision: 0.1 becomes about 0.100000001.
        return DbValue::fromReal(column.type == JetColumn::Single ? static_cast<float>(*number) : *number);
    }
    case JetColumn::Text:
    case JetColumn::Memo: {
        // Numbers and bytes are accepted too, through toText(): the integer 12 is stored as "12".
        const DbValue text = value.type() == DbValue::Text ? value : DbValue::fromText(value.toText());
        // A text holds at least as many UTF-16 units as characters: only a text longer
        // than the column in units needs counting.
        if (column.type == JetColumn::Text && text.text().size() > column.size
            && characterCount(text.text()) > column.size)
            throw DbException(DbException::FieldTooSmall,
                              QStringLiteral("%1 holds at most %2 characters").arg(column.name).arg(column.size));
        return text;
    }
    default:
        return value;
    }
}

