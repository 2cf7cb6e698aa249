/*
 * Runs the toolbar's new-transit command against a one-page wizard registered for the test and
 * checks what the document keeps of it. SetUp registers a factory that builds the wizard for the
 * open document, and TearDown replaces it with an empty one. An answer has to be queued before the
 * button is triggered, because the wizard opens and closes within that trigger. One test ends the
 * wizard by Finish, Cancel and Escape in turn; the other removes the factory and expects the
 * command to do nothing.
 */
#include "app/NewTransitWizard.h"

#include "DocumentFixture.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "fw/CMenu.h"
#include "fw/CPropertyPage.h"
#include "fw/CPropertySheet.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "support/ScriptedDialogs.h"
#include "ui/views/CProjectTreeView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

/// The main toolbar's step-by-step creation of a transit.
const int newTransitWizardCommand = 24274;

/// A wizard of one page in place of the program's new-transit wizard: the user names the
/// transit under construction; Finish hands it to the document, Cancel drops it.
class NamingWizard : public fw::CPropertySheet {
public:
    explicit NamingWizard(CDRNDoc& document)
        : m_document(document)
        , m_transit(std::make_unique<CJBSTransit>())
    {
        AddPage(new Page(*this));
    }

private:
    class Page : public fw::CPropertyPage {
    public:
        explicit Page(NamingWizard& wizard)
            : m_wizard(wizard)
            , m_name(new QLineEdit(this))
        {
            // The test finds the field by this object name.
            m_name->setObjectName(QStringLiteral("name"));
            (new QVBoxLayout(this))->addWidget(m_name);
        }
        bool OnSetActive() override
        {
            // The only page is also the last, so Finish is offered as soon as it becomes active.
            m_wizard.SetWizardButtons(fw::CPropertySheet::WizFinish);
            return true;
        }
        bool OnWizardFinish() override
        {
            // The name has to be set before the release below, which leaves m_transit null.
            m_wizard.m_transit->SetName(m_name->text());
            // Ownership passes to the document here. When the wizard ends without Finish, the
            // unique_ptr still holds the transit and deletes it with the wizard.
            m_wizard.m_document.AddNewTransit(m_wizard.m_transit.release());
            return true;
        }

    private:
        NamingWizard& m_wizard;
        QLineEdit* m_name;
    };

    CDRNDoc& m_document;
    std::unique_ptr<CJBSTransit> m_transit;
};

class NewTransitWizardTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        document = onlyDocument();
        ASSERT_TRUE(document);
        NewTransitWizard::Register(
            [](CDRNStorage*, CDRNDoc& forDocument) { return std::make_unique<NamingWizard>(forDocument); });
        // Clears the modified flag, so that a set flag later can only come from the wizard's work.
        document->SetModifiedAndRefresh(false, document->GetProject());
    }

    // Register is called on no fixture object, so the factory is taken back here rather than left
    // for a later test.
    void TearDown() override { NewTransitWizard::Register({}); }

    QAction* wizardButton() const
    {
        auto* mainFrame = qobject_cast<CMainFrame*>(app->GetMainWnd());
        for (QAction* action : mainFrame->GetMainToolBar()->actions()) {
            if (fw::CMenu::commandId(action) == newTransitWizardCommand)
                return action;
        }
        return nullptr;
    }

    /// Clicks the wizard button; `answer` fills and closes the wizard once it shows. False
    /// when no wizard showed.
    bool runWizard(const std::function<void(fw::CPropertySheet&)>& answer)
    {
        // Compared with the count after the trigger: 0 before and 1 after means the wizard showed.
        const int runs = dialogs.runs();
        dialogs.handleNext<fw::CPropertySheet>([&](fw::CPropertySheet& wizard) {
            EXPECT_TRUE(wizard.IsWizardMode());
            answer(wizard);
        });
        wizardButton()->trigger();
        return dialogs.runs() > runs;
    }

    /// The visible button of the wizard labelled `text`.
    static QPushButton* button(fw::CPropertySheet& wizard, const QString& text)
    {
        for (QPushButton* candidate : wizard.findChildren<QPushButton*>()) {
            // A hidden button with the same label is passed over, since a click must reach the one
            // the user sees.
            if (candidate->text() == text && candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }

    /// Types `text` into `field` key by key, Cyrillic included.
    static void typeText(QWidget* field, const QString& text)
    {
        // The letter travels as the event's text, which a line edit inserts without needing a key
        // code. Each Cyrillic letter is a single QChar, so one event carries one letter.
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }

    CProjectTreeView* tree() const
    {
        for (fw::CView* view : document->GetViews()) {
            if (auto* found = dynamic_cast<CProjectTreeView*>(view))
                return found;
        }
        return nullptr;
    }

    CDRNDoc* document = nullptr;
    ScriptedDialogs dialogs;
};

TEST_F(NewTransitWizardTest, FinishAddsTheNamedTransitAndSelectsItsNodeCancelAddsNothing)
{
    const struct {
        const char* name;
        std::function<void(fw::CPropertySheet&)> close;
        bool adds;
    } cases[] = {
        {"Finish", [](fw::CPropertySheet& wizard) { QTest::mouseClick(button(wizard, QStringLiteral("Готово")), Qt::LeftButton); },
         true},
        {"Cancel", [](fw::CPropertySheet& wizard) { QTest::mouseClick(button(wizard, QStringLiteral("Отмена")), Qt::LeftButton); },
         false},
        {"Escape", [](fw::CPropertySheet& wizard) { QTest::keyClick(&wizard, Qt::Key_Escape); }, false},
    };
    // A reference, so each count below reads the project's current list.
    const CJBSTransits& transits = document->GetProject()->GetTransits();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("ВК-12 кабельный этаж, ось %1").arg(QString::fromUtf8(c.name));
        const int before = transits.GetCount();
        ASSERT_TRUE(runWizard([&](fw::CPropertySheet& wizard) {
            typeText(wizard.findChild<QLineEdit*>(QStringLiteral("name")), name);
            c.close(wizard);
        }));
        ASSERT_EQ(transits.GetCount(), before + (c.adds ? 1 : 0));
        // Holds for Cancel and Escape only because the flag is cleared at the end of the Finish
        // case.
        EXPECT_EQ(document->IsModified(), c.adds);
        if (!c.adds)
            continue;
        // The old count is the index of a transit added at the end: with 0 before, the new one is
        // at 0.
        CJBSTransit* added = transits.GetAt(before);
        EXPECT_EQ(added->GetName(), name);
        EXPECT_EQ(added->GetProject(), document->GetProject());
        EXPECT_EQ(tree()->GetSelectedObject(), added);
        EXPECT_EQ(tree()->GetNodeType(tree()->currentItem()), 1) << "the transit's own node";
        document->SetModifiedAndRefresh(false, document->GetProject());
    }
}

TEST_F(NewTransitWizardTest, WithoutARegisteredWizardTheButtonIsDisabled)
{
    ASSERT_TRUE(wizardButton());
    // The button's state is read after an idle pass, both here and once the factory is gone. Being
    // enabled first shows that the later change comes from the empty registration.
    app->OnIdle(0);
    EXPECT_TRUE(wizardButton()->isEnabled());

    NewTransitWizard::Register({});
    app->OnIdle(0);
    EXPECT_FALSE(wizardButton()->isEnabled());
    // Triggered although disabled: neither a dialog nor a transit may come of it.
    wizardButton()->trigger();
    EXPECT_EQ(dialogs.runs(), 0);
    EXPECT_EQ(document->GetProject()->GetTransits().GetCount(), 0);
}

} // namespace
