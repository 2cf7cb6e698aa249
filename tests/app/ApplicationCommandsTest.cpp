#include "DocumentFixture.h"

#include "app/CChildFrame.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSProject.h"
#include "ui/dialogs/COpenProjectDlg.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

namespace {

class ApplicationCommandsTest : public DocumentFixture {
protected:
    /// Stores the project of `document` under `name`.
    void store(CDRNDoc* document, const QString& name)
    {
        answerSaveDialog(name);
        ASSERT_TRUE(document->DoFileSave());
    }

    /// Runs the open command, choosing the projects named `names` in its list.
    void openFromList(const QStringList& names)
    {
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<COpenProjectDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            chooser.stop();
            for (const QString& name : names)
                dialog->list()->findItems(name, Qt::MatchExactly, 1).front()->setSelected(true);
            dialog->OnOK();
        });
        chooser.start(10);
        EXPECT_TRUE(app->GetMainWnd()->routeCommand(fw::IdFileOpen));
        EXPECT_FALSE(chooser.isActive()) << "the open command shows the project list";
    }
};

TEST_F(ApplicationCommandsTest, OpenBringsUpTheWindowOfAnOpenProjectAndOpensTheOthersOnce)
{
    CDRNDoc* harbour = onlyDocument();
    ASSERT_TRUE(harbour);
    store(harbour, QStringLiteral("Harbour"));
    CDRNDoc* bridge = app->OpenProjectById(CDatabaseId(), QString());
    ASSERT_TRUE(bridge);
    store(bridge, QStringLiteral("Bridge"));
    const CDatabaseId bridgeId = bridge->GetProject()->GetId();
    closeWindow(bridge);
    ASSERT_EQ(documents().size(), 1);

    openFromList({ QStringLiteral("Harbour"), QStringLiteral("Bridge") });
    ASSERT_EQ(documents().size(), 2);
    CChildFrame* bridgeWindow = app->FindFrameByProjectId(bridgeId);
    ASSERT_TRUE(bridgeWindow);
    EXPECT_EQ(documents().back()->GetProject()->GetName(), QStringLiteral("Bridge"));

    // Already open: choosing it again opens nothing and brings its window up.
    EXPECT_EQ(app->GetMainWnd()->GetActiveDocument(), documents().back());
    openFromList({ QStringLiteral("Harbour") });
    EXPECT_EQ(documents().size(), 2);
    EXPECT_EQ(app->GetMainWnd()->GetActiveDocument(), harbour);
    EXPECT_NE(app->FindFrameByProjectId(bridgeId), nullptr);
}

} // namespace
