#include "CatalogueComparison.h"
#include "DesignedProjectFiles.h"
#include "CreatedDatabase.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "db/DatabaseLifeCycle.h"
#include "platform/ProgramFolder.h"
#include "support/DatabaseOnDisk.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompts.h"
#include "support/TempKvxHome.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

// The first build whose files hold the reference books of marks and categories, and the
// first whose files hold cable types.
constexpr long firstBuildWithMarks = 100;
constexpr long firstBuildWithCableTypes = 114;

// The reference books a user fills in for a file of `build`, as far as its build has them:
// marks of cables and pipes in categories, one mark without a category and one no longer in
// use, cable types that may share a module; the cables of the mark's diameter with the mark
// and a category, the first of them with a type.
QStringList referenceBookRows(long build)
{
    if (build < firstBuildWithMarks)
        return {};
    const QString markedCables = QStringLiteral("(select CableId from ProjectCables where ExternalDiameter = 16.5)");
    const QString typedCables = QStringLiteral("(select min(CableId) from ProjectCables where ExternalDiameter = 16.5)");
    QStringList rows = {
        QStringLiteral("insert into CategoriesCables (Name) values ('Силовые 0,4 кВ')"),
        QStringLiteral("insert into CategoriesCables (Name) values ('Контрольные')"),
        QStringLiteral("insert into CategoriesPipes (Name) values ('Гидравлика «ВД»')"),
        QStringLiteral("insert into MarksCables (CategoryId, Name, ExternalDiameter, Active, Veins) select CategoryId, "
                       "'КГН 3х1,5', 16.5, -1, '3x1,5' from CategoriesCables where Name = 'Силовые 0,4 кВ'"),
        QStringLiteral("insert into MarksCables (CategoryId, Name, ExternalDiameter, Active, Veins) values (null, "
                       "'МКЭШ 5х0,75', 9.85, 0, '5x0,75')"),
        QStringLiteral("insert into MarksPipes (CategoryId, Name, ExternalDiameter, Active) select CategoryId, "
                       "'Труба 25х2 ст.20', 25, -1 from CategoriesPipes"),
        QStringLiteral("update ProjectCables set MarkCableId = (select min(MarkCableId) from MarksCables), "
                       "CategoryCableId = (select min(CategoryId) from CategoriesCables) where CableId in %1")
            .arg(markedCables),
        QStringLiteral("update Cables set MarkCableId = (select min(MarkCableId) from MarksCables), CategoryCableId = "
                       "(select min(CategoryId) from CategoriesCables) where ProjectCableId in %1")
            .arg(markedCables),
    };
    if (build >= firstBuildWithCableTypes) {
        rows << QStringLiteral("insert into CablesTypes (Name, Color, SortOrder) values ('Силовой', 255, 1)")
             << QStringLiteral("insert into CablesTypes (Name, Color, SortOrder) values ('Слаботочный (КИП)', 65280, 2)")
             << QStringLiteral("insert into CablesTypesCompatibility (FirstTypeId, SecondTypeId) select min(CableTypeId), "
                               "max(CableTypeId) from CablesTypes")
             << QStringLiteral("update ProjectCables set CableTypeId = (select max(CableTypeId) from CablesTypes) where "
                               "CableId in %1")
                    .arg(typedCables)
             << QStringLiteral("update Cables set CableTypeId = (select max(CableTypeId) from CablesTypes) where "
                               "ProjectCableId in %1")
                    .arg(typedCables);
    }
    return rows;
}

// The reference books of the file `path` of `build` or later, and the marks, categories and
// types of the project's cables, one line each.
QString referenceBooks(const QString& path, long build)
{
    if (build < firstBuildWithMarks)
        return {};
    CMFCDaoDatabase file(CDRNStorage::ProgramBuild);
    if (file.OpenDatabase(path, QString(), false, false, QString()) != 1)
        return QStringLiteral("<not opened>");
    QStringList queries = {
        QStringLiteral("select 'category ' || Name as n from CategoriesCables order by Name"),
        QStringLiteral("select 'pipe category ' || Name as n from CategoriesPipes order by Name"),
        QStringLiteral("select 'mark ' || MarksCables.Name || ' ' || ExternalDiameter || ' ' || Veins || ' ' || Active || "
                       "' ' || ifnull(CategoriesCables.Name, '-') as n from MarksCables left join CategoriesCables on "
                       "CategoriesCables.CategoryId = MarksCables.CategoryId order by MarksCables.Name"),
        QStringLiteral("select 'pipe mark ' || MarksPipes.Name || ' ' || ExternalDiameter || ' ' || Active || ' ' || "
                       "CategoriesPipes.Name as n from MarksPipes, CategoriesPipes where CategoriesPipes.CategoryId = "
                       "MarksPipes.CategoryId order by MarksPipes.Name"),
        QStringLiteral("select 'cable ' || JournalId || ' ' || ifnull(MarksCables.Name, '-') || ' ' || "
                       "ifnull(CategoriesCables.Name, '-') as n from ProjectCables left join MarksCables on "
                       "MarksCables.MarkCableId = ProjectCables.MarkCableId left join CategoriesCables on "
                       "CategoriesCables.CategoryId = ProjectCables.CategoryCableId order by JournalId"),
    };
    if (build >= firstBuildWithCableTypes) {
        queries << QStringLiteral("select 'type ' || Name || ' ' || Color || ' ' || SortOrder as n from CablesTypes "
                                  "order by Name")
                << QStringLiteral("select 'shares ' || a.Name || ' ' || b.Name as n from CablesTypesCompatibility, "
                                  "CablesTypes a, CablesTypes b where a.CableTypeId = FirstTypeId and b.CableTypeId = "
                                  "SecondTypeId")
                << QStringLiteral("select 'typed ' || JournalId || ' ' || CablesTypes.Name as n from ProjectCables, "
                                  "CablesTypes where CablesTypes.CableTypeId = ProjectCables.CableTypeId order by "
                                  "JournalId");
    }
    QStringList lines;
    for (const QString& sql : queries)
        lines << columnOf(file, sql);
    file.Close(true);
    return lines.join(QLatin1Char('\n'));
}

// The built-in catalogue, whose refresh runs its steps while `refreshing` is set, counting
// them in `stepsRun`, and fails at step `failAt` (when set) with a statement the engine
// refuses.
class RefreshWatch : public BuiltinCatalogueServices {
public:
    struct Script {
        int stepsRun = 0;
        std::optional<int> failAt;
    };

    RefreshWatch(CDRNStorage& storage, Script& script)
        : BuiltinCatalogueServices(storage, BuiltinCatalogue::current())
        , m_storage(storage)
        , m_script(script)
    {
    }

protected:
    bool runRefreshStep(int step, const std::function<bool()>& run) override
    {
        ++m_script.stepsRun;
        return BuiltinCatalogueServices::runRefreshStep(step, run)
            && (step != m_script.failAt || m_storage.Execute(QStringLiteral("update Nowhere set X = 1")));
    }

private:
    CDRNStorage& m_storage;
    Script& m_script;
};

struct UpgradedFile {
    long build;
    /// The tables whose rows differ from a new database's, with what makes them differ.
    QStringList differences;
};

} // namespace

/// Files of older builds holding a designed project, upgraded at the program's start-up.
class UpgradedCatalogueTest : public ::testing::Test {
protected:
    UpgradedCatalogueTest() { installCatalogueServices(m_storage); }
    ~UpgradedCatalogueTest() override
    {
        m_storage.Close(true);
        BuiltinCatalogue::current().resetIds();
    }

    QString dataFile() const { return m_home.path() + QStringLiteral("data/data.mdb"); }

    /// The rows of a new database's catalogue, read once for the tests of the program.
    static const CatalogueRows& created()
    {
        static const CatalogueRows rows(createdCatalogueDatabase(), createdCatalogueDatabase());
        return rows;
    }

    TempKvxHome m_home;
    ScriptedPrompts m_prompts;
    CDRNStorage m_storage;
};

TEST_F(UpgradedCatalogueTest, AnUpgradedFileHoldsTheCatalogueOfANewDatabaseAndTheProjectAsItWas)
{
    ASSERT_FALSE(designedFile().isEmpty());
    // What still differs from a new database: each table with the rows only the new database
    // holds and those only the upgraded file holds. A file of build 121 differs in nothing.
    const QStringList fromBuild121 = {};
    const QStringList fromBuild100 = {};
    // From build 54 and 23: the installations' horizontal flags that build 62 writes from
    // the catalogue, where a new database leaves them empty: nothing reads the flag, and
    // empty and 0 both read as No.
    const QStringList fromBuild54 = {QStringLiteral("ClassesSleeves_Installation: -67 +67")};
    const QStringList fromBuild23 = {QStringLiteral("ClassesSleeves_Installation: -66 +66")};
    const UpgradedFile cases[] = {{121, fromBuild121}, {100, fromBuild100}, {54, fromBuild54}, {23, fromBuild23}};
    for (const UpgradedFile& c : cases) {
        SCOPED_TRACE(c.build);
        const QString old = designedOldFile(c.build);
        ASSERT_FALSE(old.isEmpty());
        ASSERT_TRUE(QDir(m_home.path()).removeRecursively() && QDir().mkpath(m_home.path() + QStringLiteral("data")));
        ASSERT_TRUE(QFile::copy(old, dataFile()));
        {
            CDRNStorage file;
            ASSERT_EQ(file.OpenDatabase(dataFile(), QString(), false, false, QString()), 1);
            runStatements(file, referenceBookRows(c.build));
            file.Close(true);
        }
        const QString books = referenceBooks(dataFile(), c.build);

        ASSERT_TRUE(DatabaseLifeCycle(m_storage).start(programFolder()).has_value());
        long build = 0;
        EXPECT_TRUE(m_storage.GetBuildNumber(build));
        EXPECT_EQ(build, CDRNStorage::ProgramBuild);
        m_storage.Close(true);
        BuiltinCatalogue::current().resetIds();

        const CatalogueRows upgraded(dataFile(), createdCatalogueDatabase());
        EXPECT_EQ(rowCountDifferences(created(), upgraded), c.differences)
            << rowDifferences(created(), upgraded, 2).toStdString();
        EXPECT_EQ(referenceBooks(dataFile(), c.build), books);
        EXPECT_EQ(inComparableOrder(loadedProject(dataFile()), c.build), inComparableOrder(designedProject(), c.build));
    }
    EXPECT_TRUE(m_prompts.messages().isEmpty());
}

TEST_F(UpgradedCatalogueTest, ARefreshThatFailsAfterAnUpgradeIsToldAndTriedAtEveryStartUntilItCompletes)
{
    const QString old = designedOldFile(121);
    ASSERT_FALSE(old.isEmpty());
    ASSERT_TRUE(QDir().mkpath(m_home.path() + QStringLiteral("data")));
    ASSERT_TRUE(QFile::copy(old, dataFile()));
    RefreshWatch::Script script;
    m_storage.setCatalogueFactory([&script](CDRNStorage& storage) -> std::unique_ptr<CatalogueServices> {
        return std::make_unique<RefreshWatch>(storage, script);
    });
    const auto start = [&] {
        script.stepsRun = 0;
        m_prompts.answerMessage(MessageService::Answer::Ok);
        const bool started = DatabaseLifeCycle(m_storage).start(programFolder()).has_value();
        long build = 0;
        EXPECT_TRUE(m_storage.GetBuildNumber(build));
        EXPECT_EQ(build, CDRNStorage::ProgramBuild);
        m_storage.Close(true);
        BuiltinCatalogue::current().resetIds();
        return started;
    };

    // The upgrade's refresh fails late, and the retry at the next start early: each is undone,
    // the start goes on, and the user is told the file and why.
    for (int failAt : {20, 2}) {
        SCOPED_TRACE(failAt);
        script.failAt = failAt;
        const int shown = m_prompts.messages().size();
        ASSERT_TRUE(start());
        EXPECT_EQ(script.stepsRun, failAt + 1);
        ASSERT_EQ(m_prompts.messages().size(), shown + 1);
        const ScriptedPrompts::Message& message = m_prompts.messages().last();
        EXPECT_EQ(message.icon, MessageService::Icon::Exclamation);
        for (const QString& part : {QDir::toNativeSeparators(dataFile()), QStringLiteral("no such table: Nowhere")})
            EXPECT_TRUE(message.text.contains(part)) << part.toStdString() << " not in " << message.text.toStdString();
        EXPECT_FALSE(rowCountDifferences(created(), CatalogueRows(dataFile(), createdCatalogueDatabase())).isEmpty());
    }

    // Unasked, the next start refreshes the file, which then holds a new database's catalogue
    // and its project as it was; the start after it refreshes nothing.
    script.failAt.reset();
    const int shown = m_prompts.messages().size();
    ASSERT_TRUE(start());
    EXPECT_GT(script.stepsRun, 20);
    const CatalogueRows refreshed(dataFile(), createdCatalogueDatabase());
    EXPECT_EQ(rowCountDifferences(created(), refreshed), QStringList()) << rowDifferences(created(), refreshed, 2).toStdString();
    EXPECT_EQ(inComparableOrder(loadedProject(dataFile()), 121), inComparableOrder(designedProject(), 121));
    ASSERT_TRUE(start());
    EXPECT_EQ(script.stepsRun, 0);
    EXPECT_EQ(m_prompts.messages().size(), shown);
}
