#ifndef KVX_CAD_DOCUMENT_RDOCUMENTVARIABLES_H
#define KVX_CAD_DOCUMENT_RDOCUMENTVARIABLES_H

#include "cad/document/RObject.h"
#include "cad/variant/RVariant.h"

#include <map>
#include <string>

/// The one object of a drawing that holds its settings: the current layer, the drawing unit
/// (a DXF INSUNITS number), the global linetype scale, the dimension font and the DXF header
/// variables, keyed by `RHeaderVariable`.
class RDocumentVariables : public RObject {
public:
    explicit RDocumentVariables(RDocument* document, int id = InvalidId);

    std::unique_ptr<RObject> clone() const override;
    bool isSelected() const override { return false; }

    /// Whether a value was stored under `key`.
    bool hasKnownVariable(int key) const;
    /// The value under `key`, an invalid variant when none is stored. INSUNITS always reads
    /// as the int `getUnit`, DWGCODEPAGE always as the text "UTF8", and a DIMADEC stored as
    /// -1 reads as DIMDEC.
    RVariant getKnownVariable(int key) const;
    /// Stores `value` under `key`, replacing an earlier value; INSUNITS also sets the unit.
    void setKnownVariable(int key, const RVariant& value);

    int getCurrentLayerId() const { return m_currentLayerId; }
    void setCurrentLayerId(int layerId) { m_currentLayerId = layerId; }
    int getUnit() const { return m_unit; }
    void setUnit(int unit) { m_unit = unit; }
    double getLinetypeScale() const { return m_linetypeScale; }
    void setLinetypeScale(double scale) { m_linetypeScale = scale; }
    std::string getDimensionFont() const { return m_dimensionFont; }
    void setDimensionFont(const std::string& font) { m_dimensionFont = font; }

private:
    int m_currentLayerId = InvalidId;
    int m_unit = 0;
    double m_linetypeScale = 1.0;
    std::string m_dimensionFont;
    std::map<int, RVariant> m_knownVariables;
};

#endif
