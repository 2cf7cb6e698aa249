/*
 * Loads a drawing and paints it in monochrome through a painter kept for the control's lifetime.
 * Each paint lends that painter a QPainter, draws the entities and paints the border last, over
 * them. Resizing fits the view again, while loading leaves fitting to the caller.
 */
#include "cad/gui/CVGPStatic.h"

#include "cad/gui/CVGPPainter.h"
#include "cad/gui/RefusedDrawingReport.h"
#include "picture/SunkenBorder.h"

#include <QPainter>

#include <algorithm>

CVGPStatic::CVGPStatic(QWidget* parent) : QFrame(parent) {
    CreatePainter();
    m_painter->SetOffset(RVector(5, 5, 0, true));
    SetDocument(&m_drawing);
}

int CVGPStatic::GetViewWidth() const {
    // The 10 pixels are the painter's offset of 5 at both edges; a control narrower than that
    // gives 0, not a negative size.
    return std::max(contentsRect().width() - 10, 0);
}

int CVGPStatic::GetViewHeight() const {
    return std::max(contentsRect().height() - 10, 0);
}

RPainter* CVGPStatic::CreatePainter() {
    if (!m_painter) {
        m_painter = std::make_unique<CVGPPainter>();
        SetColorMode(4);
    }
    return m_painter.get();
}

void CVGPStatic::ClearDrawing() {
    m_drawing.Clear();
    Repaint();
}

bool CVGPStatic::LoadDrawing(const std::string& path, const std::string& fontName) {
    m_drawing.Clear();
    RFileImporter::Refusal refusal = RFileImporter::Refusal::None;
    if (!m_drawing.ImportFile(path, fontName, &refusal)) {
        // Nothing of what a failed or refused read stored is shown.
        m_drawing.Clear();
        Repaint();
        ReportRefusedDrawing(QString::fromStdString(path), refusal);
        return false;
    }
    return true;
}

void CVGPStatic::paintEvent(QPaintEvent*) {
    QPainter device(this);
    const QRect r = rect();
    device.fillRect(r, Qt::white);
    auto* painter = static_cast<CVGPPainter*>(CreatePainter());
    painter->SetDeviceContext(&device);
    DrawAllEntities();
    // The QPainter is local to this call, so it must be detached before it goes.
    painter->SetDeviceContext(nullptr);
    PaintSunkenBorder(device, r, palette());
}

void CVGPStatic::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    FitToWindow(false, true);
}
