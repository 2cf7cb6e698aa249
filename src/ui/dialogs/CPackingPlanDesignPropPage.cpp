/*
 * Lets the user finish a new transit by choosing a frame size and one of its configurations, with
 * the sealed frame of the sheet's transit as the shared state. Activation first gives the cables
 * their modules, then fills the size list, then the configuration list, each step relying on the
 * one before. The combo handlers write every choice into the frame at once, so Finish checks the
 * frame and not the combos. CheckSleeve runs on activation, on a choice and at Finish, and besides
 * answering it also updates the sleeve.
 */
#include "ui/dialogs/CPackingPlanDesignPropPage.h"

#include "cad/gui/CVGPStatic.h"
#include "catalogue/CAttributes.h"
#include "catalogue/CDRNCustomCfgs.h"
#include "catalogue/CSleeves.h"
#include "catalogue/CTechnicalInfo.h"
#include "db/CDRNStorage.h"
#include "design/CJBSPackingPlan.h"
#include "fw/CWaitCursor.h"
#include "fw/DialogUnits.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/MessageService.h"
#include "platform/ReadOnlyFiles.h"
#include "platform/StringTable.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/dialogs/AutoDesignControls_p.h"
#include "ui/dialogs/CCreateTransitWizardPropSheet.h"
#include "ui/dialogs/CatalogueDrawingPreview.h"
#include "ui/dialogs/ConfigurationDescription.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

using AutoDesignControls::place;

namespace {

enum : int { SizePromptText = 40144, ConfigurationPromptText = 40145, IncompleteText = 40209 };

// Meant for a recordset just opened, when being at the end means it is empty; after a loop has
// walked the rows it answers false as well.
bool hasRows(const CMFCDaoRecordset& set)
{
    return set.IsOpen() && !set.IsEOF();
}

} // namespace

CPackingPlanDesignPropPage::CPackingPlanDesignPropPage(CCreateTransitWizardPropSheet* sheet, CDRNStorage* storage)
    : fw::CPropertyPage(CCreateTransitWizardPropSheet::Title())
    , m_sheet(sheet)
    , m_storage(storage)
    , m_queries(std::make_unique<CDRNCustomCfgs>(storage))
{
    buildControls();
}

CPackingPlanDesignPropPage::~CPackingPlanDesignPropPage() = default;

void CPackingPlanDesignPropPage::buildControls()
{
    setMinimumSize(fw::DialogUnits::of(this).MapDialogRect(QRect(0, 0, 400, 350)).size());
    // The combo is created and stored in its member inside the setBuddy argument, so label and box
    // are tied together in one statement.
    place(new QLabel(QStringLiteral("&Типоразмер:"), this), 0, QRect(5, 5, 50, 10))
        ->setBuddy(m_sizes = place(new QComboBox(this), SizeCombo, QRect(64, 3, 120, 13)));
    place(new QLabel(QStringLiteral("К&онфигурация:"), this), 0, QRect(200, 5, 55, 10))
        ->setBuddy(m_configurations = place(new QComboBox(this), ConfigurationCombo, QRect(259, 3, 120, 13)));
    place(new QLabel(QStringLiteral("Техническая информация"), this), 0, QRect(5, 28, 100, 10));
    auto* line = place(new QFrame(this), 15012, QRect(95, 33, 310, 1));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_description = place(new QPlainTextEdit(this), DescriptionEdit, QRect(5, 48, 390, 80));
    m_description->setReadOnly(true);
    m_description->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_noSolution = AutoDesignControls::addWarning(this, NoSolutionText, QRect(100, 320, 284, 24));
    m_sleeveUnfit = AutoDesignControls::addWarning(this, SleeveUnfitText, QRect(200, 18, 284, 24));
    // Only a person's choice runs a handler; the refills select without one.
    connect(m_sizes, &QComboBox::activated, this, &CPackingPlanDesignPropPage::OnSizeSelChange);
    connect(m_configurations, &QComboBox::activated, this, &CPackingPlanDesignPropPage::OnConfigurationSelChange);
}

bool CPackingPlanDesignPropPage::OnInitDialog()
{
    // The drawing is created here and not in buildControls, so this must have run before
    // OnSetActive or a handler, which use m_drawing through clearConfiguration or
    // ShowConfigurationDrawing.
    m_drawing = place(new CVGPStatic(this), 0, QRect(5, 133, 389, 167));
    m_drawing->setObjectName(QStringLiteral("drawing"));
    return true;
}

bool CPackingPlanDesignPropPage::OnSetActive()
{
    m_sleeveUnfit->hide();
    m_noSolution->hide();
    m_sheet->SetWizardButtons(fw::CPropertySheet::WizBack | fw::CPropertySheet::WizFinish);
    CJBSTransit& transit = *m_sheet->GetTransit();
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    const bool single = transit.HasSingleCable();
    const double diameter = single ? transit.GetCablesPipes().GetAt(0)->GetDiameter() : 0.0;
    // Set before OpenFramesForFilter is called on the same object below; -1 is passed when there
    // is not exactly one cable, so that no single diameter applies.
    m_queries->SetCableDiameter(single ? diameter : -1.0);

    CTechnicalInfo classConfigurations(m_storage);
    if (classConfigurations.OpenForClass(frame.GetClassId(), frame.GetFrameId(), diameter) &&
        hasRows(classConfigurations)) {
        // The first configuration of the class decides the modules type. It is settled before the
        // cables are put into modules below, and set only when it differs.
        const int modulesType = int(classConfigurations.GetSealingModulesType(CDatabaseId()));
        if (modulesType != transit.GetModulesType())
            transit.SetModulesType(modulesType);
    }
    // Old placements are undone before modules are assigned, and both happen before the lists are
    // filled, because the room tests there look at the transit's modules.
    transit.RemoveAllSealedObjects(/*unplaceOnly=*/true);
    CJBSTransit_Serializator(m_storage, &transit).PutCablesIntoModules(m_sheet->GetProject());

    CAttributes frames(m_storage);
    m_queries->OpenFramesForFilter(frame.GetClassId(), transit.GetSealedSleeve().GetSleeveId(), m_sheet->GetFilter(),
                                   transit.HasAtMostOneCable(), frames, frame.GetMaterialId(),
                                   transit.GetInstallation().GetMainInstallationTypeId());
    FillSizeCombo(frames);
    // Must follow FillSizeCombo: that call may clear the frame id passed here, and
    // FillConfigurationCombo looks at the selection in the size box.
    FillConfigurationCombo(frame.GetFrameId(), frame.GetDraftInfoId());
    const CDatabaseId draftId = GetComboSelectedId(m_configurations);
    // The configuration kept from an earlier visit is checked against the sleeve page 1 has
    // now, so that the flag says beforehand what Finish would refuse.
    if (draftId.IsValid())
        CheckSleeve(draftId);
    else
        clearConfiguration();
    return true;
}

bool CPackingPlanDesignPropPage::OnWizardFinish()
{
    const CJBSSealedFrame& frame = m_sheet->GetTransit()->GetSealedFrame();
    // Choosing a prompt row stores its id in the frame too, so going back to the prompt after a
    // valid choice is caught here.
    if (!frame.GetFrameId().IsValid() || !frame.GetDraftInfoId().IsValid()) {
        MessageService::current().message(IncompleteText, MessageService::Icon::Stop);
        return false;
    }
    // A sleeve the configuration takes no type of would be a sleeve without type: stored as
    // none, shown by the components page as another. The person chooses another configuration
    // or goes back to take another sleeve, or none.
    if (!CheckSleeve(frame.GetDraftInfoId())) {
        MessageService::current().message(SleeveUnfitText, MessageService::Icon::Stop);
        return false;
    }
    // CheckSleeve has just given a chosen sleeve its type for this configuration, so it has to
    // come before the build.
    m_sheet->BuildTransit();
    return true;
}

void CPackingPlanDesignPropPage::FillSizeCombo(CAttributes& frames)
{
    CJBSTransit& transit = *m_sheet->GetTransit();
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    m_sizes->clear();
    // The prompt carries 0 where the other rows carry a record id; the IsValid checks on the
    // selected id tell the two apart.
    m_sizes->addItem(StringTable::text(SizePromptText), 0);
    m_sizes->setCurrentIndex(0);
    if (!hasRows(frames)) {
        m_noSolution->show();
        // Dropping the frame id makes Finish refuse and leaves the configuration fill that follows
        // without a frame.
        frame.SetFrameId(CDatabaseId());
        return;
    }
    const CDatabaseId current = frame.GetFrameId();
    const CDatabaseId row;
    for (; !frames.IsEOF(); frames.MoveNext()) {
        const CDatabaseId frameId = frames.GetFrameId();
        // An inactive frame stays listed only while it is the transit's.
        if (frames.GetIsActive(row) == 0 && frameId != current)
            continue;
        double x = 0.0;
        double y = 0.0;
        // The section size is tested first, as it needs no further query: a size too small for one
        // of the modules is skipped without opening its configurations.
        frames.GetPackingXY(x, y, row);
        // A size none of whose configurations has openings for the modules is no choice.
        if (!transit.HasModuleLargerThan(x, y)
            && !ConfigurationsWithRoom(frameId, frameId == current ? frame.GetDraftInfoId() : CDatabaseId()).withRoom.empty())
            m_sizes->addItem(frames.GetFrameType(row), qlonglong(frameId.GetValue()));
    }
    if (current.IsValid())
        SelectComboItemById(m_sizes, current);
}

// Leaves the transit's own frame unchanged, so FillSizeCombo can try every candidate size with it.
// An empty result with listed set means that the frame has configurations but none with enough
// openings.
CPackingPlanDesignPropPage::Configurations CPackingPlanDesignPropPage::ConfigurationsWithRoom(const CDatabaseId& frameId,
                                                                                         const CDatabaseId& draftId) const
{
    CJBSTransit& transit = *m_sheet->GetTransit();
    CTechnicalInfo configurations(m_storage);
    configurations.OpenForFrame(frameId, transit.GetSealedFrame().GetMaterialId(), CDatabaseId());
    Configurations found;
    if (!hasRows(configurations))
        return found;
    found.listed = true;
    // The trial placement needs a configuration: the one given, else the frame's first one.
    CJBSSealedFrame trial(nullptr);
    // The estimate runs on a copy that gets the candidate's frame and configuration; writing these
    // into the real frame would lose the user's choice.
    trial.CopyFrom(transit.GetSealedFrame());
    trial.SetFrameId(frameId);
    // The cursor still stands on the first row here, which is what makes the fallback the frame's
    // first configuration; the loop below moves it.
    trial.SetDraftInfoId(draftId.IsValid() ? draftId : configurations.GetDraftInfoId());
    // Worked out once, with the trial configuration, and then compared with every row. If 3
    // sections are needed, configurations with 2, 3 and 4 openings leave the last two. The special
    // modules type skips the estimate and needs one opening.
    const int needed = transit.IsSpecialModulesType()
                           ? 1
                           : CJBSPackingPlan(&transit, m_storage).EstimateSectionsNeeded(CJBSPackingPlan::AnySections, &trial);
    const CDatabaseId row;
    for (; !configurations.IsEOF(); configurations.MoveNext()) {
        long openings = 0;
        configurations.GetFrameOpenings(openings, row);
        if (needed <= openings)
            found.withRoom.emplace_back(configurations.GetDraftInfoName(row), configurations.GetDraftInfoId());
    }
    return found;
}

void CPackingPlanDesignPropPage::FillConfigurationCombo(const CDatabaseId& frameId, CDatabaseId draftId)
{
    CJBSSealedFrame& frame = m_sheet->GetTransit()->GetSealedFrame();
    const Configurations configurations = ConfigurationsWithRoom(frameId, draftId);
    m_configurations->clear();
    m_configurations->addItem(StringTable::text(ConfigurationPromptText), 0);
    if (configurations.listed) {
        for (const auto& [name, id] : configurations.withRoom)
            m_configurations->addItem(name, qlonglong(id.GetValue()));
        // The prompt is selected first and then the wanted configuration, if there is one.
        m_configurations->setCurrentIndex(0);
        SelectComboItemById(m_configurations, draftId);
        // Without a selected size, for example when the filters left out the frame chosen earlier,
        // no configuration may remain: the list is emptied and the id dropped, so Finish refuses.
        if (!GetComboSelectedId(m_sizes).IsValid()) {
            m_configurations->clear();
            draftId = CDatabaseId();
        }
    }
    // Stores the id in the frame as well; OnSizeSelChange passes an empty one, which removes the
    // configuration of the previous size.
    frame.SetDraftInfoId(draftId);
}

void CPackingPlanDesignPropPage::OnSizeSelChange()
{
    CJBSSealedFrame& frame = m_sheet->GetTransit()->GetSealedFrame();
    const CDatabaseId frameId = GetComboSelectedId(m_sizes);
    // Picking the size already in use returns early and so keeps the chosen configuration, its
    // description and its drawing.
    if (frameId == frame.GetFrameId())
        return;
    frame.SetFrameId(frameId);
    FillConfigurationCombo(frameId, CDatabaseId());
    // The description, drawing and sleeve flag were those of the other size's configuration.
    clearConfiguration();
}

// Reads the box and also writes the result into the frame, including the empty id of the prompt
// row.
CDatabaseId CPackingPlanDesignPropPage::GetSelectedConfiguration()
{
    const CDatabaseId draftId = GetComboSelectedId(m_configurations);
    m_sheet->GetTransit()->GetSealedFrame().SetDraftInfoId(draftId);
    return draftId;
}

void CPackingPlanDesignPropPage::OnConfigurationSelChange()
{
    CJBSSealedFrame& frame = m_sheet->GetTransit()->GetSealedFrame();
    if (!frame.GetFrameId().IsValid())
        return;
    const CDatabaseId draftId = GetSelectedConfiguration();
    if (!draftId.IsValid()) {
        clearConfiguration();
        return;
    }
    const fw::CWaitCursor wait;
    CTechnicalInfo configurations(m_storage);
    // Opens all configurations of the frame; the calls below pick out the chosen one by its id.
    if (!configurations.OpenForFrame(frame.GetFrameId(), frame.GetMaterialId(), CDatabaseId()) ||
        !hasRows(configurations))
        return;
    ShowTechnicalInfo(configurations, draftId);
    ShowConfigurationDrawing(configurations, draftId);
    frame.SetDraftInfoId(draftId);
    double totalX = 0.0;
    double totalY = 0.0;
    double sectionX = 0.0;
    double sectionY = 0.0;
    // Both sizes must be read before either is stored, so the frame never gets a new total size
    // with an old section size. Leaving here skips the sleeve check, which OnWizardFinish makes
    // again itself.
    if (!configurations.GetTotalPackingXY(totalX, totalY, draftId) ||
        !configurations.GetPackingXY(sectionX, sectionY, /*withComprUnit=*/true, draftId))
        return;
    frame.SetSize(totalX, totalY);
    frame.SetSectionSize(sectionX, sectionY);
    CheckSleeve(draftId);
}

// Without a sleeve there is nothing to check and the answer is true. A query that cannot be opened
// also gives true, with the flag hidden and the sleeve unchanged; only a query that opens and
// yields no valid type raises the flag and gives false.
bool CPackingPlanDesignPropPage::CheckSleeve(const CDatabaseId& draftId)
{
    CJBSTransit& transit = *m_sheet->GetTransit();
    CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
    if (!sleeve.GetSleeveId().IsValid())
        return true;
    const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    CSleeves types(m_storage);
    const bool opened = types.OpenForClass(transit.GetSealedFrame().GetClassId(), draftId, sleeve.GetSleeveId(),
                                           filter.IsEmc(), filter.IsEx()) &&
                        types.IsOpen();
    // The first row supplies the type; an empty result becomes an invalid id and is then handled
    // like a row without a type.
    const CDatabaseId typeId = opened && !types.IsEOF() ? types.GetTypeId() : CDatabaseId();
    const bool unfit = opened && !typeId.IsValid();
    m_sleeveUnfit->setVisible(unfit);
    if (!typeId.IsValid())
        return !unfit;
    // Each successful check also resets the material and the seal kit, so values set on the sleeve
    // earlier do not outlast a visit to this page.
    sleeve.SetTypeId(typeId);
    sleeve.SetMaterialId(CDatabaseId());
    sleeve.SetSealKit(false);
    return true;
}

void CPackingPlanDesignPropPage::ShowTechnicalInfo(CTechnicalInfo& configurations, const CDatabaseId& draftId)
{
    // If no facts can be read, the text box keeps what it showed before.
    if (const std::optional<ConfigurationFacts> facts = ReadConfigurationFacts(configurations, draftId))
        m_description->setPlainText(DescribeConfiguration(*facts));
}

void CPackingPlanDesignPropPage::ShowConfigurationDrawing(CTechnicalInfo& configurations, const CDatabaseId& draftId)
{
    const QString path = ReadOnlyFiles::require(configurations.GetDxfPath(draftId));
    // An empty path means there is no file to show, so the previous configuration's drawing is
    // removed instead of staying beside the new description.
    if (path.isEmpty()) {
        m_drawing->ClearDrawing();
        return;
    }
    const fw::CWaitCursor wait;
    m_drawing->LoadDrawing(path.toStdString(), std::string());
    // The catalogue drawings keep their dimensions and captions visible; the preview hides
    // them and drops the dimension entities.
    CVGPGraphic& drawing = m_drawing->m_drawing;
    // These calls flip the state of a layer, so they hide only what is visible; they belong right
    // after a load and must not run twice on the same drawing.
    drawing.ToggleLayerFrozen("AM_DIM");
    drawing.DeleteEntitiesByLayerPrefix("AM_DIM");
    for (const char* layer : { "AM_3", "AM_CAPTION", "VS_DIM" })
        drawing.ToggleLayerFrozen(layer);
    HideSheetLegend(drawing);
    // Fitted last, once layers and legend are dealt with. The origin is left out, so a drawing far
    // from it is not shrunk to include it.
    m_drawing->FitToWindow(/*includeOrigin=*/false, /*keepAspect=*/true);
}

// Clears the display only: the frame's ids and the two combos stay as they are, and callers set
// those themselves.
void CPackingPlanDesignPropPage::clearConfiguration()
{
    m_sleeveUnfit->hide();
    m_description->setPlainText(QStringLiteral(" "));
    m_drawing->ClearDrawing();
}
