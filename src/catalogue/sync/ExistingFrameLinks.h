#ifndef KVX_CATALOGUE_SYNC_EXISTINGFRAMELINKS_H
#define KVX_CATALOGUE_SYNC_EXISTINGFRAMELINKS_H

struct BuiltinCatalogue;
class CMFCDaoDatabase;

/// The frame-module links that upgrade steps of older databases add to the frames already
/// stored when later builds brought new module variants: the frames walked in step with the
/// frame records, the filler modules of the two family classes, the missing modules of one
/// frame, and one named module for every frame.
class ExistingFrameLinks {
public:
    ExistingFrameLinks(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Walks the Frames rows in step with the frame records (the records before the first
    /// whose first draft is 1087 or later; five classes passed over) and links the modules of
    /// detailed types 28 and 32 to each frame of a class of modules type 1. False when Frames
    /// cannot be read or a link fails.
    bool LinkDetailedTypeModulesToExistingFrames();
    /// The same walk linking the modules of EMC types 6 and 7 of the class's table to each
    /// frame of a class of modules type 0 or 1.
    bool LinkEmcModulesToExistingFrames();
    /// Links to every frame of the two family classes the modules without cable places of
    /// table 1 that fit its packing area.
    bool LinkFamilyFrameModules();
    /// Links the blank modules of table 1 that frame record 186's frame lacks.
    bool LinkExtraModulesOfFrame();
    /// Links the frame of every frame record that is stored, unless its class is one of the
    /// two family classes, to the modules of its class's table that are of the record's
    /// special detailed type and fit its packing area, at the record's special position: a
    /// link the frame has to such a module is given that position, a missing one is added.
    /// Running it again changes nothing. False when a statement fails.
    bool LinkFrameSpecialModules();
    /// Links the named module of table 0 (every record of that name, found by its key) to the
    /// frame of every frame record that is stored, at the record's special position when the
    /// module is of the record's special detailed type. Every call adds the links again.
    bool LinkNamedModuleToFrames();

private:
    /// Whether class record `classIndex` is one of the two family classes.
    bool isFamilyClass(int classIndex) const;
    /// The walk in step; `link` gets the frame id and the class's modules type of each frame
    /// the operation serves (`servedTypes`).
    template <typename Link> bool walkExistingFrames(bool (*serves)(int modulesType), Link link);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
