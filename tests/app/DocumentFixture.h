#ifndef KVX_TESTS_APP_DOCUMENTFIXTURE_H
#define KVX_TESTS_APP_DOCUMENTFIXTURE_H

#include "AppSandbox.h"
#include "app/CDRNDoc.h"
#include "fw/CView.h"
#include "support/RefusedCommits.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <memory>

class CDRNDocTemplate;
class CJBSObject;
class CJBSTransit;
class CProjectTreeView;
class QTreeWidgetItem;

/// A started program in a sandbox of its own, on a copy of a database made once per suite,
/// with scripted prompts. The start opened one new empty project window. The database's
/// commits can be refused (RefusedCommits::refuse) as on a full disk; they are not after the
/// test.
class DocumentFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RefusedCommits::watch();
        SharedDatabase::make();
    }
    static void TearDownTestSuite() { SharedDatabase::release(); }

    DocumentFixture();
    /// The same on a copy of the database file `database` instead.
    explicit DocumentFixture(const QString& database);
    ~DocumentFixture() override;

    /// Starts the program again in the same program folder, after the previous run ended
    /// (see endRun()).
    void restart();
    /// Ends the run as the program's object goes: every window closes and the active
    /// project's state file is written; nothing is saved to the database.
    void endRun();

    CDRNDocTemplate& docTemplate() const;
    /// The open documents, oldest first.
    QList<CDRNDoc*> documents() const;
    /// The one open document; fails the test when there is not exactly one.
    CDRNDoc* onlyDocument() const;
    /// Closes the window of `document` as the user does with its close box.
    static void closeWindow(CDRNDoc* document);
    /// Closes the window of `document`, which must ask once whether to save the project
    /// `name`; the answer is No.
    void closeAskedToSave(CDRNDoc* document, const QString& name);
    /// The project tree of the window of `document`.
    static CProjectTreeView* treeOf(const CDRNDoc* document);
    /// The first node of `view` of type `type` holding `object` (any object for null).
    static QTreeWidgetItem* nodeIn(const CProjectTreeView* view, int type, const CJBSObject* object = nullptr);
    /// Clicks the node of `type` holding `object` in `view` as a person does; fails the test
    /// when there is none.
    static void clickNodeIn(CProjectTreeView* view, int type, const CJBSObject* object);
    /// Shows every page of `transit` in the window of `document` as a person does: each node
    /// of the tree that holds the transit is clicked in turn, and on its components page each
    /// tab of the sheet; `shown` runs after each with the node type and the tab (-1 for none).
    static void showEveryPageOf(
        const CDRNDoc* document, const CJBSTransit* transit, const std::function<void(int type, int tab)>& shown);
    /// The shown view of class `View` of `document`; null when there is none.
    template <class View> static View* shownViewOf(const CDRNDoc* document)
    {
        for (fw::CView* view : document->GetViews()) {
            if (auto* found = dynamic_cast<View*>(view); found && view->widget()->isVisible())
                return found;
        }
        return nullptr;
    }
    /// The state folder of the sandbox, with its trailing '/'.
    QString stateFolder() const;
    /// The names in the state folder.
    QStringList stateFiles() const;
    /// Answers the next project list for a save with `name` (OK), noting the name it
    /// proposed in `proposed` when given.
    void answerSaveDialog(const QString& name, QString* proposed = nullptr);
    /// The number of stored projects named `name`.
    long storedProjects(const QString& name) const;

    Sandbox sandbox;
    ScriptedPrompts prompts;
    std::unique_ptr<CDRNApp> app;

private:
    QTimer m_saveDialogWatch;
};

#endif
