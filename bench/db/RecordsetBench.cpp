// Bulk writes and reads of rows through CMFCDaoRecordset against the same work done with
// plain prepared SQLite statements on the same table, measured in the same run; each run
// reports both times and their ratio over all its iterations. Goals: bulk writes within
// 1.5x, snapshot reads within 2x and dynaset reads within 4x of plain SQLite.
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const QString createBench = QStringLiteral(
    "create table Bench(BenchId Counter not null constraint PK_Bench primary key, Name Text(50) not null, "
    "Amount Long, Size Double, Flag YesNo not null)");

/// Two database files with the same table, made by the layer: one for each contender.
struct BenchFiles {
    BenchFiles()
    {
        for (const QString& path : {plain(), layer()}) {
            CMFCDaoDatabase database(132);
            database.createFile(path);
            database.Execute(createBench);
        }
    }
    QString plain() const { return dir.filePath(QStringLiteral("plain.mdb")); }
    QString layer() const { return dir.filePath(QStringLiteral("layer.mdb")); }
    QTemporaryDir dir;
};

QString nameOf(long i)
{
    return QStringLiteral("Row %1").arg(i);
}

template <typename Work>
double secondsOf(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

/// Runs `work` on a plain connection to `path` and gives the seconds it took.
template <typename Work>
double onPlainConnection(const QString& path, Work work)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const double seconds = secondsOf([&] { work(db); });
    sqlite3_close(db);
    return seconds;
}

/// Runs `work` on the layer's database at `path` and gives the seconds it took.
template <typename Work>
double onLayer(const QString& path, Work work)
{
    CMFCDaoDatabase db(132);
    db.openFile(path, false);
    return secondsOf([&] { work(db); });
}

void insertPlain(sqlite3* db, long rows)
{
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Bench(Name, Amount, Size, Flag) VALUES (?1, ?2, ?3, ?4)", -1, &insert, nullptr);
    for (long i = 0; i < rows; ++i) {
        const QByteArray name = nameOf(i).toUtf8();
        sqlite3_bind_text(insert, 1, name.constData(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, i);
        sqlite3_bind_double(insert, 3, i * 0.5);
        sqlite3_bind_int(insert, 4, i % 2 ? -1 : 0);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void insertLayer(CMFCDaoDatabase& db, long rows)
{
    db.BeginTrans();
    CMFCDaoRecordset bench(&db);
    bench.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Bench"));
    for (long i = 0; i < rows; ++i) {
        bench.AddNew();
        bench.SetString(QStringLiteral("Name"), nameOf(i));
        bench.SetLong(QStringLiteral("Amount"), i);
        bench.SetDouble(QStringLiteral("Size"), i * 0.5);
        bench.SetLong(QStringLiteral("Flag"), i % 2);
        bench.Update();
    }
    db.CommitTrans();
}

void selectPlain(sqlite3* db)
{
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Bench", -1, &select, nullptr);
    double sum = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                               sqlite3_column_bytes(select, 1));
        sum += sqlite3_column_int64(select, 2) + sqlite3_column_double(select, 3) + sqlite3_column_int(select, 4) +
               static_cast<double>(name.size());
    }
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(select);
}

void selectLayer(CMFCDaoDatabase& db, int openType)
{
    CMFCDaoRecordset bench(&db);
    bench.Open(openType, QStringLiteral("select * from Bench"));
    double sum = 0;
    for (; !bench.IsEOF(); bench.MoveNext()) {
        QString name;
        long amount = 0;
        double size = 0;
        int flag = 0;
        bench.GetString(QStringLiteral("Name"), name);
        bench.GetLong(QStringLiteral("Amount"), amount);
        bench.GetDouble(QStringLiteral("Size"), size);
        bench.GetInt(QStringLiteral("Flag"), flag);
        sum += static_cast<double>(amount) + size + flag + static_cast<double>(name.size());
    }
    benchmark::DoNotOptimize(sum);
}

/// The times of the layer and of plain SQLite over every iteration of a benchmark run.
class Contest {
public:
    explicit Contest(benchmark::State& state)
        : m_state(state)
    {
    }
    ~Contest()
    {
        const auto iterations = static_cast<double>(m_state.iterations());
        m_state.counters["plain_ms"] = m_plain * 1000 / iterations;
        m_state.counters["layer_ms"] = m_layer * 1000 / iterations;
        m_state.counters["ratio"] = m_plain > 0 ? m_layer / m_plain : 0;
    }

    void add(double plain, double layer)
    {
        m_state.SetIterationTime(layer);
        m_plain += plain;
        m_layer += layer;
    }

private:
    benchmark::State& m_state;
    double m_plain = 0;
    double m_layer = 0;
};

void BM_BulkWrite(benchmark::State& state)
{
    const long rows = state.range(0);
    Contest contest(state);
    for (auto _ : state) {
        BenchFiles files;
        contest.add(onPlainConnection(files.plain(), [&](sqlite3* db) { insertPlain(db, rows); }),
               onLayer(files.layer(), [&](CMFCDaoDatabase& db) { insertLayer(db, rows); }));
    }
}
BENCHMARK(BM_BulkWrite)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BulkRead(benchmark::State& state)
{
    BenchFiles files;
    onPlainConnection(files.plain(), [&](sqlite3* db) { insertPlain(db, state.range(1)); });
    const int openType = static_cast<int>(state.range(0));
    Contest contest(state);
    for (auto _ : state) {
        contest.add(onPlainConnection(files.plain(), selectPlain),
               onLayer(files.plain(), [&](CMFCDaoDatabase& db) { selectLayer(db, openType); }));
    }
}
BENCHMARK(BM_BulkRead)
    ->Args({CMFCDaoRecordset::dbOpenSnapshot, 100000})
    ->Args({CMFCDaoRecordset::dbOpenDynaset, 100000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
