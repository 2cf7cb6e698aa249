#ifndef KVX_DRAWINGS_CFRAMENOTE_H
#define KVX_DRAWINGS_CFRAMENOTE_H

#include "drawings/CDrawingNote.h"

#include "db/CDatabaseId.h"

/// The note of the frame, at a strip along its upper border (or across the wall of a round
/// opening).
class CFrameNote : public CDrawingNote {
public:
    CFrameNote(const CFrameSectionCoords& coords, const CDatabaseId& frameId, const NoteArea& area,
        CSpecTableProcessor* table, CVGPGraphic* graphic, double textHeight);
    QString GetText() const override;

private:
    CDatabaseId m_frameId;
};

#endif
