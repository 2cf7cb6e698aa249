/*
 * Lets the person set the options of automatic design in a property sheet of four pages, with
 * three restriction boxes above it. The constructor lays out the dialog and gives the sheet its
 * pages; OnInitDialog then creates the sheet as a child and places it. The sheet holds the design
 * choices while the dialog is open, whereas the restrictions go straight into m_choice. OnOK
 * flushes pages into the sheet, merges both into m_choice and stores the settings in the project
 * and in the defaults.
 */
#include "ui/dialogs/CAutoDesign.h"

#include "fw/CommandIds.h"
#include "fw/DialogUnits.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransitUIConfig.h"
#include "ui/dialogs/AutoDesignControls_p.h"
#include "ui/dialogs/CAutoDesignPropSheet.h"
#include "ui/dialogs/CAutoPlanDesignConfigPropPage.h"
#include "ui/dialogs/CDrawingDesignConfigPropPage.h"
#include "ui/dialogs/CFrameDesignConfigPropPage.h"
#include "ui/dialogs/CModulesDesignConfigPropPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using AutoDesignControls::place;

namespace {

/// Where the sheet stands, in dialog units, with the frames page's columns as the template
/// has them and its labels above its lists.
const QRect sheetRect(10, 45, 340, 222 + CFrameDesignConfigPropPage::ExtraHeight);
/// How far the buttons stand below the template's place: under the taller sheet.
constexpr int buttonsDown = CFrameDesignConfigPropPage::ExtraHeight;

/// The design word: bit 0 select modules, bit 1 select frames and sleeves, bit 2 place modules.
int designWord(const CAutoDesignPropSheet& sheet)
{
    // Each choice adds its own bit, so every combination has its own number: modules selected and
    // placed without frames give 1 + 4 = 5, all three give 7.
    return (sheet.selectModules ? 1 : 0) + (sheet.selectFrame ? 2 : 0)
        + (sheet.placeModules ? 4 : 0);
}

/// Writes the sheet's design choices into a project configuration: the project's own or the
/// application's default.
void storeDesignSettings(const CAutoDesignPropSheet& sheet, CJBSProjectUIConfig& settings)
{
    // The frame and sleeve choices below are stored as bare id values taken with GetValue, not as
    // id objects.
    settings.SetMassOperationType(designWord(sheet));
    settings.SetCablesJournalMinSpace(sheet.middleOfRange);
    settings.SetTopVariationDiam(CAutoDesignPropSheet::deviationInRange(sheet.upperDeviation));
    settings.SetModulesEmcType(sheet.choice.emcLevel);
    settings.SetAutoDesignFrameClass(sheet.choice.multiCableFrameClass.GetValue());
    settings.SetAutoDesignFrameSealClass(sheet.choice.singleCableFrameClass.GetValue());
    settings.SetAutoDesignSleeve(sheet.choice.multiCableSleeve.GetValue());
    settings.SetAutoDesignSealSleeve(sheet.choice.singleCableSleeve.GetValue());
}

} // namespace

CAutoDesign::CAutoDesign(CDRNStorage* storage, CJBSProject* project, CJBSTransit* transit,
    const AutoDesignDefaults& defaults)
    : m_defaults(defaults)
    , m_project(project)
    , m_title(place(
          new QLabel(QStringLiteral("Действия будут выполняться только для вводов с незаконченным "
                                    "состоянием проектирования."),
              this),
          TitleText, QRect(9, 5, 293, 20)))
    , m_sheet(new CAutoDesignPropSheet(storage, project, transit, defaults, this))
    , m_titleFont(CreateTitleFont())
    // The frames page's two columns grow so that every material name shows whole; the
    // dialog, its sheet and its buttons follow.
    , m_growth(CFrameDesignConfigPropPage::ListGrowth(storage, font()))
{
    m_choice.sequential = true;
    setWindowTitle(QStringLiteral("Параметры автоматического проектирования"));
    // Each of the two columns grows by m_growth, so the width grows by twice that. With a growth
    // of 20 the dialog goes from 355 to 395 units and OK moves from 238 to 278; the sheet widens
    // by the same 40 in OnInitDialog.
    setFixedSize(fw::DialogUnits::of(this).MapDialogRect(QRect(0, 0, 355 + 2 * m_growth, 305 + buttonsDown)).size());
    m_title->setWordWrap(true);
    auto* restrictions
        = place(new QLabel(QStringLiteral("Ограничение на используемые компоненты:"), this), -1,
            QRect(12, 33, 157, 10));

    const struct {
        int id;
        const char* text;
        QRect rect;
        void (CAutoDesign::*clicked)();
    } boxes[] = {
        { EmcBox, "EMC", QRect(172, 30, 29, 13), &CAutoDesign::OnEmcClicked },
        { ExBox, "Ex", QRect(206, 30, 26, 13), &CAutoDesign::OnExClicked },
        { FireResistanceBox, "Огнестойкость", QRect(235, 30, 70, 13),
            &CAutoDesign::OnFireResistanceClicked },
    };
    // Where the label needs more room in the program's font than its place gives it, the
    // boxes move right to follow it.
    const int gap = fw::DialogUnits::of(this).MapDialogRect(QRect(0, 0, 3, 0)).width();
    // The label only ever widens: a text that fits keeps the width of its place.
    restrictions->resize(
        std::max(restrictions->width(), restrictions->sizeHint().width()), restrictions->height());
    int left = restrictions->geometry().right() + gap;
    for (const auto& box : boxes) {
        auto* check = place(new QCheckBox(QString::fromUtf8(box.text), this), box.id, box.rect);
        // Each box takes the larger of its own place and the end of its neighbour plus the gap. If
        // the label ends at pixel 200 and the gap is 5, a box meant for 190 moves to 205, while
        // one meant for 240 stays. A box widened for its text pushes the next one in the same way.
        check->setGeometry(std::max(check->x(), left), check->y(),
            std::max(check->width(), check->sizeHint().width()), check->height());
        left = check->geometry().right() + gap;
        // The clicked signal answers the person's clicks; setting a box from code with setChecked
        // does not emit it.
        connect(check, &QCheckBox::clicked, this, box.clicked);
    }
    auto* ok = place(new QPushButton(QStringLiteral("OK"), this), fw::IdOk,
        QRect(238 + 2 * m_growth, 279 + buttonsDown, 48, 14));
    auto* cancel = place(new QPushButton(QStringLiteral("Отмена"), this), fw::IdCancel,
        QRect(296 + 2 * m_growth, 278 + buttonsDown, 48, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CAutoDesign::accept);
    connect(cancel, &QPushButton::clicked, this, &CAutoDesign::reject);

    // The frames page is passed first, and showFramesPage counts on it having index 0.
    m_sheet->SetPages(new CFrameDesignConfigPropPage(storage, m_sheet, m_growth),
        new CModulesDesignConfigPropPage(m_sheet), new CAutoPlanDesignConfigPropPage(m_sheet),
        new CDrawingDesignConfigPropPage(m_sheet));
}

CAutoDesign::~CAutoDesign() = default;

// The starting font for the title. OnInitDialog gives it to fittingFont with the label's text and
// size, so the font shown may differ from this one.
QFont CAutoDesign::CreateTitleFont()
{
    QFont font;
    font.setPixelSize(30);
    font.setWeight(QFont::Bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

bool CAutoDesign::OnInitDialog()
{
    fw::CDialog::OnInitDialog();
    // The sheet has to be created as a child before Place can position it; when placing fails, the
    // false return leaves the title font and the transit defaults below unset.
    m_sheet->CreateChild(this);
    if (!m_sheet->Place(sheetRect.adjusted(0, 0, 2 * m_growth, 0)))
        return false;
    m_title->setFont(
        AutoDesignControls::fittingFont(m_titleFont, m_title->text(), m_title->size()));
    // These two settings come from the transit defaults and return there in OnOK.
    m_sheet->SetFrameBorder(m_defaults.transit.GetFrameBorder());
    m_sheet->choice.showTransitName = m_defaults.transit.GetShowTransitName();
    return true;
}

void CAutoDesign::OnOK()
{
    // The flushes come first, because everything below reads the sheet and would otherwise miss
    // what is still held in the frames and modules pages.
    m_sheet->FlushFramePage();
    m_sheet->FlushModulesPage();
    // m_project is used without a test here, so the dialog needs a project by the time OK is
    // pressed.
    storeDesignSettings(*m_sheet, m_project->GetUIConfig());

    // The restrictions are the dialog's own; everything else comes from the sheet.
    const bool emc = m_choice.emc;
    const bool ex = m_choice.ex;
    const bool fireResistant = m_choice.fireResistant;
    // The assignment replaces the whole structure, including the three restriction flags, which is
    // why they are set aside above and put back below. A further restriction box would need the
    // same treatment.
    m_choice = m_sheet->choice;
    m_choice.emc = emc;
    m_choice.ex = ex;
    m_choice.fireResistant = fireResistant;

    // The same choices are stored a second time as defaults, next to the project's own settings.
    storeDesignSettings(*m_sheet, m_defaults.project);
    // Reads m_choice after the merge, so the border and the name flag are the ones just taken from
    // the sheet.
    m_defaults.transit.SetFrameBorder(m_choice.frameBorder);
    m_defaults.transit.SetShowTransitName(m_choice.showTransitName);
    fw::CDialog::OnOK();
}

void CAutoDesign::OnEmcClicked()
{
    // The box is looked up among the direct children by object name, which is its control id as
    // text. A box without that name would give null here, so the ids in the constructor's table
    // and in these handlers must agree.
    m_choice.emc
        = findChild<QCheckBox*>(QString::number(EmcBox), Qt::FindDirectChildrenOnly)->isChecked();
    showFramesPage();
}

void CAutoDesign::OnExClicked()
{
    m_choice.ex
        = findChild<QCheckBox*>(QString::number(ExBox), Qt::FindDirectChildrenOnly)->isChecked();
    showFramesPage();
}

void CAutoDesign::OnFireResistanceClicked()
{
    m_choice.fireResistant
        = findChild<QCheckBox*>(QString::number(FireResistanceBox), Qt::FindDirectChildrenOnly)
              ->isChecked();
    showFramesPage();
}

void CAutoDesign::showFramesPage()
{
    // Runs after each click on a restriction box, whether it was ticked or cleared, and brings the
    // first page to the front.
    m_sheet->SetActivePage(0);
}
