#ifndef KVX_UI_DIALOGS_CDRAWINGDESIGNCONFIGPROPPAGE_H
#define KVX_UI_DIALOGS_CDRAWINGDESIGNCONFIGPROPPAGE_H

#include "fw/CPropertyPage.h"

class CAutoDesignPropSheet;
class CVGPStatic;
class QCheckBox;
class QComboBox;

/// The auto-design page of the drawing: the sheet frame of the transits' drawings, chosen
/// among the files of the folder "drawing_frames" and previewed, and whether the drawing
/// shows the transit's name. Every change is stored at once.
class CDrawingDesignConfigPropPage : public fw::CPropertyPage {
    Q_OBJECT
public:
    enum : int { FrameBorderList = 11516, ShowTransitNameBox = 11530 };

    explicit CDrawingDesignConfigPropPage(CAutoDesignPropSheet* sheet);

    /// Creates the preview.
    bool OnInitDialog() override;
    /// Lists the sheet frames, selects the sheet's frame (the first one when it is no longer
    /// there, the sheet's frame staying as it was) and previews the selected one.
    bool OnSetActive() override;

    /// The sheet-frame drawing shown; null before the page was first shown.
    CVGPStatic* GetPreview() const { return m_preview; }

private:
    void FillFrameBorders();
    /// Shows the selected sheet frame without its layers whose names begin with "_" or
    /// "DATA_DRAWING", fitted to the preview; an empty preview when none is selected or the
    /// file cannot be read.
    void ShowFrameBorderPreview();

    CAutoDesignPropSheet* m_sheet;
    QComboBox* m_frameBorders;
    QCheckBox* m_showTransitName;
    CVGPStatic* m_preview = nullptr;
};

#endif
