#include "design/auto/DatabaseDesignSteps.h"

#include "catalogue/CDRNDictionary.h"
#include "catalogue/CInstallations.h"
#include "catalogue/InstallationChoices.h"
#include "db/CDRNStorage.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSSealedSleeve.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "persistence/CJBSInstallation_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"

DatabaseDesignSteps::DatabaseDesignSteps(CDRNStorage* database) : m_database(database) {}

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

bool DatabaseDesignSteps::RepairInstallation(CJBSTransit& transit)
{
    return CJBSTransit_Serializator(m_database, &transit).RepairInstallation();
}

bool DatabaseDesignSteps::ChooseDefaultInstallation(CJBSTransit& transit)
{
    CJBSInstallation& installation = transit.GetInstallation();
    const bool consistent = CJBSInstallation_Serializator(m_database, &installation).ResolveForTransit(transit);
    // The tape as the installation page sets it for the chosen fastening, so that the page
    // shows what the bill counts.
    CInstallations installations(m_database);
    if (transit.GetSealedFrame().HasClassId()
        && installations.OpenForClassSleeve(transit.GetSealedFrame().GetClassId(),
                                            transit.GetSealedSleeve().GetSleeveId(),
                                            &transit.GetUIConfig().GetProductsFilter(), CDatabaseId())
        && !installations.IsEOF())
        InstallationChoices::offerStrips(m_database, installations, transit, installation);
    return consistent;
}

bool DatabaseDesignSteps::RebuildSealedModules(CJBSTransit& transit)
{
    return CJBSTransit_Serializator(m_database, &transit).RebuildSealedModules();
}

bool DatabaseDesignSteps::ChooseFrameAndSleeve(CJBSTransit& transit, const CDatabaseId& classId, bool sequential,
                                               bool solid, bool fill, const CDatabaseId& sleeveId)
{
    return CJBSTransit_Serializator(m_database, &transit).ChooseFrameAndSleeve(classId, sequential, solid, fill,
                                                                                sleeveId);
}

bool DatabaseDesignSteps::NormalizeModuleOrientation(CJBSTransit& transit)
{
    return CJBSTransit_Serializator(m_database, &transit).NormalizeModuleOrientation();
}

void DatabaseDesignSteps::PlaceModules(CJBSTransit& transit, bool sequential, bool solid)
{
    CJBSPackingPlan plan(m_database);
    plan.SetTransit(&transit);
    plan.PlaceSpecialPositionModules(false);
    plan.PlaceCompressionUnits();
    plan.AutoPlaceModules(sequential, solid ? 1 : 0, /*byType=*/false);
}
