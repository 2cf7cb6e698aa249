/*
 * Sends commands through the main window's routing and checks which project windows and dialogs
 * come of them. A modal dialog holds up the command that shows it, so a timer running in the
 * dialog's own event loop finds and answers it, after which the command returns. The started
 * application, its documents and the answers to the save dialog come from DocumentFixture.
 */
#include "DocumentFixture.h"

#include "app/CChildFrame.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "fw/CommandIds.h"
#include "model/CJBSProject.h"
#include "ui/dialogs/CAboutDlg.h"
#include "ui/dialogs/COpenProjectDlg.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

class ApplicationCommandsTest : public DocumentFixture {
protected:
    /// Stores the project of `document` under `name`.
    void store(CDRNDoc* document, const QString& name)
    {
        // The answer has to be ready before saving, since DoFileSave returns only after the save
        // dialog is dealt with.
        answerSaveDialog(name);
        ASSERT_TRUE(document->DoFileSave());
    }

    /// Runs `command` through the main window; `answer` gets the modal dialog it shows.
    void answerModal(int command, const std::function<void(QWidget*)>& answer)
    {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            // Stopped before answering, so that no later tick answers a second time. The inactive
            // timer is also the sign, checked after the command, that a dialog did appear.
            watch.stop();
            answer(dialog);
        });
        watch.start(10);
        EXPECT_TRUE(app->GetMainWnd()->routeCommand(command));
        EXPECT_FALSE(watch.isActive()) << "the command shows a dialog";
    }

    /// Runs the open command, choosing the projects named `names` in its list.
    void openFromList(const QStringList& names)
    {
        answerModal(fw::IdFileOpen, [&](QWidget* widget) {
            auto* dialog = qobject_cast<COpenProjectDlg*>(widget);
            ASSERT_TRUE(dialog);
            // Project names are looked up in column 1 of the list. Each name has to be there,
            // because front() needs at least one match.
            for (const QString& name : names)
                dialog->list()->findItems(name, Qt::MatchExactly, 1).front()->setSelected(true);
            dialog->OnOK();
        });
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
    // Remembered before the window closes: the window that opens later is found by this id, not by
    // the old document.
    const CDatabaseId bridgeId = bridge->GetProject()->GetId();
    closeWindow(bridge);
    ASSERT_EQ(documents().size(), 1);

    // Harbour is open and Bridge is not, so choosing both must take the count from one to two, not
    // three.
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

TEST_F(ApplicationCommandsTest, AboutShowsTheProgramAndItsVersion)
{
    answerModal(fw::IdAppAbout, [](QWidget* widget) {
        auto* dialog = qobject_cast<CAboutDlg*>(widget);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->nameLabel()->text(), QStringLiteral("KVX"));
        // Compared in full, so a change of version or build number has to be made here too.
        EXPECT_EQ(dialog->versionLabel()->text(), QStringLiteral("Версия 2.0.1 (сборка 23)"));
        dialog->OnOK();
    });
}

TEST_F(ApplicationCommandsTest, CableTypesWithoutAnOpenProjectAreDisabled)
{
    closeWindow(onlyDocument());
    ASSERT_TRUE(documents().isEmpty());
    QTimer watch;
    bool dialogShown = false;
    // Closes a dialog that should not appear, so that a wrongly enabled command fails the test
    // instead of blocking it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogShown = true;
            dialog->close();
        }
    });
    watch.start(10);
    EXPECT_FALSE(app->GetMainWnd()->routeCommand(40014)) << "the book is the active project's";
    EXPECT_FALSE(dialogShown);
    EXPECT_TRUE(documents().isEmpty());
}

} // namespace
