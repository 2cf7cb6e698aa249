#ifndef KVX_CAD_GUI_CVGPSTATIC_H
#define KVX_CAD_GUI_CVGPSTATIC_H

#include "cad/graphic/CVGPGraphic.h"
#include "cad/gui/RGraphicView.h"

#include <QFrame>

#include <string>

/// The framed control that shows its own drawing black on white, fitted to the control on
/// every resize, inside a sunken border; the drawing is laid out 5 pixels inside each edge.
class CVGPStatic : public QFrame, public RGraphicView {
public:
    explicit CVGPStatic(QWidget* parent = nullptr);

    int GetViewWidth() const override;
    int GetViewHeight() const override;
    void Repaint() override { repaint(); }
    /// Makes a `CVGPPainter` when there is none and turns monochrome drawing on.
    RPainter* CreatePainter() override;

    /// Empties the drawing and redraws.
    void ClearDrawing();
    /// Replaces the drawing with the file at `path`, its texts in the font `fontName`; on
    /// failure the control shows the empty drawing and answers false, and a drawing the
    /// reader refused is reported to the user. Callers fit the view after a successful load.
    bool LoadDrawing(const std::string& path, const std::string& fontName);

    CVGPGraphic m_drawing;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

#endif
