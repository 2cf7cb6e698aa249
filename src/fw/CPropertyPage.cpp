#include "fw/CPropertyPage.h"

namespace fw {

CPropertyPage::CPropertyPage(const QString& caption)
    : m_caption(caption)
{
}

} // namespace fw
