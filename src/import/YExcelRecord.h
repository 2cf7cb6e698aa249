#ifndef KVX_IMPORT_YEXCELRECORD_H
#define KVX_IMPORT_YEXCELRECORD_H

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace YExcel {

/// Codes of the BIFF8 records the reader decodes or steers by.
enum RecordCode : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kWindow1 = 0x003D,
    kTable = 0x0036,
    kFont = 0x0031,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kColInfo = 0x007D,
    kBoundSheet = 0x0085,
    kShrFmla = 0x00BC,
    kMulRK = 0x00BD,
    kMulBlank = 0x00BE,
    kRString = 0x00D6,
    kDBCell = 0x00D7,
    kXF = 0x00E0,
    kMergedCells = 0x00E5,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kDimensions = 0x0200,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRow = 0x0208,
    kIndex = 0x020B,
    kArray = 0x0221,
    kWindow2 = 0x023E,
    kRK = 0x027E,
    kStyle = 0x0293,
    kFormat = 0x041E,
    kShrFmla1 = 0x04BC,
    kBof = 0x0809,
};

/// One BIFF8 record as framed in a stream: a 4-byte header (code, body length), the body,
/// and the bodies of the CONTINUE records that directly follow it, joined on.
struct Record {
    std::uint16_t code = 0;
    /// Stream offset of the record's header.
    qsizetype offset = 0;
    /// The record's body with the CONTINUE bodies appended.
    QByteArray body;
    /// For each joined CONTINUE record, the body offset at which its data begins.
    std::vector<std::uint32_t> continuations;
    /// Bytes the record takes in the stream: headers and bodies, CONTINUE records included.
    std::uint32_t fullLength = 0;
};

} // namespace YExcel

#endif
