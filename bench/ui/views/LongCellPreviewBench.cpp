// A cable journal whose third row opens a quotation that only a quoted name in its last row
// closes, as a damaged export may: the 44,000 rows between, 2 MB of code page 1251 text,
// are one cell. It is read into
// the journal import page (the file picked with the page's button, its rows shown in the
// preview and its header in the role list, the page painted), against the reader alone
// reading it into preview rows. Counters: the peak of the resident memory of each (MB) and
// their ratio, the file's size (MB), the times' ratio, and the time of a paint of the page
// afterwards (ms).
#include "ui/views/CCablesPipesGroupsForm.h"

#include "import/CDRNExcelCSVReader.h"
#include "platform/MessageService.h"
#include "support/PeakMemory.h"

#include "SecondsOf.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <random>

namespace {

/// The cables of the journal.
constexpr int RowCount = 44000;

/// Answers the file chooser with one file and every message with OK.
class ChosenFile : public MessageService {
public:
    explicit ChosenFile(QString path) : m_path(std::move(path)) { m_previous = install(this); }
    ~ChosenFile() override { install(m_previous); }
    ChosenFile(const ChosenFile&) = delete;
    ChosenFile& operator=(const ChosenFile&) = delete;

protected:
    Answer showMessage(const QString&, Icon, Buttons) override { return Answer::Ok; }
    ApplyToAllAnswer showApplyToAll(const QString&) override { return {}; }
    QStringList showOpenFiles(const FileChoice&) override { return { m_path }; }
    QString showSaveFile(const FileChoice&) override { return {}; }
    QString showFolder(const QString&, const QString&) override { return {}; }

private:
    QString m_path;
    MessageService* m_previous = nullptr;
};

/// The journal: a header, cables with random diameters, marks and routes, the third of them
/// with a quotation mark that opens its "from" field, the last routed to a quoted name. No
/// comma in it: the semicolon stays the separator a reader finds.
QString writeDamagedJournal(const QString& folder)
{
    std::mt19937 random(2026);
    std::uniform_real_distribution<double> diameter(4.5, 62.0);
    const QStringList marks { "КВВГнг(А)-LS 4х1.5", "ВВГ 3х2.5", "ПвПу 1х240", "МКЭШ 3х0.75" };
    const QStringList transits { "ЩР-1", "Отсек 12", "ГРЩ", "шкаф А3", "КП-4" };
    QString text = QStringLiteral("Обозначение;Откуда;Диаметр, мм;Марка;Трасса\r\n");
    for (int r = 1; r <= RowCount; ++r) {
        text += QStringLiteral("%1Э-%2;%3от щита №%4;%5;%6;%7\r\n")
                    .arg(r % 9 + 1)
                    .arg(r, 5, 10, QLatin1Char('0'))
                    .arg(r == 3 ? QStringLiteral("\"") : QString())
                    .arg(r % 40)
                    .arg(QString::number(diameter(random), 'f', 1))
                    .arg(marks[r % marks.size()])
                    .arg(r == RowCount ? QStringLiteral("шкаф \"А3\"") : transits[r % transits.size()]);
    }
    const QString path = folder + QStringLiteral("/журнал.csv");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringEncoder("windows-1251").encode(text));
    return path;
}

void paint(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    widget.render(&image);
}

void BM_PreviewOfADamagedJournal(benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString path = writeDamagedJournal(folder.path());
    if (path.isEmpty()) {
        state.SkipWithError("the journal could not be written");
        return;
    }
    const ChosenFile chooser(path);
    qint64 readerPeak = 0;
    qint64 pagePeak = 0;
    double readerTime = 0;
    double pageTime = 0;
    double paintTime = 0;
    for (auto _ : state) {
        readerPeak = std::max(readerPeak, peakResidentOf([&] {
            readerTime += secondsOf([&] {
                CDRNExcelCSVReader reader;
                SheetList sheets;
                PreviewRows rows;
                QString sheetName;
                if (!reader.LoadFile(path, sheets, rows, sheetName) || rows.size() != 4)
                    state.SkipWithError("the journal was not read as four rows");
            });
        }));
        CCablesPipesGroupsForm page(nullptr);
        page.resize(1000, 700);
        page.show();
        QApplication::processEvents();
        pagePeak = std::max(pagePeak, peakResidentOf([&] {
            pageTime += secondsOf([&] {
                page.findChild<QPushButton*>(QString::number(CCablesPipesGroupsForm::BrowseButton))->click();
                QApplication::processEvents();
                paint(page);
            });
        }));
        if (page.GetRows().size() != 4)
            state.SkipWithError("the page did not show the journal");
        paintTime += secondsOf([&] { paint(page); });
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
    state.counters["reader_peak_MB"] = static_cast<double>(readerPeak) / 1e6;
    state.counters["page_peak_MB"] = static_cast<double>(pagePeak) / 1e6;
    state.counters["peak_ratio"] = readerPeak > 0 ? static_cast<double>(pagePeak) / static_cast<double>(readerPeak) : 0;
    state.counters["time_ratio"] = readerTime > 0 ? pageTime / readerTime : 0;
    state.counters["paint_ms"] = paintTime * 1000 / iterations;
}
BENCHMARK(BM_PreviewOfADamagedJournal)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
