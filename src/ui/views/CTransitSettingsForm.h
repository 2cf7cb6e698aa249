#ifndef KVX_UI_VIEWS_CTRANSITSETTINGSFORM_H
#define KVX_UI_VIEWS_CTRANSITSETTINGSFORM_H

#include "fw/CDRNForm.h"
#include "fw/CFormView.h"

class CJBSTransit;
class QComboBox;
class QPlainTextEdit;

/// The right-hand page of a transit's own settings (a transit node of the tree): the texts
/// its drawings and detailed specification carry (comment, drawing number and name, text for
/// the detailed specification) and its minimal reserve of free space on the packing plan,
/// empty when the transit has no reserve of its own. One page serves every transit of the
/// project window and always shows the texts of the transit it holds.
///
/// The user's changes mark the document and the transit modified; the drawing number and
/// name reach the transit at once, the other values when the page is left, the project saved
/// or its state file written.
class CTransitSettingsForm : public fw::CFormView, public CDRNForm {
    Q_OBJECT
public:
    /// Control ids.
    enum : int {
        CommentCombo = 11893,
        NumberEdit = 40238,
        NameEdit = 40239,
        DetailSpecEdit = 11894,
        ReserveCombo = 14537
    };
    CTransitSettingsForm();

    /// Writes the texts and the reserve into the transit (an empty reserve text gives -1, an
    /// invalid one shows message 14536 and gives 0); nothing without a transit.
    void SaveToModel(int hint) override;
    /// The texts, and the reserve when it is valid.
    void SaveTypedValues() override;
    /// Takes `object` as the form's transit and fills the controls from it; nothing when it
    /// is not a transit.
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;

    CJBSTransit* GetTransit() const { return m_transit; }

private:
    /// Writes the texts and `reserve` into the transit.
    void writeValues(double reserve);
    void buildControls();
    /// The user changed a text: the drawing number and name go into the transit at once.
    void OnTextEdited();
    void markModified();

    CJBSTransit* m_transit = nullptr;
    /// Set while the controls are filled from the transit: their changes are not the user's.
    bool m_filling = false;
    QComboBox* m_comment;
    QPlainTextEdit* m_number;
    QPlainTextEdit* m_name;
    QPlainTextEdit* m_detailSpec;
    QComboBox* m_reserve;
};

#endif
