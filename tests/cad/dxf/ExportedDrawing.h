#ifndef KVX_TESTS_CAD_DXF_EXPORTEDDRAWING_H
#define KVX_TESTS_CAD_DXF_EXPORTEDDRAWING_H

// A drawing holding every kind of entity the DXF exporter writes, on layers of Cyrillic and
// Latin names (one frozen and locked), with a dashed linetype, a block holding a nested
// insert, an insert carrying an attribute, and named variables of each type; and a reader of
// the group codes of a written file.
//
// The drawing is one as read from a Russian drawing file: its names are code page 1251 bytes,
// which its $DWGCODEPAGE declares, and its texts are escaped to ASCII as the program writes
// them.

#include "cad/document/RDocument.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// One record of a DXF file: its type (the value of its 0 group) and its groups in order.
struct DxfRecord {
    std::string type;
    std::vector<std::pair<int, std::string>> groups;

    /// The values of every group with `code`, in order.
    std::vector<std::string> values(int code) const;
    /// The first value with `code`; empty when there is none.
    std::string value(int code) const;
    double number(int code) const;
};

/// The code page 1251 bytes of UTF-8 text made of ASCII and Cyrillic letters.
std::string Cp1251(const std::string& utf8);

/// The records of a DXF file in order (the section and table markers included).
std::vector<DxfRecord> ReadDxfRecords(const std::string& path);
/// The records of that type.
std::vector<DxfRecord> RecordsOfType(const std::vector<DxfRecord>& records, const std::string& type);

/// The drawing, made in a fresh document.
struct ExportedDrawing {
    ExportedDrawing();

    std::unique_ptr<RDocument> document;
    /// A PNG of 64 × 48 pixels in the program folder, placed by the image entity.
    std::string imagePath;

    /// "<scope>\t<DXF type>\t<layer>\t<count>" lines, sorted, of what the exporter writes:
    /// scope "model" for the model space, "block" for the entities of the named blocks. R12
    /// files hold only the kinds R12 knows.
    std::string ExpectedCounts(bool r12) const;
};

#endif
