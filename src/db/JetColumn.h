#ifndef KVX_DB_JETCOLUMN_H
#define KVX_DB_JETCOLUMN_H

#include <QString>
#include <QStringView>

/// A column as Jet SQL declares it (type, size, null rule, key) and the SQLite definition
/// that keeps that meaning. Each Jet type gets a declared type of its own, so the Jet type
/// can be read back from the SQLite schema:
///   Counter -> INTEGER PRIMARY KEY AUTOINCREMENT   Long -> INT        YesNo -> YESNO INT
///   Single -> SINGLE REAL    Double -> DOUBLE      Text(n) -> TEXT(n) with a length check
///   Memo -> LONGTEXT         Date -> DATETIME (ISO text)               Binary -> BLOB
/// Texts compare without regard to case (the collation of the layer).
struct JetColumn {
    enum Type { Unknown, Counter, Long, YesNo, Single, Double, Text, Memo, Date, Binary };

    QString name;
    Type type = Unknown;
    int size = 0; ///< the largest number of characters of a Text column
    bool notNull = false;
    bool primaryKey = false;
    bool unique = false;
    QString constraintName; ///< the name of the key constraint, when given
    QString defaultValue;   ///< SQL text of the default value, when given

    bool isText() const { return type == Text || type == Memo; }
    bool isNumeric() const;

    /// The column definition in a SQLite CREATE TABLE.
    QString sqliteDefinition() const;

    /// The SQL value that rows get in a required column added to a table that has rows,
    /// or in a column made required where it holds Null: 0, the empty text or the zero date.
    QString fillValue() const;
    /// Whether the rows a table has take `fillValue()` in this column when it is added: when
    /// it is required, and for a Yes/No column always (Jet's Yes/No holds No, never Null).
    bool filledWhenAdded() const { return notNull || type == YesNo; }

    /// The Jet type of a Jet DDL type word ("Long", "text", "COUNTER"...); Unknown when the
    /// word names no type. `size` is the number in parentheses, 0 when none was given.
    static Type typeFromJetName(QStringView word, int size, int* textSize);

    /// The Jet type of a SQLite declared type written by sqliteDefinition(); Unknown for
    /// an expression or a type of another origin.
    static Type typeFromDeclared(QStringView declared, int* textSize);
};

#endif
