#include "fw/CFormView.h"

namespace fw {

CFormView::CFormView(QWidget* parent)
    : QWidget(parent)
    , CView(this)
{
}

} // namespace fw
