#ifndef KVX_DESIGN_AUTO_TRANSITAUTODESIGNER_H
#define KVX_DESIGN_AUTO_TRANSITAUTODESIGNER_H

#include "db/CDatabaseId.h"
#include "design/auto/UndesignedTransit.h"

#include <optional>

struct AutoDesignChoice;
class CJBSTransit;
class TransitDesignSteps;

/// The operations an auto-design run performs, read from the project's design word.
struct AutoDesignOperations {
    /// Design-word bits.
    enum Bit : int { SelectModulesBit = 1, SelectFrameBit = 2, PlaceModulesBit = 4 };

    bool selectModules = false;
    bool selectFrame = false;
    bool placeModules = false;

    static AutoDesignOperations FromDesignWord(int designWord);
    bool IsEmpty() const { return !selectModules && !selectFrame && !placeModules; }
};

/// What ResolveTransitIds established about a transit.
struct TransitDesignIds {
    /// The frame class and the sleeve of the transit's kind in the auto-design choice.
    CDatabaseId defaultClassId;
    CDatabaseId defaultSleeveId;
    /// The transit's frame already has a class.
    bool hasClass = false;
    /// Some cable or pipe of the transit lies in no module.
    bool someNotHoused = false;
    /// Why the rule of the frames a transit may take refuses the class the design would give
    /// the transit (its own, else the default of its kind), in the person's words; empty when
    /// it takes it. A class of its own the rule refuses counts as none.
    QString classRefusal;
};

/// Designs one transit with the choices of the auto-design dialog: decides whether anything
/// is left to design, fills in the transit's product requirements and calls the design
/// operations. Only the model in memory changes.
class TransitAutoDesigner {
public:
    TransitAutoDesigner(const AutoDesignChoice& choice, TransitDesignSteps& steps);

    /// Establishes the defaults of the transit's kind and whether it has a class and cables
    /// outside modules; false when the transit is to be left as it is, also when the rule of
    /// the frames a transit may take refuses the class the design would give it.
    bool ResolveTransitIds(const CJBSTransit& transit, const AutoDesignOperations& operations, TransitDesignIds& ids);
    /// Takes away the class of `transit` (with its frame) when the rule of the frames a
    /// transit may take refuses it, as every path that meets it does; true when it went.
    bool DropRefusedClass(CJBSTransit& transit);
    /// Designs `transit` unless ResolveTransitIds skips it. A frame of a class the rule of
    /// the frames a transit may take refuses goes first; another one already defined is kept:
    /// with module selection its cables without a module get modules, and a transit none of
    /// whose such cables any module of the class takes is left as it is. True when the design
    /// ran to its end and the transit was validated; the caller then refreshes what shows it.
    bool DesignTransit(CJBSTransit& transit, const AutoDesignOperations& operations);
    /// Why `transit`, which a run with `operations` designed (`designed`) or left alone, still
    /// has problems; nothing when its status has none.
    std::optional<UndesignedTransit> ExplainProblems(const CJBSTransit& transit,
                                                     const AutoDesignOperations& operations, bool designed);
    /// The drawing options of the choice (sheet frame, transit name), which every transit of
    /// a run receives whether designed or not; true when they changed the transit's.
    bool ApplyDrawingOptions(CJBSTransit& transit) const;

private:
    /// Whether the transit is to be designed, by the decision table and the checks below.
    bool decide(const CJBSTransit& transit, const AutoDesignOperations& operations, const TransitDesignIds& ids);
    /// The decision for a transit whose frame is to be judged by its fullness.
    bool passesFullnessCheck(const CJBSTransit& transit, const TransitDesignIds& ids);
    /// False when the transit has no class and the default class cannot meet its Ex or EMC
    /// requirement.
    bool passesRequirementCheck(const CJBSTransit& transit, const TransitDesignIds& ids);
    /// A single-cable transit whose default class takes a non-standard modules type.
    bool isCouplingCase(const CJBSTransit& transit, const TransitDesignIds& ids);
    /// Why a transit the run left alone has problems, by the decision that skipped it;
    /// nothing when the decision did not (the skip rests on the transit's state).
    std::optional<UndesignedTransit::Reason> skipReason(const CJBSTransit& transit,
                                                        const AutoDesignOperations& operations,
                                                        TransitDesignIds& ids);
    /// Turns off each requirement of the transit's filter that its frame class cannot meet.
    void dropUnmetRequirements(CJBSTransit& transit);

    const AutoDesignChoice& m_choice;
    TransitDesignSteps& m_steps;
};

#endif
