/*
 * Types into the settings page of a transit and checks what reaches the transit, the page and the
 * database. The fixture creates two transits and shows the first. Switching to the other transit's
 * node makes the page store what was typed and load the other's values, so many tests call
 * show(second) to store and show(first) to load again. The remaining tests save the project, once
 * with the commit refused, or check text limits and layout.
 */
#include "SettingsPageFixture.h"

#include "AutoDesignDialogDriver.h"

#include "app/CDRNApp.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/views/CTransitSettingsForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <vector>

namespace {

using TransitSettingsForm = CTransitSettingsForm;

/// The project window with two transits; the first transit's settings page is shown.
class TransitSettingsPage : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        // The base SetUp may have stopped at a fatal assertion, which does not stop this method by
        // itself.
        ASSERT_FALSE(HasFatalFailure());
        first = document->CreateNewTransit();
        second = document->CreateNewTransit();
        ASSERT_TRUE(first && second);
        // Both transits need nodes in the tree, since show works by clicking them.
        document->RefreshProjectTree(false);
        show(first);
    }

    /// Clicks the node of `transit`; the page shown then holds it.
    void show(CJBSTransit* transit)
    {
        clickNode(ProjectTreeNodes::TransitNode, transit);
        // The form is looked up after each click, and the accessors below go through this pointer,
        // so they act on the page now shown.
        form = findView<TransitSettingsForm>();
        ASSERT_TRUE(form);
        ASSERT_EQ(form->GetTransit(), transit);
    }

    QComboBox* comment() const { return control<QComboBox>(form, TransitSettingsForm::CommentCombo); }
    QPlainTextEdit* text(int id) const { return control<QPlainTextEdit>(form, id); }
    QComboBox* reserve() const { return control<QComboBox>(form, TransitSettingsForm::ReserveCombo); }
    /// Replaces the text of `edit` key by key; a line break is typed with Enter.
    static void typeInto(QPlainTextEdit* edit, const QString& text)
    {
        QTest::mouseClick(edit->viewport(), Qt::LeftButton);
        // Selecting everything first makes the first typed key replace the old text.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Enter is typed between lines only: a text of two lines gives two parts and one Enter,
        // and a text without a break gives none.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(edit, Qt::Key_Return);
            AutoDesignDialogDriver::typeText(edit, lines[i]);
        }
        // Confirms that the field took every key, so a later mismatch in the transit cannot come
        // from the typing.
        ASSERT_EQ(edit->toPlainText(), text);
    }

    CJBSTransit* first = nullptr;
    CJBSTransit* second = nullptr;
    TransitSettingsForm* form = nullptr;
};

TEST_F(TransitSettingsPage, AnotherTransitShowsAndStoresNothingOfTheFirst)
{
    retype(comment(), QStringLiteral("Проходка П-14, отсек 3"));
    typeInto(text(TransitSettingsForm::NumberEdit), QStringLiteral("КЖ-0417.3"));
    typeInto(text(TransitSettingsForm::NameEdit), QStringLiteral("Ввод кабелей\nв щитовую"));
    typeInto(text(TransitSettingsForm::DetailSpecEdit), QStringLiteral("Уплотнение по ТУ 3599-012"));
    retype(reserve(), QStringLiteral("4.5"));

    // Leaving the first transit's page stores its values. The page must then show the second one's
    // defaults: an empty comment at entry 0, empty texts and a reserve of 0.00.
    show(second);
    EXPECT_EQ(comment()->currentText(), QString());
    EXPECT_EQ(comment()->currentIndex(), 0);
    for (const int id : { TransitSettingsForm::NumberEdit, TransitSettingsForm::NameEdit, TransitSettingsForm::DetailSpecEdit })
        EXPECT_TRUE(text(id)->toPlainText().isEmpty()) << id;
    EXPECT_EQ(reserve()->currentText(), QStringLiteral("0.00"));
    // Going back stores the page for the second transit too, so the checks of second below would
    // catch a value carried over from the first.
    show(first);

    EXPECT_EQ(first->GetComment(), QStringLiteral("Проходка П-14, отсек 3"));
    EXPECT_EQ(first->GetNumberDraw(), QStringLiteral("КЖ-0417.3"));
    EXPECT_EQ(first->GetNameDraw(), QStringLiteral("Ввод кабелей\nв щитовую"));
    EXPECT_EQ(first->GetTextOnDetailSpec(), QStringLiteral("Уплотнение по ТУ 3599-012"));
    EXPECT_DOUBLE_EQ(first->GetPackingPlanReserve(), 4.5);
    EXPECT_TRUE(second->GetComment().isEmpty());
    EXPECT_TRUE(second->GetNumberDraw().isEmpty());
    EXPECT_TRUE(second->GetNameDraw().isEmpty());
    EXPECT_TRUE(second->GetTextOnDetailSpec().isEmpty());
    EXPECT_DOUBLE_EQ(second->GetPackingPlanReserve(), 0.0);
    // The page shows the first transit's texts again, the comment outside the list too.
    EXPECT_EQ(comment()->currentText(), QStringLiteral("Проходка П-14, отсек 3"));
    // A comment typed freely is shown as text without becoming an entry, so the list keeps its
    // three.
    EXPECT_EQ(comment()->count(), 3);
    // The reserve typed as 4.5 comes back with two decimals.
    EXPECT_EQ(reserve()->currentText(), QStringLiteral("4.50"));
    EXPECT_EQ(reserve()->count(), 102);
}

TEST_F(TransitSettingsPage, TheReserveTextIsCheckedWhenThePageIsLeft)
{
    // The functions passed in are the steps of one check: load a reserve of 55 into the page,
    // leave the page, and read back what the transit kept. The value -1.0 is the one that stands
    // for no reserve in the second half of this test.
    checkReserveTexts(
        -1.0,
        [&] {
            first->SetPackingPlanReserve(55);
            show(first);
            return reserve();
        },
        [&] { show(second); }, [&] { return first->GetPackingPlanReserve(); });
    // A transit without a reserve of its own shows an empty text and keeps none.
    first->SetPackingPlanReserve(-1);
    show(first);
    EXPECT_EQ(reserve()->currentText(), QString());
    // Leaving the page with the empty text must keep -1. Storing 0 would turn a missing reserve
    // into a real one, which the page shows as 0.00.
    show(second);
    EXPECT_DOUBLE_EQ(first->GetPackingPlanReserve(), -1.0);
}

TEST_F(TransitSettingsPage, ACommentFromTheListIsChosenIgnoringCase)
{
    EXPECT_EQ(comment()->count(), 3);
    EXPECT_EQ(comment()->itemText(1), StringTable::text(11314));
    EXPECT_EQ(comment()->itemText(2), StringTable::text(11328));
    // The list starts at entry 0, so two presses of Down reach entry 2.
    QTest::mouseClick(comment()->lineEdit(), Qt::LeftButton);
    QTest::keyClick(comment()->lineEdit(), Qt::Key_Down);
    QTest::keyClick(comment()->lineEdit(), Qt::Key_Down);
    ASSERT_EQ(comment()->currentIndex(), 2);
    // The document counts as modified from the choice itself, before the page is left.
    EXPECT_TRUE(document->IsModified());
    show(second);
    EXPECT_EQ(first->GetComment(), StringTable::text(11328));

    // The stored comment differs from entry 1 only in letter case. The page must select that entry
    // and still show the text as stored, in capitals.
    first->SetComment(StringTable::text(11314).toUpper());
    show(first);
    EXPECT_EQ(comment()->currentIndex(), 1);
    EXPECT_EQ(comment()->currentText(), StringTable::text(11314).toUpper());
}

TEST_F(TransitSettingsPage, EveryChangeOfTheUserMarksTheTransitModifiedAndLoadingNothing)
{
    // The first function reloads the page by going to the second transit and back, which must not
    // count as a change. Each named function after it makes one edit by the user.
    checkChangesMarkModified(first,
        [&] {
            show(second);
            show(first);
        },
        {
            { "comment", [&] { retype(comment(), QStringLiteral("Вид А")); } },
            { "number", [&] { typeInto(text(TransitSettingsForm::NumberEdit), QStringLiteral("7")); } },
            { "name", [&] { typeInto(text(TransitSettingsForm::NameEdit), QStringLiteral("Щит ЩР-2")); } },
            { "detail",
                [&] { typeInto(text(TransitSettingsForm::DetailSpecEdit), QStringLiteral("См. лист 4")); } },
            { "reserve", [&] { retype(reserve(), QStringLiteral("9")); } },
        });
    // The drawing number and name reach the transit at once.
    EXPECT_EQ(first->GetNumberDraw(), QStringLiteral("7"));
    EXPECT_EQ(first->GetNameDraw(), QStringLiteral("Щит ЩР-2"));
}

// The texts of the drawing and the specification take what their columns keep, 255
// characters, and the field says so where the person types on.
TEST_F(TransitSettingsPage, TheDrawingAndSpecificationTextsTakeAtMost255Characters)
{
    // The text has 120 + 150 = 270 characters, 15 too many, so the 120 Cyrillic letters and 135 of
    // the x stay. Cyrillic letters take two bytes each in UTF-8, so a limit counted in bytes would
    // cut earlier and fail.
    const QString longText = QString(120, QChar(0x0449)) + QString(150, QLatin1Char('x'));
    for (const int id : { TransitSettingsForm::DetailSpecEdit, TransitSettingsForm::NumberEdit,
             TransitSettingsForm::NameEdit }) {
        SCOPED_TRACE(id);
        // The previous field's tip has the same text, so it has to be gone before typing starts,
        // or the check below could pass on the old tip.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QTest::mouseClick(text(id)->viewport(), Qt::LeftButton);
        AutoDesignDialogDriver::typeText(text(id), longText);
        EXPECT_EQ(text(id)->toPlainText(), longText.left(255));
        // The tip is waited for, as it need not be there the moment typing ends.
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Поле вмещает не более 255 знаков."));
    }
}

TEST_F(TransitSettingsPage, SavingStoresTheValuesInTheTransitRow)
{
    retype(comment(), QStringLiteral("Проходка в переборке 112"));
    typeInto(text(TransitSettingsForm::NumberEdit), QStringLiteral("ЭМ-3.1"));
    typeInto(text(TransitSettingsForm::NameEdit), QStringLiteral("Переборка шп. 112"));
    typeInto(text(TransitSettingsForm::DetailSpecEdit), QStringLiteral("Модули — по плану"));
    retype(reserve(), QStringLiteral("62.5"));
    // The page is still open here, so the save itself has to collect the values from it.
    saveAs(QStringLiteral("Сухогруз-3"));

    // The common tail of the queries. Joining on the project's name and the transit's name picks
    // out the one row, and the alias n belongs to the expression put before it.
    const QString row
        = QStringLiteral(" as n from Transit t, Project p where t.ProjectId = p.ProjectId and "
                         "p.ProjectName = 'Сухогруз-3' and t.TransitName = '%1'")
              .arg(first->GetName());
    CDRNStorage& storage = *app->GetStorage();
    EXPECT_EQ(columnOf(storage, QStringLiteral("select t.Comment") + row),
        QStringLiteral("Проходка в переборке 112"));
    EXPECT_EQ(
        columnOf(storage, QStringLiteral("select t.NumDraw") + row), QStringLiteral("ЭМ-3.1"));
    EXPECT_EQ(columnOf(storage, QStringLiteral("select t.NameDraw") + row),
        QStringLiteral("Переборка шп. 112"));
    EXPECT_EQ(columnOf(storage, QStringLiteral("select t.TextOnMaterialSpec") + row),
        QStringLiteral("Модули — по плану"));
    // Multiplying by 10 keeps the half in a whole number: 62.5 becomes 625.
    EXPECT_EQ(numberOf(storage, QStringLiteral("select t.MinPackingPlanReserve * 10") + row), 625);
}

TEST_F(TransitSettingsPage, ASaveTheDatabaseRefusesKeepsTheStoredRowsAndTheChanges)
{
    // The first save gives the project its name and rows to compare with, so the later save goes
    // through the menu without asking for a name.
    saveAs(QStringLiteral("Сухогруз-3"));
    CDRNStorage& storage = *app->GetStorage();
    // Name, comment and drawing name are joined with bars into one text, and the fixed order makes
    // two reads comparable.
    const QString transits
        = QStringLiteral("select t.TransitName || '|' || t.Comment || '|' || t.NameDraw as n from Transit t, "
                         "Project p where t.ProjectId = p.ProjectId and p.ProjectName = 'Сухогруз-3' "
                         "order by t.TransitName");
    const QString stored = columnOf(storage, transits);
    retype(comment(), QStringLiteral("Проходка в палубе 3"));
    typeInto(text(TransitSettingsForm::NameEdit), QStringLiteral("Палуба 3, шп. 140"));
    // Leaving the page puts the typed texts into the first transit before the save is tried.
    show(second);

    RefusedCommits::refuse(true);
    // The answer is set beforehand because the message appears while the menu command is still
    // running.
    prompts.answerMessage(MessageService::Answer::Ok);
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
    // Fatal, because the message's text is read next.
    ASSERT_EQ(prompts.messages().size(), 1);
    // The commit is the project's.
    EXPECT_TRUE(prompts.messages()[0].text.startsWith(
        StringTable::text(61698) + QStringLiteral("\nПроект «Сухогруз-3»: ")))
        << prompts.messages()[0].text.toStdString();
    // Both flags must survive the refusal, so that the changes still count as unsaved and can be
    // saved again.
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(first->IsModified());
    // The database must still hold what was read before the edits, with nothing written in part.
    EXPECT_EQ(columnOf(storage, transits), stored);

    // The same save once the database takes it.
    RefusedCommits::refuse(false);
    // No answer is set this time, as the save should go through without a message. The edits are
    // not typed again; they come from what the transit kept.
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
    EXPECT_FALSE(document->IsModified());
    EXPECT_NE(columnOf(storage, transits), stored);
    EXPECT_TRUE(columnOf(storage, transits).contains(QStringLiteral("|Проходка в палубе 3|Палуба 3, шп. 140")));
}

TEST_F(TransitSettingsPage, SnapshotShowsEveryControlInsideThePage)
{
    retype(comment(), QStringLiteral("Проходка П-14, отсек 3"));
    typeInto(text(TransitSettingsForm::NumberEdit), QStringLiteral("КЖ-0417.3"));
    typeInto(text(TransitSettingsForm::DetailSpecEdit), QStringLiteral("Уплотнение по ТУ 3599-012"));
    // Only direct children are checked, because a widget's geometry is given in its parent's
    // coordinates and can be compared with the form's rectangle only for them.
    for (const QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(child->isVisible()) << child->objectName().toStdString();
        EXPECT_TRUE(form->rect().contains(child->geometry())) << child->objectName().toStdString();
    }
    saveUiSnapshot(form, QStringLiteral("transit-settings-form"));
}

} // namespace
