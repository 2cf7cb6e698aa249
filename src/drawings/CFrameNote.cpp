/*
 * Labels a frame with its row number in the specification table, looked up by frame id, so the
 * table must be built before the note.
 */
#include "drawings/CFrameNote.h"

#include "drawings/CSpecTableProcessor.h"

CFrameNote::CFrameNote(const CFrameSectionCoords& coords, const CDatabaseId& frameId,
    const NoteArea& area, CSpecTableProcessor* table, CVGPGraphic* graphic, double textHeight)
    : CDrawingNote(KindWhole, coords, area, table, graphic, textHeight)
    , m_frameId(frameId)
{
    setNumber(table->GetFramePosition(frameId));
}

QString CFrameNote::GetText() const
{
    return QString::number(m_table->GetFramePosition(m_frameId));
}
