#ifndef KVX_REPORTS_CCOMMONREPORT_H
#define KVX_REPORTS_CCOMMONREPORT_H

#include <QString>

#include <array>

/// Where the rows of a specification or report go: a printed page or a worksheet. A row is
/// up to eight column texts, which the row generator fills directly before it asks for the
/// row. Whether a sink empties the texts after a row is the sink's own choice. `draw` clear
/// asks a sink that lays rows out to measure them only.
class CCommonReport {
public:
    static constexpr int ColumnCount = 8;

    virtual ~CCommonReport() = default;

    virtual void WriteRow(int draw) = 0;
    virtual void WriteSeparator(int draw) = 0;

    /// Column texts 0 to 7: for a specification row the name, the material, the weight of
    /// the row and the quantity with its unit; columns 4 to 7 serve the other reports.
    std::array<QString, ColumnCount> columns;
};

#endif
