/*
 * Sets up the guarded Qt application, its message prompts and the program object, then runs it if
 * initialisation succeeds.
 */
#include "app/CDRNApp.h"
#include "fw/GuardedApplication.h"
#include "fw/WidgetMessageService.h"
#include "ui/controls/CApplyChangesDlg.h"

int main(int argc, char* argv[])
{
    fw::GuardedApplication qt(argc, argv);
    fw::WidgetMessageService prompts(&CApplyChangesDlg::Ask);
    CDRNApp app(QApplication::arguments());
    return app.InitInstance() ? app.Run() : app.ExitInstance();
}
