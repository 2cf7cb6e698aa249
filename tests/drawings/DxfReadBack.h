#ifndef KVX_TESTS_DRAWINGS_DXFREADBACK_H
#define KVX_TESTS_DRAWINGS_DXFREADBACK_H

#include <QString>

#include <map>
#include <string>
#include <vector>

/// "<type>\t<layer>" to count of the model space of a DXF file, as an independent reader
/// (ezdxf) reads it; empty when python3 with ezdxf is missing.
std::map<std::string, int> readBack(const QString& path);

/// What the independent reader's audit of a DXF file repaired and found wrong, a line each
/// ("fix <code> <message>", "error <code> <message>"); nothing when python3 with ezdxf is
/// missing (`available` false).
std::vector<std::string> auditFindings(const QString& path, bool& available);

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

/// Where the independent reader finds the model space's lines and texts.
struct DxfPlaces {
    struct Box {
        double minX = 0.0;
        double minY = 0.0;
        double maxX = 0.0;
        double maxY = 0.0;
    };
    /// The box of the LINEs of each layer that has some.
    std::map<std::string, Box> lines;
    struct Text {
        std::string layer;
        double x = 0.0;
        double y = 0.0;
        double height = 0.0;
        QString text;
    };
    /// Every MTEXT with its insertion point and character height.
    std::vector<Text> texts;
};
/// Reads them; nothing when python3 with ezdxf is missing (`available` false).
DxfPlaces readPlaces(const QString& path, bool& available);

#endif
