/*
 * Finds the application's main window and answers it as this interface by a runtime cast.
 */
#include "ui/dialogs/CIRefreshNotificationManager.h"

#include "fw/CWinApp.h"

CIRefreshNotificationManager* CIRefreshNotificationManager::Current()
{
    fw::CWinApp* app = fw::CWinApp::instance();
    return app ? dynamic_cast<CIRefreshNotificationManager*>(app->GetMainWnd()) : nullptr;
}
