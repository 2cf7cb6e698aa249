#ifndef KVX_UI_DIALOGS_CTRANSITCABLESSELECTDLG_H
#define KVX_UI_DIALOGS_CTRANSITCABLESSELECTDLG_H

#include "db/CDatabaseId.h"
#include "fw/CDialog.h"

#include <QString>

#include <vector>

class CableEntryFields;
class CJBSProjectCablePipe;
class CJBSTransit;
class CTransitCablesPipes;

/// The entry pane at the top of a transit's cables (or pipes) form: the person picks a cable
/// of the project's journal by its journal id, or describes new ones by category, mark,
/// cable type (cables) or plastic flag (pipes), diameter and count with an optional journal
/// id. Enter anywhere in the pane runs the form's add command. The pane remembers nothing:
/// the form keeps the last entry in the transit.
class CTransitCablesSelectDlg : public fw::CDialog {
    Q_OBJECT
public:
    /// What the pane holds: the chosen record ids (null for none), the texts of the diameter
    /// and the journal id, and the count.
    struct Entry {
        CDatabaseId markId;
        CDatabaseId categoryId;
        CDatabaseId cablesTypeId;
        QString diameterText;
        QString journalIdText;
        int count = 1;
    };

    CTransitCablesSelectDlg();

    /// Serves `form`, whose kind and database it takes; builds its fields.
    void AttachToForm(CTransitCablesPipes* form);
    /// Becomes a child of the form and shows itself.
    bool CreateInForm();

    /// The project's categories, marks, cable types, diameters and journal ids for `transit`
    /// (not owned), nothing chosen; nothing for null.
    void FillLists(CJBSTransit* transit);
    /// Shows `cable`'s values, its journal id and `count`.
    void ShowCable(const CJBSProjectCablePipe& cable, int count);
    Entry ReadEntry() const;
    /// Puts the picked journal cable, or the new cables described, into `transit` and returns
    /// them; none, after a message, when the picked cable is in the transit already (20189),
    /// nothing of a new cable was given, the count field shows no count, a new cable has no
    /// diameter and no mark (20103) or the journal id is used in the project (20111).
    std::vector<CJBSProjectCablePipe*> AddToTransit(CJBSTransit* transit);
    /// Clears the entry: "3.00", nothing chosen, no journal id, count 1.
    void ClearEntry();

    CableEntryFields* GetFields() const { return m_fields; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    /// Has the form store its values before a reference book opens.
    void storeForm();

    CTransitCablesPipes* m_form = nullptr;
    CJBSTransit* m_transit = nullptr;
    CableEntryFields* m_fields = nullptr;
};

#endif
