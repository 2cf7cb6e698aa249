/*
 * Stands in for the catalogue and the design operations, so that the designers' decisions can be
 * tested without either. Questions about classes are answered from public tables that a test fills
 * beforehand. Operations change nothing on the transit themselves: they append to one shared list
 * of calls and report success, except that the result of the frame choice can be set. Hooks let a
 * test play the effect of an operation or look at the transit at that moment.
 */
#ifndef KVX_TESTS_DESIGN_AUTO_RECORDINGDESIGNSTEPS_H
#define KVX_TESTS_DESIGN_AUTO_RECORDINGDESIGNSTEPS_H

#include "db/CDatabaseId.h"
#include "design/auto/TransitDesignSteps.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

/// Design steps that answer catalogue questions from tables and record every operation,
/// with the transit and the arguments it was given.
class RecordingDesignSteps : public TransitDesignSteps {
public:
    // The ids and the fill flag are filled in by the frame choice alone; the other operations
    // leave them at their defaults.
    struct Call {
        std::string operation;
        const CJBSTransit* transit = nullptr;
        long classId = 0;
        long sleeveId = 0;
        bool fill = false;
    };

    long GetClassSealingModulesType(const CDatabaseId& classId) override
    {
        const auto found = modulesTypes.find(classId.GetValue());
        // A class missing from the table has modules type 0.
        return found == modulesTypes.end() ? 0 : found->second;
    }
    bool IsClassEx(const CDatabaseId& classId) override { return exClasses.count(classId.GetValue()) > 0; }
    bool IsClassEMC(const CDatabaseId& classId) override { return emcClasses.count(classId.GetValue()) > 0; }
    bool IsClassFireResistant(const CDatabaseId& classId) override
    {
        return fireClasses.count(classId.GetValue()) > 0;
    }

    QString RefusalOfClass(const CJBSTransit& transit, const CDatabaseId& classId) override
    {
        // An empty text means the class is not refused.
        return refuseClass ? refuseClass(transit, classId.GetValue()) : QString();
    }

    bool RepairInstallation(CJBSTransit& transit) override { return record("RepairInstallation", transit); }
    bool ChooseDefaultInstallation(CJBSTransit& transit) override
    {
        // The hook runs before the call is recorded, so it sees the list without this operation.
        // The frame choice does it the other way round.
        if (onChooseInstallation)
            onChooseInstallation(transit);
        return record("ChooseDefaultInstallation", transit);
    }
    bool RebuildSealedModules(CJBSTransit& transit) override { return record("RebuildSealedModules", transit); }
    bool ChooseFrameAndSleeve(CJBSTransit& transit, const CDatabaseId& classId, bool, bool, bool fill,
                              const CDatabaseId& sleeveId) override
    {
        // Recorded even when the choice is set to fail, so a test can see that it was tried. The
        // two unnamed flags are not kept.
        calls.push_back({ "ChooseFrameAndSleeve", &transit, classId.GetValue(), sleeveId.GetValue(), fill });
        if (onChooseFrame)
            onChooseFrame(transit);
        return chooseFrameResult;
    }
    bool PutCablesIntoModules(CJBSTransit& transit) override
    {
        if (onPutCablesIntoModules)
            onPutCablesIntoModules(transit);
        return record("PutCablesIntoModules", transit);
    }
    /// Not recorded: the completion of the frame's material runs at the end of every design.
    bool CompleteFrameMaterial(CJBSTransit& transit) override
    {
        if (onCompleteFrameMaterial)
            onCompleteFrameMaterial(transit);
        return true;
    }
    bool NormalizeModuleOrientation(CJBSTransit& transit) override
    {
        return record("NormalizeModuleOrientation", transit);
    }
    void PlaceModules(CJBSTransit& transit, bool, bool) override { record("PlaceModules", transit); }

    /// The operations recorded for `transit`, in order.
    std::vector<std::string> operationsOf(const CJBSTransit& transit) const
    {
        std::vector<std::string> operations;
        for (const Call& call : calls) {
            // Transits are matched by address, so only calls given this very object count, and one
            // list can serve several transits in a test.
            if (call.transit == &transit)
                operations.push_back(call.operation);
        }
        return operations;
    }

    std::map<long, long> modulesTypes;
    std::set<long> exClasses;
    std::set<long> emcClasses;
    std::set<long> fireClasses;
    bool chooseFrameResult = true;
    /// Why a class is refused for what a transit routes; none refused when not set.
    std::function<QString(const CJBSTransit&, long classId)> refuseClass;
    /// Runs inside ChooseFrameAndSleeve.
    std::function<void(CJBSTransit&)> onChooseFrame;
    /// Runs inside PutCablesIntoModules.
    std::function<void(CJBSTransit&)> onPutCablesIntoModules;
    /// Runs inside CompleteFrameMaterial.
    std::function<void(CJBSTransit&)> onCompleteFrameMaterial;
    /// Runs inside ChooseDefaultInstallation.
    std::function<void(CJBSTransit&)> onChooseInstallation;
    std::vector<Call> calls;

private:
    bool record(const char* operation, CJBSTransit& transit)
    {
        calls.push_back({ operation, &transit });
        return true;
    }
};

#endif
