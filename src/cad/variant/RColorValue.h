#ifndef KVX_CAD_VARIANT_RCOLORVALUE_H
#define KVX_CAD_VARIANT_RCOLORVALUE_H

/// A colour value of the CAD core: RGB with alpha, each component held in 16 bits (an 8-bit
/// component v is stored as v·257), or the invalid value, "no colour" (alpha 65535, red,
/// green and blue 0). Out-of-range input never fails: it makes the value invalid.
class RColorValue {
public:
    /// Builds the invalid value.
    RColorValue() = default;

    /// Makes the value invalid.
    void Reset();
    /// Components 0 … 255; the value becomes invalid when any of them lies outside.
    void SetRgba8(int red, int green, int blue, int alpha);
    /// Components 0 … 1, each stored as `RoundHalfUp`(v·65535); the value becomes invalid
    /// when any of them lies outside (or is NaN).
    void SetRgbaUnit(double red, double green, double blue, double alpha);
    /// The entry `index` (0 … 19) of the standard colour table; any other index makes the
    /// value invalid.
    void SetStandardColor(int index);

    /// The component as 0 … 255 (the stored value shifted right by 8 bits); 0 when invalid.
    int GetRed() const { return m_red >> 8; }
    int GetGreen() const { return m_green >> 8; }
    int GetBlue() const { return m_blue >> 8; }

    /// Kind, alpha and all components equal, so every invalid value equals every other.
    bool Equals(const RColorValue& other) const;
    bool operator==(const RColorValue& other) const { return Equals(other); }

private:
    static constexpr int kInvalid = 0;
    static constexpr int kRgb = 1;

    int m_spec = kInvalid;
    int m_alpha = 65535;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
};

#endif
