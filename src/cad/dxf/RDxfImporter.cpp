/*
 * Reads a DXF drawing into the document while the dxflib parser calls back for each variable,
 * layer and entity. A read first resets its state and sets default variables, then parses, then
 * locks layers and connects block references. Polylines, leaders, splines and hatches are gathered
 * in members and turned into entities when the parser reports the end of an entity. Entities are
 * stored through ImportEntity, which applies the parser's current attributes and counts them per
 * block. Those counts later decide whether the drawing, with its references expanded, is small
 * enough to accept.
 */
#include "cad/dxf/RDxfImporter.h"

#include "cad/document/RBlockReferenceData.h"
#include "cad/document/RDocument.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/document/RLayer.h"
#include "cad/document/RSpatialIndex.h"
#include "cad/document/RStorage.h"
#include "cad/dxf/DxfCheckedInput.h"
#include "cad/dxf/RDxfHelper.h"
#include "cad/entities/RHatchEntity.h"
#include "cad/entities/RLeaderEntity.h"
#include "cad/entities/RPolylineEntity.h"
#include "cad/entities/RSplineEntity.h"
#include "cad/variant/RColor.h"
#include "cad/variant/RTextHelpers.h"

#include <dxflib/dl_codes.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <istream>
#include <new>
#include <set>
#include <stdexcept>

namespace {

/// The title and key under which a reference keeps the block name its INSERT gave.
constexpr const char* kBlockNameKey = "block";

// Compares each axis on its own with a strict limit of 1e-9; endEntity uses it to tell whether a
// spline's fit points close.
bool almostEqual(const RVector& a, const RVector& b)
{
    return std::fabs(a.GetX() - b.GetX()) < 1e-9 && std::fabs(a.GetY() - b.GetY()) < 1e-9
        && std::fabs(a.GetZ() - b.GetZ()) < 1e-9;
}

} // namespace

RDxfImporter::RDxfImporter(RDocument* document) : RFileImporter(document) { }

RDxfImporter::~RDxfImporter() = default;

bool RDxfImporter::ImportFile(
    const std::string& fileName, const std::string&, const std::string& fontName)
{
    // Opening at the end makes tellg give the file's size, so an empty file is turned away before
    // beginRead touches the document.
    std::ifstream file(fileName, std::ios::binary | std::ios::ate);
    if (!file || file.tellg() <= 0)
        return false;
    // The position is still at the end from the size test; without going back the parser would
    // find nothing to read.
    file.seekg(0);
    return read(file, fontName);
}

bool RDxfImporter::ImportStream(std::istream& stream, const std::string& fontName)
{
    // Peeking leaves the first character in the stream, so the parser still gets the whole
    // drawing.
    if (stream.peek() == std::istream::traits_type::eof())
        return false;
    return read(stream, fontName);
}

// Parses the source, then runs the closing pass even if damage was found, and succeeds only if
// there was no damage and the references were accepted. The first cause found is the one reported:
// lack of memory, then an incomplete file, a wrong count, and cut text. When the parser itself
// reports failure, the closing pass is skipped.
bool RDxfImporter::read(std::istream& source, const std::string& fontName)
{
    // A file declares how many items some records hold, and the library reserves room for as
    // many as it is told: it reads through a check that refuses a count its record does not
    // hold, and an allocation that fails all the same refuses the file.
    beginRead(fontName);
    DxfCheckedInput checked(source);
    m_checked = &checked;
    std::istream input(&checked);
    Refusal damage = Refusal::None;
    bool parsed = true;
    try {
        DL_Dxf dxf;
        parsed = dxf.in(input, this);
    } catch (const std::bad_alloc&) {
        damage = Refusal::NotEnoughMemory;
    } catch (const std::length_error&) {
        // A standard container asked for more elements than it can ever hold throws this and not
        // bad_alloc; both are reported as lack of memory.
        damage = Refusal::NotEnoughMemory;
    }
    // The checker lives only as long as this call, so the member must not keep pointing at it.
    m_checked = nullptr;
    if (!parsed)
        return false;
    if (damage == Refusal::None && checked.GetVerdict() == DxfCheckedInput::Verdict::Incomplete)
        damage = Refusal::Incomplete;
    if (damage == Refusal::None && checked.GetVerdict() == DxfCheckedInput::Verdict::CountBeyondItems)
        damage = Refusal::CountBeyondItems;
    if (damage == Refusal::None && m_textCut)
        damage = Refusal::LongTextCut;
    bool resolved = false;
    try {
        resolved = finishRead();
    } catch (const std::bad_alloc&) {
        damage = Refusal::NotEnoughMemory;
    }
    // Done after finishRead, so damage replaces a TooManyEntities set there; without damage that
    // refusal stays.
    if (damage != Refusal::None)
        SetRefusal(damage);
    return resolved && damage == Refusal::None;
}

// Must run before the parser starts: it drops the counts, locks and text left by an earlier read,
// and its default variables would otherwise overwrite the file's own.
void RDxfImporter::beginRead(const std::string& fontName)
{
    m_fontName = fontName;
    SetRefusal(Refusal::None);
    m_ownEntities.clear();
    m_lockedLayers.clear();
    m_mtextBuffer.clear();
    m_textCut = false;
    m_textStyles.clear();

    // What a file without a header leaves; the file's own values replace them.
    using V = RHeaderVariable;
    SetKnownVariable(V::INSUNITS, RVariant(0));
    SetKnownVariable(V::DIMASZ, RVariant(0.18));
    SetKnownVariable(V::DIMAUNIT, RVariant(0));
    SetKnownVariable(V::DIMAZIN, RVariant(0));
    SetKnownVariable(V::DIMDEC, RVariant(4));
    SetKnownVariable(V::DIMEXE, RVariant(0.18));
    SetKnownVariable(V::DIMEXO, RVariant(0.0625));
    SetKnownVariable(V::DIMGAP, RVariant(0.09));
    SetKnownVariable(V::DIMLUNIT, RVariant(2));
    SetKnownVariable(V::DIMTSZ, RVariant(0.0));
    SetKnownVariable(V::DIMTXT, RVariant(0.18));
    SetKnownVariable(V::DIMZIN, RVariant(0));
    SetKnownVariable(V::LTSCALE, RVariant(1));

    // Entities go to the current block, and ImportEntity drops them when there is none; model
    // space is the one to start with.
    SetCurrentBlock(GetDocument()->GetModelSpaceBlockId());
}

bool RDxfImporter::finishRead()
{
    RDocument* document = GetDocument();
    document->SetFileFormat("R15 (2000) DXF Drawing (dxflib) (*.dxf)");
    // addLayer gathered these names; one that finds no layer is passed over.
    for (const std::string& name : m_lockedLayers) {
        if (auto layer = document->QueryLayerDirect(name))
            layer->setLocked(true);
    }
    // References are connected (or, for a refused drawing, left unconnected) before the
    // clean-up builds the spatial index, which holds their boxes; it is built once.
    const bool resolved = resolveBlockReferences();
    // Runs for a refused drawing too, so the import is closed in both cases.
    EndImport();
    return resolved;
}

// Works in three passes: it collects the references whose block name can be found, connects those
// that close no loop, and counts what the result would draw. If the count is too high, all
// connections made here are undone and the drawing is refused. For a block A holding B and B
// holding A, the reference with the lower id is connected and the other stays without a target.
bool RDxfImporter::resolveBlockReferences()
{
    RDocument* document = GetDocument();
    // Every reference whose INSERT named a block, with the block holding it and that block,
    // in the order of the references' ids.
    struct Link {
        std::shared_ptr<REntity> reference;
        int containing;
        int target;
    };
    std::vector<Link> links;
    std::map<int, std::vector<int>> namedBlocks;
    for (int id : document->QueryAllBlockReferences()) {
        const auto reference = document->QueryEntityDirect(id);
        if (reference == nullptr)
            continue;
        // References that carry no block name from an INSERT are left as they are.
        const RVariant name = reference->getPropertyValue("", kBlockNameKey, RVariant());
        if (name.GetTypeId() == RVariant::Invalid)
            continue;
        const int blockId = blockIdByName(name.AsString());
        if (blockId == RObject::InvalidId)
            continue;
        links.push_back({ reference, reference->getData().getBlockId(), blockId });
        // CycleGroups sees all named references, including those that are later left out, so its
        // groups are the widest that can occur.
        namedBlocks[links.back().containing].push_back(blockId);
    }
    // A block that would contain itself, directly or through its references, is left out:
    // drawing it would never end. Only a reference between two blocks of one cycle group
    // can close such a loop; it is connected unless the references connected before it
    // already lead from its block back to the block holding it.
    const std::map<int, int> groups = CycleGroups(namedBlocks);
    // Kept so that a refusal can undo exactly the connections made below.
    std::vector<std::shared_ptr<REntity>> resolved;
    // Per block: the blocks its connected references draw.
    std::map<int, std::vector<int>> referencedBlocks;
    for (const auto& [reference, containing, blockId] : links) {
        // Both lookups succeed: the containing block is a key of the named blocks and the target
        // is listed under it, and CycleGroups gives a group to each of them. A block that names
        // itself has equal groups, and Reaches returns true at once.
        const int group = groups.at(containing);
        if (group == groups.at(blockId) && Reaches(blockId, containing, referencedBlocks, groups))
            continue;
        static_cast<RBlockReferenceData&>(reference->getData()).setTargetBlockId(blockId);
        // Recorded right after connecting, because the next Reaches call has to see this reference
        // to notice a loop it completes.
        referencedBlocks[containing].push_back(blockId);
        resolved.push_back(reference);
    }
    // Only what model space and paper space draw counts, so blocks that neither reaches add
    // nothing. The sum stops at one above the bound, which is enough to show that it was passed.
    std::uint64_t total = 0;
    for (int blockId : { document->GetModelSpaceBlockId(), blockIdByName("*Paper_Space") }) {
        if (blockId != RObject::InvalidId)
            total = std::min(total + ExpandedCount(blockId, m_ownEntities, referencedBlocks),
                kMostDrawnEntities + 1);
    }
    if (total > kMostDrawnEntities) {
        SetRefusal(Refusal::TooManyEntities);
        // Takes the targets away again, so that a refused drawing does not have its references
        // expanded when EndImport runs.
        for (const auto& reference : resolved)
            static_cast<RBlockReferenceData&>(reference->getData()).setTargetBlockId(RObject::InvalidId);
        return false;
    }
    return true;
}

// Gives each block a group number, equal for two blocks exactly when each leads to the other. With
// 1 naming 2, and 2 naming 1 and 3, block 3 closes first as group 0, then 2 and 1 together as
// group 1. Blocks that are only named, and hold no references themselves, get a group too.
std::map<int, int> RDxfImporter::CycleGroups(const std::map<int, std::vector<int>>& namedBlocks)
{
    // The strongly connected components (Tarjan's), with an explicit stack so that a deep
    // chain of blocks cannot exhaust the call stack.
    std::map<int, int> order;
    // The smallest visiting number known to be reachable within the open blocks; a block whose
    // value equals its own number is the first visited of its group.
    std::map<int, int> lowest;
    std::map<int, int> groups;
    // Blocks visited but not yet assigned to a group, in visiting order; the set beside it answers
    // membership quickly.
    std::vector<int> open;
    std::set<int> onOpen;
    const std::vector<int> none;
    // Returns a reference, so the empty list has to be a variable that outlives the call and not a
    // temporary.
    const auto targets = [&](int block) -> const std::vector<int>& {
        const auto found = namedBlocks.find(block);
        return found == namedBlocks.end() ? none : found->second;
    };
    // Each entry is a block and the index of its next target, which takes the place of a recursive
    // call's local variables.
    std::vector<std::pair<int, std::size_t>> walk;
    int counter = 0;
    for (const auto& [start, unused] : namedBlocks) {
        if (order.count(start) != 0)
            continue;
        walk.emplace_back(start, 0);
        while (!walk.empty()) {
            const int block = walk.back().first;
            std::size_t& next = walk.back().second;
            if (next == 0 && order.count(block) == 0) {
                order[block] = lowest[block] = counter++;
                open.push_back(block);
                onOpen.insert(block);
            }
            const std::vector<int>& blockTargets = targets(block);
            if (next < blockTargets.size()) {
                // The index is advanced before the walk grows, since emplace_back may move the
                // entries and leave the reference to it dangling; it is not used again before the
                // loop starts over.
                const int target = blockTargets[next++];
                // An unvisited target is walked first. An open one leads back into the current
                // path and lowers the value. One whose group is closed cannot lead back here and
                // is ignored.
                if (order.count(target) == 0)
                    walk.emplace_back(target, 0);
                else if (onOpen.count(target) != 0)
                    lowest[block] = std::min(lowest[block], order[target]);
                continue;
            }
            if (lowest[block] == order[block]) {
                // The number of blocks grouped so far is always unused as a group number, though
                // the numbers may have gaps: after a group 1 of two blocks that follows group 0 of
                // one, the next is 3.
                const int group = static_cast<int>(groups.size());
                int member = RObject::InvalidId;
                while (member != block) {
                    member = open.back();
                    open.pop_back();
                    onOpen.erase(member);
                    groups[member] = group;
                }
            }
            walk.pop_back();
            // Hands the result to the block that led here, as a return from recursion would. If
            // this block closed its own group, its value is higher than the caller's and changes
            // nothing.
            if (!walk.empty())
                lowest[walk.back().first] = std::min(lowest[walk.back().first], lowest[block]);
        }
    }
    return groups;
}

// Searches the references connected so far, so the answer depends on the order of connecting.
// Equal arguments give true without following a reference.
bool RDxfImporter::Reaches(int from, int to, const std::map<int, std::vector<int>>& referencedBlocks,
    const std::map<int, int>& groups)
{
    // A path from `from` back to `to`, of the same group, never leaves their group.
    const int group = groups.at(from);
    std::set<int> seen { from };
    std::vector<int> open { from };
    while (!open.empty()) {
        const int block = open.back();
        open.pop_back();
        if (block == to)
            return true;
        const auto references = referencedBlocks.find(block);
        if (references == referencedBlocks.end())
            continue;
        for (int target : references->second) {
            // Inserting into the seen set also tests it, so each block is opened once even when
            // many references name it.
            if (groups.at(target) == group && seen.insert(target).second)
                open.push_back(target);
        }
    }
    return false;
}

// Counts the entities drawn by a block with its references expanded; the references themselves
// count nothing. A block with 2 entities of its own and two references to a block of 5 gives 2 + 5
// + 5 = 12.
std::uint64_t RDxfImporter::ExpandedCount(int blockId, const std::map<int, std::uint64_t>& ownEntities,
    const std::map<int, std::vector<int>>& referencedBlocks)
{
    // Each block is counted once, after the blocks it references (they form no cycle), with
    // an explicit stack so that a deep chain of blocks cannot exhaust the call stack; counts
    // are held at the bound so that none overflows.
    std::map<int, std::uint64_t> drawn;
    std::vector<std::pair<int, bool>> stack { { blockId, false } };
    while (!stack.empty()) {
        // A copy and not a reference, because the entry is removed on the next line and the stack
        // grows below.
        const auto [block, referencesCounted] = stack.back();
        stack.pop_back();
        // A block named by several others can lie on the stack more than once; its first count
        // serves them all.
        if (drawn.count(block) != 0)
            continue;
        const auto references = referencedBlocks.find(block);
        if (!referencesCounted) {
            // Put back beneath its targets, so that it comes up again only when all of them have
            // been counted.
            stack.emplace_back(block, true);
            if (references != referencedBlocks.end()) {
                for (int target : references->second)
                    stack.emplace_back(target, false);
            }
            continue;
        }
        const auto own = ownEntities.find(block);
        std::uint64_t count = own != ownEntities.end() ? own->second : 0;
        if (references != referencedBlocks.end()) {
            // A target listed twice is added twice, since each reference draws it anew.
            for (int target : references->second)
                count = std::min(count + drawn[target], kMostDrawnEntities + 1);
        }
        drawn[block] = count;
    }
    return drawn[blockId];
}

int RDxfImporter::blockIdByName(const std::string& name) const
{
    // The lower-case form is tried first and the name as given second, so "*Paper_Space" is first
    // sought as "*paper_space".
    const int id = GetDocument()->GetBlockId(ToLowerCase(name));
    return id != RObject::InvalidId ? id : GetDocument()->GetBlockId(name);
}

// Fills in layer, colour, linetype, lineweight, handle and block from the parser's attributes,
// then stores the entity. It must therefore be called while the attributes still belong to this
// entity.
void RDxfImporter::ImportEntity(const std::shared_ptr<REntity>& entity)
{
    if (GetCurrentBlock() == RObject::InvalidId)
        return;
    RDocument* document = GetDocument();
    REntityData& data = entity->getData();

    const std::string& layerName = attributes.getLayer();
    data.setLayerId(layerIdFor(layerName.empty() ? std::string("0") : layerName));

    const RColor aci = RDxfHelper::ColorFromAci(attributes.getColor(), dxfColors, false);
    // By block and by layer win over a 24-bit value here, unlike in ColorFromDxf, which layers
    // use: index 256 with a 24-bit red stays by layer.
    if (aci.HasByBlockMode() || aci.HasByLayerMode() || attributes.getColor24() == -1)
        data.setColor(aci);
    else
        data.setColor(RDxfHelper::ColorFromRgb24(attributes.getColor24()));

    const std::string& linetype = attributes.getLinetype();
    data.setLinetypeId(linetypeIdFor(linetype.empty() ? std::string("BYLAYER") : linetype));
    // A scale below 0 means nothing to a linetype; its size is what the file meant.
    data.setLinetypeScale(std::fabs(attributes.getLinetypeScale()));
    data.setLineweight(RDxfHelper::SnapLineweight(attributes.getWidth()));
    if (attributes.getHandle() != -1)
        document->GetStorage()->setObjectHandle(*entity, attributes.getHandle());

    // An entity marked for paper space moves there if the block exists; otherwise it stays in the
    // current block and is not lost.
    int blockId = GetCurrentBlock();
    if (attributes.isInPaperSpace()) {
        const int paperSpace = blockIdByName("*Paper_Space");
        if (paperSpace != RObject::InvalidId)
            blockId = paperSpace;
    }
    data.setBlockId(blockId);
    ImportObject(entity);
    // Counted under the block finally chosen. References are left out, because ExpandedCount adds
    // what they draw.
    if (entity->getType() != REntity::TypeBlockReference)
        ++m_ownEntities[blockId];
}

int RDxfImporter::layerIdFor(const std::string& name)
{
    const int id = GetDocument()->GetLayerId(name);
    if (id != RObject::InvalidId)
        return id;
    // A layer that an entity names before it is defined is made on the spot; flags of 0 ask for
    // neither freezing nor locking.
    addLayer(DL_LayerData(name, 0));
    return GetDocument()->GetLayerId(name);
}

int RDxfImporter::linetypeIdFor(const std::string& name)
{
    RDocument* document = GetDocument();
    const int id = document->GetLinetypeId(name);
    // An unknown linetype becomes BYLAYER for an entity, whereas addLayer falls back to
    // CONTINUOUS.
    return id != RObject::InvalidId ? id : document->GetLinetypeId("BYLAYER");
}

void RDxfImporter::addLayer(const DL_LayerData& data)
{
    RDocument* document = GetDocument();
    // The sign has to be read before the colour is made positive below. Colour -3 gives a frozen
    // layer of colour 3; flags of 5 set both bits, so the layer is frozen and later locked.
    const bool frozen = attributes.getColor() < 0 || (data.flags & 0x01) != 0;
    const bool locked = (data.flags & 0x04) != 0;
    attributes.setColor(std::abs(attributes.getColor()));
    const RColor colour
        = RDxfHelper::ColorFromDxf(attributes.getColor(), attributes.getColor24(), dxfColors, true);

    const std::string linetype
        = attributes.getLinetype().empty() ? std::string("BYLAYER") : attributes.getLinetype();
    int linetypeId = document->GetLinetypeId(linetype);
    if (linetypeId == RObject::InvalidId)
        linetypeId = document->GetLinetypeId("CONTINUOUS");
    int lineweight = RDxfHelper::SnapLineweight(attributes.getWidth());
    // A layer has no layer to take its weight from, so -1 becomes 5, that is 0.05 mm; -2 and -3
    // are kept.
    if (lineweight == -1)
        lineweight = 5;

    // A lock waits for the end of the file, so that the layer's entities can still be stored.
    auto layer = std::make_shared<RLayer>(
        document, data.name, frozen, false, colour, linetypeId, lineweight);
    if (locked)
        m_lockedLayers.push_back(data.name);
    ImportObject(layer);
}

void RDxfImporter::addXDataApp(const std::string& application)
{
    m_xDataAppId = application;
    // Creates the list the following items are added to; an application that appears again starts
    // over and loses its earlier items.
    m_xData[application].clear();
}

void RDxfImporter::addXDataString(int code, const std::string& value)
{
    addXDataItem(code, RVariant(value));
}

void RDxfImporter::addXDataReal(int code, double value)
{
    addXDataItem(code, RVariant(value));
}

void RDxfImporter::addXDataInt(int code, int value)
{
    addXDataItem(code, RVariant(value));
}

void RDxfImporter::addXDataItem(int code, const RVariant& value)
{
    // Uses find and not the index operator, so an item that belongs to no announced application is
    // dropped and creates no list.
    const auto list = m_xData.find(m_xDataAppId);
    if (list != m_xData.end())
        list->second.emplace_back(code, value);
}

// The pointer leads into the map and holds only until endSection or a new start of the same
// application clears the list.
const std::vector<RDxfImporter::XDataItem>* RDxfImporter::xDataOf(
    const std::string& application) const
{
    const auto list = m_xData.find(application);
    return list == m_xData.end() ? nullptr : &list->second;
}

// The first item with the code wins. A result of 0 may be a stored 0 or mean that the application
// or code is absent.
int RDxfImporter::GetXDataInt(const std::string& application, int code) const
{
    if (const auto* items = xDataOf(application)) {
        for (const auto& [itemCode, value] : *items) {
            if (itemCode == code)
                return value.AsInt();
        }
    }
    return 0;
}

// Follows the same search as GetXDataInt, with an empty string when nothing is found.
std::string RDxfImporter::GetXDataString(const std::string& application, int code) const
{
    if (const auto* items = xDataOf(application)) {
        for (const auto& [itemCode, value] : *items) {
            if (itemCode == code)
                return value.AsString();
        }
    }
    return {};
}

void RDxfImporter::endSection()
{
    m_xData.clear();
    m_xDataAppId.clear();
    // The dashes of an entry the parser passed over belong to no later linetype.
    m_dashes.clear();
}

// Stores whatever the callbacks have gathered and empties it for the next entity. Each part has
// its own condition: more than one vertex for polylines and leaders, enough points for a spline,
// at least one loop for a hatch.
void RDxfImporter::endEntity()
{
    RDocument* document = GetDocument();
    if (m_polyline.VertexCount() > 1) {
        // An old-style polyline grew as its vertices came: the entity keeps none of the slack.
        m_polyline.ShrinkToFit();
        RPolylineData data(std::move(m_polyline));
        data.setPolylineGen(m_polylineGen);
        ImportEntity(std::make_shared<RPolylineEntity>(document, std::move(data)));
        // A moved-from object has no promised content, so a fresh one makes sure that the next
        // call does not store the vertices again.
        m_polyline = RPolyline();
    }
    if (m_leader.VertexCount() > 1) {
        ImportEntity(std::make_shared<RLeaderEntity>(document, m_leader));
        m_leader = RLeaderData();
    }
    if (m_splineUsable && m_spline.HasEnoughPoints()) {
        const std::vector<RVector> fitPoints = m_spline.GetFitPoints();
        // The test for fit points comes first, as front and back need a non-empty list. A periodic
        // spline through (0,0), (5,5), (0,0) keeps the first two, its flag closing the curve; any
        // other spline is made non-periodic.
        if (m_spline.HasFitPoints() && m_spline.IsPeriodic()
            && almostEqual(fitPoints.front(), fitPoints.back()))
            m_spline.RemoveLastFitPoint();
        else
            m_spline.SetPeriodic(false);
        std::vector<double> knots = m_spline.GetKnots();
        // DXF lists one more knot at either end than the spline keeps: 0,0,0,0,1,1,1,1 for a cubic
        // with four control points becomes 0,0,0,1,1,1. With fewer than two knots the two
        // iterators would cross.
        if (knots.size() >= 2)
            m_spline.SetKnots(std::vector<double>(knots.begin() + 1, knots.end() - 1));
        ImportEntity(std::make_shared<RSplineEntity>(document, RSplineData(m_spline)));
    }
    // A spline that could not be stored leaves nothing to the next one.
    m_spline = RSpline();
    m_splineUsable = false;
    if (m_hatch.getLoopCount() > 0) {
        ImportEntity(std::make_shared<RHatchEntity>(document, m_hatch));
        m_hatch = RHatchData();
    }
}

// Replaces the default from beginRead, if there was one. Names the helper does not know, and
// CLAYER and CELTYPE, are passed over here and in the three setters below.
void RDxfImporter::setVariableVector(
    const std::string& key, double x, double y, double z, int)
{
    const int variable = RDxfHelper::VariableFromName(key);
    if (variable != -1)
        SetKnownVariable(variable, RVector(x, y, z));
}

void RDxfImporter::setVariableString(const std::string& key, const std::string& value, int)
{
    // The version is not among the helper's names, so it reaches the decoder here and is not
    // stored as a variable.
    if (key == "$ACADVER")
        m_textDecoder.SetVersion(value);
    const int variable = RDxfHelper::VariableFromName(key);
    if (variable == -1)
        return;
    // The code page is needed twice: by the decoder for the texts that follow, and as a variable
    // of the document.
    if (variable == RHeaderVariable::DWGCODEPAGE) {
        m_codePage = value;
        m_textDecoder.SetCodePage(value);
    }
    SetKnownVariable(variable, RVariant(value));
}

void RDxfImporter::setVariableInt(const std::string& key, int value, int)
{
    const int variable = RDxfHelper::VariableFromName(key);
    if (variable != -1)
        SetKnownVariable(variable, RVariant(value));
}

void RDxfImporter::setVariableDouble(const std::string& key, double value, int)
{
    const int variable = RDxfHelper::VariableFromName(key);
    if (variable != -1)
        SetKnownVariable(variable, RVariant(value));
}

// The result depends on the version and code page the decoder has received so far, so the header
// has to be read before the texts.
std::string RDxfImporter::storedText(const std::string& text) const
{
    return m_textDecoder.Decode(text);
}
