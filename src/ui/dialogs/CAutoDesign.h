#ifndef KVX_UI_DIALOGS_CAUTODESIGN_H
#define KVX_UI_DIALOGS_CAUTODESIGN_H

#include "design/auto/AutoDesignChoice.h"
#include "fw/CDialog.h"
#include "ui/dialogs/AutoDesignDefaults.h"

#include <QFont>

class CAutoDesignPropSheet;
class CDRNStorage;
class CJBSProject;
class CJBSTransit;
class QCheckBox;
class QLabel;

/// The dialog that opens every auto-design (of the project, of one transit, of the transits
/// of a journal import): the restrictions on the products (EMC, Ex, fire resistance) over the
/// four pages of the design's choices.
///
/// OK stores the choices in the project's settings, in the application's defaults and in the
/// dialog's choice, which the document copies for the design. Cancel stores nothing. The
/// restrictions start cleared at every opening; so do the placement type (sequential) and the
/// filling (spare modules) and the materials. The design steps, classes and sleeves start as
/// last confirmed (the application's defaults).
class CAutoDesign : public fw::CDialog {
    Q_OBJECT
public:
    /// Controls of the dialog.
    enum : int { TitleText = 13999, EmcBox = 13997, ExBox = 13998, FireResistanceBox = 14089 };

    /// `project` is not owned and must not be null; `transit` is the transit to design, null
    /// for the whole project.
    CAutoDesign(CDRNStorage* storage, CJBSProject* project, CJBSTransit* transit,
        const AutoDesignDefaults& defaults);
    ~CAutoDesign() override;

    /// Shows the sheet with its first page and the drawing options last confirmed.
    bool OnInitDialog() override;
    /// Stores the choices (see the class) and ends the dialog with OK.
    void OnOK() override;

    /// A restriction box was clicked: the restriction follows it, and the frames page shows.
    void OnEmcClicked();
    void OnExClicked();
    void OnFireResistanceClicked();

    bool IsEmcRequired() const { return m_choice.emc; }
    bool IsExRequired() const { return m_choice.ex; }
    bool IsFireResistanceRequired() const { return m_choice.fireResistant; }

    /// The choices confirmed with OK.
    const AutoDesignChoice& GetChoice() const { return m_choice; }
    CAutoDesignPropSheet* GetSheet() const { return m_sheet; }

private:
    /// Bold, 30 pixels high, of the sans-serif family.
    static QFont CreateTitleFont();
    void showFramesPage();

    AutoDesignChoice m_choice;
    AutoDesignDefaults m_defaults;
    CJBSProject* m_project;
    QLabel* m_title;
    CAutoDesignPropSheet* m_sheet;
    QFont m_titleFont;
    /// How much wider than the template each column of the frames page is, in dialog units.
    int m_growth;
};

#endif
