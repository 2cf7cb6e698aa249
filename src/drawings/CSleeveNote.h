#ifndef KVX_DRAWINGS_CSLEEVENOTE_H
#define KVX_DRAWINGS_CSLEEVENOTE_H

#include "drawings/CDrawingNote.h"

#include "db/CDatabaseId.h"

/// The note of the sleeve, across its wall left of the centre.
class CSleeveNote : public CDrawingNote {
public:
    CSleeveNote(const CFrameSectionCoords& coords, const CDatabaseId& sleeveId,
        const NoteArea& area, CSpecTableProcessor* table, CVGPGraphic* graphic, double textHeight);
    QString GetText() const override;

private:
    CDatabaseId m_sleeveId;
};

#endif
