/*
 * Looks up a category's name by record id in the cable or pipe book, whichever the category's own
 * kind selects, and puts it on the object; the book is opened anew for each call.
 */
#include "persistence/CJBSCategory_Serializator.h"

#include "catalogue/CCategoriesRecordset.h"
#include "db/CDRNStorage.h"
#include "model/CJBSCategory.h"

CJBSCategory_Serializator::CJBSCategory_Serializator(CDRNStorage* database, CJBSCategory* category)
    : m_database(database)
    , m_category(category)
{
}

CJBSCategory_Serializator::~CJBSCategory_Serializator() = default;

void CJBSCategory_Serializator::Load()
{
    if (!m_category)
        return;
    CCategoriesRecordset categories(m_database, m_category->IsCable());
    categories.OpenAll();
    const CDatabaseId id = m_category->GetId();
    m_category->SetName(id.IsValid() ? categories.GetName(id) : QString());
}
