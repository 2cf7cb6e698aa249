#ifndef KVX_DB_CDRNSTORAGE_H
#define KVX_DB_CDRNSTORAGE_H

#include "db/CMFCDaoDatabase.h"

#include <functional>
#include <memory>
#include <optional>

class CatalogueServices;

/// The application's database: a CMFCDaoDatabase of program build 136, which creates the
/// whole schema with the built-in catalogue, upgrades older files, and keeps the
/// user-interface language under which the database was last opened in its property
/// "LANGUAGE".
class CDRNStorage : public CMFCDaoDatabase {
public:
    static constexpr std::int32_t ProgramBuild = 136;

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
    /// catalogue refresh (refreshCatalogue()): an upgraded file holds the catalogue a new
    /// database holds. When the refresh fails, the upgrade stands and the file owes the
    /// refresh (owesCatalogueRefresh()); when that cannot be recorded, the upgrade fails.
    bool UpgradeSchema(std::int32_t oldBuild) override;

    /// Refreshes the catalogue of the open file (CDRNDbSchema::RefreshCatalogue). One that
    /// completes settles a refresh the file owes; one that fails, or meets an engine error,
    /// is undone, and refreshFailure() says why.
    bool refreshCatalogue();
    /// How many catalogue refreshes have run on this storage, complete or not: a start whose
    /// upgrade ran one does not run another.
    int catalogueRefreshes() const { return m_catalogueRefreshes; }
    /// Whether the open file owes a catalogue refresh: its upgrade's did not complete, nor
    /// has one since. Files that never owed one hold no record of it. Engine errors are
    /// thrown: a read the disk failed is no answer.
    bool owesCatalogueRefresh();
    /// Why the last refreshCatalogue() failed: the engine's words and error number (0 when
    /// the engine gave none); nullopt when it completed.
    struct RefreshFailure {
        QString reason;
        int error = 0;
    };
    const std::optional<RefreshFailure>& refreshFailure() const { return m_refreshFailure; }

    /// Writes "LANGUAGE" (a Long) with GetUiLanguageId() unless it already holds that number.
    /// Called after every successful open of an existing database. Engine errors of its read
    /// and write are thrown.
    void CheckLanguageProperty();
    /// Writes "LANGUAGE" with GetUiLanguageId(); called after a new database was created.
    /// False when the engine fails it.
    bool WriteLanguageProperty();

private:
    CatalogueFactory m_catalogueFactory;
    int m_catalogueRefreshes = 0;
    std::optional<RefreshFailure> m_refreshFailure;
};

/// The user-interface language number: the decimal number at the start of program text
/// 10000 (leading blanks skipped, reading stops at the first non-digit); 0 when the text is
/// missing or does not start with a number.
long GetUiLanguageId();

#endif
