#ifndef KVX_TESTS_CATALOGUE_CATALOGUEFIXTURE_H
#define KVX_TESTS_CATALOGUE_CATALOGUEFIXTURE_H

#include "db/CDRNStorage.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// The statements that fill the catalogue tables of a new, empty database with the small
/// test catalogue (ids written out, so tests name rows by their ids):
///
/// Classes: 1 "RS" (1 side, module type 1), 2 "RG" (4 sides, module type 2), 3 "OLD" (no
/// class combination names it as main class, so the combination-joined queries skip it).
/// Class combinations: 1 (RS), 2 (RS with RG), 3 (RG): RS is the main class twice.
/// Frames: 1 RS "S2" (EMC 0, Ex 1, cables 10 to 50, unit 1), 2 RS "S4" (EMC 3, Ex 2, cables
/// 30 to 50, unit 1, cover plate 1, inactive), 3 RG "G6" (EMC 1, Ex 1, inactive, packing
/// height Null, no unit), 4 OLD "X1".
/// Compression units: 1 "CU60" (60 x 15). Cover plates: 1 "CP1".
/// Drafts: 1 "S2 1x1" (100 x 160) and 2 "S2 1x2" (100 x 300) of frame 1, 3 "S4 2x2" and
/// 5 "S4 1x1" (90 x 90) of frame 2, 4 "G6 1x1" (round openings) of frame 3, 6 "W1 1x1" of
/// frame 5. Materials 1 to 3 (names "M<id>", English "EN<id>"; 2 is an EMC material, 3 an Ex
/// material); draft 1 weighs 1.5, 2.5 and 3.5 in them, the other drafts have one material
/// each (draft 5: material 2, the others material 1).
/// Frame packing ranges and cable limits: frame 1 10 to 50 mm, at most 10 cables; frame 2 30
/// to 50 mm, at most 20; frames 3, 5 and 6 no range (Null) and no limit. All classes are
/// active, none is fire-resistant or plastic-only but OLD is inactive.
/// Sleeve 1 "SL1". Installation types 1 (kind 1, wall), 2 (kind 2), 3 (kind 3, wall); wall
/// types 1 to 3. Class and sleeve links: 1 RS alone, 2 RS with sleeve 1, 3 RG alone, 4 sleeve
/// 1 alone; WC and GA have none. Their installations (id: link, installation type, wall
/// type): 1: 1, 1, 1; 2: 1, 2, 2; 3: 2, 1, 1; 4: 3, 3, 3; 5: 4, 2, 1.
/// Classes 4 "WC" (module type 1, the first class family, frame 5 "W1"), 5 "GA" (module type
/// 3, the second family, frame 6 "G1"), 6 "VA" (type 0), 7 "PB" (type 8), 8 "XA" (type 9);
/// classes 6 to 8 have no frames.
/// Cable modules: one per detailed type 5, 27, 33, 34, 38, 40, 41, 47, 48, 50, 51, 52, 54, 64
/// and 65, whose id and height equal the type, range 0 to 100, EMC type 1, 20 wide.
/// Fillers: 201 "F60" (60 x 60, type 20, frames 1 and 2), 202 "F30" (30 x 60, type 21, frame 1
/// at special position 3), 203 "F60" of EMC type 2 (frame 2), 204 "F20" (20 x 40, type 22,
/// frame 2), 70 "L5" (cable module of EMC type 5, type 70, outside every class range).
/// Standard configurations (weight id + 0.5, picture "cfg<id>.jpg"): 1 "Plain" (frame 1, 2 x
/// module 27), 2 "It's EMC" (frame 1, module 203 of EMC type 2), 3 "Level5" (frame 1, module
/// 70), 4 "Empty" (frame 1, no modules), 5 "Other" (frame 2, module 27).
QStringList catalogueFixtureStatements();

/// The statement adding one `SealingModules` row (exclusion region 1, no parent module).
QString moduleRow(int id, const QString& name, int detailedType, int emcType, double minValue, double maxValue,
                  int cablePlaces, double externalX, double externalY, bool woc = false);

/// A test on a database created by the real schema in a temporary folder, with an empty
/// catalogue filled by catalogueFixtureStatements().
class CatalogueFixture : public ::testing::Test {
protected:
    void SetUp() override;

    /// The statements that fill the new database; fixtures with a catalogue of their own
    /// give theirs.
    virtual QStringList catalogueStatements() const { return catalogueFixtureStatements(); }
    /// Runs more statements in one transaction; the test fails when one fails.
    void run(const QStringList& statements);

    QTemporaryDir m_dir;
    CDRNStorage m_db;
};

#endif
