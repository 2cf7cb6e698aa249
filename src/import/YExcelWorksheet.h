#ifndef KVX_IMPORT_YEXCELWORKSHEET_H
#define KVX_IMPORT_YEXCELWORKSHEET_H

#include "import/YExcelBOF.h"
#include "import/YExcelRichString.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace YExcel {

class CellSink;
class CodePage;
struct Record;
class RecordStream;

/// One worksheet substream of a BIFF8 stream: the records the reader keeps, in file order.
/// Records kept only as read (INDEX, COLINFO, DIMENSIONS, ROW, DBCELL, WINDOW2) decode
/// leniently, fields beyond a short body reading as 0; cell records and MERGEDCELLS must hold
/// all their fields, and their columns must lie in the 256 columns of a BIFF8 sheet.
struct Worksheet {
    struct Index {
        void Decode(const Record& record);

        std::uint32_t reserved = 0;
        std::uint32_t firstRow = 0;
        std::uint32_t rowAfterLast = 0;
        std::uint32_t defaultColumnWidthOffset = 0;
        /// The DBCELL offsets the body holds.
        std::vector<std::uint32_t> dbCellOffsets;
    };

    struct ColInfo {
        void Decode(const Record& record);

        std::uint16_t firstColumn = 0;
        std::uint16_t lastColumn = 0;
        std::uint16_t width = 0;
        std::uint16_t xfIndex = 0;
        std::uint16_t options = 0;
        std::uint16_t reserved = 0;
    };
    using ColInfos = std::vector<ColInfo>;

    struct Dimensions {
        void Decode(const Record& record);

        std::uint32_t firstRow = 0;
        std::uint32_t rowAfterLast = 0;
        std::uint16_t firstColumn = 0;
        std::uint16_t columnAfterLast = 0;
        std::uint16_t reserved = 0;
    };

    struct Window2 {
        void Decode(const Record& record);

        std::uint16_t options = 0;
        std::uint16_t firstVisibleRow = 0;
        std::uint16_t firstVisibleColumn = 0;
        std::uint16_t gridColourIndex = 0;
        std::uint16_t reserved = 0;
        std::uint16_t pageBreakZoom = 0;
        std::uint16_t normalZoom = 0;
        std::uint32_t reserved2 = 0;
    };

    struct MergedCells {
        struct MergedCell {
            std::uint16_t firstRow = 0;
            std::uint16_t lastRow = 0;
            std::uint16_t firstColumn = 0;
            std::uint16_t lastColumn = 0;
        };

        /// Appends the ranges of one MERGEDCELLS record.
        bool Decode(const Record& record, QString* error);

        std::vector<MergedCell> ranges;
    };

    struct CellTable {
        struct RowBlock {
            /// One cell record.
            struct CellBlock {
                /// The fields every single-cell record begins with.
                struct Cell {
                    std::uint16_t row = 0;
                    std::uint16_t column = 0;
                    std::uint16_t xfIndex = 0;
                };
                struct Blank : Cell {
                    bool Decode(const Record& record, QString* error);
                };
                struct BoolErr : Cell {
                    bool Decode(const Record& record, QString* error);
                    std::uint8_t value = 0;
                    std::uint8_t isError = 0;
                };
                struct LabelSST : Cell {
                    bool Decode(const Record& record, QString* error);
                    std::uint32_t sstIndex = 0;
                };
                /// LABEL and RSTRING: a text stored in the cell record itself.
                struct Label : Cell {
                    bool Decode(const Record& record, const CodePage& codePage, QString* error);
                    RichString text;
                };
                struct Number : Cell {
                    bool Decode(const Record& record, QString* error);
                    double value = 0;
                };
                struct RK : Cell {
                    bool Decode(const Record& record, QString* error);
                    std::uint32_t rk = 0;
                };
                struct MulBlank {
                    bool Decode(const Record& record, QString* error);
                    std::uint16_t row = 0;
                    std::uint16_t column = 0;
                    std::uint16_t lastColumn = 0;
                    std::vector<std::uint16_t> xfIndexes;
                };
                struct MulRK {
                    struct Entry {
                        std::uint16_t xfIndex = 0;
                        std::uint32_t rk = 0;
                    };
                    bool Decode(const Record& record, QString* error);
                    std::uint16_t row = 0;
                    std::uint16_t column = 0;
                    std::uint16_t lastColumn = 0;
                    std::vector<Entry> entries;
                };
                /// A formula with its cached result and the records attached to it: a shared
                /// formula (SHRFMLA under either code), ARRAY or TABLE, then the STRING that
                /// holds a text result.
                struct Formula : Cell {
                    /// The cells a shared formula, ARRAY or TABLE record covers.
                    struct CellRange {
                        std::uint16_t firstRow = 0;
                        std::uint16_t lastRow = 0;
                        std::uint8_t firstColumn = 0;
                        std::uint8_t lastColumn = 0;
                    };
                    struct ShrFmla : CellRange {
                        void Decode(const Record& record);
                        std::uint16_t reserved = 0;
                        QByteArray expression;
                    };
                    struct Array : CellRange {
                        void Decode(const Record& record);
                        std::uint16_t options = 0;
                        std::uint32_t reserved = 0;
                        QByteArray expression;
                    };
                    struct Table : CellRange {
                        void Decode(const Record& record);
                        std::uint16_t options = 0;
                        std::uint16_t firstInputRow = 0;
                        std::uint16_t firstInputColumn = 0;
                        std::uint16_t secondInputRow = 0;
                        std::uint16_t secondInputColumn = 0;
                    };
                    /// A text result. Characters beyond the body are left out.
                    struct String {
                        void Decode(const Record& record, const CodePage& codePage);
                        QString text;
                    };

                    static constexpr std::uint16_t kNoAttachedRecord = 0xFFFF;

                    bool Decode(const Record& record, QString* error);
                    /// Takes the record that follows the FORMULA when it is a shared formula,
                    /// ARRAY or TABLE; false for any other record.
                    bool DecodeAttached(const Record& record);

                    std::array<std::uint8_t, 8> result {};
                    std::uint16_t options = 0;
                    std::uint32_t reserved = 0;
                    QByteArray expression;
                    std::uint16_t attachedCode = kNoAttachedRecord;
                    std::variant<std::monostate, ShrFmla, Array, Table> attached;
                    std::optional<String> string;
                };

                std::uint16_t row() const;
                /// The record's column; the first column for MULRK and MULBLANK.
                std::uint16_t column() const;

                /// The record's code; 0xFFFF for an empty holder.
                std::uint16_t code = 0xFFFF;
                std::variant<std::monostate, Formula, MulRK, MulBlank, LabelSST, Label, Blank,
                    Number, BoolErr, RK>
                    record;
            };
        };
    };

    /// Reads the worksheet substream whose BOF is at `offset` up to its EOF, handing every
    /// cell record to `cells` as it is read, so that what the worksheet keeps does not grow
    /// with its cells. Cell records are read wherever they stand; substreams nested in the
    /// worksheet (embedded charts) are stepped over. Returns the bytes consumed, or -1 with
    /// the stream's error.
    qsizetype Decode(
        RecordStream& stream, qsizetype offset, const CodePage& codePage, CellSink& cells);

    /// Stream offset of the worksheet's BOF, which its BOUNDSHEET record names.
    qsizetype streamOffset = 0;
    BOF bof;
    Index index;
    ColInfos colInfos;
    Dimensions dimensions;
    Window2 window2;
    MergedCells mergedCells;
};

/// Takes the cell records of a worksheet one by one, in file order, as its parse reads them.
class CellSink {
public:
    virtual ~CellSink() = default;
    virtual void take(const Worksheet::CellTable::RowBlock::CellBlock& cell) = 0;
};

} // namespace YExcel

#endif
