#ifndef KVX_DB_CDATABASEID_H
#define KVX_DB_CDATABASEID_H

#include <cstdint>
#include <functional>

/// The record id of a stored row: a positive key, or the null id 0 for a row not yet
/// written. Every value of 0 or below is stored as the null id.
class CDatabaseId {
public:
    CDatabaseId() = default;
    explicit CDatabaseId(long value) : m_id(normalised(value)) {}
    CDatabaseId(const CDatabaseId& other) : m_id(normalised(other.m_id)) {}
    CDatabaseId& operator=(const CDatabaseId& other) = default;

    bool IsValid() const { return m_id > 0; }

    /// Both null, or both valid with the same value.
    bool IsEqual(const CDatabaseId& other) const { return m_id == other.m_id; }
    bool IsNotEqual(const CDatabaseId& other) const { return !IsEqual(other); }
    bool operator==(const CDatabaseId& other) const { return IsEqual(other); }

    /// The stored value, 0 for the null id; what SQL parameters and fields receive.
    std::int32_t GetValue() const { return m_id; }

    /// Stores `value` normalised and returns the stored value.
    std::int32_t SetValue(long value)
    {
        m_id = normalised(value);
        return m_id;
    }

    void SetNull() { m_id = GetNullValue(); }
    static constexpr std::int32_t GetNullValue() { return 0; }

private:
    static std::int32_t normalised(long value)
    {
        // Keys are 32-bit; a value beyond that range cannot name a row.
        return value > 0 && value <= INT32_MAX ? static_cast<std::int32_t>(value) : 0;
    }

    std::int32_t m_id = 0;
};

/// The ordering of record ids in sorted containers: a null id before any valid one, valid
/// ids by value; two null ids are equivalent.
bool LessDatabaseId(const CDatabaseId& first, const CDatabaseId& second);

/// `LessDatabaseId` as a comparator type, for std::map and std::set.
struct DatabaseIdLess {
    bool operator()(const CDatabaseId& first, const CDatabaseId& second) const
    {
        return LessDatabaseId(first, second);
    }
};

template <>
struct std::hash<CDatabaseId> {
    std::size_t operator()(const CDatabaseId& id) const noexcept
    {
        return std::hash<std::int32_t>()(id.GetValue());
    }
};

#endif
