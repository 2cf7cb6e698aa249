#ifndef KVX_UI_DIALOGS_CEDITTRANSITCABLEPIPE_H
#define KVX_UI_DIALOGS_CEDITTRANSITCABLEPIPE_H

#include "db/CDatabaseId.h"
#include "fw/CDialog.h"

#include <QString>

#include <optional>

class CableEntryFields;
class CDRNStorage;
class CJBSCablesType;
class CJBSTransit;
class QPushButton;

/// Asks for the values of one cable or pipe, or the values that several share: journal id
/// (index), category, mark, cable type (cables), diameter and plastic flag (pipes). Changes
/// nothing itself: the caller reads the results after OK. With several rows the index
/// cannot be given. Confirming the index of a project cable takes over that cable's values;
/// choosing no mark gives the diameter back to the one the dialog was given.
///
/// Controls: the index (20022), category (20021), mark (20019), cable type (20184),
/// diameter (20024), plastic (15044), the books (20117, 20118, 20183), OK (1).
class CEditTransitCablePipe : public fw::CDialog {
    Q_OBJECT
public:
    /// The values the dialog starts from and, after OK, gives back.
    struct Values {
        QString markText;
        QString categoryText;
        QString diameterText;
        QString journalIdText;
        /// Empty for pipes that differ in it: each keeps its own unless the box is changed.
        std::optional<bool> plastic = false;
        CJBSCablesType* cablesType = nullptr;
        /// After OK only: the record ids of the chosen entries, null for the empty entry.
        CDatabaseId markId;
        CDatabaseId categoryId;
    };

    /// `transit`'s project gives the journal and the reference books; `storage` and
    /// `transit` are not owned.
    CEditTransitCablePipe(CDRNStorage* storage, CJBSTransit* transit, bool cables,
        const Values& values, bool severalRows, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    const Values& GetValues() const { return m_values; }
    CableEntryFields* GetFields() const { return m_fields; }
    QPushButton* okButton() const { return m_ok; }

private:
    /// The marks of the category shown, with the entry of `markText` selected (else the empty
    /// one), and the diameter they give.
    void showMarks(const QString& markText);
    /// Selects the diameter the dialog was given, inserting it at the top when the list
    /// lacks it.
    void showGivenDiameter();
    void OnJournalIdSelected();

    bool m_severalRows;
    Values m_values;
    CableEntryFields* m_fields;
    QPushButton* m_ok;
};

#endif
