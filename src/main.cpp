#include "app/CDRNApp.h"
#include "app/RightPanePages.h"
#include "fw/CFormView.h"
#include "fw/WidgetMessageService.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qt(argc, argv);
    fw::WidgetMessageService prompts;
    // Until the page classes of the right pane are written, every page is an empty form.
    RightPanePages::Register({6}, {[](int) { return new fw::CFormView; }, {}, [](const fw::CView*, int) { return 6; }});
    CDRNApp app(QApplication::arguments());
    return app.InitInstance() ? app.Run() : app.ExitInstance();
}
