/*
 * Labels a sleeve with its specification row number, looked up at construction and again in
 * `GetText`; a sleeve without a row gives "0".
 */
#include "drawings/CSleeveNote.h"

#include "drawings/CSpecTableProcessor.h"

CSleeveNote::CSleeveNote(const CFrameSectionCoords& coords, const CDatabaseId& sleeveId,
    const NoteArea& area, CSpecTableProcessor* table, CVGPGraphic* graphic, double textHeight)
    : CDrawingNote(KindWhole, coords, area, table, graphic, textHeight)
    , m_sleeveId(sleeveId)
{
    setNumber(table->GetSleevePosition(sleeveId));
}

QString CSleeveNote::GetText() const
{
    return QString::number(m_table->GetSleevePosition(m_sleeveId));
}
