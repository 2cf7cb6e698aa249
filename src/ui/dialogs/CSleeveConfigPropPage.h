#ifndef KVX_UI_DIALOGS_CSLEEVECONFIGPROPPAGE_H
#define KVX_UI_DIALOGS_CSLEEVECONFIGPROPPAGE_H

#include "db/CDatabaseId.h"
#include "fw/CPropertyPage.h"

class CDRNStorage;
class CJBSSealedSleeve;
class CJBSTransit;
class CJpgStatic;
class CSleeves;
class CTransitForm;
class QComboBox;
class QPlainTextEdit;

/// The sleeve of a transit: the sleeve type, offered from the catalogue for the frame's class
/// and configuration and for the products filter's EMC and Ex flags, and the material,
/// offered from the materials of the type's draft; beside them the type's picture and its
/// external and aperture diameters. Every choice goes into the transit's sleeve at once;
/// another sleeve also derives the transit's installation again.
class CSleeveConfigPropPage : public fw::CPropertyPage {
    Q_OBJECT
public:
    /// Control ids; each control also carries its id as its object name.
    enum : int { TypeList = 20033, MaterialList = 20034, DimensionsText = 20035, Picture = 0xFFFF };

    /// `form` gives the transit and the document; `storage` is the catalogue. Neither is
    /// owned.
    CSleeveConfigPropPage(CTransitForm* form, CDRNStorage* storage);

    bool OnInitDialog() override;
    /// Fills the lists from the catalogue and the transit's sleeve; a transit without a sleeve
    /// gets the first type offered. False, with nothing changed, when no type can be offered
    /// (no transit, a frame without class, frame or configuration, no catalogue row).
    bool Refresh();

private:
    /// Opens the types offered for the transit into `set`, on its first row; false when none.
    bool OpenSleeveTypes(CSleeves& set);
    /// Fills the type list and selects the sleeve's type; a type no longer offered clears the
    /// sleeve first, and the selected item becomes the sleeve's type with its sleeve, seal
    /// kit, materials, picture, diameters, draft and weight. False when the weight row of the
    /// draft and material cannot be read.
    bool FillSleeveTypes();
    /// Fills the materials of draft `draftId` and gives the sleeve the selected one: its own
    /// when offered, else the first. An empty list for the null id, the material untouched.
    void FillMaterials(const CDatabaseId& draftId);
    void ShowSleevePicture(const CDatabaseId& typeId);
    void ShowSleeveDimensions(const CDatabaseId& typeId);
    /// A transit without a sleeve takes the type of `set`'s current row, with its sleeve and
    /// seal kit, and, without a material, the draft's first material and a new installation.
    /// True when the sleeve was given.
    bool ApplyDefaultSleeve(CSleeves& set);
    /// Reads the weight of the sleeve's draft in its material; false, the weight unchanged,
    /// when the row cannot be read.
    bool readWeight();

    void OnSleeveTypeChanged();
    void OnMaterialChanged();
    void markModified();

    CJBSTransit* transit() const;
    CJBSSealedSleeve& sleeve() const;

    CTransitForm* m_form;
    CDRNStorage* m_storage;
    QComboBox* m_types;
    QComboBox* m_materials;
    QPlainTextEdit* m_dimensions;
    CJpgStatic* m_picture;
};

#endif
