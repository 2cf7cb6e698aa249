/*
 * Remembers the object last loaded, null after a reset; saving writes nothing.
 */
#include "ui/views/CEmptyPage.h"

CEmptyPage::CEmptyPage(int page)
    : m_page(page)
{
}

void CEmptyPage::SaveToModel(int) { }

void CEmptyPage::LoadFromModel(CJBSObject* object)
{
    m_object = object;
}

void CEmptyPage::ResetForm()
{
    m_object = nullptr;
}
