/*
 * Keeps the pages of the sheet in step with the modules type of the form's transit. The
 * constructor adds the modules page before the type is looked at. UpdatePages() then adds what the
 * type needs, removes what it rules out and refreshes the pages already initialised. A null page
 * pointer means that the page is not in the sheet, and adding and removing both rely on that.
 */
#include "ui/dialogs/CSleevesModulesPropSheet.h"

#include "model/CJBSTransit.h"
#include "ui/dialogs/CModulesConfigPropPage.h"
#include "ui/dialogs/CSleeveConfigPropPage.h"
#include "ui/dialogs/CTransitForm.h"

CSleevesModulesPropSheet::CSleevesModulesPropSheet(CTransitForm* form, CDRNStorage* storage)
    : fw::CPropertySheet(QStringLiteral("Гильзы и модули"))
    , m_form(form)
    , m_storage(storage)
{
    AddModulesPage();
}

void CSleevesModulesPropSheet::AddModulesPage()
{
    m_modulesPage = new CModulesConfigPropPage(m_form, m_storage);
    if (const CJBSTransit* transit = m_form->GetTransit())
        m_modulesPage->SetRememberedModulesType(transit->GetModulesType());
    // A page removed later is deleted together with its connections, so each new modules page has
    // to be connected again.
    connect(m_modulesPage, &CModulesConfigPropPage::transitChanged, this, &CSleevesModulesPropSheet::transitChanged);
    connect(m_modulesPage, &CModulesConfigPropPage::modulesChanged, this, &CSleevesModulesPropSheet::modulesChanged);
    connect(m_modulesPage, &CModulesConfigPropPage::emcTypeChanged, this, &CSleevesModulesPropSheet::emcTypeChanged);
    connect(m_modulesPage, &CModulesConfigPropPage::specialCablesAdded, this,
        &CSleevesModulesPropSheet::specialCablesAdded);
    AddPage(m_modulesPage);
}

void CSleevesModulesPropSheet::UpdatePages()
{
    const CJBSTransit* transit = m_form->GetTransit();
    if (!transit)
        return;
    // Both flags may be true, and then both pages stay. With neither, the first removal branch
    // runs and takes out just the sleeve page.
    const bool standard = transit->HasStandardModulesType();
    const bool special = transit->IsSpecialModulesType();
    if (standard && !m_modulesPage)
        AddModulesPage();
    if (special && !m_sleevePage) {
        m_sleevePage = new CSleeveConfigPropPage(m_form, m_storage);
        AddPage(m_sleevePage);
    }
    // A page no longer needed goes even when it was never shown.
    if (!special)
        removePage(m_sleevePage);
    else if (!standard)
        removePage(m_modulesPage);

    if (HasModulesPageWindow())
        m_modulesPage->Refresh();
    if (m_sleevePage && m_sleevePage->IsInitialised())
        m_sleevePage->Refresh();
}

bool CSleevesModulesPropSheet::HasModulesPageWindow() const
{
    return m_modulesPage && m_modulesPage->IsInitialised();
}

template <class Page> void CSleevesModulesPropSheet::removePage(Page*& page)
{
    if (!page)
        return;
    RemovePage(page);
    // The page may be running the handler that led here.
    page->deleteLater();
    // The parameter refers to the member itself, so the next UpdatePages() sees the page as absent
    // while the old object still waits for its deletion.
    page = nullptr;
}
