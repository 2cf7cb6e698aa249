/*
 * Takes projects through their life in the program: created, changed, saved under a name, refused
 * a name, copied by saving as, closed, reopened and failing to open. Further tests cover the
 * choice of the main menu and the uniqueness of transit names. Answers to message boxes and to the
 * save dialog are queued before the call that opens them, and the recorded messages are checked
 * afterwards. Results are verified both in the open document and by counting stored projects or
 * opening them again.
 */
#include "app/CDRNDoc.h"

#include "DocumentFixture.h"
#include "app/CDRNDocTemplate.h"
#include "app/ProjectMenus.h"
#include "fw/CMenu.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"

#include <QCoreApplication>
#include <QMenu>

namespace {

using Answer = MessageService::Answer;

class CDRNDocTest : public DocumentFixture {
protected:
    /// A new project with one new transit and one cable, saved under `name` through the
    /// project list.
    CDRNDoc* saveNewProject(CDRNDoc* document, const QString& name)
    {
        // The transit and the cable give the stored project contents that a later reopening can be
        // checked against.
        document->CreateNewTransit();
        document->GetProject()->NewCablePipe()->SetJournalId(QStringLiteral("C1"));
        // Must come before DoFileSave: a project that was never stored asks for its name there.
        // The helper returns a value, so it can use EXPECT but not ASSERT, which needs a void
        // function.
        answerSaveDialog(name);
        EXPECT_TRUE(document->DoFileSave());
        return document;
    }
};

TEST_F(CDRNDocTest, ANewProjectChangedSavedAndReopenedComesBackAsSaved)
{
    CDRNDoc* document = onlyDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Новый проект"));
    EXPECT_EQ(document->GetProject()->GetName(), QStringLiteral("Новый проект"));
    EXPECT_FALSE(document->IsModified());
    // An invalid id marks a project that has not been stored yet; the first save replaces it with
    // a valid one.
    EXPECT_FALSE(document->GetProject()->GetId().IsValid());

    CJBSTransit* transit = document->CreateNewTransit();
    ASSERT_TRUE(transit);
    EXPECT_TRUE(document->IsModified());
    ASSERT_TRUE(document->RenameTransit(transit, QStringLiteral("Deck 2")));

    // Never stored: saving asks for a name in the project list, proposing the title.
    QString proposed;
    answerSaveDialog(QStringLiteral("Alpha"), &proposed);
    ASSERT_TRUE(document->DoFileSave());
    EXPECT_EQ(proposed, QStringLiteral("Новый проект"));
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(document->GetProject()->IsModified());
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Alpha"));
    EXPECT_EQ(document->GetPathName(), QStringLiteral("Alpha"));
    // Copied, because the document is closed before the id is needed to open the project again.
    const CDatabaseId id = document->GetProject()->GetId();
    ASSERT_TRUE(id.IsValid());
    EXPECT_EQ(storedProjects(QStringLiteral("Alpha")), 1);

    // Stored: saving again writes under its name, without the list; its own name is free.
    document->CreateNewTransit();
    // No answer for the save dialog is queued this time, as the project already has a stored name.
    ASSERT_TRUE(document->DoFileSave());
    EXPECT_EQ(storedProjects(QStringLiteral("Alpha")), 1);

    closeWindow(document);
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_TRUE(prompts.messages().isEmpty()) << "an unmodified project closes without a question";

    CDRNDoc* reopened = app->OpenProjectById(id, QStringLiteral("Alpha"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetTitle(), QStringLiteral("Alpha"));
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_EQ(reopened->GetProject()->GetId(), id);
    // "Deck 2" from the first save and the transit added before the second.
    ASSERT_EQ(reopened->GetProject()->GetTransits().GetCount(), 2);
    EXPECT_TRUE(reopened->GetProject()->FindTransitByName(QStringLiteral("Deck 2")));
}

TEST_F(CDRNDocTest, ANameAnotherStoredProjectHasIsRefusedAndTheProjectKeepsItsName)
{
    saveNewProject(onlyDocument(), QStringLiteral("Alpha"));
    // An invalid id opens a new project in a window of its own instead of loading a stored one.
    CDRNDoc* second = app->OpenProjectById(CDatabaseId(), QString());
    ASSERT_TRUE(second);
    saveNewProject(second, QStringLiteral("Beta"));
    // Renamed in its tree to the name of the other stored project, then saved.
    second->RenameProject(QStringLiteral("ALPHA"));

    // The refusal is shown in a message box, so its answer has to be ready before the save.
    // "ALPHA" collides with the stored "Alpha" because names are compared without regard to case.
    prompts.answerMessage(Answer::Ok);
    EXPECT_FALSE(second->DoFileSave());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text, StringTable::text(11800));
    EXPECT_EQ(prompts.messages().front().icon, MessageService::Icon::Stop);
    EXPECT_EQ(second->GetProject()->GetName(), QStringLiteral("ALPHA"));
    // A refused save leaves the document modified and the stored "Beta" under its old name; only
    // the open project carries the new one.
    EXPECT_TRUE(second->IsModified());
    EXPECT_EQ(storedProjects(QStringLiteral("Alpha")), 1);
    EXPECT_EQ(storedProjects(QStringLiteral("Beta")), 1);
}

TEST_F(CDRNDocTest, SaveAsStoresANewProjectAndLeavesTheOneStoredBeforeAsItWas)
{
    CDRNDoc* document = saveNewProject(onlyDocument(), QStringLiteral("Alpha"));
    // Kept because saving under another name gives the document a new id, and the original can
    // then be reached only through this one.
    const CDatabaseId first = document->GetProject()->GetId();
    // The copy loses a transit and a cable that the stored project keeps.
    ASSERT_TRUE(document->RemoveTransit(document->GetProject()->GetTransits().GetAt(0)));
    document->GetProject()->DeleteFirstCablePipe();
    document->CreateNewTransit();

    answerSaveDialog(QStringLiteral("Beta"));
    ASSERT_TRUE(document->DoSave(QString()));
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Beta"));
    EXPECT_NE(document->GetProject()->GetId(), first);
    EXPECT_EQ(storedProjects(QStringLiteral("Alpha")), 1);
    EXPECT_EQ(storedProjects(QStringLiteral("Beta")), 1);

    CDRNDoc* original = app->OpenProjectById(first, QStringLiteral("Alpha"));
    ASSERT_TRUE(original);
    EXPECT_EQ(original->GetProject()->GetTransits().GetCount(), 1);
    // The changed copy also has one transit by now, so it is the cable, deleted only in the copy,
    // that shows the original was left alone.
    EXPECT_TRUE(original->GetProject()->FindCablePipeByJournalId(QStringLiteral("C1")));
}

TEST_F(CDRNDocTest, ClosingAModifiedProjectAsksAndFollowsTheAnswer)
{
    // Cancel keeps the window open, No closes it without storing, and Yes stores the project and
    // then closes it.
    const struct {
        Answer answer;
        bool closes;
        long stored;
    } cases[] = {
        {Answer::Cancel, false, 0},
        {Answer::No, true, 0},
        {Answer::Yes, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        CDRNDoc* document = app->OpenProjectById(CDatabaseId(), QString());
        ASSERT_TRUE(document);
        // Each answer gets its own project name, so the count of stored projects is not affected
        // by the other rounds.
        const QString name = QStringLiteral("P%1").arg(static_cast<int>(c.answer));
        document->RenameProject(name);
        // Windows and messages are compared with their numbers before the close, because the
        // window of the Cancel round stays open and the messages add up over the rounds.
        const int before = documents().size();
        const int asked = prompts.messages().size();
        prompts.answerMessage(c.answer);
        // Only Yes leads to the save dialog, which appears because the project was never stored.
        if (c.answer == Answer::Yes)
            answerSaveDialog(name);
        closeWindow(document);
        ASSERT_EQ(prompts.messages().size(), asked + 1);
        EXPECT_EQ(prompts.messages().back().text, StringTable::text(61699).arg(name));
        EXPECT_EQ(prompts.messages().back().buttons, MessageService::Buttons::YesNoCancel);
        EXPECT_EQ(documents().size(), c.closes ? before - 1 : before);
        EXPECT_EQ(storedProjects(name), c.stored);
    }
}

TEST_F(CDRNDocTest, AStoredProjectThatCannotBeLoadedOpensNoWindow)
{
    prompts.answerMessage(Answer::Ok);
    EXPECT_FALSE(app->OpenProjectById(CDatabaseId(987654), QStringLiteral("Missing")));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text, StringTable::text(61697));
    EXPECT_EQ(prompts.messages().front().icon, MessageService::Icon::Exclamation);
    // Objects released with deleteLater exist until such events are handled. Forcing them here
    // makes the count below reflect only the windows that remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(documents().size(), 1);
}

TEST_F(CDRNDocTest, TheMenuIsTheFirstFlaggedOneElseTheProjectMenu)
{
    CDRNDoc* document = onlyDocument();
    // Identifies the active menu by the title of its fourth popup, since submenus are counted from
    // 0. A missing popup gives an empty title instead of a null access.
    const auto viewPopupTitle = [document]() -> QString {
        QMenu* popup = document->GetDefaultMenu()->GetSubMenu(3);
        return popup ? popup->title() : QString();
    };
    EXPECT_EQ(viewPopupTitle(), QStringLiteral("&Вид"));
    EXPECT_TRUE(document->GetDefaultMenu()->findCommand(152));
    // The flags are never taken back in this test, so each further one has to win over all those
    // set before. The packing plan therefore comes first, followed by specification, drawing,
    // drawings and main menu.
    document->SetMainMenu(1);
    EXPECT_TRUE(document->GetDefaultMenu()->findCommand(11740));
    document->SetDrawingsMenu(1);
    EXPECT_EQ(viewPopupTitle(), QStringLiteral("&Чертежи"));
    document->SetDrawingMenu(1);
    EXPECT_EQ(viewPopupTitle(), QStringLiteral("&Чертеж"));
    document->SetSpecificationMenu(1);
    EXPECT_EQ(viewPopupTitle(), QStringLiteral("Сп&ецификация"));
    document->SetPackingPlanMenu(1);
    EXPECT_EQ(viewPopupTitle(), QStringLiteral("План размещения"));
    // The getter must return the very popup that the active menu shows, not merely one with the
    // same title.
    EXPECT_EQ(document->GetPackingPlanPopup(), document->GetDefaultMenu()->GetSubMenu(3));
    // The drawing popups remain available although the packing plan menu is the active one.
    EXPECT_EQ(document->GetDrawingPopup()->title(), QStringLiteral("&Чертеж"));
    EXPECT_EQ(document->GetDrawingsPopup()->title(), QStringLiteral("&Чертежи"));
    EXPECT_TRUE(document->GetDefaultMenu()->findCommand(10714));
}

TEST_F(CDRNDocTest, TransitNamesStayUniqueWhateverTheirCase)
{
    CDRNDoc* document = onlyDocument();
    CJBSTransit* first = document->CreateNewTransit();
    CJBSTransit* second = document->CreateNewTransit();
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(document->RenameTransit(first, QStringLiteral("Deck")));
    prompts.answerMessage(Answer::Ok);
    // "DECK" equals the other transit's "Deck" apart from case, so it is refused, and the message
    // quotes the name as it was entered.
    EXPECT_FALSE(document->RenameTransit(second, QStringLiteral("DECK")));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text, QStringLiteral("DECK уже существует"));
    // A transit does not collide with itself, so changing only the case of its own name is
    // allowed.
    EXPECT_TRUE(document->RenameTransit(first, QStringLiteral("DECK")));
    EXPECT_EQ(first->GetName(), QStringLiteral("DECK"));
}

} // namespace
