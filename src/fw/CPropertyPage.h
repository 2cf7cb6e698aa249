#ifndef KVX_FW_CPROPERTYPAGE_H
#define KVX_FW_CPROPERTYPAGE_H

#include "fw/CCmdTarget.h"

#include <QWidget>

namespace fw {

class CPropertySheet;

/// One page of a CPropertySheet: a tab of the sheet, or a step of it in wizard mode.
class CPropertyPage : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    /// `caption` is the tab's text.
    explicit CPropertyPage(const QString& caption = QString());

    const QString& caption() const { return m_caption; }
    /// The sheet the page was added to; null before.
    CPropertySheet* GetParentSheet() const { return m_sheet; }
    /// Whether the page was shown once, so that its controls were filled (OnInitDialog()).
    bool IsInitialised() const { return m_initialised; }

    /// Once, before the page is shown the first time: fill the controls.
    virtual bool OnInitDialog() { return true; }
    /// The page is about to become the active page; false keeps the previous one.
    virtual bool OnSetActive() { return true; }
    /// The page is about to stop being the active page; false keeps it active.
    virtual bool OnKillActive() { return true; }
    /// Wizard mode, Next pressed: 0 goes on to the next page, any other value stays.
    virtual int OnWizardNext() { return 0; }
    /// Wizard mode, Back pressed: 0 goes back to the previous page, any other value stays.
    virtual int OnWizardBack() { return 0; }
    /// Wizard mode, Finish pressed: true ends the wizard with OK, false stays.
    virtual bool OnWizardFinish() { return true; }

protected:
    /// Fits the texts of the placed controls (FitControlTexts()) each time the page shows.
    void showEvent(QShowEvent* event) override;

private:
    friend class CPropertySheet;

    QString m_caption;
    CPropertySheet* m_sheet = nullptr;
    bool m_initialised = false;
};

} // namespace fw

#endif
