#include "ui/views/CDIBsCache.h"
#include "ui/views/CDrawingSheetDC.h"
#include "ui/views/CPrintingSheetDC.h"

#include "support/PlainPictureFile.h"
#include "support/ScriptedPrompts.h"
#include "support/TempKvxHome.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A plan of 240 x 120 mm in sections of 120 x 60, shown at 1 pixel per millimetre, so
/// that the device point of plan point (x, y) is (x + 120, 240 - y).
class PackingPlanSheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Decoded pictures are kept for the whole run by their path: each test, each time it
        // runs, has its own, named after its program folder.
        picture = QStringLiteral("qel_img/модуль_%1.jpg").arg(QDir(home.path()).dirName());
        writePicture(picture, QColor(220, 30, 30));
        writePicture(QStringLiteral("qel_img/cable.jpg"), QColor(90, 90, 90));
        sheet.Init(&transit.GetSealedObjects(), 240, 120, 120, 60, /*stayplates=*/false);
    }

    void writePicture(const QString& name, const QColor& colour)
    {
        writePlainPictureFile(home.path() + name, colour);
    }

    CJBSSealedModule* addModule(double x, double y, double width, double height)
    {
        CJBSSealedModule* module = transit.NewSealedModule(CDatabaseId(31), /*add=*/true);
        module->SetExternalSize(width, height);
        module->SetImage(picture);
        module->SetPosition(x, y);
        return module;
    }

    const QImage& draw(double pixelsPerMillimetre)
    {
        EXPECT_TRUE(sheet.PrepareBlankSheetDC(pixelsPerMillimetre, 0, 0));
        const PlanRect full = sheet.GetFullRect();
        sheet.DrawSheet(QSize(int(full.width() * pixelsPerMillimetre),
                            int(full.height() * pixelsPerMillimetre)),
            QRect());
        return sheet.GetBackBuffer();
    }

    TempKvxHome home;
    QString picture;
    CJBSTransit transit;
    CDrawingSheetDC sheet;
};

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

} // namespace

TEST_F(PackingPlanSheet, DrawsMarginPaperPicturesCablesAndSections)
{
    addModule(10, 50, 40, 40);
    CJBSSealedModule* carrying = addModule(60, 50, 40, 40);
    carrying->SetCablesPlacesNum(2);
    CJBSCablesType type;
    type.SetColor(0x00ff00); // green
    CJBSProjectCablePipe coloured;
    coloured.SetDiameter(13.7);
    coloured.SetCablesType(&type);
    CJBSProjectCablePipe plain;
    plain.SetDiameter(11.2);
    carrying->AddCable(&coloured);
    carrying->AddCable(&plain);
    addModule(0, 0, 0, 0)->ClearPosition(); // unplaced: never drawn

    const QImage& image = draw(1.0);
    ASSERT_EQ(image.size(), QSize(480, 360));
    struct Sample {
        int x;
        int y;
        QRgb expected;
    };
    const Sample samples[] = {
        { -60, 60, qRgb(171, 171, 171) }, // margin
        { 5, 5, qRgb(255, 255, 255) }, // paper between the 10 mm lines
        { 120, 95, qRgb(0, 0, 0) }, // section boundary over the paper
        { 70, 30, qRgb(0, 255, 0) }, // the first cable's centre, in its type's colour
    };
    for (const Sample& s : samples)
        EXPECT_EQ(image.pixel(s.x + 120, 240 - s.y) & 0xffffff, s.expected & 0xffffff) << s.x << "," << s.y;
    EXPECT_TRUE(isRed(image.pixel(30 + 120, 240 - 30)));
    // The second cable has no cable type: the cable picture, centred in its place. Pictures
    // are decoded once for the run, so which cable picture it is (this fixture's or the
    // shipped one) depends on the tests run before: its centre is neither paper nor the
    // colours around it.
    const QRgb second = image.pixel(90 + 120, 240 - 30);
    EXPECT_NE(second & 0xffffff, 0xffffffu); // not bare paper
    EXPECT_NE(second & 0xffffff, 0x00ff00u); // not the first cable's type colour
    EXPECT_FALSE(isRed(second)); // not the module's picture
}

TEST_F(PackingPlanSheet, TurnsMakeOwnBitmapsFromOneDecodedPictureAndZoomRebuildsOnlyBitmaps)
{
    addModule(10, 50, 40, 20);
    addModule(60, 50, 40, 20)->SetRotation(1, /*apply=*/true);
    const int decodedBefore = CDIBsCache::Instance().Count();

    draw(1.0);
    EXPECT_EQ(sheet.GetPicturesCache().Count(), 2);
    EXPECT_EQ(CDIBsCache::Instance().Count(), decodedBefore + 1);

    // A zoom change: the scaled bitmaps go, the decoded picture stays (the file is gone).
    ASSERT_TRUE(QFile::remove(home.path() + picture));
    sheet.ClearPicturesCache();
    EXPECT_EQ(sheet.GetPicturesCache().Count(), 0);
    const QImage& zoomed = draw(2.0);
    EXPECT_EQ(sheet.GetPicturesCache().Count(), 2);
    EXPECT_EQ(CDIBsCache::Instance().Count(), decodedBefore + 1);
    EXPECT_TRUE(isRed(zoomed.pixel((30 + 120) * 2, (240 - 40) * 2)));
}

TEST_F(PackingPlanSheet, PicturesOfOneNameInTwoFoldersAreTwoPictures)
{
    writePicture(QStringLiteral("qel_img/ряд 1/модуль.jpg"), QColor(220, 30, 30));
    writePicture(QStringLiteral("qel_img/ряд 2/модуль.jpg"), QColor(30, 30, 220));
    addModule(10, 50, 40, 40)->SetImage(QStringLiteral("qel_img/ряд 1/модуль.jpg"));
    addModule(60, 50, 40, 40)->SetImage(QStringLiteral("qel_img/ряд 2/модуль.jpg"));
    const QImage& image = draw(1.0);
    EXPECT_TRUE(isRed(image.pixel(30 + 120, 240 - 30)));
    const QRgb blue = image.pixel(80 + 120, 240 - 30);
    EXPECT_TRUE(qBlue(blue) > 180 && qRed(blue) < 80) << std::hex << blue;
}

TEST_F(PackingPlanSheet, MissingPictureLeavesPaperAndGrid)
{
    // A missing file is reported once for the run: a name of this test's own.
    const QString missing = QStringLiteral("qel_img/нет_такого_%1.jpg").arg(QDir(home.path()).dirName());
    CJBSSealedModule* module = addModule(10, 50, 40, 40);
    module->SetImage(missing);
    ScriptedPrompts prompts;
    prompts.answerMessage(MessageService::Answer::Ok);
    const QImage& image = draw(1.0);
    EXPECT_EQ(image.pixel(35 + 120, 240 - 35) & 0xffffff, 0xffffffu);
    // The person is told once the event loop runs.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().text.contains(missing)) << prompts.messages().front().text.toStdString();
}

TEST_F(PackingPlanSheet, PrintsOnePageThroughThePrinter)
{
    addModule(10, 50, 40, 40);
    const QString pdf = home.path() + QStringLiteral("план.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setFullPage(true);
        CPrintingSheetDC paper;
        paper.Init(&transit.GetSealedObjects(), 240, 120, 120, 60, false);
        const QRectF page = printer.pageLayout().fullRect(QPageLayout::Millimeter);
        ASSERT_TRUE(paper.PreparePrinterDC(page.size(), printer.resolution() / 25.4));
        QPainter painter(&printer);
        paper.Print(painter);
    }
    const QString prefix = home.path() + QStringLiteral("page");
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                  { QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), pdf, prefix }),
        0);
    const QStringList pages = QDir(home.path()).entryList({ QStringLiteral("page*.png") });
    ASSERT_EQ(pages.size(), 1);
    const QImage page(home.path() + pages.front());
    // A4 at 20 dpi; the 240 mm sheet fills 200 mm across, centred: a plan millimetre is
    // 200 / 240 page millimetres, the sheet's top at (297 - 100) / 2 from the page's top.
    const double k = 200.0 / 240.0;
    const auto at = [&](double x, double y) {
        return page.pixel(int((5 + x * k) * 20 / 25.4), int(((297 - 120 * k) / 2 + (120 - y) * k) * 20 / 25.4));
    };
    EXPECT_TRUE(isRed(at(30, 30)));
    EXPECT_EQ(at(203, 33) & 0xffffff, 0xffffffu); // paper between the 10 mm lines
}

TEST(PackingPlanPrinting, SheetWithoutWidthOrHeightHasNoPage)
{
    CPrintingSheetDC paper;
    paper.Init(nullptr, 0, 120, 0, 0, false);
    EXPECT_FALSE(paper.PreparePrinterDC(QSizeF(210, 297), 10));
    paper.Init(nullptr, 240, 0, 120, 60, false);
    EXPECT_FALSE(paper.PreparePrinterDC(QSizeF(210, 297), 10));
    EXPECT_EQ(CBlankSheetDC::GetObjectAngle(CJBSSealedObject(CJBSSealedObject::KindCompressionUnit), 0), 0);
}
