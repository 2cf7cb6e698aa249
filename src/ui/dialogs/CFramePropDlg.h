#ifndef KVX_UI_DIALOGS_CFRAMEPROPDLG_H
#define KVX_UI_DIALOGS_CFRAMEPROPDLG_H

#include "db/CDatabaseId.h"
#include "fw/CDialog.h"

#include <QString>

class CAttributes;
class CClasses;
class CColorComboBox;
class CDRNCustomCfgs;
class CDRNStorage;
class CJBSProductsFilter;
class CJBSSealedFrame;
class CJBSTransit;
class CJpgStatic;
class CMaterials;
class CTechnicalInfo;
class CTransitForm;
class CVGPStatic;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

/// The frame of a transit, chosen one decision after the other in five lists: the class, the
/// type (a frame of the class), the material, the configuration (the frame's openings) and a
/// standard configuration (a catalogue set of modules for the frame). Beside the lists a
/// picture of the class or of the standard configuration, or the catalogue drawing of the
/// configuration, and a description of the configuration.
///
/// A child control of its owner form, which gives it the transit. Every choice goes into the
/// transit at once: there is nothing to commit. The lists mirror the transit: a choice first
/// goes into the model, then the lists below it are filled again from the catalogue; a list
/// whose model value is no longer offered clears that value and those below it.
class CFramePropDlg : public fw::CDialog {
    Q_OBJECT
public:
    /// Control ids; each control also carries its id as its object name.
    enum : int {
        ConfigurationList = 20002,
        ClassList = 20005,
        TypeList = 20006,
        MaterialList = 20007,
        StandardConfigurationList = 20041,
        FilterButton = 20165,
        DescriptionEdit = 20188,
        DescriptionCaption = 15164
    };

    /// `owner` (not owned) gives the transit and the document.
    explicit CFramePropDlg(CTransitForm* owner);
    ~CFramePropDlg() override;

    /// The class and frame queries (the owner's, not owned); nothing is filled without them.
    void SetFrameQueries(CDRNCustomCfgs* queries) { m_frameQueries = queries; }

    /// Fills every list from the transit: the query settings from its cables and pipes, the
    /// classes offered, and the type, material, configuration and standard configuration of
    /// its frame.
    void LoadFromTransit();
    /// Fills the classes, the types of the frame's class and the standard configurations
    /// again (after the transit's EMC choice changed).
    void RefreshLists();
    /// Fills the configurations again without choosing one (after the transit's modules
    /// changed): their marks and reserve texts follow the modules.
    void RefreshConfigurations();

    CJpgStatic* GetPicture() const { return m_picture; }
    CVGPStatic* GetPreview() const { return m_preview; }

signals:
    /// The frame type, material, configuration, standard configuration or products filter
    /// changed the transit.
    void frameChanged();
    /// The frame class changed.
    void frameClassChanged();

private:
    void buildControls();

    // What the person's choices do.
    void OnClassChanged();
    void OnTypeChanged();
    void OnMaterialChanged();
    void OnConfigurationChanged();
    void OnStandardConfigurationChanged();
    /// The products filter dialog; accepted, the transit's installation is repaired and the
    /// classes and types are filled again (warning 3504 when the repair changed the frame).
    void OnFilter();

    // Filling the lists.

    /// Opens the classes the products filter offers for `cableCount` cables and fills them.
    void ReloadClasses(long cableCount);
    /// Fills the class list from `set` and takes the selected class into the frame: the
    /// frame's class, else the class of the same text as before, else the prompt, which
    /// gives the frame up (see forgetClass()).
    void FillClasses(CClasses& set);
    /// Empties the lists below the class, clears the description, shows the empty picture,
    /// resets the frame and removes every sealed object (kept modules are only unplaced).
    void forgetClass();
    /// Opens the frames of `classId`, takes the class's modules type into the transit, fills
    /// the types and shows the class picture. Nothing for the null id.
    void LoadTypesOfClass(const CDatabaseId& classId);
    /// Fills the type list from `set` (frames unsuitable for the modules carrying cables in
    /// red, inactive ones left out unless they are the frame's) and takes the selected type
    /// into the frame: the frame's, else the type of the same text as before, else the
    /// prompt. False when `set` has no row.
    bool FillTypes(CAttributes& set);
    /// Fills the material list from `set` and takes the frame's material, else the first,
    /// into the frame; that material, or the null id when `set` has no row.
    CDatabaseId FillMaterials(CMaterials& set);
    /// Fills the configuration list from `set` (the configurations of one frame in one
    /// material): in red by name alone those with fewer openings than the transit's modules
    /// need, the others with their reserve text. Selects the configuration of the same name
    /// as before, else `draftId`. With `apply`, the selection goes into the frame.
    void FillConfigurations(CTechnicalInfo& set, const CDatabaseId& draftId, bool apply);
    /// The reserve text of the current row of `set`.
    QString ConfigurationReserveText(CTechnicalInfo& set);
    /// The frame takes configuration `draftId` and its sizes from the catalogue.
    void ApplyConfiguration(const CDatabaseId& draftId);
    /// The frame takes the selected configuration; the sealed objects that no longer fit go.
    CDatabaseId ApplySelectedConfiguration();
    /// The frame takes the weight of configuration `draftId` in its material; for the null
    /// id the weight is 0 and every sealed object goes (kept modules are only unplaced).
    void ApplyConfigurationWeight(const CDatabaseId& draftId);
    /// Fills the standard configurations of the frame; disabled and cleared in the transit
    /// when the frame has none.
    void FillStandardConfigurations();
    /// The transit takes standard configuration `configId` and its modules.
    void ApplyStandardConfiguration(const CDatabaseId& configId);

    // The picture, the drawing and the description.

    /// The standard configuration's picture, else the configuration's drawing and
    /// description, else the class picture from `frames` (the frames of the class).
    void ShowPicture(CAttributes& frames);
    /// The picture of the first frame of the selected class in `frames`.
    void ShowClassPicture(CAttributes& frames);
    /// The catalogue drawing of configuration `draftId` in the preview.
    void ShowConfigurationDrawing(const CDatabaseId& draftId);
    /// The description of configuration `draftId`; one blank and an empty preview for the
    /// null id.
    void DescribeConfiguration(const CDatabaseId& draftId);
    /// Shows the picture and hides the preview, or the other way round.
    void showPictureControl(bool picture);
    /// The configurations of the selected type in the frame's material, opened into `set`.
    bool openConfigurationsOfSelectedType(CTechnicalInfo& set);

    CJBSTransit& transit() const;
    CJBSSealedFrame& frame() const;
    const CJBSProductsFilter& filter() const;
    CDRNStorage* storage() const;

    CTransitForm* m_owner;
    CDRNCustomCfgs* m_frameQueries = nullptr;
    /// The transit the lists were last filled for; only compared, never used.
    const CJBSTransit* m_filledFor = nullptr;
    /// Cleared while a change of type takes its material, whose weight the configuration
    /// then gives.
    bool m_updateWeight = true;

    QComboBox* m_classes;
    QPushButton* m_filter;
    CColorComboBox* m_types;
    QComboBox* m_materials;
    CColorComboBox* m_configurations;
    QComboBox* m_standardConfigurations;
    QPlainTextEdit* m_description;
    CJpgStatic* m_picture;
    CVGPStatic* m_preview;
};

#endif
