/*
 * Declares a drawing note that adds an integer key to the CDrawingNote base and supplies its own
 * wording by overriding GetText.
 */
#ifndef KVX_DRAWINGS_CSTAYPLATENOTE_H
#define KVX_DRAWINGS_CSTAYPLATENOTE_H

#include "drawings/CDrawingNote.h"

struct PlanRect;

/// The note of a line of stayplates.
class CStayplateNote : public CDrawingNote {
public:
    CStayplateNote(const CFrameSectionCoords& coords, int stayplateKey, const PlanRect& line,
        CSpecTableProcessor* table, CVGPGraphic* graphic, double textHeight);
    QString GetText() const override;

private:
    int m_stayplateKey;
};

#endif
