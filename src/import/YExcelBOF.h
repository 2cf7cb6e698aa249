#ifndef KVX_IMPORT_YEXCELBOF_H
#define KVX_IMPORT_YEXCELBOF_H

#include <cstdint>

namespace YExcel {

struct Record;

/// The BOF record that opens every substream of a BIFF8 stream. Its type steers the walk;
/// the other fields are kept as read. Fields beyond a short body read as 0.
struct BOF {
    static constexpr std::uint16_t kWorkbookGlobals = 0x0005;
    static constexpr std::uint16_t kWorksheet = 0x0010;

    void Decode(const Record& record);

    std::uint16_t version = 0;
    std::uint16_t type = 0;
    std::uint16_t buildIdentifier = 0;
    std::uint16_t buildYear = 0;
    std::uint32_t historyFlags = 0;
    std::uint32_t lowestVersion = 0;
};

} // namespace YExcel

#endif
