#ifndef KVX_CATALOGUE_SYNC_FRAMECLASSADDITIONS_H
#define KVX_CATALOGUE_SYNC_FRAMECLASSADDITIONS_H

struct BuiltinCatalogue;
class CMFCDaoDatabase;

/// The additions of frame classes that later builds brought, as upgrade steps of older
/// databases make them: the class with its frames and drafts, then the flags, combinations
/// and sleeve links that depend on them. Each stops at its first step that fails.
class FrameClassAdditions {
public:
    FrameClassAdditions(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Class record 27 with frame records 151 to 154; then the draft flanges, the sealing
    /// strip flags, the class combinations, every sleeve combination of the sleeve kinds
    /// stored (those of the database's build), the sleeve draft flanges and the sleeve links
    /// of every class stored.
    bool AddClassWithFrames();
    /// Class records 34 (frame records 188 to 192) and 35 (193 to 208); then the draft
    /// flanges, the sealing strip flags, the class combinations, the sleeve draft flanges,
    /// the sleeve links of both classes and the articles of draft records 1168 to 1197.
    bool AddTwoClassesWithFrames();

private:
    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
