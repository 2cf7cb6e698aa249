/*
 * Cuts the text of a data file into lines and sorts each into a skipped line, a directive, the
 * header or a row. A malformed line is reported and left out, and reading goes on, so one run can
 * show several errors. Rows are measured against the header, which therefore has to come first.
 */
#include "catalogue/builtin/generator/DataFile.h"

#include "catalogue/builtin/generator/Diagnostics.h"
#include "catalogue/builtin/generator/Utf8.h"

#include <algorithm>

namespace {

// Keeps empty cells: "a\t\tb" gives three, and a trailing tab adds an empty last one, so there is
// one cell more than there are tabs. For the last cell tab is npos, and substr cuts the length off
// at the end of the line.
std::vector<std::string> splitCells(std::string_view line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.emplace_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

} // namespace

bool DataFile::parse(const std::string& path, std::string_view text, Diagnostics& diagnostics)
{
    const std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom)
        text.remove_prefix(bom.size());

    bool ok = true;
    bool haveHeader = false;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Skipped lines count too, so that reported numbers match the lines of the file.
        ++number;
        // Has to come before the control character test, which would otherwise reject each line of
        // a file with CRLF endings.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (!isValidUtf8(line)) {
            diagnostics.error(path, number, "the line is not valid UTF-8 text");
            ok = false;
            continue;
        }
        // Without the cast, the bytes of non-ASCII letters would be negative where char is signed
        // and pass for control characters.
        const auto control
            = [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; };
        if (std::any_of(line.begin(), line.end(), control)) {
            diagnostics.error(path, number,
                "expected text and tabs, found a control character (write \\t or \\n in a text)");
            ok = false;
            continue;
        }
        if (line.front() == '%') {
            if (line != "%pending" || haveHeader) {
                diagnostics.error(path, number,
                    "expected the directive %pending before the header, found '" + std::string(line)
                        + "'");
                ok = false;
                continue;
            }
            m_pending = true;
            continue;
        }
        DataLine dataLine { number, splitCells(line) };
        if (!haveHeader) {
            m_header = std::move(dataLine);
            haveHeader = true;
            continue;
        }
        if (dataLine.cells.size() != m_header.cells.size()) {
            diagnostics.error(path, number,
                "expected " + std::to_string(m_header.cells.size()) + " cells, found "
                    + std::to_string(dataLine.cells.size()));
            ok = false;
            continue;
        }
        m_rows.push_back(std::move(dataLine));
    }
    if (!haveHeader) {
        // For empty text number is still 0, the line that stands for the whole file.
        diagnostics.error(path, number, "expected a header line naming the columns, found none");
        return false;
    }
    return ok;
}
