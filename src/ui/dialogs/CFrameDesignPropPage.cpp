/*
 * Runs the wizard page on which a transit is named and its frame and sleeve are picked by
 * narrowing down the catalogue. The shared state is the sheet's products filter with a few flags
 * beside it: a handler first writes the choice there, and then the radio offers, the lists and the
 * pictures are rebuilt from queries that read it. The refills also write back, so the class or
 * sleeve in the filter is the one its list shows. The picture controls are created in
 * OnInitDialog(), which must therefore run before OnSetActive() and the handlers that draw. Next
 * validates the input and then copies the result into the transit.
 */
#include "ui/dialogs/CFrameDesignPropPage.h"

#include "catalogue/CAttributes.h"
#include "catalogue/CClasses.h"
#include "catalogue/CDRNCustomCfgs.h"
#include "catalogue/CInstallations.h"
#include "catalogue/CMaterials.h"
#include "catalogue/CSleeves.h"
#include "catalogue/CWallTypes.h"
#include "db/CDRNStorage.h"
#include "fw/CWaitCursor.h"
#include "fw/DialogUnits.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/MessageService.h"
#include "platform/ReadOnlyFiles.h"
#include "platform/StringTable.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/controls/StoredTextLimit.h"
#include "ui/dialogs/AutoDesignControls_p.h"
#include "ui/dialogs/CCreateTransitWizardPropSheet.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/ProductChoicePictures.h"
#include "ui/dialogs/RadioChoices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

using AutoDesignControls::place;

namespace {

// Ids for StringTable::text(). The first four are the refusals of OnWizardNext(), where the text
// of NameTakenText carries a %s for the name; the last two head the frame list and the sleeve list
// as their prompts.
enum : int {
    NameMissingText = 40206,
    NothingRoutedText = 40213,
    NoFrameText = 40220,
    NameTakenText = 11744,
    FramePromptText = 40215,
    SleevePromptText = 40216
};

// One radio button of the page. The id does double duty: it identifies the control, and its range
// decides which group the button joins in buildControls().
struct RadioText {
    int id;
    const char* text;
    QRect rect;
};

// The order of the rows does not matter for the grouping, but the id ranges do: materials lie
// below wall types, and wall types below installation types. A new row needs an id inside the
// range of its kind. The first row of each kind is its "not chosen" entry.
const RadioText radioTexts[] = {
    { 14515, "Тип стены не выбран", QRect(25, 51, 90, 13) },
    { 14516, "Металлическая перегородка", QRect(25, 63, 110, 13) },
    { 14517, "Бетонная стена", QRect(25, 75, 70, 13) },
    { 14518, "Кирпичная стена", QRect(25, 87, 70, 13) },
    { 14519, "Сендвич панель", QRect(25, 99, 70, 13) },
    { 14520, "Стенка шкафа", QRect(25, 111, 65, 13) },
    { 14530, "Тип монтажа не выбран", QRect(25, 147, 95, 13) },
    { 14531, "Приваривание", QRect(25, 159, 65, 13) },
    { 14532, "Бетонирование", QRect(25, 171, 65, 13) },
    { 14533, "Прикручивание", QRect(25, 183, 65, 13) },
    { 14534, "Уплотнение в стене", QRect(25, 195, 80, 13) },
    { 14500, "Материал не выбран", QRect(5, 230, 100, 13) },
    { 14501, "Окрашенная сталь", QRect(5, 241, 110, 13) },
    { 14502, "Гальванизированная сталь", QRect(5, 252, 140, 13) },
    { 14503, "Кислостойкая нержавеющая сталь", QRect(5, 263, 135, 13) },
    { 14504, "Алюминий", QRect(5, 274, 110, 13) },
    { 14505, "Композитный материал", QRect(5, 285, 110, 13) },
};

QLabel* label(const char* text, const QRect& rect, QWidget* parent)
{
    return place(new QLabel(QString::fromUtf8(text), parent), 0, rect);
}

/// The drawings beside the wall types, the installation types and the requirements: where
/// they stand (left and top in dialog units) and what they show, each behind those before
/// it, so that a frame shows in front of its wall and of its fastening.
const struct {
    int left;
    int top;
    QPixmap (*draw)();
} choicePictures[] = {
    { 8, 52, ProductChoicePictures::frame },  { 5, 61, ProductChoicePictures::wall },
    { 8, 148, ProductChoicePictures::frame }, { 5, 157, ProductChoicePictures::mounting },
    { 5, 315, ProductChoicePictures::requirements },
};
/// Their side in dialog units: they end before the choices beside them.
const int choicePictureSide = 16;

/// Puts the drawings beside the choices, behind the choices' own controls.
void addChoicePictures(QWidget* page)
{
    // Each picture is lowered beneath all its siblings, so a later entry ends up behind an earlier
    // one. The frame at (8, 52) thus covers part of the wall at (5, 61). The rightmost drawings
    // end at 8 + 16 = 24 units, just before the radio buttons that start at 25.
    for (const auto& entry : choicePictures) {
        QLabel* picture = place(new QLabel(page), 0, QRect(entry.left, entry.top, choicePictureSide, choicePictureSide));
        // Horizontal and vertical dialog units can map to different pixel sizes, so the shorter
        // side is taken to keep the drawing square and uncut: a control of 24 by 26 pixels gets a
        // drawing of 24.
        const int side = std::min(picture->width(), picture->height());
        picture->setPixmap(entry.draw().scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        picture->lower();
    }
}

} // namespace

// The sheet and the storage are kept as plain pointers and used by the handlers later on, so both
// must outlive the use of the page. The controls are built at once, except for the two pictures.
CFrameDesignPropPage::CFrameDesignPropPage(CCreateTransitWizardPropSheet* sheet, CDRNStorage* storage)
    : fw::CPropertyPage(CCreateTransitWizardPropSheet::Title())
    , m_sheet(sheet)
    , m_storage(storage)
    , m_queries(std::make_unique<CDRNCustomCfgs>(storage))
{
    buildControls();
}

// Defined here, where CDRNCustomCfgs is a complete type, as the unique_ptr that holds the queries
// needs in order to delete them.
CFrameDesignPropPage::~CFrameDesignPropPage() = default;

// Creates and connects the controls, with positions in dialog units. Nothing is read from the
// sheet yet; OnSetActive() does that each time the page is shown.
void CFrameDesignPropPage::buildControls()
{
    setMinimumSize(fw::DialogUnits::of(this).MapDialogRect(QRect(0, 0, 400, 350)).size());
    label("Имя ввода:", QRect(5, 5, 90, 10), this);
    m_name = place(new QLineEdit(this), NameEdit, QRect(50, 4, 100, 13));
    StoredTextLimit::Apply(m_name, StoredTextLimit::TransitName);
    label("Прокладываемые объекты:", QRect(155, 5, 100, 10), this);
    m_cables = place(new QCheckBox(QStringLiteral("Кабели"), this), CablesCheck, QRect(258, 4, 38, 13));
    m_pipes = place(new QCheckBox(QStringLiteral("Трубы"), this), PipesCheck, QRect(300, 4, 40, 13));
    m_plastic = place(new QCheckBox(this), PlasticCheck, QRect(341, 6, 10, 10));
    m_plasticLabel = place(new QLabel(QStringLiteral("&Пластиковые"), this), PlasticLabel, QRect(353, 6, 46, 10));
    // The caption is a control apart from its box, so the buddy is what lets its mnemonic reach
    // the box. It also means that both must be enabled and disabled together, see
    // UpdatePlasticBox().
    m_plasticLabel->setBuddy(m_plastic);
    auto* line = place(new QFrame(this), 15012, QRect(0, 28, 409, 1));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    label("Тип стены:", QRect(5, 35, 91, 10), this);
    label("Тип монтажа:", QRect(5, 131, 91, 10), this);
    label("Материал рамы или гильзы:", QRect(5, 215, 110, 10), this);
    m_wallTypes = new QButtonGroup(this);
    m_installationTypes = new QButtonGroup(this);
    m_materials = new QButtonGroup(this);
    for (const RadioText& entry : radioTexts) {
        auto* button = place(new QRadioButton(QString::fromUtf8(entry.text), this), entry.id, entry.rect);
        // The tests run from the lowest range upwards, so the order of the conditions matters: an
        // id such as 14516 fails the material test and then passes the wall type test, and what
        // passes neither is an installation type.
        QButtonGroup* group = entry.id <= LastMaterialRadio ? m_materials
                              : entry.id <= LastWallTypeRadio ? m_wallTypes
                                                              : m_installationTypes;
        // The explicit id is what checkedId() and button() work with later. Without it Qt would
        // assign negative ids, and GetCheckedRadio() would report 0 for every choice.
        group->addButton(button, entry.id);
    }
    // idClicked comes from a click and not from setChecked(), so checking a radio button in code,
    // as InitSelections() does, does not run these handlers or alter the filter.
    connect(m_materials, &QButtonGroup::idClicked, this, &CFrameDesignPropPage::OnMaterialClicked);
    connect(m_wallTypes, &QButtonGroup::idClicked, this, &CFrameDesignPropPage::OnWallTypeClicked);
    connect(m_installationTypes, &QButtonGroup::idClicked, this, &CFrameDesignPropPage::OnInstallationTypeClicked);

    label("Дополнительные требования:", QRect(5, 305, 150, 10), this);
    m_ex = place(new QCheckBox(QStringLiteral("Ex"), this), ExCheck, QRect(25, 315, 60, 13));
    m_emc = place(new QCheckBox(QStringLiteral("EMC"), this), EmcCheck, QRect(25, 327, 60, 13));
    m_fire = place(new QCheckBox(QStringLiteral("Огнестойкость"), this), FireCheck, QRect(25, 339, 65, 13));
    addChoicePictures(this);
    auto* separator = place(new QFrame(this), 11875, QRect(157, 32, 1, 325));
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* frameLabel = place(new QLabel(QStringLiteral("&Рама:"), this), 14053, QRect(177, 35, 25, 10));
    m_frames = place(new QComboBox(this), FrameCombo, QRect(210, 35, 80, 13));
    frameLabel->setBuddy(m_frames);
    auto* sleeveLabel = place(new QLabel(QStringLiteral("&Гильза:"), this), 40161, QRect(177, 192, 30, 10));
    m_sleeves = place(new QComboBox(this), SleeveCombo, QRect(210, 192, 80, 13));
    sleeveLabel->setBuddy(m_sleeves);
    // The prompts and the names of the classes and sleeves show whole, widening their lists.
    DialogControls::KeepItemsWhole(m_frames);
    DialogControls::KeepItemsWhole(m_sleeves);
    m_noSolution = AutoDesignControls::addWarning(this, NoSolutionText, QRect(180, 166, 284, 24));

    // The boxes of a set share one handler, which reads the state of the boxes anew and so needs
    // no word of which one was clicked.
    for (QCheckBox* box : { m_cables, m_pipes, m_plastic })
        connect(box, &QCheckBox::clicked, this, &CFrameDesignPropPage::OnRoutedObjectsClicked);
    for (QCheckBox* box : { m_ex, m_emc, m_fire })
        connect(box, &QCheckBox::clicked, this, &CFrameDesignPropPage::OnRequirementsClicked);
    // Only a person's choice runs a handler; the refills select without one.
    connect(m_frames, &QComboBox::activated, this, &CFrameDesignPropPage::OnFrameSelChange);
    connect(m_sleeves, &QComboBox::activated, this, &CFrameDesignPropPage::OnSleeveSelChange);
}

// Creates the two pictures. The sleeve's list starts disabled and its picture hidden, the same
// state FillSleeveCombo() falls back to when it finds no named sleeve.
bool CFrameDesignPropPage::OnInitDialog()
{
    m_framePicture = place(new CJpgStatic(this), 0, QRect(177, 56, 208, 100));
    m_framePicture->setObjectName(QStringLiteral("framePicture"));
    m_sleevePicture = place(new CJpgStatic(this), 0, QRect(177, 213, 208, 100));
    m_sleevePicture->setObjectName(QStringLiteral("sleevePicture"));
    m_sleeves->setEnabled(false);
    m_sleevePicture->hide();
    return true;
}

// The list is refilled before the picture is shown, because the refill may change the class in the
// filter and the picture is looked up by that class.
bool CFrameDesignPropPage::OnSetActive()
{
    m_sheet->SetWizardButtons(fw::CPropertySheet::WizNext);
    RefreshFrameList();
    ShowFramePicture();
    InitSelections();
    // The name is typed first, as the page opens.
    m_name->setFocus();
    return true;
}

// Returns 1 to stay on the page and 0 to go on. The checks run in a fixed order and the first
// failure alone is reported, so a page with neither a name nor a frame complains about the name.
int CFrameDesignPropPage::OnWizardNext()
{
    CJBSTransit* transit = m_sheet->GetTransit();
    const QString name = m_name->text();
    // The name is stored before the checks, so it stays in the transit even if one of them then
    // refuses.
    if (!name.isEmpty())
        transit->SetName(name);
    CJBSProductsFilter& filter = m_sheet->GetFilter();
    const auto refuse = [](const QString& text) {
        MessageService::current().message(text, MessageService::Icon::Stop);
        return 1;
    };
    if (name.isEmpty())
        return refuse(StringTable::text(NameMissingText));
    if (!m_cables->isChecked() && !m_pipes->isChecked())
        return refuse(StringTable::text(NothingRoutedText));
    if (!filter.GetClassId().IsValid())
        return refuse(StringTable::text(NoFrameText));
    // The project stores names of any letter case as the same name.
    const CJBSProject* project = m_sheet->GetProject();
    if (project && project->IsTransitNameTaken(name, transit))
        return refuse(StringTable::text(NameTakenText).replace(QStringLiteral("%s"), name));

    using Routed = CCreateTransitWizardPropSheet::RoutedObjects;
    // The last branch can mean pipes alone because the case of neither box ticked was refused
    // above.
    m_sheet->SetRoutedObjects(m_cables->isChecked() && m_pipes->isChecked() ? Routed::CablesAndPipes
                              : m_cables->isChecked()                       ? Routed::CablesOnly
                                                                            : Routed::PipesOnly);
    CClasses classes(m_storage);
    // Unlike the query that fills the list, this one asks for more than names, as the rows must
    // also carry the material, wall type and installation type. If it yields no row, the transit
    // keeps the ids it had before.
    m_queries->OpenClassCriteria(filter, classes, /*namesOnly=*/false, m_sheet->IsPlasticFlag());
    CJBSSealedFrame& frame = transit->GetSealedFrame();
    // Each row is one combination the catalogue offers; the last one stays.
    for (; classes.IsOpen() && !classes.IsEOF(); classes.MoveNext()) {
        frame.SetClassId(classes.GetClassId());
        frame.SetMaterialId(classes.GetMaterialId());
        frame.SetWallTypeId(classes.GetWallTypeId());
        transit->GetInstallation().SetMainInstallationTypeId(classes.GetInstallationTypeId());
    }
    transit->GetSealedSleeve().SetSleeveId(filter.GetSleeveId());
    // The transit receives a copy of the filter, taken after the last check, so a refused Next
    // leaves its stored filter as it was.
    transit->GetUIConfig().GetProductsFilter().CopyFrom(filter, nullptr);
    return 0;
}

// Qt reports -1 when no button of the group is checked; this becomes 0, so callers never pass a
// negative id to the filter.
int CFrameDesignPropPage::GetCheckedRadio(const QButtonGroup* group)
{
    return std::max(group->checkedId(), 0);
}

// Asks the catalogue which installation types the filter still permits and turns their ids into
// radio ids. The answer reflects the filter at the moment of the call, so a handler must store its
// new choice first. The two methods below work alike for materials and wall types.
std::vector<int> CFrameDesignPropPage::allowedInstallationRadios() const
{
    CInstallations installations(m_storage);
    return CJBSProductsFilter::GetInstallationTypeRadioIds(
        installations.GetAllowedInstallationTypeIds(m_sheet->GetFilter()));
}

std::vector<int> CFrameDesignPropPage::allowedMaterialRadios() const
{
    CMaterials materials(m_storage);
    return CJBSProductsFilter::GetMaterialRadioIds(materials.GetAllowedMaterialIds(m_sheet->GetFilter()));
}

std::vector<int> CFrameDesignPropPage::allowedWallTypeRadios() const
{
    CWallTypes wallTypes(m_storage);
    return CJBSProductsFilter::GetWallTypeRadioIds(wallTypes.GetAllowedWallTypeIds(m_sheet->GetFilter()));
}

// Takes galvanized steel out of the offer while welding is checked. It never enables the button
// again, so it has to follow the RadioChoices::Offer() call for the materials, as in both its
// callers. The two ids must exist in radioTexts, since button() gives null for an unknown id.
void CFrameDesignPropPage::disableGalvanizedWhenWelding()
{
    if (m_installationTypes->button(WeldingRadio)->isChecked())
        m_materials->button(GalvanizedSteelRadio)->setEnabled(false);
}

// The flags go to the sheet before the refill because RefreshFrameList() passes the plastic flag
// to its query. The pipes box is not stored here; it reaches the sheet in OnWizardNext().
void CFrameDesignPropPage::OnRoutedObjectsClicked()
{
    m_sheet->SetCablesFlag(m_cables->isChecked());
    m_sheet->SetPlasticFlag(m_plastic->isChecked());
    UpdatePlasticBox();
    RefreshFrameList();
}

// The material is stored in the filter before the installation types are offered, as the offer is
// computed from it. It is also remembered on the page, to be handed to later offers of the
// materials.
void CFrameDesignPropPage::OnMaterialClicked()
{
    const int material = GetCheckedRadio(m_materials);
    m_sheet->GetFilter().SetMaterialRadioId(material);
    m_rememberedMaterial = material;
    RadioChoices::Offer(m_installationTypes, FirstInstallationTypeRadio, allowedInstallationRadios(),
                        m_rememberedInstallation);
    RefreshFrameList();
}

void CFrameDesignPropPage::OnWallTypeClicked()
{
    const int wallType = GetCheckedRadio(m_wallTypes);
    m_sheet->GetFilter().SetWallTypeRadioId(wallType);
    m_rememberedWallType = wallType;
    RadioChoices::Offer(m_installationTypes, FirstInstallationTypeRadio, allowedInstallationRadios(),
                        m_rememberedInstallation);
    RefreshFrameList();
    // The sleeves come after the frames, since the frame refill may change the class in the filter
    // from which the sleeves are queried.
    RefreshSleeveList();
}

// Works in the opposite direction to the two handlers above: the installation type narrows the
// materials and the wall types, while they narrow the installation types.
void CFrameDesignPropPage::OnInstallationTypeClicked()
{
    const int installation = GetCheckedRadio(m_installationTypes);
    m_sheet->GetFilter().SetInstallationTypeRadioId(installation);
    m_rememberedInstallation = installation;
    RadioChoices::Offer(m_materials, FirstMaterialRadio, allowedMaterialRadios(), m_rememberedMaterial);
    RadioChoices::Offer(m_wallTypes, FirstWallTypeRadio, allowedWallTypeRadios(), m_rememberedWallType);
    disableGalvanizedWhenWelding();
    RefreshFrameList();
    RefreshSleeveList();
}

void CFrameDesignPropPage::OnRequirementsClicked()
{
    CJBSProductsFilter& filter = m_sheet->GetFilter();
    filter.SetEx(m_ex->isChecked());
    filter.SetEmc(m_emc->isChecked());
    filter.SetFireResistant(m_fire->isChecked());
    RefreshFrameList();
    RefreshSleeveList();
    // The frame's picture is looked up with the Ex state, so it can differ even when the class
    // stays the same.
    ShowFramePicture();
}

// Stores the class first, as every later step reads it from the filter. The wait cursor lasts
// until the method returns and so covers all the queries.
void CFrameDesignPropPage::OnFrameSelChange()
{
    const fw::CWaitCursor wait;
    // ShowSleevePicture() leaves the control untouched when there is no sleeve, so the old picture
    // has to be cleared beforehand.
    m_sleevePicture->ClearPictures();
    CJBSProductsFilter& filter = m_sheet->GetFilter();
    const CDatabaseId classId = GetComboSelectedId(m_frames);
    filter.SetClassId(classId);
    ShowFramePicture();
    offerWallTypesAndInstallation();
    RadioChoices::Offer(m_materials, FirstMaterialRadio, allowedMaterialRadios(), m_rememberedMaterial);
    disableGalvanizedWhenWelding();
    // Picking a class leaves the list as it is; it is filled anew when the choice gives no valid
    // class, as the filter then no longer holds one.
    if (!classId.IsValid())
        RefreshFrameList();
    RefreshSleeveList();
    ShowSleevePicture(classId, filter.GetSleeveId());
}

// Offers the wall types the catalogue permits, but just one installation type, the one the filter
// holds. The click handlers for material and wall type ask the catalogue for the installation
// types instead.
void CFrameDesignPropPage::offerWallTypesAndInstallation()
{
    RadioChoices::Offer(m_wallTypes, FirstWallTypeRadio, allowedWallTypeRadios(), m_rememberedWallType);
    RadioChoices::Offer(m_installationTypes, FirstInstallationTypeRadio,
                        { m_sheet->GetFilter().GetInstallationTypeRadioId() }, m_rememberedInstallation);
}

void CFrameDesignPropPage::OnSleeveSelChange()
{
    m_sleevePicture->ClearPictures();
    CJBSProductsFilter& filter = m_sheet->GetFilter();
    filter.SetSleeveId(GetComboSelectedId(m_sleeves));
    offerWallTypesAndInstallation();
    // With the prompt chosen there is no sleeve to look up, and the picture stays cleared.
    if (filter.GetSleeveId().IsValid())
        ShowSleevePicture(filter.GetClassId(), filter.GetSleeveId());
}

// Brings the boxes in line with the sheet. The first button of each group is checked only if the
// transit has no material, wall type or installation type at all; a single valid id is enough to
// leave all three groups as they are.
void CFrameDesignPropPage::InitSelections()
{
    m_plastic->setEnabled(false);
    m_cables->setChecked(m_sheet->IsCablesFlag());
    const CJBSTransit* transit = m_sheet->GetTransit();
    const CJBSSealedFrame& frame = transit->GetSealedFrame();
    if (!frame.GetMaterialId().IsValid() && !frame.GetWallTypeId().IsValid() &&
        !transit->GetInstallation().GetMainInstallationTypeId().IsValid()) {
        m_materials->button(FirstMaterialRadio)->setChecked(true);
        m_wallTypes->button(FirstWallTypeRadio)->setChecked(true);
        m_installationTypes->button(FirstInstallationTypeRadio)->setChecked(true);
    }
    UpdatePlasticBox();
}

void CFrameDesignPropPage::UpdatePlasticBox()
{
    // The tick stays while the box is disabled.
    m_plastic->setEnabled(m_pipes->isChecked());
    m_plasticLabel->setEnabled(m_pipes->isChecked());
}

// Refills the frame list from the filter and the plastic flag, and shows the warning when no class
// fits. Two matching classes give three entries, the prompt being the first; with none the prompt
// stands alone.
void CFrameDesignPropPage::RefreshFrameList()
{
    CJBSProductsFilter& filter = m_sheet->GetFilter();
    CClasses classes(m_storage);
    m_queries->OpenClassCriteria(filter, classes, /*namesOnly=*/true, m_sheet->IsPlasticFlag());
    const bool rows = classes.IsOpen() && !classes.IsEOF();
    m_noSolution->setVisible(!rows);
    m_frames->clear();
    m_frames->addItem(StringTable::text(FramePromptText), 0);
    m_frames->setCurrentIndex(0);
    // The name depends on the Ex state, so the list must be refilled when Ex changes, even if the
    // same classes remain.
    for (; rows && !classes.IsEOF(); classes.MoveNext())
        m_frames->addItem(classes.GetName(CDatabaseId(), filter.IsEx()), qlonglong(classes.GetClassId().GetValue()));
    SelectComboItemById(m_frames, filter.GetClassId());
    // Whatever entry is selected now goes back into the filter. Without this the filter could go
    // on narrowing queries by a class that the list no longer shows.
    filter.SetClassId(GetComboSelectedId(m_frames));
}

// Without a class the picture is emptied. With a class, the first frame the query returns supplies
// the picture, and if there is no frame the control keeps what it showed.
void CFrameDesignPropPage::ShowFramePicture()
{
    const CJBSProductsFilter& filter = m_sheet->GetFilter();
    if (!filter.GetClassId().IsValid()) {
        m_framePicture->LoadPicture(QString());
        return;
    }
    CAttributes frames(m_storage);
    m_queries->OpenFramesOfClass(filter.GetClassId(), filter, /*useCableDiameter=*/false, frames);
    if (!frames.IsOpen() || frames.IsEOF())
        return;
    // A class whose frame has no picture keeps the previous one.
    const QString name = frames.GetImgJpg(CDatabaseId(), filter.IsEx());
    if (!name.isEmpty())
        m_framePicture->LoadPicture(ReadOnlyFiles::require(name));
}

// Filling comes first, because it settles which sleeve the filter holds, and the picture is then
// chosen by that sleeve.
void CFrameDesignPropPage::RefreshSleeveList()
{
    FillSleeveCombo();
    const CJBSProductsFilter& filter = m_sheet->GetFilter();
    ShowSleevePicture(filter.GetClassId(), filter.GetSleeveId());
}

void CFrameDesignPropPage::FillSleeveCombo()
{
    CJBSProductsFilter& filter = m_sheet->GetFilter();
    CSleeves sleeves(m_storage);
    const bool opened = sleeves.OpenForFilter(filter) && sleeves.IsOpen();
    m_sleeves->clear();
    m_sleeves->addItem(StringTable::text(SleevePromptText), 0);
    m_sleeves->setCurrentIndex(0);
    // The list and the picture start switched off and are switched on by the first sleeve that has
    // a name. A failed or empty query therefore leaves a disabled list with just the prompt.
    m_sleeves->setEnabled(false);
    m_sleevePicture->hide();
    for (; opened && !sleeves.IsEOF(); sleeves.MoveNext()) {
        const QString name = sleeves.GetSleeveName(CDatabaseId());
        if (!name.isEmpty()) {
            m_sleeves->setEnabled(true);
            m_sleevePicture->show();
        }
        // A sleeve without a name is still added, but does not enable the list: two unnamed rows
        // give three entries in a disabled list.
        m_sleeves->addItem(name, qlonglong(sleeves.GetSleeveId().GetValue()));
    }
    SelectComboItemById(m_sleeves, filter.GetSleeveId());
    // Keeps the filter equal to the list, as RefreshFrameList() does for the class.
    filter.SetSleeveId(GetComboSelectedId(m_sleeves));
}

// Opens the sleeves of the class and takes the image of the given sleeve from them. When the
// sleeve is invalid or the query gives nothing, the control is left as it is, so a caller that
// wants it empty must clear it first.
void CFrameDesignPropPage::ShowSleevePicture(const CDatabaseId& classId, const CDatabaseId& sleeveId)
{
    if (!sleeveId.IsValid())
        return;
    CSleeves sleeves(m_storage);
    if (!sleeves.OpenNamesForClass(classId, /*emc=*/false, /*ex=*/false) || !sleeves.IsOpen() || sleeves.IsEOF())
        return;
    m_sleevePicture->LoadPicture(ReadOnlyFiles::require(sleeves.GetSleeveImgJpg(sleeveId)));
}
