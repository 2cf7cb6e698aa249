#include "PdfReportFixture.h"
#include "RecordingReport.h"
#include "support/QStringPrinter.h"

#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "picture/JpegWriter.h"
#include "reports/CDRNMapProcessor.h"
#include "reports/CDRNReport.h"
#include "reports/CDRNReportGenerator.h"
#include "reports/SpecificationArticles.h"

#include <QDate>
#include <QFile>
#include <QPageSize>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

/// `text` with every run of white space made one blank.
QString simplified(const QString& text)
{
    return QString(text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

/// A designed project's specification printed through a PDF printer and read back.
class PrintedReportPdfTest : public PdfReportFixture {
protected:
    /// Writes a logo of black and white halves as "logo.jpg" into the program folder.
    void writeLogo()
    {
        constexpr int width = 170;
        constexpr int height = 40;
        std::vector<uint8_t> pixels(width * height, 255);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width / 2; ++x)
                pixels[y * width + x] = 0;
        }
        QFile logo(m_home.path() + QStringLiteral("logo.jpg"));
        ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
        const std::vector<uint8_t> jpeg = writeJpeg(width, height, 1, pixels);
        logo.write(reinterpret_cast<const char*>(jpeg.data()), qint64(jpeg.size()));
    }

    /// The rows of the modules section as the row generator gives them, name first.
    QStringList moduleRows()
    {
        SpecificationArticles articles;
        CDRNMapProcessor collector(s_storage);
        CDRNReportGenerator generator(s_storage);
        for (int i = 0; i < m_project.GetTransits().GetCount(); ++i)
            articles.CollectTransit(collector, m_project.GetTransits().GetAt(i));
        articles.SumWeights(generator);
        generator.SetUIConfig(&m_project.GetUIConfig());
        RecordingSink sink;
        bool missingWeight = false;
        generator.WriteModuleRows(nullptr, &sink, articles.modules, 1, &missingWeight);
        return sink.lines;
    }

};

// The page count is the file's; every page carries the page line; the title, the
// particulars and every row of a modules section longer than a page are printed; the rule
// and the logo stand where the frame puts them.
TEST_F(PrintedReportPdfTest, DesignedProjectPrintsEveryRowOnFramedPages)
{
    writeLogo();
    designProject(QStringLiteral("VA"), {3, 9, 14});
    designProject(QStringLiteral("WA"), {6, 11});
    m_project.SetName(QStringLiteral("Насосная станция №2"));
    m_project.SetResponsible(QStringLiteral("Петров П. П."));
    m_project.SetCustomerAddress(QStringLiteral("г. Мурманск, ул. Портовая, 7"));
    CDRNReport report(s_storage);
    report.BuildProjectSpecification(m_project);
    const QString path = m_home.path() + QStringLiteral("спецификация.pdf");
    // A page of 210 by 65 mm holds fewer rows than the modules section has.
    const QPageSize page(QSizeF(210, 65), QPageSize::Millimeter, QStringLiteral("низкий лист"));
    const int pages = PdfPages::print(report, m_project, path, page);
    EXPECT_EQ(PdfPages::pageCount(path), pages);
    ASSERT_GT(pages, 2);

    const QStringList pageTexts = PdfPages::text(path).split(QLatin1Char('\f'));
    const QString all = simplified(pageTexts.join(QLatin1Char(' ')));
    for (const char* text : {"Спецификация проекта", "Проект: Насосная станция №2", "Ответственный:",
                             "Петров П. П.", "г. Мурманск, ул. Портовая, 7", "Уплотнительные модули", "Масса кабельных вводов"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    const QString date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    for (int p = 1; p <= pages; ++p) {
        EXPECT_TRUE(pageTexts[p - 1].contains(QStringLiteral("%1; Страница %2 из %3").arg(date).arg(p).arg(pages)))
            << p;
    }
    const QStringList rows = moduleRows();
    ASSERT_GT(rows.size(), 5);
    int firstPage = pages;
    int lastPage = 0;
    for (const QString& row : rows) {
        const QString name = row.section(QLatin1Char('|'), 0, 0);
        int found = 0;
        for (int p = 0; p < pages; ++p) {
            if (simplified(pageTexts[p]).contains(simplified(name))) {
                ++found;
                firstPage = std::min(firstPage, p);
                lastPage = std::max(lastPage, p);
            }
        }
        EXPECT_GE(found, 1) << name.toStdString();
    }
    EXPECT_GT(lastPage, firstPage) << "the modules section runs over more than one page";

    // At 72 dots per inch 20 units are one dot: the rule lies 757 units above the bottom
    // between the margins, the logo's dark half at the right margin's left.
    const QImage image = PdfPages::render(path, 1, 72);
    ASSERT_FALSE(image.isNull());
    const int unit = 20;
    const int ruleY = image.height() - 757 / unit;
    const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 100; };
    int ruleDots = 0;
    for (int x = 432 / unit + 2; x < image.width() - 432 / unit - 2; ++x)
        ruleDots += dark(x, ruleY) || dark(x, ruleY - 1) || dark(x, ruleY + 1) ? 1 : 0;
    EXPECT_GT(ruleDots, (image.width() - 2 * 432 / unit) * 9 / 10);
    const QRect logo((image.width() * unit - 432 - 1699) / unit, (image.height() * unit - 216 - 397) / unit,
                     1699 / unit, 397 / unit);
    EXPECT_TRUE(dark(logo.left() + 3, logo.center().y()));
    EXPECT_TRUE(dark(logo.center().x() - 3, logo.top() + 3));
    EXPECT_FALSE(dark(logo.center().x() + 5, logo.center().y()));
    EXPECT_FALSE(dark(logo.right() + 3, logo.center().y())) << "right of the right margin";
}

} // namespace

// On the paper sizes a person prints on, nothing of the specification (the quantity column's
// heading included) runs past the right margin towards the paper's edge.
TEST_F(PrintedReportPdfTest, EveryTextKeepsInsideTheRightMargin)
{
    designProject(QStringLiteral("VA"), {3, 9, 14});
    m_project.SetName(QStringLiteral("Котельная №1, отм. +4.200"));
    for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        CDRNReport report(s_storage);
        report.BuildProjectSpecification(m_project);
        const QString path = m_home.path() + QStringLiteral("лист.pdf");
        ASSERT_GE(PdfPages::print(report, m_project, path, QPageSize(size)), 1);
        // At 144 dots per inch 10 units are one dot.
        const QImage image = PdfPages::render(path, 1, 144);
        ASSERT_FALSE(image.isNull());
        // The rules end at the margin with round caps half their pen (36) wide.
        const int margin = image.width() - (432 - 18) / 10;
        int inked = 0;
        int rightmost = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 160)
                    rightmost = std::max(rightmost, x);
            }
            for (int x = margin; x < image.width(); ++x)
                inked += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        }
        EXPECT_EQ(inked, 0) << QPageSize(size).name().toStdString() << ": ink reaches " << rightmost
                            << " of " << image.width() << " dots";
    }
}
