#ifndef KVX_FW_CPROPERTYSHEET_H
#define KVX_FW_CPROPERTYSHEET_H

#include "fw/CDialog.h"

#include <QList>

class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace fw {

class CPropertyPage;

/// A dialog of pages: tabs (QTabWidget) with OK and Cancel, or, in wizard mode, one page at
/// a time with Back, Next (or Finish) and Cancel. It may also live as a child control of a
/// form (CreateChild()), showing its tabs only. Pages are added before the sheet is shown;
/// they are not owned (a page still in the sheet when it is deleted goes with it).
///
/// Changing page asks the old page OnKillActive() and the new one OnSetActive(); either may
/// refuse. In wizard mode Next and Back ask OnWizardNext() and OnWizardBack() first, and
/// Finish asks OnWizardFinish().
class CPropertySheet : public CDialog {
    Q_OBJECT
public:
    /// Buttons of SetWizardButtons(): Back, Next, Finish in place of Next, a disabled Finish.
    enum WizardButton { WizBack = 1, WizNext = 2, WizFinish = 4, WizDisabledFinish = 8 };

    explicit CPropertySheet(const QString& caption = QString(), QWidget* parent = nullptr);

    void AddPage(CPropertyPage* page);
    /// Takes `page` out of the sheet (not deleting it); another page becomes active.
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    /// Makes page `index` active, asking both pages; false when one refuses or there is none.
    bool SetActivePage(int index);
    /// The tab control of the tabbed sheet (also in wizard mode, where it is hidden).
    QTabWidget* GetTabControl() const { return m_tabs; }

    /// Shows the pages one at a time with Back, Next, Finish and Cancel; set before DoModal().
    void SetWizardMode();
    bool IsWizardMode() const { return m_wizard; }
    /// Wizard mode: which buttons are enabled (WizardButton flags); a page calls it when it
    /// becomes active.
    void SetWizardButtons(int flags);

    /// Lays the sheet out for its mode and activates the first page unless one is active.
    bool OnInitDialog() override;
    /// Asks the active page OnKillActive() before the sheet ends with OK.
    void OnOK() override;

private:
    void onTabChanged(int index);
    /// Makes `index` the shown page, asking the pages; false when refused.
    bool switchTo(int index);
    void showPage(int index);
    void onBack();
    void onNext();
    void onFinish();

    QList<CPropertyPage*> m_pages;
    QTabWidget* m_tabs;
    QStackedWidget* m_steps;
    QWidget* m_dialogButtons;
    QWidget* m_wizardButtons;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_finish;
    bool m_wizard = false;
    int m_active = -1;
};

} // namespace fw

#endif
