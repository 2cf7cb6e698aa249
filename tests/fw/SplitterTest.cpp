#include "FrameworkFixture.h"

#include "fw/CCreateContext.h"
#include "fw/CMultiDocTemplate.h"
#include "fw/CSplitterWnd.h"
#include "fw/ControlId.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

/// A document window split into a fixed left pane and a right pane.
class SplitChildFrame : public TestChildFrame {
public:
    explicit SplitChildFrame(Trace& trace)
        : TestChildFrame(trace)
        , m_trace(trace)
    {
    }
    fw::CSplitterWnd* splitter = nullptr;

    bool OnCreateClient(const fw::CCreateContext* context) override
    {
        splitter = new fw::CSplitterWnd;
        const auto view = [this] { return new TestView(m_trace); };
        if (!splitter->CreateStatic(this, 1, 2)
            || !splitter->CreateView(0, 0, view, QSize(150, 100), context)
            || !splitter->CreateView(0, 1, view, QSize(300, 100), context))
            return false;
        setCentralWidget(splitter);
        splitter->SetColumnInfo(0, 150, 0);
        splitter->SetActivePane(0, 1);
        return true;
    }

private:
    Trace& m_trace;
};

class SplitterTest : public FrameworkTest {
protected:
    SplitterTest()
    {
        auto split = std::make_unique<fw::CMultiDocTemplate>(
            502, [this] { return new TestDocument(trace); }, [this] { return new SplitChildFrame(trace); },
            [this] { return new TestView(trace); });
        splitTemplate = split.get();
        app->AddDocTemplate(std::move(split));
    }
    fw::CMultiDocTemplate* splitTemplate;

    /// A new page of `document` made for the right pane of `splitter` and named the pane, the
    /// page `shown` there so far keeping control id 2; the splitter laid out again. Null when
    /// no page was made.
    fw::CView* replaceRightPane(fw::CSplitterWnd* splitter, fw::CDocument* document, QWidget* shown)
    {
        const fw::CCreateContext context{[this] { return new TestView(trace); }, document};
        fw::CView* page = context.CreateView(splitter, 17);
        if (!page)
            return nullptr;
        fw::setControlId(shown, 2);
        fw::setControlId(page->widget(), splitter->IdFromRowCol(0, 1));
        splitter->RecalcLayout();
        return page;
    }
};

} // namespace

TEST_F(SplitterTest, PanesAreViewsOfTheDocumentAndAPageCanTakeTheRightPaneAndGiveItBack)
{
    fw::CDocument* document = splitTemplate->OpenDocumentFile(QString());
    ASSERT_TRUE(document);
    auto* frame = static_cast<SplitChildFrame*>(mainFrame->MDIGetActive());
    fw::CSplitterWnd* splitter = frame->splitter;
    ASSERT_EQ(document->GetViews().size(), 2);
    QWidget* left = splitter->GetPane(0, 0);
    QWidget* right = splitter->GetPane(0, 1);
    EXPECT_EQ(document->GetViews()[0]->widget(), left);
    EXPECT_EQ(frame->GetActiveView()->widget(), right);
    EXPECT_EQ(fw::controlId(right), fw::IdPaneFirst + 1);

    // A page made for the right pane joins the document, the old one stays hidden for reuse.
    fw::CView* page = replaceRightPane(splitter, document, right);
    ASSERT_TRUE(page);
    EXPECT_EQ(splitter->GetPane(0, 1), page->widget());
    EXPECT_EQ(splitter->widget(1), page->widget());
    EXPECT_TRUE(page->widget()->isVisible());
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(fw::childWithControlId(splitter, 2), right);
    EXPECT_EQ(document->GetViews().size(), 3);
    EXPECT_EQ(left->width(), 150);
}

TEST_F(SplitterTest, AScrollingPaneKeepsItsLeastSizeAndIsStillTakenAndGivenBackByItsId)
{
    fw::CDocument* document = splitTemplate->OpenDocumentFile(QString());
    ASSERT_TRUE(document);
    auto* frame = static_cast<SplitChildFrame*>(mainFrame->MDIGetActive());
    fw::CSplitterWnd* splitter = frame->splitter;
    QWidget* right = splitter->GetPane(0, 1);
    right->setMinimumSize(2000, 2000);
    splitter->SetPaneScrolls(0, 1);
    QCoreApplication::processEvents();
    auto* area = qobject_cast<QScrollArea*>(splitter->widget(1));
    ASSERT_TRUE(area);
    EXPECT_EQ(area->widget(), right);
    EXPECT_EQ(splitter->GetPane(0, 1), right);
    // Larger than the window: the pane keeps its least size, and the window scrolls to it.
    EXPECT_EQ(right->size(), QSize(2000, 2000));
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());

    // A page named the pane takes its place in the scroll area; the old one goes back to the
    // splitter, hidden, and is found there by the id it was given.
    fw::CView* page = replaceRightPane(splitter, document, right);
    ASSERT_TRUE(page);
    QCoreApplication::processEvents();
    EXPECT_EQ(splitter->GetPane(0, 1), page->widget());
    EXPECT_EQ(area->widget(), page->widget());
    EXPECT_TRUE(page->widget()->isVisible());
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(fw::childWithControlId(splitter, 2), right);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "the new page fits";

    // Named the pane again, the old page comes back into the scroll area.
    fw::setControlId(page->widget(), 17);
    fw::setControlId(right, splitter->IdFromRowCol(0, 1));
    splitter->RecalcLayout();
    EXPECT_EQ(area->widget(), right);
    EXPECT_EQ(fw::childWithControlId(splitter, 17), page->widget());
    EXPECT_EQ(document->GetViews().size(), 3);
}

TEST_F(SplitterTest, TheFocusedPaneBecomesTheActiveViewAndTakesTheCommands)
{
    fw::CDocument* document = splitTemplate->OpenDocumentFile(QString());
    ASSERT_TRUE(document);
    auto* frame = static_cast<SplitChildFrame*>(mainFrame->MDIGetActive());
    mainFrame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainFrame));

    auto* left = dynamic_cast<TestView*>(frame->splitter->GetPane(0, 0));
    left->setFocusPolicy(Qt::StrongFocus);
    left->setFocus();
    EXPECT_EQ(frame->GetActiveView(), left);
    EXPECT_EQ(left->activations, 1);
}
