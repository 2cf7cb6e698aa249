#include "fw/CFormView.h"

#include "fw/FittedTexts.h"

namespace fw {

CFormView::CFormView(QWidget* parent)
    : QWidget(parent)
    , CView(this)
{
}

void CFormView::showEvent(QShowEvent* event)
{
    FitControlTexts(this);
    QWidget::showEvent(event);
}

} // namespace fw
