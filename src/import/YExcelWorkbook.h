#ifndef KVX_IMPORT_YEXCELWORKBOOK_H
#define KVX_IMPORT_YEXCELWORKBOOK_H

#include "import/YExcelBOF.h"
#include "import/YExcelCodePage.h"
#include "import/YExcelNameString.h"
#include "import/YExcelRichString.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace YExcel {

struct Record;
class RecordStream;

/// The workbook globals substream of a BIFF8 stream: the records the reader keeps, in file
/// order. Records kept only as read (WINDOW1, FONT, FORMAT, XF, STYLE) decode leniently,
/// fields beyond a short body reading as 0; the records that give sheet names and cell texts
/// (BOUNDSHEET, SST) must be whole.
struct Workbook {
    struct Window1 {
        void Decode(const Record& record);

        std::uint16_t horizontalPosition = 0;
        std::uint16_t verticalPosition = 0;
        std::uint16_t width = 0;
        std::uint16_t height = 0;
        std::uint16_t options = 0;
        std::uint16_t activeSheet = 0;
        std::uint16_t firstVisibleTab = 0;
        std::uint16_t selectedSheets = 0;
        std::uint16_t tabBarWidth = 0;
    };

    struct Font {
        void Decode(const Record& record, const CodePage& codePage);

        std::uint16_t height = 0;
        std::uint16_t options = 0;
        std::uint16_t colourIndex = 0;
        std::uint16_t weight = 0;
        std::uint16_t escapement = 0;
        std::uint8_t underline = 0;
        std::uint8_t family = 0;
        std::uint8_t characterSet = 0;
        std::uint8_t reserved = 0;
        NameString name;
    };

    struct Format {
        void Decode(const Record& record, const CodePage& codePage);

        std::uint16_t index = 0;
        RichString text;
    };

    struct XF {
        void Decode(const Record& record);

        std::uint16_t fontIndex = 0;
        std::uint16_t formatIndex = 0;
        std::uint16_t typeAndProtection = 0;
        std::uint8_t alignment = 0;
        std::uint8_t rotation = 0;
        std::uint8_t indentation = 0;
        std::uint8_t usedAttributes = 0;
        std::uint32_t borderLines = 0;
        std::uint32_t borderColoursAndFill = 0;
        std::uint16_t fillColours = 0;
    };

    /// A built-in style (bit 15 of the XF field) has an identifier and a level; a
    /// user-defined one has a name.
    struct Style {
        void Decode(const Record& record, const CodePage& codePage);
        bool isBuiltIn() const { return xfIndex & 0x8000; }

        std::uint16_t xfIndex = 0;
        std::uint8_t builtInIdentifier = 0;
        std::uint8_t outlineLevel = 0;
        RichString name;
    };

    struct BoundSheet {
        static constexpr std::uint8_t kWorksheet = 0;

        bool Decode(const Record& record, const CodePage& codePage, QString* error);

        /// Stream offset of the sheet's BOF.
        std::uint32_t streamOffset = 0;
        std::uint8_t visibility = 0;
        std::uint8_t sheetType = 0;
        NameString name;
    };

    /// The shared strings (SST), addressed by LABELSST cells from 0. Strings may continue in
    /// CONTINUE records. A unique count larger than the strings the record holds keeps the
    /// strings present; a string cut inside its characters is an error. The characters of
    /// all strings are kept in one text, so that a string costs little more than its
    /// characters however short it is.
    class SharedStringTable {
    public:
        bool Decode(const Record& record, const CodePage& codePage, QString* error);

        /// Appends a string: its text, and whether the file stores it with 16-bit characters.
        void append(QStringView text, bool sixteenBit);

        std::size_t size() const { return m_ends.size(); }
        /// The text of the string at `index`, which must be below size().
        QStringView text(std::size_t index) const;
        bool isSixteenBit(std::size_t index) const { return m_sixteenBit[index]; }

        /// Whether `index` names a string of the table; otherwise false, with `error` saying
        /// so for the cell at `row` and `column` (from 0) that names it.
        bool check(std::uint32_t index, int row, int column, QString* error) const;

        std::uint32_t totalCount = 0;
        std::uint32_t uniqueCount = 0;

    private:
        QString m_characters;
        /// Where each string ends in m_characters.
        std::vector<qsizetype> m_ends;
        std::vector<bool> m_sixteenBit;
    };

    /// The index into the shared strings (EXTSST) that lets a writer's reader seek a string.
    /// This reader reads the strings in order and skips the record, so it stays empty.
    struct ExtSST {
        struct Bucket {
            std::uint32_t streamOffset = 0;
            std::uint16_t recordOffset = 0;
            std::uint16_t reserved = 0;
        };

        std::uint16_t stringsPerBucket = 0;
        std::vector<Bucket> buckets;
    };

    /// The most records of one kind the globals may list (sheets, fonts, cell formats,
    /// styles, number formats): far more than a workbook has, as the cell limit of an import
    /// is far more than a journal has, and a bound on what a hostile one can make the reader
    /// keep. A workbook that lists more is refused.
    static constexpr std::size_t kMaxListed = 65536;

    /// Reads the globals substream whose BOF is at `offset` up to its EOF. Returns the bytes
    /// consumed, or -1 with the stream's error.
    qsizetype Decode(RecordStream& stream, qsizetype offset);

    BOF bof;
    Window1 window1;
    std::vector<Font> fonts;
    std::vector<XF> xfs;
    std::vector<Style> styles;
    std::vector<Format> formats;
    std::vector<BoundSheet> boundSheets;
    SharedStringTable sharedStrings;
    ExtSST extSst;
    /// From the CODEPAGE record; 8-bit characters of later records are read in it.
    CodePage codePage;
};

} // namespace YExcel

#endif
