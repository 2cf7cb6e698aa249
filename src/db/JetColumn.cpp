/*
 * Translates column types between Jet DDL words, the Type enum and SQLite declared types, and
 * builds the SQL that defines a column. Jet words go one way, several to a type; declaredNames
 * serves both ways, written by sqliteDefinition and looked up again by typeFromDeclared. Text is
 * absent from that table because its name carries a size, so both directions handle it apart.
 * After a change to a declared name, columns already written under the old one read back as
 * Unknown.
 */
#include "db/JetColumn.h"

#include "db/JetFunctions.h"
#include "db/SqlLexer.h"

namespace {

constexpr int defaultTextSize = 255;

struct TypeName {
    QStringView word;
    JetColumn::Type type;
};

// Jet DDL spellings of each type; a Text type takes its size from the parentheses.
const TypeName jetTypeNames[] = {
    {u"counter", JetColumn::Counter},   {u"autoincrement", JetColumn::Counter},
    {u"long", JetColumn::Long},         {u"int", JetColumn::Long},
    {u"integer", JetColumn::Long},      {u"yesno", JetColumn::YesNo},
    {u"bit", JetColumn::YesNo},         {u"logical", JetColumn::YesNo},
    {u"single", JetColumn::Single},     {u"real", JetColumn::Single},
    {u"double", JetColumn::Double},     {u"float", JetColumn::Double},
    {u"text", JetColumn::Text},         {u"varchar", JetColumn::Text},
    {u"char", JetColumn::Text},         {u"longtext", JetColumn::Memo},
    {u"memo", JetColumn::Memo},         {u"date", JetColumn::Date},
    {u"datetime", JetColumn::Date},     {u"binary", JetColumn::Binary},
    {u"varbinary", JetColumn::Binary},
};

// SQLite declared types written for each Jet type (Text has its size appended).
const TypeName declaredNames[] = {
    {u"INTEGER", JetColumn::Counter}, {u"INT", JetColumn::Long},
    {u"YESNO INT", JetColumn::YesNo}, {u"SINGLE REAL", JetColumn::Single},
    {u"DOUBLE", JetColumn::Double},   {u"LONGTEXT", JetColumn::Memo},
    {u"DATETIME", JetColumn::Date},   {u"BLOB", JetColumn::Binary},
};

QString declaredName(JetColumn::Type type, int size)
{
    if (type == JetColumn::Text)
        return QStringLiteral("TEXT(%1)").arg(size);
    for (const TypeName& entry : declaredNames) {
        if (entry.type == type)
            return entry.word.toString();
    }
    return {};
}

} // namespace

bool JetColumn::isNumeric() const
{
    return type == Counter || type == Long || type == YesNo || type == Single || type == Double;
}

QString JetColumn::sqliteDefinition() const
{
    QString sql = SqlLexer::quoteName(name) + QLatin1Char(' ') + declaredName(type, size);
    // A Counter gets NOT NULL and the key below whether or not its flags are set.
    if (type == Counter || notNull)
        sql += QStringLiteral(" NOT NULL");
    if (type == Counter || primaryKey) {
        if (!constraintName.isEmpty())
            sql += QStringLiteral(" CONSTRAINT ") + SqlLexer::quoteName(constraintName);
        sql += QStringLiteral(" PRIMARY KEY");
        // SQLite takes AUTOINCREMENT only on a key column declared exactly INTEGER, which is why
        // Counter has that name and Long has INT.
        if (type == Counter)
            sql += QStringLiteral(" AUTOINCREMENT");
    }
    if (unique)
        sql += QStringLiteral(" UNIQUE");
    if (!defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + defaultValue;
    if (isText())
        sql += QStringLiteral(" COLLATE ") + JetFunctions::collationName();
    // SQLite does not enforce the size in a declared type, so the CHECK does; a Null passes it, as
    // its length is Null.
    if (type == Text) {
        sql += QStringLiteral(" CHECK (length(%1) <= %2)")
                   .arg(SqlLexer::quoteName(name))
                   .arg(size);
    }
    return sql;
}

QString JetColumn::fillValue() const
{
    if (isText())
        return QStringLiteral("''");
    if (type == Date)
        return QStringLiteral("'1899-12-30 00:00:00'");
    if (type == Binary)
        return QStringLiteral("x''");
    return QStringLiteral("0");
}

JetColumn::Type JetColumn::typeFromJetName(QStringView word, int size, int* textSize)
{
    for (const TypeName& entry : jetTypeNames) {
        if (word.compare(entry.word, Qt::CaseInsensitive) != 0)
            continue;
        // TEXT(50) gives 50 and a bare TEXT 255; a size after another type is dropped, so LONG(4)
        // gives 0.
        if (textSize)
            *textSize = entry.type == Text ? (size > 0 ? size : defaultTextSize) : 0;
        return entry.type;
    }
    return Unknown;
}

JetColumn::Type JetColumn::typeFromDeclared(QStringView declared, int* textSize)
{
    declared = declared.trimmed();
    if (textSize)
        *textSize = 0;
    if (declared.startsWith(u"TEXT(", Qt::CaseInsensitive) && declared.endsWith(u')')) {
        bool ok = false;
        // Skips the 5 characters of "TEXT(" and leaves out the closing one: TEXT(50) has 8
        // characters, so mid(5, 2) reads 50.
        const int size = declared.mid(5, declared.size() - 6).trimmed().toInt(&ok);
        if (!ok)
            return Unknown;
        if (textSize)
            *textSize = size;
        return Text;
    }
    // Whole names are compared, which keeps INT and INTEGER, a Long and a Counter, apart.
    for (const TypeName& entry : declaredNames) {
        if (declared.compare(entry.word, Qt::CaseInsensitive) == 0)
            return entry.type;
    }
    return Unknown;
}
