/*
 * Fills and maintains the custom and standard configurations of the built-in catalogue, together
 * with the cable groups and articles of the standard ones. The first fill takes frame and module
 * ids from the catalogue's id slots, so frames and modules must be stored earlier in the same run.
 * The later steps can look frames up through FrameSynchronizer; they match a standard
 * configuration by name and frame together, except the image refresh, which goes by name alone.
 * The ConfigId found or created is put into the configuration's slot, where the article writer
 * reads it. Only the image refresh opens a transaction of its own.
 */
#include "catalogue/sync/ConfigSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/FrameSynchronizer.h"
#include "catalogue/sync/RetiredRowDelete.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <algorithm>
#include <utility>

ConfigSynchronizer::ConfigSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

bool ConfigSynchronizer::FillCustomConfigs()
{
    // Rows are added without looking for existing ones, so this suits a table that does not hold
    // these configurations yet.
    CatalogueRowSync configs(m_database);
    if (!configs.Open(QStringLiteral("CustomConfigs")))
        return false;
    const auto& frames = m_catalogue.FrameCatalogue;
    for (const std::int32_t frameIndex : m_catalogue.CustomConfigCatalogue) {
        // The index is checked before it reaches the slot table. A bad index stops the whole fill,
        // whereas AddCustomConfigs passes over an index beyond the frames.
        if (frameIndex < 0 || frameIndex >= frames.size() || !configs.Add()
            || !configs.rows().SetId(QStringLiteral("FrameId"), frames.id(frameIndex)) || !configs.Save())
            return false;
    }
    return true;
}

bool ConfigSynchronizer::FillStandardConfigs()
{
    CatalogueRowSync configs(m_database);
    if (!configs.Open(QStringLiteral("StandardConfigs")))
        return false;
    // The Articles table exists from build 97 on.
    const bool withArticles = configs.Above(96);
    CatalogueRowSync articles(m_database);
    if (withArticles && !articles.Open(QStringLiteral("Articles")))
        return false;
    for (int index = 0; index < m_catalogue.StandardConfigCatalogue.size(); ++index) {
        // InsertStandardConfig comes first because it puts the ConfigId into the slot that
        // AddStandardConfigArticles reads.
        if (!InsertStandardConfig(configs, index) || (withArticles && !AddStandardConfigArticles(articles, index)))
            return false;
    }
    return true;
}

bool ConfigSynchronizer::InsertStandardConfig(CatalogueRowSync& configs, int index)
{
    const auto& table = m_catalogue.StandardConfigCatalogue;
    const StandardConfigRecord& config = table[index];
    CDatabaseId& configId = table.id(index);
    const auto& frames = m_catalogue.FrameCatalogue;
    // The record is checked before Add, so one without a name or with a bad frame index starts no
    // row.
    if (!config.ConfigName || config.FrameIndex < 0 || config.FrameIndex >= frames.size()
        || !configs.Add(QStringLiteral("ConfigId"), &configId))
        return false;
    CMFCDaoRecordset& rows = configs.rows();
    if (!rows.SetId(QStringLiteral("FrameId"), frames.id(config.FrameIndex))
        || !configs.SetText(QStringLiteral("ConfigName"), config.ConfigName)
        || !configs.SetText(QStringLiteral("ImgJpg"), config.ImgJpg)
        || !rows.SetDouble(QStringLiteral("Weight"), config.Weight)) {
        // The row was never saved, so the id that Add handed out would name nothing.
        configId.SetNull();
        return false;
    }
    // The row is saved before its groups because each group row refers to it by ConfigId.
    if (!configs.Save(&configId))
        return false;
    for (const CableGroup& group : config.CableGroups) {
        // A count of 0 marks the end of the used groups; entries after it are not looked at.
        if (group.ModulesNum == 0)
            break;
        // Kind 9 modules are named from build 114 on; a kind without table names none, and
        // the relation to SealingModules then refuses the group.
        if (!insertCableGroup(configId, groupModuleId(group, configs.Above(113)), group.ModulesNum))
            return false;
    }
    return true;
}

CDatabaseId ConfigSynchronizer::groupModuleId(const CableGroup& group, bool kindNineNamed) const
{
    // The null id is returned for a kind without a table, an index outside its table, and kind 9
    // when the caller says it is not named. A module whose slot was not filled also yields a null
    // id. InsertStandardConfig passes such an id on to the insert, while rewriteCableGroups stops
    // before changing anything.
    const BuiltinTable<ModuleRecord>* modules = m_catalogue.moduleTable(group.ModulesType);
    if (!modules || group.ModuleIndex < 0 || group.ModuleIndex >= modules->size()
        || (group.ModulesType == 9 && !kindNineNamed))
        return {};
    return modules->id(group.ModuleIndex);
}

bool ConfigSynchronizer::insertCableGroup(const CDatabaseId& configId, const CDatabaseId& moduleId, long modulesNum)
{
    // Both ids arrive resolved: from the catalogue slots in the fill and the refresh, from a
    // SealingModules row in AddStandardConfig.
    return m_database.ExecuteWith(
        QStringLiteral("insert into StdCfgCableGroups (ConfigId, SealingModuleId, ModulesNum) values({*}, {*}, {*})"),
        { configId, moduleId, modulesNum });
}

bool ConfigSynchronizer::rewriteCableGroups(int index, const CDatabaseId& configId)
{
    // All module ids are gathered before the delete, so a group that cannot be resolved is noticed
    // while the stored groups are still there. If the second of three has no id, nothing is
    // deleted and the call still succeeds.
    std::vector<std::pair<CDatabaseId, long>> groups;
    for (const CableGroup& group : m_catalogue.StandardConfigCatalogue[index].CableGroups) {
        if (group.ModulesNum == 0)
            break;
        const CDatabaseId moduleId = groupModuleId(group, /*kindNineNamed=*/true);
        // A module this run has not stored leaves the groups as they are.
        if (!moduleId.IsValid())
            return true;
        groups.emplace_back(moduleId, group.ModulesNum);
    }
    // This also runs when the record has no groups, so a configuration that lost them all ends up
    // with none.
    if (!m_database.ExecuteWith(QStringLiteral("delete from StdCfgCableGroups where ConfigId = {*}"), { configId }))
        return false;
    // Stops at the first insert that is refused; an empty list counts as success.
    return std::all_of(groups.begin(), groups.end(), [&](const auto& group) {
        return insertCableGroup(configId, group.first, group.second);
    });
}

std::optional<std::vector<CDatabaseId>> ConfigSynchronizer::storedConfigIds(const char* name,
                                                                            const CDatabaseId& frameId)
{
    CMFCDaoRecordset rows(&m_database);
    // No value means the read failed, while an empty list means there is no such row; the caller
    // adds a row only in the second case. The ordering puts the lowest ConfigId first, and that is
    // the row the refresh keeps.
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                   sqlText(QStringLiteral("select ConfigId from StandardConfigs where ConfigName = {*} and FrameId = "
                                          "{*} order by ConfigId"),
                           name, frameId)))
        return std::nullopt;
    std::vector<CDatabaseId> ids;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CDatabaseId id;
        // One unreadable id fails the whole read, because a shortened list could make the refresh
        // add a configuration that is already stored.
        if (!rows.GetId(QStringLiteral("ConfigId"), id))
            return std::nullopt;
        ids.push_back(id);
    }
    return ids;
}

bool ConfigSynchronizer::RefreshStandardConfigs()
{
    CatalogueRowSync configs(m_database);
    if (!configs.Open(QStringLiteral("StandardConfigs")))
        return false;
    FrameSynchronizer frames(m_database, m_catalogue);
    const auto& table = m_catalogue.StandardConfigCatalogue;
    // Collects the ConfigIds that must survive; the delete at the end works from this list, so it
    // can run only after every record has been handled.
    std::vector<CDatabaseId> kept;
    for (int index = 0; index < table.size(); ++index) {
        const StandardConfigRecord& config = table[index];
        // A configuration of a frame the database does not hold waits for its frame.
        const CDatabaseId frameId = frames.GetFrameIdByIndex(config.FrameIndex);
        // A record passed over here adds nothing to `kept`, so the final delete treats any row of
        // it as one that no record names.
        if (!config.ConfigName || !frameId.IsValid())
            continue;
        const std::optional<std::vector<CDatabaseId>> stored = storedConfigIds(config.ConfigName, frameId);
        // A failed read ends the refresh. With no stored row, AddStandardConfig adds one and
        // leaves its id in the slot.
        if (!stored || (stored->empty() && !AddStandardConfig(configs, index, /*lookUpFrame=*/true)))
            return false;
        CDatabaseId& id = table.id(index);
        // For a row just added the slot already holds the right id; otherwise the lowest stored id
        // replaces whatever the slot held.
        if (!stored->empty())
            id = stored->front();
        // The transits of a repeated row go over to the first; the delete below takes the row.
        for (std::size_t at = 1; at < stored->size(); ++at) {
            // With stored ids 4, 9 and 12, row 4 stays and the transits of 9 and 12 are pointed at
            // 4. This must happen before the final delete, which spares rows that a transit still
            // uses.
            if (!m_database.ExecuteWith(QStringLiteral("update Transit set ConfigId = {*} where ConfigId = {*}"),
                                        { id, (*stored)[at] }))
                return false;
        }
        // Runs for found and newly added rows alike, so both end with the record's weight and,
        // where all modules resolve, its groups.
        if (!m_database.ExecuteWith(QStringLiteral("update StandardConfigs set Weight = {*} where ConfigId = {*}"),
                                    { config.Weight, id })
            || !rewriteCableGroups(index, id))
            return false;
        kept.push_back(id);
    }
    // The rows no record names go, with their groups and articles, unless a transit chose one.
    return DeleteRetiredRows(m_database, QStringLiteral("StandardConfigs"), QStringLiteral("ConfigId"), kept,
                             QStringLiteral("select ConfigId from Transit where ConfigId is not null"));
}

bool ConfigSynchronizer::AddStandardConfigArticles(CatalogueRowSync& articles, int index)
{
    // The slot must already hold the ConfigId. Rows are only added here, so a caller that repeats
    // the step has to remove the old ones first.
    const CDatabaseId& configId = m_catalogue.StandardConfigCatalogue.id(index);
    for (const ConfigArticleEntry& entry : m_catalogue.StandardConfigCatalogue[index].ArticleEntries) {
        // An entry without either text closes the list; one of the two is enough for a row.
        if (!entry.Name && !entry.ExName)
            break;
        if (!articles.Add() || !articles.rows().SetString(QStringLiteral("Name"), QString::fromUtf8(entry.Name))
            || !articles.rows().SetString(QStringLiteral("ExName"), QString::fromUtf8(entry.ExName))
            || !articles.rows().SetId(QStringLiteral("ConfigId"), configId) || !articles.Save())
            return false;
    }
    return true;
}

CDatabaseId ConfigSynchronizer::GetStandardConfigIdByName(const QString& name)
{
    // The search ignores the frame; findStandardConfigId is the one to use where the frame
    // matters. A failed open and a missing row both give the null id.
    CMFCDaoRecordset rows(&m_database);
    CDatabaseId id;
    if (rows.Open(CMFCDaoRecordset::dbOpenDynaset,
                  sqlText(QStringLiteral("SELECT ConfigId FROM StandardConfigs WHERE ConfigName = {*}"), name))
        && !rows.IsEOF())
        rows.GetId(QStringLiteral("ConfigId"), id);
    return id;
}

bool ConfigSynchronizer::SyncStandardConfigArticles()
{
    CatalogueRowSync articles(m_database);
    if (!articles.Open(QStringLiteral("Articles")))
        return false;
    const auto& table = m_catalogue.StandardConfigCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        CDatabaseId& id = table.id(index);
        // The slot is overwritten even when nothing is found, so afterwards a null id there says
        // that the lookup found no such configuration.
        id = findStandardConfigId(index);
        // The old articles go before the new ones are added, so running the step again does not
        // double them. Configurations without a row are passed over.
        if (id.IsValid()
            && (!m_database.ExecuteWith(
                    QStringLiteral("delete from Articles where ConfigId = {*}"), { id })
                || !AddStandardConfigArticles(articles, index)))
            return false;
    }
    return true;
}

CDatabaseId ConfigSynchronizer::findStandardConfigId(int index)
{
    const StandardConfigRecord& config = m_catalogue.StandardConfigCatalogue[index];
    // The frame is looked up in the database and not taken from its slot, so this also works when
    // the frames were stored by an earlier run.
    return findStandardConfigId(
        config.ConfigName, FrameSynchronizer(m_database, m_catalogue).GetFrameIdByIndex(config.FrameIndex));
}

CDatabaseId ConfigSynchronizer::findStandardConfigId(const char* name, const CDatabaseId& frameId)
{
    CDatabaseId id;
    CMFCDaoRecordset rows(&m_database);
    // The frame id is tested first, so no query runs for a frame that was not found; the result is
    // then the null id.
    if (frameId.IsValid()
        && rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                     sqlText(QStringLiteral("SELECT ConfigId FROM StandardConfigs WHERE ConfigName = {*} and "
                                            "FrameId = {*}"),
                             name, frameId))
        && !rows.IsEOF())
        rows.GetId(QStringLiteral("ConfigId"), id);
    return id;
}

bool ConfigSynchronizer::RefreshStandardConfigImages()
{
    // One transaction spans all the updates, so either every image name is changed or none is.
    if (!m_database.BeginTrans())
        return false;
    for (const StandardConfigRecord& config : m_catalogue.StandardConfigCatalogue) {
        const CDatabaseId id = GetStandardConfigIdByName(QString::fromUtf8(config.ConfigName));
        // A name the database does not hold changes nothing.
        if (id.IsValid()
            && !m_database.ExecuteWith(
                QStringLiteral("UPDATE StandardConfigs SET ImgJpg = {*} WHERE ConfigId = {*}"),
                { config.ImgJpg, id })) {
            // Without this rollback the early return would leave the transaction open.
            m_database.RollbackTrans();
            return false;
        }
    }
    return m_database.CommitTrans();
}

bool ConfigSynchronizer::AddStandardConfig(CatalogueRowSync& configs, int index, bool lookUpFrame)
{
    const auto& table = m_catalogue.StandardConfigCatalogue;
    const StandardConfigRecord& config = table[index];
    CDatabaseId& configId = table.id(index);
    const auto& frames = m_catalogue.FrameCatalogue;
    if (!config.ConfigName || config.FrameIndex < 0 || config.FrameIndex >= frames.size())
        return false;
    // A frame stored by an earlier run of the program has no written-back id: it is looked up.
    CDatabaseId frameId = lookUpFrame ? CDatabaseId() : frames.id(config.FrameIndex);
    // With `lookUpFrame` false the slot is used first and the database is asked only when the slot
    // is empty; with true the id starts null, so the database is always asked.
    if (!frameId.IsValid())
        frameId = FrameSynchronizer(m_database, m_catalogue).GetFrameIdByIndex(config.FrameIndex);
    // A frame that cannot be found fails here, with the reason the lookup left.
    if (!frameId.IsValid())
        return false;
    // The search keeps repeated runs from adding a second row. A configuration that is found only
    // gets its id into the slot; its columns and groups stay as they are.
    configId = findStandardConfigId(config.ConfigName, frameId);
    if (configId.IsValid())
        return true;
    CMFCDaoRecordset& rows = configs.rows();
    // Weight is the only gated column: up to build 95 it is passed over, and from build 96 on it
    // must be stored. On failure the slot is cleared, since no row was saved.
    if (!configs.Add(QStringLiteral("ConfigId"), &configId) || !rows.SetId(QStringLiteral("FrameId"), frameId)
        || !configs.SetText(QStringLiteral("ConfigName"), config.ConfigName)
        || !configs.SetText(QStringLiteral("ImgJpg"), config.ImgJpg)
        || (configs.Above(95) && !rows.SetDouble(QStringLiteral("Weight"), config.Weight))) {
        configId.SetNull();
        return false;
    }
    if (!configs.Save(&configId))
        return false;
    CMFCDaoRecordset modules(&m_database);
    // Modules are searched in the database by name, because their slots may be empty when an
    // earlier run stored them.
    if (!modules.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from SealingModules")))
        return false;
    for (const CableGroup& group : config.CableGroups) {
        if (group.ModulesNum == 0)
            break;
        const BuiltinTable<ModuleRecord>* table = m_catalogue.moduleTable(group.ModulesType);
        // A group that names no catalogue module is passed over and the remaining groups are still
        // added.
        if (!table || group.ModuleIndex < 0 || group.ModuleIndex >= table->size())
            continue;
        const ModuleRecord& module = (*table)[group.ModuleIndex];
        // Modules of kind 9 are searched with EMCType 1 whatever their record says; the other
        // kinds use the value of the record.
        const long emcType = group.ModulesType == 9 ? 1 : module.EMCType;
        CDatabaseId moduleId;
        // The name is searched together with the EMCType, so a module of the same name but another
        // type is not taken. A module the table lacks costs only its own group.
        if (!modules.FindFirst(sqlText(QStringLiteral("ModuleName = {*} and EMCType = {*}"), module.ModuleName, emcType)))
            continue;
        if (!modules.GetId(QStringLiteral("SealingModuleId"), moduleId)
            || !insertCableGroup(configId, moduleId, group.ModulesNum))
            return false;
    }
    return true;
}

bool ConfigSynchronizer::addStandardConfigs(const std::function<Walk(int frameIndex)>& walk, bool lookUpFrame)
{
    CatalogueRowSync configs(m_database);
    if (!configs.Open(QStringLiteral("StandardConfigs")))
        return false;
    const auto& table = m_catalogue.StandardConfigCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        // The callback decides from the frame index alone: Add stores the configuration, Pass goes
        // on to the next record, and End stops the walk, which still counts as success.
        const Walk next = walk(table[index].FrameIndex);
        if (next == Walk::End)
            break;
        if (next == Walk::Add && !AddStandardConfig(configs, index, lookUpFrame))
            return false;
    }
    return true;
}

bool ConfigSynchronizer::SyncStandardConfigs(int first, int last)
{
    // Both bounds are included, and the first frame above `last` ends the walk, so the records
    // must be sorted by frame index. For 10 to 12, the frames 9, 10, 12, 13, 11 give: 9 passed, 10
    // and 12 added, 13 ends, 11 never reached.
    return addStandardConfigs(
        [first, last](int frame) { return frame > last ? Walk::End : frame >= first ? Walk::Add : Walk::Pass; },
        /*lookUpFrame=*/false);
}

bool ConfigSynchronizer::AddStandardConfigsOfListedFrames()
{
    // The callback never returns End, so the whole catalogue is walked and the order of the
    // records does not matter.
    return addStandardConfigs(
        [](int frame) { return frame == 75 || frame == 78 || frame == 83 ? Walk::Add : Walk::Pass; },
        /*lookUpFrame=*/true);
}

bool ConfigSynchronizer::UpdateStandardConfigWeights()
{
    // Configurations of different frames share names: each row is found by its name and frame.
    // A configuration the file does not hold yet (a later build brings it) is passed over.
    const auto& table = m_catalogue.StandardConfigCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        // The id stays in a local variable; unlike the article step, this leaves the catalogue's
        // slots unchanged.
        const CDatabaseId id = findStandardConfigId(index);
        if (id.IsValid()
            && !m_database.ExecuteWith(
                QStringLiteral("update StandardConfigs set Weight = {*} where ConfigId = {*}"),
                { table[index].Weight, id }))
            return false;
    }
    return true;
}

std::optional<bool> ConfigSynchronizer::hasCustomConfig(const CDatabaseId& frameId)
{
    CMFCDaoRecordset rows(&m_database);
    // The result has three states: no value when the read fails, otherwise whether a row exists.
    // Callers must test for the failure first, or they could add a row that is already there.
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                   sqlText(QStringLiteral("select FrameId from CustomConfigs where FrameId = {*}"), frameId)))
        return std::nullopt;
    return !rows.IsEOF();
}

bool ConfigSynchronizer::addCustomConfig(CatalogueRowSync& configs, const CDatabaseId& frameId)
{
    const std::optional<bool> has = hasCustomConfig(frameId);
    if (!has)
        return false;
    // An existing row counts as success, so a frame listed twice or a repeated run adds no second
    // row.
    return *has || (configs.Add() && configs.rows().SetId(QStringLiteral("FrameId"), frameId) && configs.Save());
}

bool ConfigSynchronizer::AddCustomConfigs(int first, int last)
{
    CatalogueRowSync configs(m_database);
    if (!configs.Open(QStringLiteral("CustomConfigs")))
        return false;
    const auto& frames = m_catalogue.FrameCatalogue;
    for (const std::int32_t frameIndex : m_catalogue.CustomConfigCatalogue) {
        // Both bounds are included. Indices outside them are passed over without ending the loop,
        // so this list need not be sorted: with 5 to 7, an 8 between two wanted entries does no
        // harm.
        if (frameIndex < first || frameIndex > last || frameIndex >= frames.size())
            continue;
        CDatabaseId frameId = frames.id(frameIndex);
        // The slot is filled only if this run stored the frame; otherwise the database is asked.
        if (!frameId.IsValid())
            frameId = FrameSynchronizer(m_database, m_catalogue).GetFrameIdByIndex(frameIndex);
        if (!addCustomConfig(configs, frameId))
            return false;
    }
    return true;
}

bool ConfigSynchronizer::AddCustomConfigsFromPosition(int position)
{
    CatalogueRowSync configs(m_database);
    if (!configs.Open(QStringLiteral("CustomConfigs")))
        return false;
    FrameSynchronizer frames(m_database, m_catalogue);
    const auto list = m_catalogue.CustomConfigCatalogue;
    // `position` counts entries of the list and is not a frame index. A negative value is raised
    // to 0 before the cast, because -1 as an unsigned number would lie beyond any list. A position
    // at or past the end adds nothing and succeeds.
    for (std::size_t at = static_cast<std::size_t>(std::max(position, 0)); at < list.size(); ++at) {
        const CDatabaseId frameId = frames.GetFrameIdByIndex(list[at]);
        // Frames the database does not hold are passed over, so one of them does not stop the
        // entries after it.
        if (frameId.IsValid() && !addCustomConfig(configs, frameId))
            return false;
    }
    return true;
}

bool ConfigSynchronizer::EnsureCustomConfigOfFrame()
{
    constexpr int ensuredFrame = 175;
    // 175 is an index into the catalogue's frames, not a FrameId, so it has to be translated
    // first.
    const CDatabaseId frameId = FrameSynchronizer(m_database, m_catalogue).GetFrameIdByIndex(ensuredFrame);
    const std::optional<bool> has = hasCustomConfig(frameId);
    if (!has)
        return false;
    // The insert runs only when the frame has no row yet, so the step can be repeated.
    return *has
        || m_database.ExecuteWith(
            QStringLiteral("insert into CustomConfigs (FrameId) values({*})"), { frameId });
}
