/*
 * Builds the page that puts a transit's free cables and pipes into modules, and keeps its lists
 * and EMC controls in step with the transit the form gives. A choice on the page first changes the
 * transit or its products filter, then the dependent controls are updated, and last a signal tells
 * the others. OnFrameChanged() and OnFrameClassChanged() work the other way and bring the page up
 * to date after the frame has changed. Both compare the modules type with m_rememberedModulesType
 * to decide whether the groups must be released, so both store the current type at their end.
 */
#include "ui/dialogs/CModulesConfigPropPage.h"

#include "model/CJBSTransit.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/StringTable.h"
#include "ui/controls/CCheckComboBox.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/CCoolBtn.h"
#include "ui/dialogs/CTransitForm.h"
#include "ui/dialogs/EmcLevelButtons.h"
#include "ui/dialogs/DialogControls.h"
#include "ui/dialogs/ShownFormLoad.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using DialogControls::Identified;

namespace {

// Texts of the lists and the split button.
const int moduleColumnText = 20064;
const int countColumnText = 20065;
const int placesColumnText = 20074;
const int diametersColumnText = 20075;
const int addCablesText = 20138;
const int addPipesText = 20139;

CColorList* newList(QWidget* parent, int id)
{
    auto* list = Identified(new CColorList(parent), id);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAllColumnsShowFocus(true);
    list->setRootIsDecorated(false);
    return list;
}

} // namespace

CModulesConfigPropPage::CModulesConfigPropPage(CTransitForm* form, CDRNStorage* storage)
    : fw::CPropertyPage(QStringLiteral("Модули"))
    , m_form(form)
    , m_storage(storage)
    , m_packingPlan(storage)
    , m_dictionary(storage)
{
    buildControls();
}

CModulesConfigPropPage::~CModulesConfigPropPage() = default;

void CModulesConfigPropPage::buildControls()
{
    m_groups = newList(this, GroupsList);
    m_moduleTypes = newList(this, ModuleTypesList);
    m_cables = Identified(new CCheckComboBox(this), CablesChooser);
    m_cables->setMaxVisibleItems(15);
    m_assign = Identified(new QPushButton(QStringLiteral(">>"), this), AssignButton);
    m_assign->setToolTip(QStringLiteral("Уложить отмеченные кабели в модули выбранного типа"));
    m_change = Identified(new QPushButton(QStringLiteral("&Заменить модуль..."), this), ChangeButton);
    m_release = Identified(new QPushButton(QStringLiteral("&Освободить"), this), ReleaseButton);
    m_next = Identified(new QPushButton(QStringLiteral("Да&лее"), this), NextButton);
    m_grouping = Identified(new QCheckBox(QStringLiteral("&Группировать"), this), GroupingBox);
    m_add = Identified(new CCoolBtn(this), AddButton);
    m_add->setText(StringTable::text(addCablesText));
    m_add->AddMenuItem(AddCableCommand, StringTable::text(addCablesText));
    m_add->AddMenuItem(AddPipeCommand, StringTable::text(addPipesText));
    // The default entry is named by its command id, not by its place in the menu, so reordering
    // the entries does not change it.
    m_add->SetDefaultMenuItem(AddCableCommand, /*byPosition=*/false);
    m_emcVariants = new QButtonGroup(this);
    // One number serves as string table id, control id and id in the button group, so the three
    // must stay the same for each variant.
    for (const int id : { EsRadio, PeRadio, BgRadio })
        m_emcVariants->addButton(Identified(new QRadioButton(StringTable::text(id), this), id), id);
    m_emcB = Identified(new QCheckBox(StringTable::text(EmcBBox), this), EmcBBox);

    // Two columns to begin with; OnFrameChanged() adds the third, the count, while the transit has
    // a configuration.
    m_moduleTypes->InsertSortColumn(0, StringTable::text(moduleColumnText), false, 0, 190);
    m_moduleTypes->InsertSortColumn(1, StringTable::text(placesColumnText), false, 0, 160);
    m_groups->InsertSortColumn(0, StringTable::text(moduleColumnText), false, 0, 190);
    m_groups->InsertSortColumn(1, StringTable::text(diametersColumnText), false, 0, 190);
    m_groups->InsertSortColumn(2, StringTable::text(countColumnText), false, 0, 120);
    m_groups->m_pfnTipText = [this](void* group) { return GroupTipText(group); };

    m_groupsMenu = new QMenu(this);
    m_groupsMenu->setObjectName(QString::number(GroupsMenu));
    // Each menu entry takes its text and object name from a button and clicks that button, so menu
    // and button share one handler. A click on a disabled button does nothing, which then holds
    // for its menu entry too.
    for (QPushButton* button : { m_change, m_release }) {
        QAction* action = m_groupsMenu->addAction(button->text());
        action->setObjectName(button->objectName());
        connect(action, &QAction::triggered, button, &QPushButton::click);
    }
    // With this policy Qt shows no menu itself but sends customContextMenuRequested, which
    // OnGroupsRightClick() receives.
    m_groups->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(m_assign, &QPushButton::clicked, this, &CModulesConfigPropPage::OnAssignCables);
    // Activating a row, by double click or Enter depending on the platform, does the same as the
    // assign button; in the groups list below it does the same as the change button.
    connect(m_moduleTypes, &QTreeWidget::itemActivated, this, &CModulesConfigPropPage::OnAssignCables);
    connect(m_moduleTypes, &QTreeWidget::itemSelectionChanged, this,
        &CModulesConfigPropPage::OnModuleTypesItemChanged);
    connect(m_cables, &CCheckComboBox::checksChanged, this, &CModulesConfigPropPage::OnCablesSelChange);
    // The button itself adds a cable, as its default menu entry does. In the menu, a command other
    // than AddCableCommand adds a pipe.
    connect(m_add, &QToolButton::clicked, this, [this] { OnAddCablePipe(true); });
    connect(m_add, &CCoolBtn::menuCommand, this,
        [this](int command) { OnAddCablePipe(command == AddCableCommand); });
    connect(m_change, &QPushButton::clicked, this, &CModulesConfigPropPage::OnChangeModule);
    connect(m_groups, &QTreeWidget::itemActivated, this, &CModulesConfigPropPage::OnChangeModule);
    connect(m_release, &QPushButton::clicked, this, &CModulesConfigPropPage::OnRemoveGroup);
    connect(m_groups, &QTreeWidget::itemSelectionChanged, this, &CModulesConfigPropPage::OnGroupsItemChanged);
    connect(m_groups, &QWidget::customContextMenuRequested, this, &CModulesConfigPropPage::OnGroupsRightClick);
    // The clicked signals are used here and for the EMC controls because setChecked() does not
    // send them: filling the page from the transit must not come back as a person's choice.
    connect(m_grouping, &QCheckBox::clicked, this, &CModulesConfigPropPage::OnGroupingClicked);
    connect(m_emcVariants, &QButtonGroup::buttonClicked, this, &CModulesConfigPropPage::OnEmcTypeClicked);
    connect(m_emcB, &QCheckBox::clicked, this, &CModulesConfigPropPage::OnEmcTypeClicked);
    connect(m_next, &QPushButton::clicked, this, &CModulesConfigPropPage::SelectNextTreeNode);

    // The chooser's caption with the split button and the grouping flag, the chooser under
    // them across the page, as wide as its longest item; the module types, the button that
    // fills them and the groups side by side, the lists sharing the width and the height; the
    // EMC variants in a row of their own under the lists; under them the EMC option beside the
    // group commands. The variants, the option and the commands in one row were wider than the
    // page of a window maximised on a small screen, which then scrolled sideways.
    auto* grid = new QGridLayout(this);
    auto* chooserRow = new QHBoxLayout;
    auto* chooserCaption = Identified(new QLabel(QStringLiteral("&Свободные кабели и трубы:"), this), CablesCaption);
    // The buddy receives the focus when the caption's mnemonic, the letter after the ampersand, is
    // pressed.
    chooserCaption->setBuddy(m_cables);
    chooserRow->addWidget(chooserCaption);
    chooserRow->addStretch();
    chooserRow->addWidget(m_add);
    chooserRow->addWidget(m_grouping);
    grid->addLayout(chooserRow, 0, 0, 1, 3);
    DialogControls::KeepItemsWhole(m_cables);
    grid->addWidget(m_cables, 1, 0, 1, 3);
    auto* typesCaption = Identified(new QLabel(QStringLiteral("&Типы модулей:"), this), ModuleTypesCaption);
    typesCaption->setBuddy(m_moduleTypes);
    grid->addWidget(typesCaption, 2, 0);
    auto* groupsCaption = Identified(new QLabel(QStringLiteral("&Модули ввода:"), this), GroupsCaption);
    groupsCaption->setBuddy(m_groups);
    grid->addWidget(groupsCaption, 2, 2);
    grid->addWidget(m_moduleTypes, 3, 0);
    grid->addWidget(m_assign, 3, 1, Qt::AlignVCenter);
    grid->addWidget(m_groups, 3, 2);
    auto* emcRow = new QHBoxLayout;
    for (QAbstractButton* button : m_emcVariants->buttons())
        emcRow->addWidget(button);
    emcRow->addStretch();
    grid->addLayout(emcRow, 4, 0, 1, 3);
    grid->addWidget(m_emcB, 5, 0, 1, 2);
    auto* commandRow = new QHBoxLayout;
    commandRow->addStretch();
    for (QPushButton* button : { m_change, m_release, m_next })
        commandRow->addWidget(button);
    grid->addLayout(commandRow, 5, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
}

CJBSTransit* CModulesConfigPropPage::transit() const
{
    return m_form ? m_form->GetTransit() : nullptr;
}

// Needs a transit: the pointer is not checked here, so the handlers return early on a null transit
// before they reach this. The reference leads into the transit's own settings, and a change
// through it takes effect there at once.
CJBSProductsFilter& CModulesConfigPropPage::filter() const
{
    return transit()->GetUIConfig().GetProductsFilter();
}

bool CModulesConfigPropPage::OnInitDialog()
{
    // First shown when its tab is chosen, after the form was filled.
    FillShownPage(transit(), m_form ? m_form->GetProjectDocument() : nullptr, [this] {
        Refresh();
        FillGroups();
    });
    return true;
}

void CModulesConfigPropPage::Refresh()
{
    CJBSTransit* shown = transit();
    if (!shown)
        return;
    // The stored level is shown first; UpdateEmcControls() then adapts it to the modules type and
    // corrects the option box and the visibility.
    ShowEmcType();
    UpdateEmcControls();
    FillGroups();
    ApplyExToModules();
    // Read once, so that the chooser's contents and the check box show the same state.
    const bool grouping = shown->IsGrouping();
    FillCablesChooser(grouping);
    m_grouping->setChecked(grouping);
}

void CModulesConfigPropPage::ShowEmcType()
{
    EmcLevelButtons::Show(filter().GetEmcType(), *m_emcVariants, *m_emcB);
}

void CModulesConfigPropPage::StoreEmcType()
{
    CJBSProductsFilter& products = filter();
    products.SetEmcLevel(EmcLevelButtons::Read(products.IsEmc(), *m_emcVariants, *m_emcB));
}

void CModulesConfigPropPage::UpdateEmcControls()
{
    CJBSProductsFilter& products = filter();
    const int modulesType = transit()->GetModulesType();
    // Comes before the questions below, so that visibility and check mark follow the level as
    // adapted to this modules type.
    products.NormalizeEmcLevel(modulesType);
    for (QAbstractButton* button : m_emcVariants->buttons())
        button->setVisible(products.IsEmc());
    m_emcB->setVisible(products.CanChooseEmcB(modulesType));
    // Set again although ShowEmcType() has set it, because the step above may have changed the
    // level. The variant buttons get only their visibility here.
    m_emcB->setChecked(products.HasEmcB());
}

void CModulesConfigPropPage::OnEmcTypeClicked()
{
    CJBSTransit* shown = transit();
    if (!shown)
        return;
    // A click on the variant already chosen is signalled too; comparing the type before and after
    // keeps it from rebuilding the modules and sending the signal for nothing.
    const int before = filter().GetEmcType();
    StoreEmcType();
    if (filter().GetEmcType() == before)
        return;
    // The modules are rebuilt before the controls are updated and the signal is sent, so whoever
    // receives it finds the transit in its new state.
    CJBSTransit_Serializator(m_storage, shown).RebuildSealedModules();
    UpdateEmcControls();
    ApplyExToModules();
    OnCablesSelChange();
    emit emcTypeChanged();
}

void CModulesConfigPropPage::OnGroupingClicked()
{
    CJBSTransit* shown = transit();
    if (!shown)
        return;
    const bool grouping = m_grouping->isChecked();
    // The transit takes the flag first, so receivers of transitChanged() read the new value.
    shown->SetGrouping(grouping);
    FillCablesChooser(grouping);
    // The chooser has just been filled anew, so the module types listed for the earlier choice are
    // dropped.
    m_moduleTypes->clear();
    emit transitChanged();
}

void CModulesConfigPropPage::OnFrameChanged()
{
    CJBSTransit* shown = transit();
    if (!shown)
        return;
    const bool typeChanged = shown->GetModulesType() != m_rememberedModulesType;
    const CDatabaseId configId = shown->GetConfigId();
    // The groups are released when the modules type differs from the remembered one or the frame
    // has no class. A new configuration with the same modules type and a valid class keeps them.
    if (typeChanged || !shown->GetSealedFrame().GetClassId().IsValid()) {
        ReleaseAllGroups(configId);
        shown->RemoveAllSealedObjects(/*unplaceOnly=*/true);
    }
    ShowEmcType();
    UpdateEmcControls();
    FillCablesChooser(shown->IsGrouping());
    FillGroups();
    // The count column of the module types is there only while a configuration is.
    m_moduleTypes->setColumnCount(configId.IsValid() ? 3 : 2);
    // Replacing a module is offered only while the transit has no configuration of its own set.
    m_change->setVisible(!configId.IsValid());
    // The text is set after the column count has become 3, since column 2 does not exist before.
    if (configId.IsValid())
        m_moduleTypes->headerItem()->setText(2, StringTable::text(countColumnText));
    // Runs after the chooser is filled and the columns are set.
    OnCablesSelChange();
    // Stored last, because the comparison at the top needs the type of the previous call.
    m_rememberedModulesType = shown->GetModulesType();
}

void CModulesConfigPropPage::OnFrameClassChanged()
{
    CJBSTransit* shown = transit();
    if (!shown)
        return;
    // The same test as in OnFrameChanged(), but the release gets the null id instead of the
    // transit's configuration.
    if (shown->GetModulesType() != m_rememberedModulesType
        || !shown->GetSealedFrame().GetClassId().IsValid()) {
        ReleaseAllGroups(CDatabaseId());
        shown->RemoveAllSealedObjects(/*unplaceOnly=*/true);
        ShowEmcType();
        UpdateEmcControls();
        FillCablesChooser(shown->IsGrouping());
        m_moduleTypes->clear();
        // With a configuration still in the frame the groups are not filled here; OnFrameChanged()
        // fills them in either case.
        if (!shown->GetSealedFrame().GetDraftInfoId().IsValid())
            FillGroups();
    } else {
        // Same modules type and a valid class: the groups, the chooser and the module types stay
        // as they are, and only the EMC controls follow the filter.
        ShowEmcType();
        UpdateEmcControls();
    }
    m_rememberedModulesType = shown->GetModulesType();
}

int CModulesConfigPropPage::SelectNextTreeNode()
{
    // 1 when the form moved on to another node, 0 when it did not or when there is no form.
    return m_form && m_form->SelectNextTreeNode() ? 1 : 0;
}
