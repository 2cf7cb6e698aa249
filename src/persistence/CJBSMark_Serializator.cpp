/*
 * Fills a cable or pipe mark from its reference book by record id. Load reads the row and closes
 * the book, then hands the values to LoadFrom, which callers that already hold a row can use
 * directly.
 */
#include "persistence/CJBSMark_Serializator.h"

#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "model/CJBSCategories.h"
#include "model/CJBSMark.h"
#include "persistence/ReferenceBooks_p.h"

CJBSMark_Serializator::CJBSMark_Serializator(CDRNStorage* database, CJBSMark* mark)
    : m_database(database)
    , m_mark(mark)
{
}

CJBSMark_Serializator::~CJBSMark_Serializator() = default;

void CJBSMark_Serializator::Load(CJBSCategories& categories)
{
    // The book's accessors read the current row for a null id: a mark without id would take
    // the first mark's values.
    if (!m_mark || !m_mark->HasId())
        return;
    // The kind chooses the book and decides whether veins are read; a pipe mark gets an empty
    // text.
    const bool cables = m_mark->IsCable();
    const CDatabaseId id = m_mark->GetId();
    CMarksRecordset marks(m_database, cables);
    marks.OpenMark(id);
    const CMarksRecordset::Row row { id, marks.GetCategoryId(id), marks.GetName(id),
                                     cables ? marks.GetVeins(cables, id) : QString(), marks.GetExternalDiameter(id) };
    marks.Close();
    LoadFrom(row, categories);
}

void CJBSMark_Serializator::LoadFrom(const CMarksRecordset::Row& row, CJBSCategories& categories)
{
    if (!m_mark)
        return;
    m_mark->SetName(row.name);
    m_mark->SetDiameter(row.diameter);
    m_mark->SetVeins(row.veins);
    // Without a valid category id the mark keeps the category it had.
    if (row.categoryId.IsValid())
        m_mark->SetCategory(ReferenceBooks::categoryById(m_database, categories, row.categoryId, m_mark->IsCable()));
}
