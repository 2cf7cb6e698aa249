/*
 * Fits the control texts before the base class handles each show of the page.
 */
#include "fw/CPropertyPage.h"

#include "fw/FittedTexts.h"

namespace fw {

CPropertyPage::CPropertyPage(const QString& caption)
    : m_caption(caption)
{
}

void CPropertyPage::showEvent(QShowEvent* event)
{
    FitControlTexts(this);
    QWidget::showEvent(event);
}

} // namespace fw
