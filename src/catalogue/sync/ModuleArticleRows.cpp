/*
 * Keeps one Articles row per sealing module, using a map of row ids by module that is read once
 * and updated alongside the table. The order for a module is Open once, then Take, filling the
 * columns through sync(), Save, and Prune if surplus rows should go. Take decides between editing
 * and adding from the map alone, so article rows added or deleted elsewhere in the meantime are
 * not noticed.
 */
#include "catalogue/sync/ModuleArticleRows.h"

#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"

ModuleArticleRows::ModuleArticleRows(CMFCDaoDatabase& database)
    : m_database(database)
    , m_sync(database)
{
}

bool ModuleArticleRows::Open()
{
    m_rowsOfModule.clear();
    return m_sync.Open(QStringLiteral("Articles")) && readRowsOfModules();
}

bool ModuleArticleRows::readRowsOfModules()
{
    CMFCDaoRecordset rows(&m_database);
    // The sort by ArticleId puts the lowest id at the front of each list, which Take and Prune
    // rely on. Rows without a module are left out and so can never be pruned.
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral("select ArticleId, SealingModuleId from Articles "
                           "where SealingModuleId is not null order by ArticleId")))
        return false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CDatabaseId article;
        CDatabaseId module;
        if (!rows.GetId(QStringLiteral("ArticleId"), article)
            || !rows.GetId(QStringLiteral("SealingModuleId"), module))
            return false;
        m_rowsOfModule[module.GetValue()].push_back(article);
    }
    return true;
}

bool ModuleArticleRows::Take(const CDatabaseId& moduleId)
{
    // Clearing this first keeps the id of an earlier new row that was never saved from being
    // credited to this module.
    m_added.SetNull();
    const auto module = m_rowsOfModule.find(moduleId.GetValue());
    if (module == m_rowsOfModule.end() || module->second.empty())
        return m_sync.Add(QStringLiteral("ArticleId"), &m_added);
    return m_sync.rows().FindFirst(sqlText(QStringLiteral("ArticleId = {*}"), module->second.front()))
        && m_sync.Take(true);
}

bool ModuleArticleRows::Save(const CDatabaseId& moduleId)
{
    if (!m_sync.Save())
        return false;
    // The pending row does not remember its module, so Save must be given the same id as Take. An
    // edited row is already in the map; only a new one is added.
    if (m_added.IsValid())
        m_rowsOfModule[moduleId.GetValue()].push_back(m_added);
    m_added.SetNull();
    return true;
}

bool ModuleArticleRows::Prune(const CDatabaseId& moduleId)
{
    const auto module = m_rowsOfModule.find(moduleId.GetValue());
    if (module == m_rowsOfModule.end() || module->second.size() < 2)
        return true;
    std::vector<CDatabaseId>& rows = module->second;
    // With ids 4, 9 and 12 the statement deletes 9 and 12. The list is cut to its first entry only
    // after the deletion succeeded, so map and table stay in step.
    const std::vector<CDatabaseId> surplus(rows.begin() + 1, rows.end());
    QString sql;
    FormatSql(sql, QStringLiteral("delete from Articles where ArticleId in ({*})"), surplus);
    if (!m_database.Execute(sql))
        return false;
    rows.resize(1);
    return true;
}
