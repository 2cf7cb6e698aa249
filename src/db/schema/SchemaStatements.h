#ifndef KVX_DB_SCHEMA_SCHEMASTATEMENTS_H
#define KVX_DB_SCHEMA_SCHEMASTATEMENTS_H

#include <span>

/// The schema of a new database, as the Jet SQL and the relations that make it, in the
/// order of creation: 47 tables (with two unique indexes and the row of `Migrations`
/// among them), 78 relations, 5 stored queries among the catalogue rows, and 18 further
/// indexes.
class SchemaStatements {
public:
    /// A relation: `field` of `table` is the referenced side, `foreignField` of
    /// `foreignTable` the referring side; `attributes` are DAO relation attributes.
    struct Relation {
        const char* name;
        const char* table;
        const char* foreignTable;
        long attributes;
        const char* field;
        const char* foreignField;
    };

    /// A stored query; a "{*}" in its text stands for the Long 0.
    struct Query {
        const char* name;
        const char* sql;
    };

    /// The create-table statements from `Materials` to `Migrations`, each unique index on a
    /// transit's sleeve and installation right after the table it waits for.
    static std::span<const char* const> tablesThroughMigrations();
    /// The statement that writes the one row of `Migrations`: id 10000, version 1, number 1.
    static const char* migrationsRow();
    /// The create-table statements after the row of `Migrations`.
    static std::span<const char* const> tablesAfterMigrations();
    static std::span<const Relation> relations();
    /// The index statements made after the catalogue rows.
    static std::span<const char* const> indexes();
    static std::span<const Query> queries();
};

#endif
