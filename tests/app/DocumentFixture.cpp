/*
 * Drives the running program's project windows for the tests, as a user would with mouse and
 * dialogs. A constructor puts a database into the sandbox and only then calls restart(), while
 * endRun() or the destructor quits the program, so a second restart() belongs after endRun(). Work
 * on a window goes from the document to its tree, from the tree to a node and from the node to a
 * real mouse click, and the page shown is then looked up among the document's views.
 */
#include "DocumentFixture.h"

#include "app/CDRNDoc.h"
#include "app/CDRNDocTemplate.h"
#include "fw/CFrameWnd.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CView.h"
#include "model/CJBSTransit.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "ui/dialogs/CSleevesModulesPropSheet.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/CTransitConfigForm.h"

#include "ui/dialogs/CSaveProjectDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QDir>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <vector>

DocumentFixture::DocumentFixture()
{
    SharedDatabase::installInto(sandbox);
    restart();
}

DocumentFixture::DocumentFixture(const QString& database)
{
    installDatabase(sandbox, database);
    restart();
}

DocumentFixture::~DocumentFixture()
{
    // The switch is set through the class and not on an object of this test, so a refusal left on
    // would reach the shutdown below and the next test.
    RefusedCommits::refuse(false);
    // After endRun() the program has already been handed over, and a failed start leaves none to
    // quit.
    if (app)
        quit(std::move(app));
    // Objects given to deleteLater() go only when this event is delivered. No event loop runs
    // here, so it is sent by hand, while the sandbox still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DocumentFixture::restart()
{
    app = sandbox.start({QStringLiteral("kvx"), QStringLiteral("/s")});
    // When this fails during construction, googletest runs neither SetUp() nor the test body, so
    // they need not check `app` again.
    ASSERT_TRUE(app);
}

void DocumentFixture::endRun()
{
    // The main window is closed while `app` still holds the program; the next line gives it away.
    app->GetMainWnd()->close();
    quit(std::move(app));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CDRNDocTemplate& DocumentFixture::docTemplate() const
{
    return *app->GetDocTemplate();
}

QList<CDRNDoc*> DocumentFixture::documents() const
{
    QList<CDRNDoc*> result;
    for (fw::CDocument* document : docTemplate().GetDocuments())
        result.append(dynamic_cast<CDRNDoc*>(document));
    return result;
}

CDRNDoc* DocumentFixture::onlyDocument() const
{
    const QList<CDRNDoc*> open = documents();
    // ASSERT_EQ would need a void function. With two documents open the failure is recorded and
    // the first one is still returned; with none the result is null.
    EXPECT_EQ(open.size(), 1);
    return open.isEmpty() ? nullptr : open.front();
}

void DocumentFixture::closeWindow(CDRNDoc* document)
{
    auto* frame = dynamic_cast<fw::CMDIChildWnd*>(document->GetViews().front()->GetParentFrame());
    ASSERT_TRUE(frame);
    frame->subWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DocumentFixture::closeAskedToSave(CDRNDoc* document, const QString& name)
{
    // The question comes up inside closeWindow(), so its answer has to be queued beforehand.
    prompts.answerMessage(MessageService::Answer::No);
    // Earlier messages stay in the list, so the count is compared with this one: after 2 messages
    // there must be exactly 3.
    const qsizetype asked = prompts.messages().size();
    closeWindow(document);
    ASSERT_EQ(prompts.messages().size(), asked + 1);
    EXPECT_EQ(prompts.messages().back().text, StringTable::text(61699).arg(name));
}

CProjectTreeView* DocumentFixture::treeOf(const CDRNDoc* document)
{
    for (fw::CView* view : document->GetViews()) {
        if (auto* found = dynamic_cast<CProjectTreeView*>(view))
            return found;
    }
    return nullptr;
}

QTreeWidgetItem* DocumentFixture::nodeIn(const CProjectTreeView* view, int type, const CJBSObject* object)
{
    for (QTreeWidgetItemIterator it(const_cast<CProjectTreeView*>(view)); *it; ++it) {
        // A null `object` matches on the type alone, so the first such node in tree order is
        // returned.
        if (view->GetNodeType(*it) == type && (!object || view->GetNodeObject(*it) == object))
            return *it;
    }
    return nullptr;
}

void DocumentFixture::clickNodeIn(CProjectTreeView* view, int type, const CJBSObject* object)
{
    ASSERT_TRUE(view);
    QTreeWidgetItem* node = nodeIn(view, type, object);
    ASSERT_TRUE(node) << "no node of type " << type;
    // The click is sent to viewport coordinates, so the node has to be scrolled into view before
    // its rectangle is taken.
    view->scrollToItem(node);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(node).center());
    ASSERT_EQ(view->currentItem(), node);
}

void DocumentFixture::showEveryPageOf(
    const CDRNDoc* document, const CJBSTransit* transit, const std::function<void(int type, int tab)>& shown)
{
    CProjectTreeView* tree = treeOf(document);
    ASSERT_TRUE(tree);
    // The types are gathered before the first click, so no iterator is held over the tree while
    // pages change. Each type is kept once, in tree order.
    std::vector<int> types;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const int type = tree->GetNodeType(*it);
        if (tree->GetNodeObject(*it) == transit && std::find(types.begin(), types.end(), type) == types.end())
            types.push_back(type);
    }
    ASSERT_FALSE(types.empty());
    for (const int type : types) {
        SCOPED_TRACE(type);
        clickNodeIn(tree, type, transit);
        shown(type, -1);
        // Other pages have no shown form of this class and are done after the call with -1. With
        // three tabs `shown` gets -1, 0, 1 and 2.
        const auto* components = shownViewOf<CTransitConfigForm>(document);
        if (!components)
            continue;
        QTabWidget* tabs = components->GetSleevesModulesSheet()->GetTabControl();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
            ASSERT_EQ(tabs->currentIndex(), tab);
            shown(type, tab);
        }
    }
}

QString DocumentFixture::stateFolder() const
{
    return sandbox.path() + QStringLiteral("state/");
}

QStringList DocumentFixture::stateFiles() const
{
    return QDir(stateFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

void DocumentFixture::answerSaveDialog(const QString& name, QString* proposed)
{
    // Drops the handler of an earlier call, so that only the latest name is given.
    m_saveDialogWatch.disconnect();
    // A modal dialog blocks the code that opened it, so the answer comes from a timer that looks
    // for it in the dialog's own event loop. `proposed` must live until then.
    QObject::connect(&m_saveDialogWatch, &QTimer::timeout, [this, name, proposed] {
        auto* dialog = qobject_cast<CSaveProjectDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before OnOK(), so that the handler cannot run again for the same dialog.
        m_saveDialogWatch.stop();
        if (proposed)
            *proposed = dialog->nameEdit()->text();
        dialog->nameEdit()->setText(name);
        dialog->OnOK();
    });
    m_saveDialogWatch.start(1);
}

long DocumentFixture::storedProjects(const QString& name) const
{
    return numberOf(
        *app->GetStorage(), QStringLiteral("select count(*) as n from Project where ProjectName = '%1'").arg(name));
}
