/*
 * Keeps five combo boxes (class, type, material, configuration and standard configuration) in step
 * with the sealed frame of the owner's transit, and shows a picture or drawing and a description
 * of what is chosen. A choice is written into the frame first, then the lists that depend on it
 * are refilled from catalogue record sets, and frameChanged or frameClassChanged announces the
 * result. The fill methods are shared by user choices and by loading from the transit, and several
 * of them write the selection they end with back into the frame. The catalogue queries and the
 * transit must both be in place before a list is filled, because the storage and the frame are
 * reached through them.
 */
#include "ui/dialogs/CFramePropDlg.h"

#include "cad/gui/CVGPStatic.h"
#include "catalogue/CAttributes.h"
#include "catalogue/CClasses.h"
#include "catalogue/CDRNCustomCfgs.h"
#include "catalogue/CDRNStandardCfgs.h"
#include "catalogue/CMaterials.h"
#include "catalogue/CTechnicalInfo.h"
#include "db/CDRNStorage.h"
#include "design/CJBSPackingPlan.h"
#include "fw/CDocument.h"
#include "fw/CommandIds.h"
#include "fw/DialogUnits.h"
#include "fw/ProjectTree.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSInstallation_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/MessageService.h"
#include "platform/ReadOnlyFiles.h"
#include "platform/StringTable.h"
#include "ui/controls/CColorComboBox.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/controls/ElidingComboBox.h"
#include "ui/dialogs/CProductsFilterDlg.h"
#include "ui/dialogs/CTransitForm.h"
#include "ui/dialogs/CatalogueDrawingPreview.h"
#include "ui/dialogs/ConfigurationDescription.h"
#include "ui/dialogs/ConfigurationReserve.h"
#include "ui/dialogs/DialogControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using DialogControls::Identified;

namespace {

const ColorRef suitable = 0xFFFFFF;
// An item that fails the size or capacity check stays in its list and is set apart by this colour.
const ColorRef unsuitable = 0x0000FF;

// Texts of the lists.
const int classPrompt = 40143;
const int typePrompt = 40144;
// Like the class and type prompts, this text goes in as item 0 with an invalid id, so selecting it
// reads as "nothing chosen" wherever the selected id is tested.
const int configurationPrompt = 40145;
const int noStandardConfiguration = 15163;
const int frameIncompatibleText = 3504;

/// The picture's rectangle in dialog units; the preview shares it.
const QRect pictureRect(153, 4, 94, 127);

/// Whether `set` was opened and holds rows.
bool hasRows(const CMFCDaoRecordset& set)
{
    // IsOpen comes first, so a set that was not opened counts as empty. Callers rely on this when
    // they skip the opening, as LoadFromTransit does for a transit without a frame.
    return set.IsOpen() && !set.IsEOF();
}

/// Appends `text` with `key` and `colour` to a colour list, as its items are added.
void appendItem(CColorComboBox* list, const QString& text, const CDatabaseId& key, ColorRef colour)
{
    list->AddItem(text, key.GetValue(), colour, list->count());
}

void appendItem(QComboBox* list, const QString& text, const CDatabaseId& id)
{
    list->addItem(text, qlonglong(id.GetValue()));
}

/// The first item of `list` whose text equals `text` regardless of case, searched from item
/// 1 on and then at item 0; -1 when none does.
int findTextFromSecond(const QComboBox* list, const QString& text)
{
    // The remainder wraps the last step round to item 0: with four items the order is 1, 2, 3, 0.
    // An empty list does not enter the loop, so there is no division by zero.
    for (int i = 1; i <= list->count(); ++i) {
        const int index = i % list->count();
        if (list->itemText(index).compare(text, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

} // namespace

// Builds the controls only. The lists stay empty until LoadFromTransit or RefreshLists finds the
// catalogue queries and a transit.
CFramePropDlg::CFramePropDlg(CTransitForm* owner)
    : m_owner(owner)
{
    buildControls();
}

CFramePropDlg::~CFramePropDlg() = default;

void CFramePropDlg::buildControls()
{
    m_classes = Identified(new QComboBox(this), ClassList);
    m_filter = Identified(new QPushButton(QStringLiteral("Подбор..."), this), FilterButton);
    m_types = Identified(new CColorComboBox(this), TypeList);
    // The catalogue's longest material name would widen the page past a maximised window's
    // room: the list asks for its longest item's width but takes what the picture leaves it,
    // showing a name too long for it cut short, whole in its open list and as its tooltip.
    m_materials = Identified(new ElidingComboBox(DialogControls::MaterialListCharacters, this), MaterialList);
    m_configurations = Identified(new CColorComboBox(this), ConfigurationList);
    m_standardConfigurations = Identified(new QComboBox(this), StandardConfigurationList);
    m_description = Identified(new QPlainTextEdit(this), DescriptionEdit);
    m_description->setReadOnly(true);
    m_materials->setMaxVisibleItems(15);
    // The other lists as wide as their longest item, so that whatever is chosen shows whole.
    for (QComboBox* list : { static_cast<QComboBox*>(m_classes), static_cast<QComboBox*>(m_types),
             static_cast<QComboBox*>(m_configurations), m_standardConfigurations }) {
        list->setMaxVisibleItems(15);
        DialogControls::KeepItemsWhole(list);
    }

    // Only a person's choice runs a handler; the refills select without one.
    connect(m_classes, &QComboBox::activated, this, &CFramePropDlg::OnClassChanged);
    connect(m_types, &QComboBox::activated, this, &CFramePropDlg::OnTypeChanged);
    connect(m_materials, &QComboBox::activated, this, &CFramePropDlg::OnMaterialChanged);
    connect(m_configurations, &QComboBox::activated, this, &CFramePropDlg::OnConfigurationChanged);
    connect(m_standardConfigurations, &QComboBox::activated, this,
        &CFramePropDlg::OnStandardConfigurationChanged);
    connect(m_filter, &QPushButton::clicked, this, &CFramePropDlg::OnFilter);

    auto* grid = new QGridLayout(this);
    int row = 0;
    // A list without a neighbour spans columns 1 and 2, so only the class list gives up room to
    // the filter button. The buddy link makes the caption's & shortcut move the focus to the list.
    const auto addRow = [&](const QString& label, QWidget* list, QWidget* beside = nullptr) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(list);
        grid->addWidget(caption, row, 0);
        grid->addWidget(list, row, 1, 1, beside ? 1 : 2);
        if (beside)
            grid->addWidget(beside, row, 2);
        ++row;
    };
    addRow(QStringLiteral("&Класс:"), m_classes, m_filter);
    addRow(QStringLiteral("&Тип:"), m_types);
    addRow(QStringLiteral("&Материал:"), m_materials);
    addRow(QStringLiteral("&Конфигурация:"), m_configurations);
    // In two lines: the labels' column leaves the picture the more room.
    addRow(QStringLiteral("&Стандартная\nконфигурация:"), m_standardConfigurations);
    auto* caption = Identified(new QLabel(QStringLiteral("&Описание конфигурации:"), this), DescriptionCaption);
    caption->setBuddy(m_description);
    grid->addWidget(caption, row++, 0, 1, 3);
    grid->addWidget(m_description, row, 0, 1, 3);
    grid->setRowStretch(row, 1);

    // The picture and the drawing share one place; every display shows one of them.
    const QSize place = fw::DialogUnits::of(this).MapDialogRect(pictureRect).size();
    m_picture = new CJpgStatic(this);
    m_preview = new CVGPStatic(this);
    for (QWidget* view : { static_cast<QWidget*>(m_picture), static_cast<QWidget*>(m_preview) }) {
        // Never below its place in the dialog's design: a page too narrow for lists and
        // picture scrolls.
        view->setMinimumSize(place);
        // After five list rows and the caption, row is 6, the description's row, so the views span
        // 7 rows (0 to 6) in column 3.
        grid->addWidget(view, 0, 3, row + 1, 1);
    }
    showPictureControl(true);
    // Lists and picture share the width; the picture takes the whole height.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

// Dereferences without a test, so a caller must already know that the owner has a transit. It is
// fetched again at each call and follows the owner when the transit is exchanged.
CJBSTransit& CFramePropDlg::transit() const
{
    return *m_owner->GetTransit();
}

CJBSSealedFrame& CFramePropDlg::frame() const
{
    return transit().GetSealedFrame();
}

const CJBSProductsFilter& CFramePropDlg::filter() const
{
    return transit().GetUIConfig().GetProductsFilter();
}

// Taken from the catalogue queries, which therefore have to be set before anything here opens a
// record set.
CDRNStorage* CFramePropDlg::storage() const
{
    return m_frameQueries->GetStorage();
}

// Filling from the transit ------------------------------------------------------------------

void CFramePropDlg::LoadFromTransit()
{
    // A frame found in the catalogue decides the class, and all lists follow from it. Otherwise
    // the frame's class alone fills the types, and the stored configuration ids are selected where
    // they are listed.
    if (!m_frameQueries || !m_owner->GetTransit())
        return;
    const long classCableCount = m_frameQueries->TakeCablesOf(transit());
    // The class of the same text is a fallback for the transit the list showed, never for
    // another one.
    if (!frame().GetClassId().IsValid() || m_filledFor != &transit())
        m_classes->clear();
    m_filledFor = &transit();
    ReloadClasses(classCableCount);

    // Read after ReloadClasses, which resets the frame when its class can no longer be selected.
    const CDatabaseId frameId = frame().GetFrameId();
    CAttributes frames(storage());
    if (frameId.IsValid())
        m_frameQueries->OpenFrame(frameId, frames);
    // True both for an invalid frame id, where the set was not opened, and for an id the catalogue
    // does not hold.
    if (!hasRows(frames)) {
        LoadTypesOfClass(frame().GetClassId());
        if (frame().GetClassId().IsValid())
            SelectComboItemById(m_classes, frame().GetClassId());
        SelectComboItemById(m_configurations, frame().GetDraftInfoId());
        SelectComboItemById(m_standardConfigurations, transit().GetConfigId());
        return;
    }
    // The frame's class always follows its frame.
    const CDatabaseId classId = frames.GetClassId(CDatabaseId());
    // The same set is used again for the whole class, so the single-frame query is closed first.
    frames.Close();
    m_frameQueries->OpenFramesOfClass(classId, filter(), transit().HasAtMostOneCable(), frames);
    frame().SetClassId(classId);
    // Both ids must be in the frame before FillTypes runs: it selects the frame's current id and
    // lists an inactive frame only when it is that one.
    frame().SetFrameId(frameId);
    FillTypes(frames);

    CMaterials materials(storage());
    m_frameQueries->OpenFrameMaterials(frameId, filter().IsEmc(), materials);
    CTechnicalInfo configurations(storage());
    // Without materials the configuration set stays unopened, and FillConfigurations then leaves
    // just the prompt in its list.
    if (hasRows(materials)) {
        const CDatabaseId material = FillMaterials(materials);
        if (!configurations.OpenForFrame(frameId, material, CDatabaseId()) || configurations.IsEOF())
            return;
    }
    // With apply false only the list changes; the frame's configuration, geometry and weight stay
    // as the transit holds them.
    FillConfigurations(configurations, frame().GetDraftInfoId(), false);
    if (!frame().HasClassAndFrame())
        m_materials->clear();
    FillStandardConfigurations();
    ShowPicture(frames);
}

// Refreshes the class, type and standard configuration lists. Materials and configurations are
// left alone unless the class or type could not be kept, in which case the fill methods clear
// them.
void CFramePropDlg::RefreshLists()
{
    if (!m_frameQueries || !m_owner->GetTransit())
        return;
    ReloadClasses(m_frameQueries->TakeCablesOf(transit()));
    if (!frame().HasClassId())
        return;
    CAttributes frames(storage());
    m_frameQueries->OpenFramesOfClass(frame().GetClassId(), filter(), transit().HasAtMostOneCable(), frames);
    FillTypes(frames);
    frames.Close();
    FillStandardConfigurations();
}

// Recomputes the colours and reserve texts of the configurations for the transit's present
// contents without applying any of them. When the catalogue gives no rows, the list keeps what it
// shows.
void CFramePropDlg::RefreshConfigurations()
{
    if (!m_frameQueries || !m_owner->GetTransit() || !frame().GetFrameId().IsValid())
        return;
    CTechnicalInfo configurations(storage());
    configurations.OpenForFrame(frame().GetFrameId(), frame().GetMaterialId(), CDatabaseId());
    if (hasRows(configurations))
        FillConfigurations(configurations, frame().GetDraftInfoId(), false);
}

// The person's choices ----------------------------------------------------------------------

void CFramePropDlg::OnClassChanged()
{
    // The activated signal also comes when the item already selected is picked again; the
    // comparison keeps that from clearing the installation and the sleeve.
    const CDatabaseId classId = GetComboSelectedId(m_classes);
    if (classId == frame().GetClassId())
        return;
    frame().SetClassId(classId);
    // The prompt gives the frame up, as when the class is no longer offered.
    if (classId.IsValid())
        LoadTypesOfClass(classId);
    else
        forgetClass();
    // Emptied first, so that the repair and the resolving below start without the choice made for
    // the former class.
    transit().GetInstallation().Clear();
    CJBSTransit_Serializator(storage(), &transit()).RepairInstallation();
    // The new class's first installation, as its installation page shows it.
    CJBSInstallation_Serializator(storage(), &transit().GetInstallation()).ResolveAsShown(transit());
    emit frameClassChanged();
    // Refilling the types sends no activated signal, so the type handler is called by hand.
    // FillTypes may have kept a type of the same name in the new class, and its materials and
    // configurations still have to be loaded.
    OnTypeChanged();
}

// Loads what depends on the type: materials first, then the configurations for the chosen
// material, then the rest through OnConfigurationChanged. Sleeve and configuration are dropped
// before the first signal, so listeners do not see them paired with the new type. Choosing the
// prompt ends after that signal.
void CFramePropDlg::OnTypeChanged()
{
    const CDatabaseId frameId = GetComboSelectedId(m_types);
    frame().SetFrameId(frameId);
    transit().GetSealedSleeve().Clear();
    frame().SetDraftInfoId(CDatabaseId());
    emit frameChanged();
    if (!frameId.IsValid())
        return;

    CAttributes frameRow(storage());
    m_frameQueries->OpenFrame(frameId, frameRow);
    // Ex type 1 alone makes the transit not Ex compatible; any other value makes it compatible.
    transit().SetExCompatible(frameRow.GetExType(CDatabaseId()) != 1);
    frameRow.Close();

    CMaterials materials(storage());
    m_frameQueries->OpenFrameMaterials(frameId, filter().IsEmc(), materials);
    CTechnicalInfo configurations(storage());
    if (hasRows(materials)) {
        const CDatabaseId material = FillMaterials(materials);
        configurations.OpenForFrame(frameId, material, CDatabaseId());
    }
    // With the flag down OnMaterialChanged at most stores ids. The weight and the signal are left
    // to the configuration steps below, since the configuration list still belongs to the former
    // type here.
    m_updateWeight = false;
    OnMaterialChanged();
    m_updateWeight = true;
    // The invalid id makes FillConfigurations look for the name still shown from the former type,
    // so a configuration of the same name is kept across a change of type.
    FillConfigurations(configurations, CDatabaseId(), true);
    configurations.Close();
    OnConfigurationChanged();
}

// Does nothing for an empty list or for the material the frame already has. Otherwise the type,
// configuration and material ids are stored together, and the weight is read again because the
// configuration rows are opened per frame and material.
void CFramePropDlg::OnMaterialChanged()
{
    const CDatabaseId materialId = GetComboSelectedId(m_materials);
    if (!materialId.IsValid() || materialId == frame().GetMaterialId())
        return;
    frame().SetFrameId(GetComboSelectedId(m_types));
    const CDatabaseId draftId = GetComboSelectedId(m_configurations);
    frame().SetDraftInfoId(draftId);
    frame().SetMaterialId(materialId);
    if (!m_updateWeight)
        return;
    CTechnicalInfo configurations(storage());
    configurations.OpenForFrame(frame().GetFrameId(), materialId, CDatabaseId());
    if (hasRows(configurations))
        frame().SetWeight(configurations.GetWeight(draftId));
    // The person's own change of material: the document must learn of it.
    emit frameChanged();
}

// Also the last step of a change of class or type. The configuration goes into the frame first,
// because the weight, the standard configurations, the drawing and the description are worked out
// from it.
void CFramePropDlg::OnConfigurationChanged()
{
    const CDatabaseId draftId = ApplySelectedConfiguration();
    ApplyConfigurationWeight(draftId);
    // Choosing a configuration gives up the standard one. When none was set the call returns at
    // once, so the transit's modules are left alone.
    ApplyStandardConfiguration(CDatabaseId());
    FillStandardConfigurations();
    if (transit().IsSpecialModulesType())
        transit().Validate();
    // Without a configuration there is nothing to draw; LoadTypesOfClass refills the types and
    // ends by showing the class picture.
    if (draftId.IsValid())
        ShowConfigurationDrawing(draftId);
    else
        LoadTypesOfClass(GetComboSelectedId(m_classes));
    DescribeConfiguration(draftId);
    emit frameChanged();
}

void CFramePropDlg::OnStandardConfigurationChanged()
{
    const CDatabaseId configId = GetComboSelectedId(m_standardConfigurations);
    if (configId == transit().GetConfigId())
        return;
    ApplyStandardConfiguration(configId);
    CAttributes frames(storage());
    if (configId.IsValid()) {
        // The set's modules fill the frame's first configuration.
        const bool listed = m_configurations->count() > 1;
        // Item 0 is the prompt, so the first real configuration is item 1, and a count of 1 means
        // that there is none to select.
        if (listed)
            m_configurations->setCurrentIndex(1);
        frame().SetDraftInfoId(listed ? GetComboSelectedId(m_configurations) : CDatabaseId());
    } else {
        // Opened only here, since ShowPicture needs the class rows just when neither a standard
        // configuration nor a configuration is set.
        m_frameQueries->OpenFramesOfClass(frame().GetClassId(), filter(), transit().HasAtMostOneCable(), frames);
    }
    ShowPicture(frames);
    frames.Close();
    transit().Validate();
    emit frameChanged();
}

void CFramePropDlg::OnFilter()
{
    CProductsFilterDlg dialog(storage(), &transit(), this);
    if (dialog.DoModal() != fw::IdOk)
        return;
    if (fw::CDocument* document = m_owner->GetDocument()) {
        for (fw::CView* view : document->GetViews()) {
            if (auto* tree = dynamic_cast<ProjectTree*>(view)) {
                tree->UpdateTransitStateImage();
                break;
            }
        }
    }
    // The result is held back until the end, so the message appears after the lists are refilled
    // and the change has been announced.
    const bool changed = CJBSTransit_Serializator(storage(), &transit()).RepairInstallation();
    ReloadClasses(m_frameQueries->TakeCablesOf(transit()));
    // The new filter may have removed the class. The types are refilled only while both the list
    // and the frame still have one.
    if (GetComboSelectedId(m_classes).IsValid() && frame().HasClassId()) {
        CAttributes frames(storage());
        m_frameQueries->OpenFramesOfClass(frame().GetClassId(), filter(), transit().HasAtMostOneCable(), frames);
        FillTypes(frames);
        frames.Close();
        FillStandardConfigurations();
    }
    // The filter is part of the transit: the document must learn of the change.
    emit frameChanged();
    if (changed)
        MessageService::current().message(frameIncompatibleText, MessageService::Icon::Exclamation);
}

// The lists ------------------------------------------------------------------------------------

void CFramePropDlg::ReloadClasses(long cableCount)
{
    CClasses classes(storage());
    m_frameQueries->OpenClassNames(filter(), cableCount, classes);
    FillClasses(classes);
}

// Selects the frame's class by id, then an item with the text shown before, then the prompt. The
// old text has to be read before the list is cleared. Without rows the lists are emptied and the
// frame's ids are left unchanged.
void CFramePropDlg::FillClasses(CClasses& set)
{
    const QString previous = m_classes->currentText();
    m_classes->clear();
    if (!hasRows(set)) {
        m_types->clear();
        m_configurations->clear();
        m_materials->clear();
        m_picture->LoadPicture(QString());
        return;
    }
    appendItem(m_classes, StringTable::text(classPrompt), CDatabaseId());
    const bool ex = filter().IsEx();
    for (; !set.IsEOF(); set.MoveNext())
        appendItem(m_classes, set.GetName(CDatabaseId(), ex), set.GetClassId());
    set.Close();
    if (!SelectComboItemById(m_classes, frame().GetClassId())) {
        const int sameText = findTextFromSecond(m_classes, previous);
        m_classes->setCurrentIndex(sameText < 0 ? 0 : sameText);
    }
    // Writes the outcome back, so the frame's class agrees with the list even when the match was
    // by text and the id differs.
    frame().SetClassId(GetComboSelectedId(m_classes));
    if (!frame().HasClassId())
        forgetClass();
}

// Brings the page and the frame to the state without a class. The class list itself is not
// touched, because the callers reach this with no valid class selected in it.
void CFramePropDlg::forgetClass()
{
    m_types->clear();
    m_configurations->clear();
    m_materials->clear();
    m_standardConfigurations->clear();
    m_description->setPlainText(QString());
    m_picture->LoadPicture(QString());
    showPictureControl(true);
    frame().Reset();
    transit().RemoveAllSealedObjects(/*unplaceOnly=*/true);
}

void CFramePropDlg::LoadTypesOfClass(const CDatabaseId& classId)
{
    if (!classId.IsValid())
        return;
    CAttributes frames(storage());
    m_frameQueries->OpenFramesOfClass(classId, filter(), transit().HasAtMostOneCable(), frames);
    if (!hasRows(frames))
        return;
    // Every row carries its class's modules type.
    transit().SetModulesType(static_cast<int>(frames.GetSealingModulesType(CDatabaseId())));
    if (FillTypes(frames))
        ShowClassPicture(frames);
}

// Returns whether the set had rows, not whether a type is selected: with rows but no match it
// still returns true, after clearing the dependent lists and ids. The selection is the frame's own
// id or else the type with the same name.
bool CFramePropDlg::FillTypes(CAttributes& set)
{
    const CDatabaseId current = frame().GetFrameId();
    // Looked up before ResetContent, which discards the item that carries the name.
    const QString previous = m_types->GetItemText(current.GetValue());
    m_types->ResetContent();
    appendItem(m_types, StringTable::text(typePrompt), CDatabaseId(), suitable);
    if (!hasRows(set))
        return false;

    CDatabaseId sameText;
    // An invalid id makes the getters read the row under the cursor instead of looking one up.
    const CDatabaseId row;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
        const QString name = set.GetFrameType(row);
        const CDatabaseId frameId = set.GetFrameId();
        if (name == previous)
            sameText = frameId;
        // An inactive frame stays listed only while it is the transit's.
        if (set.GetIsActive(row) == 0 && frameId != current)
            continue;
        double x = 0.0;
        double y = 0.0;
        set.GetPackingXY(x, y, row);
        // A packing size of zero in either direction skips the check: 0 by 60 counts as suitable,
        // while 120 by 60 is unsuitable as soon as the transit has a module larger than that.
        const bool tooSmall = x != 0.0 && y != 0.0 && transit().HasModuleLargerThan(x, y);
        appendItem(m_types, name, frameId, tooSmall ? unsuitable : suitable);
    }
    if (!SelectComboItemById(m_types, current))
        SelectComboItemById(m_types, sameText);
    frame().SetFrameId(GetComboSelectedId(m_types));
    if (frame().GetFrameId().IsValid())
        return true;
    m_configurations->clear();
    frame().SetDraftInfoId(CDatabaseId());
    m_materials->clear();
    frame().SetMaterialId(CDatabaseId());
    m_standardConfigurations->clear();
    m_description->setPlainText(QString());
    showPictureControl(true);
    return true;
}

// This list has no prompt, so a material is chosen whenever there are rows: the frame's own if
// offered, otherwise the first. With materials 4, 7 and 9, a frame holding 7 keeps 7 and a frame
// holding 5 gets 4. Without rows the frame's material is left as it was.
CDatabaseId CFramePropDlg::FillMaterials(CMaterials& set)
{
    m_materials->clear();
    if (!hasRows(set))
        return CDatabaseId();
    CDatabaseId chosen;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
        const CDatabaseId materialId = set.GetMaterialId();
        if (!chosen.IsValid())
            chosen = materialId;
        appendItem(m_materials, set.GetMaterialName(CDatabaseId()), materialId);
        if (materialId == frame().GetMaterialId())
            chosen = materialId;
    }
    SelectComboItemById(m_materials, chosen);
    frame().SetMaterialId(chosen);
    return chosen;
}

// Refills the list and, with apply true, also puts the resulting configuration, geometry and
// weight into the transit. A configuration with the name shown before is preferred to draftId.
void CFramePropDlg::FillConfigurations(CTechnicalInfo& set, const CDatabaseId& draftId, bool apply)
{
    const CDatabaseId shown = draftId.IsValid() ? draftId : GetComboSelectedId(m_configurations);
    // The name before the reserve text.
    QString previous = m_configurations->GetItemText(shown.GetValue());
    // Suitable items read "name reserve", so the text is cut at the first blank after the first
    // character: "A12 30" becomes "A12". An unsuitable item carries the bare name and stays whole.
    if (const int blank = previous.indexOf(QLatin1Char(' '), 1); blank > 0)
        previous.truncate(blank);

    if (apply)
        ApplyConfiguration(draftId);
    // The estimate below reads the frame's configuration. The first row's id is lent to the frame
    // for that one call and taken back straight after, so it does not count as a choice.
    const bool rows = hasRows(set);
    // Without a configuration the estimate runs on the frame's first one.
    const bool trialDraft = apply && !frame().GetDraftInfoId().IsValid() && rows;
    if (trialDraft) {
        set.MoveFirst();
        frame().SetDraftInfoId(set.GetDraftInfoId());
    }
    const int sectionsNeeded = CJBSPackingPlan(&transit(), storage()).EstimateSectionsNeeded();
    if (trialDraft)
        frame().SetDraftInfoId(CDatabaseId());

    m_configurations->ResetContent();
    appendItem(m_configurations, StringTable::text(configurationPrompt), CDatabaseId(), suitable);
    CDatabaseId sameName;
    if (rows) {
        const CDatabaseId row;
        for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
            long openings = 0;
            set.GetFrameOpenings(openings, row);
            const QString name = set.GetDraftInfoName(row);
            const CDatabaseId id = set.GetDraftInfoId();
            // With 3 sections needed, 2 openings are too few and the item gets no reserve text,
            // while exactly 3 openings are enough.
            if (sectionsNeeded > openings)
                appendItem(m_configurations, name, id, unsuitable);
            else
                appendItem(m_configurations, name + QLatin1Char(' ') + ConfigurationReserveText(set), id, suitable);
            if (!previous.isEmpty() && name == previous)
                sameName = id;
        }
        SelectComboItemById(m_configurations, sameName.IsValid() ? sameName : draftId);
    }
    if (!apply)
        return;
    CDatabaseId chosen = rows && sameName.IsValid() ? sameName : draftId;
    // A configuration cannot stand without a type, so the frame is reset and the steps below run
    // with an invalid id.
    if (!GetComboSelectedId(m_types).IsValid()) {
        m_configurations->clear();
        frame().Reset();
        chosen = CDatabaseId();
    }
    // Applied a second time because the match by name may have replaced the draftId that was
    // applied before the estimate.
    ApplyConfiguration(chosen);
    ApplyConfigurationWeight(chosen);
}

QString CFramePropDlg::ConfigurationReserveText(CTechnicalInfo& set)
{
    const double reserve = CJBSPackingPlan(&transit(), storage()).GetPackingReservePercent(set);
    // The leading :: is needed: the member of the same name would otherwise hide the free
    // function.
    return ::ConfigurationReserveText(reserve, transit().GetPackingPlanReserve());
}

// The id has to be stored first, since the geometry is updated from the transit's frame, and
// validation then judges the transit with that geometry.
void CFramePropDlg::ApplyConfiguration(const CDatabaseId& draftId)
{
    frame().SetDraftInfoId(draftId);
    CJBSTransit_Serializator(storage(), &transit()).UpdateFrameGeometry();
    transit().Validate();
}

// Takes the id from the list and returns it for the caller's next steps. Placements that the new
// geometry makes invalid are removed; with the prompt selected the sealed objects are unplaced
// beforehand.
CDatabaseId CFramePropDlg::ApplySelectedConfiguration()
{
    if (!m_owner->GetTransit())
        return CDatabaseId();
    const CDatabaseId draftId = GetComboSelectedId(m_configurations);
    if (!draftId.IsValid())
        transit().RemoveAllSealedObjects(/*unplaceOnly=*/true);
    frame().SetDraftInfoId(draftId);
    CJBSTransit_Serializator(storage(), &transit()).UpdateFrameGeometry();
    transit().RemoveInvalidPlacements();
    return draftId;
}

void CFramePropDlg::ApplyConfigurationWeight(const CDatabaseId& draftId)
{
    CTechnicalInfo configurations(storage());
    openConfigurationsOfSelectedType(configurations);
    frame().SetWeight(draftId.IsValid() && configurations.IsOpen() ? configurations.GetWeight(draftId) : 0.0);
    configurations.Close();
    if (draftId.IsValid())
        return;
    frame().SetDraftInfoId(CDatabaseId());
    CJBSTransit_Serializator(storage(), &transit()).NormalizeModuleOrientation();
    transit().RemoveAllSealedObjects(/*unplaceOnly=*/true);
}

// There are three outcomes: a set that cannot be opened leaves an empty, enabled list; a set
// without rows disables the list and clears the transit's standard configuration; otherwise the
// item for "none" comes first.
void CFramePropDlg::FillStandardConfigurations()
{
    m_standardConfigurations->clear();
    m_standardConfigurations->setEnabled(true);
    CDRNStandardCfgs set(storage());
    if (!set.OpenForTransit(&transit()) || !set.IsOpen())
        return;
    if (set.IsEOF()) {
        m_standardConfigurations->setEnabled(false);
        transit().SetConfigId(CDatabaseId());
        return;
    }
    appendItem(m_standardConfigurations, StringTable::text(noStandardConfiguration), CDatabaseId());
    for (; !set.IsEOF(); set.MoveNext())
        appendItem(m_standardConfigurations, set.GetConfigName(), set.GetConfigId());
    // Selected beforehand, so an id that is not listed leaves the list at "none".
    m_standardConfigurations->setCurrentIndex(0);
    SelectComboItemById(m_standardConfigurations, transit().GetConfigId());
}

// Returns at once for the id the transit already has, which lets OnConfigurationChanged call it on
// each choice.
void CFramePropDlg::ApplyStandardConfiguration(const CDatabaseId& configId)
{
    if (!m_owner->GetTransit() || configId == transit().GetConfigId())
        return;
    transit().SetConfigId(configId);
    transit().DeselectAll();
    if (configId.IsValid()) {
        CDRNStandardCfgs configurations(storage());
        CSealingModules* modules = configurations.OpenModules(configId);
        if (!modules)
            return;
        CJBSPackingPlan(&transit(), storage()).AddModulesFromConfiguration(&transit(), *modules);
    }
    transit().RemoveAllSealedObjects(/*unplaceOnly=*/false);
}

// The picture, the drawing and the description ----------------------------------------------

void CFramePropDlg::ShowPicture(CAttributes& frames)
{
    // The picture of a standard configuration comes first, then the drawing of the configuration,
    // then the class picture. The frames argument serves only the last case and may be unopened in
    // the others.
    const CDatabaseId configId = transit().GetConfigId();
    if (configId.IsValid()) {
        CDRNStandardCfgs set(storage());
        if (!set.OpenForTransit(&transit()) || !set.IsOpen())
            return;
        showPictureControl(true);
        m_picture->LoadPicture(ReadOnlyFiles::require(set.GetImgJpg(configId)));
        return;
    }
    const CDatabaseId draftId = frame().GetDraftInfoId();
    if (draftId.IsValid()) {
        ShowConfigurationDrawing(draftId);
        DescribeConfiguration(draftId);
    } else if (frames.IsOpen()) {
        ShowClassPicture(frames);
    }
}

void CFramePropDlg::ShowClassPicture(CAttributes& frames)
{
    showPictureControl(true);
    const CDatabaseId classId = GetComboSelectedId(m_classes);
    const bool ex = filter().IsEx();
    QString name;
    const CDatabaseId row;
    // Walked row by row: a keyed getter would move the cursor of the set being walked.
    for (frames.MoveFirst(); !frames.IsEOF(); frames.MoveNext()) {
        if (frames.GetClassId(row) == classId) {
            name = frames.GetImgJpg(row, ex);
            break;
        }
    }
    m_picture->LoadPicture(ReadOnlyFiles::require(name));
}

// Switches the shared place to the drawing. If the configurations cannot be opened, an empty path
// is passed on in place of a drawing file.
void CFramePropDlg::ShowConfigurationDrawing(const CDatabaseId& draftId)
{
    if (!draftId.IsValid())
        return;
    CTechnicalInfo configurations(storage());
    openConfigurationsOfSelectedType(configurations);
    showPictureControl(false);
    ShowCatalogueDrawing(*m_preview, configurations.IsOpen() ? configurations.GetDxfPath(draftId) : QString());
}

// An invalid id blanks the text and clears the drawing. When the configurations cannot be opened
// or yield no facts, the former text stays.
void CFramePropDlg::DescribeConfiguration(const CDatabaseId& draftId)
{
    if (!draftId.IsValid()) {
        m_description->setPlainText(QStringLiteral(" "));
        m_preview->ClearDrawing();
        return;
    }
    CTechnicalInfo configurations(storage());
    if (!openConfigurationsOfSelectedType(configurations))
        return;
    if (const std::optional<ConfigurationFacts> facts = ReadConfigurationFacts(configurations, draftId))
        m_description->setPlainText(::DescribeConfiguration(*facts));
}

void CFramePropDlg::showPictureControl(bool picture)
{
    m_picture->setVisible(picture);
    m_preview->setVisible(!picture);
}

// The type comes from the list but the material from the frame, so the material has to be stored
// before this is called. Callers that ignore the result test IsOpen themselves.
bool CFramePropDlg::openConfigurationsOfSelectedType(CTechnicalInfo& set)
{
    return set.OpenForFrame(GetComboSelectedId(m_types), frame().GetMaterialId(), CDatabaseId()) && set.IsOpen();
}
