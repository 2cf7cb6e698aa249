#ifndef KVX_DB_JETRELATION_H
#define KVX_DB_JETRELATION_H

#include <QString>
#include <QStringList>

/// A relation between two tables as the program creates it: `field` of `table` is the
/// referenced side (a key), `foreignField` of `foreignTable` the referring side. The
/// layer keeps it in its table _Relations and enforces it with triggers:
/// - a referring value must exist on the referenced side (engine error 3201);
/// - deleting or re-keying a referenced row that is still referred to fails with engine
///   error 3200, unless the relation cascades the delete (4096) or the update (256);
/// - the join flags (16777216, 33554432) change nothing; a relation with flag 2 is kept
///   but not enforced.
/// An index on the referring field (named after the relation) keeps the checks fast.
struct JetRelation {
    static constexpr long NotEnforced = 2;
    static constexpr long CascadeUpdate = 256;
    static constexpr long CascadeDelete = 4096;
    static constexpr long CascadeUpdateAndDelete = CascadeUpdate | CascadeDelete;

    QString name;
    QString table;
    QString foreignTable;
    long attributes = 0;
    QString field;
    QString foreignField;

    bool isEnforced() const { return !(attributes & NotEnforced); }

    /// The statement that creates the index on the referring field.
    QString indexStatement() const;
    QString dropIndexStatement() const;
    /// The statements that create the triggers enforcing the relation (none when it is
    /// not enforced); without `withInsertCheck`, all but `insertCheckStatement`.
    QStringList triggerStatements(bool withInsertCheck = true) const;
    /// The statement that creates the trigger refusing an inserted referring row without a
    /// referenced row (empty when the relation is not enforced).
    QString insertCheckStatement() const;
    QStringList dropTriggerStatements() const;
    /// A query that yields a row when a referring value has no referenced row.
    QString orphanQuery() const;
};

#endif
