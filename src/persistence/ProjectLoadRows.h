#ifndef KVX_PERSISTENCE_PROJECTLOADROWS_H
#define KVX_PERSISTENCE_PROJECTLOADROWS_H

#include "db/CDatabaseId.h"
#include "design/CatalogueReads.h"
#include "persistence/TransitRowsInStep.h"

#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <tuple>
#include <utility>

class CDRNStorage;
class CJBSSealedFrame;
class CSealingModules;

/// What the transits of a project share while they are loaded one after the other: the rows
/// of each table below them, read for all of them by one snapshot and walked in step with
/// the load, and what they read of the catalogue: the module sets of their modules, each
/// opened once, and the geometry of their frames, read once per frame, draft and material.
/// Lives for one load: the rows are those of the database when they were first asked for.
class ProjectLoadRows {
public:
    explicit ProjectLoadRows(CDRNStorage* database);
    ~ProjectLoadRows();
    ProjectLoadRows(const ProjectLoadRows&) = delete;
    ProjectLoadRows& operator=(const ProjectLoadRows&) = delete;

    /// The rows of `sql`, a select of rows of the transits of project `projectId` ordered by
    /// `TransitRowsInStep::loadOrder` and then by `itemColumn` (see TransitRowsInStep),
    /// opened the first time they are asked for; null when they cannot be opened.
    TransitRowsInStep* rows(
        const CDatabaseId& projectId, const QString& sql, const QString& itemColumn = {});

    /// The cable modules of class `classId` of every EMC type (`CSealingModules::OpenForCable`
    /// without diameters); null when they cannot be opened.
    CSealingModules* cableModules(const CDatabaseId& classId);
    /// The fillers of frame `frameId` or class `classId` of every EMC type, the special ones
    /// included (`CSealingModules::OpenFillersForFrame`); null when they cannot be opened.
    CSealingModules* fillerModules(const CDatabaseId& frameId, const CDatabaseId& classId);
    /// Every module of the catalogue; null when it cannot be opened.
    CSealingModules* allModules();
    /// `readFrameGeometry` of `frame`.
    const FrameGeometry& frameGeometry(const CJBSSealedFrame& frame);

private:
    /// The set `kept`, opened by `open` the first time; kept only when it opened.
    template <typename Open>
    CSealingModules* moduleSet(std::unique_ptr<CSealingModules>& kept, Open open);

    CDRNStorage* m_database;
    std::map<std::int32_t, std::shared_ptr<const TransitRowsInStep::TransitPositions>> m_positions;
    QHash<QString, std::shared_ptr<TransitRowsInStep>> m_rows;
    std::map<std::int32_t, std::unique_ptr<CSealingModules>> m_cableModules;
    std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<CSealingModules>>
        m_fillerModules;
    std::unique_ptr<CSealingModules> m_allModules;
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, FrameGeometry> m_frameGeometries;
};

#endif
