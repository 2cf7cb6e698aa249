// Feeds arbitrary bytes to the linetype file reader and uses every pattern it returns.
#include "cad/linetypes/RLinetypeFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto& [name, pattern] : ReadLinetypeText(text, true, "fuzz.lin", &error)) {
        pattern.GetLabel();
        pattern.BestStartOffset(100);
        pattern.ScaleBy(0.5);
        pattern.BestStartOffset(name.size());
    }
    return 0;
}
