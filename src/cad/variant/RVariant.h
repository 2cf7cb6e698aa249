#ifndef KVX_CAD_VARIANT_RVARIANT_H
#define KVX_CAD_VARIANT_RVARIANT_H

#include <memory>
#include <optional>
#include <string>
#include <variant>

class RColor;
class RVector;

/// The tagged value of the CAD core's document variables and custom properties: invalid,
/// bool, int, double, text or `RVector`, with conversions between bool, int, double and text
/// that never throw (a failed conversion gives false, 0, 0.0 or the empty text). Texts and
/// vectors are shared between copies and never changed in place. Numbers are converted to
/// and from text in the C locale.
class RVariant {
public:
    /// Type ids of one fixed numbering; ids from `UserType` up are reserved and never held.
    enum Type {
        Invalid = 0,
        Bool = 1,
        Int = 2,
        Double = 6,
        String = 10,
        Vector = 25,
        UserType = 1024
    };

    /// The invalid variant.
    RVariant() = default;
    RVariant(bool value);
    RVariant(int value);
    RVariant(double value);
    RVariant(const std::string& value);
    /// A text; a null pointer gives the empty text.
    RVariant(const char* value);
    /// A copy of the value at `data`, which must point at a bool, int, double, std::string or
    /// `RVector` as `typeId` says; any other id gives the invalid variant. `isPointer` must be
    /// false (a true value is a programming error, reported, and gives the invalid variant).
    RVariant(int typeId, const void* data, bool isPointer);

    int GetTypeId() const;
    /// The type id, ids of 1024 and more all reported as 1024.
    int GetUserType() const;
    /// The address of the held value; null for the invalid variant.
    const void* DataPointer() const;

    /// The value converted to bool: false for "0" and "false", true for every other text
    /// (the empty one too) and for non-zero numbers (NaN included); false when it fails.
    bool AsBool() const;
    /// The value converted to int: doubles are truncated toward zero (−2147483648 outside
    /// the int range); a text gives the number it starts with, truncated, or 0, and never
    /// fails. 0 and `ok` false when the conversion fails.
    int AsInt(bool* ok = nullptr) const;
    /// The value converted to double: a text gives the decimal number it starts with (after
    /// blanks), and fails without one or when the number is out of the double range. 0 and
    /// `ok` false when it fails.
    double AsDouble(bool* ok = nullptr) const;
    /// The value as text: "true"/"false", decimal digits, a double with two decimals ("3.00");
    /// the empty text when it fails.
    std::string AsString() const;
    /// No variant holds a colour and nothing converts into one: always the default colour
    /// (the invalid value, fixed mode).
    RColor AsColor() const;

    /// True for the own type and for ids from 1024 up; otherwise true exactly between bool,
    /// int, double and text. Nothing converts into a vector or into the invalid type.
    bool CanConvertTo(int typeId) const;
    /// Converts into `buffer`, which must hold a value of `typeId`'s type; false when there is
    /// no conversion. Converting into the own type or into no buffer is a programming error,
    /// reported, that also gives false.
    bool ConvertInto(int typeId, void* buffer) const;

    /// Same types compare exactly (texts byte by byte, vectors by `RVector::Equals`; two
    /// invalid variants are unequal). Bool, int and double against a double compare as
    /// doubles, equal when |x − y|·1e12 ≤ the smaller magnitude; bool against int is unequal.
    /// Other pairs convert a copy of `other` to this variant's type first and are unequal
    /// when there is no conversion or `other` is invalid or the empty text.
    bool Equals(const RVariant& other) const;
    bool operator==(const RVariant& other) const { return Equals(other); }

    /// The type ids under which int, double and `RColor` values would be held: 2, 6 and 0
    /// (no variant holds a colour).
    static int TypeIdOfInt();
    static int TypeIdOfDouble();
    static int TypeIdOfColor();

private:
    using Value = std::variant<std::monostate, bool, int, double,
        std::shared_ptr<const std::string>, std::shared_ptr<const RVector>>;

    explicit RVariant(Value value);

    bool isNull() const;
    bool sameTypeEquals(const RVariant& other) const;
    RVariant convertedTo(int typeId) const;

    std::optional<bool> toBool() const;
    std::optional<int> toInt() const;
    std::optional<double> toDouble() const;
    std::optional<std::string> toText() const;

    Value m_value;
};

#endif
