#ifndef KVX_TESTS_DB_UPGRADE_OLDSCHEMABUILDER_H
#define KVX_TESTS_DB_UPGRADE_OLDSCHEMABUILDER_H

#include <QString>

#include <functional>
#include <initializer_list>

class CDRNStorage;

/// Makes database files of older schema builds for the tests of the upgrade steps. From a file
/// the program created at its own build, it undoes one build at a time, from the build before
/// the program's down, what each upgrade step does to the schema: the tables, columns,
/// indexes, relations and stored queries a step creates are dropped, those it drops or
/// changes are put back as they were.
/// Rows that a step moves out of an older layout are moved back into it (the project cables
/// of build 121 into per-transit cables and cable groups, the EMC flag that build 115 folds
/// into the configuration type), so that a project saved before carries over. Catalogue rows
/// stay as they are, as the steps copy the catalogue again, except those a step adds without
/// looking for them (classes, sleeve kinds and their drafts), which are taken out so that the
/// step adds them once, and the class flags and frame cable counts that builds 134 and 135
/// changed, which are put back as earlier programs wrote them. "BUILD#" is set last.
class OldSchemaBuilder {
public:
    /// `storage` holds the file open, at the program build or at a build this builder made.
    explicit OldSchemaBuilder(CDRNStorage& storage);

    /// The oldest build whose file can be made.
    static long oldestBuild();

    /// Turns the file into one of `build`, below the build it has. False, with nothing
    /// changed, for a build outside those, and at the first change that fails.
    bool makeBuild(long build);

private:
    /// Makes a file of build `build` + 1 into one of `build`: undoes the step of `build`.
    bool undoStep(long build);

    bool undo24();
    bool undo25();
    bool undo26();
    bool undo28();
    bool undo29();
    bool undo30();
    bool undo31();
    bool undo33();
    bool undo34();
    bool undo37();
    bool undo38();
    bool undo39();
    bool undo43();
    bool undo49();
    bool undo51();
    bool undo55();
    bool undo56();
    bool undo57();
    bool undo58();
    bool undo59();
    bool undo60();
    bool undo62();
    bool undo63();
    bool undo64();
    bool undo65();
    bool undo66();
    bool undo67();
    bool undo68();
    bool undo69();
    bool undo70();
    bool undo71();
    bool undo74();
    bool undo79();
    bool undo80();
    bool undo81();
    bool undo82();
    bool undo84();
    bool undo85();
    bool undo86();
    bool undo87();
    bool undo88();
    bool undo91();
    bool undo92();
    bool undo93();
    bool undo94();
    bool undo95();
    bool undo96();
    bool undo101();
    bool undo102();
    bool undo104();
    bool undo105();
    bool undo106();
    bool undo109();
    bool undo110();
    bool undo111();
    bool undo112();
    bool undo114();
    bool undo115();
    bool undo118();
    bool undo119();
    bool undo120();
    bool undo121();
    bool undo123();
    bool undo125();
    bool undo129();
    bool undo132();
    bool undo133();
    bool undo134();
    bool undo135();

    /// The names of these class records, quoted for SQL and joined by ", ".
    QString classNames(std::initializer_list<int> classIndexes) const;
    /// Deletes the classes of these class records with their frames.
    bool removeClasses(std::initializer_list<int> classIndexes);
    /// Deletes the classes of these class records with their frames and the drafts only their
    /// frames have.
    bool removeClassesWithDrafts(std::initializer_list<int> classIndexes);
    /// Deletes the drafts of the second draft ranges of these frame records, with their links
    /// to the frames.
    bool removeSecondDrafts(std::initializer_list<int> frameIndexes);
    /// Deletes the sizes of the sleeve kind of sleeve record `sleeveIndex` with their drafts.
    bool removeSleeveSizes(int sleeveIndex);
    /// Deletes the sleeve kind of sleeve record `sleeveIndex` with its sizes and their drafts,
    /// its combinations and its class links.
    bool removeSleeveKind(int sleeveIndex);

    /// Runs each Jet statement in turn; false at the first that fails.
    bool run(std::initializer_list<QString> statements);
    /// Drops the columns of `table` in turn.
    bool dropColumns(const QString& table, std::initializer_list<const char*> columns);
    bool relate(const char* name, const char* table, const char* foreignTable, long attributes, const char* field,
                const char* foreignField);

    CDRNStorage& m_storage;
};

#endif
