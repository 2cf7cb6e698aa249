/*
 * A form adds two steps to its life as a view: the base handles activation before the menu
 * changes, and control texts are fitted before Qt handles showing.
 */
#include "fw/CFormView.h"

#include "fw/FittedTexts.h"
#include "fw/PageMenu.h"

namespace fw {

CFormView::CFormView(QWidget* parent)
    : QWidget(parent)
    , CView(this)
{
}

void CFormView::OnActivateView(bool activate, CView* activateView, CView* deactiveView)
{
    CView::OnActivateView(activate, activateView, deactiveView);
    if (activate)
        ShowPageMenu(*this, 0);
}

void CFormView::showEvent(QShowEvent* event)
{
    FitControlTexts(this);
    QWidget::showEvent(event);
}

} // namespace fw
