#ifndef KVX_UI_DIALOGS_CCHANGEMODULEDLG_H
#define KVX_UI_DIALOGS_CCHANGEMODULEDLG_H

#include "db/CDatabaseId.h"
#include "fw/CDialog.h"

class CDRNStorage;
class QComboBox;
class QPushButton;

/// Asks for another sealing module type for a group of cables: the module types of the frame
/// class that take the group's diameter range, of the EMC type, named for the Ex flag. OK
/// only while there is a candidate; after OK GetModuleId() is the choice.
class CChangeModuleDlg : public fw::CDialog {
    Q_OBJECT
public:
    /// Control ids; each control also carries its id as its object name.
    enum : int { ModuleList = 20055 };

    /// `moduleId` is the group's module type; diameters in millimetres. `storage` is not
    /// owned.
    CChangeModuleDlg(const CDatabaseId& classId, const CDatabaseId& frameId, long emcType, bool emc, bool ex,
        const CDatabaseId& moduleId, double minimumDiameter, double maximumDiameter, CDRNStorage* storage,
        QWidget* parent = nullptr);

    /// Fills the candidates and selects the group's module type, else the first.
    bool OnInitDialog() override;
    /// Takes the selected candidate; nothing without a selection.
    void OnOK() override;

    CDatabaseId GetModuleId() const { return m_moduleId; }

private:
    /// An empty list and OK disabled without a diameter, without class and frame, or when
    /// the query fails.
    void FillModuleTypes();

    CDatabaseId m_moduleId;
    CDRNStorage* m_storage;
    CDatabaseId m_classId;
    CDatabaseId m_frameId;
    double m_minimumDiameter;
    double m_maximumDiameter;
    long m_emcType;
    bool m_ex;
    QComboBox* m_modules;
    QPushButton* m_ok;
};

#endif
