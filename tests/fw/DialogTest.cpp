/*
 * Drives modal dialogs and property sheets with synthetic keys and clicks, and checks both the
 * returned command and the callbacks that ran on the way. DoModal blocks until the dialog closes,
 * so each modal test queues its steps with whenShown first, then calls DoModal and looks at the
 * results. The queued steps have to end in a close, or the test never gets past DoModal.
 * CheckingDialog and NotingPage override the framework's virtuals so that a test can refuse a
 * close or a page change and read back what was called.
 */
#include "fw/CDialog.h"
#include "fw/CPropertyPage.h"
#include "fw/CPropertySheet.h"
#include "fw/CommandIds.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// Runs `step` once the modal loop of the dialog under test is running.
void whenShown(std::function<void()> step)
{
    // A zero timer fires from the next event loop that runs, so this has to be called before
    // DoModal. Steps may capture the test's locals by reference, because the test function is
    // still blocked in DoModal while they run.
    QTimer::singleShot(0, std::move(step));
}

/// A dialog whose OK refuses until it is allowed to close.
class CheckingDialog : public fw::CDialog {
public:
    bool initialised = false;
    bool allowOk = true;
    int refusedOks = 0;
    bool OnInitDialog() override
    {
        initialised = true;
        return true;
    }
    void OnOK() override
    {
        // Leaving without the base call is what keeps the dialog open; the base call ends the
        // modal loop with IdOk.
        if (!allowOk) {
            ++refusedOks;
            return;
        }
        CDialog::OnOK();
    }
};

/// A page that notes its activations and can refuse to be left or to go on.
class NotingPage : public fw::CPropertyPage {
public:
    // The log is kept by reference and has to outlive the page. Pages that share one log give a
    // single order of calls across all of them.
    NotingPage(const QString& caption, QStringList& log)
        : CPropertyPage(caption)
        , m_log(log)
    {
    }
    bool mayLeave = true;
    // Zero lets Next go on to the following page; the wizard test uses 1 to hold the wizard where
    // it is.
    int nextResult = 0;
    bool mayFinish = true;
    int buttons = fw::CPropertySheet::WizNext;

    bool OnInitDialog() override
    {
        m_log.append(caption() + QStringLiteral(" init"));
        return true;
    }
    bool OnSetActive() override
    {
        m_log.append(caption() + QStringLiteral(" active"));
        // The buttons are set anew at each activation, so they follow the page being shown. The
        // page must already belong to a sheet here.
        GetParentSheet()->SetWizardButtons(buttons);
        return true;
    }
    bool OnKillActive() override
    {
        m_log.append(caption() + QStringLiteral(" leave"));
        return mayLeave;
    }
    int OnWizardNext() override { return nextResult; }
    bool OnWizardFinish() override
    {
        m_log.append(caption() + QStringLiteral(" finish"));
        return mayFinish;
    }

private:
    QStringList& m_log;
};

// Searches all descendants for an exact text, including mnemonics and arrows, and gives null when
// no button has it. Hidden buttons are found too, which the visibility checks rely on.
QPushButton* buttonNamed(const QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

TEST(CDialog, EscapeCancelsAndEnterWithoutADefaultButtonAsksOk)
{
    CheckingDialog dialog;
    whenShown([&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.DoModal(), fw::IdCancel);
    EXPECT_TRUE(dialog.initialised);

    // The same object goes through a second modal run. The first Enter is refused and leaves it
    // visible, the second is accepted, so exactly one refusal is counted.
    dialog.allowOk = false;
    whenShown([&] {
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        dialog.allowOk = true;
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.DoModal(), fw::IdOk);
    EXPECT_EQ(dialog.refusedOks, 1);
}

TEST(CDialog, ASheetInsideADialogLeavesEnterAndEscapeToTheDialog)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        CheckingDialog dialog;
        fw::CPropertySheet sheet(QStringLiteral("Pages"), &dialog);
        fw::CPropertyPage page(QStringLiteral("Page"));
        sheet.AddPage(&page);
        whenShown([&] {
            // The key goes to the page, so it has to pass up through the sheet before the dialog
            // can act on it.
            sheet.CreateChild(&dialog);
            QTest::keyClick(&page, key);
            // Asks for isHidden and not for isVisible: once the dialog has closed, its children
            // are no longer visible, but the sheet itself must not have been hidden by the key.
            EXPECT_FALSE(sheet.isHidden()) << key;
            // A key the sheet kept would leave the dialog waiting.
            if (dialog.isVisible())
                dialog.reject();
        });
        EXPECT_EQ(dialog.DoModal(), key == Qt::Key_Return ? fw::IdOk : fw::IdCancel);
        // The page is a local object that the sheet also refers to, so it is taken out before
        // either is destroyed.
        sheet.RemovePage(&page);
    }
}

TEST(CPropertySheet, TabsAskThePageBeingLeftAndThePageShown)
{
    QStringList log;
    fw::CPropertySheet sheet(QStringLiteral("Settings"));
    NotingPage first(QStringLiteral("first"), log);
    NotingPage second(QStringLiteral("second"), log);
    sheet.AddPage(&first);
    sheet.AddPage(&second);

    whenShown([&] {
        EXPECT_EQ(sheet.GetActivePage(), &first);
        // The page left is asked first; the second page gets its OnInitDialog now, at its first
        // showing, and not when it was added.
        sheet.GetTabControl()->setCurrentIndex(1);
        EXPECT_EQ(sheet.GetActivePage(), &second);

        second.mayLeave = false;
        // A refused change puts the tab control back to index 1, so that the tab and the active
        // page agree again.
        sheet.GetTabControl()->setCurrentIndex(0);
        EXPECT_EQ(sheet.GetActivePage(), &second);
        EXPECT_EQ(sheet.GetTabControl()->currentIndex(), 1);

        // OK asks the active page too, and it still refuses.
        buttonNamed(&sheet, QStringLiteral("OK"))->click();
        EXPECT_TRUE(sheet.isVisible());
        second.mayLeave = true;
        buttonNamed(&sheet, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(sheet.DoModal(), fw::IdOk);
    // The three last entries are the refused tab change, the refused OK and the accepted OK. A
    // refusal adds no new "active" entry, and the first page is not activated again.
    EXPECT_EQ(log, (QStringList{QStringLiteral("first init"), QStringLiteral("first active"),
                                QStringLiteral("first leave"), QStringLiteral("second init"),
                                QStringLiteral("second active"), QStringLiteral("second leave"),
                                QStringLiteral("second leave"), QStringLiteral("second leave")}));
    sheet.RemovePage(&first);
    sheet.RemovePage(&second);
}

TEST(CPropertySheet, AWizardStepsThroughItsPagesAsThePagesAllow)
{
    QStringList log;
    fw::CPropertySheet wizard;
    NotingPage first(QStringLiteral("Step 1"), log);
    NotingPage last(QStringLiteral("Step 2"), log);
    // Set before the wizard runs, because the page hands its buttons to the sheet when it becomes
    // active. The first page keeps the default of Next alone, hence the disabled Back button
    // there.
    last.buttons = fw::CPropertySheet::WizBack | fw::CPropertySheet::WizFinish;
    wizard.AddPage(&first);
    wizard.AddPage(&last);
    wizard.SetWizardMode();

    whenShown([&] {
        QPushButton* back = buttonNamed(&wizard, QStringLiteral("< Назад"));
        QPushButton* next = buttonNamed(&wizard, QStringLiteral("Далее >"));
        QPushButton* finish = buttonNamed(&wizard, QStringLiteral("Готово"));
        EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Step 1"));
        EXPECT_FALSE(back->isEnabled());
        EXPECT_FALSE(finish->isVisible());

        // A nonzero result from OnWizardNext keeps the first page active although Next was
        // clicked.
        first.nextResult = 1;
        next->click();
        EXPECT_EQ(wizard.GetActivePage(), &first);
        first.nextResult = 0;
        next->click();
        EXPECT_EQ(wizard.GetActivePage(), &last);
        EXPECT_TRUE(back->isEnabled());
        EXPECT_FALSE(next->isVisible());
        EXPECT_TRUE(finish->isVisible());

        // Going back and forward again activates the last page a second time, without initialising
        // it again.
        back->click();
        EXPECT_EQ(wizard.GetActivePage(), &first);
        next->click();
        last.mayFinish = false;
        finish->click();
        EXPECT_TRUE(wizard.isVisible());
        last.mayFinish = true;
        finish->click();
    });
    EXPECT_EQ(wizard.DoModal(), fw::IdOk);
    // Finish was clicked twice, once refused and once accepted. The last page was entered twice
    // with Next but initialised once.
    EXPECT_EQ(log.count(QStringLiteral("Step 2 finish")), 2);
    EXPECT_EQ(log.count(QStringLiteral("Step 2 init")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Step 2 active")), 2);
    wizard.RemovePage(&first);
    wizard.RemovePage(&last);
}

TEST(CPropertySheet, AsAChildControlItShowsTabsOnly)
{
    QStringList log;
    QWidget form;
    fw::CPropertySheet sheet;
    NotingPage page(QStringLiteral("Modules"), log);
    sheet.AddPage(&page);
    // CreateChild takes the place of DoModal here, so no modal loop is involved. The form must be
    // shown before isVisible can be true for anything inside it.
    sheet.CreateChild(&form);
    form.show();

    EXPECT_FALSE(sheet.isWindow());
    EXPECT_TRUE(sheet.GetTabControl()->isVisible());
    // The OK button exists in this mode as well and is merely not shown.
    EXPECT_FALSE(buttonNamed(&sheet, QStringLiteral("OK"))->isVisible());
    EXPECT_EQ(sheet.GetActivePage(), &page);

    // Removing the only page leaves no active page and clears the page's parent, so the sheet does
    // not delete this local object.
    sheet.RemovePage(&page);
    EXPECT_EQ(sheet.GetPageCount(), 0);
    EXPECT_EQ(sheet.GetActivePage(), nullptr);
    EXPECT_EQ(page.parent(), nullptr);
}
