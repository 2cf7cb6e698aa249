#ifndef KVX_DB_CDRNSTORAGE_H
#define KVX_DB_CDRNSTORAGE_H

#include "db/CMFCDaoDatabase.h"

#include <functional>
#include <memory>

class CatalogueServices;

/// The application's database: a CMFCDaoDatabase of program build 133, which creates the
/// whole schema with the built-in catalogue, upgrades older files, and keeps the
/// user-interface language under which the database was last opened in its property
/// "LANGUAGE".
class CDRNStorage : public CMFCDaoDatabase {
public:
    static constexpr std::int32_t ProgramBuild = 133;

    /// Makes the catalogue services that schema objects on this storage use.
    using CatalogueFactory = std::function<std::unique_ptr<CatalogueServices>(CDRNStorage&)>;

    CDRNStorage();
    ~CDRNStorage() override;

    /// Installs the built-in catalogue's services; until then the catalogue is empty
    /// (creation makes every table and fills none).
    void setCatalogueFactory(CatalogueFactory factory);
    std::unique_ptr<CatalogueServices> createCatalogueServices();

    /// Runs `CDRNDbSchema::CreateSchema` on a schema object of this storage.
    bool CreateSchema() override;
    /// The upgrade ladder with the program's steps (UpgradeLadder, upgradeSteps()), then the
    /// catalogue refresh: an upgraded file holds the catalogue a new database holds.
    bool UpgradeSchema(std::int32_t oldBuild) override;
    /// How many upgrades of this storage have refreshed the catalogue whole: a start that
    /// upgraded its file need not refresh it again.
    int upgradeRefreshes() const { return m_upgradeRefreshes; }

    /// Writes "LANGUAGE" (a Long) with GetUiLanguageId() unless it already holds that number.
    /// Called after every successful open of an existing database.
    void CheckLanguageProperty();
    /// Writes "LANGUAGE" with GetUiLanguageId(); called after a new database was created.
    void WriteLanguageProperty();

private:
    CatalogueFactory m_catalogueFactory;
    int m_upgradeRefreshes = 0;
};

/// The user-interface language number: the decimal number at the start of program text
/// 10000 (leading blanks skipped, reading stops at the first non-digit); 0 when the text is
/// missing or does not start with a number.
long GetUiLanguageId();

#endif
