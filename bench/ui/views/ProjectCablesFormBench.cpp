// Loading the project cables form with a generated project of 300 transits and 3,600 cables,
// against filling the same list with texts computed beforehand. Both run in one iteration, in
// turn; counter "ratio" is how many times longer the form's load takes. The transits column
// is what would grow with the transits if each row searched every transit.
#include "ui/views/CCablesGroupForm.h"

#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "ui/controls/CColorList.h"

#include "BuiltinCatalogueDatabase.h"
#include "GeneratedProject.h"
#include "SecondsOf.h"

#include <benchmark/benchmark.h>

#include <QTreeWidget>

#include <memory>

namespace {

const int transitCount = 300;
const int cablesPerTransit = 12;

/// The texts of every row of `list`.
QList<QStringList> textsOf(const QTreeWidget& list)
{
    QList<QStringList> rows;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < list.columnCount(); ++column)
            texts << list.topLevelItem(row)->text(column);
        rows << texts;
    }
    return rows;
}

void BM_LoadCablesForm(benchmark::State& state)
{
    BuiltinCatalogueDatabase database;
    if (!database.isCreated()) {
        state.SkipWithError("no database");
        return;
    }
    const std::unique_ptr<CJBSProject> project
        = generateProject({ { 6.0, 40.0 } }, transitCount, cablesPerTransit, cablesPerTransit);
    int number = 0;
    for (auto it = project->GetCablesPipes().Begin(); it != project->GetCablesPipes().End(); ++it)
        it->second->SetJournalId(QStringLiteral("К-%1").arg(++number, 5, 10, QLatin1Char('0')));

    CCablesGroupForm form(database.storage());
    form.LoadFromModel(project.get());
    const QList<QStringList> rows = textsOf(*form.list());
    QTreeWidget plainList;
    plainList.setColumnCount(6);

    double load = 0;
    double plain = 0;
    for (auto _ : state) {
        load += secondsOf([&] { form.LoadFromModel(project.get()); });
        plain += secondsOf([&] {
            plainList.clear();
            QList<QTreeWidgetItem*> items;
            for (const QStringList& texts : rows)
                items << new QTreeWidgetItem(texts);
            plainList.addTopLevelItems(items);
        });
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["rows"] = form.list()->topLevelItemCount();
    state.counters["load_ms"] = load * 1000 / iterations;
    state.counters["plain_ms"] = plain * 1000 / iterations;
    state.counters["ratio"] = plain > 0 ? load / plain : 0;
}
BENCHMARK(BM_LoadCablesForm)->Unit(benchmark::kMillisecond);

} // namespace
