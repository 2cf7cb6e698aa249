#ifndef KVX_UI_VIEWS_CTRANSITCONFIGFORM_H
#define KVX_UI_VIEWS_CTRANSITCONFIGFORM_H

#include "catalogue/CDRNCustomCfgs.h"
#include "design/CJBSPackingPlan.h"
#include "ui/dialogs/CTransitForm.h"

class CDRNStorage;
class CFramePropDlg;
class CSleevesModulesPropSheet;

/// The page of a transit's components: the frame properties above (class, type, material,
/// configuration, standard configuration) and the place of the sleeves and modules below.
/// The two share the page's growth in height equally and never become smaller than at
/// first. Every choice goes into the transit at once and marks it and the document
/// modified; leaving the page stores the frame's catalogue sizes and places what the frame
/// demands in fixed places.
class CTransitConfigForm : public CTransitForm {
    Q_OBJECT
public:
    /// Control ids of the captions.
    enum : int {
        FrameCaption = 20038,
        ComponentsCaption = 20071,
        SleevesModulesCaption = 20072,
        FrameHintCaption = 20159
    };

    /// The page reads the catalogue of `storage` (not owned).
    explicit CTransitConfigForm(CDRNStorage* storage);
    ~CTransitConfigForm() override;

    /// Fills the frame properties from `object` when it is a transit; nothing otherwise.
    void LoadFromModel(CJBSObject* object) override;
    /// The frame's sizes, section sizes and weight from the catalogue; a transit of one cable
    /// or pipe takes its plastic flag; a complete frame gets its special-position modules and
    /// compression units, and with `hint` 0 every open project has its cables re-checked
    /// against their modules. Nothing without a transit.
    void SaveToModel(int hint) override;
    void ResetForm() override;
    /// The page exchanges no data of its own with the cables: nothing is read again.
    int CablesPipesDiamsRefresh() override;

    /// After a change of frame type, configuration or anything else of the frame: the EMC
    /// level follows the modules type, the sleeves and modules follow the frame, then the
    /// document learns of the change.
    void OnFrameChanged();
    /// After a change of frame class: the sleeves and modules follow it, then the document
    /// learns of it.
    void OnFrameClassChanged();

    CFramePropDlg* GetFrameDialog() const { return m_frameDialog; }
    CSleevesModulesPropSheet* GetSleevesModulesSheet() const { return m_sheet; }

private:
    /// Cables were added to a transit of special modules type: the frame is read again.
    void OnSpecialCablesAdded();

    CDRNStorage* m_storage;
    CDRNCustomCfgs m_frameQueries;
    CJBSPackingPlan m_packingPlan;
    CFramePropDlg* m_frameDialog;
    CSleevesModulesPropSheet* m_sheet;
};

#endif
