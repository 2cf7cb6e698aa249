/*
 * Checks the user's reference book: categories and marks of cables and pipes, cable types, and
 * which types may lie together. The tests add and edit rows through the recordset classes, then
 * read them back or count table rows to see that a refused change left nothing behind. A recordset
 * is opened again where a test needs sorted rows, the first row's id or the stored state. Marks
 * and categories answer with status codes, while many of the cable type calls answer with true or
 * false. Rows in the project table show which deletions a use prevents.
 */
#include "CatalogueFixture.h"

#include "catalogue/CCablesTypes.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CDRNGroups.h"
#include "catalogue/CMarksRecordset.h"

namespace {

constexpr int done = CMFCDaoRecordset::StatusOk;
constexpr int duplicate = CMFCDaoRecordset::StatusDuplicateKey;
constexpr int related = CMFCDaoRecordset::StatusRelatedRecords;
constexpr int otherError = CMFCDaoRecordset::StatusOtherError;
// Mark calls tell a missing row by this status, whereas renaming or deleting an unknown category
// and deleting an unknown cable type answer `done`.
constexpr int notFound = CMarksRecordset::StatusNotFound;

// 51 characters, which the category and mark names refuse with `otherError` rather than cutting
// them short.
QString tooLong()
{
    return QString(51, QLatin1Char('x'));
}

class ReferenceBookTest : public CatalogueFixture {
protected:
    /// A project with one cable of mark `markId` (a cable mark, or a pipe mark when not
    /// `cable`) in category `categoryId` and of cable type `typeId`; 0 leaves a column Null.
    void addProjectCable(bool cable, long markId, long categoryId, long typeId)
    {
        // A 0 must become null and not the number 0, which would be stored as a reference to a row
        // with that id.
        const auto value = [](long v) { return v > 0 ? QString::number(v) : QStringLiteral("null"); };
        // The project goes in first because the cable row refers to it as project 1. The ids are
        // fixed, so a second call within one test would insert the same project again.
        run({"insert into Project(ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
             "CfgCablesJournalMinSpace) values (1, 'P', '2026-01-01 00:00:00', '2026-01-01 00:00:00', 0, false)",
             QStringLiteral("insert into ProjectCables(JournalId, MarkCableId, MarkPipeId, CategoryCableId, "
                            "CategoryPipeId, IsPlastic, CableTypeId, IsCable, ProjectId) values ('c1', %1, %2, %3, %4, "
                            "false, %5, %6, 1)")
                 .arg(value(cable ? markId : 0), value(cable ? 0 : markId), value(cable ? categoryId : 0),
                      value(cable ? 0 : categoryId), value(typeId), cable ? QStringLiteral("true") : QStringLiteral("false"))});
    }

    /// Opens `types` on the cable types "Alpha", "Beta" and "Gamma", added as `a`, `b`, `c`.
    void addTypes(CCablesTypes& types, CDatabaseId& a, CDatabaseId& b, CDatabaseId& c)
    {
        // ASSERT_TRUE leaves the function without a value, so the helper must return void and
        // hands the new ids back through its reference parameters.
        ASSERT_TRUE(types.OpenAll());
        ASSERT_TRUE(types.SaveCableType(a, QStringLiteral("Alpha"), 1));
        ASSERT_TRUE(types.SaveCableType(b, QStringLiteral("Beta"), 2));
        ASSERT_TRUE(types.SaveCableType(c, QStringLiteral("Gamma"), 3));
    }

    long count(const QString& table)
    {
        CMFCDaoRecordset rows(&m_db);
        // EXPECT is used because the function returns a value. If the count cannot be read, the
        // result stays -1, which no real count equals.
        EXPECT_TRUE(rows.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select count(*) as N from ") + table));
        long n = -1;
        rows.GetLong(QStringLiteral("N"), n);
        return n;
    }
};

TEST_F(ReferenceBookTest, CategoryNamesAreUniqueWhateverTheirCaseCyrillicIncluded)
{
    // The same names are added for cables and again for pipes and are accepted both times, so
    // uniqueness holds within one of the two books, not across them.
    for (bool cables : {true, false}) {
        SCOPED_TRACE(cables ? "cables" : "pipes");
        CCategoriesRecordset categories(&m_db, cables);
        ASSERT_TRUE(categories.OpenAll());
        EXPECT_EQ(categories.AddCategory(QStringLiteral("Силовые")), done);
        EXPECT_EQ(categories.AddCategory(QStringLiteral("Control")), done);
        for (const char* name : {"СИЛОВЫЕ", "силовые", "CONTROL", "control"})
            EXPECT_EQ(categories.AddCategory(QString::fromUtf8(name)), duplicate) << name;
        EXPECT_EQ(categories.AddCategory(tooLong()), otherError);

        // A valid id means that the category is already known, so nothing is added even though the
        // name is new.
        EXPECT_FALSE(categories.AddCategoryIfNew(id(1), QStringLiteral("New")));
        // Ё and ё lie outside the contiguous Unicode range of the other Russian letters, so they
        // would slip past a case comparison that covers just that range.
        EXPECT_TRUE(categories.AddCategoryIfNew(CDatabaseId(), QStringLiteral("Ёлка")));
        EXPECT_FALSE(categories.AddCategoryIfNew(CDatabaseId(), QStringLiteral("ёЛКА")));

        // Renaming onto another category's name, in another case, is refused and changes nothing.
        ASSERT_TRUE(categories.OpenAll());
        // After opening, the current row is the first by name. Latin letters sort before Cyrillic
        // ones, so this is Control although it was added second.
        const CDatabaseId control = categories.GetCategoryId();
        ASSERT_EQ(categories.GetName(control), QStringLiteral("Control"));
        EXPECT_EQ(categories.SetName(QStringLiteral("сИЛОВЫЕ"), control), duplicate);
        EXPECT_EQ(categories.SetName(tooLong(), control), otherError);
        // Renaming an unknown id is no error and adds no row: the name does not appear in the list
        // at the end.
        EXPECT_EQ(categories.SetName(QStringLiteral("Контроль"), id(999)), done);
        ASSERT_TRUE(categories.OpenAll());
        EXPECT_EQ(categories.GetName(control), QStringLiteral("Control"));
        // Its own name in another case is no duplicate.
        EXPECT_EQ(categories.SetName(QStringLiteral("CONTROL"), control), done);
        ASSERT_TRUE(categories.OpenAll());
        EXPECT_EQ(categories.GetName(control), QStringLiteral("CONTROL"));

        CDRNGroups groups(&m_db);
        CMFCDaoRecordset list(&m_db);
        groups.OpenCategories(cables, list);
        // Exactly three names remain, so none of the refused additions or renamings has left a
        // row.
        EXPECT_EQ(names(list), (QStringList{"CONTROL", "Ёлка", "Силовые"}));
    }
}

TEST_F(ReferenceBookTest, CategoriesInUseAreNotDeleted)
{
    CCategoriesRecordset categories(&m_db, true);
    ASSERT_TRUE(categories.OpenAll());
    ASSERT_EQ(categories.AddCategory(QStringLiteral("A")), done);
    ASSERT_EQ(categories.AddCategory(QStringLiteral("B")), done);
    ASSERT_TRUE(categories.OpenAll());
    // The rows come sorted by name, so the first is A and the next is B.
    const CDatabaseId a = categories.GetCategoryId();
    categories.MoveNext();
    const CDatabaseId b = categories.GetCategoryId();
    CMarksRecordset marks(&m_db, true);
    ASSERT_TRUE(marks.OpenAll());
    // This mark refers to category A and is what makes the deletion below fail.
    ASSERT_EQ(marks.AddMark(QStringLiteral("M"), a, 10, true, true, QStringLiteral("3x1")), done);

    EXPECT_EQ(categories.DeleteCategory(a), related);
    EXPECT_EQ(categories.DeleteCategory(id(999)), done);
    EXPECT_EQ(categories.DeleteCategory(CDatabaseId()), done);
    EXPECT_EQ(count(QStringLiteral("CategoriesCables")), 2);
    // The project cable names the category directly and has no mark, so this reference has to be
    // checked apart from the one through marks.
    addProjectCable(true, 0, b.GetValue(), 0);
    EXPECT_EQ(categories.DeleteCategory(b), related) << "a project cable refers to it";
    // With the reference gone the same deletion succeeds, and A, still used by its mark, is the
    // one category left.
    run({"delete from ProjectCables"});
    EXPECT_EQ(categories.DeleteCategory(b), done);
    EXPECT_EQ(count(QStringLiteral("CategoriesCables")), 1);
}

TEST_F(ReferenceBookTest, MarksAreUniqueByNameAndVeinsForCablesAndByNameForPipes)
{
    CCategoriesRecordset cableCategories(&m_db, true);
    ASSERT_TRUE(cableCategories.OpenAll());
    ASSERT_EQ(cableCategories.AddCategory(QStringLiteral("Силовые")), done);
    CCategoriesRecordset pipeCategories(&m_db, false);
    ASSERT_TRUE(pipeCategories.OpenAll());
    ASSERT_EQ(pipeCategories.AddCategory(QStringLiteral("Трубы")), done);
    // Opening again puts each set on its first row, whose id is read next; each book holds a
    // single category at this point.
    ASSERT_TRUE(cableCategories.OpenAll());
    ASSERT_TRUE(pipeCategories.OpenAll());
    const CDatabaseId cableCategory = cableCategories.GetCategoryId();
    const CDatabaseId pipeCategory = pipeCategories.GetCategoryId();

    CMarksRecordset cables(&m_db, true);
    ASSERT_TRUE(cables.OpenAll());
    EXPECT_EQ(cables.AddMark(QStringLiteral("ВВГ"), cableCategory, 10.5, true, true, QStringLiteral("3x2.5")), done);
    // Name and veins are compared together and without regard to case: ввг with 3X2.5 repeats ВВГ
    // with 3x2.5, while ввг with 5x1 is a new mark.
    EXPECT_EQ(cables.AddMark(QStringLiteral("ввг"), cableCategory, 11, true, true, QStringLiteral("3X2.5")), duplicate);
    EXPECT_EQ(cables.AddMark(QStringLiteral("ввг"), cableCategory, 11, false, true, QStringLiteral("5x1")), done);
    // A cable mark may do without a category, which a pipe mark may not.
    EXPECT_EQ(cables.AddMark(QStringLiteral("КГ"), CDatabaseId(), 8, true, true, QStringLiteral("2x1")), done);
    EXPECT_FALSE(cables.AddMarkIfNew(QStringLiteral("Кг"), CDatabaseId(), CDatabaseId(), 8, true, true,
                                     QStringLiteral("2X1")));
    // The valid first id says that the mark exists, so nothing is added, whatever the name.
    EXPECT_FALSE(cables.AddMarkIfNew(QStringLiteral("Н"), id(1), CDatabaseId(), 8, true, true, QStringLiteral("1")));

    CMarksRecordset pipes(&m_db, false);
    ASSERT_TRUE(pipes.OpenAll());
    EXPECT_EQ(pipes.AddMark(QStringLiteral("Труба"), pipeCategory, 20, true, false, QString()), done);
    // For pipes the name decides alone; a diameter of 30 instead of 20 does not make it another
    // mark.
    EXPECT_EQ(pipes.AddMark(QStringLiteral("ТРУБА"), pipeCategory, 30, true, false, QString()), duplicate);
    EXPECT_EQ(pipes.AddMark(QStringLiteral("Шланг"), CDatabaseId(), 30, true, false, QString()), otherError)
        << "a pipe mark needs its category";

    ASSERT_TRUE(cables.OpenAll());
    const CDatabaseId vvg = cables.FindByNameVeins(QStringLiteral("вВг"), QStringLiteral("3X2.5"));
    ASSERT_TRUE(vvg.IsValid());
    // An invalid id reads the current row, here the mark just found, with its name in the case in
    // which it was stored.
    EXPECT_EQ(cables.GetName(CDatabaseId()), QStringLiteral("ВВГ"));
    EXPECT_EQ(cables.GetVeins(true, vvg), QStringLiteral("3x2.5"));
    EXPECT_EQ(cables.GetCategoryName(vvg), QStringLiteral("Силовые"));
    EXPECT_EQ(cables.GetCategoryId(vvg), cableCategory);
    EXPECT_DOUBLE_EQ(cables.GetExternalDiameter(vvg), 10.5);
    // The active flag is read back as -1 for true and 0 for false, so a comparison with 1 would
    // fail.
    EXPECT_EQ(cables.GetActive(vvg), -1);
    // A name that exists with other veins is not enough; the search then returns an invalid id.
    EXPECT_EQ(cables.FindByNameVeins(QStringLiteral("ВВГ"), QStringLiteral("4x1")), CDatabaseId());

    // Renaming onto an existing name and veins is refused; onto a free pair it is stored.
    const CDatabaseId other = cables.FindByNameVeins(QStringLiteral("ввг"), QStringLiteral("5x1"));
    // `other` shares its name with the first mark apart from case, so giving it the same veins
    // would make the pairs equal.
    EXPECT_EQ(cables.SetVeins(true, QStringLiteral("3x2.5"), other), duplicate);
    EXPECT_EQ(cables.SetVeins(true, QStringLiteral("4x2.5"), other), done);
    EXPECT_EQ(cables.GetVeins(true, other), QStringLiteral("4x2.5"));

    ASSERT_TRUE(pipes.OpenAll());
    const CDatabaseId pipe = pipes.GetMarkId();
    // Pipe marks have no veins: setting them answers `notFound`, and reading them gives an empty
    // string.
    EXPECT_EQ(pipes.SetVeins(false, QStringLiteral("2x1"), pipe), notFound);
    EXPECT_EQ(pipes.GetVeins(false, pipe), QString());
    EXPECT_EQ(pipes.SetCategoryId(CDatabaseId(), pipe), otherError);
    EXPECT_EQ(pipes.SetName(tooLong(), pipe), otherError);
    // Opened again so that the name and the category are read as stored after the refused changes.
    ASSERT_TRUE(pipes.OpenAll());
    EXPECT_EQ(pipes.GetName(pipe), QStringLiteral("Труба"));
    EXPECT_EQ(pipes.GetCategoryName(pipe), QStringLiteral("Трубы"));

    // One mark opened alone reads as in the whole book; an unknown id opens no row.
    CMarksRecordset one(&m_db, true);
    ASSERT_TRUE(one.OpenMark(other));
    EXPECT_EQ(one.GetMarkId(), other);
    EXPECT_EQ(one.GetVeins(true, other), QStringLiteral("4x2.5"));
    EXPECT_EQ(one.GetActive(other), 0);
    EXPECT_EQ(one.GetName(vvg), QString()) << "another mark is not among its rows";
    CMarksRecordset onePipe(&m_db, false);
    ASSERT_TRUE(onePipe.OpenMark(pipe));
    EXPECT_EQ(onePipe.GetCategoryName(pipe), QStringLiteral("Трубы"));
    // Opening succeeds even when no row has the id, so a caller must look at IsEOF to learn
    // whether the mark exists.
    ASSERT_TRUE(onePipe.OpenMark(id(999)));
    EXPECT_TRUE(onePipe.IsEOF());

    // One mark opened to change takes a new diameter, and no other mark. A set opened to add
    // holds no mark; an added diameter is told as the book holds it.
    CMarksRecordset changed(&m_db, true);
    ASSERT_TRUE(changed.OpenMark(other, /*toChange=*/true));
    // 7.25 has an exact binary form, so it can be compared with EXPECT_EQ after being stored and
    // read.
    EXPECT_EQ(changed.SetExternalDiameter(7.25, other), done);
    EXPECT_EQ(changed.SetExternalDiameter(7.25, vvg), notFound);
    CMarksRecordset added(&m_db, true);
    ASSERT_TRUE(added.OpenToAdd());
    EXPECT_TRUE(added.IsEOF());
    CDatabaseId addedId;
    double stored = 0.0;
    ASSERT_EQ(added.AddMark(QStringLiteral("КГ-ХЛ"), CDatabaseId(), 10.1, true, true, QStringLiteral("7x1,5"), &addedId,
                            &stored),
              done);
    // The book keeps diameters in single precision, so 10.1 comes back as about 10.10000038. The
    // last argument of AddMark hands out this rounded value, which matches later readings where
    // 10.1 itself would not.
    EXPECT_EQ(stored, static_cast<double>(10.1F));
    EXPECT_EQ(added.GetName(vvg), QString()) << "the book's marks are not among its rows";
    CMarksRecordset book(&m_db, true);
    ASSERT_TRUE(book.OpenAllToRead());
    for (const CMarksRecordset::Row& row : book.ReadRows()) {
        if (row.id == other) {
            EXPECT_EQ(row.diameter, 7.25);
        } else if (row.id == addedId) {
            EXPECT_EQ(row.diameter, stored);
        }
    }
    EXPECT_EQ(book.GetExternalDiameter(addedId), stored) << "the whole book, read in one query";
}

TEST_F(ReferenceBookTest, MarkEditsChangeTheRowInPlaceAndMissingMarksGiveThree)
{
    CMarksRecordset marks(&m_db, true);
    ASSERT_TRUE(marks.OpenAll());
    ASSERT_EQ(marks.AddMark(QStringLiteral("A"), CDatabaseId(), 5, false, true, QStringLiteral("1")), done);
    ASSERT_TRUE(marks.OpenAll());
    const CDatabaseId mark = marks.GetMarkId();
    EXPECT_EQ(marks.GetActive(mark), 0);

    // An id that no mark has. The setters and the deletion answer `notFound` for it, while the
    // getters give an empty name or 0, so a result of 0 from GetActive does not prove that the
    // mark exists.
    const CDatabaseId missing = id(999);
    EXPECT_EQ(marks.SetName(QStringLiteral("B"), missing), notFound);
    EXPECT_EQ(marks.SetExternalDiameter(1, missing), notFound);
    EXPECT_EQ(marks.SetCategoryId(CDatabaseId(), missing), notFound);
    EXPECT_EQ(marks.SetActive(true, missing), notFound);
    EXPECT_EQ(marks.SetVeins(true, QStringLiteral("2"), missing), notFound);
    EXPECT_EQ(marks.DeleteMark(missing), notFound);
    EXPECT_EQ(marks.GetName(missing), QString());
    EXPECT_EQ(marks.GetActive(missing), 0);

    EXPECT_EQ(marks.SetActive(true, mark), done);
    EXPECT_EQ(marks.SetExternalDiameter(7.5, mark), done);
    EXPECT_EQ(marks.SetName(QStringLiteral("B"), mark), done);
    // Read from the same set without opening it again: an edit must show at once and leave the set
    // on the edited mark, which the readings with an invalid id below rely on.
    EXPECT_EQ(marks.GetActive(mark), -1);
    EXPECT_DOUBLE_EQ(marks.GetExternalDiameter(CDatabaseId()), 7.5);
    EXPECT_EQ(marks.GetName(CDatabaseId()), QStringLiteral("B"));

    // The active cable marks without a category; pipe marks always have one.
    CDRNGroups groups(&m_db);
    CMFCDaoRecordset list(&m_db);
    // Here the invalid id stands for marks without a category, not for every category.
    ASSERT_TRUE(groups.OpenActiveMarks(CDatabaseId(), true, list));
    EXPECT_EQ(names(list), QStringList{"B"});
    ASSERT_TRUE(groups.OpenActiveMarks(CDatabaseId(), false, list));
    EXPECT_TRUE(list.IsEOF());
    EXPECT_EQ(marks.SetActive(false, mark), done);
    // The list is opened anew after the change, and the mark that was just made inactive is gone
    // from it.
    ASSERT_TRUE(groups.OpenActiveMarks(CDatabaseId(), true, list));
    EXPECT_TRUE(list.IsEOF());

    // The cable refers to the mark, which blocks its deletion until the project cable is removed.
    addProjectCable(true, mark.GetValue(), 0, 0);
    EXPECT_EQ(marks.DeleteMark(mark), related);
    run({"delete from ProjectCables"});
    EXPECT_EQ(marks.DeleteMark(mark), done);
    EXPECT_EQ(count(QStringLiteral("MarksCables")), 0);
}

TEST_F(ReferenceBookTest, CableTypesKeepTheUsersOrderAndUniqueNames)
{
    // With no types stored the highest place is 0, so the first type added gets place 1.
    EXPECT_EQ(CCablesTypes::GetMaxSortOrder(&m_db), 0);
    CCablesTypes types(&m_db);
    ASSERT_TRUE(types.OpenAll());
    CDatabaseId power;
    CDatabaseId signal;
    CDatabaseId data;
    // An invalid id asks for a new type and receives its id; a valid one names the type to change,
    // and the call fails if no such type exists.
    ASSERT_TRUE(types.SaveCableType(power, QStringLiteral("Силовой"), 255));
    ASSERT_TRUE(types.SaveCableType(signal, QStringLiteral("Signal"), 65280));
    ASSERT_TRUE(types.AddCableTypeIfNew(data, QStringLiteral("Data"), 1));
    // `data` received its id from the call above, so this one counts as known and the new name is
    // not stored.
    EXPECT_FALSE(types.AddCableTypeIfNew(data, QStringLiteral("Other"), 1));
    CDatabaseId copy;
    EXPECT_FALSE(types.SaveCableType(copy, QStringLiteral("СИЛОВОЙ"), 1));
    EXPECT_FALSE(copy.IsValid()) << "no id for a type that was not stored";
    CDatabaseId missing = id(999);
    EXPECT_FALSE(types.SaveCableType(missing, QStringLiteral("X"), 1));
    // Three types were stored and hold places 1 to 3; the refused calls used up none.
    EXPECT_EQ(CCablesTypes::GetMaxSortOrder(&m_db), 3);

    // The user moves Data first; editing a type keeps that order, a new type comes last.
    const long base = CCablesTypes::GetMaxSortOrder(&m_db);
    ASSERT_TRUE(types.SetSortOrder(data, base + 1));
    ASSERT_TRUE(types.SetSortOrder(power, base + 2));
    ASSERT_TRUE(types.SetSortOrder(signal, base + 3));
    EXPECT_FALSE(types.SetSortOrder(CDatabaseId(), 1));
    // Changes name and colour while place 5 stays, whereas the new type Video gets the next free
    // place, 7.
    ASSERT_TRUE(types.SaveCableType(power, QStringLiteral("Power"), 128));
    CDatabaseId video;
    ASSERT_TRUE(types.SaveCableType(video, QStringLiteral("Video"), 2));
    ASSERT_TRUE(types.OpenAll());
    QStringList order;
    for (; !types.IsEOF(); types.MoveNext())
        order << types.GetRowName();
    EXPECT_EQ(order, (QStringList{"Data", "Power", "Signal", "Video"}));
    EXPECT_EQ(types.GetColor(power), 128);
    // The loop above ended past the last row. The lookup of Power's colour has moved the set onto
    // Power, so the invalid id reads its place, 3 + 2 = 5; swapping these two checks would break
    // this one.
    EXPECT_EQ(types.GetSortOrder(CDatabaseId()), base + 2);
    EXPECT_TRUE(types.FindByName(QStringLiteral("sIgNaL")));
    // The search ignores case and leaves the set on the row it found, from which the id is read.
    EXPECT_EQ(types.GetCableTypeId(), signal);
    EXPECT_FALSE(types.FindByName(QString()));
    EXPECT_EQ(types.GetName(id(999)), QString());
    EXPECT_EQ(types.GetColor(id(999)), 0);

    // A type left without a place still lets a new type come after every placed one.
    run({"insert into CablesTypes (Name, Color) values ('Без места', 0)"});
    // The new row has no place, so the highest one is still Video's 3 + 4 = 7.
    EXPECT_EQ(CCablesTypes::GetMaxSortOrder(&m_db), base + 4);
}

TEST_F(ReferenceBookTest, CompatibilityIsOnePairInEitherOrder)
{
    CCablesTypes types(&m_db);
    CDatabaseId a, b, c;
    addTypes(types, a, b, c);

    CCablesTypes pairs(&m_db);
    ASSERT_TRUE(pairs.OpenCompatibility(CDatabaseId()));
    EXPECT_EQ(CCablesTypes::GetCompatibleNames(&m_db, a), QString());
    // Stored in the order given, with b as the first type and a as the second; the search further
    // down relies on this.
    ASSERT_TRUE(pairs.SetCompatible(b, a, true));
    EXPECT_TRUE(pairs.SetCompatible(a, b, true)) << "the pair exists in the other order";
    EXPECT_EQ(count(QStringLiteral("CablesTypesCompatibility")), 1);
    // Each name is followed by a space, and names are joined by a comma and a space, hence the
    // space at the end and before the comma.
    EXPECT_EQ(CCablesTypes::GetCompatibleNames(&m_db, a), QStringLiteral("Beta "));
    ASSERT_TRUE(pairs.SetCompatible(c, a, true));
    EXPECT_EQ(CCablesTypes::GetCompatibleNames(&m_db, a), QStringLiteral("Beta , Gamma "));
    EXPECT_EQ(CCablesTypes::GetCompatibleNames(&m_db, b), QStringLiteral("Alpha "));
    EXPECT_TRUE(pairs.SetCompatible(b, c, false)) << "no such pair: nothing to do";
    EXPECT_FALSE(pairs.SetCompatible(a, CDatabaseId(), true));

    CCablesTypes list(&m_db);
    // The list for a type holds the other types, not the type itself, each with a mark telling
    // whether it is compatible.
    ASSERT_TRUE(list.OpenCompatibilityList(b));
    QList<std::pair<QString, bool>> rows;
    for (; !list.IsEOF(); list.MoveNext())
        rows.append({list.GetRowName(), list.GetCompatibility() != 0});
    EXPECT_EQ(rows, (QList<std::pair<QString, bool>>{{"Alpha", true}, {"Gamma", false}}));

    ASSERT_TRUE(pairs.OpenCompatibilitySnapshot());
    // The row is found by its first type, b. From this one row the partner can be asked for either
    // side.
    ASSERT_TRUE(pairs.FindFirst(QStringLiteral("FirstTypeId = ") + QString::number(b.GetValue())));
    EXPECT_EQ(pairs.GetCompatiblePartner(b), a);
    EXPECT_EQ(pairs.GetCompatiblePartner(a), b);

    // The snapshot has replaced the set that pairs are changed through, so that set is opened
    // again before the deletion.
    ASSERT_TRUE(pairs.OpenCompatibility(CDatabaseId()));
    EXPECT_TRUE(pairs.SetCompatible(a, b, false)) << "deletes the pair stored as (b, a)";
    // The pair of Gamma and Alpha remains, so removing one pair leaves the others of the same type
    // alone.
    EXPECT_EQ(CCablesTypes::GetCompatibleNames(&m_db, a), QStringLiteral("Gamma "));
}

TEST_F(ReferenceBookTest, DeletingACableTypeNeedsItsPairsRemovedAndTakesItsCables)
{
    CCablesTypes types(&m_db);
    CDatabaseId a, b, c;
    addTypes(types, a, b, c);
    CCablesTypes pairs(&m_db);
    ASSERT_TRUE(pairs.OpenCompatibility(CDatabaseId()));
    // Type b stands second in this pair and first in the next, so removing its compatibility must
    // look at both columns.
    ASSERT_TRUE(pairs.SetCompatible(a, b, true));
    ASSERT_TRUE(pairs.SetCompatible(b, c, true));
    // Unlike a category or mark in use, a cable type is not protected by project cables: they are
    // deleted along with it.
    addProjectCable(true, 0, 0, b.GetValue());

    ASSERT_TRUE(types.OpenAll());
    EXPECT_EQ(types.DeleteCableType(b), related) << "the pair (a, b) names it second";
    EXPECT_EQ(types.DeleteCableType(id(999)), done);
    ASSERT_TRUE(types.OpenAll());
    // Must come before the deletion, which is refused as long as a pair names the type. Both pairs
    // contain b, so none is left.
    ASSERT_TRUE(types.RemoveAllCompatibility(&m_db, b));
    EXPECT_EQ(count(QStringLiteral("CablesTypesCompatibility")), 0);
    EXPECT_EQ(types.DeleteCableType(b), done);
    EXPECT_EQ(count(QStringLiteral("ProjectCables")), 0) << "its cables go with it";
    EXPECT_EQ(count(QStringLiteral("CablesTypes")), 2);
}

} // namespace
