#include "DesignedTransitFixture.h"
#include "DrawingTexts.h"

#include "drawings/CSpecTableProcessor.h"

#include "cad/document/RObject.h"
#include "cad/shapes/RVector.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "platform/NumberText.h"
#include "reports/CDRNMapProcessor.h"

#include <algorithm>
#include <cmath>

namespace {

const std::string tableLayer = "SPEC_TABLE_LAYER";
const std::string infoLayer = "COMMON_INFO";
// The table's top-right corner; its left edge lies 185 further left.
const RVector corner(400, 280);
constexpr double left = 400 - 185;
constexpr double quantityColumn = left + 135;
constexpr double weightColumn = left + 145;

/// The texts whose x lies in [from, to), top to bottom.
std::vector<DrawingText> column(const std::vector<DrawingText>& texts, double from, double to)
{
    std::vector<DrawingText> found;
    for (const DrawingText& text : texts) {
        if (text.x >= from && text.x < to)
            found.push_back(text);
    }
    std::stable_sort(
        found.begin(), found.end(), [](const auto& a, const auto& b) { return a.y > b.y; });
    return found;
}

/// The text of the row whose number stands at `y`, in the column from `from` to `to`.
QString cellAt(const std::vector<DrawingText>& texts, double from, double to, double y)
{
    for (const DrawingText& text : column(texts, from, to)) {
        if (std::fabs(text.y - y) < 4.5)
            return text.text;
    }
    return QStringLiteral("<none>");
}

class CSpecTableProcessorTest : public DesignedTransitFixture {
protected:
    CSpecTableProcessorTest() { m_table.SetFontName("standard"); }

    /// A transit without frame: its table is the header alone, and the rows a test hands to
    /// the table as the row generator does follow it.
    CJBSTransit& bareTransit()
    {
        CJBSTransit& transit = *m_project.NewTransit();
        transit.SetName(QStringLiteral("Ввод без рамы"));
        transit.GetUIConfig().SetShowSpecTable(true);
        return transit;
    }
    void build(CJBSTransit& transit)
    {
        m_table.InitColumns(transit.GetUIConfig());
        m_table.BuildTable(&transit, corner);
    }
    std::vector<DrawingText> tableTexts() const
    {
        return textsOnLayer(*m_table.GetGraphic(), tableLayer);
    }

    CSpecTableProcessor m_table { s_storage, 2.5 };
};

// A transit designed on the demonstration catalogue: the frame is row 1, the sealing modules
// follow, then the stayplates; every placed module finds its row, the weights add up to the
// total, and every band of every row is ruled.
TEST_F(CSpecTableProcessorTest, DesignedTransitListsFrameModulesAndStayplatesInOrder)
{
    CJBSTransit& transit = designTransit(QStringLiteral("Ввод 12"), QStringLiteral("VA"), 12, 3);
    transit.GetUIConfig().SetShowSpecTable(true);
    transit.SetComment(QStringLiteral("Кабели 0,4 кВ; ряд Б"));
    build(transit);
    snapshotDrawing(*m_table.GetGraphic(), QStringLiteral("spec-table-designed"), 900, 900);

    const auto texts = tableTexts();
    const auto numbers = column(texts, left, left + 15);
    ASSERT_GT(numbers.size(), 4u);
    EXPECT_EQ(numbers[0].text, QStringLiteral("Поз."));
    for (std::size_t i = 1; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i].text, QString::number(i));
    const int rows = static_cast<int>(numbers.size()) - 1;

    const CDatabaseId frameId = transit.GetSealedFrame().GetFrameId();
    EXPECT_EQ(m_table.GetFramePosition(frameId), 1);
    EXPECT_TRUE(cellAt(texts, left + 65, quantityColumn, numbers[1].y)
                    .startsWith(QStringLiteral("Рама VA")));
    int lastModule = 0;
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject* object = objects.GetAt(i);
        if (object->GetKind() != CJBSSealedObject::KindModule)
            continue;
        const int position = m_table.GetSealedObjectPosition(object);
        ASSERT_GE(position, 2);
        EXPECT_TRUE(cellAt(texts, left + 65, quantityColumn, numbers[position].y)
                        .startsWith(QStringLiteral("Модуль уплотнительный")));
        lastModule = std::max(lastModule, position);
    }
    CDRNMapProcessor kinds(s_storage);
    kinds.SetTransit(&transit);
    const int stayplates = m_table.GetStayplatePosition(kinds.GetStayplateKind());
    EXPECT_EQ(stayplates, lastModule + 1);
    EXPECT_TRUE(cellAt(texts, left + 65, quantityColumn, numbers[stayplates].y)
                    .startsWith(QStringLiteral("Пластина-распорка")));
    // The tape of the installation the design chose comes last, in metres.
    const int tape = rows;
    EXPECT_EQ(tape, stayplates + 1);
    EXPECT_TRUE(cellAt(texts, left + 65, quantityColumn, numbers[tape].y)
                    .startsWith(QStringLiteral("Уплотнительная лента")));
    EXPECT_GT(NumberText::parseDouble(cellAt(texts, quantityColumn, weightColumn - 1, numbers[tape].y)).value_or(0), 0);

    double sum = 0;
    int bands = 0;
    for (int row = 1; row < tape; ++row) {
        const QString weight = cellAt(texts, weightColumn - 1, left + 160, numbers[row].y);
        sum += NumberText::parseDouble(weight).value_or(-1000);
        const QString quantity = cellAt(texts, quantityColumn, weightColumn - 1, numbers[row].y);
        EXPECT_GE(NumberText::parseInteger(quantity).value_or(0), 1) << quantity.toStdString();
    }
    sum += NumberText::parseDouble(cellAt(texts, weightColumn - 1, left + 160, numbers[tape].y)).value_or(0);
    for (const DrawingText& name : column(texts, left + 65, quantityColumn)) {
        if (name.y < numbers[0].y - 1)
            bands += name.lines;
    }
    EXPECT_GT(m_table.GetTotalWeight(), 0.0);
    EXPECT_NEAR(m_table.GetTotalWeight(), sum, 1e-4 * rows);
    EXPECT_EQ(linesOnLayer(*m_table.GetGraphic(), tableLayer), 24 * (1 + bands))
        << "four edges per cell and band";

    // The design chose the class's default installation, frames on both sides of the wall.
    EXPECT_EQ(cellAt(texts, quantityColumn, weightColumn - 1, numbers[1].y), QStringLiteral("2"));
    const auto information = textsOnLayer(*m_table.GetGraphic(), infoLayer);
    ASSERT_EQ(information.size(), 4u);
    EXPECT_EQ(information[0].text, QStringLiteral("Общие данные"));
    EXPECT_TRUE(information[1].text.startsWith(QStringLiteral("1. Размер проёма ")))
        << information[1].text.toStdString();
    EXPECT_TRUE(information[2].text.startsWith(QStringLiteral("2. Рамы устанавливаются с обеих сторон стены")))
        << information[2].text.toStdString();
    EXPECT_EQ(information[3].text, QStringLiteral("3. Кабели 0,4 кВ; ряд Б"));
    EXPECT_NEAR(information[0].y, corner.GetY() - 15 - 8 * bands - 4, 1e-9)
        << "half a band below the table";
    EXPECT_DOUBLE_EQ(information[0].x, left + 5);
    EXPECT_DOUBLE_EQ(information[1].x, left + 7.5);
    EXPECT_GT(m_table.GetTableHeight(), 15 + 8 * bands + 4);
}

// Quantities and weights as the table prints them; weights above 0 count into the total and
// a weight of more than five characters starts at the column's left instead of centred.
TEST_F(CSpecTableProcessorTest, QuantityAndWeightTexts)
{
    struct Case {
        double quantity;
        double weight;
        const char* quantityText;
        const char* weightText;
    };
    const Case cases[] = {
        { 3, 1.25, "3", "1.25" },
        { 2.5, 2, "2.5", "2" },
        { 10, 0.1, "10", "0.1" },
        { 0, 12.125, "-", "12.125" },
        { -1, 0, "-", "-" },
    };
    CJBSTransit& transit = bareTransit();
    build(transit);
    for (const Case& c : cases)
        m_table.OnStrip(QStringLiteral("Лента ST%1").arg(c.quantity), c.quantity);
    int module = 40;
    for (const Case& c : cases)
        m_table.OnModule(CDatabaseId(module++), QStringLiteral("Модуль"), 1, c.weight);

    const auto texts = tableTexts();
    const auto numbers = column(texts, left, left + 15);
    ASSERT_EQ(numbers.size(), 11u);
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        EXPECT_EQ(cellAt(texts, quantityColumn, weightColumn - 2, numbers[1 + i].y),
            QLatin1String(c.quantityText));
        EXPECT_EQ(
            cellAt(texts, weightColumn - 2, left + 160, numbers[1 + i].y), QStringLiteral("<none>"))
            << "strip rows have no weight cell";
        EXPECT_EQ(cellAt(texts, weightColumn - 2, left + 160, numbers[6 + i].y),
            QLatin1String(c.weightText));
        total += std::max(c.weight, 0.0);
    }
    EXPECT_DOUBLE_EQ(m_table.GetTotalWeight(), total);
    const auto weights = column(texts, weightColumn - 2, left + 160);
    const auto longWeight = std::find_if(weights.begin(), weights.end(),
        [](const DrawingText& t) { return t.text == QLatin1String("12.125"); });
    ASSERT_NE(longWeight, weights.end());
    EXPECT_DOUBLE_EQ(longWeight->x, weightColumn - 0.5 + 1)
        << "left-aligned, 0.5 left of the column";
    const auto shortWeight = std::find_if(weights.begin(), weights.end(),
        [](const DrawingText& t) { return t.text == QLatin1String("1.25"); });
    ASSERT_NE(shortWeight, weights.end());
    EXPECT_GT(shortWeight->x, weightColumn + 1) << "centred";
}

// A name that wraps to three lines makes its row three bands high; the next number stands
// below the third band, and a key given twice keeps the later number.
TEST_F(CSpecTableProcessorTest, ThreeLineNameMakesARowOfThreeBands)
{
    CJBSTransit& transit = bareTransit();
    build(transit);
    const QString longName = QStringLiteral(
        "Модуль уплотнительный многослойный для кабелей 12,5-48,0 мм, огнестойкий");
    m_table.OnModule(CDatabaseId(27), longName, 2, 0.85);
    m_table.OnCoverPlate(CDatabaseId(3), QStringLiteral("Заглушка CP-120"), 4);
    m_table.OnModule(CDatabaseId(27), QStringLiteral("Модуль TM 27"), 1, 0.4);

    const auto texts = tableTexts();
    const auto names = column(texts, left + 65, quantityColumn);
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[1].text, longName);
    EXPECT_EQ(names[1].lines, 3);
    const auto numbers = column(texts, left, left + 15);
    ASSERT_EQ(numbers.size(), 4u);
    EXPECT_NEAR(numbers[1].y - numbers[2].y, 24.0, 1e-9);
    EXPECT_NEAR(numbers[2].y - numbers[3].y, 8.0, 1e-9);
    EXPECT_EQ(linesOnLayer(*m_table.GetGraphic(), tableLayer), 24 * (1 + 3 + 1 + 1));
    EXPECT_DOUBLE_EQ(m_table.GetTableHeight(), 15 + 24 + 8 + 8);
    EXPECT_EQ(cellAt(texts, quantityColumn, weightColumn - 2, numbers[2].y), QStringLiteral("4"));
    EXPECT_EQ(cellAt(texts, weightColumn - 2, left + 160, numbers[2].y), QStringLiteral("<none>"));

    CJBSSealedObject module(CJBSSealedObject::KindModule);
    module.SetComponentId(CDatabaseId(27));
    EXPECT_EQ(m_table.GetSealedObjectPosition(&module), 3);
    CJBSSealedObject coverPlate(CJBSSealedObject::KindCoverPlate);
    coverPlate.SetComponentId(CDatabaseId(3));
    EXPECT_EQ(m_table.GetSealedObjectPosition(&coverPlate), 2);
    EXPECT_EQ(m_table.GetSealedObjectPosition(nullptr), 0);
    snapshotDrawing(*m_table.GetGraphic(), QStringLiteral("spec-table-three-lines"), 900, 300);
}

// A hidden table leaves only the common information, 4 below the corner and indented from
// where the table's left edge would be; a frame whose draft rows cannot be read gives no
// information at all, not even the comment.
TEST_F(CSpecTableProcessorTest, HiddenTableAndFrameWithoutTechnicalRows)
{
    CJBSTransit& transit = designTransit(QStringLiteral("Ввод 3"), QStringLiteral("VA"), 3);
    transit.GetUIConfig().SetShowSpecTable(false);
    transit.SetComment(QStringLiteral("Проход через перекрытие\nотм. -3.600"));
    build(transit);

    EXPECT_EQ(m_table.GetGraphic()->GetLayerId(tableLayer), RObject::InvalidId);
    EXPECT_DOUBLE_EQ(m_table.GetTotalWeight(), 0.0);
    // Opening size, the remark on the frames on both sides of the wall, the comment.
    const auto information = textsOnLayer(*m_table.GetGraphic(), infoLayer);
    ASSERT_EQ(information.size(), 4u);
    EXPECT_DOUBLE_EQ(information[0].y, corner.GetY() - 4);
    EXPECT_DOUBLE_EQ(information[0].x, left + 5);
    EXPECT_DOUBLE_EQ(information[1].x, left + 7.5);
    EXPECT_EQ(information[3].text, QStringLiteral("3. Проход через перекрытие\nотм. -3.600"));
    EXPECT_EQ(information[3].lines, 2);
    const RBoundingBox box = m_table.GetGraphic()->GetBoundingBox(false, false);
    EXPECT_NEAR(m_table.GetTableHeight(), corner.GetY() - box.GetMinimum().GetY() + 2.5, 1e-6)
        << "the last line's box and one text height below it";

    CJBSTransit& broken = bareTransit();
    broken.GetSealedFrame().SetFrameId(CDatabaseId(98765));
    broken.SetComment(QStringLiteral("не показывается"));
    build(broken);
    EXPECT_TRUE(textsOnLayer(*m_table.GetGraphic(), infoLayer).empty());
    EXPECT_DOUBLE_EQ(m_table.GetTableHeight(), 15.0 + 8.0) << "the header and the frame's row";
}

// A second transit built on the same table shows nothing of the first: no numbers, no
// weight.
TEST_F(CSpecTableProcessorTest, SecondTransitKeepsNoStaleNumbersOrWeight)
{
    CJBSTransit& first = designTransit(QStringLiteral("Ввод 5"), QStringLiteral("VA"), 5, 1);
    first.GetUIConfig().SetShowSpecTable(true);
    build(first);
    ASSERT_GT(m_table.GetTotalWeight(), 0.0);
    const CJBSSealedObject* module = first.GetSealedObjects().GetAt(0);
    ASSERT_GT(m_table.GetSealedObjectPosition(module), 0);
    const CDatabaseId frameId = first.GetSealedFrame().GetFrameId();

    for (bool shown : { true, false }) {
        SCOPED_TRACE(shown);
        CJBSTransit& second = bareTransit();
        second.GetUIConfig().SetShowSpecTable(shown);
        build(second);
        EXPECT_EQ(m_table.GetFramePosition(frameId), 0);
        EXPECT_EQ(m_table.GetSealedObjectPosition(module), 0);
        EXPECT_DOUBLE_EQ(m_table.GetTotalWeight(), 0.0);
        build(first);
    }
}

// A table taller than the room the sheet has for it keeps the rows and lines that leave a
// band above the room's lower edge, and that band says from which position on, or that the
// information, did not fit; nothing reaches below the edge. Numbers and weight stay those of
// the whole table, so that the notes and the title block still tell the transit.
TEST_F(CSpecTableProcessorTest, ATableTallerThanItsRoomEndsWithANoteAboveTheRoomsEdge)
{
    CJBSTransit& transit = designTransit(QStringLiteral("Ввод 12"), QStringLiteral("VA"), 12, 3);
    transit.GetUIConfig().SetShowSpecTable(true);
    transit.SetComment(QStringLiteral("Кабели 0,4 кВ; ряд Б"));
    build(transit);
    const int rows = static_cast<int>(column(tableTexts(), left, left + 15).size()) - 1;
    ASSERT_GT(rows, 4);
    // The lower edge of each row, from the bands its name takes.
    std::vector<double> rowBottoms;
    double y = corner.GetY() - CSpecTableProcessor::HeaderHeight;
    for (const DrawingText& name : column(tableTexts(), left + 65, quantityColumn)) {
        if (name.y < corner.GetY() - CSpecTableProcessor::HeaderHeight)
            rowBottoms.push_back(y -= 8.0 * name.lines);
    }
    ASSERT_EQ(static_cast<int>(rowBottoms.size()), rows);
    const double fullHeight = m_table.GetTableHeight();
    const double weight = m_table.GetTotalWeight();
    const CDatabaseId frameId = transit.GetSealedFrame().GetFrameId();
    const CJBSSealedObject* module = transit.GetSealedObjects().GetAt(0);
    const int modulePosition = m_table.GetSealedObjectPosition(module);

    struct Case {
        const char* what;
        double bottom;
        /// The note, with the first position left out for %1; null when everything fits.
        const char* note;
    };
    const Case cases[] = {
        { "everything fits", corner.GetY() - fullHeight, nullptr },
        { "the information does not fit", rowBottoms[rows - 1] - 16.5,
            "Общие данные не уместились на листе: выберите лист большего формата" },
        { "the last rows do not fit", rowBottoms[rows - 4] - 16.5,
            "Спецификация не уместилась на листе, начиная с позиции %1: выберите лист большего формата" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(transit);
        EXPECT_EQ(m_table.FitAbove(c.bottom), c.note == nullptr);
        const auto texts = tableTexts();
        int kept = 0;
        for (const DrawingText& number : column(texts, left, left + 15))
            kept += NumberText::parseInteger(number.text).has_value();
        EXPECT_GE(m_table.GetGraphic()->GetBoundingBox(false, false).GetMinimum().GetY(), c.bottom - 1e-6);
        EXPECT_LE(m_table.GetTableHeight(), corner.GetY() - c.bottom + 1e-6);
        EXPECT_EQ(m_table.GetFramePosition(frameId), 1);
        EXPECT_EQ(m_table.GetSealedObjectPosition(module), modulePosition);
        EXPECT_DOUBLE_EQ(m_table.GetTotalWeight(), weight);
        if (!c.note) {
            EXPECT_EQ(kept, rows);
            EXPECT_DOUBLE_EQ(m_table.GetTableHeight(), fullHeight);
            EXPECT_EQ(textsOnLayer(*m_table.GetGraphic(), infoLayer).size(), 4u);
            continue;
        }
        EXPECT_TRUE(textsOnLayer(*m_table.GetGraphic(), infoLayer).empty());
        const QString prefix = QString::fromUtf8(c.note).section(QLatin1Char(','), 0, 0);
        const auto note = std::find_if(texts.begin(), texts.end(), [&](const DrawingText& text) { return text.text.startsWith(prefix); });
        ASSERT_NE(note, texts.end());
        // Kept are the rows whose lower edge leaves the note's bands above the edge.
        int room = 0;
        for (const double rowBottom : rowBottoms)
            room += rowBottom - 8.0 * note->lines >= c.bottom - 1e-6;
        EXPECT_EQ(kept, room);
        EXPECT_EQ(note->text, kept < rows ? QString::fromUtf8(c.note).arg(kept + 1) : QString::fromUtf8(c.note));
        EXPECT_EQ(kept < rows, QString::fromUtf8(c.note).contains(QLatin1String("%1")));
    }
    snapshotDrawing(*m_table.GetGraphic(), QStringLiteral("spec-table-cut"), 900, 900);
}

TEST_F(CSpecTableProcessorTest, EnglishTitles)
{
    CJBSTransit& transit = bareTransit();
    transit.GetUIConfig().SetEnglishLanguage(1);
    build(transit);
    QStringList titles;
    for (const DrawingText& text : tableTexts())
        titles << text.text;
    EXPECT_EQ(
        titles, (QStringList { "Item", "Designation", "Description", "Qty", "Weight", "Remarks" }));
    EXPECT_DOUBLE_EQ(m_table.GetTableWidth(), 185.0);
}

} // namespace
