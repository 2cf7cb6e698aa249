#ifndef KVX_PERSISTENCE_REFUSEDFRAMES_H
#define KVX_PERSISTENCE_REFUSEDFRAMES_H

#include <QString>

#include <vector>

class CDRNStorage;
class CJBSProject;

/// A transit that lost its frame to a rule of its frame class the catalogue holds for what a
/// transit routes, as a catalogue of a later build may hold for a transit stored before; and
/// the rule.
struct RefusedFrame {
    enum class Reason {
        /// The class is for plastic pipes only, and the transit routes something else.
        PlasticPipesOnly,
        /// The class takes one cable or pipe, and the transit routes more.
        OneCableOrPipe,
    };

    QString transitName;
    QString className;
    Reason reason = Reason::OneCableOrPipe;
    /// The number of cables and pipes the transit routes.
    int cablesAndPipes = 0;
};

/// Takes their frames, with their classes, from the transits of `project` whose frame class
/// the catalogue, for their products filter, keeps for one cable or pipe while they route
/// more, or for plastic pipes only while they route something else
/// (CJBSTransit_Serializator::DropRefusedFrame), marking them modified: the transits and the
/// rule, in the project's order; empty when no class breaks such a rule. A frame the
/// catalogue refuses for other reasons is left to the checks that meet it.
std::vector<RefusedFrame> DropRefusedFrames(CDRNStorage* storage, CJBSProject& project);

#endif
