#include "DrawingPagesFixture.h"

#include "GridCables.h"
#include "DrawingFiles.h"

#include "fw/CWinApp.h"
#include "fw/CMenu.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/ProgramFolder.h"
#include "support/UserActions.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>

void DrawingPagesFixture::SetUp()
{
    SettingsPageFixture::SetUp();
    DrawingFiles::installStrokeFonts();
    ASSERT_EQ(DrawingFiles::writeSheetFrames(programFolder().toStdString()), "");
}

CJBSTransit* DrawingPagesFixture::addDrawnTransit(const QString& name, int cables, int first, const QString& frameClass)
{
    CDatabaseId classId;
    CDatabaseId material;
    EXPECT_TRUE(GridCables::findFrameClass(app->GetStorage(), frameClass, classId, material));
    const std::vector<double> diameters = GridCables::diameters(app->GetStorage(), classId);
    EXPECT_FALSE(diameters.empty());
    CJBSTransit* transit = document->CreateNewTransit();
    if (!transit || diameters.empty())
        return nullptr;
    transit->SetName(name);
    for (int c = 0; c < cables; ++c) {
        CJBSProjectCablePipe* cable = project->NewCablePipe();
        cable->SetDiameter(diameters[(first + c * 3) % diameters.size()]);
        transit->AddCablePipe(cable);
    }
    CJBSTransit_Serializator mapper(app->GetStorage(), transit);
    EXPECT_TRUE(mapper.ChooseFrame(classId, /*sequential=*/true, /*solid=*/false, /*fill=*/true));
    EXPECT_TRUE(mapper.PutCablesIntoModules());
    EXPECT_EQ(DrawingFiles::write(app->GetStorage(), *transit, programFolder().toStdString()), "");
    document->RefreshProjectTree(false);
    return transit;
}

void DrawingPagesFixture::clickButton(int id)
{
    UserActions::clickToolBarButton(mainWindow(), id);
}

bool DrawingPagesFixture::isButtonEnabled(int id)
{
    fw::CWinApp::instance()->OnIdle(0);
    for (QToolBar* bar : mainWindow().findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        for (QAction* action : bar->actions()) {
            if (fw::CMenu::commandId(action) == id)
                return action->isEnabled();
        }
    }
    ADD_FAILURE() << "no visible button " << id;
    return false;
}

std::shared_ptr<bool> DrawingPagesFixture::printNextIntoFile(const QString& pdf)
{
    auto shown = std::make_shared<bool>(false);
    // Looks for the dialog until it shows (a click may run the event loop before it opens),
    // for five seconds at most.
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, shown, pdf] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* printerDialog = qobject_cast<QPrintDialog*>(window);
            if (!printerDialog || !printerDialog->isVisible())
                continue;
            *shown = true;
            if (auto* file = printerDialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                file->setText(pdf);
            printerDialog->printer()->setOutputFileName(pdf);
            printerDialog->accept();
        }
        if (*shown || ++*tries == 500)
            timer->deleteLater();
    });
    timer->start(10);
    return shown;
}
