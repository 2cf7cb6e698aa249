/*
 * Builds and clears out a project's transits and cables, and merges an imported project into it.
 * ImportCablesFrom matches cables by journal id and returns the pairing that RemoveCablesNotIn and
 * MergeTransits need, so it has to run first. MergeTransits then matches transits by name, and
 * RemoveTransitsMissingFrom drops those the import lacks. Removals leave records in
 * m_removedCables and m_removedTransits until ResetImportState clears them. Transits list cables
 * by pointer, so a cable has to leave every transit before it is given up.
 */
#include "model/CJBSProject.h"

#include "model/CJBSEntitiesObserver.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/RemovedCableRecord_p.h"
#include "platform/StringTable.h"

#include <QHash>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

/// The text id of the base name of new transits.
constexpr int NewTransitBaseNameId = 11002;
/// Transit names compare over this many characters.
constexpr int TransitNameLength = 50;

// Gives zero for equal names and otherwise a sign that serves as a sort order. Two names that
// differ only from the 51st character on count as equal.
int compareTransitNames(const QString& first, const QString& second)
{
    return QString::compare(
        first.left(TransitNameLength), second.left(TransitNameLength), Qt::CaseInsensitive);
}

/// A fresh unique id as hexadecimal text: the GUID's first three fields without leading
/// zeros, then its eight last bytes two digits each.
QString newUid()
{
    const QUuid uuid = QUuid::createUuid();
    // No padding here, so the length of the uid varies up to 32 digits: a second field of 0x00f3
    // adds only "f3".
    QString uid = QString::number(uuid.data1, 16) + QString::number(uuid.data2, 16)
        + QString::number(uuid.data3, 16);
    // Each byte is padded to two digits, so 0x0a adds "0a" and this part is 16 digits long.
    for (unsigned char byte : uuid.data4)
        uid += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
    return uid;
}

/// Whether the import changed `own` against the imported `imported`: a mark gained or lost,
/// another mark, a mark whose diameter the import changed, or another diameter.
bool differsFromImport(const CJBSProjectCablePipe& own, const CJBSProjectCablePipe& imported)
{
    const CJBSMark* ownMark = own.GetMark();
    const CJBSMark* importedMark = imported.GetMark();
    // Past this check both marks are set or both are null, so testing ownMark alone below also
    // protects the use of importedMark.
    if ((ownMark == nullptr) != (importedMark == nullptr))
        return true;
    if (ownMark
        && (ownMark->GetFullName() != importedMark->GetFullName() || ownMark->IsDiameterChanged()))
        return true;
    // At the precision the database keeps a cable's diameter (single): a diameter read back
    // from a saved project is the journal's own.
    return std::abs(static_cast<float>(own.GetDiameter()) - static_cast<float>(imported.GetDiameter())) > 1e-6;
}

// Counts the entries that are cables; pipes and null entries are passed over, so the result can be
// lower than the list's own count.
int countCables(const CJBSTransitCablesPipes& list)
{
    int cables = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CJBSProjectCablePipe* cable = list.GetAt(i);
        if (cable && cable->IsCable())
            ++cables;
    }
    return cables;
}

} // namespace

// m_transits receives `this` before the members declared after it, such as m_newTransitDefaults
// and m_cables, are constructed. Its constructor must therefore not read them.
CJBSProject::CJBSProject(const CJBSTransitUIConfig& newTransitDefaults)
    : m_transits(this)
{
    m_newTransitDefaults.CopyFrom(newTransitDefaults);
    m_savedDate = NeverSavedDate();
    m_createdDate = NeverSavedDate();
    SetUid(newUid());
}

CJBSProject::~CJBSProject()
{
    // Users go before what they point to: transits list cables, and cables refer to marks,
    // categories and types. Everything still held here is deleted directly, without passing
    // through the observer.
    m_transits.RemoveAll(/*bDelete=*/true);
    m_cables.RemoveAll(/*bDelete=*/true);
    m_cableMarks.RemoveAll(/*bDelete=*/true);
    m_pipeMarks.RemoveAll(/*bDelete=*/true);
    m_cableCategories.RemoveAll(/*bDelete=*/true);
    m_pipeCategories.RemoveAll(/*bDelete=*/true);
    m_cablesTypes.RemoveAll(/*bDelete=*/true);
}

int CJBSProject::GetKind() const
{
    return KindProject;
}

void CJBSProject::ResetId()
{
    CPersistentObject::ResetId();
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        if (CJBSTransit* transit = m_transits.GetAt(i))
            transit->ResetId();
    }
    // The map files cables by id: file them again under the null id they now have.
    for (auto it = m_cables.Begin(); it != m_cables.End(); ++it)
        it->second->ResetId();
    // Done once after the loop, because filing cables again rearranges the map that the iterator
    // walks.
    m_cables.Refile();
}

// Transits.

bool CJBSProject::IsTransitNameTaken(const QString& name, const CJBSTransit* except) const
{
    // A transit being renamed is passed as `except`, so that its own present name does not count
    // as taken. With null every transit counts.
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        const CJBSTransit* transit = m_transits.GetAt(i);
        if (transit && transit != except && compareTransitNames(transit->GetName(), name) == 0)
            return true;
    }
    return false;
}

CJBSTransit* CJBSProject::FindTransitByName(const QString& name) const
{
    // The first match in list order wins. MergeTransits builds its name table by the same rule, so
    // both pick the same transit among equal names.
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        CJBSTransit* transit = m_transits.GetAt(i);
        if (transit && compareTransitNames(transit->GetName(), name) == 0)
            return transit;
    }
    return nullptr;
}

QString CJBSProject::TransitNameKey(const QString& name)
{
    // Cuts first and folds case second, so that a hash or set lookup can replace comparing names
    // pair by pair. "Hall A" and "HALL A" both give "hall a".
    return name.left(TransitNameLength).toCaseFolded();
}

CJBSTransit* CJBSProject::NewTransit()
{
    auto* transit = new CJBSTransit;
    // The list holds the transit from here on and the caller gets a borrowed pointer. No name is
    // set, which is left to the caller.
    m_transits.AddWithOwner(transit, /*copyDefaults=*/true);
    return transit;
}

CJBSTransit* CJBSProject::NewTransitWithUniqueName()
{
    const QString base = StringTable::text(NewTransitBaseNameId);
    // Checked before anything is created, so a missing text leaves the project as it was.
    if (base.isEmpty())
        return nullptr;
    // Starts from the count, not from 1: with three transits the first try is number 4, and if
    // that name is taken the loop goes on to 5. Gaps among lower numbers are not filled.
    long number = m_transits.GetCount();
    QString name;
    do {
        ++number;
        name = QStringLiteral("%1 %2").arg(base).arg(number);
    } while (IsTransitNameTaken(name, nullptr));
    CJBSTransit* transit = NewTransit();
    transit->SetName(name);
    return transit;
}

void CJBSProject::SortTransitsByName()
{
    m_transits.StableSort([](const CJBSTransit* first, const CJBSTransit* second) {
        return compareTransitNames(first->GetName(), second->GetName()) < 0;
    });
}

int CJBSProject::RemoveTransit(CJBSTransit* transit, bool record)
{
    // A null transit and one the project does not hold both end up as -1, so both return 0 without
    // any change.
    const int index = transit ? m_transits.IndexOf(transit) : -1;
    if (index < 0)
        return 0;
    if (record) {
        // Removed with what it held before the import: the cables the import already took
        // out of it (the journal lacks them, or routes them elsewhere), then those it lists.
        ImportTransitRecord removed;
        removed.name = transit->GetName();
        // Starts from the cables the import took out earlier; the loop below appends those still
        // listed, so the record covers the transit as it was before the import.
        removed.cables = transit->GetRemovedCables();
        const CJBSTransitCablesPipes& listed = transit->GetCablesPipes();
        for (int i = 0; i < listed.GetCount(); ++i) {
            CJBSProjectCablePipe* cable = listed.GetAt(i);
            if (!cable)
                continue;
            removed.cables.push_back(removedCableRecord(*cable));
            // The cable stays in the project (the journal lists it, or it would have gone
            // before its transits) and loses this route: the import changed it.
            cable->SetImportFlags(CJBSProjectCablePipe::ImportTouched | CJBSProjectCablePipe::ImportMoved);
        }
        // Set only once both sources are joined, so that it falls on the last record of the whole
        // group. The check is needed because back() on an empty vector is undefined.
        if (!removed.cables.empty())
            removed.cables.back().isLastInGroup = true;
        const auto cables = static_cast<std::int32_t>(removed.cables.size());
        // Both counters get the same number, since a removed transit loses everything it had: two
        // cables taken out earlier and three still listed give 5 before and 5 removed.
        removed.counters[CJBSImportTransitConfig::CablesBefore] = cables;
        removed.counters[CJBSImportTransitConfig::CablesRemoved] = cables;
        m_removedTransits.push_back(removed);
    }
    // The range excludes its end, so this takes out one entry. The object itself must outlive the
    // call, because the observer or the delete below still needs it.
    m_transits.RemoveRange(index, index + 1, /*bDelete=*/false);
    // The transit changes hands or is destroyed here, so callers must not use their pointer after
    // a return of 1.
    if (CJBSEntitiesObserver* observer = GetObserver())
        observer->OnTransitRemoved(transit);
    else
        delete transit;
    return 1;
}

// Cables.

CJBSProjectCablePipe* CJBSProject::NewCablePipe()
{
    auto* cable = new CJBSProjectCablePipe;
    // m_cables holds the cable from here on; the caller gets a borrowed pointer and must not
    // delete it.
    m_cables.Add(cable);
    return cable;
}

CJBSProjectCablePipe* CJBSProject::CopyNewCablePipe(const CJBSProjectCablePipe* cable)
{
    if (!cable)
        return nullptr;
    CJBSProjectCablePipe* copy = NewCablePipe();
    copy->CopyFrom(cable);
    return copy;
}

CJBSProjectCablePipe* CJBSProject::FindCablePipeByJournalId(const QString& journalId) const
{
    return m_cables.FindByJournalId(journalId);
}

bool CJBSProject::IsJournalIdUsed(
    const QString& journalId, const CJBSProjectCablePipe* except) const
{
    // Cables without a journal id do not clash with one another.
    if (journalId.isEmpty())
        return false;
    for (auto it = m_cables.Begin(); it != m_cables.End(); ++it) {
        if (it->second != except && it->second->GetJournalId() == journalId)
            return true;
    }
    // The lookup in a transit's list cannot pass over `except` and would find that very cable by
    // its own id, so the lists are searched only when there is no exception.
    if (except)
        return false;
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        const CJBSTransit* transit = m_transits.GetAt(i);
        if (transit && transit->GetCablesPipes().FindByJournalId(journalId))
            return true;
    }
    return false;
}

bool CJBSProject::IsReferenceUnused(
    const CDatabaseId& id, bool category, bool mark, bool cableType, bool cables) const
{
    // An id that is not valid cannot be matched against a cable's references, so the row counts as
    // unused.
    if (!id.IsValid())
        return true;
    const auto refersTo = [&id](const CPersistentObject* row) { return row && row->GetId().IsEqual(id); };
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        const CJBSTransit* transit = m_transits.GetAt(i);
        const int count = transit ? transit->GetCablesPipes().GetCount() : 0;
        for (int j = 0; j < count; ++j) {
            const CJBSProjectCablePipe* cable = transit->GetCablesPipes().GetAt(j);
            // Cable mark 7 and pipe mark 7 are different rows. Without this test a pipe with mark
            // 7 would make cable mark 7 look used.
            if (!cable || cable->IsCable() != cables)
                continue;
            if ((category && refersTo(cable->GetCategory())) || (mark && refersTo(cable->GetMark()))
                || (cableType && refersTo(cable->GetCablesType())))
                return false;
        }
    }
    return true;
}

void CJBSProject::DeleteCablePipe(CJBSProjectCablePipe* cable)
{
    auto entry = m_cables.Begin();
    // Searches by address and not by id, because several cables can share the null id, as they do
    // after ResetId.
    while (entry != m_cables.End() && entry->second != cable)
        ++entry;
    if (!cable || entry == m_cables.End())
        return;
    // Only the map entry goes; the cable is still read below for the transits, the record and the
    // observer.
    m_cables.Erase(entry, /*bDelete=*/false);
    // Every transit has to let go of the pointer before the cable may be deleted, or its list
    // would keep a dangling one.
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        if (CJBSTransit* transit = m_transits.GetAt(i))
            transit->RemoveCablePipe(cable);
    }
    // Recorded while the cable still exists, since the observer or the delete below ends this
    // project's hold on it.
    m_removedCables.push_back(removedCableRecord(*cable));
    if (CJBSEntitiesObserver* observer = GetObserver())
        observer->OnCablePipeRemoved(cable);
    else
        delete cable;
}

void CJBSProject::DeleteFirstCablePipe()
{
    // An empty map has no first entry to read, so the call then does nothing.
    if (m_cables.Begin() != m_cables.End())
        DeleteCablePipe(m_cables.Begin()->second);
}

void CJBSProject::SetCablePlastic(CJBSProjectCablePipe& cable, bool plastic)
{
    if (cable.IsPlastic() == plastic)
        return;
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        CJBSTransit* transit = m_transits.GetAt(i);
        const CJBSTransitCablesPipes* cables = transit ? &transit->GetCablesPipes() : nullptr;
        // Only transits whose list starts with this very cable are told; one that lists it second
        // is left alone. The flag changes after the loop, so each of them still sees the old
        // value.
        if (cables && cables->GetCount() > 0 && cables->GetAt(0) == &cable)
            transit->NoteDesignBeforeCablesChange();
    }
    cable.SetPlastic(plastic);
}

bool CJBSProject::IsReferenceUsed(
    const CDatabaseId& id, bool byCategory, bool byMark, bool byType) const
{
    const auto uses = [&](const CJBSProjectCablePipe* cable) {
        if (!cable)
            return false;
        const CJBSCategory* category = cable->GetCategory();
        const CJBSMark* mark = cable->GetMark();
        const CJBSCablesType* type = cable->GetCablesType();
        // One missing reference rules the cable out altogether: when category and mark are both
        // asked for, a cable with a matching category but no mark does not count. This also makes
        // the pointers used below non-null.
        if ((byCategory && !category) || (byMark && !mark) || (byType && !type))
            return false;
        return (byCategory && category->GetId().IsEqual(id))
            || (byMark && mark->GetId().IsEqual(id)) || (byType && type->GetId().IsEqual(id));
    };
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        const CJBSTransit* transit = m_transits.GetAt(i);
        const int count = transit ? transit->GetCablesPipes().GetCount() : 0;
        for (int j = 0; j < count; ++j) {
            if (uses(transit->GetCablesPipes().GetAt(j)))
                return true;
        }
    }
    // Cables that no transit lists count here too, unlike in IsReferenceUnused, which looks only
    // at the transits.
    for (auto it = m_cables.Begin(); it != m_cables.End(); ++it) {
        if (uses(it->second))
            return true;
    }
    return false;
}

// Merging an imported project.

MergedCables CJBSProject::ImportCablesFrom(const CJBSProject& other)
{
    // Journal ids are looked up in an index; an empty one (which the index leaves out)
    // searches the map.
    CJBSProjectCablesPipes::JournalIdHash ownCables = m_cables.HashJournalIds();
    // Leaves room for the case that each imported cable is new and adds an entry.
    ownCables.reserve(ownCables.size() + other.m_cables.GetCount());
    MergedCables merged;
    merged.Reserve(static_cast<std::size_t>(other.m_cables.GetCount()));
    for (auto it = other.m_cables.Begin(); it != other.m_cables.End(); ++it) {
        const CJBSProjectCablePipe& imported = *it->second;
        const QString journalId = imported.GetJournalId();
        // try_emplace adds an empty slot for an unknown id and returns the present one otherwise,
        // so a single lookup both finds the own cable and gives the place to store a new one.
        CJBSProjectCablePipe** hashed
            = journalId.isEmpty() ? nullptr : &ownCables.try_emplace(journalId, nullptr).first->second;
        CJBSProjectCablePipe* own = hashed ? *hashed : m_cables.FindByJournalId(journalId);
        if (own) {
            if (differsFromImport(*own, imported))
                own->SetImportFlags(CJBSProjectCablePipe::ImportChanged);
        } else {
            own = NewCablePipe();
            own->SetJournalId(journalId);
            own->SetImportFlags(CJBSProjectCablePipe::ImportNew);
            own->ClearImportFlags(CJBSProjectCablePipe::ImportRemovedFromTransit);
            // Filling the slot lets a later imported cable with the same journal id meet this one
            // instead of creating a second.
            if (hashed)
                *hashed = own;
        }
        // Cables without a journal id are left out of the pairing, so RemoveCablesNotIn has to
        // compare the ids for them.
        if (!journalId.isEmpty())
            merged.Add(&imported, own);
        if (own->IsNew() || own->IsChanged())
            own->SetImportFlags(
                CJBSProjectCablePipe::ImportTouched | CJBSProjectCablePipe::ImportPending);
        // Runs for matched and new cables alike, so the imported values win. It has to come after
        // differsFromImport, which would otherwise compare the import with itself.
        own->SetCablesType(imported.GetCablesType());
        own->SetCategory(imported.GetCategory());
        own->SetMark(imported.GetMark());
        own->SetDiameter(imported.GetDiameter());
    }
    return merged;
}

void CJBSProject::RemoveCablesNotIn(const CJBSProject& other, const MergedCables& merged)
{
    // A cable that stands for an imported one is kept without comparing journal ids.
    std::optional<QSet<QString>> kept;
    std::vector<CJBSProjectCablePipe*> missing;
    for (auto it = m_cables.Begin(); it != m_cables.End(); ++it) {
        if (merged.StandsForImported(it->second))
            continue;
        // The set is built at the first cable the pairing does not vouch for, and not at all when
        // it vouches for every one.
        if (!kept) {
            kept.emplace();
            kept->reserve(other.m_cables.GetCount());
            for (auto imported = other.m_cables.Begin(); imported != other.m_cables.End(); ++imported)
                kept->insert(imported->second->GetJournalId());
        }
        if (!kept->contains(it->second->GetJournalId()))
            missing.push_back(it->second);
    }
    // Deleted after the walk, because DeleteCablePipe erases from m_cables and would invalidate
    // the iterator above.
    for (CJBSProjectCablePipe* cable : missing)
        DeleteCablePipe(cable);
}

void CJBSProject::MergeTransits(const CJBSProject& other, bool fullReload, const MergedCables& merged)
{
    // The own transits by name key, the first of a name as FindTransitByName finds it.
    QHash<QString, CJBSTransit*> ownTransits;
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        CJBSTransit* transit = m_transits.GetAt(i);
        const QString key = transit ? TransitNameKey(transit->GetName()) : QString();
        // QHash::insert would replace an earlier entry, so the test keeps the first transit of
        // each name.
        if (transit && !ownTransits.contains(key))
            ownTransits.insert(key, transit);
    }
    for (int i = 0; i < other.m_transits.GetCount(); ++i) {
        const CJBSTransit* imported = other.m_transits.GetAt(i);
        if (!imported)
            continue;
        // Adds a null entry for an unknown name, and the reference writes the new transit back
        // into the table. A second imported transit of that name then merges into the one just
        // created.
        CJBSTransit*& own = ownTransits[TransitNameKey(imported->GetName())];
        if (own) {
            CJBSImportTransitConfig& config = own->GetImportConfig();
            // Counted before ImportCablesFrom alters the list, and without pipes.
            config.SetCablesBeforeImport(
                config.GetCablesBeforeImport() + countCables(own->GetCablesPipes()));
        } else {
            own = NewTransit();
            own->SetName(imported->GetName());
            // Only a transit created here takes the imported frame; one that already existed keeps
            // its own.
            own->GetSealedFrame().CopyFrom(imported->GetSealedFrame());
            own->GetImportConfig().SetCreatedByImport(true);
        }
        // Both sizes are taken before the merge, so that CountImportResults has a starting point
        // to measure from.
        const int listedBefore = own->GetCablesPipes().GetCount();
        const int removedBefore = static_cast<int>(own->GetRemovedCables().size());
        const CJBSTransit::CableSet held = own->ImportCablesFrom(*imported, merged);
        if (fullReload)
            own->RemoveCablesNotIn(*imported, held);
        // The result is only remembered here; the project's own RemoveUnfitCablesFromModules
        // reports it later and clears the flag.
        if (own->RemoveUnfitCablesFromModules())
            own->GetImportConfig().SetUnfitCablesTakenOut(true);
        own->SetImported(true);
        own->CountImportResults(listedBefore, removedBefore);
        // A transit that lost cables was changed by the import as much as one that gained
        // some; either is marked to save, as the summaries list it.
        CJBSImportTransitConfig& config = own->GetImportConfig();
        // Has to follow CountImportResults, which provides the counters. A transit created by the
        // import is left out, as it is marked to save anyway.
        if (!config.IsCreatedByImport() && config.GetCounters()[CJBSImportTransitConfig::CablesRemoved] > 0)
            config.SetChangedByImport(true);
        if (config.IsCreatedByImport() || config.IsChangedByImport())
            own->SetModified(true);
    }
}

void CJBSProject::RemoveTransitsMissingFrom(const CJBSProject& other)
{
    QSet<QString> kept;
    for (int i = 0; i < other.m_transits.GetCount(); ++i) {
        if (const CJBSTransit* transit = other.m_transits.GetAt(i))
            kept.insert(TransitNameKey(transit->GetName()));
    }
    // Walks backwards, because a removal shifts the entries after it: taking out index 2 moves
    // only transits that were already visited.
    for (int i = m_transits.GetCount() - 1; i >= 0; --i) {
        CJBSTransit* transit = m_transits.GetAt(i);
        if (transit && !kept.contains(TransitNameKey(transit->GetName())))
            RemoveTransit(transit, /*record=*/true);
    }
}

void CJBSProject::RemoveUnfitCablesFromModules(CJBSTransits& changed)
{
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        CJBSTransit* transit = m_transits.GetAt(i);
        if (!transit)
            continue;
        const bool takenOut = transit->RemoveUnfitCablesFromModules();
        // What a journal import's merge took out is told here, once, as what a change of a
        // book takes out; unless modules hold those cables again (the design after the import
        // housed them).
        CJBSImportTransitConfig& import = transit->GetImportConfig();
        // The flag is read before the next line clears it, so a second call no longer reports the
        // same import. A transit whose cables are all back in modules is not reported for the
        // import either.
        const bool takenOutByImport = import.HasUnfitCablesTakenOut() && !transit->AreAllCablesInModules();
        import.SetUnfitCablesTakenOut(false);
        if (takenOut || takenOutByImport)
            changed.AddWithOwner(transit, /*copyDefaults=*/true);
    }
}

bool CJBSProject::HasUndesignedTransitWithUnsupportedFilter(
    bool emcSupported, bool exSupported, bool fireSupported) const
{
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        const CJBSTransit* transit = m_transits.GetAt(i);
        if (transit && transit->IsUndesignedWithUnsupportedFilter(emcSupported, exSupported, fireSupported))
            return true;
    }
    return false;
}

void CJBSProject::ResetImportState()
{
    m_importMarkRecords.clear();
    m_removedTransits.clear();
    m_removedCables.clear();
    m_importRowsRead = 0;
    for (int i = 0; i < m_transits.GetCount(); ++i) {
        CJBSTransit* transit = m_transits.GetAt(i);
        if (!transit)
            continue;
        transit->SetImported(false);
        // MergeTransits adds to the count of cables before the import, so a value left over would
        // pile up: 4 from one import and 4 from the next would read 8.
        transit->GetImportConfig().Reset();
        transit->ClearImportRecords();
    }
}

void CJBSProject::SetCurrentTransitIndexToLast()
{
    // Three transits give index 2, and none gives 0 instead of -1. An index of 0 therefore does
    // not prove that a transit exists.
    m_currentTransitIndex = std::max(m_transits.GetCount() - 1, 0);
}
