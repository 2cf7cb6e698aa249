/*
 * Remembers which entries a project's books hold and can later undo what was added. The
 * constructor notes entries by address, along with the mark diameters and the types still without
 * a compatible list. `GiveBack` restores the noted values, finds the entries that are new,
 * detaches the project's cables from them and only then deletes them.
 */
#include "model/ProjectBooksCheckpoint.h"

#include "model/CJBSCablesType.h"
#include "model/CJBSCablesTypes.h"
#include "model/CJBSCategories.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"

namespace {

/// Notes every entry of `book` in `entries`.
template <class Entry>
void note(const CJBSContainer<Entry>& book, std::unordered_set<const Entry*>& entries)
{
    for (int i = 0; i < book.GetCount(); ++i)
        entries.insert(book.GetAt(i));
}

/// The entries of `book` that `kept` does not hold.
template <class Entry>
std::unordered_set<const Entry*> takenSince(
    const CJBSContainer<Entry>& book, const std::unordered_set<const Entry*>& kept)
{
    std::unordered_set<const Entry*> taken;
    for (int i = 0; i < book.GetCount(); ++i) {
        if (!kept.contains(book.GetAt(i)))
            taken.insert(book.GetAt(i));
    }
    return taken;
}

/// Takes the entries of `taken` out of `book`, deleting them.
template <class Entry>
void remove(CJBSContainer<Entry>& book, const std::unordered_set<const Entry*>& taken)
{
    // Running backwards keeps the indexes of the entries still to be visited valid while entries
    // are removed.
    for (int i = book.GetCount() - 1; i >= 0; --i) {
        if (taken.contains(book.GetAt(i)))
            book.RemoveRange(i, i + 1, /*bDelete=*/true);
    }
}

} // namespace

ProjectBooksCheckpoint::ProjectBooksCheckpoint(CJBSProject& project)
    : m_project(project)
{
    // Marks and categories come in two books each, chosen by the flag; both go into one set, since
    // addresses tell the entries apart.
    for (const bool cables : { true, false }) {
        const CJBSMarks& marks = project.GetMarks(cables);
        note(marks, m_marks);
        for (int i = 0; i < marks.GetCount(); ++i) {
            if (CJBSMark* mark = marks.GetAt(i))
                m_diameters.emplace_back(mark, mark->GetDiameter());
        }
        note(project.GetCategories(cables), m_categories);
    }
    const CJBSCablesTypes& types = project.GetCablesTypes();
    note(types, m_cablesTypes);
    for (int i = 0; i < types.GetCount(); ++i) {
        // A type that already has its list is not noted, so `GiveBack` leaves that list untouched.
        if (CJBSCablesType* type = types.GetAt(i); type && !type->HasCompatibleList())
            m_typesWithoutList.push_back(type);
    }
}

void ProjectBooksCheckpoint::GiveBack()
{
    // The saved pointers are used directly, so the marks and types noted by the constructor must
    // still exist here.
    for (const auto& [mark, diameter] : m_diameters)
        mark->SetDiameter(diameter);
    for (CJBSCablesType* type : m_typesWithoutList)
        type->ClearCompatible();

    std::unordered_set<const CJBSMark*> marks;
    std::unordered_set<const CJBSCategory*> categories;
    // Everything new is collected before anything is deleted, so the one pass over the cables
    // below can test against complete sets.
    for (const bool cables : { true, false }) {
        marks.merge(takenSince(m_project.GetMarks(cables), m_marks));
        categories.merge(takenSince(m_project.GetCategories(cables), m_categories));
    }
    const std::unordered_set<const CJBSCablesType*> types
        = takenSince(m_project.GetCablesTypes(), m_cablesTypes);
    CJBSProjectCablesPipes& cables = m_project.GetCablesPipes();
    // This pass must come before the removals, which delete the entries: a cable still pointing at
    // one would be left with a dangling pointer. Cables that refer to noted entries keep their
    // references.
    for (auto it = cables.Begin(); it != cables.End(); ++it) {
        CJBSProjectCablePipe* cable = it->second;
        if (marks.contains(cable->GetMark()))
            cable->SetMark(nullptr);
        if (categories.contains(cable->GetCategory()))
            cable->SetCategory(nullptr);
        if (types.contains(cable->GetCablesType()))
            cable->SetCablesType(nullptr);
    }
    // Each set mixes the new entries of both books; those belonging to the other book simply find
    // no match.
    for (const bool kind : { true, false }) {
        remove(m_project.GetMarks(kind), marks);
        remove(m_project.GetCategories(kind), categories);
    }
    remove(m_project.GetCablesTypes(), types);
}
