/*
 * Keeps one list of pages and shows them in a tab widget or, in wizard mode, in a stack. Tab
 * clicks, wizard buttons and SetActivePage() all meet in switchTo(), which asks the pages, and
 * then in showPage(), which records m_active and updates the container. Signals of the tab widget
 * are blocked while the sheet changes it, so that onTabChanged() reacts to the user and not to the
 * sheet itself. m_active is -1 while no page is active.
 */
#include "fw/CPropertySheet.h"

#include "fw/CPropertyPage.h"
#include "fw/CommandIds.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace fw {

namespace {

QPushButton* addButton(QHBoxLayout* row, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // QDialog would otherwise let a focused button take over as default; Enter is to stay with the
    // one set by setDefault().
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent)
    : CDialog(parent)
    , m_tabs(new QTabWidget(this))
    , m_steps(new QStackedWidget(this))
    , m_dialogButtons(new QWidget(this))
    , m_wizardButtons(new QWidget(this))
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_steps);

    auto* dialogRow = new QHBoxLayout(m_dialogButtons);
    dialogRow->addStretch();
    QPushButton* ok = addButton(dialogRow, QStringLiteral("OK"), m_dialogButtons);
    ok->setDefault(true);
    QPushButton* cancel = addButton(dialogRow, QStringLiteral("Отмена"), m_dialogButtons);
    layout->addWidget(m_dialogButtons);

    auto* wizardRow = new QHBoxLayout(m_wizardButtons);
    wizardRow->addStretch();
    m_back = addButton(wizardRow, QStringLiteral("< Назад"), m_wizardButtons);
    m_next = addButton(wizardRow, QStringLiteral("Далее >"), m_wizardButtons);
    m_finish = addButton(wizardRow, QStringLiteral("Готово"), m_wizardButtons);
    QPushButton* wizardCancel = addButton(wizardRow, QStringLiteral("Отмена"), m_wizardButtons);
    layout->addWidget(m_wizardButtons);

    m_steps->hide();
    m_wizardButtons->hide();
    connect(m_tabs, &QTabWidget::currentChanged, this, &CPropertySheet::onTabChanged);
    connect(ok, &QPushButton::clicked, this, &CPropertySheet::accept);
    connect(cancel, &QPushButton::clicked, this, &CPropertySheet::reject);
    connect(wizardCancel, &QPushButton::clicked, this, &CPropertySheet::reject);
    connect(m_back, &QPushButton::clicked, this, &CPropertySheet::onBack);
    connect(m_next, &QPushButton::clicked, this, &CPropertySheet::onNext);
    connect(m_finish, &QPushButton::clicked, this, &CPropertySheet::onFinish);
    SetWizardButtons(WizNext);
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    page->m_sheet = this;
    m_pages.append(page);
    // QTabWidget makes the first tab added current and signals it, which would activate the page
    // before OnInitDialog() does.
    const QSignalBlocker blocker(m_tabs);
    if (m_wizard)
        m_steps->addWidget(page);
    else
        m_tabs->addTab(page, page->caption());
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    const int index = int(m_pages.indexOf(page));
    if (index < 0)
        return;
    {
        const QSignalBlocker blocker(m_tabs);
        // A page sits in only one of the two containers; the removal from the other has no effect.
        m_tabs->removeTab(m_tabs->indexOf(page));
        m_steps->removeWidget(page);
    }
    m_pages.removeAt(index);
    page->m_sheet = nullptr;
    // The caller owns the page again.
    page->setParent(nullptr);
    // With page 2 active, removing page 0 makes the same page number 1; it stays shown and is not
    // asked anything.
    if (index < m_active) {
        --m_active;
        return;
    }
    if (index != m_active)
        return;
    // The page that slid into the removed one's slot was not active. Without this reset,
    // switchTo() would ask it OnKillActive().
    m_active = -1;
    if (!m_pages.isEmpty())
        switchTo(0);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_active);
}

int CPropertySheet::GetActiveIndex() const
{
    return m_active;
}

bool CPropertySheet::SetActivePage(int index)
{
    return switchTo(index);
}

void CPropertySheet::SetWizardMode()
{
    if (m_wizard)
        return;
    // From here on AddPage() puts pages into the stack as well.
    m_wizard = true;
    const QSignalBlocker blocker(m_tabs);
    for (CPropertyPage* page : std::as_const(m_pages)) {
        m_tabs->removeTab(m_tabs->indexOf(page));
        m_steps->addWidget(page);
    }
}

void CPropertySheet::SetWizardButtons(int flags)
{
    // WizBack | WizDisabledFinish enables Back, hides Next and shows Finish greyed out.
    const bool finish = (flags & (WizFinish | WizDisabledFinish)) != 0;
    m_back->setEnabled((flags & WizBack) != 0);
    m_next->setVisible(!finish);
    m_next->setEnabled((flags & WizNext) != 0);
    m_next->setDefault(!finish);
    m_finish->setVisible(finish);
    m_finish->setEnabled((flags & WizFinish) != 0);
    m_finish->setDefault(finish);
}

bool CPropertySheet::OnInitDialog()
{
    // A sheet living inside a form shows neither button row.
    const bool child = !isWindow();
    m_tabs->setVisible(!m_wizard);
    m_steps->setVisible(m_wizard);
    m_dialogButtons->setVisible(!m_wizard && !child);
    m_wizardButtons->setVisible(m_wizard && !child);
    // A page already activated through SetActivePage() is kept.
    if (m_active < 0 && !m_pages.isEmpty())
        switchTo(0);
    return true;
}

void CPropertySheet::OnOK()
{
    if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    CDialog::OnOK();
}

void CPropertySheet::onTabChanged(int index)
{
    // The tab widget already shows the new tab here, while m_active still names the old page.
    const int previous = m_active;
    if (index == previous || switchTo(index))
        return;
    // After a refusal the tab is put back; blocking keeps this from starting another page change.
    const QSignalBlocker blocker(m_tabs);
    m_tabs->setCurrentIndex(previous);
}

bool CPropertySheet::switchTo(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page)
        return false;
    CPropertyPage* old = GetActivePage();
    // The old page is asked first, and its refusal leaves the new page uninitialised. Activating
    // the current page again skips this question but still calls OnSetActive().
    if (old && old != page && !old->OnKillActive())
        return false;
    if (!page->m_initialised) {
        // Set before the call, so that a page change started from OnInitDialog() does not
        // initialise the page twice. The result of OnInitDialog() is not used.
        page->m_initialised = true;
        page->OnInitDialog();
    }
    if (!page->OnSetActive())
        return false;
    showPage(index);
    return true;
}

void CPropertySheet::showPage(int index)
{
    // Reached only after both pages agreed, or directly when there was no old page to ask and the
    // new one agreed.
    m_active = index;
    CPropertyPage* page = m_pages[index];
    const QSignalBlocker blocker(m_tabs);
    if (m_wizard) {
        m_steps->setCurrentWidget(page);
        // A page without a caption leaves the previous title standing.
        if (!page->caption().isEmpty())
            setWindowTitle(page->caption());
    } else {
        m_tabs->setCurrentWidget(page);
    }
}

void CPropertySheet::onBack()
{
    CPropertyPage* page = GetActivePage();
    // On the first page this asks for index -1, for which GetPage() gives null, so the page stays.
    if (page && page->OnWizardBack() == 0)
        switchTo(m_active - 1);
}

void CPropertySheet::onNext()
{
    CPropertyPage* page = GetActivePage();
    // On the last page the index equals the page count and switchTo() likewise changes nothing.
    if (page && page->OnWizardNext() == 0)
        switchTo(m_active + 1);
}

void CPropertySheet::onFinish()
{
    CPropertyPage* page = GetActivePage();
    // Finish relies on OnWizardFinish() alone; the OnKillActive() question belongs to OnOK().
    if (page && page->OnWizardFinish())
        EndDialog(IdOk);
}

} // namespace fw
