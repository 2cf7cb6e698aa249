#ifndef KVX_CAD_DXF_RDXFEXPORTER_H
#define KVX_CAD_DXF_RDXFEXPORTER_H

#include "cad/import_export/RFileExporter.h"

#include <dxflib/dl_attributes.h>
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_entities.h>

#include <map>
#include <memory>
#include <set>
#include <string>

class DxfFileParts;
class DxfFileWriter;

class RBlock;
class RDimensionEntity;
class REntity;
class RHatchEntity;
class RImageEntity;
class RLayer;
class RPolyline;
class RTextBasedData;
class RTextBasedEntity;

/// Writes a whole drawing into one ASCII DXF file through the DXF library: R2000, or R12 when
/// the format name says "R12". It walks the document itself, section by section (header
/// variables, the tables, the blocks, the model-space entities in draw order, the objects
/// with the drawing's named variables and the image definitions); the shape export of its
/// base is not used.
///
/// The model space may also be written in parts, for a drawing made and dropped piece by
/// piece: the entities the model space holds at each `WritePart`, one part after another,
/// and the rest of the file as the document stands at `FinishParts`. What a part writes that
/// comes early in the file (text styles, dimension blocks) or late (image definitions) waits
/// in files beside the target (DxfFileParts); so memory holds one part at a time. A whole
/// export is the same with one part.
///
/// The file is written under a temporary name in the target's folder and renamed over the
/// target only once it is complete, so a failed export leaves an earlier file as it was. An
/// exporter serves one thread at a time; exporters share no state.
class RDxfExporter : public RFileExporter {
public:
    explicit RDxfExporter(RDocument* document);
    /// Throws away the parts of a file not finished.
    ~RDxfExporter() override;

    /// `fileName` when it contains ".dxf" (that case) anywhere, else `fileName` + ".dxf".
    std::string CorrectedFileName(const std::string& fileName,
        const std::string& nameFilter) override;
    /// Writes the document into `fileName`; with `setFileName` the document takes the name
    /// once the file stands under it. True when the whole file was written and stands under
    /// that name.
    bool ExportFile(const std::string& fileName, const std::string& formatName,
        bool setFileName) override;

    /// Starts a file written in parts into `fileName` (format as for ExportFile); false when
    /// the parts cannot be made in its folder.
    bool BeginParts(const std::string& fileName, const std::string& formatName);
    /// Writes the entities the model space holds now; the document may drop them afterwards.
    /// Nothing unless parts were begun.
    void WritePart();
    /// Writes the file: header, tables and blocks as the document holds them now, the parts
    /// written, the objects; with `setFileName` the document takes the file's name once the
    /// file stands under it. True when the whole file was written and stands under that
    /// name. The parts are gone afterwards either way.
    bool FinishParts(bool setFileName);
    /// Throws away the parts begun, writing nothing.
    void AbandonParts();

    // The shape primitives are not used by this exporter.
    void ExportLineSegment(const RLine& line, double angle) override;
    void ExportXLine(const RXLine& xline) override;
    void ExportRay(const RRay& ray) override;
    void ExportPoint(const RPoint& point) override;
    void ExportArcSegment(const RArc& arc, bool allowForZeroLength) override;
    void ExportTriangle(const RTriangle& triangle) override;

private:
    bool isR12() { return m_dxf.getVersion() == DL_Codes::AC1009; }
    /// Goes on writing with `writer`, which continues the handles of the writer at hand.
    void writeWith(DxfFileWriter& writer);
    /// Gives the entities of `ids` their text styles (written into the parts), dimension
    /// block names and dimension blocks (written into the parts), and gathers the
    /// attributes of their block references.
    void prepareEntities(const std::set<int>& ids);
    /// The image definitions of the images of `ids` written since the last call.
    void writeImageDefinitions(const std::set<int>& ids);
    /// Every section of the file through the file's writer, the parts copied in at their
    /// place; `inBlocks` are the entities of the blocks, prepared last.
    void writeFile(const std::set<int>& inBlocks);
    /// The header variables the document holds that the file's version knows.
    void WriteVariables();
    void WriteLinetype(const RDashPattern& pattern);
    void WriteLayer(const RLayer& layer);
    /// The table header of LTYPE, LAYER, STYLE or APPID, with its fixed handle in R2000.
    void writeTableHeader(const char* name, int handle, int count);
    /// The STYLE table: the standard style and those of the texts.
    void writeStyles();
    /// A new STYLE record "textstyle<n>" for one text entity.
    DL_StyleData StyleForText(const RTextBasedEntity& entity);
    /// The STYLE name written for that entity; empty for any other.
    std::string StyleNameOf(const REntity& entity) const;
    void WriteBlock(const RBlock& block);
    /// A walk of the entities of `ids` before any is written: gives every dimension that will
    /// be written the name "*D<n>" of the anonymous block that holds its geometry, and gathers
    /// the attributes of every block reference.
    void indexEntities(const std::set<int>& ids);
    void writeObjects(const std::set<int>& inBlocks);

    // The entity writers (RDxfExporterEntities.cpp).
    void WriteEntityById(int entityId);
    void WriteEntity(const REntity& entity);
    DL_Attributes EntityAttributes(const REntity& entity) const;
    DL_TextData TextData(const RTextBasedData& data, const std::string& style) const;
    void WritePolylineShape(const RPolyline& polyline, bool polylineGen);
    void writeSpline(const REntity& entity);
    void writeSolid(const REntity& entity, bool trace);
    void WriteText(const RTextBasedEntity& entity);
    void WriteMText(const RTextBasedEntity& entity);
    /// An MTEXT record of the text data with the current attributes.
    void writeMTextOf(const RTextBasedData& data, const std::string& style);
    /// An insert of a block the document holds, followed by its attributes.
    void writeInsert(const REntity& entity);
    void writeAttributesOf(const REntity& insert);
    void WriteDimension(const RDimensionEntity& entity);
    /// The anonymous block `name` of the dimension's geometry as the dimension draws it: its
    /// lines, arcs, arrow heads (solids) and label (MTEXT).
    void writeDimensionBlock(const RDimensionEntity& entity, const std::string& name);
    void writeLeader(const REntity& entity);
    void WriteHatch(const RHatchEntity& entity);
    void WriteImage(const RImageEntity& entity);
    void WriteImageDef(const RImageEntity& entity);

    DL_Dxf m_dxf;
    /// The file being written and its temporary name.
    std::string m_fileName;
    std::string m_temporary;
    std::unique_ptr<DxfFileParts> m_parts;
    /// The file's own writer, made once the parts are written.
    std::unique_ptr<DxfFileWriter> m_file;
    /// The writer at hand: the file's or a part's.
    DxfFileWriter* m_dw = nullptr;
    DL_Attributes m_attributes;
    /// The text styles written so far: the next one's number.
    long m_textStyleCounter = 0;
    /// The dimension blocks named so far.
    long m_dimensionBlockCount = 0;
    // What the entities at hand (a part, or at the end those of the blocks) were given.
    std::map<int, std::string> m_textStyles;
    std::map<int, int> m_imageHandles;
    /// Dimension entity id -> name of the block of its geometry.
    std::map<int, std::string> m_dimensionBlocks;
    /// Block reference id -> the ids of its attributes.
    std::map<int, std::set<int>> m_attributesOf;
};

#endif
