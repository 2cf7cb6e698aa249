// The callbacks of the DXF importer for linetypes, blocks, references, attributes, text
// styles and the named variables of the document's dictionary.

#include "cad/dxf/RDxfImporter.h"

#include "cad/document/RBlock.h"
#include "cad/document/RBlockReferenceData.h"
#include "cad/document/RDocument.h"
#include "cad/document/RLinetype.h"
#include "cad/dxf/RDxfHelper.h"
#include "cad/entities/RAttributeEntity.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "cad/entities/RTextBasedData.h"
#include "cad/shapes/RMath.h"
#include "cad/variant/RTextHelpers.h"

namespace {

/// The dictionary the DXF writer keeps the document's named variables in.
constexpr const char* kVariablesDictionary = "ZIDU_OBJECTS";

/// The names that stand for the by-layer and by-block linetypes, which every document has.
bool isByLayerOrByBlock(const std::string& linetypeName)
{
    const std::string name = UpperCaseCopy(linetypeName);
    return name == "BYLAYER" || name == "BYBLOCK" || name == "BY LAYER" || name == "BY BLOCK";
}

/// The dashes with each dot (a dash of length 0) drawn as a dash of 0.1, the gaps beside it
/// shortened by as much, so that the pattern keeps its length.
std::vector<double> withVisibleDots(std::vector<double> dashes)
{
    const std::size_t count = dashes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (dashes[i] != 0.0)
            continue;
        if (i == 0) {
            if (count > 1)
                dashes[1] += 0.1;
        } else if (i + 1 < count) {
            dashes[i - 1] += 0.05;
            dashes[i + 1] += 0.05;
        } else {
            dashes[i - 1] += 0.1;
        }
        dashes[i] = 0.1;
    }
    return dashes;
}

} // namespace

void RDxfImporter::addLinetypeDash(double length)
{
    m_dashes.push_back(length);
}

void RDxfImporter::addLinetype(const DL_LinetypeData& data)
{
    const std::vector<double> dashes = withVisibleDots(m_dashes);
    m_dashes.clear();
    // The by-layer and by-block linetypes are the document's own; a nameless one is of no use.
    if (data.name.empty() || isByLayerOrByBlock(data.name))
        return;
    RDocument* document = GetDocument();
    RDashPattern pattern(document->IsMetric(), data.name, data.description, dashes);
    RDxfHelper::MarkMetricPattern(pattern);
    ImportObject(std::make_shared<RLinetype>(document, pattern));
}

void RDxfImporter::addBlock(const DL_BlockData& data)
{
    m_lastInsertId = RObject::InvalidId;
    const std::string name = ToLowerCase(data.name);
    // The anonymous blocks of dimensions: the dimensions are built from their own records.
    if (name.starts_with("*d")) {
        SetCurrentBlock(RObject::InvalidId);
        return;
    }
    auto block = std::make_shared<RBlock>(GetDocument(), name, RVector(data.bpx, data.bpy));
    ImportObject(block);
    SetCurrentBlock(block->getId());
}

void RDxfImporter::endBlock()
{
    m_lastInsertId = RObject::InvalidId;
    SetCurrentBlock(GetDocument()->GetModelSpaceBlockId());
}

void RDxfImporter::addInsert(const DL_InsertData& data)
{
    RBlockReferenceData reference(RObject::InvalidId, RVector(data.ipx, data.ipy),
        RVector(data.sx, data.sy, 0), DegreesToRadians(data.angle));
    auto entity = std::make_shared<RBlockReferenceEntity>(GetDocument(), reference);
    // The block is found by this name once the whole file is read.
    entity->setPropertyValue("", "block", RVariant(data.name));
    ImportEntity(entity);
    m_lastInsertId = entity->getId();
}

void RDxfImporter::addAttribute(const DL_AttributeData& data)
{
    // An attribute follows the INSERT it belongs to.
    const RAttributeData attribute(GetTextData(data), m_lastInsertId, data.tag);
    ImportEntity(std::make_shared<RAttributeEntity>(GetDocument(), attribute));
}

void RDxfImporter::addTextStyle(const DL_StyleData& data)
{
    const std::string family = GetXDataString("ACAD", 1000);
    const int flags = GetXDataInt("ACAD", 1071);
    TextStyleFont& style = m_textStyles[data.name];
    style.fontName = data.primaryFontFile.empty() ? family : data.primaryFontFile;
    style.bold = (flags & (1 << 25)) != 0;
    style.italic = (flags & (1 << 24)) != 0;
}

void RDxfImporter::addDictionary(const DL_DictionaryData& data)
{
    // Only the entries of the variables' own dictionary name variables.
    m_inZiduObjects = !m_ziduObjectsHandle.empty() && data.handle == m_ziduObjectsHandle;
}

void RDxfImporter::addDictionaryEntry(const DL_DictionaryEntryData& data)
{
    if (data.name == kVariablesDictionary)
        m_ziduObjectsHandle = data.handle;
    else if (m_inZiduObjects)
        m_xRecordNames[data.handle] = data.name;
}

void RDxfImporter::addXRecord(const std::string& handle)
{
    const auto name = m_xRecordNames.find(handle);
    m_xRecordName = name == m_xRecordNames.end() ? std::string() : name->second;
}

void RDxfImporter::addXRecordString(int, const std::string& value)
{
    setXRecordValue(RVariant(value));
}

void RDxfImporter::addXRecordReal(int, double value)
{
    setXRecordValue(RVariant(value));
}

void RDxfImporter::addXRecordInt(int, int value)
{
    setXRecordValue(RVariant(value));
}

void RDxfImporter::addXRecordBool(int, bool value)
{
    setXRecordValue(RVariant(value));
}

void RDxfImporter::setXRecordValue(const RVariant& value)
{
    if (!m_xRecordName.empty())
        GetDocument()->SetVariable(m_xRecordName, value, true);
}
