// A new database holds exactly what creation has always written: every schema object and
// every row of every table, with its id, its place and the type of each value, summed up
// table by table. A change of how creation writes its rows must leave these sums as they
// are; a change of the built-in catalogue's content changes them, and the test prints the
// new lines to put in place of the old ones.
#include "CreatedDatabase.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <map>
#include <string>

namespace {

/// One table's sum: its number of rows and a digest of them.
struct TableSum {
    long long rows = 0;
    QByteArray digest;
};

/// Every value of each row of `sql` with its storage type, row after row, into `hash`.
long long hashRows(sqlite3* db, const QString& sql, QCryptographicHash& hash)
{
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr), SQLITE_OK)
        << sql.toStdString() << ": " << sqlite3_errmsg(db);
    long long rows = 0;
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const int type = sqlite3_column_type(statement, i);
            QByteArray value = QByteArray::number(type) + ':';
            if (type == SQLITE_FLOAT)
                value += QByteArray::number(sqlite3_column_double(statement, i), 'g', 17);
            else if (type != SQLITE_NULL)
                value += QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, i)),
                    sqlite3_column_bytes(statement, i));
            hash.addData(QByteArray::number(value.size()) + ' ' + value);
        }
        hash.addData("\n");
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

/// The sums of the database file `path`: "(schema)" for its schema objects by kind and name
/// (the order in which they were made is no content: indexes and triggers may follow the
/// rows), then each table by name.
std::map<std::string, TableSum> sumsOf(const QString& path)
{
    std::map<std::string, TableSum> sums;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto sum = [&](const std::string& name, const QString& sql) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        TableSum& table = sums[name];
        table.rows = hashRows(db, sql, hash);
        table.digest = hash.result().toHex().left(16);
    };
    sum("(schema)", QStringLiteral("select type, name, tbl_name, sql from sqlite_master order by type, name"));
    QStringList tables;
    sqlite3_stmt* names = nullptr;
    sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table' order by name", -1, &names, nullptr);
    while (names && sqlite3_step(names) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
    sqlite3_finalize(names);
    // The program build that made the file is no content of creation.
    tables.removeAll(QStringLiteral("_DbProperties"));
    for (const QString& table : tables)
        sum(table.toStdString(), QStringLiteral("select rowid, * from \"%1\" order by rowid").arg(table));
    sqlite3_close(db);
    return sums;
}

// What creation with the built-in catalogue has written: table, rows, digest.
const std::map<std::string, TableSum>& writtenByCreation()
{
    static const std::map<std::string, TableSum> sums = [] {
        const struct {
            const char* table;
            long long rows;
            const char* digest;
        } lines[] = {
            { "(schema)", 494, "07887438cbe70c60" },
            { "Articles", 6523, "418d7066921ce163" },
            { "CablesTypes", 0, "e3b0c44298fc1c14" },
            { "CablesTypesCompatibility", 0, "e3b0c44298fc1c14" },
            { "CategoriesCables", 0, "e3b0c44298fc1c14" },
            { "CategoriesPipes", 0, "e3b0c44298fc1c14" },
            { "ClassCombinations", 91, "89aa213b2280fea6" },
            { "Classes", 45, "db805c76a02f99fd" },
            { "ClassesSleeves", 61, "f547b7a4592a07a2" },
            { "ClassesSleeves_Installation", 81, "eb93ca25c50246ad" },
            { "CompressionUnits", 8, "bd4a4cca28040289" },
            { "CoverPlates", 4, "01a7d93c974ce979" },
            { "CustomConfigs", 192, "6d3fc5718fd6c2e4" },
            { "DraftMaterials", 4686, "cef95818a8ec03b0" },
            { "DraftsInfo", 2145, "b4b8f3c7736cc7a6" },
            { "ExcludeRegions", 3, "f885c15e5b398b01" },
            { "Frames", 319, "46567147c1dda649" },
            { "FramesDraftsInfo", 2077, "07d757dd3dc65434" },
            { "FramesParts", 232, "463c8eb4a2100134" },
            { "FramesSealingModules", 27746, "d2dfb25525c560e1" },
            { "InstallationTypes", 9, "f93233676f14c8d3" },
            { "Installations_Strips", 29, "ba8f5c798f28cbec" },
            { "MarksCables", 0, "e3b0c44298fc1c14" },
            { "MarksPipes", 0, "e3b0c44298fc1c14" },
            { "Materials", 9, "96c61f5f01c6ffc4" },
            { "Materials_Installation", 32, "a18a0a05a41b97a0" },
            { "Migrations", 1, "7953ed912985b59d" },
            { "ModulesCables", 0, "e3b0c44298fc1c14" },
            { "Parts", 3, "bbacd8bb1861986e" },
            { "Project", 0, "e3b0c44298fc1c14" },
            { "ProjectCables", 0, "e3b0c44298fc1c14" },
            { "SealedComprUnits", 0, "e3b0c44298fc1c14" },
            { "SealedCoverPlates", 0, "e3b0c44298fc1c14" },
            { "SealedInstallation", 0, "e3b0c44298fc1c14" },
            { "SealedModules", 0, "e3b0c44298fc1c14" },
            { "SealedSleeves", 0, "e3b0c44298fc1c14" },
            { "SealingModules", 282, "0ad27a4a4ba4c351" },
            { "SleeveCombinations", 22, "8bdba3d8579fd594" },
            { "Sleeves", 12, "2f9ea55ab6e0a504" },
            { "SleevesTypes", 106, "f91b8dd7767b739c" },
            { "StandardConfigs", 122, "a7faa0e34356fa4a" },
            { "StdCfgCableGroups", 189, "14890cf5750bcfe6" },
            { "Strips", 4, "064429988df1ca6e" },
            { "Transit", 0, "e3b0c44298fc1c14" },
            { "TransitCables", 0, "e3b0c44298fc1c14" },
            { "TransitConfig", 0, "e3b0c44298fc1c14" },
            { "WallTypes", 5, "bb0afa7d733d0566" },
            { "WallTypes_Classes_Inst", 128, "ef83756e0cd7a002" },
            { "_Relations", 78, "d8405385f361329e" },
            { "sqlite_sequence", 20, "8cf93f81bc4df486" },
        };
        std::map<std::string, TableSum> result;
        for (const auto& line : lines)
            result[line.table] = TableSum { line.rows, QByteArray(line.digest) };
        return result;
    }();
    return sums;
}

TEST(CreatedDatabaseContent, EveryTableHoldsWhatCreationHasAlwaysWritten)
{
    const QString path = createdCatalogueDatabase();
    ASSERT_FALSE(path.isEmpty());
    const std::map<std::string, TableSum> created = sumsOf(path);
    const std::map<std::string, TableSum>& expected = writtenByCreation();
    std::string lines;
    bool same = created.size() == expected.size();
    for (const auto& [table, sum] : created) {
        lines += "            { \"" + table + "\", " + std::to_string(sum.rows) + ", \"" + sum.digest.toStdString()
            + "\" },\n";
        const auto found = expected.find(table);
        if (found == expected.end()) {
            ADD_FAILURE() << table << " is a table creation did not make";
            same = false;
            continue;
        }
        EXPECT_EQ(sum.rows, found->second.rows) << table;
        EXPECT_EQ(sum.digest.toStdString(), found->second.digest.toStdString()) << table;
        same = same && sum.rows == found->second.rows && sum.digest == found->second.digest;
    }
    EXPECT_TRUE(same) << "the sums of this database:\n" << lines;
}

} // namespace
