/*
 * Holds one value in a std::variant and derives its type id from the index of the active
 * alternative. Conversions run through four private functions that return an optional, empty when
 * the held type or text has no such value. The As functions replace an empty result by a default,
 * ConvertInto reports it as false, and Equals uses the same conversions to bring two different
 * types together. Texts and vectors sit behind shared pointers to const, so copying a variant
 * copies only the pointer.
 */
#include "cad/variant/RVariant.h"

#include "cad/shapes/RVector.h"
#include "cad/variant/RColor.h"
#include "cad/variant/RTextHelpers.h"
#include "platform/InternalCheck.h"
#include "platform/NumberText.h"

#include <climits>
#include <cmath>

namespace {

// The type id of each alternative of the held value, in the order of `RVariant::Value`.
constexpr int kTypeIds[] = { RVariant::Invalid, RVariant::Bool, RVariant::Int, RVariant::Double,
    RVariant::String, RVariant::Vector };

// x truncated toward zero; −2147483648 when the integral part lies outside the int range or
// x is NaN (a plain cast would be undefined there).
int truncatedInt(double x)
{
    // The comparisons also fail for NaN.
    if (!(x > -2147483649.0 && x < 2147483648.0))
        return INT_MIN;
    // The open bounds let through values whose fraction alone lies beyond the range: -2147483648.9
    // still truncates to -2147483648.
    return static_cast<int>(x);
}

// The types that convert among each other; Equals also uses this set to pick out its numeric
// pairs.
bool isConvertible(int typeId)
{
    return typeId == RVariant::Bool || typeId == RVariant::Int || typeId == RVariant::Double
        || typeId == RVariant::String;
}

// Writes a converted value into a caller's buffer of its type; false when there is none.
template <typename T> bool storeInto(void* buffer, std::optional<T> value)
{
    // On failure the buffer keeps its former content. T comes from the optional, so the buffer
    // must really hold an object of that type, because the cast cannot check it.
    if (!value)
        return false;
    *static_cast<T*>(buffer) = std::move(*value);
    return true;
}

} // namespace

RVariant::RVariant(bool value)
    : m_value(value)
{
}

RVariant::RVariant(int value)
    : m_value(value)
{
}

RVariant::RVariant(double value)
    : m_value(value)
{
}

RVariant::RVariant(const std::string& value)
    : m_value(std::make_shared<const std::string>(value))
{
}

// Without this overload a string literal would select the bool constructor, since pointer to bool
// is a standard conversion and pointer to std::string a user-defined one.
RVariant::RVariant(const char* value)
    : RVariant(value ? std::string(value) : std::string())
{
}

RVariant::RVariant(int typeId, const void* data, bool isPointer)
{
    // Returning early leaves m_value at its default, the invalid state. Null data takes this way
    // without a report, whereas a true isPointer fails the check.
    if (!KVX_CHECK(!isPointer) || data == nullptr)
        return;
    switch (typeId) {
    case Bool:
        m_value = *static_cast<const bool*>(data);
        break;
    case Int:
        m_value = *static_cast<const int*>(data);
        break;
    case Double:
        m_value = *static_cast<const double*>(data);
        break;
    case String:
        // The text is copied into a new shared object, so the caller keeps ownership of data and
        // may change or free it afterwards.
        m_value = std::make_shared<const std::string>(*static_cast<const std::string*>(data));
        break;
    case Vector:
        m_value = std::make_shared<const RVector>(*static_cast<const RVector*>(data));
        break;
    default:
        break;
    }
}

// Takes an alternative that is already built; convertedTo uses it for its bool, int and double
// results.
RVariant::RVariant(Value value)
    : m_value(std::move(value))
{
}

int RVariant::GetTypeId() const
{
    // The index selects the id by position, so a new alternative in Value needs its id at the same
    // place in kTypeIds.
    return kTypeIds[m_value.index()];
}

int RVariant::GetUserType() const
{
    return GetTypeId() >= UserType ? UserType : GetTypeId();
}

const void* RVariant::DataPointer() const
{
    // For bool, int and double the address lies inside this variant and is good only until it is
    // assigned or destroyed. For a text or vector it is that of the shared object, so copies of a
    // variant return the same address.
    return std::visit(
        [](const auto& value) -> const void* {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (
                std::is_same_v<T,
                    std::shared_ptr<
                        const std::string>> || std::is_same_v<T, std::shared_ptr<const RVector>>)
                return value.get();
            else
                return &value;
        },
        m_value);
}

bool RVariant::AsBool() const
{
    return toBool().value_or(false);
}

// Only the invalid variant and a vector set ok to false. The text "abc" gives 0 with ok true,
// while AsDouble reports a failure for it.
int RVariant::AsInt(bool* ok) const
{
    const std::optional<int> value = toInt();
    if (ok)
        *ok = value.has_value();
    return value.value_or(0);
}

double RVariant::AsDouble(bool* ok) const
{
    const std::optional<double> value = toDouble();
    if (ok)
        *ok = value.has_value();
    return value.value_or(0.0);
}

std::string RVariant::AsString() const
{
    return toText().value_or(std::string());
}

RColor RVariant::AsColor() const
{
    // A colour's type id is 0, the invalid variant's: no variant holds one, and nothing
    // converts into id 0.
    return RColor();
}

bool RVariant::CanConvertTo(int typeId) const
{
    const int own = GetTypeId();
    if (typeId == own || typeId >= UserType || own >= UserType)
        return true;
    return isConvertible(own) && isConvertible(typeId);
}

bool RVariant::ConvertInto(int typeId, void* buffer) const
{
    // The own type is refused here, so a caller that may already hold the wanted type has to test
    // GetTypeId first and read the value directly.
    if (!KVX_CHECK(buffer != nullptr && typeId != GetTypeId()))
        return false;
    switch (typeId) {
    case Bool:
        return storeInto(buffer, toBool());
    case Int:
        return storeInto(buffer, toInt());
    case Double:
        return storeInto(buffer, toDouble());
    case String:
        return storeInto(buffer, toText());
    default:
        return false;
    }
}

// The order of the operands matters when a text is involved, because other is converted to this
// type. Int 3 equals the text "3.7", which converts to 3, but the text "3.7" does not equal int 3,
// which converts to "3".
bool RVariant::Equals(const RVariant& other) const
{
    const int type = GetTypeId();
    const int otherType = other.GetTypeId();
    if (type == otherType)
        return sameTypeEquals(other);
    // The types differ from here on, so a pair without a Double can only be bool against int.
    if (isConvertible(type) && type != String && isConvertible(otherType) && otherType != String) {
        if (type != Double && otherType != Double)
            return false;
        const double x = AsDouble();
        const double y = other.AsDouble();
        const double smaller = std::fabs(x) < std::fabs(y) ? x : y;
        // The tolerance is relative: int 1000 against 1000.0000000005 differs by about 5e-10,
        // scaled to 500, which is at most 1000, so they are equal. Against 0 only an exact zero
        // passes, and NaN fails the comparison.
        return std::fabs(x - y) * 1e12 <= std::fabs(smaller);
    }
    // The null test keeps an empty text from equalling int 0, the value it would convert to.
    if (!other.CanConvertTo(type) || other.isNull())
        return false;
    return sameTypeEquals(other.convertedTo(type));
}

int RVariant::TypeIdOfInt()
{
    return Int;
}

int RVariant::TypeIdOfDouble()
{
    return Double;
}

int RVariant::TypeIdOfColor()
{
    return Invalid;
}

// Zero and false are ordinary values and do not count as null.
bool RVariant::isNull() const
{
    if (const auto* text = std::get_if<std::shared_ptr<const std::string>>(&m_value))
        return (*text)->empty();
    return std::holds_alternative<std::monostate>(m_value);
}

bool RVariant::sameTypeEquals(const RVariant& other) const
{
    return std::visit(
        [&other](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // std::get throws when other holds a different alternative, so callers must make the
            // types equal first. Equals does so by its type test or by convertedTo.
            const T& otherValue = std::get<T>(other.m_value);
            if constexpr (std::is_same_v<T, std::monostate>)
                return false;
            else if constexpr (
                std::is_same_v<T,
                    std::shared_ptr<
                        const std::string>> || std::is_same_v<T, std::shared_ptr<const RVector>>)
                return *value == *otherValue;
            else
                return value == otherValue;
        },
        m_value);
}

// A copy converted to `typeId`; a failed conversion leaves the target type's empty value.
RVariant RVariant::convertedTo(int typeId) const
{
    switch (typeId) {
    case Bool:
        return RVariant(Value(toBool().value_or(false)));
    case Int:
        return RVariant(Value(toInt().value_or(0)));
    case Double:
        return RVariant(Value(toDouble().value_or(0.0)));
    case String:
        return RVariant(toText().value_or(std::string()));
    default:
        return RVariant();
    }
}

// Texts are compared byte for byte, so "FALSE" and "0.0" read as true.
std::optional<bool> RVariant::toBool() const
{
    return std::visit(
        [](const auto& value) -> std::optional<bool> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                return value;
            else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double>)
                return value != 0; // NaN reads as true
            else if constexpr (std::is_same_v<T, std::shared_ptr<const std::string>>)
                return *value != "0" && *value != "false";
            else
                return std::nullopt;
        },
        m_value);
}

std::optional<int> RVariant::toInt() const
{
    return std::visit(
        [](const auto& value) -> std::optional<int> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int>)
                return static_cast<int>(value);
            else if constexpr (std::is_same_v<T, double>)
                return truncatedInt(value);
            else if constexpr (std::is_same_v<T, std::shared_ptr<const std::string>>) {
                const auto number = NumberText::leadingDouble(*value);
                return truncatedInt(number ? number->value : 0.0);
            } else
                return std::nullopt;
        },
        m_value);
}

std::optional<double> RVariant::toDouble() const
{
    return std::visit(
        [](const auto& value) -> std::optional<double> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T,
                              bool> || std::is_same_v<T, int> || std::is_same_v<T, double>)
                return static_cast<double>(value);
            else if constexpr (std::is_same_v<T, std::shared_ptr<const std::string>>) {
                const auto number = NumberText::leadingDouble(*value);
                if (!number || number->outOfRange)
                    return std::nullopt;
                return number->value;
            } else
                return std::nullopt;
        },
        m_value);
}

// Doubles keep two decimals only, so 1.239 becomes "1.24" and the text "1.24" on the left of
// Equals matches it.
std::optional<std::string> RVariant::toText() const
{
    return std::visit(
        [](const auto& value) -> std::optional<std::string> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                return std::string(value ? "true" : "false");
            else if constexpr (std::is_same_v<T, int>)
                return FormatToString("%d", value);
            else if constexpr (std::is_same_v<T, double>)
                return FormatToString("%.2f", value);
            else if constexpr (std::is_same_v<T, std::shared_ptr<const std::string>>)
                return *value;
            else
                return std::nullopt;
        },
        m_value);
}
