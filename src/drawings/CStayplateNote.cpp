/*
 * Labels a stayplate with the row number stored under its integer key and takes the given line's
 * four edges as the note's area; a key without a row gives the text "0".
 */
#include "drawings/CStayplateNote.h"

#include "drawings/CSpecTableProcessor.h"

#include "model/PlanRect.h"

CStayplateNote::CStayplateNote(const CFrameSectionCoords& coords, int stayplateKey,
    const PlanRect& line, CSpecTableProcessor* table, CVGPGraphic* graphic, double textHeight)
    : CDrawingNote(KindStayplate, coords,
        NoteArea { double(line.top), double(line.bottom), double(line.left), double(line.right) },
        table, graphic, textHeight)
    , m_stayplateKey(stayplateKey)
{
    setNumber(table->GetStayplatePosition(stayplateKey));
}

QString CStayplateNote::GetText() const
{
    return QString::number(m_table->GetStayplatePosition(m_stayplateKey));
}
