#ifndef KVX_CAD_DXF_RDXFIMPORTER_H
#define KVX_CAD_DXF_RDXFIMPORTER_H

#include "cad/dxf/RDxfTextDecoder.h"
#include "cad/entities/RHatchData.h"
#include "cad/entities/RLeaderData.h"
#include "cad/import_export/RFileImporter.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RSpline.h"
#include "cad/variant/RVariant.h"

#include <dxflib/dl_creationadapter.h>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DxfCheckedInput;
class REntity;
class RDimensionData;
class RTextBasedData;

/// Reads one DXF file into a document through the DXF library, whose parser calls back into
/// this object record by record: layers (also those that entities name without a LAYER
/// entry), linetypes, text styles, blocks and their references, attributes, every entity kind
/// the drawing model has, the header variables and the named variables the DXF writer keeps
/// in its dictionary. References are connected to their blocks by name once the whole file is
/// read, so a reference may come before its block.
///
/// Texts take the font given to `ImportFile`; a file whose code page is an 8-bit one has its
/// texts decoded and their non-ASCII characters stored as the "\U+hhhh" escapes the fonts
/// read. An importer reads one file, on the thread that made it.
class RDxfImporter : public RFileImporter, public DL_CreationAdapter {
public:
    explicit RDxfImporter(RDocument* document);
    ~RDxfImporter() override;

    /// Reads the file into the document; `formatName` is not used. False, the document as it
    /// was, for a file that cannot be opened or is empty. False too, `GetRefusal` answering
    /// why, for a drawing that would draw more than `kMostDrawnEntities` (its references then
    /// draw nothing), for a file that ends before its end-of-file record or declares a count
    /// of items its record does not hold (what came before is kept), and when the memory runs
    /// out. False too, the rest of the file read, for a multi-line text longer than
    /// `kLongestText` bytes as stored: it is cut to at most that many.
    bool ImportFile(const std::string& fileName, const std::string& formatName,
        const std::string& fontName) override;
    /// Reads DXF text from `stream` as `ImportFile` reads a file; false when the stream holds
    /// nothing.
    bool ImportStream(std::istream& stream, const std::string& fontName);

    /// Gives `entity` the attributes of the record being read (layer, colour, linetype,
    /// linetype scale, lineweight, handle, block) and stores it; drops it while no block is
    /// current.
    void ImportEntity(const std::shared_ptr<REntity>& entity);

    /// The value (as an integer, as text) of the first item with `code` of the application's
    /// extended data on the record being read; 0 or empty when there is none.
    int GetXDataInt(const std::string& application, int code) const;
    std::string GetXDataString(const std::string& application, int code) const;

    // Callbacks of the DXF parser: file, layers, extended data, header (RDxfImporter.cpp).
    void addLayer(const DL_LayerData& data) override;
    void addXDataApp(const std::string& application) override;
    void addXDataString(int code, const std::string& value) override;
    void addXDataReal(int code, double value) override;
    void addXDataInt(int code, int value) override;
    void endSection() override;
    void endEntity() override;
    void setVariableVector(const std::string& key, double x, double y, double z, int code) override;
    void setVariableString(const std::string& key, const std::string& value, int code) override;
    void setVariableInt(const std::string& key, int value, int code) override;
    void setVariableDouble(const std::string& key, double value, int code) override;

    // Tables, blocks, references, styles, named variables (RDxfImporterTables.cpp).
    void addLinetype(const DL_LinetypeData& data) override;
    void addLinetypeDash(double length) override;
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void addTextStyle(const DL_StyleData& data) override;
    void addInsert(const DL_InsertData& data) override;
    void addAttribute(const DL_AttributeData& data) override;
    void addDictionary(const DL_DictionaryData& data) override;
    void addDictionaryEntry(const DL_DictionaryEntryData& data) override;
    void addXRecord(const std::string& handle) override;
    void addXRecordString(int code, const std::string& value) override;
    void addXRecordReal(int code, double value) override;
    void addXRecordInt(int code, int value) override;
    void addXRecordBool(int code, bool value) override;

    // Geometry, hatches and images (RDxfImporterEntities.cpp).
    void addPoint(const DL_PointData& data) override;
    void addLine(const DL_LineData& data) override;
    void addXLine(const DL_XLineData& data) override;
    void addRay(const DL_RayData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addEllipse(const DL_EllipseData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void addSpline(const DL_SplineData& data) override;
    void addControlPoint(const DL_ControlPointData& data) override;
    void addFitPoint(const DL_FitPointData& data) override;
    void addKnot(const DL_KnotData& data) override;
    void addTrace(const DL_TraceData& data) override;
    void addSolid(const DL_SolidData& data) override;
    void addLeader(const DL_LeaderData& data) override;
    void addLeaderVertex(const DL_LeaderVertexData& data) override;
    void addHatch(const DL_HatchData& data) override;
    void addHatchLoop(const DL_HatchLoopData& data) override;
    void addHatchEdge(const DL_HatchEdgeData& data) override;
    void addImage(const DL_ImageData& data) override;
    void linkImage(const DL_ImageDefData& data) override;

    // Texts and dimensions (RDxfImporterTexts.cpp).
    void addText(const DL_TextData& data) override;
    void addMTextChunk(const std::string& text) override;
    void addMText(const DL_MTextData& data) override;
    void addDimAlign(const DL_DimensionData& data, const DL_DimAlignedData& edata) override;
    void addDimLinear(const DL_DimensionData& data, const DL_DimLinearData& edata) override;
    void addDimRadial(const DL_DimensionData& data, const DL_DimRadialData& edata) override;
    void addDimDiametric(const DL_DimensionData& data, const DL_DimDiametricData& edata) override;
    void addDimAngular(const DL_DimensionData& data, const DL_DimAngular2LData& edata) override;
    void addDimAngular3P(const DL_DimensionData& data, const DL_DimAngular3PData& edata) override;
    void addDimOrdinate(const DL_DimensionData& data, const DL_DimOrdinateData& edata) override;

    /// The text data of a TEXT or ATTRIB record.
    RTextBasedData GetTextData(const DL_TextData& data) const;
    /// The data every dimension kind shares, from the record.
    virtual RDimensionData ConvertDimensionData(const DL_DimensionData& data) const;

private:
    struct TextStyleFont {
        std::string fontName;
        bool bold = false;
        bool italic = false;
    };
    using XDataItem = std::pair<int, RVariant>;

    /// Reads DXF text from `source` through the check of the records.
    bool read(std::istream& source, const std::string& fontName);
    /// Starts a read: the default header variables and the model space as current block.
    void beginRead(const std::string& fontName);
    /// Ends a read that the parser completed: format, locks, references, clean-up. False
    /// when the drawing would draw too many entities.
    bool finishRead();
    /// Connects every block reference to the block its INSERT named; false, every reference
    /// left unconnected, when the drawing would draw more than `kMostDrawnEntities`.
    bool resolveBlockReferences();
    /// For every block that holds or is named by a reference (`namedBlocks`: by block, the
    /// blocks its references name), the number of its cycle group: blocks that lead to each
    /// other through the references share one, and no cycle passes through two groups.
    static std::map<int, int> CycleGroups(const std::map<int, std::vector<int>>& namedBlocks);
    /// Whether block `from` is `to` or draws it through the references found so far
    /// (`referencedBlocks`, by block), `from` and `to` being of one cycle group (`groups`):
    /// a reference to `from` inside `to` would make a block that contains itself.
    static bool Reaches(int from, int to, const std::map<int, std::vector<int>>& referencedBlocks,
        const std::map<int, int>& groups);
    /// The entities `blockId` draws expanded: its own (`ownEntities`, by block) and those of
    /// the blocks its references draw (`referencedBlocks`, by block, once per reference);
    /// at most `kMostDrawnEntities` + 1.
    static std::uint64_t ExpandedCount(int blockId, const std::map<int, std::uint64_t>& ownEntities,
        const std::map<int, std::vector<int>>& referencedBlocks);
    /// The block of that name: the lower-cased name blocks are stored under first.
    int blockIdByName(const std::string& name) const;
    /// The layer of that name, made as a LAYER entry without attributes would make it when
    /// the document has none.
    int layerIdFor(const std::string& name);
    /// The linetype of that name; BYLAYER when the document has none.
    int linetypeIdFor(const std::string& name);
    void addXDataItem(int code, const RVariant& value);
    const std::vector<XDataItem>* xDataOf(const std::string& application) const;
    /// Sets the named variable of the XRECORD being read, if it is one of the document's.
    void setXRecordValue(const RVariant& value);
    /// Bold and italic of the text style of that name.
    TextStyleFont styleFlags(const std::string& styleName) const;
    /// The text of a record as stored: decoded from the file's code page when it has one.
    std::string storedText(const std::string& text) const;

    std::string m_fontName;
    std::vector<std::string> m_lockedLayers;
    RPolyline m_polyline;
    bool m_polylineGen = false;
    /// The check of the text being read, during a read: it tells the vertices a polyline
    /// declares as its own.
    const DxfCheckedInput* m_checked = nullptr;
    /// Per block, the entities read into it other than block references.
    std::map<int, std::uint64_t> m_ownEntities;
    RSpline m_spline;
    /// Whether the spline under construction has a degree the drawing can hold (2 or 3).
    bool m_splineUsable = false;
    RLeaderData m_leader;
    RHatchData m_hatch;
    std::string m_mtextBuffer;
    /// Whether a text of the file was cut to `kLongestText` bytes.
    bool m_textCut = false;
    std::map<std::string, TextStyleFont> m_textStyles;
    std::multimap<int, int> m_imageLinks;
    std::vector<double> m_dashes;
    /// The last INSERT of the block being read, which the attributes after it belong to.
    int m_lastInsertId = -1;
    std::string m_xDataAppId;
    std::map<std::string, std::vector<XDataItem>> m_xData;
    std::string m_ziduObjectsHandle;
    bool m_inZiduObjects = false;
    std::map<std::string, std::string> m_xRecordNames;
    std::string m_xRecordName;
    /// $DWGCODEPAGE as the file has it (the document keeps its own); empty without one.
    std::string m_codePage;
    RDxfTextDecoder m_textDecoder;
};

#endif
