/*
 * Checks the translation of Jet SQL on text alone, without opening a database. Queries are
 * compared with the exact SQL expected, schema statements by the fields of the parsed
 * JetStatement, and refusals by an empty result together with an error message. A change in the
 * translator's spacing or letter case therefore shows up here even when the SQL would mean the
 * same.
 */
#include "db/JetSqlTranslator.h"

#include <gtest/gtest.h>

namespace {

// Folds both outcomes into one string, so that a single table can list translations and refusals.
// A refusal appears as "error: " followed by the translator's message.
std::string translated(const char* jet)
{
    QString error;
    const std::optional<QString> sql = JetSqlTranslator::translateQuery(QString::fromUtf8(jet), &error);
    return sql ? sql->toStdString() : "error: " + error.toStdString();
}

} // namespace

TEST(JetSqlTranslator, RewritesJetSqlForTheEngine)
{
    // Text outside the rewritten pieces keeps its spacing and letter case. True becomes -1 and
    // False 0, but t.true is a column and true(1) a call, so both stay. Targets in SET lose their
    // table name because SQLite takes only a bare column there, while the WHERE clause keeps it.
    // Double-quoted text turns into a single-quoted literal with inner apostrophes doubled: "it's"
    // becomes 'it''s'. Literals and bracketed names pass through untouched, even when they contain
    // IsNull or a backslash.
    const struct {
        const char* jet;
        const char* sqlite;
    } cases[] = {
        {"DELETE * FROM Articles", "DELETE FROM Articles"},
        {"delete * from Transit t where t.SealedInstallationId is not null",
         "delete from Transit AS t where t.SealedInstallationId is not null"},
        {"delete from Transit where TransitId = 3", "delete from Transit where TransitId = 3"},
        {"ClassId = 2 and IsNull(SleeveId)", "ClassId = 2 and ((SleeveId) IS NULL)"},
        {"not IsNull(f(a), b)", "not ((f(a), b) IS NULL)"},
        {"isnull (x) or y = (1)", "((x) IS NULL) or y = (1)"},
        {"Materials.IsEMC = true and IsEx <> False", "Materials.IsEMC = -1 and IsEx <> 0"},
        {"select t.true, true(1) from t", "select t.true, true(1) from t"},
        {"((Frames.EMCType \\ 4) mod 2 > 0)", "((Frames.EMCType / 4) % 2 > 0)"},
        {"update MarksCables set Veins = \"1x1\"", "update MarksCables set Veins = '1x1'"},
        {"Name = \"it's\"", "Name = 'it''s'"},
        {"Frames.FrameId = 177And SealingModules.EMCType = 1",
         "Frames.FrameId = 177 And SealingModules.EMCType = 1"},
        {"UPDATE Transit SET Transit.DraftInfoId = 4, Transit.FrameId = f(1, 2) WHERE Transit.X = 1",
         "UPDATE Transit SET DraftInfoId = 4, FrameId = f(1, 2) WHERE Transit.X = 1"},
        {"Update SleevesTypes Set SleevesTypes.SleeveId = 5 Where TypeId = 7",
         "Update SleevesTypes Set SleeveId = 5 Where TypeId = 7"},
        {"update Project set CreateDate=Now() where Len(Name) > 0",
         "update Project set CreateDate=Now() where Len(Name) > 0"},
        {"Name like 'A*' and [Odd Name] = 'IsNull(x) \\ true'",
         "Name like 'A*' and [Odd Name] = 'IsNull(x) \\ true'"},
        {"Id in ( 3, 4)", "Id in ( 3, 4)"},
        {"Id not in ()", "error: an empty list after IN in: Id not in ()"},
        {"delete * from T where Id in ( )", "error: an empty list after IN in: delete * from T where Id in ( )"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(translated(c.jet), c.sqlite) << c.jet;
}

TEST(JetSqlTranslator, ReadsTheSchemaStatements)
{
    QString error;
    std::optional<JetStatement> create = JetSqlTranslator::translate(
        QStringLiteral("create table Parts(PartId Counter not null constraint PK_Parts primary key, "
                       "PartName Text(50) not null, Weight Single, Seen YesNo not null, Made Date null, "
                       "Notes LONGTEXT, Code VarChar(255) null, Color long, Blob binary)"),
        &error);
    // Stops the test here on a refusal, since the lines below dereference the optional.
    ASSERT_TRUE(create) << error.toStdString();
    ASSERT_EQ(create->kind, JetStatement::CreateTable);
    EXPECT_EQ(create->table, QStringLiteral("Parts"));
    QStringList definitions;
    for (const JetColumn& column : create->columns)
        definitions << column.sqliteDefinition();
    // SQLite does not enforce the length in TEXT(50), so the CHECK does; LONGTEXT has no length
    // and gets none. AUTOINCREMENT is allowed only on an INTEGER PRIMARY KEY, which is why the
    // counter is INTEGER while Long and YesNo are INT. Columns that may be Null simply carry no
    // NOT NULL, whether or not the Jet text says null.
    EXPECT_EQ(definitions.join(QStringLiteral(" | ")).toStdString(),
              "[PartId] INTEGER NOT NULL CONSTRAINT [PK_Parts] PRIMARY KEY AUTOINCREMENT"
              " | [PartName] TEXT(50) NOT NULL COLLATE UNOCASE CHECK (length([PartName]) <= 50)"
              " | [Weight] SINGLE REAL | [Seen] YESNO INT NOT NULL | [Made] DATETIME"
              " | [Notes] LONGTEXT COLLATE UNOCASE"
              " | [Code] TEXT(255) COLLATE UNOCASE CHECK (length([Code]) <= 255)"
              " | [Color] INT | [Blob] BLOB");

    // The word column is optional after add, drop and alter, and a closing semicolon is accepted.
    // Index columns are bracketed one by one, so "A , [B c] desc" becomes "[A], [B c] DESC". A
    // statement outside the schema forms, such as create view, is reported as a Query with an
    // empty table name.
    const struct {
        const char* jet;
        JetStatement::Kind kind;
        const char* table;
        const char* detail; // index name, column or index columns
    } cases[] = {
        {"create unique index projectnameindex on Project (ProjectName)", JetStatement::CreateIndex,
         "Project", "[ProjectName]"},
        {"create index i on T (A , [B c] desc)", JetStatement::CreateIndex, "T", "[A], [B c] DESC"},
        {"drop index frametypesizeindex on Frames", JetStatement::DropIndex, "Frames",
         "frametypesizeindex"},
        {"DROP TABLE ClassesSleevesInstallation", JetStatement::DropTable, "ClassesSleevesInstallation", ""},
        {"alter table WallTypes drop WallType", JetStatement::DropColumn, "WallTypes", "WallType"},
        {"alter table Frames drop column MaxPipesNo", JetStatement::DropColumn, "Frames", "MaxPipesNo"},
        {"ALTER TABLE Transit add IsLocalProduct YesNo not null", JetStatement::AddColumn, "Transit",
         "IsLocalProduct"},
        {"alter table project alter column CreateDate Date not null", JetStatement::AlterColumn,
         "project", "CreateDate"},
        {"alter table InstallationTypes alter IsMirror YesNo not null;", JetStatement::AlterColumn,
         "InstallationTypes", "IsMirror"},
        {"create view V as select 1", JetStatement::Query, "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<JetStatement> statement = JetSqlTranslator::translate(QString::fromUtf8(c.jet), &error);
        ASSERT_TRUE(statement) << c.jet << ": " << error.toStdString();
        EXPECT_EQ(statement->kind, c.kind) << c.jet;
        EXPECT_EQ(statement->table.toStdString(), c.table) << c.jet;
        // Each kind fills a different field, so the one to compare is chosen by kind. Added and
        // altered columns are found in the columns list; the empty check protects columns[0] for
        // DropTable and Query, which yield empty text.
        const QString detail = statement->kind == JetStatement::CreateIndex ? statement->indexColumns
                               : statement->kind == JetStatement::DropIndex ? statement->name
                               : statement->kind == JetStatement::DropColumn ? statement->column
                               : statement->columns.empty()                  ? QString()
                                                                             : statement->columns[0].name;
        EXPECT_EQ(detail.toStdString(), c.detail) << c.jet;
    }
}

TEST(JetSqlTranslator, RefusesWhatItCannotCarryOut)
{
    // These cover an unknown type, a constraint standing apart from a column, a length that is not
    // a number, an index option, and a drop index without its table. Jet index names are unique
    // only within a table, so the last one would not say which index is meant.
    for (const char* jet : {
             "create table T(A Currencyish)",
             "create table T(A Long, constraint PK primary key (A))",
             "create table T(A Text(x))",
             "alter table T add constraint PK primary key (A)",
             "create index i on T (A) with primary",
             "drop index i",
         }) {
        // Declared inside the loop so that a message left by an earlier statement cannot satisfy
        // the check for this one.
        QString error;
        EXPECT_FALSE(JetSqlTranslator::translate(QString::fromUtf8(jet), &error)) << jet;
        EXPECT_FALSE(error.isEmpty()) << jet;
    }
}
