#ifndef KVX_TESTS_DRAWINGS_DXFREADBACK_H
#define KVX_TESTS_DRAWINGS_DXFREADBACK_H

#include <QString>

#include <map>
#include <string>
#include <vector>

/// "<type>\t<layer>" to count of the model space of a DXF file, as an independent reader
/// (ezdxf) reads it; empty when python3 with ezdxf is missing.
std::map<std::string, int> readBack(const QString& path);

/// What the independent reader finds in a DXF file beyond counts.
struct DxfTextsAndDimensions {
    /// The types of the entities its audit took out.
    std::vector<std::string> removed;
    /// The plain texts of the model space's MTEXTs, sorted.
    std::vector<QString> texts;
    /// The measurements of the model space's dimensions, sorted.
    std::vector<double> measurements;
};
/// Reads them; nothing when python3 with ezdxf is missing (`available` false).
DxfTextsAndDimensions readTextsAndDimensions(const QString& path, bool& available);

#endif
