#include "cad/entities/RTextBasedData.h"
#include "cad/text/RFontRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// `count` characters of a label as the drawing interface writes them: every character as a
// "\U+hhhh" escape, words separated by "\U+0020".
std::string EscapedLabel(int count)
{
    const std::string words = "Frame 120x240 transit, 12 modules; ";
    std::string text;
    for (int i = 0; i < count; ++i) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\U+%04x",
            static_cast<unsigned char>(words[static_cast<std::size_t>(i) % words.size()]));
        text += escape;
    }
    return text;
}

// Every text and dimension label is laid out again after each change of a drawing; the
// wrapping width makes long texts break into lines.
void BM_TextLayout(benchmark::State& state)
{
    // The shipped fonts, read from the source tree as the program folder's "fonts".
    setenv("KVX_HOME", KVX_RESOURCES_DIR, 1);
    RFontRegistry::Init();
    RTextBasedData data(RVector(10, 20), RVector(10, 20), 2.5, 60, 0, 1, 1, 2, 1.0,
        EscapedLabel(static_cast<int>(state.range(0))), "standard", false, false, 0.3, false,
        false);
    for (auto _ : state) {
        data.update();
        benchmark::DoNotOptimize(data.getShapes(RBoundingBox(), false));
    }
    RFontRegistry::Clear();
}
BENCHMARK(BM_TextLayout)->Arg(12)->Arg(200);

} // namespace
