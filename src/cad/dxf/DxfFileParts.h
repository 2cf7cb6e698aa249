#ifndef KVX_CAD_DXF_DXFFILEPARTS_H
#define KVX_CAD_DXF_DXFFILEPARTS_H

#include "cad/dxf/DxfFileWriter.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

/// The pieces of a DXF file that are written before the file itself, because the tables and
/// sections that come first in the file are known only once the drawing is written whole:
/// the text styles of the STYLE table, the blocks of the dimensions, the model space's
/// entities and the image definitions. Each is a file of its own beside the target, which the
/// file's writer copies in at its place; so a drawing made and written piece by piece is held
/// in memory only a piece at a time. The parts are deleted with the object.
class DxfFileParts {
public:
    enum Part { TextStyles, DimensionBlocks, Entities, ImageDefinitions, PartCount };

    DxfFileParts() = default;
    ~DxfFileParts();
    DxfFileParts(const DxfFileParts&) = delete;
    DxfFileParts& operator=(const DxfFileParts&) = delete;

    /// Creates the parts, named after `baseName` (a name in the target's folder); false when
    /// one cannot be created, and then none is left.
    bool Open(const std::string& baseName, DL_Codes::version version);
    DxfFileWriter& Writer(Part part) { return *m_writers[part]; }
    const std::string& Path(Part part) const { return m_paths[part]; }
    /// Closes every part; true when all were written whole.
    bool Close();
    /// The first number a part refused, as DxfFileWriter::FirstRefused tells it.
    std::optional<std::string> FirstRefused() const;

private:
    /// Closes and deletes the parts.
    void Remove();

    std::array<std::string, PartCount> m_paths;
    std::array<std::unique_ptr<DxfFileWriter>, PartCount> m_writers;
};

#endif
