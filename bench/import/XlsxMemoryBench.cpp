// The peak memory of reading hostile XLSX workbooks: small files whose parts inflate to
// nearly the most an import reads. Each benchmark reads its package into preview rows and
// reports the peak of the resident memory above what was resident before the read, the
// text the rows hold (UTF-8 bytes, each cell counted) and the ratio of the two.
#include "PreviewReadPeak.h"
#include "TestPackages.h"
#include "import/CDRNExcelXLSXReader.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

constexpr qsizetype kPartBytes = 250LL * 1000 * 1000;

/// A journal line of Cyrillic and Latin text, numbered so that lines differ.
QString journalLine(int i)
{
    return QStringLiteral("Кабель КВВГнг(А)-LS %1х%2 мм², трасса Т-%3 — шкаф ЩР-%4; ")
        .arg(2 + i % 5)
        .arg(1.5 + i % 3)
        .arg(i % 600 + 1)
        .arg(i % 40 + 1);
}

/// UTF-8 bytes of `text`, counted without making them.
qint64 utf8Size(QStringView text)
{
    qint64 bytes = 0;
    for (const QChar c : text)
        bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    return bytes;
}

/// One shared string of 250 MB shown in one cell: the file is about a quarter megabyte.
QByteArray oneHugeSharedString()
{
    const QString line = journalLine(7);
    const QString text = line.repeated(kPartBytes / line.toUtf8().size());
    const QString rows = QStringLiteral(
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>12.5</v></c></row>)");
    return xlsxPackage({ { QStringLiteral("Журнал"), worksheetXml(rows) } },
        QStringLiteral("<sst><si><t>%1</t></si></sst>").arg(text), {}, true);
}

/// Shared strings, styles and sheet each inflating to about 250 MB: a million journal
/// lines; number formats and cell formats by the million; a million cells showing the
/// lines, each with a long formula that the reader skips.
QByteArray threeFullParts()
{
    constexpr int kStrings = 1000000;
    QString strings = QStringLiteral("<sst>");
    for (int i = 0; strings.size() < kPartBytes / 2 && i < kStrings; ++i)
        strings += QStringLiteral("<si><t>%1%1%1%1</t></si>").arg(journalLine(i));
    strings += QStringLiteral("</sst>");
    QString styles = QStringLiteral("<styleSheet><numFmts>");
    for (int i = 0; styles.size() < kPartBytes / 2; ++i)
        styles += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"0.00\\ &quot;мм&quot;\"/>").arg(164 + i % 60000);
    styles += QStringLiteral("</numFmts><cellXfs>");
    for (int i = 0; styles.size() < kPartBytes; ++i)
        styles += QStringLiteral("<xf numFmtId=\"%1\" fontId=\"0\" applyNumberFormat=\"1\"/>").arg(164 + i % 60000);
    styles += QStringLiteral("</cellXfs></styleSheet>");
    const QString formula = QStringLiteral("SUM(A1:A9)+").repeated(20);
    QString rows;
    for (int i = 0; i < kStrings && rows.size() < kPartBytes; ++i)
        rows += QStringLiteral(R"(<row r="%1"><c t="s"><f>%2</f><v>%3</v></c></row>)").arg(i + 1).arg(formula).arg(i % 100000);
    return xlsxPackage({ { QStringLiteral("Журнал"), worksheetXml(rows) } }, strings, styles, true);
}

/// 4,096,000 cells, 1000 rows of 4096 numbers: just under the cells an import takes.
QByteArray fourMillionCells()
{
    QString rows;
    for (int r = 1; r <= 1000; ++r) {
        rows += QStringLiteral("<row r=\"%1\">").arg(r);
        for (int c = 0; c < 4096; ++c)
            rows += QStringLiteral("<c><v>%1.%2</v></c>").arg(c + r).arg(c % 10);
        rows += QStringLiteral("</row>");
    }
    return xlsxPackage({ { QStringLiteral("Лист"), worksheetXml(rows) } }, {}, {}, true);
}

void readPeak(benchmark::State& state, const QByteArray& package)
{
    PreviewRows rows;
    const qint64 peak = peakOfPreviewReads(state, rows, [&](PreviewRows& read) {
        CDRNExcelXLSXReader reader;
        SheetList sheets;
        QString sheetName;
        return reader.LoadFile(package, QStringLiteral("hostile.xlsx"), sheets, read, sheetName)
            ? QString()
            : reader.errorString();
    });
    qint64 text = 0;
    for (const auto& [number, row] : rows) {
        for (int column = 1; column <= row.GetCount(); ++column)
            text += utf8Size(row.GetAt(column));
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["cell_text_MiB"] = static_cast<double>(text) / (1 << 20);
    state.counters["peak_per_cell_text"] = text > 0 ? static_cast<double>(peak) / text : 0;
    state.counters["file_KiB"] = static_cast<double>(package.size()) / 1024;
}

} // namespace

static void BM_XlsxPeakOneHugeSharedString(benchmark::State& state)
{
    static const QByteArray package = oneHugeSharedString();
    readPeak(state, package);
}
BENCHMARK(BM_XlsxPeakOneHugeSharedString)->Iterations(2)->Unit(benchmark::kMillisecond);

static void BM_XlsxPeakThreeFullParts(benchmark::State& state)
{
    static const QByteArray package = threeFullParts();
    readPeak(state, package);
}
BENCHMARK(BM_XlsxPeakThreeFullParts)->Iterations(2)->Unit(benchmark::kMillisecond);

static void BM_XlsxPeakFourMillionCells(benchmark::State& state)
{
    static const QByteArray package = fourMillionCells();
    readPeak(state, package);
}
BENCHMARK(BM_XlsxPeakFourMillionCells)->Iterations(2)->Unit(benchmark::kMillisecond);
