#include "GridCables.h"
#include "WorkbookReadBack.h"
#include "support/QStringPrinter.h"

#include "catalogue/CatalogueCaches.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "design/auto/AutoDesignChoice.h"
#include "design/auto/AutoDesignHost.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "reports/CXLSXReport.h"
#include "support/DatabaseOnDisk.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

class NoDocument : public AutoDesignHost {
public:
    void SetModifiedAndRefresh(bool, CJBSObject*) override {}
    void ShowPackingPlanNode(bool) override {}
};

/// A project of a few transits designed by the program's auto-design on a database holding
/// the built-in catalogue, written as a workbook and read back by openpyxl.
class DesignedProjectWorkbookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!workbookReaderMissing().isEmpty())
            return;
        s_dir = new QTemporaryDir;
        s_storage = new CDRNStorage;
        installCatalogueServices(*s_storage);
        ASSERT_TRUE(createSchemaDatabase(*s_storage, s_dir->filePath(QStringLiteral("data.mdb"))));
        CatalogueCaches::clear();
        CatalogueCaches::CacheSpecialClassIds(s_storage);
        CatalogueCaches::CacheWallSleeveIds(s_storage);
    }
    static void TearDownTestSuite()
    {
        CatalogueCaches::clear();
        delete s_storage;
        delete s_dir;
        s_storage = nullptr;
        s_dir = nullptr;
    }

    void SetUp() override
    {
        const QString missing = workbookReaderMissing();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(s_storage);
    }

    /// Transits of the frame class named `className` with cables of every grid diameter of
    /// the class in turn, designed.
    void designProject(const QString& className, const std::vector<int>& cableCounts)
    {
        AutoDesignChoice choice;
        CDatabaseId classId;
        CDatabaseId materialId;
        ASSERT_TRUE(GridCables::findFrameClass(s_storage, className, classId, materialId));
        choice.multiCableFrameClass = choice.singleCableFrameClass = classId;
        choice.multiCableFrameMaterial = choice.singleCableFrameMaterial = materialId;
        choice.solid = true;
        choice.sequential = true;
        m_project.GetUIConfig().SetMassOperationType(7);
        m_project.GetUIConfig().SetTopVariationDiam(0);
        const std::vector<double> diameters = GridCables::diameters(s_storage, classId);
        ASSERT_FALSE(diameters.empty());
        std::size_t next = 0;
        for (int cables : cableCounts) {
            CJBSTransit& transit = *m_project.NewTransit();
            transit.SetName(QStringLiteral("Ввод %1-%2").arg(className).arg(cables));
            for (int c = 0; c < cables; ++c) {
                CJBSProjectCablePipe* cable = m_project.NewCablePipe();
                cable->SetDiameter(diameters[next++ % diameters.size()]);
                transit.AddCablePipe(cable);
            }
        }
        DatabaseDesignSteps steps(s_storage);
        NoDocument document;
        std::recursive_mutex modelLock;
        ProjectAutoDesigner designer(m_project, choice, steps, document, modelLock);
        for (int i = 0; i < m_project.GetTransits().GetCount(); ++i) {
            CJBSTransit& transit = *m_project.GetTransits().GetAt(i);
            designer.AutoDesignTransit(transit);
            ASSERT_TRUE(transit.GetSealedFrame().IsDefined());
        }
    }

    static QTemporaryDir* s_dir;
    static CDRNStorage* s_storage;
    QTemporaryDir m_out;
    CJBSProject m_project{CJBSTransitUIConfig()};
};

QTemporaryDir* DesignedProjectWorkbookTest::s_dir = nullptr;
CDRNStorage* DesignedProjectWorkbookTest::s_storage = nullptr;

double number(const QString& text)
{
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

// The rows of every section carry weights that add up to the total row; headings are merged
// over A to D, and the sheet is the library's one sheet with its columns widened.
TEST_F(DesignedProjectWorkbookTest, SectionsAddUpToTheTotalWeight)
{
    designProject(QStringLiteral("VA"), {1, 3, 7, 12, 3});
    m_project.SetName(QStringLiteral("Цех №3, отм. +4.200"));
    const QString path = m_out.filePath(QStringLiteral("цех 3.xlsx"));
    QString error;
    ASSERT_TRUE(CXLSXReport(s_storage).WriteProjectSpecification(m_project, path, false, &error))
        << error.toStdString();
    const WorkbookReadBack book = readWorkbook(path);

    EXPECT_EQ(book.sheets, QStringList{QStringLiteral("Sheet1")});
    EXPECT_TRUE(book.printGridLines);
    const QStringList columns{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    const double widths[] = {29.8, 24.8, 16.8, 12.8};
    for (int i = 0; i < 4; ++i) {
        // The library stores a width with the cell padding added.
        const double stored = book.widths.value(columns[i]).toDouble();
        EXPECT_GT(stored, widths[i]) << columns[i].toStdString();
        EXPECT_LT(stored, widths[i] + 1) << columns[i].toStdString();
    }
    EXPECT_EQ(book.widths.size(), 4);
    const QJsonObject title = book.styles.value(QStringLiteral("A1")).toObject();
    EXPECT_TRUE(title.value(QStringLiteral("bold")).toBool());
    EXPECT_EQ(title.value(QStringLiteral("size")).toDouble(), 16);
    EXPECT_EQ(book.cell(QStringLiteral("B3")), QStringLiteral("Цех №3, отм. +4.200")) << "column B keeps its dots";

    const QStringList headings{QStringLiteral("Рамы и их детали"), QStringLiteral("Гильзы"),
                               QStringLiteral("Стандартные конфигурации"), QStringLiteral("Уплотнительные модули"),
                               QStringLiteral("Компрессионные блоки, пластины-распорки, заглушки, ленты"),
                               QStringLiteral("Примечания")};
    std::vector<int> headingRows;
    for (const QString& heading : headings) {
        const int row = book.rowOf(heading);
        ASSERT_GT(row, headingRows.empty() ? 9 : headingRows.back()) << heading.toStdString();
        EXPECT_TRUE(book.merged.contains(QStringLiteral("A%1:D%1").arg(row))) << heading.toStdString();
        headingRows.push_back(row);
    }
    EXPECT_EQ(headingRows[0], 10) << "right below the table header";
    double sum = 0;
    int rows = 0;
    for (int row = headingRows.front() + 1; row < headingRows.back(); ++row) {
        const QString weight = book.cell(QStringLiteral("C%1").arg(row));
        const QString quantity = book.cell(QStringLiteral("D%1").arg(row));
        EXPECT_FALSE(weight.contains(QLatin1Char('.')) || weight.contains(QLatin1Char('*'))) << row;
        EXPECT_FALSE(quantity.contains(QLatin1Char('.')) && !quantity.endsWith(QStringLiteral("шт."))) << row;
        sum += number(weight);
        rows += quantity.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(rows, 5);
    const int total = book.rowOf(QStringLiteral("Общая масса, кг"));
    EXPECT_EQ(total, headingRows.back() + 3) << "below the project's notes, one empty line, and an empty row";
    EXPECT_TRUE(book.merged.contains(QStringLiteral("A%1:B%1").arg(total)));
    EXPECT_GT(number(book.cell(QStringLiteral("C%1").arg(total))), 0);
    // Each row is rounded to at most four decimals.
    EXPECT_NEAR(number(book.cell(QStringLiteral("C%1").arg(total))), sum, 1e-4 * rows);
}

} // namespace
