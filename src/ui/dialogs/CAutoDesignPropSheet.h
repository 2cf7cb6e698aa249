#ifndef KVX_UI_DIALOGS_CAUTODESIGNPROPSHEET_H
#define KVX_UI_DIALOGS_CAUTODESIGNPROPSHEET_H

#include "design/auto/AutoDesignChoice.h"
#include "fw/CPropertySheet.h"
#include "ui/dialogs/AutoDesignDefaults.h"

#include <QRect>
#include <QString>

class CAutoDesign;
class CAutoPlanDesignConfigPropPage;
class CDRNStorage;
class CDrawingDesignConfigPropPage;
class CFrameDesignConfigPropPage;
class CJBSProject;
class CJBSTransit;
class CModulesDesignConfigPropPage;

/// The pages of the auto-design dialog: frames and sleeves, module selection, module
/// placement and the drawing. The sheet holds the working copy of every choice; the pages
/// read and write it, and the dialog copies it out when the user confirms.
///
/// The design steps start from the application's default design word, the diameter rule,
/// the upper deviation and the EMC level from the project's settings.
class CAutoDesignPropSheet : public fw::CPropertySheet {
    Q_OBJECT
public:
    /// `project` is not owned and must not be null; `transit` is the one transit to design,
    /// null when the whole project is designed. The pages are added by the dialog.
    CAutoDesignPropSheet(CDRNStorage* storage, CJBSProject* project, CJBSTransit* transit,
        const AutoDesignDefaults& defaults, CAutoDesign* dialog);
    ~CAutoDesignPropSheet() override;

    /// Adds the four pages in their order; they go with the sheet.
    void SetPages(CFrameDesignConfigPropPage* frames, CModulesDesignConfigPropPage* modules,
        CAutoPlanDesignConfigPropPage* placement, CDrawingDesignConfigPropPage* drawing);

    /// Takes the design steps from the application's default design word, then shows the
    /// first page.
    bool OnInitDialog() override;
    /// Puts the sheet at `rect` (left, top, width, height in dialog units), its tabs filling
    /// it, and activates the first page. False when the sheet has no tabs.
    bool Place(const QRect& rect);
    void SetFrameBorder(const QString& frameBorder) { choice.frameBorder = frameBorder; }
    /// `percent` when it lies in 1 to 99, else 0 (no deviation).
    static int deviationInRange(int percent) { return percent >= 1 && percent <= 99 ? percent : 0; }

    /// The dialog's restrictions on the products.
    bool IsEmcRequired() const;
    bool IsExRequired() const;
    bool IsFireResistanceRequired() const;

    /// When the frames (modules) page is the active page, it stores its controls now. The
    /// other two pages store every change at once.
    void FlushFramePage();
    void FlushModulesPage();

    CDRNStorage* GetStorage() const { return m_storage; }
    CJBSProject* GetProject() const { return m_project; }
    CJBSTransit* GetTransit() const { return m_transit; }
    const AutoDesignDefaults& GetDefaults() const { return m_defaults; }

    // The working copy of the choices.

    /// Classes, materials and sleeves of both kinds of transit, placement type, filling,
    /// EMC level, sheet frame and the transit-name option. The restrictions of the choice
    /// are the dialog's and are not kept here.
    AutoDesignChoice choice;
    bool selectFrame = false;
    bool selectModules = false;
    bool placeModules = false;
    /// True: a cable's diameter must lie in the middle of the module's range; false: the
    /// diameter plus the upper deviation must not exceed the module's maximum.
    bool middleOfRange = true;
    /// Allowed upper deviation of the diameter in percent, 1 to 99; 0 for none.
    int upperDeviation = 0;

private:
    CDRNStorage* m_storage;
    CJBSProject* m_project;
    CJBSTransit* m_transit;
    AutoDesignDefaults m_defaults;
    CAutoDesign* m_dialog;
    CFrameDesignConfigPropPage* m_framePage = nullptr;
    CModulesDesignConfigPropPage* m_modulesPage = nullptr;
};

#endif
