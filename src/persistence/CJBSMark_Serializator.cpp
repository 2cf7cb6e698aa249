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
    const bool cables = m_mark->IsCable();
    const CDatabaseId id = m_mark->GetId();
    CMarksRecordset marks(m_database, cables);
    marks.OpenMark(id);
    const CDatabaseId categoryId = marks.GetCategoryId(id);
    const QString name = marks.GetName(id);
    const double diameter = marks.GetExternalDiameter(id);
    const QString veins = cables ? marks.GetVeins(cables, id) : QString();
    marks.Close();

    m_mark->SetName(name);
    m_mark->SetDiameter(diameter);
    m_mark->SetVeins(veins);
    if (categoryId.IsValid())
        m_mark->SetCategory(ReferenceBooks::categoryById(m_database, categories, categoryId, cables));
}
