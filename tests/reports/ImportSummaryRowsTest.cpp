#include "RecordingReport.h"
#include "support/QStringPrinter.h"

#include "model/CExcelCable.h"
#include "model/ImportTransitRecord.h"
#include "reports/CDRNReportGenerator.h"

#include <gtest/gtest.h>

namespace {

/// The route rows' status stands in column 4.
constexpr int recordedColumns = 5;

ImportTransitRecord routeItem(const QString& name, bool added, bool changed, bool last)
{
    ImportTransitRecord record;
    record.name = name;
    record.isAdded = added;
    record.isChanged = changed;
    record.isLast = last;
    return record;
}

// A cable's route rows follow it; the separator closes the cable without route at once and
// the routed one after its last route row. Status texts tell added from changed.
TEST(ImportSummaryRowsTest, CableRowsAndTheirRoutes)
{
    CExcelCable routed(QStringLiteral("2К-017"), QStringLiteral("КВВГнг(А)-LS 7х1,5"), 11.4, CExcelCable::KindAdded);
    routed.route = {routeItem(QStringLiteral("ЩР-1"), true, true, false),
                    routeItem(QStringLiteral("Отсек 12"), false, false, false),
                    routeItem(QStringLiteral("ГРЩ"), false, true, true)};
    const CExcelCable alone(QStringLiteral("3К-101"), QString(), 1, CExcelCable::KindChanged);
    RecordingSink sink(recordedColumns);
    sink.columns[5] = QStringLiteral("не трогать");
    CDRNReportGenerator::WriteImportedCableRow(&sink, routed, 0);
    for (const ImportTransitRecord& item : routed.route)
        CDRNReportGenerator::WriteRouteItemRow(&sink, item, 0);
    CDRNReportGenerator::WriteImportedCableRow(&sink, alone, 0);
    EXPECT_EQ(sink.lines, (QStringList{"2К-017|КВВГнг(А)-LS 7х1,5|11.40||", "|||ЩР-1|Новый", "|||Отсек 12|",
                                       "|||ГРЩ|Изменен", "--", "3К-101||1.00||Изменен", "--"}));
    EXPECT_EQ(sink.draws, QList<int>(7, 0));
    EXPECT_EQ(sink.columns[5], QStringLiteral("не трогать"));
}

// A transit row carries its six counters and is closed at once only without cables; a cable
// under it shows the text of its change kind, any unknown kind as removed, and closes the
// group when it is the last.
TEST(ImportSummaryRowsTest, TransitRowsAndTheirCables)
{
    ImportTransitRecord transit;
    transit.name = QStringLiteral("Щ-9");
    transit.counters = {14, 3, -1, 2, 0, 16};
    RecordingSink sink(recordedColumns);
    CDRNReportGenerator::WriteImportedTransitRow(&sink, transit, 1);
    EXPECT_EQ(sink.lines, (QStringList{"Щ-9|14|3|-1|2", "--"}));
    EXPECT_EQ(sink.columns[5], QStringLiteral("0"));
    EXPECT_EQ(sink.columns[6], QStringLiteral("16"));

    const struct {
        std::int32_t kind;
        const char* status;
    } cables[] = {{1, "Новый"}, {2, "Изменен"}, {3, "Неполный"}, {4, "Удален"}, {7, "Удален"}};
    transit.cables.clear();
    sink.lines.clear();
    QStringList expected;
    for (const auto& c : cables) {
        CExcelCable cable(QStringLiteral("1К-%1").arg(c.kind), QStringLiteral("ВВГ 3х2,5"), 9.3751, c.kind);
        cable.isLastInGroup = c.kind == 7;
        transit.cables.push_back(cable);
        CDRNReportGenerator::WriteCableStatusRow(&sink, cable, 1);
        // Column 4 is not a cable's: it keeps the transit's fourth counter.
        expected << QStringLiteral("1К-%1|ВВГ 3х2,5|9.38|%2|2").arg(c.kind).arg(QString::fromUtf8(c.status));
    }
    expected << QStringLiteral("--");
    EXPECT_EQ(sink.lines, expected);
    sink.lines.clear();
    CDRNReportGenerator::WriteImportedTransitRow(&sink, transit, 1);
    EXPECT_EQ(sink.lines.size(), 1) << "a transit with cables is closed by its last cable";
}

// A mark row is always closed; added wins over changed; a missing sink writes nothing.
TEST(ImportSummaryRowsTest, MarkRows)
{
    RecordingSink sink(recordedColumns);
    for (const auto& [added, changed] : {std::pair{true, true}, {false, true}, {false, false}})
        CDRNReportGenerator::WriteImportedMarkRow(
            &sink, {QStringLiteral("ПвБбШп"), QStringLiteral("4х95"), 37.2, added, changed}, 1);
    EXPECT_EQ(sink.lines, (QStringList{"ПвБбШп|4х95|37.20|Новая|", "--", "ПвБбШп|4х95|37.20|Изменена|", "--",
                                       "ПвБбШп|4х95|37.20||", "--"}));
    CDRNReportGenerator::WriteImportedMarkRow(nullptr, {}, 1);
    CDRNReportGenerator::WriteRowAndSeparator(nullptr, 1);
    CDRNReportGenerator::WriteRowAndSeparator(&sink, 1);
    EXPECT_EQ(sink.lines.size(), 8);
}

} // namespace
