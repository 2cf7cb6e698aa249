#include "import/YExcelWorkbook.h"

#include "import/YExcelByteReader.h"
#include "import/YExcelRecordStream.h"

#include <algorithm>

namespace YExcel {

void Workbook::Window1::Decode(const Record& record)
{
    ByteReader body(record.body);
    horizontalPosition = body.u16();
    verticalPosition = body.u16();
    width = body.u16();
    height = body.u16();
    options = body.u16();
    activeSheet = body.u16();
    firstVisibleTab = body.u16();
    selectedSheets = body.u16();
    tabBarWidth = body.u16();
}

void Workbook::Font::Decode(const Record& record, const CodePage& codePage)
{
    ByteReader body(record.body);
    height = body.u16();
    options = body.u16();
    colourIndex = body.u16();
    weight = body.u16();
    escapement = body.u16();
    underline = body.u8();
    family = body.u8();
    characterSet = body.u8();
    reserved = body.u8();
    QString ignored; // a cut name keeps the characters present
    name.Decode(body, codePage, &ignored);
}

void Workbook::Format::Decode(const Record& record, const CodePage& codePage)
{
    ByteReader body(record.body);
    index = body.u16();
    QString ignored;
    text.Decode(body, record.continuations, codePage, &ignored);
}

void Workbook::XF::Decode(const Record& record)
{
    ByteReader body(record.body);
    fontIndex = body.u16();
    formatIndex = body.u16();
    typeAndProtection = body.u16();
    alignment = body.u8();
    rotation = body.u8();
    indentation = body.u8();
    usedAttributes = body.u8();
    borderLines = body.u32();
    borderColoursAndFill = body.u32();
    fillColours = body.u16();
}

void Workbook::Style::Decode(const Record& record, const CodePage& codePage)
{
    ByteReader body(record.body);
    xfIndex = body.u16();
    if (isBuiltIn()) {
        builtInIdentifier = body.u8();
        outlineLevel = body.u8();
        return;
    }
    QString ignored;
    name.Decode(body, record.continuations, codePage, &ignored);
}

bool Workbook::BoundSheet::Decode(const Record& record, const CodePage& codePage, QString* error)
{
    ByteReader body(record.body);
    streamOffset = body.u32();
    visibility = body.u8();
    sheetType = body.u8();
    if (!body.ok()) {
        *error = QStringLiteral("expected a body of at least 8 bytes, found %1")
                     .arg(record.body.size());
        return false;
    }
    if (name.Decode(body, codePage, error))
        return true;
    *error = QStringLiteral("sheet name: ") + *error;
    return false;
}

bool Workbook::SharedStringTable::Decode(
    const Record& record, const CodePage& codePage, QString* error)
{
    ByteReader body(record.body);
    totalCount = body.u32();
    uniqueCount = body.u32();
    strings.clear();
    if (!body.ok()) {
        *error = QStringLiteral("expected a body of at least 8 bytes, found %1")
                     .arg(record.body.size());
        return false;
    }
    // Every string takes at least 3 bytes: a count the file overstates reserves no more.
    strings.reserve(std::min<qsizetype>(uniqueCount, body.remaining() / 3));
    while (strings.size() < uniqueCount && body.remaining() > 0) {
        if (!strings.emplace_back().Decode(body, record.continuations, codePage, error)) {
            *error = QStringLiteral("string %1: ").arg(strings.size() - 1) + *error;
            return false;
        }
    }
    return true;
}

qsizetype Workbook::Decode(RecordStream& stream, qsizetype offset)
{
    Record record;
    QString error;
    qsizetype position = offset;
    while (true) {
        if (!stream.codeAt(position)) {
            stream.failAt(position,
                QStringLiteral("expected the EOF record of the workbook "
                               "globals, found the end of the stream"));
            return -1;
        }
        if (!stream.read(position, record))
            return -1;
        position += record.fullLength;
        switch (record.code) {
        case kBof:
            bof.Decode(record);
            break;
        case kWindow1:
            window1.Decode(record);
            break;
        case kCodePage:
            codePage = CodePage(ByteReader::u16At(record.body, 0));
            break;
        case kFont:
            fonts.emplace_back().Decode(record, codePage);
            break;
        case kXF:
            xfs.emplace_back().Decode(record);
            break;
        case kStyle:
            styles.emplace_back().Decode(record, codePage);
            break;
        case kFormat:
            formats.emplace_back().Decode(record, codePage);
            break;
        case kBoundSheet:
            if (!boundSheets.emplace_back().Decode(record, codePage, &error)) {
                stream.fail(record, error);
                return -1;
            }
            break;
        case kSst:
            if (!sharedStrings.Decode(record, codePage, &error)) {
                stream.fail(record, error);
                return -1;
            }
            break;
        case kEof:
            return position - offset;
        default:
            break;
        }
    }
}

} // namespace YExcel
