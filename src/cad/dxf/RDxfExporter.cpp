/*
 * Exports a document to DXF in three steps: BeginParts() opens the part files, WritePart() fills
 * them from the model space, and FinishParts() adds what the entities in blocks need, writes the
 * whole file around the parts and renames it over the target. ExportFile() runs the three in a
 * row. m_dw points to the writer in use, and writeWith() passes the handle counter along when it
 * changes, so handles stay unique across the files. The style and dimension block counters run
 * through the whole export, and the tables are written from their final values.
 */
#include "cad/dxf/RDxfExporter.h"

#include "cad/document/RBlock.h"
#include "cad/document/RDocument.h"
#include "cad/document/REntity.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RStorage.h"
#include "cad/dxf/DxfFileParts.h"
#include "cad/dxf/DxfFileWriter.h"
#include "cad/dxf/RDxfHelper.h"
#include "cad/entities/RDimensionEntity.h"
#include "cad/entities/RImageEntity.h"
#include "cad/entities/RTextBasedEntity.h"
#include "cad/shapes/RVector.h"
#include "platform/InternalCheck.h"

#include <dxflib/dl_codes.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

/// The linetype records are written with this name first.
constexpr const char* kContinuous = "CONTINUOUS";

/// The name of the anonymous block of the geometry of the `number`-th dimension written.
std::string dimensionBlockName(long number)
{
    return "*D" + std::to_string(number);
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string upperCased(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

/// A name in the target's folder that no other export of this or another process uses, so
/// that a complete file can be renamed over the target.
std::string temporaryNameFor(const std::string& fileName, const void* exporter)
{
    // The name stays in the target's folder because a rename cannot cross file systems. For
    // "/d/plan.dxf" and process 812 it begins "/d/.plan.dxf.812.", followed by the exporter's
    // address, which no other living exporter in the process shares.
    const std::filesystem::path target(fileName);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%ld.%p.tmp", static_cast<long>(getpid()), exporter);
    return (target.parent_path() / ("." + target.filename().string() + suffix)).string();
}

/// Whether the file was closed whole (it ends with the end-of-file record; a write that failed
/// on the way, on a full disk, leaves it cut short) and is on the disk.
bool writtenWhole(const std::string& fileName)
{
    const int descriptor = open(fileName.c_str(), O_RDONLY);
    if (descriptor < 0)
        return false;
    // The data is forced to disk before the caller renames the file, so that a crash cannot leave
    // the target's name on contents that were not stored.
    const bool synced = fsync(descriptor) == 0;
    close(descriptor);
    if (!synced)
        return false;
    std::ifstream file(fileName, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const std::streamoff size = file.tellg();
    // The last record is "  0", "EOF" and their line ends, 8 bytes as the writer prints it, so 16
    // bytes are enough. An empty file gives an empty tail and fails the comparison below.
    const std::streamoff tail = std::min<std::streamoff>(size, 16);
    std::string end(static_cast<std::size_t>(tail), '\0');
    file.seekg(size - tail);
    if (!file.read(end.data(), tail))
        return false;
    while (!end.empty() && (end.back() == '\n' || end.back() == '\r' || end.back() == ' '))
        end.pop_back();
    return end.size() >= 4 && end.compare(end.size() - 4, 4, "\nEOF") == 0;
}

} // namespace

RDxfExporter::RDxfExporter(RDocument* document) : RFileExporter(document) { }

// An export that was begun but not finished leaves no temporary files behind.
RDxfExporter::~RDxfExporter()
{
    AbandonParts();
}

std::string RDxfExporter::CorrectedFileName(const std::string& fileName, const std::string&)
{
    if (fileName.find(".dxf") != std::string::npos)
        return fileName;
    return fileName + ".dxf";
}

bool RDxfExporter::ExportFile(const std::string& fileName, const std::string& formatName,
    bool setFileName)
{
    if (!BeginParts(fileName, formatName))
        return false;
    WritePart();
    return FinishParts(setFileName);
}

bool RDxfExporter::BeginParts(const std::string& fileName, const std::string& formatName)
{
    // Comes before m_temporary gets its new value, since the old name is needed to delete an
    // earlier unfinished file.
    AbandonParts();
    if (GetDocument() == nullptr)
        return false;
    // A format name containing "R12" selects AC1009; other names give AC1015.
    const DL_Codes::version version
        = formatName.find("R12") != std::string::npos ? DL_Codes::AC1009 : DL_Codes::AC1015;
    // The counters are reset here and not in WritePart(), so that repeated parts of one export go
    // on numbering and their style and block names do not collide.
    m_textStyleCounter = 0;
    m_dimensionBlockCount = 0;
    SetRefusal({});

    m_fileName = fileName;
    m_temporary = temporaryNameFor(fileName, this);
    // The library's writer calls take their version from the writer it opens; that one is
    // closed at once, the file being written by writers that check every number.
    std::unique_ptr<DL_WriterA>(m_dxf.out(m_temporary.c_str(), version)).reset();
    m_parts = std::make_unique<DxfFileParts>();
    if (!m_parts->Open(m_temporary, version)) {
        // Also deletes the file that m_dxf.out() has just created.
        AbandonParts();
        return false;
    }
    // writeWith() reads the next handle from the current writer, so one must be set before the
    // first part is written.
    m_dw = &m_parts->Writer(DxfFileParts::Entities);
    return true;
}

// Writes the entities that are in the model space at the time of the call. It can be called
// repeatedly between BeginParts() and FinishParts(), with other entities each time; without open
// parts it does nothing.
void RDxfExporter::WritePart()
{
    if (!m_parts)
        return;
    RDocument& document = *GetDocument();
    const std::set<int> ids = document.QueryBlockEntities(document.GetModelSpaceBlockId());
    // Must come first: it sets the style names and dimension block names that belong to these
    // entities.
    prepareEntities(ids);
    writeWith(m_parts->Writer(DxfFileParts::Entities));
    for (int id : document.GetStorage()->sortByDrawOrder(ids))
        WriteEntityById(id);
    writeWith(m_parts->Writer(DxfFileParts::ImageDefinitions));
    writeImageDefinitions(ids);
}

// Ends the export whatever the result: the parts are gone afterwards, and the target is replaced
// only if every step succeeded.
bool RDxfExporter::FinishParts(bool setFileName)
{
    if (!m_parts)
        return false;
    RDocument& document = *GetDocument();
    // The entities of the blocks are written within their blocks, in the file itself: what
    // they need in the parts goes there first.
    std::set<int> inBlocks = document.QueryAllEntities(false, true, 0);
    // Entities in the model space belong to WritePart(); left in the set, their styles and
    // dimension blocks would be added here too.
    for (int id : document.QueryBlockEntities(document.GetModelSpaceBlockId()))
        inBlocks.erase(id);
    prepareEntities(inBlocks);
    // This writer belongs to m_parts. Closing its file leaves the object and its handle counter
    // usable until m_parts is reset below.
    const DxfFileWriter& last = *m_dw;
    // The parts must be closed before writeFile() copies them, or bytes still in their buffers
    // would be missing.
    const bool partsWhole = m_parts->Close();
    std::optional<std::string> refused = m_parts->FirstRefused();

    m_file = std::make_unique<DxfFileWriter>(m_temporary, m_dxf.getVersion());
    // The file goes on from the last handle used in the parts, as their records end up in the same
    // file.
    m_file->ContinueHandlesOf(last);
    m_dw = m_file.get();
    bool written = partsWhole && !m_file->openFailed();
    if (written) {
        writeFile(inBlocks);
        m_dw->dxfEOF();
    }
    // close() stands first so that the file is closed even when something has failed already.
    written = m_file->close() && written;
    if (!refused)
        refused = m_file->FirstRefused();
    m_file.reset();
    m_dw = nullptr;
    // Deletes the part files, which writeFile() needed until now.
    m_parts.reset();

    std::error_code error;
    // A refused number fails the export even if the file is complete, because it holds 0 in that
    // number's place. This is looked at before the write errors, so the caller gets the refusal
    // text when both occurred.
    if (refused) {
        SetRefusal(*refused);
        std::filesystem::remove(m_temporary, error);
        return false;
    }
    if (!written || !writtenWhole(m_temporary)) {
        std::filesystem::remove(m_temporary, error);
        return false;
    }
    // The rename replaces the old target in one step; up to here the old file is untouched.
    std::filesystem::rename(m_temporary, m_fileName, error);
    if (error) {
        std::filesystem::remove(m_temporary, error);
        return false;
    }
    // The document takes the new name only once the file is in place.
    if (setFileName)
        document.SetFileName(m_fileName);
    return true;
}

// Without m_parts no export is under way and m_temporary is left alone. m_dw is cleared because it
// points to a writer owned by m_file or m_parts.
void RDxfExporter::AbandonParts()
{
    m_file.reset();
    m_dw = nullptr;
    if (!m_parts)
        return;
    m_parts.reset();
    std::error_code error;
    std::filesystem::remove(m_temporary, error);
}

// Switches the output to another writer. Setting m_dw directly would let two files give out the
// same handles: if the current writer's next handle is 40, the new one starts at 40, and switching
// back later carries on from wherever that one stopped.
void RDxfExporter::writeWith(DxfFileWriter& writer)
{
    if (m_dw == &writer)
        return;
    writer.ContinueHandlesOf(*m_dw);
    m_dw = &writer;
}

// Prepares one batch of entities: the maps are emptied and filled for `ids`, and the styles and
// dimension blocks go to their parts. A batch's entities therefore have to be written before the
// next call, which drops their names.
void RDxfExporter::prepareEntities(const std::set<int>& ids)
{
    m_textStyles.clear();
    m_imageHandles.clear();
    m_dimensionBlocks.clear();
    m_attributesOf.clear();
    indexEntities(ids);
    RDocument& document = *GetDocument();
    writeWith(m_parts->Writer(DxfFileParts::TextStyles));
    for (int id : ids) {
        const auto entity = document.QueryEntityDirect(id);
        const auto* text = dynamic_cast<const RTextBasedEntity*>(entity.get());
        if (text == nullptr)
            continue;
        // Each text gets a style of its own, even when another has the same font and height, since
        // the style carries both.
        DL_StyleData style = StyleForText(*text);
        style.bold = text->getTextData().isBold();
        style.italic = text->getTextData().isItalic();
        m_textStyles[id] = style.name;
        m_dxf.writeStyle(*m_dw, style);
    }
    // The stored entities themselves: their layout, made here, serves their own records too.
    writeWith(m_parts->Writer(DxfFileParts::DimensionBlocks));
    // The cast below relies on indexEntities() having put only dimensions into this map.
    for (const auto& [id, name] : m_dimensionBlocks) {
        if (const auto entity = document.QueryEntityDirect(id))
            writeDimensionBlock(static_cast<const RDimensionEntity&>(*entity), name);
    }
}

// Serves both destinations: WritePart() calls it with the part as the current writer,
// writeObjects() with the final file.
void RDxfExporter::writeImageDefinitions(const std::set<int>& ids)
{
    if (isR12())
        return;
    RDocument& document = *GetDocument();
    for (int id : document.GetStorage()->sortByDrawOrder(ids)) {
        const auto entity = document.QueryEntityDirect(id);
        const auto* image = dynamic_cast<const RImageEntity*>(entity.get());
        if (image != nullptr && image->getHandle() != 0)
            WriteImageDef(*image);
    }
}

void RDxfExporter::ExportLineSegment(const RLine&, double) { }

void RDxfExporter::ExportXLine(const RXLine&) { }

void RDxfExporter::ExportRay(const RRay&) { }

void RDxfExporter::ExportPoint(const RPoint&) { }

void RDxfExporter::ExportArcSegment(const RArc&, bool) { }

void RDxfExporter::ExportTriangle(const RTriangle&) { }

// Writes the sections in file order: header, tables, blocks, entities and, except for R12,
// objects. Results of Append() are not looked at here, since the writer remembers a failure and
// FinishParts() sees it through close().
void RDxfExporter::writeFile(const std::set<int>& inBlocks)
{
    RDocument& document = *GetDocument();
    DxfFileWriter& dw = *m_dw;

    m_dxf.writeHeader(dw);
    WriteVariables();
    dw.sectionEnd();

    dw.sectionTables();
    m_dxf.writeVPort(dw);

    const std::set<std::string> linetypes = document.GetLinetypeNames();
    writeTableHeader("LTYPE", 5, static_cast<int>(linetypes.size()));
    if (auto continuous = document.QueryLinetype(kContinuous);
        continuous && continuous->GetPattern().GetName() == kContinuous)
        WriteLinetype(continuous->GetPattern());
    for (const std::string& name : linetypes) {
        // The continuous linetype was dealt with above; any upper or lower case spelling of it is
        // passed over so that it does not appear twice.
        if (upperCased(name) == kContinuous)
            continue;
        if (auto linetype = document.QueryLinetype(name))
            WriteLinetype(linetype->GetPattern());
    }
    dw.tableEnd();

    const std::set<std::string> layers = document.GetLayerNames();
    writeTableHeader("LAYER", 2, static_cast<int>(layers.size()));
    for (const std::string& name : layers) {
        if (auto layer = document.QueryLayer(name))
            WriteLayer(*layer);
    }
    dw.tableEnd();

    writeStyles();
    m_dxf.writeView(dw);
    m_dxf.writeUcs(dw);

    // The count has to match the two records that follow.
    writeTableHeader("APPID", 9, 2);
    m_dxf.writeAppid(dw, "ACAD");
    m_dxf.writeAppid(dw, "ZIDU");
    dw.tableEnd();

    const auto dimensionValue = [&](int variable, double defaultValue) {
        return document.GetKnownVariable(variable, RVariant(defaultValue)).AsDouble();
    };
    m_dxf.writeDimStyle(dw, dimensionValue(RHeaderVariable::DIMASZ, 2.5), dimensionValue(RHeaderVariable::DIMEXE, 0.625),
        dimensionValue(RHeaderVariable::DIMEXO, 0.625), dimensionValue(RHeaderVariable::DIMGAP, 0.625),
        dimensionValue(RHeaderVariable::DIMTXT, 2.5));

    const std::set<std::string> blocks = document.GetBlockNames();
    if (!isR12()) {
        m_dxf.writeBlockRecord(dw);
        for (const std::string& name : blocks) {
            // Names starting with '*' are left out here; those of the dimension blocks follow from
            // their numbers.
            if (name.rfind('*', 0) != 0 && document.QueryBlock(name))
                m_dxf.writeBlockRecord(dw, name);
        }
        // With a count of 3 this names *D1, *D2 and *D3, the same names indexEntities() gave out.
        // All dimensions must have been numbered by now.
        for (long number = 1; number <= m_dimensionBlockCount; ++number)
            m_dxf.writeBlockRecord(dw, dimensionBlockName(number));
        dw.tableEnd();
    }
    dw.sectionEnd();

    dw.sectionBlocks();
    if (!isR12()) {
        for (const char* name : { "*Model_Space", "*Paper_Space", "*Paper_Space0" })
            WriteBlock(RBlock(&document, name, RVector(0, 0, 0)));
    }
    for (const std::string& name : blocks) {
        // Of the names starting with '*', only those starting with "*X" are written from the
        // document; the dimension geometry comes from its part below.
        if (name.rfind('*', 0) == 0 && name.rfind("*X", 0) != 0)
            continue;
        if (auto block = document.QueryBlock(name))
            WriteBlock(*block);
    }
    // The part holds bare records, so it has to be copied in before the section is ended.
    dw.Append(m_parts->Path(DxfFileParts::DimensionBlocks));
    dw.sectionEnd();

    dw.sectionEntities();
    dw.Append(m_parts->Path(DxfFileParts::Entities));
    dw.sectionEnd();

    if (!isR12())
        writeObjects(inBlocks);
}

// Adds the document's variables to the header section, which the caller has opened and will end.
void RDxfExporter::WriteVariables()
{
    const RDocument& document = *GetDocument();
    DL_WriterA& dw = *m_dw;
    const DL_Codes::version version = m_dxf.getVersion();
    for (int variable = 0; variable < RHeaderVariable::WORLDVIEW; ++variable) {
        const std::string name = "$" + RDxfHelper::VariableName(variable);
        if (!DL_Dxf::checkVariable(name.c_str(), version))
            continue;
        const RVariant value = document.GetKnownVariable(variable, RVariant());
        const int code = RDxfHelper::VariableGroupCode(variable);
        // writeHeader() takes care of $ACADVER and $HANDSEED itself, so they are not repeated.
        if (value.GetTypeId() == RVariant::Invalid || code == -1 || name == "$ACADVER"
            || name == "$HANDSEED")
            continue;
        // The name is written inside each case, so a value of another type does not leave a name
        // without a value.
        switch (value.GetTypeId()) {
        case RVariant::String:
            dw.dxfString(9, name);
            dw.dxfString(code, value.AsString());
            break;
        case RVariant::Int:
            dw.dxfString(9, name);
            dw.dxfInt(code, value.AsInt());
            break;
        case RVariant::Double:
            dw.dxfString(9, name);
            dw.dxfReal(code, value.AsDouble());
            break;
        case RVariant::Vector: {
            const auto& point = *static_cast<const RVector*>(value.DataPointer());
            dw.dxfString(9, name);
            dw.dxfReal(code, point.GetX());
            // The coordinates' group codes are 10 apart: code 10 puts X, Y and Z under 10, 20 and
            // 30.
            dw.dxfReal(code + 10, point.GetY());
            if (!RDxfHelper::IsVariable2D(variable))
                dw.dxfReal(code + 20, point.GetZ());
            break;
        }
        default:
            break;
        }
    }
}

// Opens a table that the caller must close with tableEnd(). The handle is fixed by the caller and
// not drawn from the counter, so it must differ from the other handles in the file. R12 tables get
// neither handle nor subclass marker.
void RDxfExporter::writeTableHeader(const char* name, int handle, int count)
{
    DL_WriterA& dw = *m_dw;
    dw.dxfString(0, "TABLE");
    dw.dxfString(2, name);
    if (!isR12()) {
        dw.dxfHex(5, handle);
        dw.dxfString(100, "AcDbSymbolTable");
    }
    dw.dxfInt(70, count);
}

void RDxfExporter::WriteLinetype(const RDashPattern& pattern)
{
    // The record takes the dashes by pointer: they must live through the call.
    std::vector<double> dashes;
    for (int i = 0; i < pattern.DashCount(); ++i)
        dashes.push_back(pattern.GetDashAt(i));
    m_dxf.writeLinetype(*m_dw,
        DL_LinetypeData(pattern.GetName(), pattern.GetDescription(), 0, pattern.DashCount(),
            pattern.PatternLength(), dashes.empty() ? nullptr : dashes.data()));
}

void RDxfExporter::WriteLayer(const RLayer& layer)
{
    // A layer whose linetype is gone keeps its place in the table as a continuous one.
    const auto linetype = GetDocument()->QueryLinetype(layer.getLinetypeId());
    const std::string linetypeName = linetype ? linetype->GetPattern().GetName() : kContinuous;
    const int aci = RDxfHelper::ColorToAci(layer.getColor(), dxfColors);
    // A frozen layer is marked twice, by a negative colour number here and by flag 1 below; a
    // layer both frozen and locked has the flags 1 + 4 = 5.
    DL_Attributes attributes("", layer.isFrozen() ? -aci : aci,
        RDxfHelper::ColorToRgb24(layer.getColor()),
        RDxfHelper::LineweightToDxf(layer.getLineweight()), linetypeName);
    m_dxf.writeLayer(*m_dw,
        DL_LayerData(layer.getName(), (layer.isFrozen() ? 1 : 0) + (layer.isLocked() ? 4 : 0)),
        attributes);
}

void RDxfExporter::writeStyles()
{
    // One record for "Standard" and one for each style counted: three texts make 4. The counter
    // must be final, so this runs after the last prepareEntities().
    writeTableHeader("STYLE", 3, static_cast<int>(m_textStyleCounter + 1));
    m_dxf.writeStyle(*m_dw,
        DL_StyleData("Standard", 0, 0, 1.0, 0, 0, 2.5, GetDocument()->GetDimensionFont(), ""));
    m_dw->Append(m_parts->Path(DxfFileParts::TextStyles));
    m_dw->tableEnd();
}

DL_StyleData RDxfExporter::StyleForText(const RTextBasedEntity& entity)
{
    const RTextBasedData& data = entity.getTextData();
    char name[32];
    // Each call uses up a number that writeStyles() counts, so a call must be matched by one style
    // record. The first name is "textstyle0".
    std::snprintf(name, sizeof name, "textstyle%ld", m_textStyleCounter++);
    return DL_StyleData(name, 0, 0, 1.0, 0, 0, data.getHeight(), data.getFontName(), "");
}

// Gives an empty name for an entity that is not a text of the batch last prepared.
std::string RDxfExporter::StyleNameOf(const REntity& entity) const
{
    const auto found = m_textStyles.find(entity.getId());
    return found != m_textStyles.end() ? found->second : std::string();
}

void RDxfExporter::WriteBlock(const RBlock& block)
{
    std::string name = block.getName();
    // In R12 files "*X1" becomes "_X1".
    if (isR12() && name.rfind('*', 0) == 0)
        name[0] = '_';
    const RVector origin = block.getOrigin();
    m_dxf.writeBlock(*m_dw,
        DL_BlockData(name, 0, origin.GetX(), origin.GetY(), origin.GetZ()));
    // The model space's entities stand in the entities section; writing them in their block too
    // would double them.
    if (upperCased(block.getName()) != "*MODEL_SPACE") {
        RDocument& document = *GetDocument();
        for (int id : document.GetStorage()->sortByDrawOrder(
                 document.QueryBlockEntities(block.getId())))
            WriteEntityById(id);
    }
    m_dxf.writeEndBlock(*m_dw, block.getName());
}

// Finds the attributes of each insert and numbers the dimensions before anything is written, so
// that both can be looked up by id while the records are made. Undone entities are passed over, as
// are attributes without a parent.
void RDxfExporter::indexEntities(const std::set<int>& ids)
{
    RDocument& document = *GetDocument();
    for (int id : ids) {
        const auto entity = document.QueryEntityDirect(id);
        if (!entity || entity->isUndone())
            continue;
        if (entity->getType() == REntity::TypeAttribute) {
            const int insertId = entity->getData().getParentId();
            if (insertId != RObject::InvalidId)
                m_attributesOf[insertId].insert(id);
        } else if (!isR12() && dynamic_cast<const RDimensionEntity*>(entity.get())) {
            // R12 files hold no dimensions.
            m_dimensionBlocks[id] = dimensionBlockName(++m_dimensionBlockCount);
        }
    }
}

void RDxfExporter::writeObjects(const std::set<int>& inBlocks)
{
    RDocument& document = *GetDocument();
    DxfFileWriter& dw = *m_dw;
    m_dxf.writeObjects(dw, "ZIDU_OBJECTS");
    m_dxf.writeAppDictionary(dw);

    // Every entry is written before the first record, each record under its entry's handle.
    std::vector<std::pair<std::string, RVariant>> variables;
    for (const std::string& name : document.GetVariableNames()) {
        RVariant value = document.GetVariable(name, RVariant());
        const int type = value.GetTypeId();
        // Named variables hold only these types.
        if (!KVX_CHECK(type == RVariant::Bool || type == RVariant::Int
                || type == RVariant::Double || type == RVariant::String))
            continue;
        variables.emplace_back(name, std::move(value));
    }
    // Sorting by name makes the order of the entries independent of the order in which the
    // document lists them.
    std::sort(variables.begin(), variables.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    // handles[i] belongs to variables[i], so neither list may be reordered from here on.
    std::vector<int> handles;
    for (const auto& variable : variables)
        handles.push_back(static_cast<int>(m_dxf.writeDictionaryEntry(dw, variable.first)));
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const RVariant& value = variables[i].second;
        switch (value.GetTypeId()) {
        case RVariant::Bool:
            m_dxf.writeXRecord(dw, handles[i], value.AsBool());
            break;
        case RVariant::Int:
            m_dxf.writeXRecord(dw, handles[i], value.AsInt());
            break;
        case RVariant::Double:
            m_dxf.writeXRecord(dw, handles[i], value.AsDouble());
            break;
        // Only strings are left here, since the loop above let through just four types.
        default:
            m_dxf.writeXRecord(dw, handles[i], value.AsString());
            break;
        }
    }

    // The part holds the definitions of the model space's images; those of images in blocks are
    // written after it, straight into this file.
    dw.Append(m_parts->Path(DxfFileParts::ImageDefinitions));
    writeImageDefinitions(inBlocks);
    m_dxf.writeObjectsEnd(dw);
}
