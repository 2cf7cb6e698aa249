#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_CATALOGUECHECKER_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_CATALOGUECHECKER_H

#include "catalogue/builtin/generator/CatalogueData.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class Diagnostics;

/// Checks what the tables must satisfy beyond the form of their cells: row counts, value
/// ranges, positions and keys into other tables, unique keys, list ends, text widths and
/// the rules that bind drafts, frames, sleeve types, modules and configurations together.
/// Positions into a table must lie below its size (`Table::size`); rules that look into the
/// named record are checked when the table has that record.
class CatalogueChecker {
public:
    CatalogueChecker(const CatalogueData& data, Diagnostics& diagnostics);

    /// Reports every violation; returns false when there was one.
    bool check();

private:
    void checkCount(const Table& table);
    void checkEmptySlots(const Table& table);
    void checkRow(const Table& table, const Row& row);
    void checkValue(const Table& table, const Row& row, const std::string& place,
        const ColumnDef& column, const Value& value);
    void checkUniqueKeys(const Table& table);
    void checkDrafts();
    void checkDraftArticleItems();
    void checkArticleVariant(const Table& items, const std::vector<const Row*>& variant);
    void checkArticleFrame(const Table& items, const Row& row);
    void checkFrames();
    void checkModules();
    void checkSleeveTypes();
    void checkStandardConfigs();
    void checkClassOrSleeve(const std::string& tableName);
    void checkPositionKey(const std::string& tableName, const std::string& header);
    void checkMaterialInstalls();

    const std::set<std::int64_t>& keyValues(const std::string& key);
    void error(const Table& table, int line, const std::string& message);

    const CatalogueData& m_data;
    Diagnostics& m_diagnostics;
    std::map<std::string, std::set<std::int64_t>> m_keyValues;
    bool m_ok = true;
};

#endif
