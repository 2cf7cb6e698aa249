#include "persistence/ProjectLoadRows.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "model/CJBSSealedFrame.h"

ProjectLoadRows::ProjectLoadRows(CDRNStorage* database)
    : m_database(database)
{
}

ProjectLoadRows::~ProjectLoadRows() = default;

TransitRowsInStep* ProjectLoadRows::rows(
    const CDatabaseId& projectId, const QString& sql, const QString& itemColumn)
{
    if (const auto kept = m_rows.constFind(sql); kept != m_rows.constEnd())
        return kept->get();
    auto& positions = m_positions[projectId.GetValue()];
    if (!positions)
        positions = TransitRowsInStep::readPositions(m_database, projectId);
    if (!positions)
        return nullptr;
    auto rows = std::make_shared<TransitRowsInStep>(m_database, sql, positions, itemColumn);
    if (!rows->IsOpen())
        return nullptr;
    return m_rows.insert(sql, std::move(rows))->get();
}

template <typename Open>
CSealingModules* ProjectLoadRows::moduleSet(std::unique_ptr<CSealingModules>& kept, Open open)
{
    if (!kept) {
        auto set = std::make_unique<CSealingModules>(m_database);
        if (!open(*set))
            return nullptr;
        kept = std::move(set);
    }
    return kept.get();
}

CSealingModules* ProjectLoadRows::cableModules(const CDatabaseId& classId)
{
    return moduleSet(m_cableModules[classId.GetValue()], [&](CSealingModules& set) {
        return set.OpenForCable(classId, 0, 0, /*plainOnly=*/false, /*emcType=*/0);
    });
}

CSealingModules* ProjectLoadRows::fillerModules(
    const CDatabaseId& frameId, const CDatabaseId& classId)
{
    return moduleSet(
        m_fillerModules[{ frameId.GetValue(), classId.GetValue() }], [&](CSealingModules& set) {
            return set.OpenFillersForFrame(
                frameId, classId, /*emcType=*/0, /*leaveOutSpecialTypes=*/false);
        });
}

CSealingModules* ProjectLoadRows::allModules()
{
    return moduleSet(m_allModules, [](CSealingModules& set) { return set.OpenAll(); });
}

const FrameGeometry& ProjectLoadRows::frameGeometry(const CJBSSealedFrame& frame)
{
    const auto key = std::tuple(frame.GetFrameId().GetValue(), frame.GetMaterialId().GetValue(),
                                frame.GetDraftInfoId().GetValue());
    auto kept = m_frameGeometries.find(key);
    if (kept == m_frameGeometries.end())
        kept = m_frameGeometries.emplace(key, readFrameGeometry(frame, m_database)).first;
    return kept->second;
}
