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
    /// strings present; a string cut inside its characters is an error.
    struct SharedStringTable {
        bool Decode(const Record& record, const CodePage& codePage, QString* error);

        std::uint32_t totalCount = 0;
        std::uint32_t uniqueCount = 0;
        std::vector<RichString> strings;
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
