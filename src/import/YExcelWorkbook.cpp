/*
 * Reads the workbook globals and sorts the records it keeps into the members of Workbook.
 * Workbook::Decode drives the walk from BOF to EOF, passes each kept record to the Decode of its
 * type, and asks listOf for the size of a list before it grows. Decoders of fonts, formats and
 * styles drop string errors, while those of sheets and shared strings return a message that the
 * walk places at the record. The code page is shared state: a string is decoded with the one set
 * when its record is reached.
 */
#include "import/YExcelWorkbook.h"

#include "import/YExcelByteReader.h"
#include "import/YExcelRecordStream.h"

#include <algorithm>
#include <optional>

namespace YExcel {

namespace {

// The number of records of one kind kept so far, and what the limit error calls them.
struct List {
    std::size_t count;
    QLatin1String name;
};

/// The list of `workbook` that a record of `code` joins, with its name in errors; none for
/// records kept alone.
std::optional<List> listOf(const Workbook& workbook, std::uint16_t code)
{
    switch (code) {
    case kBoundSheet:
        return List { workbook.boundSheets.size(), QLatin1String("sheets") };
    case kFont:
        return List { workbook.fonts.size(), QLatin1String("fonts") };
    case kXF:
        return List { workbook.xfs.size(), QLatin1String("cell formats") };
    case kStyle:
        return List { workbook.styles.size(), QLatin1String("styles") };
    case kFormat:
        return List { workbook.formats.size(), QLatin1String("number formats") };
    default:
        return std::nullopt;
    }
}

} // namespace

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
    // A format whose text is cut stays in the list with its index and the characters read before
    // the cut.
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
    // xfIndex has to be read first, because isBuiltIn tests its bit 15: 0x8000 is followed by an
    // identifier and a level of one byte each, 0x0010 by a name.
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
    // This covers the 6 bytes of fixed fields. The two-byte header of the name, which makes up the
    // 8 bytes in the message, is checked by NameString::Decode.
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
    // Emptied before the header is checked, so a second SST replaces the first and a body that is
    // too short leaves no strings behind.
    m_characters.clear();
    m_ends.clear();
    m_sixteenBit.clear();
    if (!body.ok()) {
        *error = QStringLiteral("expected a body of at least 8 bytes, found %1")
                     .arg(record.body.size());
        return false;
    }
    // Every string takes at least 3 bytes: a count the file overstates reserves no more.
    m_ends.reserve(std::min<qsizetype>(uniqueCount, body.remaining() / 3));
    // One object serves for all strings, since RichString::Decode resets it before reading.
    RichString string;
    // Ends at the declared count or at the end of the body, whichever comes first: a uniqueCount
    // of 5 over three whole strings gives a size of 3 and no error.
    while (size() < uniqueCount && body.remaining() > 0) {
        if (!string.Decode(body, record.continuations, codePage, error)) {
            *error = QStringLiteral("string %1: ").arg(size()) + *error;
            return false;
        }
        append(string.text, string.isSixteenBit());
    }
    // Gives back the spare capacity that growing by appends has left, as the text is complete now.
    m_characters.squeeze();
    return true;
}

// m_ends and m_sixteenBit must grow together, one entry per string. Appending "ab", an empty
// string and "cde" gives the characters "abcde" and the ends 2, 2, 5.
void Workbook::SharedStringTable::append(QStringView text, bool sixteenBit)
{
    m_characters += text;
    m_ends.push_back(m_characters.size());
    m_sixteenBit.push_back(sixteenBit);
}

// A string starts where the one before it ends: with ends 2, 2, 5, index 2 gives the 3 characters
// from 2 on, and index 1 gives an empty view. The view points into m_characters, so it must not be
// used after a later append or Decode.
QStringView Workbook::SharedStringTable::text(std::size_t index) const
{
    const qsizetype start = index == 0 ? 0 : m_ends[index - 1];
    return QStringView(m_characters).sliced(start, m_ends[index] - start);
}

bool Workbook::SharedStringTable::check(
    std::uint32_t index, int row, int column, QString* error) const
{
    // With an empty table no index passes. The message below counts rows and columns from 1,
    // though the arguments count from 0.
    if (index < size())
        return true;
    *error = QStringLiteral("row %1, column %2: expected a shared-string index below %3, "
                            "found %4")
                 .arg(row + 1)
                 .arg(column + 1)
                 .arg(size())
                 .arg(index);
    return false;
}

qsizetype Workbook::Decode(RecordStream& stream, qsizetype offset)
{
    Record record;
    QString error;
    qsizetype position = offset;
    while (true) {
        // Tested ahead of read, so that a stream without an EOF gets an error that says so.
        if (!stream.codeAt(position)) {
            stream.failAt(position,
                QStringLiteral("expected the EOF record of the workbook "
                               "globals, found the end of the stream"));
            return -1;
        }
        if (!stream.read(position, record))
            return -1;
        // Moved on before the switch, so that the length returned at EOF includes the EOF record
        // itself.
        position += record.fullLength;
        // Checked before the record is decoded, so a list never grows past kMaxListed: entry 65536
        // is still taken and the next one is refused.
        if (const auto list = listOf(*this, record.code); list && list->count >= kMaxListed) {
            stream.fail(record,
                QStringLiteral("the workbook lists more than %1 %2, more than an import takes")
                    .arg(kMaxListed)
                    .arg(list->name));
            return -1;
        }
        switch (record.code) {
        case kBof:
            bof.Decode(record);
            break;
        case kWindow1:
            window1.Decode(record);
            break;
        // Affects only the strings decoded from here on; names already decoded keep their text.
        case kCodePage:
            codePage = CodePage(ByteReader::u16At(record.body, 0));
            break;
        case kFont:
            // A short record still gets an entry, which keeps the positions in the list equal to
            // the order in the file.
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
            // The entry is added before it is decoded, so after a failure the list ends with a
            // partly read sheet and should not be used.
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
