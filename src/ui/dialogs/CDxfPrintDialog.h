#ifndef KVX_UI_DIALOGS_CDXFPRINTDIALOG_H
#define KVX_UI_DIALOGS_CDXFPRINTDIALOG_H

#include "fw/CDialog.h"

#include <QSizeF>

#include <array>

class CTransparentBitmapButton;
class QCheckBox;
class QComboBox;
class QPrinter;

/// The options of a drawing's print job, asked before the printer's own dialog: whether the
/// sheet is scaled to one of the ISO 216 A formats (and which), else printed at its own
/// size; the printer set-up, whose button turns red while the printer's paper is turned the
/// other way than the drawing. A chosen format is shown in red while it is turned the other
/// way than the drawing.
class CDxfPrintDialog : public fw::CDialog {
    Q_OBJECT
public:
    /// Control ids (also the object names).
    enum : int { FitCheck = 11525, FormatCombo = 11519, SetupButton = 1025 };

    /// A paper format: the string id of its name, its size in millimetres, and whether it
    /// is turned (wider than high).
    struct PaperFormat {
        int nameId;
        int width;
        int height;
        bool landscape;
    };
    /// A4 to A0, each upright and then turned.
    static const std::array<PaperFormat, 10>& Formats();
    /// Whether paper turned as `paperLandscape` goes against a drawing turned as
    /// `drawingLandscape`.
    static bool IsOrientationMismatch(bool paperLandscape, bool drawingLandscape)
    {
        return paperLandscape != drawingLandscape;
    }

    /// `printer` (not owned) is the job's, which the set-up changes.
    CDxfPrintDialog(bool drawingIsLandscape, bool fitInitially, QPrinter* printer, QWidget* parent = nullptr);

    /// The index of the chosen format in Formats(); -1 when the sheet keeps its own size.
    int GetSelectedFormat() const { return m_selectedFormat; }
    /// The chosen format's size in millimetres; empty when none is chosen.
    QSizeF GetSelectedSize() const;
    /// Whether the set-up button shows the orientation warning.
    bool IsSetupWarning() const { return m_setupWarning; }

    bool OnInitDialog() override;

private:
    void OnFitFormatClicked();
    void OnFormatSelected();
    void OnSetupClicked();
    /// The set-up button's pictures by the printer's paper orientation.
    void UpdateSetupButton();
    /// The format box's text colour by the chosen format's orientation.
    void updateFormatColours();

    QCheckBox* m_fit;
    QComboBox* m_formats;
    CTransparentBitmapButton* m_setup;
    QPrinter* m_printer;
    bool m_drawingIsLandscape;
    bool m_fitInitially;
    int m_selectedFormat = -1;
    bool m_setupWarning = false;
};

#endif
