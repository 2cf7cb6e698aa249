#ifndef KVX_UI_VIEWS_CINSTALLATIONCONFIGFORM_H
#define KVX_UI_VIEWS_CINSTALLATIONCONFIGFORM_H

#include "catalogue/CInstallations.h"
#include "fw/CDRNForm.h"
#include "fw/CFormView.h"
#include "model/CJBSInstallation.h"

class CDRNStorage;
class CJBSTransit;
class CJpgStatic;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

/// The right-hand page of a transit's installation (the installation node of the tree): how
/// the transit's frame or sleeve is mounted. On the main side the product as text, the
/// fastening (installation type) and the sealing tape; on the opposite side an additional
/// frame or sleeve and, for the special additional frame, the frame depth; a picture of the
/// installation, the opposite side mirrored beside the main one. "..." opens the transit's
/// products filter.
///
/// Loading changes nothing in the transit: the page shows a copy of its installation, with
/// the catalogue's first choices where the transit has none yet. The user's first change
/// makes that installation, with the change, the transit's; every change is then resolved
/// against the catalogue again and marks the document and the transit modified. One page
/// serves every transit of the project window.
class CInstallationConfigForm : public fw::CFormView, public CDRNForm {
    Q_OBJECT
public:
    /// Control ids.
    enum : int {
        ConfigurationText = 11920,
        FasteningCombo = 11919,
        FilterButton = 20165,
        StripCombo = 11921,
        FlatWallNote = 11842,
        KitStripNote = 12767,
        OppositeSideCombo = 11922,
        DepthLabel = 3502,
        DepthEdit = 3500
    };
    /// The largest frame depth, in millimetres.
    static constexpr int largestDepth = 1000;

    /// Asks `storage` (not owned) for the catalogue.
    explicit CInstallationConfigForm(CDRNStorage* storage);
    ~CInstallationConfigForm() override;

    /// Nothing: every change reached the transit when it was made.
    void SaveToModel(int hint) override;
    /// Takes `object` as the form's transit and fills the page from a resolved copy of its
    /// installation; nothing when it is not a transit.
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;
    /// Puts the page's hint into the status bar when the page becomes the active view.
    void OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView) override;

    CJBSTransit* GetTransit() const { return m_transit; }
    /// The picture of the installation.
    CJpgStatic* picture() const { return m_picture; }

private:
    void buildControls();
    /// Whether the page holds a transit whose frame has a class; the choices need one.
    bool hasFrameClass() const;
    void reopenInstallations();
    /// Lists the fastenings and selects the installation's, then lists the tapes.
    void fillFastenings();
    void fillStrips();
    void showFlatWallNote();
    void fillOppositeSides();
    void showPicture();
    void showFrameDepth();
    /// Empties the lists, clears the notes and the picture, for a transit that offers no
    /// choice.
    void clearChoices();
    /// Resolves the installation the page shows for the transit, filling its empty choices.
    void resolveInstallation();
    /// Whether the page still shows its own copy of the transit's installation.
    bool showsCopy() const { return m_installation == &m_copy; }
    /// A choice of the user: the installation the page shows becomes the transit's.
    void takeShownInstallation();

    void OnFasteningChosen();
    void OnStripChosen();
    void OnOppositeSideChosen();
    /// The user changed the depth: 0 or an empty text gives the default depth.
    void OnDepthEdited();
    void OnFilterClicked();
    /// Marks the document and the transit modified: the user changed the installation.
    void markModified();

    CDRNStorage* m_storage;
    CInstallations m_installations;
    CJBSTransit* m_transit = nullptr;
    /// The page's copy of the transit's installation, shown until the user chooses.
    CJBSInstallation m_copy;
    /// The installation the page shows: `m_copy`, or the transit's own once the user chose.
    CJBSInstallation* m_installation = nullptr;
    /// Set while the controls are filled: their changes are not the user's.
    bool m_filling = false;
    QPlainTextEdit* m_configuration;
    QComboBox* m_fastening;
    QPushButton* m_filter;
    QComboBox* m_strip;
    QLabel* m_flatWallNote;
    QLabel* m_kitStripNote;
    QComboBox* m_oppositeSide;
    QLabel* m_depthLabel;
    QSpinBox* m_depth;
    CJpgStatic* m_picture;
};

#endif
