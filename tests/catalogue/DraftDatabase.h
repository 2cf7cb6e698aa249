#ifndef KVX_TESTS_CATALOGUE_DRAFTDATABASE_H
#define KVX_TESTS_CATALOGUE_DRAFTDATABASE_H

#include "CatalogueDatabase.h"

#include "catalogue/builtin/BuiltinCatalogue.h"

#include <array>
#include <vector>

/// A test of the draft copy on a new database with materials 1 to 3 and a small catalogue of
/// its own: classes "FX-R" and "FX-S", the sleeve "FS-100", and the drafts a test adds.
class DraftDatabase : public CatalogueDatabase {
protected:
    DraftDatabase();

    /// Appends a draft of class `classIndex` (2 for none) and sleeve `sleeveIndex` (1 for
    /// none), 100 x 120 with one opening, and returns its position. Records must all be
    /// added before the first use of `catalogue()`.
    int addDraft(const char* name, int classIndex, int sleeveIndex = 1);
    DraftRecord& draft(int index) { return m_drafts[static_cast<std::size_t>(index)]; }
    CDatabaseId& draftId(int index) { return m_draftIds[static_cast<std::size_t>(index)].DraftInfoId; }

    /// The catalogue over the records added so far.
    BuiltinCatalogue& catalogue();

    /// Adds the Classes row of class record `classIndex`, then a frame of it; returns the
    /// frame's id.
    long addFrame(int classIndex, const char* frameType);
    void link(long frameId, const CDatabaseId& draftId);

private:
    std::array<ClassRecord, 2> m_classes {};
    std::array<CDatabaseId, 2> m_classIds {};
    std::array<SleeveRecord, 1> m_sleeves {};
    std::array<CDatabaseId, 1> m_sleeveIds {};
    std::vector<DraftRecord> m_drafts;
    std::vector<DraftIds> m_draftIds;
    BuiltinCatalogue m_catalogue;
};

#endif
