/*
 * Prepares the values the design pages share and passes the pages' questions on to the dialog. The
 * constructor takes what comes from the project's settings; the three step flags follow in
 * OnInitDialog from the default operation word. The flush calls work through the page pointers
 * that SetPages records, so before SetPages they do nothing. The restrictions are asked of the
 * dialog at each call, so there is no second copy to keep in step.
 */
#include "ui/dialogs/CAutoDesignPropSheet.h"

#include "fw/DialogUnits.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "platform/StringTable.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CAutoPlanDesignConfigPropPage.h"
#include "ui/dialogs/CDrawingDesignConfigPropPage.h"
#include "ui/dialogs/CFrameDesignConfigPropPage.h"
#include "ui/dialogs/CModulesDesignConfigPropPage.h"

#include <QLayout>
#include <QTabWidget>

namespace {

const int captionText = 15011;

} // namespace

CAutoDesignPropSheet::CAutoDesignPropSheet(CDRNStorage* storage, CJBSProject* project,
    CJBSTransit* transit, const AutoDesignDefaults& defaults, CAutoDesign* dialog)
    : fw::CPropertySheet(StringTable::text(captionText), dialog)
    , m_storage(storage)
    , m_project(project)
    , m_transit(transit)
    , m_defaults(defaults)
    , m_dialog(dialog)
{
    choice.sequential = true;
    choice.solid = false;
    const CJBSProjectUIConfig& settings = m_project->GetUIConfig();
    middleOfRange = settings.GetCablesJournalMinSpace();
    // A stored percent outside the range turns into no deviation: 15 stays 15, while 100 or -3
    // gives 0.
    upperDeviation = deviationInRange(settings.GetTopVariationDiam());
    choice.emcLevel = settings.GetModulesEmcType();
}

CAutoDesignPropSheet::~CAutoDesignPropSheet() = default;

void CAutoDesignPropSheet::SetPages(CFrameDesignConfigPropPage* frames,
    CModulesDesignConfigPropPage* modules, CAutoPlanDesignConfigPropPage* placement,
    CDrawingDesignConfigPropPage* drawing)
{
    m_framePage = frames;
    m_modulesPage = modules;
    for (fw::CPropertyPage* page :
        { static_cast<fw::CPropertyPage*>(frames), static_cast<fw::CPropertyPage*>(modules),
            static_cast<fw::CPropertyPage*>(placement), static_cast<fw::CPropertyPage*>(drawing) })
        AddPage(page);
}

bool CAutoDesignPropSheet::OnInitDialog()
{
    // The word is a set of bits, so 5 (4 + 1) chooses modules and their placement but no frames.
    // The flags are set before the base class runs, so that whatever it shows already finds them.
    const int word = m_defaults.project.GetMassOperationType();
    selectFrame = (word & 2) != 0;
    selectModules = (word & 1) != 0;
    placeModules = (word & 4) != 0;
    return fw::CPropertySheet::OnInitDialog();
}

bool CAutoDesignPropSheet::Place(const QRect& rect)
{
    QTabWidget* tabs = GetTabControl();
    if (!tabs)
        return false;
    setGeometry(fw::DialogUnits::of(this).MapDialogRect(rect));
    layout()->setContentsMargins(0, 0, 0, 0);
    SetActivePage(0);
    return true;
}

bool CAutoDesignPropSheet::IsEmcRequired() const
{
    return m_dialog->IsEmcRequired();
}

bool CAutoDesignPropSheet::IsExRequired() const
{
    return m_dialog->IsExRequired();
}

bool CAutoDesignPropSheet::IsFireResistanceRequired() const
{
    return m_dialog->IsFireResistanceRequired();
}

void CAutoDesignPropSheet::FlushFramePage()
{
    // OnKillActive is called directly, so the page stores its controls without being left.
    if (m_framePage && GetActivePage() == m_framePage)
        m_framePage->OnKillActive();
}

void CAutoDesignPropSheet::FlushModulesPage()
{
    if (m_modulesPage && GetActivePage() == m_modulesPage)
        m_modulesPage->OnKillActive();
}
