#include "app/CDRNApp.h"
#include "fw/WidgetMessageService.h"
#include "ui/controls/CApplyChangesDlg.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qt(argc, argv);
    fw::WidgetMessageService prompts(&CApplyChangesDlg::Ask);
    CDRNApp app(QApplication::arguments());
    return app.InitInstance() ? app.Run() : app.ExitInstance();
}
