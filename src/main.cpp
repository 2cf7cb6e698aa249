#include "app/CDRNApp.h"
#include "fw/WidgetMessageService.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qt(argc, argv);
    fw::WidgetMessageService prompts;
    CDRNApp app(QApplication::arguments());
    return app.InitInstance() ? app.Run() : app.ExitInstance();
}
