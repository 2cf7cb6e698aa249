#ifndef KVX_TESTS_CATALOGUE_CATALOGUEFIXTURE_H
#define KVX_TESTS_CATALOGUE_CATALOGUEFIXTURE_H

#include "db/CDRNStorage.h"
#include "db/CDatabaseId.h"
#include "db/CMFCDaoRecordset.h"
#include "support/DatabaseOnDisk.h"

#include <QStringList>
#include <QTemporaryDir>

#include <vector>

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
/// 1 alone; WF and PB have none. Their installations (id: link, installation type, wall
/// type): 1: 1, 1, 1; 2: 1, 2, 2; 3: 2, 1, 1; 4: 3, 3, 3; 5: 4, 2, 1.
/// Classes 4 "WF" (module type 1, the first class family, frame 5 "W1"), 5 "PB" (module type
/// 3, the second family, frame 6 "G1"), 6 "VA" (type 0), 7 "PK" (type 8), 8 "XA" (type 9);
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

/// Sleeves, sleeve types, articles, parts and reference-book rows laid over the catalogue of
/// catalogueFixtureStatements() (ids from 10 up for the sleeve rows, from 90 up elsewhere):
///
/// Sleeves: 1 "SL1" (Ex), 2 "Kit's" (kit "K2", not Ex, no picture), 3 "SL3" (no types),
/// 4 "SL4" (kit "K4" stored but SpecificationType 0). Sleeve drafts 10 "D100" (outer 120 to
/// 130, aperture 100 to 115), 11 "D115" (outer 140 to 150, EMC material 2), 12 "" (outer 100
/// to 110). Sleeve types: 10 of SL1 (internal 100, draft 10), 11 of SL1 (115, draft 11),
/// 12 of Kit's (110, draft 12), 13 of SL4 (50, draft 12). Only type 11 is an EMC type.
/// More class and sleeve links: 5 RG with Kit's (installation 6: type 1, wall type 3), 6 RS
/// with SL3, 7 WF alone. Material 1 is offered for installation types 1 and 2, so the allowed
/// combinations name sleeve SL1 for RS (type 1, wall type 1) and Kit's for RG.
/// Articles of draft 1 in material 1 (ids in insertion order): 90 plain (no further key), 91
/// part 7, 92 frame 1 + second material 2 + installation 1, 93 frame 1 + second material 3,
/// 94 frame 1 + installation 2, 95 frame 2 + second material 2 + installation 3, 96 second
/// material 1 alone (Null name), 97 installation 9 alone, 98 frame 5 alone; 99 draft 1 in
/// material 2 with only an Ex number. Compression units 1 and 92 "CU92", cover plate 1,
/// strip 91, configuration 1, modules 27 and 33, and one article number with an apostrophe.
/// Parts 7 and 8: draft 1 takes part 7 (4, then listed again with 9) and part 8 (2).
QStringList sleeveAndArticleStatements();

/// Rows for the tests of strips, combinations and sleeve materials, laid over the fixture
/// catalogue (ids from 91 so that they stay clear of the fixture's own rows):
///
/// Sleeves 91 "WS-1" and 92 "WS-2" (the wall sleeves) and 93 "SL93". Installation type 94
/// (kind 9, wall: its id is not its kind code). Class and sleeve links 91 (WS-1 alone) and 92
/// (SL93 alone), with installations 91 (link 91, type 3) and 92 (link 92, type 3); WS-2 has
/// none. Sleeve combinations of main sleeve 1 (id: secondary): 91: SL1, 92: none, 93: WS-1,
/// 94: WS-2, 95: SL93; and 96: main SL93 with SL1. Strips 91 "Beta" (equal walls only), 92
/// "alpha" (narrow), 93 "Gamma" (not active), 94 "Delta"; installation 1 takes strips 91, 92
/// and 93, installation 3 strip 91, installation 2 strip 94. Sleeve types 91 and 93 of
/// sleeve 1 on draft 1, 92 of sleeve 1 on draft 2, 94 of sleeve 93 on draft 5. Installation
/// materials: type 1 materials 1 and 2, type 2 material 1, type 3 materials 1 and 3.
QStringList installationChoiceStatements();

/// The statement adding one `SealingModules` row (exclusion region 1, no parent module).
QString moduleRow(int id, const QString& name, int detailedType, int emcType, double minValue, double maxValue,
                  int cablePlaces, double externalX, double externalY, bool woc = false);

/// The "Name" column of every row from the current one to the end.
QStringList names(CMFCDaoRecordset& rows);

/// The record id `value`.
inline CDatabaseId id(long value)
{
    return CDatabaseId(value);
}

/// The numbers of `ids`, in order.
QList<long> idValues(const std::vector<CDatabaseId>& ids);

/// A test on a copy of a database created by the real schema (createdSchemaDatabase()) in a
/// temporary folder, opened as the program opens it, with an empty catalogue filled by
/// catalogueFixtureStatements().
class CatalogueFixture : public ::testing::Test, protected DatabaseStatements {
protected:
    void SetUp() override;

    /// The statements that fill the new database; fixtures with a catalogue of their own
    /// give theirs.
    virtual QStringList catalogueStatements() const { return catalogueFixtureStatements(); }
    CMFCDaoDatabase& database() override { return m_db; }

    QTemporaryDir m_dir;
    CDRNStorage m_db;
};

#endif
