#include "fw/CMDIFrameWnd.h"
#include "fw/CWinApp.h"
#include "fw/WidgetMessageService.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication qt(argc, argv);
    fw::WidgetMessageService prompts;
    fw::CWinApp app(QStringLiteral("KVX"));
    auto frame = std::make_unique<fw::CMDIFrameWnd>();
    frame->setWindowTitle(QStringLiteral("KVX"));
    frame->resize(1024, 768);
    if (!frame->LoadFrame())
        return 1;
    frame->show();
    app.SetMainWnd(std::move(frame));
    return app.Run();
}
