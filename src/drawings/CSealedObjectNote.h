#ifndef KVX_DRAWINGS_CSEALEDOBJECTNOTE_H
#define KVX_DRAWINGS_CSEALEDOBJECTNOTE_H

#include "drawings/CDrawingNote.h"

#include <vector>

class CJBSSealedObject;

/// The note of one placed sealed object, or of a run of touching ones merged into it: their
/// numbers, or one number when all are of one component.
class CSealedObjectNote : public CDrawingNote {
public:
    /// The area is the object's bounding rectangle; the number and the anchor's corner are
    /// the object's.
    CSealedObjectNote(const CFrameSectionCoords& coords, CJBSSealedObject* object,
        CSpecTableProcessor* table, CVGPGraphic* graphic, double textHeight);

    /// The numbers of the placed objects in order joined by ","; the first alone when all
    /// are of the first one's component; empty without placed objects.
    QString GetText() const override;
    /// Takes `other`'s area and objects when it touches this note's right or left edge in the
    /// same row, or when this note has no width or height. False otherwise and for null.
    bool TryMerge(const CSealedObjectNote* other);

private:
    /// Not owned: the transit's objects.
    std::vector<CJBSSealedObject*> m_objects;
};

#endif
