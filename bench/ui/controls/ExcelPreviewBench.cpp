// Showing a 20,000-row cable journal in the import preview: the columns and texts filled,
// the rows' outcomes coloured, and the first paint; against filling a plain QTableWidget with
// the same texts and colours and painting it. Both run in one iteration, in turn; counter
// "ratio" is how many times longer the preview takes.
#include "ui/controls/CExcelPreview.h"

#include "import/DRNXLSRecord.h"

#include "SecondsOf.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTableWidget>

#include <random>
#include <vector>

namespace {

const int rowCount = 20000;
const int columnCount = 6;

/// A journal's rows: a header, then cables with random diameters, marks and routes.
std::vector<QStringList> journalTexts()
{
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> diameter(4.5, 62.0);
    const QStringList marks { "КВВГнг(А)-LS 4х1,5", "ВВГ 3х2,5", "ПвПу 1х240", "МКЭШ 3х0,75", "АВБбШв 4х95" };
    const QStringList transits { "ЩР-1", "Отсек 12", "ГРЩ", "шкаф А3", "КП-4", "Щ-9" };
    std::vector<QStringList> rows { { "Обозначение", "Откуда", "Ø, мм", "Марка", "Колонка 5", "Трасса" } };
    for (int r = 1; r < rowCount; ++r) {
        rows.push_back({ QStringLiteral("%1Э-%2").arg(r % 9 + 1).arg(r, 5, 10, QLatin1Char('0')),
            QStringLiteral("от щита №%1").arg(r % 40), QString::number(diameter(random), 'f', 1).replace('.', ','),
            marks[r % marks.size()], QString(),
            transits[r % transits.size()] + QStringLiteral(", ") + transits[(r / 7) % transits.size()] });
    }
    return rows;
}

/// Outcomes as an import leaves them: most rows loaded, every 50th a repeated cable, every
/// 333rd a bad diameter.
ImportRowStates outcomes()
{
    ImportRowStates states;
    for (int r = 1; r < rowCount; ++r) {
        const int code = r % 333 == 0 ? ImportInvalidDiameter : r % 50 == 0 ? ImportRepeatedCable : ImportLoaded;
        states[code].push_back({ code == ImportLoaded ? QString() : QStringLiteral("id"), r });
    }
    return states;
}

void firstPaint(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    widget.render(&image);
}

void BM_ShowJournalInPreview(benchmark::State& state)
{
    const std::vector<QStringList> texts = journalTexts();
    const ImportRowStates states = outcomes();
    CExcelPreview preview;
    QTableWidget plain;
    for (QWidget* widget : std::initializer_list<QWidget*> { &preview, &plain })
        widget->resize(900, 700);

    double shown = 0;
    double plainShown = 0;
    for (auto _ : state) {
        shown += secondsOf([&] {
            preview.Clear();
            for (int column = 0; column < columnCount; ++column)
                preview.AddColumn(column);
            preview.AppendRows(texts);
            preview.SetRowStates(states);
            firstPaint(preview);
        });
        plainShown += secondsOf([&] {
            plain.clear();
            plain.setColumnCount(columnCount);
            plain.setRowCount(static_cast<int>(texts.size()));
            for (int r = 0; r < static_cast<int>(texts.size()); ++r) {
                for (int c = 0; c < columnCount; ++c)
                    plain.setItem(r, c, new QTableWidgetItem(texts[static_cast<std::size_t>(r)].value(c)));
            }
            for (const auto& [code, rows] : states) {
                const QColor colour = code == ImportLoaded ? CExcelPreview::LoadedColour() : CExcelPreview::FailedColour();
                for (const ImportRowState& row : rows) {
                    for (int c = 0; c < columnCount; ++c)
                        plain.item(row.listIndex, c)->setBackground(colour);
                }
            }
            firstPaint(plain);
        });
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["rows"] = preview.GetRowCount();
    state.counters["preview_ms"] = shown * 1000 / iterations;
    state.counters["plain_ms"] = plainShown * 1000 / iterations;
    state.counters["ratio"] = plainShown > 0 ? shown / plainShown : 0;
}
BENCHMARK(BM_ShowJournalInPreview)->Unit(benchmark::kMillisecond);

} // namespace
