#include "xml/state/StateDumpCache.h"

#include "model/CJBSProject.h"
#include "model/CJBSProjectCablesPipes.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CDRNDocProcessingHistory.h"
#include "xml/TextOutputStream.h"
#include "xml/WriteDigest.h"
#include "xml/Writer.h"
#include "xml/state/StateDumpWriter_p.h"
#include "xml/state/TextPartsInOrder_p.h"

#include <QDateTime>
#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

/// One piece of the file: its text and the digest of the writing that made it. (Outside the
/// anonymous namespace: the cache's kept pieces hold it.)
struct StateFilePiece {
    XML::WriteDigest::Value digest;
    QByteArray text;
    /// False until a text is made: a new piece matches no digest.
    bool made = false;
};

namespace {

using Digest = XML::WriteDigest::Value;
using Piece = StateFilePiece;

/// The sections of the file whose pieces are kept.
enum SectionId { ProjectCables, ProjectTransits, RemovedTransits, RemovedObjects, RemovedCables, SectionCount };

} // namespace

/// The pieces of one section by a key that finds a piece again at the next take: a transit by
/// its object, cables by their stretch of ids, removed sealed objects by their place in the
/// journal. A key that finds a piece made from something else costs a text made anew, never
/// a wrong one: the digest decides.
using StateFileSection = std::unordered_map<std::int64_t, StateFilePiece>;

struct StateDumpCache::Pieces {
    std::array<StateFileSection, SectionCount> sections;
};

namespace {

using Section = StateFileSection;

/// Cables whose ids differ only in their lowest bits form one piece; cables without id form
/// pieces of as many cables, in the order they are filed.
constexpr int cableStretchBits = 10;
constexpr int cablesWithoutIdPerPiece = 1 << cableStretchBits;
constexpr int removedObjectsPerPiece = 128;

/// The work of a piece, counted in cable elements, and the work of one task of the threads.
constexpr int transitWeight = 128;
constexpr int removedObjectsWeight = 1024;
constexpr int taskWeight = 1024;
/// The most threads that make pieces besides the calling one.
constexpr int mostPieceHelpers = 3;

/// Room for a piece's text before it grows: a designed transit of a few hundred modules.
constexpr qsizetype pieceCapacity = 64 * 1024;

/// The last version given by any cache of the process.
std::atomic<std::uint64_t> lastVersion { 0 };

/// What one piece of a take writes, and where its text goes.
struct Unit {
    enum Kind { Cables, Transit, SealedObjects };
    Kind kind = Transit;
    /// Written inside the project element, or after it (the journal).
    bool insideProject = true;
    Piece* piece = nullptr;
    int weight = 0;
    CJBSProjectCablesPipes::ConstIterator firstCable {};
    CJBSProjectCablesPipes::ConstIterator endCable {};
    const CJBSTransit* transit = nullptr;
    const CJBSSealedObjects* objects = nullptr;
    int firstObject = 0;
    int endObject = 0;
};

void writeUnit(const Unit& unit, StateDumpWriter& file)
{
    switch (unit.kind) {
    case Unit::Cables:
        file.writeCables(unit.firstCable, unit.endCable);
        break;
    case Unit::Transit:
        file.writeTransit(*unit.transit);
        break;
    case Unit::SealedObjects:
        file.writeRemovedObjects(*unit.objects, unit.firstObject, unit.endObject);
        break;
    }
}

/// The elements open where the writing of `unit` begins.
std::vector<std::string_view> openElements(const Unit& unit)
{
    if (unit.insideProject)
        return { StateDumpWriter::projectElement };
    return {};
}

Digest digestOf(const Unit& unit, XML::WriteDigest& digest)
{
    XML::Writer writer(digest, openElements(unit));
    StateDumpWriter file(writer);
    writeUnit(unit, file);
    return digest.take();
}

QByteArray textOf(const Unit& unit)
{
    XML::TextOutputStream stream(pieceCapacity);
    XML::Writer writer(stream, openElements(unit));
    StateDumpWriter file(writer);
    writeUnit(unit, file);
    QByteArray text = stream.Take();
    // The room left over would stay with the text as long as it is kept.
    text.squeeze();
    return text;
}

/// The declaration and the project's start tag.
QByteArray startOf(const CJBSProject& project, const QDateTime& firstSaveBegun)
{
    XML::TextOutputStream stream(4 * 1024);
    XML::Writer writer(stream);
    StateDumpWriter(writer).writeStart(project, firstSaveBegun);
    return stream.Take();
}

QByteArray projectEndTag()
{
    XML::TextOutputStream stream(64);
    XML::Writer(stream, { StateDumpWriter::projectElement }).EndElement();
    return stream.Take();
}

/// Whether two texts have the same bytes; pieces shared by both are not compared.
bool sameText(const StateFileText& one, const StateFileText& other)
{
    const QList<QByteArray>& pieces = one.pieces();
    const QList<QByteArray>& otherPieces = other.pieces();
    if (pieces.size() != otherPieces.size())
        return false;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QByteArray& piece = pieces[i];
        const QByteArray& otherPiece = otherPieces[i];
        const bool shared = piece.constData() == otherPiece.constData() && piece.size() == otherPiece.size();
        if (!shared && piece != otherPiece)
            return false;
    }
    return true;
}

/// The units of one take in the file's order, each with its piece: the one the last take
/// kept under the same key, moved into the pieces kept after this take, or a new one.
class TakeUnits {
public:
    TakeUnits(std::array<Section, SectionCount>& kept, std::array<Section, SectionCount>& now)
        : m_kept(kept)
        , m_now(now)
    {
    }

    void addCables(const CJBSProjectCablesPipes& cables, SectionId section, bool insideProject)
    {
        std::int64_t withoutId = 0;
        for (auto first = cables.Begin(); first != cables.End();) {
            Unit unit;
            unit.kind = Unit::Cables;
            unit.insideProject = insideProject;
            unit.firstCable = first;
            auto end = first;
            std::int64_t key = 0;
            if (first->first.IsValid()) {
                key = first->first.GetValue() >> cableStretchBits;
                while (end != cables.End() && (end->first.GetValue() >> cableStretchBits) == key) {
                    ++end;
                    ++unit.weight;
                }
            } else {
                key = -1 - withoutId++;
                while (end != cables.End() && !end->first.IsValid() && unit.weight < cablesWithoutIdPerPiece) {
                    ++end;
                    ++unit.weight;
                }
            }
            unit.endCable = end;
            add(unit, section, key);
            first = end;
        }
    }

    void addTransits(const CJBSTransits& transits, SectionId section, bool insideProject)
    {
        for (int i = 0; i < transits.GetCount(); ++i) {
            const CJBSTransit* transit = transits.GetAt(i);
            if (!transit)
                continue;
            Unit unit;
            unit.kind = Unit::Transit;
            unit.insideProject = insideProject;
            unit.transit = transit;
            unit.weight = transitWeight;
            add(unit, section, static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(transit)));
        }
    }

    void addRemovedObjects(const CJBSSealedObjects& objects)
    {
        for (int first = 0; first < objects.GetCount(); first += removedObjectsPerPiece) {
            Unit unit;
            unit.kind = Unit::SealedObjects;
            unit.insideProject = false;
            unit.objects = &objects;
            unit.firstObject = first;
            unit.endObject = std::min(first + removedObjectsPerPiece, objects.GetCount());
            unit.weight = removedObjectsWeight;
            add(unit, RemovedObjects, first / removedObjectsPerPiece);
        }
    }

    std::vector<Unit>& units() { return m_units; }

private:
    void add(Unit unit, SectionId section, std::int64_t key)
    {
        unit.piece = pieceFor(section, key);
        m_units.push_back(unit);
    }

    Piece* pieceFor(SectionId section, std::int64_t key)
    {
        Section& now = m_now[section];
        if (auto kept = m_kept[section].extract(key))
            return &now.insert(std::move(kept)).position->second;
        auto [at, added] = now.try_emplace(key);
        if (added)
            return &at->second;
        // A key met twice in one take (an object listed twice) gets a piece of its own, which
        // is not kept: no two units share a piece.
        return &m_unkept.emplace_back();
    }

    std::array<Section, SectionCount>& m_kept;
    std::array<Section, SectionCount>& m_now;
    std::vector<Unit> m_units;
    std::deque<Piece> m_unkept;
};

/// Consecutive units of about taskWeight of work, as ranges [first, end) of `units`.
std::vector<std::pair<std::size_t, std::size_t>> tasksOf(const std::vector<Unit>& units)
{
    std::vector<std::pair<std::size_t, std::size_t>> tasks;
    int weight = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (tasks.empty() || weight >= taskWeight) {
            tasks.emplace_back(i, i);
            weight = 0;
        }
        ++tasks.back().second;
        weight += units[i].weight;
    }
    return tasks;
}

} // namespace

StateDumpCache::StateDumpCache()
    : m_pieces(std::make_unique<Pieces>())
{
}

StateDumpCache::~StateDumpCache() = default;

StateDumpCache::Take StateDumpCache::take(const CJBSProject& project, const QDateTime& firstSaveBegun)
{
    Pieces now;
    TakeUnits units(m_pieces->sections, now.sections);
    units.addCables(project.GetCablesPipes(), ProjectCables, true);
    units.addTransits(project.GetTransits(), ProjectTransits, true);
    const std::size_t insideProject = units.units().size();
    if (CDRNDocProcessingHistory* journal = StateDumpWriter::journalOf(project)) {
        units.addTransits(journal->GetRemovedTransits(), RemovedTransits, false);
        units.addRemovedObjects(journal->GetRemovedSealedObjects());
        units.addCables(journal->GetRemovedCables(), RemovedCables, false);
    }

    // Each task takes the digests of its units and makes the texts of those whose digest
    // changed; the texts stay in the pieces, and the part a task hands back is empty.
    const std::vector<Unit>& all = units.units();
    const auto tasks = tasksOf(all);
    std::atomic<int> made { 0 };
    {
        const int helpers = std::min(
            { QThread::idealThreadCount() - 1, mostPieceHelpers, static_cast<int>(tasks.size()) - 1 });
        TextPartsInOrder parts(tasks.size(), std::max(helpers, 0));
        for (std::size_t task = 0; task < tasks.size(); ++task) {
            parts.give(task, [&all, &made, range = tasks[task]] {
                XML::WriteDigest digest;
                for (std::size_t i = range.first; i < range.second; ++i) {
                    const Unit& unit = all[i];
                    const Digest written = digestOf(unit, digest);
                    if (unit.piece->made && unit.piece->digest == written)
                        continue;
                    unit.piece->text = textOf(unit);
                    unit.piece->digest = written;
                    unit.piece->made = true;
                    made.fetch_add(1, std::memory_order_relaxed);
                }
                return QByteArray();
            });
        }
        parts.close();
        for (std::size_t task = 0; task < tasks.size(); ++task)
            parts.take(task);
    }

    Take result;
    result.text.append(startOf(project, firstSaveBegun));
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i == insideProject)
            result.text.append(projectEndTag());
        result.text.append(all[i].piece->text);
    }
    if (all.size() == insideProject)
        result.text.append(projectEndTag());
    result.piecesMade = made.load();
    result.version = sameText(result.text, m_lastText) ? m_lastVersion : ++lastVersion;
    *m_pieces = std::move(now);
    m_lastText = result.text;
    m_lastVersion = result.version;
    return result;
}
