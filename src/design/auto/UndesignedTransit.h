#ifndef KVX_DESIGN_AUTO_UNDESIGNEDTRANSIT_H
#define KVX_DESIGN_AUTO_UNDESIGNEDTRANSIT_H

#include <QString>

#include <utility>
#include <vector>

/// A transit an auto-design run left with problems, and why, for the person to be told.
struct UndesignedTransit {
    enum Reason {
        /// The run was to perform no operation.
        NoOperation,
        /// The frame has no class, and the run was not to choose frames.
        FrameNotChosen,
        /// Modules were missing, and the run was not to choose them.
        ModulesNotChosen,
        /// The transit has no class and asks for Ex or EMC products, which the default class
        /// of its kind lacks.
        RequirementsUnmet,
        /// The frame class the design would give the transit is not for what it routes
        /// (TransitFrameRule).
        FrameRefused,
        /// Cables are left without a module: no module of the frame's class takes them.
        CablesFitNoModule,
        /// Modules are left off the plan: the frame has no room for them.
        ModulesDoNotFit,
        /// Another problem of the transit's status.
        OtherProblems
    };

    QString name;
    Reason reason = OtherProblems;
    /// The journal id and diameter of each cable left without a module (CablesFitNoModule).
    std::vector<std::pair<QString, double>> cables;
    /// The transit's status bits (OtherProblems).
    int status = 0;
    /// Why the class is refused, in the person's words (FrameRefused).
    QString why;
};

#endif
