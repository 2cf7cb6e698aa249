#ifndef KVX_DB_SCHEMA_CDRNDBSCHEMA_H
#define KVX_DB_SCHEMA_CDRNDBSCHEMA_H

#include "db/SqlParam.h"
#include "db/schema/SchemaStatements.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

class CDRNStorage;
class CMFCDaoRecordset;
class CatalogueServices;

/// The schema object: creates the schema of a new database, refreshes the catalogue of an
/// existing one, and carries the upgrade steps and the routines they share. It is built on
/// the storage for one such operation and discarded afterwards; it reaches the database only
/// through the storage, and the built-in catalogue through the storage's catalogue services.
class CDRNDbSchema {
public:
    explicit CDRNDbSchema(CDRNStorage& storage);
    virtual ~CDRNDbSchema();
    CDRNDbSchema(const CDRNDbSchema&) = delete;
    CDRNDbSchema& operator=(const CDRNDbSchema&) = delete;

    CDRNStorage& storage() const { return *m_storage; }
    CatalogueServices& catalogue() const { return *m_catalogue; }

    /// Turns the open, empty database, whose "BUILD#" holds the program build, into a complete
    /// one in one transaction: every table, relation and index, the row of `Migrations`, the
    /// built-in catalogue and the stored queries. True when all was created and committed;
    /// false, with everything rolled back, at the first step that fails. Errors of the
    /// transaction operations are thrown.
    bool CreateSchema();

    /// Rewrites the catalogue rows of an existing database from the built-in catalogue, in one
    /// transaction: true when all was refreshed and committed; false, with the database as it
    /// was, when a step fails. Errors of the transaction operations are thrown (after the
    /// rollback).
    bool RefreshCatalogue();

    // Routines that several upgrade steps share. Each is true on success and false at its
    // first failing statement.

    /// Renames sleeves 5 and 6 from their earlier names, which ended in " B", to their
    /// current names.
    bool RenameOldSleeves();
    /// Replaces the transit setting UseCableIndicator by NotUseCableIndicator, 0 in every row,
    /// in a transaction of its own; false, with nothing changed, when it was rolled back (on
    /// a file that has the new setting already, the old one cannot be dropped).
    bool InvertCableIndicatorSetting();
    /// Renames the frame types "8 ES" and "32 ES" of class 16 to "8 EMC" and "32 EMC".
    bool RenameEmcFrameTypes();
    /// Gives `ClassesSleeves_Installation`.`ClassesSleevesInstId` a fresh counter and makes
    /// again the index and the two relations on it. A file whose relations carry the names
    /// of schema creation is left as it was (true).
    bool RenumberClassSleeveInstallations();
    /// Links every frame of the classes whose name is like `classPattern` to every sealing
    /// module whose name is like `modulePattern` (Jet wildcards), with special position 0,
    /// in place of their earlier links; the modules of the family named by the catalogue's
    /// relink exclusion suffix are never linked.
    bool RelinkFrameModules(const QString& classPattern, const QString& modulePattern);
    /// Links draft 1104 to frame "8" of class 27 unless they are linked or the frame is missing.
    bool LinkFrameDraft();

    /// Each removes the rows of its table that repeat the natural key of an earlier row,
    /// keeping the first. Rows whose keys are all Null are kept. Transits and installations
    /// that refer to a removed frame or sleeve combination are first pointed at the row kept,
    /// so that no cascade deletes them; when that fails the repeated rows stay.
    bool RemoveDuplicateClassSleeves();
    bool RemoveDuplicateFrames();
    bool RemoveDuplicateSleeveCombinations();
    bool RemoveDuplicateTransitCables();

    // The upgrade steps, each named after the build it starts from and run by the ladder
    // with the file open exclusively. Each is true when it did all its work and committed.
    bool UpgradeFromBuild23();
    /// Adds the classes' stayplate flag in a transaction of its own; always true.
    bool UpgradeFromBuild24();
    /// The project dates (`AddProjectDates`), the classes' welding instructions in a
    /// transaction of their own, then the retirement of odd frame types whatever they gave.
    bool UpgradeFromBuild25();
    /// Makes the cable tables, turns the modules' cable counts into cables
    /// (`ConvertModuleCableCounts`) and drops the counts only when that committed; then the
    /// catalogue items, each run whatever the one before gave.
    bool UpgradeFromBuild26();
    /// Writes one frame again, then the sizes of the second module table's modules; false at
    /// the first size refused.
    bool UpgradeFromBuild27();
    /// Makes the materials' two relations again in two transactions of their own, then runs
    /// the catalogue items whatever those gave; true when both committed.
    bool UpgradeFromBuild28();
    /// Creates the cover plates in one transaction, then copies the plates, links them to
    /// their frames and stores two lists of frames whatever that gave.
    bool UpgradeFromBuild29();
    /// Retires the odd frame types of class record 1 without a transaction: four new drafts
    /// for its even types, its transits moved to the frames of class record 0; the odd frames
    /// are deleted only when every move succeeded.
    bool UpgradeFromBuild30();
    bool UpgradeFromBuild31();
    /// Gives the frames of the kit class material 1; also run for build 36.
    bool UpgradeFromBuild32();
    /// Moves four drawings, renames a class and widens four drafts, creates the sleeve tables
    /// (`CreateSleeveTables`) and copies the sleeves into them when they can be read, then
    /// stores the two lists of sleeves whatever that gave.
    bool UpgradeFromBuild33();
    bool UpgradeFromBuild34();
    /// Rewrites the cable ranges of two modules and removes two modules with their placements
    /// and the cables in them, without a transaction; true when both modules were placed.
    bool UpgradeFromBuild35();
    bool UpgradeFromBuild37();
    /// Adds the drafts' packing spaces with the sleeve drafts written again in one transaction,
    /// then fixes the heights of two compression units and four frames whatever it gave; the
    /// result of the last fix.
    bool UpgradeFromBuild38();
    bool UpgradeFromBuild39();
    bool UpgradeFromBuild40();
    /// Gives the file the program's password; also run for build 44.
    bool UpgradeFromBuild41();
    /// Creates the installation tables with one class and its frames
    /// (`CreateInstallationTables`), then writes the installations of the catalogue whatever
    /// that gave; true when both did all their work.
    bool UpgradeFromBuild43();
    /// Three statements, each run whatever the one before gave; true when all succeeded.
    bool UpgradeFromBuild45();
    /// Gives every placed module without a cable diameter its module's minimum diameter,
    /// without a transaction; false when the modules cannot be read.
    bool UpgradeFromBuild46();
    bool UpgradeFromBuild47();
    bool UpgradeFromBuild48();
    /// Creates the transits' drawing settings in one transaction with the frame of one class
    /// written again; only the creation of the table decides.
    bool UpgradeFromBuild49();
    bool UpgradeFromBuild50();
    bool UpgradeFromBuild51();
    bool UpgradeFromBuild52();
    bool UpgradeFromBuild53();
    /// Rewrites the sizes of the frame drafts from the catalogue, without a transaction; true
    /// when the last of its three walks completed.
    bool UpgradeFromBuild54();
    bool UpgradeFromBuild55();
    bool UpgradeFromBuild56();
    bool UpgradeFromBuild57();
    bool UpgradeFromBuild58();
    /// Renames two strips and adds two without a transaction, then, in up to three, numbers
    /// the installation rows when they have no ids yet and links the strips to single
    /// installation rows; true when the last committed.
    bool UpgradeFromBuild59();
    /// Two transactions: the second (the classes of the class-and-sleeve rows made optional,
    /// with two sleeve kinds linked to no class) runs only when the first committed.
    bool UpgradeFromBuild60();
    bool UpgradeFromBuild61();
    bool UpgradeFromBuild62();
    bool UpgradeFromBuild63();
    bool UpgradeFromBuild64();
    bool UpgradeFromBuild65();
    bool UpgradeFromBuild66();
    bool UpgradeFromBuild67();
    bool UpgradeFromBuild68();
    /// Two independent parts: a column of the installations that most files have already,
    /// and the cable-indicator setting of transits; false when either failed.
    bool UpgradeFromBuild69();
    /// Rolled back when the compression unit it adds gets no id.
    bool UpgradeFromBuild70();
    bool UpgradeFromBuild71();
    bool UpgradeFromBuild72();
    bool UpgradeFromBuild73();
    /// Three independent parts: the legend setting in a transaction, the special module, the
    /// cable-indicator setting; false when any of them failed.
    bool UpgradeFromBuild74();
    /// The special module and the cable-indicator setting on their own (both already done on
    /// a file that came through build 74), then the module items in a transaction; false
    /// when that transaction was rolled back.
    bool UpgradeFromBuild78();
    bool UpgradeFromBuild79();
    bool UpgradeFromBuild80();
    bool UpgradeFromBuild81();
    bool UpgradeFromBuild82();
    bool UpgradeFromBuild83();
    bool UpgradeFromBuild84();
    bool UpgradeFromBuild85();
    bool UpgradeFromBuild86();
    bool UpgradeFromBuild87();
    /// Rolled back at the first module link that fails.
    bool UpgradeFromBuild88();
    bool UpgradeFromBuild89();
    bool UpgradeFromBuild90();
    bool UpgradeFromBuild91();
    bool UpgradeFromBuild92();
    /// Rolled back when one of the catalogue's materials has no row.
    bool UpgradeFromBuild93();
    /// The frames' material rows are dropped with their table, not carried over to the drafts.
    bool UpgradeFromBuild94();
    bool UpgradeFromBuild95();
    /// Rolled back when the file has an article table already.
    bool UpgradeFromBuild96();
    bool UpgradeFromBuild97();
    bool UpgradeFromBuild98();
    bool UpgradeFromBuild99();
    bool UpgradeFromBuild100();
    /// Rolled back when a built-in frame of the first 188 frame records is missing.
    bool UpgradeFromBuild101();
    bool UpgradeFromBuild102();
    bool UpgradeFromBuild103();
    bool UpgradeFromBuild104();
    /// Commits before its tail, which converts a one-column `WallTypes` table.
    bool UpgradeFromBuild105();
    bool UpgradeFromBuild106();
    /// Nothing when the file has the module of the first module table that joined later.
    bool UpgradeFromBuild107();
    bool UpgradeFromBuild108();
    bool UpgradeFromBuild109();
    /// Nothing when the file has `InstallationTypes.IsMirror` already.
    bool UpgradeFromBuild110();
    bool UpgradeFromBuild111();
    bool UpgradeFromBuild112();
    /// No transaction: every item is tried; only a failed renumbering of the installation ids
    /// ends it early.
    bool UpgradeFromBuild113();
    /// No transaction: the first item that fails ends it, and what ran before stays.
    bool UpgradeFromBuild114();
    /// Folds the flag `Transit.UIShowOnlyEMC` into bit 2 of `ConfigType` before dropping it.
    bool UpgradeFromBuild115();
    bool UpgradeFromBuild116();
    bool UpgradeFromBuild117();
    /// Clears the installation link of the transits whose installation row is missing, which
    /// keep their design.
    bool UpgradeFromBuild118();
    bool UpgradeFromBuild119();
    bool UpgradeFromBuild120();
    /// Makes cables belong to projects in one transaction: when any item fails, every cable
    /// table stays as it was and the step is false (the ladder then stops).
    bool UpgradeFromBuild121();
    bool UpgradeFromBuild122();
    bool UpgradeFromBuild123();
    bool UpgradeFromBuild124();
    bool UpgradeFromBuild125();
    bool UpgradeFromBuild126();
    bool UpgradeFromBuild127();
    bool UpgradeFromBuild129();
    bool UpgradeFromBuild130();
    bool UpgradeFromBuild131();
    bool UpgradeFromBuild132();
    bool UpgradeFromBuild133();
    bool UpgradeFromBuild134();
    bool UpgradeFromBuild135();

private:
    /// The pattern of the names that begin with the name of class record `classIndex`; with
    /// `cutLastWord` that name loses its last blank and what follows.
    QString classPattern(int classIndex, bool cutLastWord = false) const;
    /// Build 121: gives every per-transit cable without a project cable one of its own, from
    /// its row; a cable of no project (its transit is gone) is left. False at the first
    /// value or row that cannot be written.
    bool ConvertTransitCables();
    /// Adds the nullable text columns `columns` to `Articles`; false at the first refused.
    bool AddArticleColumns(std::span<const char* const> columns);
    /// Build 115: sets bit 2 of every transit's `ConfigType` when its `UIShowOnlyEMC` is set
    /// and clears it otherwise; a row whose values cannot be read ends the walk.
    bool FoldEmcFlagIntoConfigType();
    /// Build 114: links the frames of class record `classIndex` to the modules of the first
    /// module family whose names end in the suffix of the family never relinked; nothing
    /// when the catalogue names no such suffix.
    bool LinkSuffixFamilyToClass(int classIndex);
    /// Build 25: the projects' creation and change dates, set to now, in one transaction;
    /// after it committed, the unique index of project names. False when it was rolled back.
    bool AddProjectDates();
    /// Build 26: one `Cables` row with no journal number for each cable a placed module
    /// counts, held by the module, in one transaction; false, with nothing written, when
    /// the rows cannot be read or a cable cannot be written or held.
    bool ConvertModuleCableCounts();
    /// Build 26: drops the modules' picture of cabled packing and writes one module again.
    bool DropCabledPackPlanImage();
    /// Build 26: links the frames of the two light-frame classes to the modules of the first
    /// module family in place of their earlier links.
    bool RelinkLightFrameModules();
    /// Build 26: the cable groups of the light frames' standard configurations made anew;
    /// false at the first statement refused.
    bool RebuildLightFrameCableGroups();
    /// Build 28: four standard configurations of each of two frame sizes of the kit class,
    /// with their cable groups; every statement runs, true when all succeeded.
    bool AddKitStandardConfigs();
    /// Build 30: links the frames of the even types of the retired class to their new drafts;
    /// false at the first link refused or whose draft was not added.
    bool LinkNewClassDrafts();
    /// Build 30: points the retired class's transits on the kept one-row drafts ("2x1"...) at
    /// the new drafts; false at the first statement refused or whose draft was not added.
    bool RepointTransitDrafts();
    /// Build 30: moves the retired class's transits of each frame type to the frame of that
    /// type of the replacing class, those on a kept draft excepted; false, with nothing moved,
    /// when the replacing class has fewer than 8 frames, and at the first statement refused.
    bool MoveTransitsToReplacementFrames();
    /// Build 30: deletes the odd frame types of the retired class with their custom
    /// configurations (the rows that hang on them go through the cascades).
    bool DeleteRetiredFrames();
    /// Build 33: the drawing paths of four drafts of one round-seal family; false at the first
    /// statement refused.
    bool MoveKitDrawingPaths();
    /// Build 33: the name of class record 24 without its former suffix, then the width of four
    /// drafts of class record 9, each only after the one before.
    bool FixClassNameAndDraftWidths();
    /// Build 33: the sleeve tables, the transits' sealed sleeve and the list of the classes'
    /// sleeves with their relations, in one transaction; true when it committed.
    bool CreateSleeveTables();
    /// Build 35: deletes the placements of the modules named `moduleName` with the cables they
    /// hold (a placement whose cables cannot be deleted stays), then the modules; true when
    /// a placement was found.
    bool RemoveSealingModule(const QString& moduleName);
    /// Build 38: the height of two compression units, the second only after the first; the
    /// result of the last statement run.
    bool FixComprUnitHeights();
    /// Build 38: the packing height of four frames of one class, each only after the one
    /// before; true when all four ran.
    bool FixFramePackingHeights();
    /// Build 43: the column of transits' installations, the flange flag of drafts and the
    /// sealing-strip flag of classes, the installation, strip, class-combination and
    /// sleeve-combination tables instead of the class-and-sleeve list, with their relations and
    /// the class that came with them, in one transaction; true when it committed.
    bool CreateInstallationTables();
    /// Build 57: ties every cable that a placed module holds to the module's transit, flags
    /// it a cable and gives it the module's cable diameter; a cable held by several modules
    /// takes the values of the last of them read. Results are not examined.
    void TieCablesToTheirTransits();
    /// Build 59: the strips that carried their family name before their sizes get the names
    /// of the catalogue, and the first two strips of the catalogue are added; every result
    /// is ignored.
    void RenameAndAddStrips();
    /// Build 59: numbers the installation rows 1, 2, 3... in the order they are read; results
    /// not examined.
    void NumberClassSleeveInstallations();
    /// Runs the items of a step in one transaction, stopping at the first that fails.
    bool runItems(std::initializer_list<std::function<bool()>> items);

    /// The natural-key query of the current row of a table scan; empty to skip the row.
    using KeyQuery = std::function<QString(const CMFCDaoRecordset& row)>;

    /// Runs `work` in a transaction: committed when it gives true; rolled back when it gives
    /// false or throws (the exception passes on).
    bool inTransaction(const std::function<bool()>& work);
    /// Executes the Jet statement `format` with its "{*}" filled from `params`.
    bool execute(const QString& format, std::initializer_list<SqlParam> params = {});
    /// Executes `statements` in turn; false at the first that fails.
    bool executeAll(std::span<const char* const> statements);
    /// Adds the column `definition` (its name, then its type) to `table`; with a `value`,
    /// then sets that column of every row to it.
    bool addColumn(const char* table, const char* definition, const char* value = nullptr);
    /// Makes `table`'s column again as `definition` (its name, then its type), its values kept
    /// meanwhile in the column `copy` of the same type.
    bool remakeColumn(const char* table, const char* definition, const char* copy);
    bool createTables();
    bool createRelations();
    /// Creates `relations` in turn; false at the first refused.
    bool createRelations(std::span<const SchemaStatements::Relation> relations);
    bool createIndexes();
    bool fillCatalogueAndQueries();
    /// Creates stored queries `first` to `first + count - 1`, each attempted; false when one fails.
    bool createQueries(std::size_t first, std::size_t count);
    /// The duplicate removal over the table scan `scan`: deletes, with `deleteFormat`, the
    /// rows that `keyQuery` finds after its first; `repointFormat`, when given, first points
    /// the rows referring to them at the first ("{*}" the kept id, then the list).
    bool removeDuplicates(const QString& scan, const KeyQuery& keyQuery, const QString& idColumn,
                          const QString& deleteFormat, const QString& repointFormat);

    CDRNStorage* m_storage;
    std::unique_ptr<CatalogueServices> m_catalogue;
};

#endif
