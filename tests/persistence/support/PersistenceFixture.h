#ifndef KVX_TESTS_PERSISTENCE_SUPPORT_PERSISTENCEFIXTURE_H
#define KVX_TESTS_PERSISTENCE_SUPPORT_PERSISTENCEFIXTURE_H

// The shared fixture of the mapper tests. A test derives from PersistenceFixture (directly or
// through TEST_F) and finds:
// - m_db: a real temporary database made by the real schema code, holding the catalogue of
//   catalogueFixtureStatements() (tests/catalogue/CatalogueFixture.h: classes, frames,
//   drafts, materials, modules, sleeves, installations) and the reference books below;
// - m_prompts: the scripted message service, installed for the test (an unexpected message
//   box fails the test; script answers with m_prompts.answerMessage);
// - project(): a project owned by the fixture, with the application's default transit
//   settings;
// - open/count/text/isNull: reading stored rows back to check what a mapper wrote;
// - addProjectRow/addTransitRow: minimal stored rows to hang dependent rows on;
// - failWritesTo: makes the engine refuse inserts or updates of chosen rows, to break a
//   save half-way.
// Fixtures needing more catalogue rows override catalogueStatements() and append theirs to
// persistenceCatalogueStatements().

#include "CatalogueFixture.h"
#include "support/ScriptedPrompts.h"

#include <QStringList>

#include <memory>

class CJBSProject;
class CMFCDaoRecordset;

/// The record ids of the reference books in the fixture database.
namespace ReferenceBooks {
enum Id : long {
    /// Cable categories 1 "Power", 2 "Control", 3 "Signal"; pipe category 1 "Water".
    CategoryPower = 1,
    CategoryControl = 2,
    CategorySignal = 3,
    CategoryWater = 1,
    /// Cable marks: 5 "VVG" 3x2.5 (category Power, 12.5 mm), 6 "KVVG" 7x1.5 (category
    /// Control, 14 mm), 8 "NYM" 2x1.5 (no category, 9 mm). Pipe mark 7 "PE32" (category
    /// Water, 32 mm).
    MarkVvg = 5,
    MarkKvvg = 6,
    MarkNym = 8,
    MarkPe32 = 7,
    /// Cable types 1 "Power" (red, order 1), 2 "Data" (green, order 2), 3 "Fibre" (blue,
    /// order 3); one compatibility pair stored as (2, 1).
    TypePower = 1,
    TypeData = 2,
    TypeFibre = 3,
};
} // namespace ReferenceBooks

/// The catalogue fixture's statements followed by the reference-book rows above.
QStringList persistenceCatalogueStatements();

class PersistenceFixture : public CatalogueFixture {
protected:
    PersistenceFixture();
    ~PersistenceFixture() override;

    QStringList catalogueStatements() const override { return persistenceCatalogueStatements(); }

    /// The fixture's project (created on first use).
    CJBSProject& project();

    /// A snapshot on `sql`, positioned on its first row; the test fails when it does not open.
    std::unique_ptr<CMFCDaoRecordset> open(const QString& sql);
    /// The number of rows of `table`, of those matching `where` when given.
    long count(const QString& table, const QString& where = QString());
    /// Column `column` of the first row of `sql` as text ("" for Null or no row).
    QString text(const QString& sql, const QString& column);
    /// Whether column `column` of the first row of `sql` is Null (true when there is no row).
    bool isNull(const QString& sql, const QString& column);

    /// Stores a `Project` row with only the columns that must be filled.
    void addProjectRow(long projectId, const QString& name);
    /// Stores a `Transit` row of `projectId` with only the columns that must be filled.
    void addTransitRow(long transitId, long projectId, const QString& name, int orderNumber = 1);

    /// From now on the engine refuses to insert or update rows of `table` for which
    /// `condition` (SQL over the new row's columns, e.g. "new.JournalId = 'C3'") holds.
    void failWritesTo(const QString& table, const QString& condition);
    /// Lets the writes of failWritesTo through again.
    void allowWritesTo(const QString& table);

    ScriptedPrompts m_prompts;

private:
    std::unique_ptr<CJBSProject> m_project;
};

#endif
