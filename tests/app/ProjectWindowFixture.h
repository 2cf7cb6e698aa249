#ifndef KVX_TESTS_APP_PROJECTWINDOWFIXTURE_H
#define KVX_TESTS_APP_PROJECTWINDOWFIXTURE_H

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "fw/CDRNForm.h"
#include "fw/CDocument.h"
#include "fw/CFormView.h"
#include "fw/CWinApp.h"
#include "fw/ProjectDocument.h"
#include "model/CJBSProject.h"
#include "support/ScriptedPrompts.h"
#include "ui/views/CProjectTreeView.h"

#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

/// A command that the tree and the controls of the pages handle in the tests.
const int treeCommand = 12790;
/// A command that only the tree handles.
const int treeOnlyCommand = 12744;

/// A project document holding its own project.
class TestProjectDocument : public fw::CDocument, public ProjectDocument {
public:
    TestProjectDocument();
    CJBSProject* GetProject() override { return &project; }
    void SetModifiedAndRefresh(bool modified, CJBSObject*) override { SetModifiedFlag(modified); }
    int ShowPackingPlanNode(bool) override { return 0; }
    CJBSProject project;
};

/// A text field that takes commands, as the controls of a page may.
class CommandEdit : public QLineEdit, public fw::CCmdTarget {
public:
    explicit CommandEdit(QWidget* parent);
    int commands = 0;
};

/// A right-pane page that notes what the splitter asks of it.
class TestPage : public fw::CFormView, public CDRNForm {
public:
    explicit TestPage(int page);
    void SaveToModel(int hint) override;
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;

    /// The page type it was made for, and the last one it was configured for.
    int madeFor;
    int configuredFor = 0;
    CJBSObject* object = nullptr;
    /// The objects written into, in order.
    QList<CJBSObject*> saved;
    int resets = 0;
    CommandEdit* edit;
    int prints = 0;
    int printPreviews = 0;
    /// The refreshes of cable and pipe diameters received.
    int diameterRefreshes = 0;

protected:
    bool event(QEvent* event) override;
};

/// A project tree that handles the tree command.
class CommandTree : public CProjectTreeView {
public:
    CommandTree();
    int commands = 0;
    int treeOnlyCommands = 0;
};

class QAction;
class QToolBar;

/// A running application with a shown main frame and a template of project windows;
/// every page type is served by TestPage, with the control ids the pages keep while hidden:
/// 8 and 9 (one class) swap, 21 to 23 are never reused, others keep their page type.
class ProjectWindowTest : public testing::Test {
protected:
    ProjectWindowTest();
    ~ProjectWindowTest() override;

    /// Opens a project window; its document holds `transits` new transits.
    CChildFrame* openProjectWindow(int transits = 0);
    /// Puts a CommandTree in place of the tree of `frame`.
    CommandTree* replaceTree(CChildFrame* frame);
    static TestPage* rightPage(CChildFrame* frame);
    /// The button of command `id` on `bar`; null when it has none.
    static QAction* toolBarButton(QToolBar* bar, int id);

    QTemporaryDir settings;
    ScriptedPrompts prompts;
    std::unique_ptr<fw::CWinApp> app;
    CMainFrame* mainFrame = nullptr;
};

#endif
