#ifndef KVX_UI_DIALOGS_CSLEEVESMODULESPROPSHEET_H
#define KVX_UI_DIALOGS_CSLEEVESMODULESPROPSHEET_H

#include "fw/CPropertySheet.h"

class CDRNStorage;
class CModulesConfigPropPage;
class CSleeveConfigPropPage;
class CTransitForm;

/// The lower half of a transit's components page: the modules page for a transit whose
/// modules type is standard, the sleeve page for one whose type is special, both for a type
/// that is both. The sheet starts with the modules page; the pages follow the transit's
/// modules type when the form asks (UpdatePages()). The sheet holds no model data: every
/// page reads the form's transit.
class CSleevesModulesPropSheet : public fw::CPropertySheet {
    Q_OBJECT
public:
    /// `form` gives the transit and the document; `storage` is the catalogue. Neither is
    /// owned.
    CSleevesModulesPropSheet(CTransitForm* form, CDRNStorage* storage);

    /// Adds the pages the transit's modules type needs, removes the other, and refreshes
    /// the pages that were shown. Nothing without a transit; a modules type neither standard
    /// nor special keeps the modules page.
    void UpdatePages();
    /// Whether the modules page exists and was shown.
    bool HasModulesPageWindow() const;

    /// Null while the page is absent.
    CModulesConfigPropPage* GetModulesPage() const { return m_modulesPage; }
    CSleeveConfigPropPage* GetSleevePage() const { return m_sleevePage; }

signals:
    /// The modules page's signals, passed on.
    void transitChanged();
    void modulesChanged();
    void emcTypeChanged();
    void specialCablesAdded();

private:
    void AddModulesPage();
    /// Takes `page` out of the sheet, deletes it and clears the pointer.
    template <class Page> void removePage(Page*& page);

    CTransitForm* m_form;
    CDRNStorage* m_storage;
    CModulesConfigPropPage* m_modulesPage = nullptr;
    CSleeveConfigPropPage* m_sleevePage = nullptr;
};

#endif
