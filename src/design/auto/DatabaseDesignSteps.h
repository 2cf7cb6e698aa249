#ifndef KVX_DESIGN_AUTO_DATABASEDESIGNSTEPS_H
#define KVX_DESIGN_AUTO_DATABASEDESIGNSTEPS_H

#include "catalogue/TransitFrameRule.h"
#include "design/auto/TransitDesignSteps.h"

class CDRNStorage;

/// The design steps of the program: catalogue questions through a dictionary, design
/// operations through a transit mapper and placement through a packing plan, each made for
/// the one call over the application's database; the rule of the frames a transit may take
/// reads the catalogue once for the steps' life.
class DatabaseDesignSteps : public TransitDesignSteps {
public:
    /// `database` is not owned.
    explicit DatabaseDesignSteps(CDRNStorage* database);

    long GetClassSealingModulesType(const CDatabaseId& classId) override;
    bool IsClassEx(const CDatabaseId& classId) override;
    bool IsClassEMC(const CDatabaseId& classId) override;
    bool IsClassFireResistant(const CDatabaseId& classId) override;
    QString RefusalOfClass(const CJBSTransit& transit, const CDatabaseId& classId) override;

    bool RepairInstallation(CJBSTransit& transit) override;
    bool ChooseDefaultInstallation(CJBSTransit& transit) override;
    bool RebuildSealedModules(CJBSTransit& transit) override;
    bool ChooseFrameAndSleeve(CJBSTransit& transit, const CDatabaseId& classId, bool sequential, bool solid,
                              bool fill, const CDatabaseId& sleeveId) override;
    bool PutCablesIntoModules(CJBSTransit& transit) override;
    bool CompleteFrameMaterial(CJBSTransit& transit) override;
    bool NormalizeModuleOrientation(CJBSTransit& transit) override;
    void PlaceModules(CJBSTransit& transit, bool sequential, bool solid) override;

private:
    CDRNStorage* m_database;
    TransitFrameRule m_frameRule;
};

#endif
