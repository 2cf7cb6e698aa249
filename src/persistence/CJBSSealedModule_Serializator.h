#ifndef KVX_PERSISTENCE_CJBSSEALEDMODULE_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSSEALEDMODULE_SERIALIZATOR_H

#include "persistence/CJBSSealedObject_Serializator.h"

#include <functional>

class CJBSSealedModule;
class CJBSTransit;
class CSealingModules;
class TransitRowsInStep;

/// The mapper of a sealing module (a sealed object of kind 0): the shared columns, the
/// module's own columns, its cables (`ModulesCables` rows) and its catalogue data. Objects
/// of other kinds are neither read nor written.
class CJBSSealedModule_Serializator : public CJBSSealedObject_Serializator {
public:
    CJBSSealedModule_Serializator(CDRNStorage* database, CJBSSealedObject* object);

    /// The shared columns, then CablesDiameter (the first cable's diameter, 0 without
    /// cables), SpecialPos and RotatePos.
    bool WriteFields(const CDatabaseId& transitId, CMFCDaoRecordset& rows) override;
    /// The shared columns, then CablesPlacesNum, SpecialPos and IsWOC (required) and
    /// RotatePos (0 when Null); the special position and the rotation turn the module.
    bool ReadFields(const CMFCDaoRecordset& rows) override;
    /// The shared rule, and no more cables than places: 0 <= cables <= places.
    bool IsValid() const override;

    /// Inserts one row (CableId, SealedPosId) into `ModulesCables` for each cable of the
    /// module. False at the first cable that cannot be written (one without record id, whose
    /// row the relation refuses, a cable held twice) or on an engine error, its reason then
    /// in the database's last engine error.
    bool SaveModuleCables();
    /// Puts into the module the cables that the rows of its record id in `rows` name (the
    /// module-cables query of the transit load), taking them from `transit`'s cable list.
    /// False for a module without record id, or as soon as a row names a cable that is not
    /// in the transit's list.
    bool LoadModuleCables(CMFCDaoRecordset& rows, CJBSTransit* transit);
    /// The same with the module-cable rows of the transits of a project load, walked in step
    /// with the load: the rows of the module, which lies in transit `transitId`.
    bool LoadModuleCables(TransitRowsInStep& rows, const CDatabaseId& transitId, CJBSTransit* transit);
    /// Fills the module from its catalogue row in `set`: outer size (turned by the module's
    /// rotation), exclusion rectangle (kept when the module has a special position), cable
    /// places, WOC flag, picture (the Ex picture when `ex`), diameter range, display name and
    /// weight. False, leaving the module unchanged, when the set lacks the module's row or
    /// the row lacks its size, exclusion rectangle or picture.
    bool ReadFromCatalogue(CSealingModules* set, bool ex);

private:
    /// Puts into the module the cables of the rows from `first` on to the last that `next`
    /// finds, as LoadModuleCables says.
    bool addCables(CMFCDaoRecordset& rows, CJBSTransit* transit, const std::function<bool()>& first,
                   const std::function<bool()>& next);
    /// The object as a module; null when there is none or it is of another kind.
    CJBSSealedModule* module() const;
};

#endif
