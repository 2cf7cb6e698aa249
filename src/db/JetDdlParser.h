#ifndef KVX_DB_JETDDLPARSER_H
#define KVX_DB_JETDDLPARSER_H

#include "db/JetStatement.h"
#include "db/SqlLexer.h"

#include <optional>
#include <vector>

/// Reads the Jet DDL statements the program runs: CREATE TABLE, CREATE [UNIQUE] INDEX n ON
/// t (...), DROP INDEX n ON t, DROP TABLE t and ALTER TABLE t ADD / DROP / ALTER [COLUMN].
class JetDdlParser {
public:
    /// The statement when the tokens hold one of those forms; nullopt when they are no DDL
    /// of these forms (the caller runs them as a query). `error` is set when they are such
    /// DDL but malformed or using what the layer does not offer.
    static std::optional<JetStatement> parse(const std::vector<SqlToken>& tokens, QString* error);
};

#endif
