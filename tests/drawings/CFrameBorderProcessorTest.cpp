/*
 * Checks how a sheet frame is completed: the title block's tags give way to project, transit,
 * date, weight and scale texts, and legends that are not wanted are removed. SetUp draws a small
 * template and fills in the project; a test then sets the table's total weight, runs the processor
 * and reads the texts back. A filled text no longer tells its tag, so fields are recognised by
 * their place in the tag list. Filling uses the tags up, which is why tests with several cases
 * draw the template anew for each.
 */
#include "DesignedTransitFixture.h"
#include "DrawingTexts.h"

#include "drawings/CFrameBorderProcessor.h"
#include "drawings/CSpecTableProcessor.h"

#include "cad/entities/RTextEntity.h"
#include "cad/shapes/RVector.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// SetUp draws the tags in this order and fields() pairs texts with them by index, so both must
// keep using this one list.
const char* const titleTags[] = {
    "PROJECT",
    "TRANSIT",
    "DEVELOPER_LBL",
    "DEVELOPER",
    "TESTER_LBL",
    "TESTER",
    "TCONTROLLER_LBL",
    "TCONTROLLER",
    "NCONTROLLER_LBL",
    "NCONTROLLER",
    "APPROVER_LBL",
    "APPROVER",
    "FORMAT",
    "DATE",
    "WEIGHT",
    "SCALE",
    "MASS",
};

std::u16string u16(const char* text)
{
    return QString::fromUtf8(text).toStdU16String();
}

/// A sheet frame as a template carries it: the title block's tags on "DATA_DRAWING" in a
/// column, the name rectangles, both legends and a stray "FORMAT" outside the title block.
class CFrameBorderProcessorTest : public DesignedTransitFixture {
protected:
    // Also called directly by the tests that loop over cases. Each call adds a whole template to
    // the sheet without clearing it and points m_transit at a new transit.
    void SetUp() override
    {
        DesignedTransitFixture::SetUp();
        CVGPGraphic& sheet = *m_border.GetGraphic();
        // Texts and lines go to the current layer, so the layer has to be set before each group is
        // drawn.
        sheet.SetCurrentLayerByName("DATA_DRAWING");
        double y = 60;
        for (const char* tag : titleTags) {
            sheet.AddText(u16(tag), RVector(300, y), 2.5, 0, "standard", 1.0);
            y -= 4;
        }
        // Two sides are enough to span the box, here 40 x 15. Its larger side, 40, is the width
        // expected for the project name.
        sheet.SetCurrentLayerByName("_PROJECT_RECTANGLE");
        sheet.AddLine(RVector(300, 60), RVector(340, 60));
        sheet.AddLine(RVector(340, 60), RVector(340, 75));
        // This box is 10 x 55, taller than wide, so the expected width of 55 comes from its
        // height.
        sheet.SetCurrentLayerByName("_TRANSIT_RECTANGLE");
        sheet.AddLine(RVector(300, 80), RVector(310, 80));
        sheet.AddLine(RVector(310, 80), RVector(310, 135));
        sheet.SetCurrentLayerByName("0");
        sheet.AddText(u16("FORMAT"), RVector(10, 10), 2.5, 0, "standard", 1.0);
        for (const char* layer :
            { "DATA_DRAWING_LEGEND_RUS", "DATA_DRAWING_LEGEND_ENU", "DATA_DRAWING_LEGEND_OLD" }) {
            sheet.SetCurrentLayerByName(layer);
            sheet.AddLine(RVector(0, 0), RVector(20, 0));
            sheet.AddText(u16(layer), RVector(0, 5), 2.5, 0, "standard", 1.0);
        }

        // Quotes, an apostrophe and hyphens in these values must come back from the drawing
        // unchanged.
        m_project.SetName(QStringLiteral("Корпус 2, кабельные проходки \"Север\""));
        m_project.SetDeveloper(QStringLiteral("Иванова А.С."));
        m_project.SetDeveloperLabel(QStringLiteral("Разраб."));
        m_project.SetTester(QStringLiteral("Петров"));
        m_project.SetTesterLabel(QStringLiteral("Пров."));
        m_project.SetTController(QStringLiteral("O'Neil"));
        m_project.SetTControllerLabel(QStringLiteral("Т.контр."));
        m_project.SetNController(QStringLiteral("Сидоренко-Штольц"));
        m_project.SetNControllerLabel(QStringLiteral("Н.контр."));
        m_project.SetApprover(QStringLiteral("Ким"));
        m_project.SetApproverLabel(QStringLiteral("Утв."));
        m_transit = m_project.NewTransit();
        m_transit->SetName(QStringLiteral("Ввод 7-Б/3"));
        m_transit->GetUIConfig().SetShowProjectName(true);
        m_transit->GetUIConfig().SetShowTransitName(true);
        m_transit->GetUIConfig().SetShowSpecTable(true);
    }

    /// The table's total: one row of `weight` on a transit without frame.
    void setTotalWeight(double weight)
    {
        // A transit apart from m_transit, so the weight in the title block can only come from the
        // table. Building the table again starts the total at 0, which lets a test call this for
        // each case.
        CJBSTransit& bare = *m_project.NewTransit();
        bare.GetUIConfig().SetShowSpecTable(true);
        m_table.InitColumns(bare.GetUIConfig());
        m_table.BuildTable(&bare, RVector(185, 0));
        if (weight > 0)
            m_table.OnModule(CDatabaseId(27), QStringLiteral("Модуль"), 1, weight);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_DOUBLE_EQ(m_table.GetTotalWeight(), std::max(weight, 0.0));
    }

    /// The title block's texts by the tag they stood for (the order of `titleTags`).
    std::map<std::string, DrawingText> fields() const
    {
        std::map<std::string, DrawingText> byTag;
        const auto texts = textsOnLayer(*m_border.GetGraphic(), "DATA_DRAWING");
        // The second bound keeps the index inside titleTags. It matters in the first pass of
        // ScalesAndWeights, where SetUp has run twice and the layer holds two sets of tags.
        for (std::size_t i = 0; i < texts.size() && i < std::size(titleTags); ++i)
            byTag[titleTags[i]] = texts[i];
        return byTag;
    }

    CFrameBorderProcessor m_border;
    CSpecTableProcessor m_table { s_storage, 2.5 };
    CJBSTransit* m_transit = nullptr;
};

TEST_F(CFrameBorderProcessorTest, TitleBlockTakesProjectPeopleDateWeightAndScale)
{
    setTotalWeight(12.5);
    // Read before the fill and compared again after it, so a run that passes midnight accepts
    // either day.
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yy"));
    m_border.FillTitleBlock(0.5, m_transit, &m_table);
    snapshotDrawing(*m_border.GetGraphic(), QStringLiteral("title-block"), 600, 600);

    const auto f = fields();
    EXPECT_EQ(f.at("PROJECT").text, QStringLiteral("Корпус 2, кабельные проходки \"Север\""));
    EXPECT_DOUBLE_EQ(f.at("PROJECT").width, 40.0) << "the larger side of the rectangle's box";
    EXPECT_GT(f.at("PROJECT").lines, 1);
    EXPECT_EQ(f.at("TRANSIT").text, QStringLiteral("Ввод 7-Б/3"));
    EXPECT_DOUBLE_EQ(f.at("TRANSIT").width, 55.0);
    EXPECT_EQ(f.at("DEVELOPER_LBL").text, QStringLiteral("Разраб."));
    EXPECT_EQ(f.at("DEVELOPER").text, QStringLiteral("Иванова А.С."));
    EXPECT_EQ(f.at("TESTER").text, QStringLiteral("Петров"));
    EXPECT_EQ(f.at("TCONTROLLER").text, QStringLiteral("O'Neil"));
    EXPECT_EQ(f.at("NCONTROLLER_LBL").text, QStringLiteral("Н.контр."));
    EXPECT_EQ(f.at("NCONTROLLER").text, QStringLiteral("Сидоренко-Штольц"));
    EXPECT_EQ(f.at("APPROVER").text, QStringLiteral("Ким"));
    EXPECT_EQ(f.at("FORMAT").text, QStringLiteral("А3"));
    const QString date = f.at("DATE").text;
    EXPECT_TRUE(date == today || date == QDate::currentDate().toString(QStringLiteral("dd.MM.yy")))
        << date.toStdString();
    EXPECT_EQ(f.at("WEIGHT").text, QStringLiteral("12.5"));
    // A scale below 1 is turned round: 1 / 0.5 = 2.0.
    EXPECT_EQ(f.at("SCALE").text, QStringLiteral("1:2.0"));
    EXPECT_EQ(f.at("MASS").text, QStringLiteral("MASS")) << "an unknown tag stays";
    // Only the two names with a rectangle get a width to wrap in; the other fields keep 0.
    EXPECT_DOUBLE_EQ(f.at("DEVELOPER").width, 0.0);
    const auto stray = textsOnLayer(*m_border.GetGraphic(), "0");
    ASSERT_EQ(stray.size(), 1u);
    EXPECT_EQ(stray[0].text, QStringLiteral("FORMAT")) << "outside the title block";

    // The tags are gone: a second fill changes nothing.
    m_border.FillTitleBlock(2.0, m_transit, &m_table);
    // The second call passes scale 2.0, which would read "2.0:1" if the tag were still there.
    EXPECT_EQ(fields().at("SCALE").text, QStringLiteral("1:2.0"));
}

TEST_F(CFrameBorderProcessorTest, ScalesAndWeights)
{
    // Scales below 1 show their inverse with one decimal, so 0.3 gives 3.33 and "1:3.3"; from 1
    // upwards the scale itself leads, as in "2.5:1".
    struct Case {
        double scale;
        double weight;
        const char* scaleText;
        const char* weightText;
    };
    // A weight that four decimals cannot show, and no weight at all, empty the field.
    const Case cases[] = {
        { 0.5, 12.5, "1:2.0", "12.5" },
        { 0.25, 3, "1:4.0", "3" },
        { 1, 0.00002, "1.0:1", "0" },
        { 2.5, 0.000004, "2.5:1", "" },
        { 0.3, 0, "1:3.3", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        SetUp();
        setTotalWeight(c.weight);
        m_border.FillTitleBlock(c.scale, m_transit, &m_table);
        EXPECT_EQ(fields().at("SCALE").text, QLatin1String(c.scaleText));
        EXPECT_EQ(fields().at("WEIGHT").text, QLatin1String(c.weightText));
        // Without this the filled texts of one case would stay ahead of the next template's, and
        // fields() would read the old ones.
        m_border.GetGraphic()->Clear();
    }
}

TEST_F(CFrameBorderProcessorTest, HiddenNamesAreEmptiedAndATransitWithoutProjectKeepsItsTags)
{
    m_transit->GetUIConfig().SetShowProjectName(false);
    m_transit->GetUIConfig().SetShowTransitName(false);
    m_transit->GetUIConfig().SetEnglishLanguage(1);
    setTotalWeight(1.75);
    m_border.FillTitleBlock(1, m_transit, &m_table);
    // The text is emptied but not taken off the layer; a missing one would shift every later field
    // in fields().
    EXPECT_EQ(fields().at("PROJECT").text, QString());
    EXPECT_EQ(fields().at("TRANSIT").text, QString());
    EXPECT_EQ(fields().at("FORMAT").text, QStringLiteral("A3"));

    CFrameBorderProcessor alone;
    alone.GetGraphic()->SetCurrentLayerByName("DATA_DRAWING");
    alone.GetGraphic()->AddText(u"PROJECT", RVector(0, 0), 2.5, 0, "standard", 1.0);
    // A template read from a file holds its tags unescaped.
    alone.GetGraphic()
        ->AddText(u"SCALE", RVector(0, 5), 2.5, 0, "standard", 1.0)
        ->getData()
        .setText("SCALE");
    // Made without a project, unlike m_transit. Neither this transit nor a null one may use up the
    // tags, which the later fill with m_transit relies on.
    CJBSTransit orphan;
    alone.FillTitleBlock(1, &orphan, &m_table);
    alone.FillTitleBlock(1, nullptr, &m_table);
    const auto texts = textsOnLayer(*alone.GetGraphic(), "DATA_DRAWING");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("PROJECT"));
    EXPECT_EQ(texts[1].text, QStringLiteral("SCALE"));
    alone.FillTitleBlock(4, m_transit, &m_table);
    // Shows that the tag survived the two calls above and that its unescaped form is recognised.
    EXPECT_EQ(textsOnLayer(*alone.GetGraphic(), "DATA_DRAWING")[1].text, QStringLiteral("4.0:1"));

    // Without its rectangle layer the project name keeps its tag.
    CFrameBorderProcessor noRectangle;
    noRectangle.GetGraphic()->SetCurrentLayerByName("DATA_DRAWING");
    noRectangle.GetGraphic()->AddText(u"PROJECT", RVector(0, 0), 2.5, 0, "standard", 1.0);
    // The project name is still hidden on this transit, yet the tag is kept and not emptied: the
    // missing rectangle decides first.
    noRectangle.FillTitleBlock(1, m_transit, &m_table);
    EXPECT_EQ(
        textsOnLayer(*noRectangle.GetGraphic(), "DATA_DRAWING")[0].text, QStringLiteral("PROJECT"));
}

TEST_F(CFrameBorderProcessorTest, LegendOfTheOtherLanguageOrEveryLegendIsRemoved)
{
    struct Case {
        bool show;
        bool russian;
        std::vector<std::string> kept;
    };
    // The third legend belongs to neither language, so it goes only when legends are switched off,
    // and then the language makes no difference.
    const Case cases[] = {
        { true, true, { "DATA_DRAWING_LEGEND_RUS", "DATA_DRAWING_LEGEND_OLD" } },
        { true, false, { "DATA_DRAWING_LEGEND_ENU", "DATA_DRAWING_LEGEND_OLD" } },
        { false, true, {} },
        { false, false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.show << c.russian);
        // SetUp has already run once before the test body; without clearing, the first case would
        // find every tag twice and fail the count at the end.
        m_border.GetGraphic()->Clear();
        SetUp();
        m_border.ApplyLegendLanguage(c.show, c.russian);
        std::vector<std::string> kept;
        for (const char* layer :
            { "DATA_DRAWING_LEGEND_RUS", "DATA_DRAWING_LEGEND_ENU", "DATA_DRAWING_LEGEND_OLD" }) {
            const int lines = linesOnLayer(*m_border.GetGraphic(), layer);
            const auto texts = textsOnLayer(*m_border.GetGraphic(), layer);
            // Each legend was drawn as one line and one text, so equal counts mean it was kept or
            // removed as a whole.
            EXPECT_EQ(lines, static_cast<int>(texts.size())) << layer;
            if (lines > 0)
                kept.push_back(layer);
        }
        EXPECT_EQ(kept, c.kept);
        // The title block's layer name is the beginning of the legends' names, and removing a
        // legend must not touch it.
        EXPECT_EQ(
            textsOnLayer(*m_border.GetGraphic(), "DATA_DRAWING").size(), std::size(titleTags));
    }
}

} // namespace
