/*
 * Lets the person choose frame class, sleeve and their materials for automatic design, in one
 * column for multi-cable transits and one for single-cable ones. Class and sleeve choices live in
 * the sheet and are written at once; materials are handed over when the page is left. A class
 * decides which frame materials and sleeves are offered, and a sleeve decides its own materials,
 * so refilling runs in that order. OnInitDialog() has to run before OnSetActive(), because it
 * creates the pictures and sets the first choices.
 */
#include "ui/dialogs/CFrameDesignConfigPropPage.h"

#include "catalogue/CAttributes.h"
#include "catalogue/CDRNDictionary.h"
#include "catalogue/CMaterials.h"
#include "catalogue/CSleeves.h"
#include "db/CDRNStorage.h"
#include "fw/DialogUnits.h"
#include "fw/CWaitCursor.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "platform/ReadOnlyFiles.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/dialogs/AutoDesignControls_p.h"
#include "ui/dialogs/CAutoDesignPropSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

using AutoDesignControls::place;

namespace {

/// A drop-down list of `page` at `rect`, with its label at `labelRect`.
QComboBox* addList(QWidget* page, int id, const QRect& rect, int labelId, const QString& label,
    const QRect& labelRect)
{
    auto* list = place(new QComboBox(page), id, rect);
    // The buddy lets the "&" letter of the label move the focus to the list.
    place(new QLabel(label, page), labelId, labelRect)->setBuddy(list);
    return list;
}

/// Where the divider between the two columns stands, in dialog units.
constexpr int dividerX = 164;
/// The narrower lists' width, in dialog units: the template's, with the width of the labels
/// that stood left of the lists and now stand above them.
constexpr int listWidth = 150;
/// The height of a label's row above its list, in dialog units.
constexpr int labelRowHeight = 9;

/// `rect` of the template with each column `growth` dialog units wider: what stands right of
/// the divider moves right by it, and a list (`grows`) widens by it.
QRect grown(QRect rect, int growth, bool grows = false)
{
    // With a growth of 10, a right-hand list at x 172 and 154 wide moves to 182 and becomes 164
    // wide; a left-hand one stays at 7 and grows from 150 to 160.
    if (rect.x() >= dividerX)
        rect.translate(growth, 0);
    if (grows)
        rect.setWidth(rect.width() + growth);
    return rect;
}

} // namespace

// Finds how many dialog units a list must gain so that the longest material name fits its text
// field in the given font. It needs no page, so the result can be computed first and passed to the
// constructor.
int CFrameDesignConfigPropPage::ListGrowth(CDRNStorage* storage, const QFont& font)
{
    int widest = 0;
    const QFontMetrics metrics(font);
    CMaterials materials(storage);
    if (materials.OpenAll(GetUiLanguageId())) {
        for (; !materials.IsEOF(); materials.MoveNext())
            widest = std::max(widest, metrics.horizontalAdvance(materials.GetMaterialName(CDatabaseId())));
    }
    const fw::DialogUnits units = fw::DialogUnits::fromFont(font);
    // This box is never shown. It only lets the style tell how much of a list of the template's
    // width is left for text once the frame and the arrow are taken off.
    QComboBox probe;
    probe.setFont(font);
    probe.resize(units.MapDialogRect(QRect(0, 0, listWidth, 11)).size());
    QStyleOptionComboBox option;
    option.initFrom(&probe);
    const QRect field = probe.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &probe);
    // Two pixels are kept spare. If the materials could not be opened, widest stays 0 and a field
    // of normal width needs no growth.
    const int missing = widest + 2 - field.width();
    if (missing <= 0)
        return 0;
    // Units turn into pixels with rounding, so the smallest sufficient growth is found by trying.
    // If a unit were 2 pixels wide, the probe would be 300; with 16 pixels missing, growth 8 gives
    // 316 - 300 = 16 and ends the loop.
    int growth = 1;
    while (units.MapDialogRect(QRect(0, 0, listWidth + growth, 0)).width() - probe.width() < missing)
        ++growth;
    return growth;
}

// The modules and products warnings share one rectangle: the first is shown only while frame
// selection is off, the second only while it is on. Widths that span both columns grow by twice
// the growth, once for each column.
CFrameDesignConfigPropPage::CFrameDesignConfigPropPage(
    CDRNStorage* storage, CAutoDesignPropSheet* sheet, int growth)
    : fw::CPropertyPage(QStringLiteral("Подбор рам"))
    , m_storage(storage)
    , m_sheet(sheet)
    , m_growth(growth)
    , m_selectFrames(place(new QCheckBox(QStringLiteral("Подбор рам и муфт для вводов"), this),
          SelectFramesBox, QRect(7, 3, 200, 10)))
    , m_modulesWarning(AutoDesignControls::addWarning(
          this, ModulesWarning, QRect(7, 193 + ExtraHeight, 320 + 2 * growth, 16)))
    , m_productsWarning(AutoDesignControls::addWarning(
          this, ProductsWarning, QRect(7, 193 + ExtraHeight, 320 + 2 * growth, 16)))
    , m_modulesByHandWarning(AutoDesignControls::addWarning(
          this, ModulesByHandWarning, QRect(209 + 2 * growth, 0, 118, 15)))
    , m_classQuery(storage)
{
    place(new QLabel(QStringLiteral("Многокабельные вводы"), this), -1, QRect(7, 15, 150, 8));
    place(new QLabel(QStringLiteral("Однокабельные вводы"), this), -1, grown(QRect(172, 15, 150, 8), growth));
    // The divider moves by one growth, as only the left column widens in front of it.
    auto* divider = place(new QFrame(this), 11875, QRect(dividerX + growth, 15, 2, 176 + ExtraHeight));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);

    // Each list with its label above it, at the column's left edge: the lists take the width
    // the labels had beside them.
    const auto list = [&](int id, int x, int y, int labelId, const char* label) {
        // Lists in the right column are 4 units wider than those in the left. The column is told
        // by x, the same test grown() uses.
        const int width = x < dividerX ? listWidth : listWidth + 4;
        return addList(this, id, grown(QRect(x, y + labelRowHeight, width, 11), growth, true), labelId,
            QString::fromUtf8(label), grown(QRect(x, y, width, 8), growth));
    };
    // The y given is that of the label: 24 puts the list at 24 + 9 = 33, and with its height of 11
    // it ends at 44, just above the picture at 46.
    m_multi.frameClass = list(MultiClassList, 7, 24, 14053, "&Рама:");
    m_multi.frameMaterial = list(MultiFrameMaterialList, 7, 110, 1000, "&Материал:");
    m_multi.sleeve = list(MultiSleeveList, 7, 131, 40161, "&Гильза:");
    m_multi.sleeveMaterial = list(MultiSleeveMaterialList, 7, 214, 1002, "&Материал:");
    m_single.frameClass = list(SingleClassList, 172, 24, 15127, "&Рама/Муфта:");
    m_single.frameMaterial = list(SingleFrameMaterialList, 172, 110, 1001, "&Материал:");
    m_single.sleeve = list(SingleSleeveList, 172, 131, 40162, "&Гильза:");
    m_single.sleeveMaterial = list(SingleSleeveMaterialList, 172, 214, 1003, "&Материал:");

    // clicked and activated are emitted for the person's actions only, so filling and selecting
    // from code does not run these slots.
    connect(m_selectFrames, &QCheckBox::clicked, this,
        &CFrameDesignConfigPropPage::OnSelectFramesClicked);
    connect(m_multi.frameClass, &QComboBox::activated, this,
        &CFrameDesignConfigPropPage::OnMultiFrameClassChanged);
    connect(m_single.frameClass, &QComboBox::activated, this,
        &CFrameDesignConfigPropPage::OnSingleFrameClassChanged);
    connect(m_multi.sleeve, &QComboBox::activated, this,
        &CFrameDesignConfigPropPage::OnMultiSleeveChanged);
    connect(m_single.sleeve, &QComboBox::activated, this,
        &CFrameDesignConfigPropPage::OnSingleSleeveChanged);
}

CFrameDesignConfigPropPage::~CFrameDesignConfigPropPage() = default;

CJpgStatic* CFrameDesignConfigPropPage::GetFramePicture(bool single) const
{
    return column(single).framePicture;
}

CJpgStatic* CFrameDesignConfigPropPage::GetSleevePicture(bool single) const
{
    return column(single).sleevePicture;
}

// Gives a reference into the sheet's choice, so the page holds no copy of its own and an
// assignment through it reaches the sheet at once.
CDatabaseId& CFrameDesignConfigPropPage::classChoice(bool single) const
{
    return single ? m_sheet->choice.singleCableFrameClass : m_sheet->choice.multiCableFrameClass;
}

CDatabaseId& CFrameDesignConfigPropPage::sleeveChoice(bool single) const
{
    // Works like classChoice(): the reference leads into the sheet, so writing to it changes the
    // sheet's choice.
    return single ? m_sheet->choice.singleCableSleeve : m_sheet->choice.multiCableSleeve;
}

bool CFrameDesignConfigPropPage::OnInitDialog()
{
    fw::CPropertyPage::OnInitDialog();
    m_selectFrames->setChecked(m_sheet->selectFrame);

    const struct {
        CJpgStatic** picture;
        const char* name;
        QRect rect;
    } pictures[] = {
        { &m_multi.framePicture, "multiFramePicture", QRect(7, 46, 99, 63) },
        { &m_single.framePicture, "singleFramePicture", QRect(172, 46, 103, 63) },
        { &m_multi.sleevePicture, "multiSleevePicture", QRect(7, 152, 99, 61) },
        { &m_single.sleevePicture, "singleSleevePicture", QRect(172, 152, 103, 61) },
    };
    // The table holds the addresses of the picture members, so the loop both creates the controls
    // and stores them. They have to exist before the page is activated, as ShowFrameClass() and
    // ShowSleeve() load into them.
    for (const auto& picture : pictures) {
        *picture.picture = place(new CJpgStatic(this), 0, grown(picture.rect, m_growth));
        (*picture.picture)->setObjectName(QLatin1String(picture.name));
        (*picture.picture)->show();
    }

    // The saved defaults are only a starting point. The fill methods look them up in the lists and
    // write back what is really selected.
    const CJBSProjectUIConfig& defaults = m_sheet->GetDefaults().project;
    m_sheet->choice.multiCableFrameClass = CDatabaseId(defaults.GetAutoDesignFrameClass());
    m_sheet->choice.singleCableFrameClass = CDatabaseId(defaults.GetAutoDesignFrameSealClass());
    m_sheet->choice.multiCableSleeve = CDatabaseId(defaults.GetAutoDesignSleeve());
    m_sheet->choice.singleCableSleeve = CDatabaseId(defaults.GetAutoDesignSealSleeve());
    // The page shows at once: OnSetActive() fills the lists and enables them for the step.
    return true;
}

bool CFrameDesignConfigPropPage::OnSetActive()
{
    // Repeated at each activation because the restrictions are read from the sheet and may differ
    // from the last time. The classes come first, since the sleeves are queried for the chosen
    // class.
    FillClassCombos();
    // The restrictions also decide which sleeves a class allows.
    FillSleeveCombos();
    UpdateEmcExWarning();
    // Must come last: filling the sleeves enables their lists without looking at the check box,
    // and this call switches them off again when frames are not to be selected.
    OnSelectFramesClicked();
    return true;
}

bool CFrameDesignConfigPropPage::OnKillActive()
{
    // Unlike classes and sleeves, materials have no slot that records a change, so the sheet
    // learns of them only here.
    m_sheet->choice.multiCableFrameMaterial = GetComboSelectedId(m_multi.frameMaterial);
    m_sheet->choice.singleCableFrameMaterial = GetComboSelectedId(m_single.frameMaterial);
    m_sheet->choice.multiCableSleeveMaterial = GetComboSelectedId(m_multi.sleeveMaterial);
    m_sheet->choice.singleCableSleeveMaterial = GetComboSelectedId(m_single.sleeveMaterial);
    return true;
}

void CFrameDesignConfigPropPage::FillClassCombos()
{
    CJBSProductsFilter filter;
    // The three restrictions apply to both columns; only the number of cables passed to
    // OpenClasses() differs, 1 for single and 2 for multi.
    filter.SetEx(m_sheet->IsExRequired());
    filter.SetEmc(m_sheet->IsEmcRequired());
    filter.SetFireResistant(m_sheet->IsFireResistanceRequired());
    for (const bool single : { false, true }) {
        CMFCDaoRecordset classes(m_storage);
        // A multi-cable transit routes two or more: a class whose every frame takes one cable
        // or pipe is not for it, as the rule of the frames a transit may take says.
        m_classQuery.OpenClasses(filter, single ? 1 : 2, classes);
        FillClassCombo(classes, single);
        // Needs the class that FillClassCombo() has just written back, so the two calls cannot
        // change places.
        ShowFrameClass(single);
    }
}

void CFrameDesignConfigPropPage::FillClassCombo(CMFCDaoRecordset& classes, bool single)
{
    QComboBox* list = column(single).frameClass;
    list->clear();
    // A recordset that did not open leaves the list empty.
    for (; classes.IsOpen() && !classes.IsEOF(); classes.MoveNext()) {
        QString name;
        CDatabaseId id;
        classes.GetString(QStringLiteral("Name"), name);
        // The record id travels as the item's data, from which the selection is later read back as
        // an id.
        classes.GetId(QStringLiteral("ClassId"), id);
        list->addItem(name, qlonglong(id.GetValue()));
    }
    SelectComboItemById(list, classChoice(single));
    // Read back from the list, so the sheet's choice agrees with the selected entry even when the
    // wanted class is not among those the restrictions allow.
    classChoice(single) = GetComboSelectedId(list);
}

void CFrameDesignConfigPropPage::ShowFrameClass(bool single)
{
    const Column& kind = column(single);
    CAttributes frames(m_storage);
    CDatabaseId frameId;
    // The first frame of the class stands for all of it: it provides the picture and the
    // materials. The filter is empty here, as the restrictions were already applied when the
    // classes were listed.
    if (m_classQuery.OpenFramesOfClass(classChoice(single), CJBSProductsFilter(), single, frames)
        && !frames.IsEOF())
        frameId = frames.GetFrameId();
    // Without a frame an empty path is loaded, so the picture of the class shown before does not
    // stay.
    kind.framePicture->LoadPicture(
        frameId.IsValid() ? ReadOnlyFiles::require(frames.GetImgJpg(frameId, false)) : QString());
    CMFCDaoRecordset materials(m_storage);
    // Without a frame the recordset stays unopened, and FillMaterialCombo() then just empties the
    // list.
    if (frameId.IsValid())
        m_classQuery.OpenFrameMaterials(frameId, m_sheet->IsEmcRequired(), materials);
    FillMaterialCombo(kind.frameMaterial, materials);
}

void CFrameDesignConfigPropPage::FillSleeveCombos()
{
    for (const bool single : { false, true }) {
        // Filling comes before showing, because ShowSleeve() reads the choice that
        // FillSleeveCombo() writes back.
        FillSleeveCombo(single);
        ShowSleeve(single);
    }
}

void CFrameDesignConfigPropPage::FillSleeveCombo(bool single)
{
    const Column& kind = column(single);
    CSleeves sleeves(m_storage);
    sleeves.OpenNamesForClass(
        classChoice(single), m_sheet->IsEmcRequired(), m_sheet->IsExRequired());
    kind.sleeve->clear();
    // One test decides for the whole group: without a row for this class, the sleeve list, its
    // materials and its picture are all switched off.
    const bool any = sleeves.IsOpen() && !sleeves.IsEOF();
    kind.sleeve->setEnabled(any);
    kind.sleeveMaterial->setEnabled(any);
    kind.sleevePicture->setVisible(any);
    for (; any && !sleeves.IsEOF(); sleeves.MoveNext()) {
        // The row of a link without a sleeve is an empty item.
        QString name;
        sleeves.GetString(QStringLiteral("Name"), name);
        kind.sleeve->addItem(name, qlonglong(sleeves.GetSleeveId().GetValue()));
    }
    SelectComboItemById(kind.sleeve, sleeveChoice(single));
    // The choice follows the list, so a sleeve chosen for an earlier class does not linger when
    // the new class does not offer it.
    sleeveChoice(single) = GetComboSelectedId(kind.sleeve);
}

void CFrameDesignConfigPropPage::ShowSleeve(bool single)
{
    const Column& kind = column(single);
    const CDatabaseId sleeveId = sleeveChoice(single);
    CMaterials materials(m_storage);
    QString picture;
    // The empty item has no valid id. Both the picture path and the materials then stay empty,
    // which clears what an earlier sleeve had shown.
    if (sleeveId.IsValid()) {
        CSleeves sleeves(m_storage);
        // The same query that filled the list is opened again, because the picture path is
        // obtained through its recordset.
        if (sleeves.OpenNamesForClass(
                classChoice(single), m_sheet->IsEmcRequired(), m_sheet->IsExRequired())
            && !sleeves.IsEOF())
            picture = sleeves.GetSleeveImgJpg(sleeveId);
        CMaterials::OpenForSleeve(sleeveId, m_sheet->IsEmcRequired(), materials);
    }
    kind.sleevePicture->LoadPicture(ReadOnlyFiles::require(picture));
    FillMaterialCombo(kind.sleeveMaterial, materials);
}

void CFrameDesignConfigPropPage::FillMaterialCombo(QComboBox* list, CMFCDaoRecordset& materials)
{
    list->clear();
    for (; materials.IsOpen() && !materials.IsEOF(); materials.MoveNext()) {
        QString name;
        CDatabaseId id;
        materials.GetString(QStringLiteral("MaterialName"), name);
        materials.GetId(QStringLiteral("MaterialId"), id);
        list->addItem(name, qlonglong(id.GetValue()));
    }
    // The first material is selected after each refill; -1 states plainly that an empty list has
    // no selection.
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

bool CFrameDesignConfigPropPage::hasSleeves(bool single)
{
    // Asks the database with the same arguments as FillSleeveCombo(), so a column enabled through
    // the check box gets the same answer as one just filled.
    CSleeves sleeves(m_storage);
    return sleeves.OpenNamesForClass(
               classChoice(single), m_sheet->IsEmcRequired(), m_sheet->IsExRequired())
        && !sleeves.IsEOF();
}

void CFrameDesignConfigPropPage::OnSelectFramesClicked()
{
    const bool on = m_selectFrames->isChecked();
    // Modules are set to be selected while frames are not: that is the combination this warning is
    // about.
    m_modulesWarning->setVisible(!on && m_sheet->selectModules);
    for (const bool single : { false, true }) {
        const Column& kind = column(single);
        kind.frameClass->setEnabled(on);
        kind.frameMaterial->setEnabled(on);
        kind.framePicture->setVisible(on);
        // While the box is off the query is skipped. While it is on, a class without sleeves keeps
        // its sleeve controls off even though the class list is enabled.
        const bool sleeves = on && hasSleeves(single);
        kind.sleeve->setEnabled(sleeves);
        kind.sleeveMaterial->setEnabled(sleeves);
        kind.sleevePicture->setVisible(sleeves);
    }
    // The products warning concerns the chosen classes, so it is worked out only while they count
    // and hidden otherwise.
    if (on)
        UpdateEmcExWarning();
    else
        m_productsWarning->hide();
    // Stored before the next call, because UpdateModulesByHandWarning() reads the flag from the
    // sheet and not from the check box.
    m_sheet->selectFrame = on;
    UpdateModulesByHandWarning();
}

void CFrameDesignConfigPropPage::OnMultiFrameClassChanged()
{
    onFrameClassChanged(false);
}

void CFrameDesignConfigPropPage::OnSingleFrameClassChanged()
{
    onFrameClassChanged(true);
}

void CFrameDesignConfigPropPage::OnMultiSleeveChanged()
{
    onSleeveChanged(false);
}

void CFrameDesignConfigPropPage::OnSingleSleeveChanged()
{
    onSleeveChanged(true);
}

void CFrameDesignConfigPropPage::onFrameClassChanged(bool single)
{
    // The wait cursor lasts until the method returns, over all the queries below.
    const fw::CWaitCursor wait;
    // Written first, as each of the following calls reads the class through classChoice() or the
    // sheet.
    classChoice(single) = GetComboSelectedId(column(single).frameClass);
    ShowFrameClass(single);
    UpdateEmcExWarning();
    UpdateModulesByHandWarning();
    // Refills the sleeves of both columns; the column whose class did not change looks up its
    // remembered sleeve again.
    FillSleeveCombos();
}

void CFrameDesignConfigPropPage::onSleeveChanged(bool single)
{
    // The choice has to be stored before ShowSleeve(), which takes the sleeve from there and not
    // from the list.
    sleeveChoice(single) = GetComboSelectedId(column(single).sleeve);
    ShowSleeve(single);
}

void CFrameDesignConfigPropPage::UpdateEmcExWarning()
{
    const CDatabaseId multi = m_sheet->choice.multiCableFrameClass;
    const CDatabaseId single = m_sheet->choice.singleCableFrameClass;
    // A verdict needs a project and a valid class in both columns; otherwise the label keeps its
    // present state.
    if (!m_sheet->GetProject() || !multi.IsValid() || !single.IsValid())
        return;
    CDRNDictionary dictionary(m_storage);
    // A property counts as supported only when both classes have it: an EMC multi-cable class
    // beside a single-cable class without EMC gives false.
    const bool emc = dictionary.IsClassEMC(multi) && dictionary.IsClassEMC(single);
    const bool ex = dictionary.IsClassEx(multi) && dictionary.IsClassEx(single);
    const bool fire
        = dictionary.IsClassFireResistant(multi) && dictionary.IsClassFireResistant(single);
    // With a transit in the sheet only that one is examined, otherwise the undesigned transits of
    // the whole project.
    const CJBSTransit* transit = m_sheet->GetTransit();
    const bool warned = transit
        ? transit->IsUndesignedWithUnsupportedFilter(emc, ex, fire)
        : m_sheet->GetProject()->HasUndesignedTransitWithUnsupportedFilter(emc, ex, fire);
    // Nothing is shown when the classes support all three properties. With emc and fire true but
    // ex false, the answer of the transit or the project decides.
    m_productsWarning->setVisible(warned && !(emc && ex && fire));
}

void CFrameDesignConfigPropPage::UpdateModulesByHandWarning()
{
    CDRNDictionary dictionary(m_storage);
    // One class in either column is enough. An invalid class is passed over before the dictionary
    // is asked, and once one is found the remaining column is not looked up.
    bool byHand = false;
    for (const bool single : { false, true })
        byHand = byHand
            || (classChoice(single).IsValid()
                && CJBSTransit::HasModulesByHand(
                    static_cast<int>(dictionary.GetClassSealingModulesType(classChoice(single)))));
    // The warning depends on both the classes and the check box, so it is renewed when either of
    // them changes.
    m_modulesByHandWarning->setVisible(m_sheet->selectFrame && byHand);
}
