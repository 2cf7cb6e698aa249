/*
 * Copies a transit's drawing options between the configuration object and the transit's
 * TransitConfig row. The table optionColumns ties each column name to its getter and setter, and
 * ReadRow and WriteRow both walk it, so the two directions cover the same columns in the same
 * order. The two loads differ only in how they find the row; readOrTakeDefaults then reads it, or
 * copies the defaults when there is none. Save edits the row that findRow finds or adds a new one,
 * and a DbException in a load or save ends as false.
 */
#include "persistence/CJBSTransitConfig_Serializator.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/DbException.h"
#include "db/SqlTemplate.h"
#include "model/CJBSTransitUIConfig.h"
#include "persistence/ProjectLoadRows.h"
#include "persistence/TransitRowsInStep.h"

#include <string>

namespace {

/// One stored option: a flag written as 0 or 1 and read as != 0, or a text.
struct OptionColumn {
    // Must point to text of static lifetime, because columnName refers to it without copying.
    const char16_t* name;
    // An entry has either the flag pair or the text pair, the other being null; ReadRow and
    // WriteRow tell the kind of column by that null.
    bool (CJBSTransitUIConfig::*getFlag)() const;
    void (CJBSTransitUIConfig::*setFlag)(bool);
    QString (CJBSTransitUIConfig::*getText)() const;
    void (CJBSTransitUIConfig::*setText)(const QString&);
};

constexpr OptionColumn flag(const char16_t* name, bool (CJBSTransitUIConfig::*get)() const,
                            void (CJBSTransitUIConfig::*set)(bool))
{
    return {name, get, set, nullptr, nullptr};
}

constexpr OptionColumn text(const char16_t* name, QString (CJBSTransitUIConfig::*get)() const,
                            void (CJBSTransitUIConfig::*set)(const QString&))
{
    return {name, nullptr, nullptr, get, set};
}

/// The options in the order of the table.
constexpr OptionColumn optionColumns[] = {
    flag(u"UseCableIds", &CJBSTransitUIConfig::GetUseCableIds, &CJBSTransitUIConfig::SetUseCableIds),
    flag(u"NotUseCableIndicator", &CJBSTransitUIConfig::GetNotUseCableIndicator,
          &CJBSTransitUIConfig::SetNotUseCableIndicator),
    flag(u"ShowSpecTable", &CJBSTransitUIConfig::GetShowSpecTable, &CJBSTransitUIConfig::SetShowSpecTable),
    flag(u"DrawNotesInModules", &CJBSTransitUIConfig::GetDrawNotesInModules,
          &CJBSTransitUIConfig::SetDrawNotesInModules),
    flag(u"ShowTransitName", &CJBSTransitUIConfig::GetShowTransitName, &CJBSTransitUIConfig::SetShowTransitName),
    flag(u"ShowProjectName", &CJBSTransitUIConfig::GetShowProjectName, &CJBSTransitUIConfig::SetShowProjectName),
    flag(u"IsUnicodeUsedInDrawingTexts", &CJBSTransitUIConfig::GetUnicodeDrawingTexts,
          &CJBSTransitUIConfig::SetUnicodeDrawingTexts),
    text(u"Font", &CJBSTransitUIConfig::GetFont, &CJBSTransitUIConfig::SetFont),
    text(u"FrameBorder", &CJBSTransitUIConfig::GetFrameBorder, &CJBSTransitUIConfig::SetFrameBorder),
    flag(u"ShowLegend", &CJBSTransitUIConfig::GetShowLegend, &CJBSTransitUIConfig::SetShowLegend),
};

const QString transitIdColumn = QStringLiteral("TransitId");

/// The name of `column` over its static text, as a literal is: a recordset finds the column
/// of such a name by its address after the first time.
QString columnName(const OptionColumn& column)
{
    // fromRawData makes no copy, so the address stays that of the literal. The length is counted
    // without the terminating zero, as QString expects.
    return QString::fromRawData(reinterpret_cast<const QChar*>(column.name),
                                static_cast<qsizetype>(std::char_traits<char16_t>::length(column.name)));
}

} // namespace

CJBSTransitConfig_Serializator::CJBSTransitConfig_Serializator(CDRNStorage* database, CJBSTransitUIConfig* config)
    : m_database(database)
    , m_config(config)
{
}

CJBSTransitConfig_Serializator::~CJBSTransitConfig_Serializator() = default;

// Opening comes first in the result, before the id and the end of the set are tested, because Save
// calls AddNew on this same recordset when no row is found. Testing the id or anything else ahead
// of Open could leave it closed.
bool CJBSTransitConfig_Serializator::findRow(CMFCDaoRecordset& rows, const CDatabaseId& transitId)
{
    // Only the transit's row is read; a row added to the dynaset goes into the table.
    QString sql;
    FormatSql(sql, QStringLiteral("SELECT * FROM TransitConfig WHERE TransitId = {*}"), transitId);
    return rows.Open(CMFCDaoRecordset::dbOpenDynaset, sql) && transitId.IsValid() && !rows.IsEOF();
}

bool CJBSTransitConfig_Serializator::Load(const CDatabaseId& transitId, const CJBSTransitUIConfig& defaults)
{
    // Declared outside the lambda because the lambda returns a pointer to it, which is read after
    // the lambda has ended.
    CMFCDaoRecordset rows(m_database);
    return readOrTakeDefaults(
        [&]() -> CMFCDaoRecordset* {
            QString filter;
            FormatSql(filter, QStringLiteral("TransitId = {*}"), transitId);
            // Each test guards the next: no table is opened for an invalid id, and no search is
            // made in an empty set. Any test that gives false leads to the defaults.
            const bool found = transitId.IsValid()
                               && rows.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("SELECT * FROM TransitConfig"))
                               && !rows.IsEOF() && rows.FindFirst(filter);
            return found ? &rows : nullptr;
        },
        defaults);
}

bool CJBSTransitConfig_Serializator::Load(ProjectLoadRows& load, const CDatabaseId& projectId,
                                          const CDatabaseId& transitId, const CJBSTransitUIConfig& defaults)
{
    return readOrTakeDefaults(
        [&]() -> CMFCDaoRecordset* {
            const QString table = QStringLiteral("TransitConfig");
            // Passed on as a callable, so the statement text is built only if it is called.
            const auto select = [&] {
                return load.selectOfProject(QStringLiteral("TransitConfig.*"), table,
                    QStringLiteral("TransitConfig.TransitId = Transit.TransitId"), projectId);
            };
            TransitRowsInStep* rows = transitId.IsValid() ? load.rows(projectId, table, select) : nullptr;
            // The recordset is handed out only once it stands on this transit's row; a project
            // without such a row for the transit gives null and so the defaults.
            return rows && rows->first(transitId) ? &rows->rows() : nullptr;
        },
        defaults);
}

bool CJBSTransitConfig_Serializator::readOrTakeDefaults(const std::function<CMFCDaoRecordset*()>& row,
                                                        const CJBSTransitUIConfig& defaults)
{
    // Checked before the row is looked for, so no query runs without a configuration to fill.
    if (!m_config)
        return false;
    try {
        // A row that was found but cannot be read gives false and does not fall back to the
        // defaults; options read before the failure stay changed.
        if (CMFCDaoRecordset* rows = row())
            return ReadRow(*rows, true);
    } catch (const DbException&) {
        return false;
    }
    m_config->CopyFrom(defaults);
    return true;
}

bool CJBSTransitConfig_Serializator::ReadRow(CMFCDaoRecordset& rows, bool withKey)
{
    if (!m_config)
        return false;
    CDatabaseId key;
    // Only the readability of the key counts; its value is not compared with the wanted transit.
    if (withKey && !rows.GetId(transitIdColumn, key))
        return false;
    for (const OptionColumn& column : optionColumns) {
        const QString name = columnName(column);
        // A flag is true for any number but 0: a stored -1 reads as true, and the next save writes
        // it back as 1.
        if (column.setFlag) {
            long value = 0;
            if (!rows.GetLong(name, value))
                return false;
            (m_config->*column.setFlag)(value != 0);
        } else {
            QString value;
            if (!rows.GetString(name, value))
                return false;
            (m_config->*column.setText)(value);
        }
    }
    return true;
}

bool CJBSTransitConfig_Serializator::Save(const CDatabaseId& transitId)
{
    if (!m_config)
        return false;
    if (!transitId.IsValid())
        return true;
    try {
        CMFCDaoRecordset rows(m_database);
        // Edit or AddNew has to come before the setters, and the row reaches the table only with
        // Update. When WriteRow fails, Update is skipped and the pending row is not stored.
        const bool started = findRow(rows, transitId) ? rows.Edit() : rows.AddNew();
        return started && WriteRow(rows, transitId) && rows.Update();
    } catch (const DbException&) {
        return false;
    }
}

bool CJBSTransitConfig_Serializator::WriteRow(CMFCDaoRecordset& rows, const CDatabaseId& transitId)
{
    // The key is set for an edited row too, where it repeats the value findRow selected by, so
    // adding and editing share one path.
    if (!m_config || !rows.SetId(transitIdColumn, transitId))
        return false;
    for (const OptionColumn& column : optionColumns) {
        const QString name = columnName(column);
        const bool written = column.getFlag ? rows.SetLong(name, (m_config->*column.getFlag)() ? 1 : 0)
                                            : rows.SetString(name, (m_config->*column.getText)());
        if (!written)
            return false;
    }
    // This column is not in optionColumns: ReadRow does not read it, and each save replaces
    // whatever it held with empty text.
    return rows.SetString(QStringLiteral("InstallationFrameBorder"), QString());
}
