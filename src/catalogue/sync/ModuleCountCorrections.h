#ifndef KVX_CATALOGUE_SYNC_MODULECOUNTCORRECTIONS_H
#define KVX_CATALOGUE_SYNC_MODULECOUNTCORRECTIONS_H

struct BuiltinCatalogue;
class CMFCDaoDatabase;

/// The repair of older databases that sets anew the number of modules of one group in
/// standard configurations already stored, from the three lists of
/// `ModuleCountCorrectionCatalogue`. A correction changes the group of the named module (its
/// execution of EMC type 1) in the configurations of the named name; a configuration or
/// module that is not stored changes nothing and is no failure.
class ModuleCountCorrections {
public:
    ModuleCountCorrections(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// In a transaction of its own (nested in the caller's): list 1, then list 2 and list 3,
    /// each only after the one before succeeded. Committed and true when all three did;
    /// otherwise rolled back and false.
    bool CorrectStandardConfigModuleCounts();
    /// The lists: every correction is run, also after one failed; false when one did.
    bool CorrectOtherFamilyModuleCounts();
    bool CorrectFamilyAModuleCounts();
    bool CorrectFamilyBModuleCounts();

private:
    bool correctList(int list);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
