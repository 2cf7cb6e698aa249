#ifndef KVX_CATALOGUE_BUILTIN_GENERATOR_DATAFILE_H
#define KVX_CATALOGUE_BUILTIN_GENERATOR_DATAFILE_H

#include <string>
#include <string_view>
#include <vector>

class Diagnostics;

/// One line of a data file: its line number and its cells, still in their written form.
struct DataLine {
    int number = 0;
    std::vector<std::string> cells;
};

/// The lines of one catalogue data file: UTF-8 text, one row per line, cells separated by
/// tabs, a header line naming the columns first. Lines starting with '#' are comments and
/// empty lines are skipped; a "%pending" line before the header marks a table whose content
/// has not been written yet, so that its row count is not checked.
class DataFile {
public:
    /// Splits `text`, read from `path`; reports each malformed line to `diagnostics` and
    /// returns false when there was one.
    bool parse(const std::string& path, std::string_view text, Diagnostics& diagnostics);

    bool isPending() const { return m_pending; }
    const DataLine& header() const { return m_header; }
    const std::vector<DataLine>& rows() const { return m_rows; }

private:
    bool m_pending = false;
    DataLine m_header;
    std::vector<DataLine> m_rows;
};

#endif
