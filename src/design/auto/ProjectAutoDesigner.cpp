#include "design/auto/ProjectAutoDesigner.h"

#include "design/auto/AutoDesignHost.h"
#include "design/auto/AutoDesignProgress.h"
#include "design/auto/ProgressBridge.h"
#include "design/auto/ProgressDisplay.h"
#include "design/auto/TransitAutoDesigner.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "platform/WorkerThread.h"

#include <QScopeGuard>

#include <optional>
#include <thread>

namespace {
constexpr int ProgressMaximum = 100;
/// "Выполнение автопроектирования..."
constexpr int ProgressTextId = 40126;
/// "Автопроектирование"
constexpr int ProgressCaptionId = 40130;

/// While it lives, the status observer of a transit (the project tree, which walks its nodes
/// on every call) is not told of the changes: a change of many objects would tell it of each.
class MutedStatus {
public:
    explicit MutedStatus(CJBSTransit& transit)
        : m_transit(transit), m_observer(transit.GetStatusObserver())
    {
        m_transit.SetStatusObserver(nullptr);
    }
    ~MutedStatus() { m_transit.SetStatusObserver(m_observer); }
    MutedStatus(const MutedStatus&) = delete;
    MutedStatus& operator=(const MutedStatus&) = delete;

private:
    CJBSTransit& m_transit;
    CJBSTransitObserver* m_observer;
};
} // namespace

ProjectAutoDesigner::ProjectAutoDesigner(CJBSProject& project, const AutoDesignChoice& choice,
                                         TransitDesignSteps& steps, AutoDesignHost& host,
                                         std::recursive_mutex& modelLock)
    : m_project(project), m_choice(choice), m_steps(steps), m_host(host), m_modelLock(modelLock)
{
}

void ProjectAutoDesigner::AutoDesignProject(ProgressDisplay& display)
{
    ProgressBridge progress(display, ProgressMaximum);
    display.Prepare(StringTable::text(ProgressCaptionId), ProgressMaximum);
    WorkerThread worker;
    worker.start([this, &progress](WorkerThread&) {
        // However the run ends, a throw included, the dialog closes and a cancel path waiting
        // for the worker is released; the failure itself is reported on the UI thread. A run
        // that returns closes the dialog itself where it must: a second close, queued, could
        // reach the display after it is gone.
        bool returned = false;
        const auto release = qScopeGuard([&progress, &returned] {
            if (!returned)
                progress.Close();
            progress.SetWorkerFinished();
        });
        AutoDesignThreadProc(progress);
        returned = true;
    });
    display.RunModal([&progress] { progress.CancelAndWait(); });
    // A dialog that ended without its cancel path, or never showed its window, must not
    // leave the worker waiting for it.
    progress.CancelAndWait();
    worker.waitProcessingEvents();
}

void ProjectAutoDesigner::AutoDesignTransit(CJBSTransit& transit)
{
    const auto operations = AutoDesignOperations::FromDesignWord(m_project.GetUIConfig().GetMassOperationType());
    if (operations.IsEmpty()) {
        noteProblems(transit, operations, false);
        return;
    }
    if (designWithOptions(transit, operations, false, false))
        refreshDesigned(transit);
}

void ProjectAutoDesigner::ClearDesignResults()
{
    std::lock_guard<std::recursive_mutex> lock(m_modelLock);
    CJBSTransits& transits = m_project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        CJBSTransit* transit = transits.GetAt(i);
        if (transit == nullptr)
            continue;
        const MutedStatus muted(*transit);
        transit->ClearDesign();
        transit->Validate();
        // Each transit lost its design, as when it is cleared alone.
        transit->SetModified(true);
    }
}

int ProjectAutoDesigner::AutoDesignThreadProc(AutoDesignProgress& progress)
{
    waitForWindow(progress);
    progress.SetText(StringTable::text(ProgressTextId));
    AutoDesignAllTransits(progress, false);
    // A run that changed no transit leaves the project as it was.
    if (m_changedAny)
        m_host.SetModifiedAndRefresh(true, &m_project);
    return 0;
}

void ProjectAutoDesigner::AutoDesignAllTransits(AutoDesignProgress& progress, bool secondStage)
{
    waitForWindow(progress);
    if (progress.IsLongOperationCancelled())
        return;
    const auto operations = AutoDesignOperations::FromDesignWord(m_project.GetUIConfig().GetMassOperationType());
    if (!operations.IsEmpty()) {
        const CJBSTransits& transits = m_project.GetTransits();
        // The transit designed last since the tree was refreshed: the tree shows the packing-plan
        // node as it asks, and the earlier ones are already marked modified.
        CJBSTransit* unrefreshed = nullptr;
        auto refreshed = std::chrono::steady_clock::now();
        const auto refreshPending = [&] {
            if (unrefreshed)
                refreshDesigned(*unrefreshed);
            unrefreshed = nullptr;
            refreshed = std::chrono::steady_clock::now();
        };
        int shownPosition = -1;
        for (int i = 0; i < transits.GetCount(); ++i) {
            if (progress.IsLongOperationCancelled()) {
                refreshPending();
                return;
            }
            CJBSTransit* transit = transits.GetAt(i);
            if (transit == nullptr)
                continue;
            if (designWithOptions(*transit, operations, true, true))
                unrefreshed = transit;
            if (std::chrono::steady_clock::now() - refreshed >= m_refreshInterval)
                refreshPending();
            const int position = ProgressPosition(i, transits.GetCount(), secondStage);
            if (position != shownPosition)
                progress.SetPos(position);
            shownPosition = position;
        }
        refreshPending();
        if (secondStage)
            return;
    } else {
        const std::lock_guard<std::recursive_mutex> lock(m_modelLock);
        const CJBSTransits& transits = m_project.GetTransits();
        for (int i = 0; i < transits.GetCount(); ++i) {
            if (const CJBSTransit* transit = transits.GetAt(i))
                noteProblems(*transit, operations, false);
        }
    }
    progress.Close();
    progress.SetCancelled();
    progress.IsLongOperationCancelled();
}

int ProjectAutoDesigner::ProgressPosition(int index, int count, bool secondStage)
{
    const int span = secondStage ? ProgressMaximum / 2 : ProgressMaximum;
    const int offset = ProgressMaximum - span;
    if (count <= 0)
        return offset;
    // Integer ceiling, so that the last transit gives the full bar exactly.
    return offset + (span * (index + 1) + count - 1) / count;
}

void ProjectAutoDesigner::waitForWindow(AutoDesignProgress& progress)
{
    while (!progress.IsWindowCreated() && !progress.IsCancelled())
        std::this_thread::sleep_for(m_windowPollInterval);
}

bool ProjectAutoDesigner::designWithOptions(CJBSTransit& transit, const AutoDesignOperations& operations,
                                            bool validateFirst, bool muteStatus)
{
    bool changed = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_modelLock);
        std::optional<MutedStatus> muted;
        if (muteStatus)
            muted.emplace(transit);
        if (validateFirst)
            transit.Validate();
        TransitAutoDesigner designer(m_choice, m_steps);
        // A class the rule refuses goes also from a transit the run then leaves.
        const bool dropped = designer.DropRefusedClass(transit);
        const bool designed = designer.DesignTransit(transit, operations);
        changed = designer.ApplyDrawingOptions(transit) || designed || dropped;
        noteProblems(transit, operations, designed);
        muted.reset();
        if (changed)
            transit.SetModified(true);
    }
    m_changedAny = m_changedAny || changed;
    return changed;
}

void ProjectAutoDesigner::noteProblems(const CJBSTransit& transit, const AutoDesignOperations& operations,
                                       bool designed)
{
    TransitAutoDesigner designer(m_choice, m_steps);
    if (std::optional<UndesignedTransit> problems = designer.ExplainProblems(transit, operations, designed))
        m_undesigned.push_back(std::move(*problems));
}

void ProjectAutoDesigner::refreshDesigned(CJBSTransit& transit)
{
    m_host.ShowPackingPlanNode(transit.HasStandardModulesType());
    m_host.SetModifiedAndRefresh(true, &transit);
}
