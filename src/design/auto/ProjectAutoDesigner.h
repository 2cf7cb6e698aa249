#ifndef KVX_DESIGN_AUTO_PROJECTAUTODESIGNER_H
#define KVX_DESIGN_AUTO_PROJECTAUTODESIGNER_H

#include "design/auto/UndesignedTransit.h"

#include <chrono>
#include <mutex>
#include <vector>

struct AutoDesignChoice;
struct AutoDesignOperations;
class AutoDesignHost;
class AutoDesignProgress;
class CJBSProject;
class CJBSTransit;
class ProgressDisplay;
class TransitDesignSteps;

/// Auto-design of the transits of a project with the operations of its design word: of one
/// transit on the UI thread, or of every transit in a worker thread while the progress
/// dialog shows the progress and offers Cancel; and the clearing of every design. The model
/// changes only in memory, under the model lock, which the auto-save shares so that it never
/// writes a transit that is being designed.
class ProjectAutoDesigner {
public:
    ProjectAutoDesigner(CJBSProject& project, const AutoDesignChoice& choice, TransitDesignSteps& steps,
                        AutoDesignHost& host, std::recursive_mutex& modelLock);

    /// How long the worker sleeps between two tests of whether the progress window exists.
    void SetWindowPollInterval(std::chrono::milliseconds interval) { m_windowPollInterval = interval; }
    /// The shortest time between two refreshes of the tree during a project run (0.1 s).
    void SetRefreshInterval(std::chrono::milliseconds interval) { m_refreshInterval = interval; }

    /// UI thread: designs every transit in a worker thread while `display` runs modally;
    /// returns when the dialog has ended and the worker has stopped. A dialog that ends
    /// before the worker (or never shows) cancels the run.
    void AutoDesignProject(ProgressDisplay& display);
    /// UI thread: designs `transit` with the operations of the design word; nothing when it
    /// has none (a transit with problems is then told as left undesigned).
    void AutoDesignTransit(CJBSTransit& transit);
    /// Clears the design of every transit, validates it and marks it modified; the status
    /// observers are told of the validation only, not of every object removed.
    void ClearDesignResults();

    /// Worker: the status text, every transit, then the project marked modified when some
    /// transit changed. Returns 0.
    int AutoDesignThreadProc(AutoDesignProgress& progress);
    /// Worker: designs the transits one by one, testing for cancel before each and moving the
    /// bar when its position changes. The tree is refreshed at most once per refresh interval
    /// and after the last transit designed, so that the dialog's round trips do not grow with
    /// the transits; every designed transit is marked modified as it is done. The first stage fills the whole bar and closes the dialog at its end;
    /// the second fills its upper half and leaves the dialog to its caller, unless the design
    /// word is empty.
    void AutoDesignAllTransits(AutoDesignProgress& progress, bool secondStage);

    /// The bar's position after the transit at `index` of `count`, rounded up: 0 to 100 in
    /// the first stage, 50 to 100 in the second.
    static int ProgressPosition(int index, int count, bool secondStage);

    /// The transits the runs left with problems, designed or not, with why, in the order they
    /// were looked at; a cancelled run did not look at the transits after it stopped. Read
    /// once the run has ended.
    const std::vector<UndesignedTransit>& GetUndesigned() const { return m_undesigned; }

private:
    /// Sleeps until the progress window exists or the run is cancelled.
    void waitForWindow(AutoDesignProgress& progress);
    /// Designs `transit` and gives it the drawing options under the model lock, noting why it
    /// is left with problems; true, and the transit marked modified, when it was designed or
    /// its drawing options changed. With `muteStatus` its status observer is not told of the
    /// changes (the tree is rebuilt after the run).
    bool designWithOptions(CJBSTransit& transit, const AutoDesignOperations& operations, bool validateFirst,
                           bool muteStatus);
    /// Notes why `transit` is left with problems after the run designed it (`designed`) or
    /// not; nothing when it has none.
    void noteProblems(const CJBSTransit& transit, const AutoDesignOperations& operations, bool designed);
    /// Shows the packing-plan node as `transit`, designed last, asks, and marks it and the
    /// document modified, refreshing the tree.
    void refreshDesigned(CJBSTransit& transit);

    CJBSProject& m_project;
    const AutoDesignChoice& m_choice;
    TransitDesignSteps& m_steps;
    AutoDesignHost& m_host;
    std::recursive_mutex& m_modelLock;
    std::chrono::milliseconds m_windowPollInterval{1000};
    std::chrono::milliseconds m_refreshInterval{100};
    std::vector<UndesignedTransit> m_undesigned;
    /// Whether the runs changed some transit.
    bool m_changedAny = false;
};

#endif
