#ifndef KVX_FW_CFORMVIEW_H
#define KVX_FW_CFORMVIEW_H

#include "fw/CView.h"
#include "fw/DialogUnits.h"

#include <QWidget>

namespace fw {

/// A view whose controls are laid out like a dialog: children placed at fixed positions in
/// dialog units (MapDialogRect()), kept in place on resize by anchoring (CMoveableCtl,
/// CResizableCtl) from resizeEvent(). Forms that edit the model also implement CDRNForm.
class CFormView : public QWidget, public CView {
    Q_OBJECT
public:
    explicit CFormView(QWidget* parent = nullptr);

    /// A rectangle of the form's layout, in dialog units of this form, in pixels.
    QRect MapDialogRect(const QRect& rect) const { return DialogUnits::of(this).MapDialogRect(rect); }

    /// A form shown in a project window's right pane brings no menu of its own: becoming the
    /// active view, it shows the project menu in place of the menu of the page shown before
    /// it (ShowPageMenu). A form with a menu of its own sets it after this.
    void OnActivateView(bool activate, CView* activateView, CView* deactiveView) override;

protected:
    /// Fits the texts of the placed controls (FitControlTexts()) each time the form shows.
    void showEvent(QShowEvent* event) override;
};

} // namespace fw

#endif
