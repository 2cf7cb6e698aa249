#ifndef KVX_TESTS_FW_FRAMEWORKFIXTURE_H
#define KVX_TESTS_FW_FRAMEWORKFIXTURE_H

#include "fw/CDocument.h"
#include "fw/CFormView.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CMDIFrameWnd.h"
#include "fw/CMenu.h"
#include "fw/CWinApp.h"
#include "support/ScriptedPrompts.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

/// Command that every test target answers by noting its name and declining.
const int traceCommand = 30001;
/// Command that only the documents handle.
const int documentCommand = 30002;
/// Command that the views disable through their update handler.
const int disabledCommand = 30003;
/// Commands that the views handle as one range.
const int firstRangeCommand = 30010;
const int lastRangeCommand = 30012;

/// Notes which target saw a command, in order.
using Trace = QStringList;

class TestDocument : public fw::CDocument {
public:
    explicit TestDocument(Trace& trace);
    /// Sets `*deleted` when one is given.
    ~TestDocument() override;

    fw::CMenu* GetDefaultMenu() override { return m_menu.get(); }
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;

    /// The menu shown while the document is active: one popup named after the title, with the
    /// close command and its shortcut Ctrl+K.
    void makeMenu();
    int documentCommands = 0;
    bool opens = true;
    bool* deleted = nullptr;

private:
    Trace& m_trace;
    std::unique_ptr<fw::CMenu> m_menu;
};

class TestView : public fw::CFormView {
public:
    explicit TestView(Trace& trace);
    int initialUpdates = 0;
    int activations = 0;
    QList<int> rangeCommands;
    void OnInitialUpdate() override { ++initialUpdates; }
    void OnActivateView(bool activate, fw::CView*, fw::CView*) override { activations += activate ? 1 : 0; }
};

class TestChildFrame : public fw::CMDIChildWnd {
public:
    explicit TestChildFrame(Trace& trace);
};

class TestMainFrame : public fw::CMDIFrameWnd {
public:
    explicit TestMainFrame(Trace& trace);
};

class TestApp : public fw::CWinApp {
public:
    explicit TestApp(Trace& trace);
};

/// A running application with a shown main frame and one document template (resource 500,
/// which has no document string), settings in a temporary folder and scripted prompts.
class FrameworkTest : public testing::Test {
protected:
    FrameworkTest();
    ~FrameworkTest() override;

    /// Opens a new document window; the document is named `title`.
    TestDocument* openDocument(const QString& title);
    /// Deletes what closing left to the event loop.
    static void flushDeletes();

    QTemporaryDir settings;
    ScriptedPrompts prompts;
    Trace trace;
    std::unique_ptr<TestApp> app;
    TestMainFrame* mainFrame = nullptr;
    fw::CMultiDocTemplate* docTemplate = nullptr;
};

#endif
