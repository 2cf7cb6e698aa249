#ifndef KVX_CAD_ENTITIES_RELLIPSEENTITY_H
#define KVX_CAD_ENTITIES_RELLIPSEENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/REllipseData.h"

/// An ellipse entity: a full ellipse or an elliptic arc (type code 13).
class REllipseEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `REllipseData`).
    REllipseEntity(RDocument* document, const REllipseData& data, int id = InvalidId);

    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeEllipse; }
    REllipseData& getData() override { return m_data; }
    const REllipseData& getData() const override { return m_data; }
    /// The ellipse goes to the exporter's ellipse export, which works the pattern offset out.
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;
    /// Swaps the parameters and toggles the reversed flag; true.
    bool reverse();

private:
    REllipseData m_data;
};

#endif
