#ifndef KVX_CAD_VARIANT_RCOLOR_H
#define KVX_CAD_VARIANT_RCOLOR_H

#include "cad/variant/RColorValue.h"

#include <string>
#include <utility>
#include <vector>

/// The colour of a layer, an entity or the current drawing settings: a colour value and a
/// mode saying whether the colour comes from the layer, from the block reference, or is the
/// fixed value itself. A by-layer or by-block colour carries a value too (usually the invalid
/// one), which comparisons and names do not consult.
class RColor : public RColorValue {
public:
    enum Mode { ByLayer = 0, ByBlock = 1, Fixed = 2 };

    /// (name, colour) entries in the order in which `LookupName` searches them.
    using NamedColorList = std::vector<std::pair<std::string, RColor>>;

    /// The invalid value in fixed mode: the colour of nothing.
    RColor() = default;
    /// The invalid value with the given mode (callers pass `ByLayer` or `ByBlock`).
    explicit RColor(int mode);
    /// Components 0 … 255 (see `RColorValue::SetRgba8`).
    RColor(int red, int green, int blue, int alpha, int mode);
    /// Entry `index` of the standard colour table (see `RColorValue::SetStandardColor`).
    RColor(int index, int mode);
    RColor(const RColorValue& value, int mode);

    int GetMode() const { return m_mode; }
    bool HasByLayerMode() const { return m_mode == ByLayer; }
    bool HasByBlockMode() const { return m_mode == ByBlock; }

    /// A by-layer colour equals exactly the by-layer colours, a by-block colour the by-block
    /// ones; other colours need equal modes and equal values.
    bool Equals(const RColor& other) const;
    bool operator==(const RColor& other) const { return Equals(other); }

    /// The name of the first entry of `NamedColors` whose colour equals this one (the entry on
    /// the left of `Equals`); the empty text when none does. Safe from any thread.
    std::string LookupName() const;

    /// A copy of the named colours: the 20 built on first use, from "By Layer" and "By Block"
    /// through the fixed colours to "Others..." (the fixed invalid value), then those added.
    static NamedColorList NamedColors();
    /// Appends (`name`, `colour`) to the named colours, after every entry already there, so a
    /// colour an earlier entry names keeps that name. Safe from any thread.
    static void AddNamedColor(const std::string& name, const RColor& colour);

private:
    int m_mode = Fixed;
};

#endif
