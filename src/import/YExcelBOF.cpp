/*
 * Decodes a BOF record by reading its fields in the order they lie in the body; reordering the
 * statements misassigns them.
 */
#include "import/YExcelBOF.h"

#include "import/YExcelByteReader.h"
#include "import/YExcelRecord.h"

namespace YExcel {

void BOF::Decode(const Record& record)
{
    ByteReader body(record.body);
    version = body.u16();
    type = body.u16();
    buildIdentifier = body.u16();
    buildYear = body.u16();
    historyFlags = body.u32();
    lowestVersion = body.u32();
}

} // namespace YExcel
