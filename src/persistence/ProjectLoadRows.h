#ifndef KVX_PERSISTENCE_PROJECTLOADROWS_H
#define KVX_PERSISTENCE_PROJECTLOADROWS_H

#include "db/CDatabaseId.h"
#include "design/CatalogueReads.h"
#include "model/CJBSInstallation.h"
#include "persistence/TransitRowsInStep.h"

#include <QHash>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

class CDRNStorage;
class CJBSSealedFrame;
class CJBSTransit;
class CSealingModules;
class CSleeves;

/// What the transits of a project share while they are loaded one after the other: the rows
/// of each table below them, read for all of them by one snapshot and walked in step with
/// the load, and what they read of the catalogue: the module sets of their modules, each
/// opened once, the rows of those sets their modules take, the sleeve types and weights, and
/// of their frames whether each is active and the geometry, read once per frame, draft and
/// material, and the secondary sides of their installations. Lives for one load (or one reading of a transit's modules from the catalogue):
/// the rows are those of the database when they were first asked for.
class ProjectLoadRows {
public:
    explicit ProjectLoadRows(CDRNStorage* database);
    ~ProjectLoadRows();
    ProjectLoadRows(const ProjectLoadRows&) = delete;
    ProjectLoadRows& operator=(const ProjectLoadRows&) = delete;

    /// The rows called `name` of the transits of project `projectId`: the select `makeSql()`
    /// (see `selectOfProject`), its rows in the order of the transits' load and then of
    /// `itemColumn` (see TransitRowsInStep). Opened the first time they are asked for, so
    /// that the select is made once per load; null when they cannot be opened.
    template <typename MakeSql>
    TransitRowsInStep* rows(const CDatabaseId& projectId, const QString& name, MakeSql makeSql,
        const QString& itemColumn = {})
    {
        if (TransitRowsInStep* kept = keptRows(projectId, name))
            return kept;
        if (!positions(projectId))
            return nullptr;
        return openRows(projectId, name, makeSql(), itemColumn);
    }
    /// The select of `fields` from `tables` and the table Transit, joined by the condition
    /// `join`, of the rows of the transits of project `projectId` in the order of their load
    /// (`TransitRowsInStep::TransitPositions::order`) and then `itemOrder` (", column, ..."
    /// or empty).
    QString selectOfProject(const QString& fields, const QString& tables, const QString& join,
        const CDatabaseId& projectId, const QString& itemOrder = {}, bool distinct = false);

    /// The cable modules of class `classId` of every EMC type (`CSealingModules::OpenForCable`
    /// without diameters); null when they cannot be opened.
    CSealingModules* cableModules(const CDatabaseId& classId);
    /// The fillers of frame `frameId` or class `classId` of every EMC type, the special ones
    /// included (`CSealingModules::OpenFillersForFrame`); null when they cannot be opened.
    CSealingModules* fillerModules(const CDatabaseId& frameId, const CDatabaseId& classId);
    /// Every module of the catalogue; null when it cannot be opened.
    CSealingModules* allModules();
    /// `readCatalogueModule` of row `id` of `set`, one of the sets above.
    const std::optional<CatalogueModule>& catalogueModule(
        CSealingModules& set, const CDatabaseId& id, bool ex);

    /// Every sleeve type (`CSleeves::OpenAllTypes`); null when it cannot be opened.
    CSleeves* sleeveTypes();
    /// The weight of draft `draftId` in material `materialId`
    /// (`CSleeves::OpenDraftMaterialWeight`); nullopt when there is no such row.
    std::optional<double> draftMaterialWeight(
        const CDatabaseId& draftId, const CDatabaseId& materialId);

    /// Whether the catalogue row of frame `frameId` is active; a frame that cannot be read is
    /// not.
    bool isFrameActive(const CDatabaseId& frameId);
    /// `readFrameGeometry` of `frame`.
    const FrameGeometry& frameGeometry(const CJBSSealedFrame& frame);
    /// Derives the secondary side of the installation of `transit` as
    /// `CJBSInstallation_Serializator::DeriveForTransit` does, reading the catalogue once per
    /// frame class, sleeve, main installation type and combination, which are all it depends
    /// on.
    void deriveInstallation(CJBSTransit& transit);

private:
    /// The positions of the transits of project `projectId`, read the first time; null when
    /// they cannot be read.
    const std::shared_ptr<const TransitRowsInStep::TransitPositions>& positions(
        const CDatabaseId& projectId);
    TransitRowsInStep* keptRows(const CDatabaseId& projectId, const QString& name) const;
    TransitRowsInStep* openRows(const CDatabaseId& projectId, const QString& name,
        const QString& sql, const QString& itemColumn);

    CDRNStorage* m_database;
    std::map<std::int32_t, std::shared_ptr<const TransitRowsInStep::TransitPositions>> m_positions;
    QHash<std::pair<std::int32_t, QString>, std::shared_ptr<TransitRowsInStep>> m_rows;
    std::map<std::int32_t, std::unique_ptr<CSealingModules>> m_cableModules;
    std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<CSealingModules>>
        m_fillerModules;
    std::unique_ptr<CSealingModules> m_allModules;
    std::map<std::tuple<const CSealingModules*, std::int32_t, bool>, std::optional<CatalogueModule>>
        m_catalogueModules;
    std::unique_ptr<CSleeves> m_sleeveTypes;
    std::map<std::pair<std::int32_t, std::int32_t>, std::optional<double>> m_draftMaterialWeights;
    std::map<std::int32_t, bool> m_activeFrames;
    std::map<FrameGeometryKey, FrameGeometry> m_frameGeometries;
    /// By frame class, sleeve, main installation type, class and sleeve combination.
    std::map<std::array<std::int32_t, 5>, CJBSInstallation> m_derivedInstallations;
};

#endif
