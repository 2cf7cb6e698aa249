/*
 * Writes the SQL text that creates, drops and checks the index and triggers of one relation;
 * nothing is executed here. Every object name is derived from the relation's name, so the drop
 * statements find what the create statements made. A refusing trigger carries the number of a
 * DbException error as its message, and the cascading ones change the referring table instead. The
 * triggers work on each other's tables, which is why their BEFORE and AFTER matter.
 */
#include "db/JetRelation.h"

#include "db/DbException.h"
#include "db/SqlLexer.h"

namespace {

// The values index the suffixes in triggerName, so a new one needs its suffix at the same
// position, and a place in the list of dropTriggerStatements.
enum Trigger { ChildInsert, ChildUpdate, ParentDelete, ParentUpdate };

// A relation R gives "_rel_R_ins" for ChildInsert and "_rel_R_key" for ParentUpdate. Databases
// already holding triggers under these names can only be cleaned up while the scheme stays the
// same.
QString triggerName(const QString& relation, Trigger trigger)
{
    static const char* const suffixes[] = {"ins", "upd", "del", "key"};
    return SqlLexer::quoteName(QStringLiteral("_rel_%1_%2").arg(relation, QLatin1String(suffixes[trigger])));
}

QString indexName(const QString& relation)
{
    return SqlLexer::quoteName(QStringLiteral("_rel_%1").arg(relation));
}

// The condition of a referring row (NEW) whose referenced row is missing.
QString parentMissingCondition(const JetRelation& relation)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 WHERE %2 = NEW.%3)")
        .arg(SqlLexer::quoteName(relation.table), SqlLexer::quoteName(relation.field),
            SqlLexer::quoteName(relation.foreignField));
}

// The text starts with a blank because it is appended directly to a WHEN condition. ABORT undoes
// the changes of the failing statement but leaves the transaction open, and the message consists
// of the bare number.
QString raise(int number)
{
    return QStringLiteral(" BEGIN SELECT RAISE(ABORT, '%1'); END").arg(number);
}

} // namespace

QString JetRelation::indexStatement() const
{
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
        .arg(indexName(name), SqlLexer::quoteName(foreignTable), SqlLexer::quoteName(foreignField));
}

QString JetRelation::dropIndexStatement() const
{
    return QStringLiteral("DROP INDEX IF EXISTS ") + indexName(name);
}

QString JetRelation::insertCheckStatement() const
{
    if (!isEnforced())
        return {};
    // After the insert: before it, a counter key the engine assigns reads as -1, and a relation
    // on the key of the referring table would refuse every row.
    return QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NOT NULL AND %4")
               .arg(triggerName(name, ChildInsert), SqlLexer::quoteName(foreignTable),
                   SqlLexer::quoteName(foreignField), parentMissingCondition(*this))
        + raise(DbException::RelatedRecordRequired);
}

QStringList JetRelation::triggerStatements(bool withInsertCheck) const
{
    if (!isEnforced())
        return {};
    const QString parent = SqlLexer::quoteName(table);
    const QString child = SqlLexer::quoteName(foreignTable);
    const QString key = SqlLexer::quoteName(field);
    const QString reference = SqlLexer::quoteName(foreignField);

    // The order of the list is insert check, reference update, parent delete, parent key update;
    // the first is left out when the caller asks for that.
    QStringList statements;
    const QString parentMissing = parentMissingCondition(*this);
    const QString childrenExist =
        QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = OLD.%3)").arg(child, reference, key);
    if (withInsertCheck)
        statements << insertCheckStatement();
    // IS NOT compares Null like a value, so writing the same reference again is let through
    // without a lookup, and so is clearing it to Null.
    statements << QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %3 ON %2 WHEN NEW.%3 IS NOT NULL "
                                 "AND NEW.%3 IS NOT OLD.%3 AND %4")
                          .arg(triggerName(name, ChildUpdate), child, reference, parentMissing) +
                      raise(DbException::RelatedRecordRequired);
    if (attributes & CascadeDelete) {
        // The key of the deleted row is still readable as OLD, so the referring rows can be found
        // after it is gone.
        statements << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN DELETE FROM %3 "
                                     "WHERE %4 = OLD.%5; END")
                          .arg(triggerName(name, ParentDelete), parent, child, reference, key);
    } else {
        statements << QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 WHEN %3")
                              .arg(triggerName(name, ParentDelete), parent, childrenExist) +
                          raise(DbException::RelatedRecordsExist);
    }
    if (attributes & CascadeUpdate) {
        // This has to run after the update: changing the referring rows fires their own update
        // trigger, which looks for the new key in the parent table. When key 5 becomes 7, the
        // references 5 are set to 7 and the check finds 7 there; before the update it would refuse
        // them.
        statements << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %3 ON %2 WHEN NEW.%3 IS NOT "
                                     "OLD.%3 BEGIN UPDATE %4 SET %5 = NEW.%3 WHERE %5 = OLD.%3; END")
                          .arg(triggerName(name, ParentUpdate), parent, key, child, reference);
    } else {
        // Only a real change of the key is checked; an update that writes the old value back
        // passes even when rows refer to it.
        statements << QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %3 ON %2 WHEN NEW.%3 IS NOT "
                                     "OLD.%3 AND %4")
                              .arg(triggerName(name, ParentUpdate), parent, key, childrenExist) +
                          raise(DbException::RelatedRecordsExist);
    }
    return statements;
}

QStringList JetRelation::dropTriggerStatements() const
{
    QStringList statements;
    // All four names are dropped whatever the attributes say. IF EXISTS covers triggers that were
    // not created, as with a relation that is not enforced.
    for (Trigger trigger : {ChildInsert, ChildUpdate, ParentDelete, ParentUpdate})
        statements << QStringLiteral("DROP TRIGGER IF EXISTS ") + triggerName(name, trigger);
    return statements;
}

// Null references are no orphans. With references 3, 3, 9 and Null and only key 3 present, the
// inner query gives 3 and 9, and 9 yields the one row that is enough to answer.
QString JetRelation::orphanQuery() const
{
    // Each distinct reference is looked up once; with the relation's index the references are
    // read from it instead of from the rows.
    return QStringLiteral("SELECT 1 FROM (SELECT DISTINCT %2 AS v FROM %1 WHERE %2 IS NOT NULL) AS c "
                          "WHERE NOT EXISTS (SELECT 1 FROM %3 AS p WHERE p.%4 = c.v) LIMIT 1")
        .arg(SqlLexer::quoteName(foreignTable), SqlLexer::quoteName(foreignField),
             SqlLexer::quoteName(table), SqlLexer::quoteName(field));
}
