#ifndef KVX_BENCH_CAD_GENERATEDDXFDRAWING_H
#define KVX_BENCH_CAD_GENERATEDDXFDRAWING_H

// A generated drawing of 10,000 entities (lines, arcs, circles, closed polylines and texts on
// five layers), once as a document and once as a plain list the DXF library writes straight
// out, for the benchmarks of DXF writing and reading.

#include "cad/document/RDocument.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct GeneratedLine {
    double x1, y1, x2, y2;
};
struct GeneratedArc {
    double x, y, radius, start, end;
};
struct GeneratedCircle {
    double x, y, radius;
};
struct GeneratedRectangle {
    double x, y, width, height;
};
struct GeneratedText {
    double x, y, height;
    std::string text;
};
using GeneratedShape = std::variant<GeneratedLine, GeneratedArc, GeneratedCircle,
    GeneratedRectangle, GeneratedText>;

struct GeneratedDrawing {
    std::unique_ptr<RDocument> document;
    /// Each shape with its layer's name.
    std::vector<std::pair<std::string, GeneratedShape>> shapes;
    std::vector<std::string> layers;
};

/// The same 10,000 shapes as a drawing and as a plain list, made once.
const GeneratedDrawing& GeneratedDxfDrawing();

/// The DXF library's own writer calls on the plain list, through the file writer the exporter
/// uses (the library's numbers without a flush after each): header, the layer table and the
/// entities, nothing looked up. False when the file cannot be created.
bool WriteWithDxflib(const GeneratedDrawing& drawing, const std::string& path);

#endif
