/*
 * Writes small BIFF workbooks for the XLS import tests: a globals section that lists the sheets,
 * then the worksheets in the same order, all wrapped in a compound file.
 */
#include "TestWorkbooks.h"

#include "support/BiffWriter.h"
#include "support/CompoundFileBuilder.h"

#include <QString>

QByteArray xlsFileOf(const BiffWriter& stream)
{
    return CompoundFileBuilder().addStream(QStringLiteral("Workbook"), stream.data()).build();
}

QByteArray manySheetsWorkbook(int count, bool offsets)
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).codePage(1200);
    for (int i = 0; i < count; ++i)
        w.boundSheet(QStringLiteral("Лист %1").arg(i + 1));
    w.eof();
    for (int i = 0; i < count; ++i) {
        if (offsets)
            w.sheetStartsHere(i);
        w.bof(BiffWriter::kWorksheet).number(0, 0, i + 1).eof();
    }
    return xlsFileOf(w);
}

QByteArray sharedStringInEveryCellWorkbook(int cells, int characters)
{
    QString text;
    // The changing number keeps the repeats from being identical. The loop overshoots, and
    // truncate then cuts the text to exactly the requested length.
    while (text.size() < characters)
        text += QStringLiteral("Кабель ВВГнг(А)-LS 5х16 по трассе Т-%1; ").arg(text.size() % 97);
    text.truncate(characters);
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).codePage(1200);
    const int journal = w.boundSheet(QStringLiteral("Журнал"));
    w.sst({ text }).eof().sheetStartsHere(journal).bof(BiffWriter::kWorksheet);
    // Row numbers have 16 bits, so cells must not exceed 65536, or rows would wrap to 0.
    for (int row = 0; row < cells; ++row)
        w.labelSst(std::uint16_t(row), 0, 0);
    w.eof();
    return xlsFileOf(w);
}
