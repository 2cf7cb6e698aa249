#ifndef KVX_MODEL_CSTAYPLATELAYOUT_H
#define KVX_MODEL_CSTAYPLATELAYOUT_H

#include "model/CStayplateLines.h"
#include "model/PlanRect.h"

class CJBSSealedObjects;

/// Where stayplates go in an explosion-protected frame: every horizontal line on which
/// objects end inside a section must be covered across the whole section width. Built over
/// the frame's size and section size (whole millimetres), filled once from a transit's
/// sealed objects, then read.
class CStayplateLayout {
public:
    CStayplateLayout(int frameWidth, int frameHeight, int sectionWidth, int sectionHeight);

    /// Starts from an empty grid and enters every placed object; a compression unit only
    /// when its lower edge reaches the lower boundary of the section row that holds its top.
    /// False only for a null container.
    bool AddSealedObjects(const CJBSSealedObjects* objects);
    /// Some line is covered, but by less than the section width: the Ex rule is broken.
    bool HasPartlyFilledLine() const { return m_lines.hasPartlyFilledLine(); }
    int GetLineCount() const { return m_lines.lineCount(); }
    /// The stayplate line at `index`; the null rectangle out of range.
    PlanRect GetLine(int index) const { return m_lines.line(index); }

private:
    int m_frameWidth;
    int m_frameHeight;
    int m_sectionWidth;
    int m_sectionHeight;
    CStayplateLines m_lines;
};

#endif
