#ifndef KVX_TESTS_CATALOGUE_CATALOGUECOUNTS_H
#define KVX_TESTS_CATALOGUE_CATALOGUECOUNTS_H

#include "catalogue/builtin/BuiltinCatalogue.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

/// Helpers of the tests that read the built-in catalogue as a whole.
namespace CatalogueCounts {

/// The built-in catalogue, generated once per test program.
inline const BuiltinCatalogue& builtIn()
{
    static const BuiltinCatalogue catalogue = BuiltinCatalogue::generated();
    return catalogue;
}

/// How often each value occurs.
template <typename Value> using Tally = std::map<Value, int>;

/// The entries of a fixed list before its end marker.
template <std::size_t N>
std::vector<int> entries(const std::array<std::int32_t, N>& list, int terminator)
{
    std::vector<int> result;
    for (std::size_t i = 0; i < N && list[i] != terminator; ++i)
        result.push_back(list[i]);
    return result;
}

/// Characters of a UTF-8 constant (Cyrillic letters count one each).
inline int characters(const char* utf8)
{
    return utf8 ? static_cast<int>(QString::fromUtf8(utf8).size()) : 0;
}

inline bool isEmpty(const char* text)
{
    return !text || !*text;
}

/// The module tables in catalogue order with their names.
inline std::vector<std::pair<const char*, const BuiltinTable<ModuleRecord>*>> moduleTables(
    const BuiltinCatalogue& catalogue)
{
    return { { "ModuleTable0", &catalogue.ModuleTable0 },
        { "ModuleTable1", &catalogue.ModuleTable1 }, { "ModuleTable2", &catalogue.ModuleTable2 },
        { "ModuleTable3", &catalogue.ModuleTable3 }, { "ModuleTable7", &catalogue.ModuleTable7 },
        { "ModuleTable9", &catalogue.ModuleTable9 } };
}

/// The draft positions of a frame, both ranges.
inline std::vector<int> framePositions(const FrameRecord& frame)
{
    std::vector<int> positions;
    for (int p = frame.FirstDraftIndex; p < frame.EndDraftIndex; ++p)
        positions.push_back(p);
    if (frame.SecondFirstDraftIndex > 0 && frame.SecondEndDraftIndex > 0) {
        for (int p = frame.SecondFirstDraftIndex; p < frame.SecondEndDraftIndex; ++p)
            positions.push_back(p);
    }
    return positions;
}

} // namespace CatalogueCounts

#endif
