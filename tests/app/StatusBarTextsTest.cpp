// The status bar's message through what a person does: it tells of the selected node of the
// active project window, comes back after the menus and the reference books, follows the
// window left when another closes, and says nothing once no project is open.
#include "ProjectTreeFixture.h"

#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "model/CJBSProject.h"
#include "platform/StringTable.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/dialogs/CCategoriesDlg.h"
#include "ui/dialogs/CMarksDlg.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QCoreApplication>
#include <QStatusBar>
#include <QTest>

namespace {

using namespace ProjectTreeNodes;

class StatusBarTexts : public ProjectTreeFixture {
protected:
    QString shownText() const { return mainFrame().statusBar()->currentMessage(); }

    /// The project node's text for a project of `transits` transits.
    static QString projectText(int transits) { return StringTable::text(11786).arg(transits); }

    /// Clicks the project node of the tree of `document`.
    static void clickProjectNode(CDRNDoc* document)
    {
        CProjectTreeView* view = treeOf(document);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->topLevelItem(0)).center());
        QCoreApplication::processEvents();
    }
};

TEST_F(StatusBarTexts, TellOfTheActiveProjectAfterTheBooksAndAWindowClosedAndNothingWithoutOne)
{
    addTransits({ QStringLiteral("Ввод ЩР-14, подвал"), QStringLiteral("Ввод 7/2"), QStringLiteral("КВ-3 (насосная)"),
                  QStringLiteral("Щит ЩО-1") });
    clickProjectNode(document);
    ASSERT_EQ(shownText(), projectText(4));

    // The reference books, each opened from the menu and closed again.
    ScriptedDialogs dialogs;
    dialogs.handleNext<CCategoriesDlg>([](CCategoriesDlg& dialog) { dialog.OnCancel(); });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainFrame(), { QStringLiteral("Справочники"), QStringLiteral("Кабели"), QStringLiteral("Категории ...") }));
    EXPECT_EQ(shownText(), projectText(4)) << "after the categories book";
    dialogs.handleNext<CMarksDlg>([](CMarksDlg& dialog) { dialog.OnCancel(); });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainFrame(), { QStringLiteral("Справочники"), QStringLiteral("Трубы"), QStringLiteral("Марки ...") }));
    EXPECT_EQ(shownText(), projectText(4)) << "after the marks book";
    EXPECT_EQ(dialogs.runs(), 2);

    // A second, empty project in front; the first one is closed from behind it.
    CDRNDoc* second = openNewProject();
    ASSERT_TRUE(second);
    EXPECT_EQ(shownText(), projectText(0));
    clickProjectNode(document);
    ASSERT_EQ(shownText(), projectText(4));
    closeAskedToSave(document, project.GetName());
    ASSERT_EQ(documents(), QList<CDRNDoc*> { second });
    EXPECT_EQ(shownText(), projectText(0)) << "the project left, not the one closed";

    closeWindow(second);
    ASSERT_TRUE(documents().isEmpty());
    EXPECT_EQ(shownText(), QString()) << "no project is open";
}

} // namespace
