#ifndef KVX_UI_VIEWS_CPROJECTSETTINGSFORM_H
#define KVX_UI_VIEWS_CPROJECTSETTINGSFORM_H

#include "fw/CDRNForm.h"
#include "fw/CFormView.h"

#include <array>

class CJBSProject;
class QComboBox;
class QLineEdit;
class QRadioButton;

/// The right-hand page of a project's own settings (the project node of the tree): the
/// person responsible, the design institute, the five roles of the drawings' title block
/// with their persons, the minimal reserve of free space on the packing plan and the
/// language of specifications and drawings.
///
/// Loading keeps the texts shown where the project's are empty (a new project thus takes
/// the default role labels when the page is left). The user's changes mark the document and
/// the project modified; the texts and the reserve reach the project when the page is left,
/// the project saved or its state file written, the role labels and the language at once. While the page is the
/// active view and the keyboard is in it, Cut, Copy and Paste act on its focused text field
/// and are disabled on its other controls; with the keyboard in the project tree they are
/// the tree's.
class CProjectSettingsForm : public fw::CFormView, public CDRNForm {
    Q_OBJECT
public:
    /// Control ids.
    enum : int {
        ResponsibleEdit = 11826,
        InstituteEdit = 1004,
        FirstRoleEdit = 40227,
        ReserveCombo = 40241,
        RussianRadio = 11549,
        EnglishRadio = 11550
    };
    /// The number of title-block roles; role `i` has its label in control FirstRoleEdit + 2i
    /// and its person in FirstRoleEdit + 2i + 1.
    static constexpr int roleCount = 5;

    CProjectSettingsForm();

    /// Takes the document's project: the page a project window opens with shows it before
    /// any node of the tree is chosen, and keeps what is typed there.
    void OnInitialUpdate() override;

    /// Writes the texts and the reserve into the project (an invalid reserve shows message
    /// 14536 and stores 0); nothing without a project.
    void SaveToModel(int hint) override;
    /// The texts, and the reserve when it is valid.
    void SaveTypedValues() override;
    /// Takes `object` as the form's project and fills the controls from it; nothing when it
    /// is not a project.
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;

    CJBSProject* GetProject() const { return m_project; }

private:
    struct Role {
        QLineEdit* label;
        QLineEdit* person;
    };

    void buildControls();
    /// Writes the texts and `reserve` into the project.
    void writeValues(double reserve);
    /// The user changed a role label: the labels, the persons and the institute go into the
    /// project at once.
    void OnRoleLabelEdited();
    void OnLanguageClicked();
    /// Marks the document and the project modified: the user changed a text, the reserve or
    /// the language.
    void markModified();
    /// Whether the keyboard focus is in one of the form's controls.
    bool hasFocusInside() const;
    /// The form's text field that has the keyboard focus; null when none has it.
    QLineEdit* focusedEdit() const;

    CJBSProject* m_project = nullptr;
    QLineEdit* m_responsible;
    QLineEdit* m_institute;
    std::array<Role, roleCount> m_roles;
    /// The reserve last loaded or stored; the form keeps it for a project whose reserve is 0.
    double m_reserveValue = 0.0;
    QComboBox* m_reserve;
    QRadioButton* m_russian;
    QRadioButton* m_english;
};

#endif
