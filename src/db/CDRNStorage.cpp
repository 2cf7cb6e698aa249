#include "db/CDRNStorage.h"

#include "db/DbException.h"
#include "db/schema/CDRNDbSchema.h"
#include "db/schema/CatalogueServices.h"
#include "db/upgrade/UpgradeLadder.h"
#include "db/upgrade/UpgradeSteps.h"
#include "platform/StringTable.h"

namespace {

const QString languageProperty = QStringLiteral("LANGUAGE");
constexpr int languageTextId = 10000;
// A Long, not 0 while the file owes a catalogue refresh. Written only into a file whose
// upgrade's refresh failed, so that other files, and older programs, know nothing of it.
const QString refreshDueProperty = QStringLiteral("CATALOGUEREFRESHDUE");
constexpr int refreshDueNotRecordedText = 183;
constexpr int refreshIncompleteText = 184;

} // namespace

CDRNStorage::CDRNStorage()
    : CMFCDaoDatabase(ProgramBuild)
{
}

CDRNStorage::~CDRNStorage() = default;

void CDRNStorage::setCatalogueFactory(CatalogueFactory factory)
{
    m_catalogueFactory = std::move(factory);
}

std::unique_ptr<CatalogueServices> CDRNStorage::createCatalogueServices()
{
    return m_catalogueFactory ? m_catalogueFactory(*this) : std::make_unique<CatalogueServices>();
}

bool CDRNStorage::CreateSchema()
{
    CDRNDbSchema schema(*this);
    return schema.CreateSchema();
}

bool CDRNStorage::UpgradeSchema(std::int32_t oldBuild)
{
    CDRNDbSchema schema(*this);
    if (!UpgradeLadder(upgradeSteps()).run(schema, oldBuild))
        return false;
    // The steps copy only the part of the catalogue that changed with their build, and some
    // drop rows they do not carry over (the frames' materials at build 94): the catalogue
    // is refreshed whole. A refresh that fails is undone on its own and leaves the upgrade
    // as the steps made it; the file then owes it, and every start tries it again until it
    // completes. A file whose debt cannot be recorded is not upgraded.
    if (refreshCatalogue())
        return true;
    ForgetLastEngineError();
    if (SetDbProperty(refreshDueProperty, QVariant::fromValue(1), dbLong))
        return true;
    // Only an error that shows the file damaged blames it; one without a number does not.
    const int error = lastEngineErrorNumber();
    noteFailedStep(programBuild() - 1, StringTable::text(refreshDueNotRecordedText).arg(lastEngineError()),
                   error != 0 ? error : DbException::OtherError);
    return false;
}

bool CDRNStorage::refreshCatalogue()
{
    ++m_catalogueRefreshes;
    m_refreshFailure.reset();
    ForgetLastEngineError();
    try {
        if (CDRNDbSchema(*this).RefreshCatalogue()) {
            // Settled (a file that never owed a refresh is not written). Should that not be
            // read or written, the next start refreshes again, which changes nothing.
            try {
                if (owesCatalogueRefresh())
                    SetDbProperty(refreshDueProperty, QVariant::fromValue(0), dbLong);
            } catch (const DbException&) {
            }
            return true;
        }
        const QString error = lastEngineError();
        m_refreshFailure = RefreshFailure{error.isEmpty() ? StringTable::text(refreshIncompleteText) : error,
                                          lastEngineErrorNumber()};
    } catch (const DbException& error) {
        m_refreshFailure = RefreshFailure{error.text(), error.number()};
    }
    return false;
}

bool CDRNStorage::owesCatalogueRefresh()
{
    const std::optional<QVariant> due = readProperty(refreshDueProperty);
    return due && due->toInt() != 0;
}

void CDRNStorage::CheckLanguageProperty()
{
    const std::optional<QVariant> stored = readProperty(languageProperty);
    bool converted = false;
    if (stored && stored->toInt(&converted) == GetUiLanguageId() && converted)
        return;
    ForgetLastEngineError();
    if (!WriteLanguageProperty()) {
        const int error = lastEngineErrorNumber();
        throw DbException(error != 0 ? error : DbException::OtherError, lastEngineError());
    }
}

bool CDRNStorage::WriteLanguageProperty()
{
    return SetDbProperty(languageProperty, QVariant::fromValue(GetUiLanguageId()), dbLong);
}

long GetUiLanguageId()
{
    const QString text = StringTable::text(languageTextId);
    qsizetype end = 0;
    while (end < text.size() && text[end].isSpace())
        ++end;
    const qsizetype start = end;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.mid(start, end - start).toLong();
}
