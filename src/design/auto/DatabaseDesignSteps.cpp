/*
 * Answers the design steps of auto-design by handing each one to a dictionary, a mapper or a
 * packing plan built on the spot. The mappers and the plan receive the address of the caller's
 * transit or of its installation and work on that object, so results appear in the transit itself
 * and the returned bool just reports the outcome. The helpers last for one call and carry nothing
 * over to the next; what persists between calls is the database pointer and the frame rule.
 */
#include "design/auto/DatabaseDesignSteps.h"

#include "catalogue/CDRNDictionary.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSInstallation_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"

DatabaseDesignSteps::DatabaseDesignSteps(CDRNStorage* database) : m_database(database), m_frameRule(database) {}

long DatabaseDesignSteps::GetClassSealingModulesType(const CDatabaseId& classId)
{
    return CDRNDictionary(m_database).GetClassSealingModulesType(classId);
}

bool DatabaseDesignSteps::IsClassEx(const CDatabaseId& classId)
{
    return CDRNDictionary(m_database).IsClassEx(classId);
}

bool DatabaseDesignSteps::IsClassEMC(const CDatabaseId& classId)
{
    return CDRNDictionary(m_database).IsClassEMC(classId);
}

bool DatabaseDesignSteps::IsClassFireResistant(const CDatabaseId& classId)
{
    return CDRNDictionary(m_database).IsClassFireResistant(classId);
}

QString DatabaseDesignSteps::RefusalOfClass(const CJBSTransit& transit, const CDatabaseId& classId)
{
    // No refusal becomes an empty string, which the callers test with isEmpty to learn that the
    // class is allowed.
    const std::optional<FrameRefusal> refusal = m_frameRule.JudgeClass(transit, classId);
    return refusal ? refusal->Text() : QString();
}

bool DatabaseDesignSteps::RepairInstallation(CJBSTransit& transit)
{
    return CJBSTransit_Serializator(m_database, &transit).RepairInstallation();
}

bool DatabaseDesignSteps::ChooseDefaultInstallation(CJBSTransit& transit)
{
    // This step works on the installation alone, but takes the transit as well to resolve it.
    return CJBSInstallation_Serializator(m_database, &transit.GetInstallation()).ResolveAsShown(transit);
}

bool DatabaseDesignSteps::RebuildSealedModules(CJBSTransit& transit)
{
    return CJBSTransit_Serializator(m_database, &transit).RebuildSealedModules();
}

bool DatabaseDesignSteps::ChooseFrameAndSleeve(CJBSTransit& transit, const CDatabaseId& classId, bool sequential,
                                               bool solid, bool fill, const CDatabaseId& sleeveId)
{
    // TransitAutoDesigner passes its module-selection operation as fill, so a run that selects
    // frames alone comes here with fill false.
    return CJBSTransit_Serializator(m_database, &transit).ChooseFrameAndSleeve(classId, sequential, solid, fill,
                                                                                sleeveId);
}

bool DatabaseDesignSteps::PutCablesIntoModules(CJBSTransit& transit)
{
    return CJBSTransit_Serializator(m_database, &transit).PutCablesIntoModules();
}

bool DatabaseDesignSteps::CompleteFrameMaterial(CJBSTransit& transit)
{
    return CJBSTransit_Serializator(m_database, &transit).CompleteFrameMaterial();
}

bool DatabaseDesignSteps::NormalizeModuleOrientation(CJBSTransit& transit)
{
    return CJBSTransit_Serializator(m_database, &transit).NormalizeModuleOrientation();
}

void DatabaseDesignSteps::PlaceModules(CJBSTransit& transit, bool sequential, bool solid)
{
    CJBSPackingPlan plan(m_database);
    // The plan needs its transit before any placement call. Special-position modules and
    // compression units go in first, and the automatic placement then runs with them already in
    // the frame.
    plan.SetTransit(&transit);
    plan.PlaceSpecialPositionModules(false);
    plan.PlaceCompressionUnits();
    // Nothing is returned: modules left without a place are noticed later, through the transit's
    // status after Validate.
    plan.AutoPlaceModules(sequential, solid ? 1 : 0, /*byType=*/false);
}
