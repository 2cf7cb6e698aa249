/*
 * Keeps what the transits of a project load have in common, so that each query or catalogue lookup
 * is made once and then answered from memory. Dependent rows are selected for the whole project in
 * the order of its transit positions, while catalogue sets and derived values are kept under the
 * ids they depend on. The two helper templates carry the caching: one for sets that must open, one
 * for plain results. Returned pointers refer to objects owned here.
 */
#include "persistence/ProjectLoadRows.h"

#include "catalogue/CSealingModules.h"
#include "catalogue/CSleeves.h"
#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSInstallation_Serializator.h"

namespace {

/// The set `kept`, made on `database` and opened by `open` the first time; kept only when it
/// opened.
template <typename Set, typename Open>
Set* openedOnce(std::unique_ptr<Set>& kept, CDRNStorage* database, Open open)
{
    // A set that fails to open leaves the slot empty, so the next call tries again instead of
    // remembering the failure.
    if (!kept) {
        auto set = std::make_unique<Set>(database);
        if (!open(*set))
            return nullptr;
        kept = std::move(set);
    }
    return kept.get();
}

/// The value of `key` in `kept`, read by `read` the first time.
template <typename Map, typename Read>
typename Map::mapped_type& readOnce(Map& kept, const typename Map::key_type& key, Read read)
{
    // Unlike openedOnce this keeps whatever was read, an empty or false result included, so a
    // failed lookup is not repeated.
    auto found = kept.find(key);
    if (found == kept.end())
        found = kept.emplace(key, read()).first;
    return found->second;
}

} // namespace

ProjectLoadRows::ProjectLoadRows(CDRNStorage* database)
    : m_database(database)
{
}

ProjectLoadRows::~ProjectLoadRows() = default;

QString ProjectLoadRows::selectOfProject(const QString& fields, const QString& tables,
    const QString& join, const CDatabaseId& projectId, const QString& itemOrder, bool distinct)
{
    // Fields "A.X", tables "A" and join "J" give "select A.X from A, Transit where J and
    // Transit.ProjectId = {*} order by ...", with the project id put in for the mark. The item
    // order is appended as it stands, so it must bring its own separator.
    QString sql;
    FormatSql(sql,
        (distinct ? QStringLiteral("select distinct ") : QStringLiteral("select ")) + fields
            + QStringLiteral(" from ") + tables + QStringLiteral(", Transit where ") + join
            + QStringLiteral(" and Transit.ProjectId = {*} order by ")
            + positions(projectId)->order() + itemOrder,
        projectId);
    return sql;
}

const std::shared_ptr<const TransitRowsInStep::TransitPositions>& ProjectLoadRows::positions(
    const CDatabaseId& projectId)
{
    // One positions object per project is shared by the select's order and the row sets, which
    // keeps both in the same sequence.
    auto& positions = m_positions[projectId.GetValue()];
    if (!positions)
        positions = TransitRowsInStep::readPositions(m_database, projectId);
    return positions;
}

TransitRowsInStep* ProjectLoadRows::keptRows(const CDatabaseId& projectId, const QString& name) const
{
    // Null tells the caller that these rows have not been opened yet. The name is part of the key,
    // so different selects of one project need different names.
    const auto kept = m_rows.constFind({ projectId.GetValue(), name });
    return kept != m_rows.constEnd() ? kept->get() : nullptr;
}

TransitRowsInStep* ProjectLoadRows::openRows(const CDatabaseId& projectId, const QString& name,
    const QString& sql, const QString& itemColumn)
{
    auto rows
        = std::make_shared<TransitRowsInStep>(m_database, sql, positions(projectId), itemColumn);
    if (!rows->IsOpen())
        return nullptr;
    // Inserting under a key already in use replaces the earlier set, so pointers to that one must
    // not be used afterwards.
    return m_rows.insert({ projectId.GetValue(), name }, std::move(rows))->get();
}

CSealingModules* ProjectLoadRows::cableModules(const CDatabaseId& classId)
{
    // The class alone is enough as key because the other arguments are the same for every call.
    return openedOnce(m_cableModules[classId.GetValue()], m_database, [&](CSealingModules& set) {
        return set.OpenForCable(classId, 0, 0, /*plainOnly=*/false, /*emcType=*/0);
    });
}

CSealingModules* ProjectLoadRows::fillerModules(
    const CDatabaseId& frameId, const CDatabaseId& classId)
{
    // Both ids form the key, so two frames of one class get a set each.
    return openedOnce(m_fillerModules[{ frameId.GetValue(), classId.GetValue() }], m_database,
        [&](CSealingModules& set) {
            return set.OpenFillersForFrame(
                frameId, classId, /*emcType=*/0, /*leaveOutSpecialTypes=*/false);
        });
}

CSealingModules* ProjectLoadRows::allModules()
{
    return openedOnce(m_allModules, m_database, [](CSealingModules& set) { return set.OpenAll(); });
}

const std::optional<CatalogueModule>& ProjectLoadRows::catalogueModule(
    CSealingModules& set, const CDatabaseId& id, bool ex)
{
    // The set's address is part of the key: the same module id in another set, or with the other
    // flag, is read separately. A set passed here must therefore outlive this object's use, or a
    // new set at its address would get the old entries.
    return readOnce(m_catalogueModules, { &set, id.GetValue(), ex },
        [&] { return readCatalogueModule(set, id, ex); });
}

CSleeves* ProjectLoadRows::sleeveTypes()
{
    return openedOnce(m_sleeveTypes, m_database, [](CSleeves& set) { return set.OpenAllTypes(); });
}

std::optional<double> ProjectLoadRows::draftMaterialWeight(
    const CDatabaseId& draftId, const CDatabaseId& materialId)
{
    // A pair without a weight row is remembered as empty and not queried again.
    return readOnce(m_draftMaterialWeights, { draftId.GetValue(), materialId.GetValue() },
        [&]() -> std::optional<double> {
            CSleeves weights(m_database);
            if (!weights.OpenDraftMaterialWeight(draftId, materialId) || weights.IsEOF())
                return std::nullopt;
            return weights.GetWeight();
        });
}

bool ProjectLoadRows::isFrameActive(const CDatabaseId& frameId)
{
    return readOnce(m_activeFrames, frameId.GetValue(), [&] {
        CMFCDaoRecordset frames(m_database);
        QString sql;
        FormatSql(sql, QStringLiteral("select * from Frames where FrameId = {*}"), frameId);
        long active = 0;
        // A frame that is missing or cannot be read counts as inactive; any nonzero value, 1 or -1
        // alike, counts as active.
        return frames.Open(CMFCDaoRecordset::dbOpenSnapshot, sql) && !frames.IsEOF()
               && frames.GetLong(QStringLiteral("IsActive"), active) && active != 0;
    });
}

const FrameGeometry& ProjectLoadRows::frameGeometry(const CJBSSealedFrame& frame)
{
    return readOnce(m_frameGeometries, frameGeometryKey(frame),
        [&] { return readFrameGeometry(frame, m_database); });
}

void ProjectLoadRows::deriveInstallation(CJBSTransit& transit)
{
    CJBSInstallation& installation = transit.GetInstallation();
    // Taken before the derivation, which works on this same installation and could change the ids
    // the key is made of.
    const std::array<std::int32_t, 5> key { transit.GetSealedFrame().GetClassId().GetValue(),
        transit.GetSealedSleeve().GetSleeveId().GetValue(),
        installation.GetMainInstallationTypeId().GetValue(), installation.GetClassCombinationId().GetValue(),
        installation.GetSleeveCombinationId().GetValue() };
    // The first transit with a key derives in place and a copy is kept. If a second one has the
    // same five ids, say 4, 7, 2, 0 and 0, the derivation is skipped and the setters below hand it
    // the kept values.
    const CJBSInstallation& derived = readOnce(m_derivedInstallations, key, [&] {
        CJBSInstallation_Serializator(m_database, &installation).DeriveForTransit(transit);
        return installation;
    });
    installation.SetFirstMirrored(derived.IsFirstMirrored());
    installation.SetSecondaryClassId(derived.GetSecondaryClassId());
    installation.SetSecondarySleeveId(derived.GetSecondarySleeveId());
    installation.SetSecondaryInstallationTypeId(derived.GetSecondaryInstallationTypeId());
    installation.SetSecondMirrored(derived.IsSecondMirrored());
}
