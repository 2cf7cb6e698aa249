#ifndef KVX_UI_DIALOGS_CABLEENTRYFIELDS_H
#define KVX_UI_DIALOGS_CABLEENTRYFIELDS_H

#include "db/CDatabaseId.h"

#include <QObject>
#include <QString>

#include <optional>

class CCableTypesCB;
class CComboCompletion;
class CDRNStorage;
class CJBSCablesType;
class CJBSProject;
class CJBSProjectCablePipe;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QPushButton;
class QSpinBox;
class QWidget;

/// The fields in which a person describes a cable, or a pipe, of a transit: its journal id
/// (completed from the project's journal), category, mark of that category, cable type
/// (cables), diameter, plastic flag (pipes) and, where new cables are made, their count; and
/// the "..." buttons of the reference books. The fields are made for one kind, children of
/// the given parent, which lays them out.
///
/// A chosen category offers its active marks (for cables without category, the marks
/// without one; for pipes without category, none). A chosen mark fixes the diameter, which
/// is then shown and cannot be changed. The diameters offered are the standard ones; another
/// one is inserted at the top.
class CableEntryFields : public QObject {
    Q_OBJECT
public:
    /// Control ids of the fields; 0 for a field the owner does not want.
    struct Ids {
        int journalId;
        int category;
        int mark;
        int cablesType;
        int diameter;
        int count;
        int plastic;
        int categoriesButton;
        int marksButton;
        int cablesTypesButton;
    };
    /// The ids of the entry pane and of the add dialog.
    static const Ids entryIds;

    /// `storage` is not owned; the cable-type field and its button exist only for cables, the
    /// plastic box only for pipes.
    CableEntryFields(bool cables, CDRNStorage* storage, const Ids& ids, QWidget* parent);

    /// Picking, typing and clearing a journal id and changing the count as where new cables
    /// are made: see OnJournalIdSelected(), OnJournalIdEdited(), UpdateCountState() and
    /// OnCountChanged().
    void ConnectJournalAndCount();

    bool IsCables() const { return m_cables; }
    /// The project whose journal, categories, marks and cable types are offered.
    void SetProject(CJBSProject* project) { m_project = project; }
    CJBSProject* GetProject() const { return m_project; }

    /// The categories of the kind after an empty entry; selects the one of `text`, else the
    /// empty entry.
    void FillCategories(const QString& text);
    /// The marks the selected category offers, after an empty entry; none selected. For pipes
    /// without category, the standard diameters are offered again.
    void FillMarks();
    /// The standard diameters, or the selected mark's diameter; the diameter field is enabled
    /// only without a mark.
    void OnMarkChanged();
    /// The project's cable types in the book's order, after an empty entry; none selected.
    void FillCablesTypes();
    /// The journal ids of the project's cables of the kind, ascending, after an empty entry.
    void FillJournalIds();
    /// The categories, marks, cable types, diameters and journal ids, with nothing chosen.
    void FillLists();

    /// Shows the values of `cable`: its mark's category (else its own), the marks of that
    /// category with its mark, its type, its diameter and, for pipes, its plastic flag.
    void ShowValues(const CJBSProjectCablePipe& cable);
    /// Picks the journal entry now selected: its values shown and fixed, the count 1; the
    /// empty entry frees and clears the fields.
    void OnJournalIdSelected();
    /// After the person edited the journal id: a text of no project cable frees the fields.
    void OnJournalIdEdited();
    /// The count can change only while no journal id is given; it is then 1.
    void UpdateCountState();
    /// A count above 1 clears the journal id, whose field is enabled only for a count of 1.
    void OnCountChanged();
    /// "3.00", every empty entry, no journal id, count 1.
    void ClearEntry();
    /// Enables or disables the fields of the values (not the journal id or the count).
    void EnableValueFields(bool enable);

    /// The values chosen: record ids (null for the empty entry or none), the type object
    /// (null for none), the project cable of the selected journal entry (null for none).
    CDatabaseId GetMarkId() const;
    CDatabaseId GetCategoryId() const;
    CJBSCablesType* GetCablesType() const;
    CJBSProjectCablePipe* GetJournalCable() const;
    QString GetJournalIdText() const;
    QString GetDiameterText() const;
    /// The count; 1 without a count field.
    int GetCount() const;
    /// The count as its field shows it; empty when the text is no count from 1 to the
    /// largest, refused then with the message that says so (stop icon).
    std::optional<int> ShownCount() const;
    /// Whether the person gave anything of a new cable: a journal id, category, mark, type,
    /// plastic flag, or a diameter other than the one the list starts with (or that one,
    /// chosen); else false, after the message that says what to give (stop icon).
    bool EntryGiven() const;
    bool IsPlastic() const;

    /// The fields as the labelled rows of a dialog, in the order journal id, count, category,
    /// mark, cable type, diameter, plastic.
    QFormLayout* MakeFormLayout(QWidget* parent);
    /// Each "..." button runs its book and then fills its list again, the categories with
    /// the entry of `*categoryText` and the marks with the entry of `*markText` selected (read
    /// at the click; the texts belong to the caller and outlive the fields).
    void RefillAfterBooks(const QString* categoryText, const QString* markText);

    /// Selects the entry of `combo` whose text is `text`, else entry 0.
    static void SelectText(QComboBox* combo, const QString& text);
    /// Tells message `textId` (stop icon) about the value of `field`, refused at OK, and
    /// puts the focus on the field with its text selected, to be typed again; false, for a
    /// dialog's OK check.
    static bool RefuseField(QComboBox* field, int textId);
    /// For a dialog's OK check: whether the typed diameter is one a cable or pipe can have;
    /// else false, refused with message 20103 (RefuseField). A disabled field passes: it
    /// shows the diameter of the chosen mark or journal entry, known or not.
    bool DiameterPasses() const;
    /// `combo` and its "..." `button` (none when null) in one widget for a layout cell.
    static QWidget* WithButton(QWidget* combo, QWidget* button, QWidget* parent);

    /// Runs the reference book of the categories, marks or cable types of the kind.
    void RunCategoriesBook();
    void RunMarksBook();
    void RunCablesTypesBook();

    CComboCompletion* journalId;
    QComboBox* category;
    QComboBox* mark;
    CCableTypesCB* cablesType;
    QComboBox* diameter;
    QSpinBox* count;
    QCheckBox* plastic;
    QPushButton* categoriesButton;
    QPushButton* marksButton;
    QPushButton* cablesTypesButton;

private:
    bool m_cables;
    CDRNStorage* m_storage;
    CJBSProject* m_project = nullptr;
    /// The person chose or typed a diameter since the entry was last cleared.
    bool m_diameterChosen = false;
};

#endif
