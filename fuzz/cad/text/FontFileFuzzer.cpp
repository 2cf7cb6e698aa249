// Feeds arbitrary bytes to the stroke font reader and places every glyph it finds.
#include "cad/text/RFont.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RFont font("fuzz.cxf");
    font.loadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    RShapeContainer target;
    for (const auto& entry : font.glyphs())
        font.addGlyph(entry.first, target, RVector(1, 2));
    target.ComputeBounds();
    return 0;
}
