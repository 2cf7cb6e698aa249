#ifndef KVX_UI_DIALOGS_CMODULESCONFIGPROPPAGE_H
#define KVX_UI_DIALOGS_CMODULESCONFIGPROPPAGE_H

#include "catalogue/CDRNDictionary.h"
#include "db/CDatabaseId.h"
#include "design/CJBSPackingPlan.h"
#include "fw/CPropertyPage.h"
#include "model/CJBSTransitCablesPipesGroupsCollection.h"
#include "model/lessDiamType.h"

class CCheckComboBox;
class CColorList;
class CCoolBtn;
class CDRNStorage;
class CJBSProductsFilter;
class CJBSTransit;
class CTransitForm;
class QButtonGroup;
class QCheckBox;
class QMenu;
class QPushButton;

/// The sealing modules of a transit: its free cables and pipes (one by one, or grouped by
/// kind and diameter) are checked in a chooser and put into modules of a type chosen from
/// the types that take their diameters; the groups of equal modules that carry cables are
/// listed, and a group is released or given another module type. Below the types the EMC
/// variant of the modules; a split button adds new cables or pipes to the transit. Every
/// change goes into the transit at once.
class CModulesConfigPropPage : public fw::CPropertyPage {
    Q_OBJECT
public:
    /// Control and command ids; each control also carries its id as its object name.
    enum : int {
        ModuleTypesList = 20057,
        AssignButton = 20058,
        GroupsCaption = 20059,
        GroupsList = 20060,
        ChangeButton = 20061,
        ReleaseButton = 20062,
        GroupsMenu = 20077,
        CablesChooser = 20078,
        ModuleTypesCaption = 20079,
        CablesCaption = 20080,
        AddCableCommand = 20140,
        AddPipeCommand = 20141,
        GroupingBox = 20143,
        AddButton = 20146,
        EsRadio = 20152,
        PeRadio = 20153,
        BgRadio = 20154,
        EmcBBox = 20155,
        NextButton = 15162
    };

    /// `form` gives the transit and the document; `storage` is the catalogue. Neither is
    /// owned.
    CModulesConfigPropPage(CTransitForm* form, CDRNStorage* storage);
    ~CModulesConfigPropPage() override;

    /// The transit's modules type when the page last looked; the frame reactions compare it.
    void SetRememberedModulesType(int modulesType) { m_rememberedModulesType = modulesType; }

    bool OnInitDialog() override;
    /// Reads the transit into the page: EMC variant, groups, Ex names, chooser, grouping.
    void Refresh();
    /// After the frame or its configuration changed: a new modules type or a frame without
    /// class releases every group and removes the sealed objects; the page is filled again,
    /// and the module types come from the transit's own modules while it has a standard
    /// configuration.
    void OnFrameChanged();
    /// After the frame class changed: as OnFrameChanged(), without the module types.
    void OnFrameClassChanged();
    /// Selects the node after the selected one in the project tree; 0 when nothing was done.
    int SelectNextTreeNode();

signals:
    /// The transit changed: the document and the tree learn of it.
    void transitChanged();
    /// The modules changed: the configurations' marks and reserves follow.
    void modulesChanged();
    /// The EMC variant changed: the frame lists follow the filter.
    void emcTypeChanged();
    /// Cables were added to a transit of special modules type: the frame is read again.
    void specialCablesAdded();

private:
    void buildControls();
    CJBSTransit* transit() const;
    CJBSProductsFilter& filter() const;

    // The EMC variant and the grouping flag.
    void ShowEmcType();
    void StoreEmcType();
    void UpdateEmcControls();
    void OnEmcTypeClicked();
    void OnGroupingClicked();

    // The module groups list.
    /// Rebuilds the groups of equal modules that carry cables and lists them, ascending;
    /// also empties the module types list.
    void FillGroups();
    void AddGroupRow(CJBSSealedModulesGroup* group);
    QString GroupTipText(void* group) const;
    void OnGroupsItemChanged();
    void OnGroupsRightClick(const QPoint& position);
    /// Releases the selected group's cables and selects the row now at its place.
    void OnRemoveGroup();
    /// Gives the selected group another module type chosen in the change dialog.
    void OnChangeModule();
    void ReleaseAllGroups(const CDatabaseId& configId);
    /// With a standard configuration the group's modules are emptied and stay; otherwise
    /// they go. The row goes either way.
    void ReleaseGroupRow(int row, const CDatabaseId& configId);
    /// Module names and pictures for the filter's Ex flag.
    void ApplyExToModules();
    /// The selected row's group; null when no row is selected or its group is empty.
    CJBSSealedModulesGroup* selectedGroup(int* row = nullptr) const;
    CJBSPackingPlan::ModuleGroupKey groupKey(const CJBSSealedModulesGroup& group) const;

    // The chooser and the module types.
    void FillCablesChooser(bool grouping);
    void BuildCableGroups();
    void AddCableItem(CJBSProjectCablePipe* cable);
    /// The smallest and largest diameter of the checked items; 0 mm counts only when every
    /// checked item has it.
    void GetCheckedDiameterRange(double& minimum, double& maximum) const;
    void OnCablesSelChange();
    void FillCatalogueModuleTypes(double minimum, double maximum);
    void FillConfigurationModuleTypes(double minimum, double maximum);
    void AddModuleTypeRow(const QString& name, long places, long modules, const CDatabaseId& typeId);
    void OnModuleTypesItemChanged();
    void OnAssignCables();
    void OnAddCablePipe(bool cables);

    CTransitForm* m_form;
    CDRNStorage* m_storage;
    int m_rememberedModulesType = 0;
    CJBSPackingPlan m_packingPlan;
    CDRNDictionary m_dictionary;
    CJBSSealedModulesGroupsCollection<lessSizeIdDiam> m_moduleGroups;
    CJBSTransitCablesPipesGroupsCollection<lessDiamType> m_cableGroups;

    CColorList* m_groups;
    CColorList* m_moduleTypes;
    CCheckComboBox* m_cables;
    QPushButton* m_assign;
    QPushButton* m_change;
    QPushButton* m_release;
    QPushButton* m_next;
    QCheckBox* m_grouping;
    CCoolBtn* m_add;
    QButtonGroup* m_emcVariants;
    QCheckBox* m_emcB;
    QMenu* m_groupsMenu;
};

#endif
