#include "app/CDRNStatusBar.h"

#include "fw/CFrameWnd.h"
#include "fw/ControlId.h"
#include "fw/CWinApp.h"
#include "platform/StringTable.h"

#include <QLabel>

namespace {

const int extraPaneId = 10737;
const int extraPaneWidth = 100;

} // namespace

CDRNStatusBar::CDRNStatusBar()
    : m_extraPane(new QLabel(StringTable::text(extraPaneId)))
{
    m_extraPane->setFixedWidth(extraPaneWidth);
    // The active view gives the pane its text through the update of this id.
    fw::setControlId(m_extraPane, extraPaneId);
    addPermanentWidget(m_extraPane);
    m_extraPane->hide();
    // The pages write their texts as the bar's message; the last of them is kept.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (!m_showingTip)
            m_pageText = text;
    });
}

void CDRNStatusBar::ShowStatusTip(const QString& tip)
{
    m_showingTip = true;
    showMessage(tip.isEmpty() ? m_pageText : tip);
    m_showingTip = false;
}

void CDRNStatusBar::ShowExtraPane(bool show)
{
    this->show();
    m_extraPane->setVisible(show);
    if (fw::CWinApp* app = fw::CWinApp::instance())
        app->OnIdle(0);
}
