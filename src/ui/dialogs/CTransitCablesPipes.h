#ifndef KVX_UI_DIALOGS_CTRANSITCABLESPIPES_H
#define KVX_UI_DIALOGS_CTRANSITCABLESPIPES_H

#include "db/CDatabaseId.h"
#include "ui/dialogs/CEditTransitCablePipe.h"
#include "ui/dialogs/CTransitForm.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CColorList;
class CDRNStorage;
class CJBSProjectCablePipe;
class CTransitCableUIItem;
class CTransitCablesSelectDlg;
class QLabel;
class QPushButton;

/// The page of the cables, or the pipes, that pass through one transit: the entry pane at
/// the top, the list of the transit's cables (or pipes) sorted by journal id, and the
/// buttons Add, Edit, Delete and Next. Every command changes the model at once and marks the
/// document and the transit modified; nothing reaches the database before the project is
/// saved. One form serves every transit of its kind in a project window.
///
/// A row is light red when its cable has no usable diameter or no placed module holds it
/// (never in a transit of a special modules type); its tip says why. A right click anywhere
/// in the form edits the selected rows together, a right click on a row not selected that
/// row alone; Ctrl+A selects every row.
class CTransitCablesPipes : public CTransitForm {
    Q_OBJECT
public:
    /// Control ids.
    enum : int {
        List = 20043,
        AddButton = 20091,
        EditButton = 20093,
        DeleteButton = 20094,
        NextButton = 15162,
        EntryCaption = 20089,
        ListCaption = 20092
    };

    /// `cables`: the cables of a transit, else its pipes; `storage` is not owned.
    CTransitCablesPipes(bool cables, CDRNStorage* storage);
    ~CTransitCablesPipes() override;

    bool IsCables() const { return m_cables; }
    CDRNStorage* GetStorage() const { return m_storage; }

    /// Stores the pane's entry and count as the transit's remembered ones of the form's kind.
    void SaveToModel(int hint) override;
    /// Shows the cables (or pipes) of `object` when it is a transit, and its remembered entry.
    void LoadFromModel(CJBSObject* object) override;
    /// Forgets the transit; the rows stay until the next load.
    void ResetForm() override;

    /// Adds what the entry pane holds to the transit and lists it.
    void OnAdd();
    /// Asks, then takes the selected cables out of the transit.
    void OnDelete();
    /// Edits the first selected row's cable with the edit dialog.
    void OnEdit();
    /// Edits the values of every selected row's cable at once.
    void OnGroupEdit();
    /// Selects the tree's node after the selected one.
    void OnNext();

    /// Writes entered values into `cable`: journal id and plastic flag; with a valid mark the
    /// mark (which gives the diameter), else the category (or none) and `diameter`; a valid
    /// type id sets the type, another one leaves it.
    void ApplyEntryToCable(CJBSProjectCablePipe* cable, const QString& journalId,
        const CDatabaseId& markId, const CDatabaseId& categoryId, const CDatabaseId& cablesTypeId,
        double diameter, bool plastic);
    /// Keeps a transit of a special modules type consistent after its cables changed: with
    /// more than one cable, or a changed plastic flag, the frame's class goes and the modules
    /// type becomes 0; with a changed diameter or plastic flag the frame, draft and material
    /// go. The transit is checked again and the tree shows or drops its packing plan.
    void ResetFrameChoice(bool diameterChanged, bool plasticChanged);
    /// Applies the rule of the frames a transit may take to the project's transits after
    /// their cables and pipes changed (ApplyFrameRuleAfterChange); the rows show the modules
    /// then.
    void ApplyFrameRule();
    /// Takes out of the modules of every transit of the project the cables that no longer fit
    /// them, and names those transits in a message (20114); the rows show the modules then.
    void ReportUnfitCables();
    /// The texts and the cable type that the cables of `rows` (at least one) share; a value
    /// they do not share is empty (no type).
    CEditTransitCablePipe::Values GetCommonValues(const std::vector<int>& rows) const;

    /// Orders the rows of `first` and `second` (row objects) for `sortParam`.
    static int CompareRows(void* first, void* second, int sortParam);

    CColorList* GetList() const { return m_list; }
    CTransitCablesSelectDlg* GetPane() const { return m_pane; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void addCommands();
    /// Appends the row of `cable`; after a load its diameter 0 shows as unknown and its
    /// import status shows, after an add not.
    void appendRow(CJBSProjectCablePipe* cable, bool loaded);
    void SetRowTexts(int row, const QString& journalId, const QString& mark,
        const QString& category, const QString& type, const QString& diameter, bool plastic,
        int statusTextId, const QString& module);
    /// Colours row `row`, shows and points its object at the module now holding its cable.
    void refreshRowModule(int row);
    /// The values chosen in the edit dialog and their diameter.
    struct Edit {
        CEditTransitCablePipe::Values values;
        double diameter;
    };
    /// Runs the edit dialog from `start` for the rows of `single` (the one cable edited, whose
    /// journal id is checked) or of several cables (null); nothing when it is cancelled. A
    /// diameter no cable can have (20103) or a journal id taken keeps the dialog open.
    std::optional<Edit> runEditDialog(
        const CEditTransitCablePipe::Values& start, const CJBSProjectCablePipe* single);
    /// Why `cable` may not take `journalId`: 0 when it may (its own, none, or one no cable
    /// has), else the text telling that a cable of the project (20190) or transit (20111)
    /// has it.
    int journalIdRefusal(const CJBSProjectCablePipe& cable, const QString& journalId) const;
    /// What an edit changed of a cable that the transit's frame may depend on.
    struct EditEffect {
        bool diameterChanged = false;
        bool plasticChanged = false;
    };
    /// Writes the values chosen in the edit dialog into `cable` and row `row`, with
    /// `journalId` and `diameter`; what it changed.
    EditEffect applyEdit(int row, CJBSProjectCablePipe* cable,
        const CEditTransitCablePipe::Values& values, const QString& journalId, double diameter);
    /// After the edit of one or several rows: the rule of the frames a transit may take, then,
    /// for a transit of a special modules type, the loss of the frame choices the change made
    /// wrong (ResetFrameChoice).
    void afterEdit(const EditEffect& effect);
    void sortRows();
    void updateButtons();
    void markModified();
    /// The rows selected, ascending.
    std::vector<int> selectedRows() const;
    CTransitCableUIItem* rowObject(int row) const;
    /// The combo box whose text field has the focus; null when none.
    QWidget* focusedCombo() const;

    bool m_cables;
    CDRNStorage* m_storage;
    std::vector<std::unique_ptr<CTransitCableUIItem>> m_items;
    CColorList* m_list = nullptr;
    CTransitCablesSelectDlg* m_pane = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_next = nullptr;
};

#endif
