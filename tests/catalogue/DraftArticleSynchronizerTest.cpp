/*
 * Drives DraftArticleSynchronizer over small hand-made drafts and compares the resulting Articles
 * rows as text. A test adds its drafts, hangs items on them with setArticles, writes the draft
 * rows so that the drafts have ids, and then copies either a range of records or one draft for one
 * frame. The two ways find existing rows differently: the record copy by the item's numbers, the
 * variant copy by draft, material and qualifiers. Running a copy twice shows whether rows are
 * rewritten or added again.
 */
#include "catalogue/sync/DraftArticleSynchronizer.h"

#include "DraftDatabase.h"

#include "catalogue/sync/DraftArticleRows.h"
#include "catalogue/sync/DraftSynchronizer.h"

#include <deque>

namespace {

/// An item with both numbers (either may be empty) and no qualifiers.
ArticleItem item(const char* name, const char* exName)
{
    // -1 and the null frame type mean that the qualifier is absent, which ends up as null in the
    // row. The quotes in the local name check that such text survives the way into the database.
    return { name, "Frame", "L-1", "Рама 'Люкс'", exName, "Frame Ex", "", "", -1, -1, -1, -1, nullptr, 0 };
}

ArticleItem frameItem(const char* name, int frameNumber, const char* frameType)
{
    ArticleItem result = item(name, "");
    result.FrameNumber = frameNumber;
    result.FrameType = frameType;
    return result;
}

class DraftArticleSynchronizerTest : public DraftDatabase {
protected:
    /// Gives draft record `index` one block of `material` holding `items`.
    void setArticles(int index, int material, std::vector<ArticleItem> items)
    {
        // Appending to a deque leaves the earlier elements where they are. The record refers to
        // the variant and the variant to the items, so a vector that moves its elements would
        // leave both dangling. Items may be changed in place afterwards, and the next copy sees
        // it.
        m_items.push_back(std::move(items));
        m_variants.push_back({ material, m_items.back() });
        draft(index).Variants = std::span<const MaterialVariant>(&m_variants.back(), 1);
    }
    /// Adds the DraftsInfo rows of all drafts (creation), writing their ids back.
    void addDraftRows()
    {
        ASSERT_TRUE(DraftSynchronizer(m_storage, catalogue()).SyncDraftsInfo(0, catalogue().DraftCatalogue.size(),
                                                                              false, CDatabaseId()));
    }
    // Copies the records from first up to but not including last, so (0, 1) is the first draft
    // alone.
    bool syncRecord(int first, int last)
    {
        return DraftArticleSynchronizer(m_storage, catalogue()).SyncDraftArticles(first, last);
    }
    bool syncVariant(int index, long frameId, const char* frameType)
    {
        DraftArticleRows articles(m_storage);
        return articles.Open()
            && DraftArticleSynchronizer(m_storage, catalogue())
                   .SyncDraftVariantArticles(draftId(index), CDatabaseId(frameId), articles, index, frameType);
    }
    QString articleRows()
    {
        // A row reads id:name/Ex name:draft:cover plate:material:part:frame:second
        // material:installation type, with - for null. 7:KV-5/:1:-:1:1:-:3:2 is thus article 7 of
        // draft 1 in material 1, with part 1, no frame, second material 3 and installation type 2.
        return column(QStringLiteral(
            "select ArticleId || ':' || Name || '/' || ifnull(ExName, '-') || ':' || ifnull(DraftInfoId, '-') || ':' || "
            "ifnull(CoverPlateId, '-') || ':' || ifnull(MaterialId, '-') || ':' || ifnull(PartId, '-') || ':' || "
            "ifnull(FrameId, '-') || ':' || ifnull(SecondMaterialId, '-') || ':' || ifnull(InstallationTypeid, '-') "
            "as n from Articles order by ArticleId"));
    }

    std::deque<std::vector<ArticleItem>> m_items;
    std::deque<MaterialVariant> m_variants;
};

TEST_F(DraftArticleSynchronizerTest, ItemsAreFoundByTheirOwnNumbersAndASecondRunChangesNothing)
{
    const int index = addDraft("1x1", 0);
    ArticleItem qualified = item("KV-5", "");
    qualified.PartId = 1;
    qualified.SecondMaterialId = 3;
    qualified.InstallationTypeid = 2;
    setArticles(index, 1,
        { item("KV-1", ""), item("KV-2", "KV-2-EX"), item("", "KV-3-EX"), item("", "KV-4-EX"), item("", ""),
            qualified });
    addDraftRows();
    // Another product's article with the same number stays its own.
    run(QStringLiteral("insert into CoverPlates (Name, PackPlanImg) values ('P', 'p.jpg')"));
    // Takes article id 1, so the draft's own rows start at 2. Its number equals the first item's,
    // and the cover plate in place of a draft tells them apart.
    run(QStringLiteral("insert into Articles (Name, ExName, CoverPlateId) values ('KV-1', '', 1)"));
    run(QStringLiteral("insert into Parts values (1, 'Longside size')"));

    ASSERT_TRUE(syncRecord(0, 1));
    const QString expected = QStringLiteral("1:KV-1/:-:1:-:-:-:-:-,"
                                            "2:KV-1/:1:-:1:-:-:-:-,"
                                            "3:KV-2/KV-2-EX:1:-:1:-:-:-:-,"
                                            "4:/KV-3-EX:1:-:1:-:-:-:-,"
                                            "5:/KV-4-EX:1:-:1:-:-:-:-,"
                                            "6:/:1:-:1:-:-:-:-,"
                                            "7:KV-5/:1:-:1:1:-:3:2");
    EXPECT_EQ(articleRows(), expected);
    EXPECT_EQ(column(QStringLiteral("select NameLocal as n from Articles where ArticleId = 2")),
        QStringLiteral("Рама 'Люкс'"));
    ASSERT_TRUE(syncRecord(0, 1));
    EXPECT_EQ(articleRows(), expected);
}

// Shows what each key makes of a new number. The record copy no longer finds OLD and adds NEW as
// row 3, leaving the old row behind; the variant copy ignores the number and rewrites its row.
TEST_F(DraftArticleSynchronizerTest, AChangedNumberAddsARowUnderTheNumberKeyAndRewritesUnderTheVariantKey)
{
    const int byNumber = addDraft("1x1", 0);
    setArticles(byNumber, 1, { item("OLD", ""), item("OLD-2", "EX-2") });
    std::vector<ArticleItem>& numbered = m_items.back();
    const int byVariant = addDraft("2x1", 0);
    setArticles(byVariant, 2, { item("OLD", "") });
    std::vector<ArticleItem>& variant = m_items.back();
    addDraftRows();

    ASSERT_TRUE(syncRecord(byNumber, byNumber + 1));
    numbered[0].Name = "NEW";
    numbered[1].Name = "NEW-2"; // still found by its Ex number
    ASSERT_TRUE(syncRecord(byNumber, byNumber + 1));
    EXPECT_EQ(articleRows(), QStringLiteral("1:OLD/:1:-:1:-:-:-:-,2:NEW-2/EX-2:1:-:1:-:-:-:-,3:NEW/:1:-:1:-:-:-:-"));

    // Deleted rows do not free their ids, so the variant copy's row gets 4.
    run(QStringLiteral("delete from Articles"));
    ASSERT_TRUE(syncVariant(byVariant, 0, nullptr));
    variant[0].Name = "NEW";
    ASSERT_TRUE(syncVariant(byVariant, 0, nullptr));
    EXPECT_EQ(articleRows(), QStringLiteral("4:NEW/:2:-:2:-:-:-:-"));
}

TEST_F(DraftArticleSynchronizerTest, ANumberStoredInAnotherCaseIsTheItemsRow)
{
    const int index = addDraft("1x1", 0);
    setArticles(index, 1, { item("КВ-1а", ""), item("", "kv-2-ex"), item("КВ-1А", "") });
    addDraftRows();
    run(QStringLiteral("insert into Articles (Name, ExName, DraftInfoId, MaterialId) values ('кв-1А', '', 1, 1)"));
    run(QStringLiteral("insert into Articles (Name, ExName, DraftInfoId, MaterialId) values ('', 'KV-2-EX', 1, 1)"));

    // The third item is the first one's number again: it takes the row the first rewrote.
    ASSERT_TRUE(syncRecord(0, 1));
    // Two rows for three items: the spelling left in row 1 is that of the last item that matched
    // it.
    EXPECT_EQ(articleRows(), QStringLiteral("1:КВ-1А/:1:-:1:-:-:-:-,2:/kv-2-ex:1:-:1:-:-:-:-"));
}

TEST_F(DraftArticleSynchronizerTest, NamesAreWrittenAboveBuild114)
{
    const int index = addDraft("1x1", 0);
    setArticles(index, 1, { item("KV-1", "KV-1-EX") });
    addDraftRows();
    // The table is emptied before each build so that both copies insert. At 114 the six name
    // columns stay null; at 115 they are filled, and an empty Ex text is stored as an empty
    // string, not as null.
    for (const long build : { 114L, 115L }) {
        run(QStringLiteral("delete from Articles"));
        ASSERT_TRUE(m_storage.SetBuildNumber(build));
        ASSERT_TRUE(syncRecord(0, 1));
        EXPECT_EQ(column(QStringLiteral("select ifnull(NameEnu, '-') || ':' || ifnull(NameLocal, '-') || ':' || "
                                        "ifnull(ArticleLocal, '-') || ':' || ifnull(ExNameEnu, '-') || ':' || "
                                        "ifnull(ExNameLocal, '-') || ':' || ifnull(ExArticleLocal, '-') as n from Articles")),
            build == 114 ? QStringLiteral("-:-:-:-:-:-") : QStringLiteral("Frame:Рама 'Люкс':L-1:Frame Ex::"));
    }
}

TEST_F(DraftArticleSynchronizerTest, AnItemOfOneFrameCarriesThatFramesId)
{
    // The second frame is later addressed as frame + 1, which relies on the ids being handed out
    // in sequence.
    const long frame = addFrame(0, "FX-R 1");
    addFrame(0, "FX-R 2");
    const int linked = addDraft("1x1", 0);
    const int base = addDraft("2x1", 0);
    const int sharing = addDraft("2x1 B", 0);
    draft(sharing).BaseDraftIndex = base; // looks its frames up as the base draft
    const int unlinked = addDraft("3x1", 0);
    setArticles(linked, 1, { frameItem("A", 1, "FX-R 2"), frameItem("B", 0, "FX-R 1") });
    setArticles(sharing, 1, { frameItem("C", 0, "FX-R 1") });
    setArticles(unlinked, 1, { frameItem("D", 0, "FX-R 1"), item("E", "") });
    addDraftRows();
    // The sharing draft gets no link of its own, so item C can reach frame 1 only through the base
    // draft.
    link(frame, draftId(linked));
    link(frame + 1, draftId(linked));
    link(frame, draftId(base));

    ASSERT_TRUE(syncRecord(0, unlinked));
    EXPECT_EQ(articleRows(), QStringLiteral("1:A/:1:-:1:-:2:-:-,2:B/:1:-:1:-:1:-:-,3:C/:3:-:1:-:1:-:-"));
    // The unlinked draft's frame item has no frame to carry: the copy fails there.
    EXPECT_FALSE(syncRecord(unlinked, unlinked + 1));
    // Neither D nor the plain item E after it was stored; the three rows are those of the copy
    // before.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Articles")), 3);

    // Without the base draft's row the frame is the one a new database gives its position.
    run(QStringLiteral("delete from Articles"));
    draftId(base).SetNull();
    ASSERT_TRUE(syncRecord(sharing, sharing + 1));
    EXPECT_EQ(articleRows(), QStringLiteral("4:C/:3:-:1:-:1:-:-"));
}

TEST_F(DraftArticleSynchronizerTest, TheVariantCopyWritesOneRowPerItemAndTheFrameOnlyOnItemsOfOneFrame)
{
    const long frame = addFrame(0, "FX-R 1");
    const long otherFrame = addFrame(0, "FX-R 2");
    const int index = addDraft("1x1", 0);
    // Items that differ only by a qualifier the other lacks.
    ArticleItem typed = item("TYPED", "");
    typed.SecondMaterialId = 3;
    typed.InstallationTypeid = 2;
    ArticleItem second = item("SECOND", "");
    second.SecondMaterialId = 3;
    ArticleItem part = item("PART", "");
    part.PartId = 1;
    setArticles(index, 1,
        { part, item("ALL", ""), frameItem("MINE", 0, "FX-R 1"), frameItem("OTHER", 1, "FX-R 2"), typed, second });
    addDraftRows();
    run(QStringLiteral("insert into Parts values (1, 'Longside size')"));
    const QString expected = QStringLiteral("1:PART/:1:-:1:1:-:-:-,"
                                            "2:ALL/:1:-:1:-:-:-:-,"
                                            "3:MINE/:1:-:1:-:%1:-:-,"
                                            "4:TYPED/:1:-:1:-:-:3:2,"
                                            "5:SECOND/:1:-:1:-:-:3:-")
                                 .arg(frame);
    // OTHER belongs to FX-R 2 and is passed over here, so it gets id 6 only when that frame is
    // copied.
    ASSERT_TRUE(syncVariant(index, frame, "FX-R 1"));
    EXPECT_EQ(articleRows(), expected);
    ASSERT_TRUE(syncVariant(index, frame, "FX-R 1"));
    EXPECT_EQ(articleRows(), expected);
    // Another frame of the draft rewrites the rows of every frame and adds its own item's.
    ASSERT_TRUE(syncVariant(index, otherFrame, "FX-R 2"));
    EXPECT_EQ(articleRows(), expected + QStringLiteral(",6:OTHER/:1:-:1:-:%1:-:-").arg(otherFrame));
}

TEST_F(DraftArticleSynchronizerTest, ARowTheDatabaseRefusesFailsTheCopy)
{
    const int sleeve = addDraft("100", 2, 0);
    setArticles(sleeve, 1, { item("S", "") });
    const int unknownMaterial = addDraft("1x1", 0);
    // Materials 1 to 3 exist, so no row can refer to material 9.
    setArticles(unknownMaterial, 9, { item("M", "") });
    // A sleeve draft without its id cannot be found by class and name.
    EXPECT_FALSE(syncRecord(sleeve, sleeve + 1));
    addDraftRows();
    EXPECT_FALSE(syncRecord(unknownMaterial, unknownMaterial + 1));
    EXPECT_EQ(articleRows(), QString());
}

} // namespace
