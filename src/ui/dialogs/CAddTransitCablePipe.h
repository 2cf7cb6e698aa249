#ifndef KVX_UI_DIALOGS_CADDTRANSITCABLEPIPE_H
#define KVX_UI_DIALOGS_CADDTRANSITCABLEPIPE_H

#include "db/CDatabaseId.h"
#include "fw/CDialog.h"

#include <QString>

class CableEntryFields;
class CDRNStorage;
class CJBSCablesType;
class CJBSTransit;

/// Asks which cables, or pipes, to add to a transit: a cable of the project's journal picked
/// by its journal id, or new ones described by category, mark, diameter, cable type (cables)
/// or plastic flag (pipes) and their count. Writes nothing into the model: the opener reads
/// the results after OK and makes the cables.
///
/// Controls: category (20095), mark (20090), diameter (20097), journal id (20096), count
/// (20099), cable type (20181), plastic (15044), the books (20117, 20118, 20183), OK (1).
class CAddTransitCablePipe : public fw::CDialog {
    Q_OBJECT
public:
    /// What the person chose.
    struct Results {
        QString markText;
        QString categoryText;
        QString diameterText;
        QString journalIdText;
        int count = 1;
        /// Null for the empty entry or none.
        CDatabaseId markId;
        CDatabaseId categoryId;
        bool plastic = false;
        /// The chosen type; until OK the type the dialog was opened with.
        CJBSCablesType* cablesType = nullptr;
    };

    /// `transit`'s project gives the journal and the reference books; `storage` and
    /// `transit` are not owned.
    CAddTransitCablePipe(CDRNStorage* storage, CJBSTransit* transit, bool cables,
        CJBSCablesType* cablesType, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    /// Valid after OK.
    const Results& GetResults() const { return m_results; }
    CableEntryFields* GetFields() const { return m_fields; }

private:
    Results m_results;
    CableEntryFields* m_fields;
};

#endif
