#include "db/CDRNStorage.h"

#include "db/schema/CDRNDbSchema.h"
#include "db/schema/CatalogueServices.h"
#include "db/upgrade/UpgradeLadder.h"
#include "db/upgrade/UpgradeSteps.h"
#include "platform/StringTable.h"

namespace {

const QString languageProperty = QStringLiteral("LANGUAGE");
constexpr int languageTextId = 10000;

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
    // as the steps made it.
    if (schema.RefreshCatalogue())
        ++m_upgradeRefreshes;
    return true;
}

void CDRNStorage::CheckLanguageProperty()
{
    QVariant stored;
    bool converted = false;
    if (GetDbProperty(languageProperty, stored) && stored.toInt(&converted) == GetUiLanguageId() && converted)
        return;
    WriteLanguageProperty();
}

void CDRNStorage::WriteLanguageProperty()
{
    SetDbProperty(languageProperty, QVariant::fromValue(GetUiLanguageId()), dbLong);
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
