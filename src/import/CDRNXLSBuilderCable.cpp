/*
 * Turns cable journal rows into cables and transits of a private import project, while marks and
 * cable types go straight into the reference books and the target project. AddRecord finds or
 * makes the cable by journal id, settles its mark through ResolveMark, bookMark and link, then its
 * type, and adds it to its transits last. The first write to a book opens a transaction that later
 * writes join. Finish commits it before merging, so the undo lists filled during the walk matter
 * only until then.
 */
#include "import/CDRNXLSBuilderCable.h"

#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "db/JetFunctions.h"
#include "model/CJBSMark.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSCable_Serializator.h"

#include <algorithm>
#include <exception>

namespace {

/// The colour of a cable type that an import adds: white.
constexpr long NewCableTypeColor = 16777215;

/// A mark's name and veins as the book compares them: letter case ignored.
std::u32string bookMarkKey(const QString& name, const QString& veins)
{
    // Above every character of a key: the name ends here.
    constexpr char32_t NameEnd = 0x10FFFF;
    // Without the separator, name "AB" with veins "C" and name "A" with veins "BC" would run
    // together into one key.
    return JetFunctions::caseFreeKey(name) + NameEnd + JetFunctions::caseFreeKey(veins);
}

/// Takes `entries` out of the project's `book`, deleting them.
template <typename Book, typename Entry>
void removeEntries(Book& book, const std::vector<Entry*>& entries)
{
    // The index is looked up anew for each entry, because a removal shifts those behind it. A
    // pointer may be listed only once, as its entry is deleted here.
    for (Entry* entry : entries) {
        const int index = book.IndexOf(entry);
        book.RemoveRange(index, index + 1, /*bDelete=*/true);
    }
}

} // namespace

CDRNXLSBuilderCable::CDRNXLSBuilderCable(CDRNStorage* database, CJBSProject& target)
    : m_database(database)
    , m_target(target)
    , m_importProject(target.GetNewTransitDefaults())
    , m_cableTypes(database, &target.GetCablesTypes())
    , m_addedToBook(database, /*cables=*/true)
    , m_uncaughtExceptions(std::uncaught_exceptions())
{
}

// Counts are compared rather than tested for zero: a builder made while one exception is already
// in flight ends normally with 1 > 1 false and stores its writes. After a successful Finish no
// transaction is open, so StoreBookWrites does nothing.
CDRNXLSBuilderCable::~CDRNXLSBuilderCable()
{
    // A walk that ends without Finish, cancelled, keeps what it wrote to the books; one that
    // a fault ends before the merge leaves books and project as they were.
    if (std::uncaught_exceptions() > m_uncaughtExceptions && !m_merged)
        DiscardWrites();
    else
        StoreBookWrites();
}

bool CDRNXLSBuilderCable::AddRecord(const DRNXLSRecord& record)
{
    if (record.state != DRNXLSRecord::StateCable) {
        m_status = ImportInvalidRecord;
        return false;
    }
    const double diameter = record.GetDiameterValue();
    const auto [entry, firstRow] = m_cablesByJournalId.try_emplace(record.journalId);
    CJBSProjectCablePipe* cable = entry->second.cable;
    if (firstRow) {
        cable = m_importProject.NewCablePipe();
        entry->second.cable = cable;
        cable->SetCable(true);
        // The journal id must be set before any refusal: deleteCable reads it from the cable to
        // find the entry to erase.
        cable->SetJournalId(record.journalId);
        if (record.markName.isEmpty()) {
            if (!isDiameterGiven(diameter)) {
                m_status = ImportInvalidDiameter;
                deleteCable(cable);
                return false;
            }
            cable->SetDiameter(diameter);
        } else if (!ResolveMark(record, diameter, cable)) {
            return false;
        }
    } else if (record.markName.isEmpty()) {
        if (diametersDiffer(cable->GetDiameter(), diameter)) {
            m_status = ImportRepeatedCable;
            return false;
        }
    } else {
        const CJBSMark* mark = cable->GetMark();
        if (!mark || mark->GetName() != record.markName || mark->GetVeins() != record.veins) {
            m_status = ImportRepeatedCable;
            return false;
        }
    }
    // A later row's type replaces an earlier one, and a row without a type leaves it alone. When
    // CableTypeNamed returns null the row is still accepted.
    if (!record.cableType.isEmpty())
        cable->SetCablesType(CableTypeNamed(record.cableType));
    // Transits come after every check, so a cable that deleteCable removes is not yet listed in
    // one.
    AddToTransits(record, entry->second);
    return true;
}

bool CDRNXLSBuilderCable::ResolveMark(const DRNXLSRecord& record, double diameter, CJBSProjectCablePipe* cable)
{
    BookMark* known = bookMark(record);
    bool diameterChanged = false;
    // The diameter the book stores for a new mark, or after a change of a known one's.
    double storedDiameter = 0.0;
    if (!known) {
        const CDatabaseId markId = AddMarkToReferenceBook(record, diameter, storedDiameter);
        if (!markId.IsValid()) {
            m_status = ImportNoMark;
            deleteCable(cable);
            return false;
        }
        known = &m_bookMarks[bookMarkKey(record.markName, record.veins)];
        known->row = { markId, CDatabaseId(), record.markName, record.veins, storedDiameter };
        known->added = true;
    } else {
        const double reference = known->row.diameter;
        const CDatabaseId markId = known->row.id;
        // The question is asked only about a diameter that is given and differs. After a No the
        // row is still accepted, with the book's diameter.
        if (isDiameterGiven(diameter) && DiffersFromReference(reference, diameter)
            && ConfirmDiameterChange(record.markName, record.veins, reference, diameter)) {
            if (!beginBookWrite()) {
                m_status = ImportInvalidRecord;
                deleteCable(cable);
                return false;
            }
            CMarksRecordset changed(m_database, /*cables=*/true);
            if (!changed.OpenMark(markId, /*toChange=*/true)
                || changed.SetExternalDiameter(diameter, markId) == CMarksRecordset::StatusNotFound) {
                // The row is gone from the book, so its entry goes too, and a later row with this
                // mark adds it anew. The spelling index holds pointers into m_bookMarks, and
                // several spellings may lead to the erased entry, so it is cleared whole.
                m_bookMarks.erase(bookMarkKey(record.markName, record.veins));
                m_bookMarksBySpelling.clear();
                m_status = ImportInvalidRecord;
                deleteCable(cable);
                return false;
            }
            storedDiameter = changed.GetExternalDiameter(markId);
            diameterChanged = true;
        }
    }
    // A mark new to the project takes the book's diameter from before the write: the one a
    // refused commit gives back.
    link(*known, cable);
    // Later rows are compared with the diameter read back from the book, so a second row with the
    // same new diameter raises no question.
    if (diameterChanged)
        known->row.diameter = storedDiameter;
    CJBSMark* mark = known->linked;
    if (!mark || known->added)
        return true;
    // A locked mark keeps its project diameter though the book's has changed. Otherwise the old
    // diameter and flag are saved before they are overwritten.
    if (!mark->IsLocked() && diameterChanged) {
        m_changedMarks.push_back({ mark, mark->GetDiameter(), mark->IsDiameterChanged() });
        mark->SetDiameterChanged(true);
        mark->SetDiameter(diameter);
    }
    return true;
}

CDRNXLSBuilderCable::BookMark* CDRNXLSBuilderCable::bookMark(const DRNXLSRecord& record)
{
    if (!m_bookRead) {
        m_bookRead = true;
        CMarksRecordset book(m_database, /*cables=*/true);
        book.OpenAllToRead();
        std::vector<CMarksRecordset::Row> rows = book.ReadRows();
        m_bookMarks.reserve(rows.size());
        // Of marks that differ only in letter case the first added is kept, as the book
        // finds it.
        for (CMarksRecordset::Row& row : rows) {
            const std::u32string key = bookMarkKey(row.name, row.veins);
            m_bookMarks.try_emplace(key, BookMark { std::move(row) });
        }
    }
    // The exact spelling is tried first to spare folding the letter case. Only hits are
    // remembered: after a miss ResolveMark may add the mark, and a stored null would then hide it.
    MarkSpelling spelling(record.markName, record.veins);
    if (const auto spelt = m_bookMarksBySpelling.find(spelling); spelt != m_bookMarksBySpelling.end())
        return spelt->second;
    const auto found = m_bookMarks.find(bookMarkKey(record.markName, record.veins));
    if (found == m_bookMarks.end())
        return nullptr;
    // The pointer survives growth of the map, since unordered_map does not move its elements on a
    // rehash; erasing the entry ends it.
    m_bookMarksBySpelling.emplace(std::move(spelling), &found->second);
    return &found->second;
}

void CDRNXLSBuilderCable::link(BookMark& known, CJBSProjectCablePipe* cable)
{
    if (known.linked) {
        cable->SetMark(known.linked);
        return;
    }
    CJBSMarks& marks = m_target.GetMarks(true);
    if (!m_targetMarksRead) {
        m_targetMarksRead = true;
        for (int i = 0; i < marks.GetCount(); ++i) {
            if (CJBSMark* mark = marks.GetAt(i))
                m_targetMarks.try_emplace(mark->GetId(), mark);
        }
    }
    const auto held = m_targetMarks.find(known.row.id);
    if (held != m_targetMarks.end())
        cable->SetMark(held->second);
    else
        CJBSCable_Serializator(m_database, &m_target, cable).AddMarkOfRow(&m_target.GetCategories(true), &marks, known.row);
    // The mark's origin decides its undo: one this build added to the book goes after a refused
    // commit or a rollback, one taken from the book only after a rollback, and one the target
    // already held is in neither list and stays.
    known.linked = cable->GetMark();
    if (known.added && known.linked) {
        known.linked->SetLocked(true);
        m_addedMarks.push_back(known.linked);
    } else if (known.linked && held == m_targetMarks.end()) {
        m_takenMarks.push_back(known.linked);
    }
}

CDatabaseId CDRNXLSBuilderCable::AddMarkToReferenceBook(const DRNXLSRecord& record, double diameter,
                                                        double& storedDiameter)
{
    CDatabaseId markId;
    try {
        if (beginBookWrite() && (m_addedToBook.IsOpen() || m_addedToBook.OpenToAdd()))
            m_addedToBook.AddMark(record.markName, CDatabaseId(), diameter, /*active=*/true,
                /*hasVeins=*/true, record.veins, &markId, &storedDiameter);
    } catch (const DbException&) {
        // The id is reset in case AddMark filled it before throwing; callers see only the null id.
        markId.SetNull();
    }
    return markId;
}

bool CDRNXLSBuilderCable::beginBookWrite()
{
    // Once m_writing is set, later calls join the open transaction. After a failed begin it stays
    // false, so the next write tries again.
    try {
        // While this transaction is open, statements the UI thread runs on the shared connection
        // join it; the modal progress dialog keeps the UI from writing meanwhile.
        if (!m_writing)
            m_writing = m_database->BeginTrans();
    } catch (const DbException&) {
    }
    return m_writing;
}

bool CDRNXLSBuilderCable::StoreBookWrites()
{
    if (!m_writing)
        return true;
    // Cleared before the commit, so that the destructor does not try to commit again after Finish
    // was refused.
    m_writing = false;
    try {
        if (m_database->CommitTrans())
            return true;
    } catch (const DbException& refusal) {
        m_refusal = refusal.text();
    }
    forgetBookWrites();
    return false;
}

void CDRNXLSBuilderCable::DiscardWrites()
{
    if (std::exchange(m_writing, false)) {
        try {
            m_database->RollbackTrans();
        } catch (const DbException&) {
            // The engine ends a transaction it cannot roll back by itself.
        }
    }
    // Diameters are restored before the taken marks are deleted, since m_changedMarks may point at
    // some of them.
    forgetBookWrites();
    removeEntries(m_target.GetMarks(true), m_takenMarks);
    m_takenMarks.clear();
}

void CDRNXLSBuilderCable::forgetBookWrites()
{
    // Newest first, because one mark can change twice: going from 10 to 12 and then to 14 saves 10
    // and 12, and restoring 12 before 10 ends at the original.
    for (auto change = m_changedMarks.rbegin(); change != m_changedMarks.rend(); ++change) {
        change->mark->SetDiameter(change->diameter);
        change->mark->SetDiameterChanged(change->diameterChanged);
    }
    removeEntries(m_target.GetMarks(true), m_addedMarks);
    removeEntries(m_target.GetCablesTypes(), m_addedCableTypes);
    m_changedMarks.clear();
    m_addedMarks.clear();
    m_addedCableTypes.clear();
}

void CDRNXLSBuilderCable::AddToTransits(const DRNXLSRecord& record, ImportCable& entry)
{
    // Most cables have one row: the route of the first fills the list.
    if (entry.transits.empty())
        entry.transits.reserve(static_cast<std::size_t>(record.route.size()));
    for (const QString& name : record.route) {
        // Both lookups yield references to the maps' own slots, so filling an empty one keeps the
        // transit for later rows. Names with the same TransitNameKey share one transit, named as
        // first spelt.
        CJBSTransit*& spelt = m_transitsBySpelling[name];
        if (!spelt) {
            CJBSTransit*& named = m_transitsByName[CJBSProject::TransitNameKey(name)];
            if (!named) {
                named = m_importProject.NewTransit();
                named->SetName(name);
            }
            spelt = named;
        }
        // For a route A, B, A the second A is found here and skipped; later rows of the cable are
        // checked against the same list.
        if (std::find(entry.transits.begin(), entry.transits.end(), spelt) == entry.transits.end()) {
            entry.transits.push_back(spelt);
            spelt->AddCablePipe(entry.cable);
        }
    }
}

CJBSCablesType* CDRNXLSBuilderCable::CableTypeNamed(const QString& name)
{
    // Lookups go from cheap to costly: exact spelling, folded name, then the book's ids. A type
    // found by a later one is stored for the earlier ones.
    if (const auto spelt = m_cableTypesBySpelling.find(name); spelt != m_cableTypesBySpelling.end())
        return spelt->second;
    const std::u32string key = JetFunctions::caseFreeKey(name);
    if (const auto found = m_cableTypesByName.find(key); found != m_cableTypesByName.end()) {
        m_cableTypesBySpelling.emplace(name, found->second);
        return found->second;
    }
    readBookTypes();
    CDatabaseId id;
    const auto inBook = m_bookTypeIds.find(key);
    const bool known = inBook != m_bookTypeIds.end();
    if (known) {
        id = inBook->second;
    } else {
        // A new type comes after every other in the user's order.
        if (!beginBookWrite()
            || !m_cableTypes.GetCablesTypesRecordset().AddCableType(id, name, NewCableTypeColor, m_lastSortOrder + 1))
            return nullptr;
        ++m_lastSortOrder;
        m_bookTypeIds.emplace(key, id);
    }
    CJBSCablesType* type = m_cableTypes.GetCablesType(id);
    if (!type)
        return nullptr;
    if (!known)
        m_addedCableTypes.push_back(type);
    m_cableTypesByName.emplace(key, type);
    m_cableTypesBySpelling.emplace(name, type);
    return type;
}

void CDRNXLSBuilderCable::readBookTypes()
{
    if (m_bookTypesRead)
        return;
    m_bookTypesRead = true;
    for (const CCablesTypes::Row& row : m_cableTypes.GetCablesTypesRecordset().ReadRows()) {
        m_bookTypeIds.try_emplace(JetFunctions::caseFreeKey(row.name), row.id);
        // With places 1, 2 and 7 the first new type gets 8 and the next 9; an empty book starts at
        // 1.
        m_lastSortOrder = std::max(m_lastSortOrder, row.sortOrder);
    }
}

void CDRNXLSBuilderCable::deleteCable(CJBSProjectCablePipe* cable)
{
    // Erased while the cable still exists to give its id. A later row with this journal id counts
    // as a first row again.
    m_cablesByJournalId.erase(cable->GetJournalId());
    m_importProject.DeleteCablePipe(cable);
}

bool CDRNXLSBuilderCable::Finish(bool fullReload)
{
    if (!StoreBookWrites())
        return false;
    // Set before the merge starts: the books are committed by now, so an exception from the merge
    // must not make the destructor delete marks that the target's cables may already use.
    m_merged = true;
    const MergedCables merged = m_target.ImportCablesFrom(m_importProject);
    if (fullReload)
        m_target.RemoveCablesNotIn(m_importProject, merged);
    m_target.MergeTransits(m_importProject, fullReload, merged);
    if (fullReload)
        m_target.RemoveTransitsMissingFrom(m_importProject);
    m_target.SortTransitsByName();
    CJBSTransits& transits = m_target.GetTransits();
    // Validation waits until merging, removal and sorting are done, so it works on the resulting
    // list.
    for (int i = transits.GetCount() - 1; i >= 0; --i) {
        if (CJBSTransit* transit = transits.GetAt(i))
            transit->Validate();
    }
    return true;
}
