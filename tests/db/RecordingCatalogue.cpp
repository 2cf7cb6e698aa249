/*
 * Stands in for the real catalogue in tests: the fill and sync routines change no data themselves
 * but pass their name and numbers to record(), which logs the call in the shared Script and looks
 * up the answer there. GetClassIdByIndex is the exception and reads the database, so the ids it
 * returns match the rows a test has created.
 */
#include "RecordingCatalogue.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"

// The storage is held by reference and must outlive the catalogue; the script is shared.
RecordingCatalogue::RecordingCatalogue(CDRNStorage& storage, std::shared_ptr<Script> script)
    : m_storage(storage)
    , m_script(std::move(script))
{
}

std::function<std::unique_ptr<CatalogueServices>(CDRNStorage&)>
RecordingCatalogue::factory(std::shared_ptr<Script> script)
{
    // The script is captured by value, so the returned function and each catalogue it makes keep
    // it alive.
    return [script](CDRNStorage& storage) { return std::make_unique<RecordingCatalogue>(storage, script); };
}

// The call is logged before the answer runs, so an answer function already finds its own call at
// the end of the list. Without arguments the parentheses stay, as in "FillWallTypes()".
bool RecordingCatalogue::record(const QString& name, const QList<int>& arguments)
{
    QStringList texts;
    for (int argument : arguments)
        texts << QString::number(argument);
    m_script->calls << QStringLiteral("%1(%2)").arg(name, texts.join(QLatin1Char(',')));
    const auto answer = m_script->answers.constFind(name);
    // The function runs anew on each call, so an answer may change from one call to the next.
    return answer == m_script->answers.constEnd() || (*answer)();
}

bool RecordingCatalogue::FillCatalogueAndFrames(int first, int end, bool withBaseTables)
{
    // The flag is logged as a number: (0, 10, true) becomes "FillCatalogueAndFrames(0,10,1)".
    return record(QStringLiteral("FillCatalogueAndFrames"), {first, end, withBaseTables});
}

bool RecordingCatalogue::FillCustomConfigs()
{
    return record(QStringLiteral("FillCustomConfigs"));
}

bool RecordingCatalogue::FillStandardConfigs()
{
    return record(QStringLiteral("FillStandardConfigs"));
}

bool RecordingCatalogue::AddSleeveOnlyClassSleeve(int sleeveIndex)
{
    return record(QStringLiteral("AddSleeveOnlyClassSleeve"), {sleeveIndex});
}

bool RecordingCatalogue::SyncClassSleeveInstallations()
{
    return record(QStringLiteral("SyncClassSleeveInstallations"));
}

bool RecordingCatalogue::SyncInstallationStrips(int count)
{
    return record(QStringLiteral("SyncInstallationStrips"), {count});
}

bool RecordingCatalogue::FillWallTypes()
{
    return record(QStringLiteral("FillWallTypes"));
}

bool RecordingCatalogue::SyncWallTypeLinks()
{
    return record(QStringLiteral("SyncWallTypeLinks"));
}

bool RecordingCatalogue::FillMaterialInstallations()
{
    return record(QStringLiteral("FillMaterialInstallations"));
}

bool RecordingCatalogue::SyncSleeveDraftMaterials()
{
    return record(QStringLiteral("SyncSleeveDraftMaterials"));
}

bool RecordingCatalogue::SyncDraftArticles(int first, int last)
{
    return record(QStringLiteral("SyncDraftArticles"), {first, last});
}

bool RecordingCatalogue::RefreshCatalogue(CDRNDbSchema&)
{
    // The schema argument is left out of the log.
    return record(QStringLiteral("RefreshCatalogue"));
}

CDatabaseId RecordingCatalogue::GetClassIdByIndex(int classIndex)
{
    CMFCDaoRecordset classes(&m_storage);
    QString filter;
    FormatSql(filter, QStringLiteral("Name = {*}"), className(classIndex));
    CDatabaseId id;
    // FindFirst is tried only on an opened recordset. If opening fails or no row has the name, the
    // id stays as default-constructed.
    if (classes.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select * from Classes"))
        && classes.FindFirst(filter))
        classes.GetId(QStringLiteral("ClassId"), id);
    return id;
}
