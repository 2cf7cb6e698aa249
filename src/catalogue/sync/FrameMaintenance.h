#ifndef KVX_CATALOGUE_SYNC_FRAMEMAINTENANCE_H
#define KVX_CATALOGUE_SYNC_FRAMEMAINTENANCE_H

#include "catalogue/sync/FrameSynchronizer.h"

#include <QString>

struct BuiltinCatalogue;
class CMFCDaoDatabase;
class LinkedDraftIndex;

/// What upgrade steps of older databases do to stored frames and their drafts beyond the
/// frame copy: one frame written by its names, every frame of the classes a database has,
/// the transits' classes, the flange flags of the drafts, the frames' cover plates, and the
/// materials of frame drafts. Frames and drafts are found by class name, frame type and draft
/// name. None opens a transaction: the step's transaction undoes a failure.
class FrameMaintenance {
public:
    FrameMaintenance(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Rewrites, or adds, the Frames row of the frame record of class `className` and type
    /// `frameType` (both compared without regard to case), its id written into the frame id
    /// table. False when the class has no row, no record has these names, or the row cannot
    /// be written (an added row that is refused leaves a null id).
    bool SyncFrameByName(const QString& className, const QString& frameType);
    /// `SyncFrameByName` for every frame record whose class has a row; its results are not
    /// used. False only when Classes cannot be read.
    bool SyncFramesByClassName();
    /// Gives every transit on one of the frames of frame records 0 to 187 the class of its
    /// frame; false when one of those frames has no row.
    bool FillTransitClassIds();
    /// Sets IsUseFlange of the drafts of every frame's first draft range from their records.
    bool UpdateDraftFlanges();
    /// Sets the cover plate of every frame whose record names one, from the id the cover
    /// plate copy wrote back; every frame is tried, false when one statement failed.
    bool UpdateFrameCoverPlates();
    /// Deletes the DraftMaterials rows of material `materialId` of the drafts of the first
    /// ranges of frame records `first` to `last` (both included); false when one of those
    /// drafts is not stored.
    bool SyncFrameDraftMaterials(int first, int last, int materialId);
    /// Moves the material rows and articles of the drafts of the first ranges of frame
    /// records 181 to 186 to material 5; drafts that are not stored are passed over.
    bool SetFrameDraftsMaterial();

private:
    QString className(int classIndex) const;

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    FrameSynchronizer m_frames;
};

#endif
