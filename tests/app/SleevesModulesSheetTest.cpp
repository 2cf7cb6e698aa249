/*
 * Tests the sheet with the modules and sleeve pages of a transit by working its controls and
 * comparing lists, model and database. The usual path is to add cables, show the page and choose a
 * frame, whose class decides which module types the catalogue gives, and then to tick cables and
 * assign them. showPage sets `form`, through which the sheet, its pages and their controls are
 * reached, so it has to run before those accessors. A second fixture chooses a round frame and
 * works on the sleeve page. Expected module names and type ids are read from the catalogue at run
 * time instead of being written into the tests.
 */
#include "SettingsPageFixture.h"

#include "GridCables.h"

#include "app/CDRNApp.h"
#include "catalogue/CSealingModules.h"
#include "catalogue/CSleeves.h"
#include "db/CDRNStorage.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CCheckComboBox.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/CComboCompletion.h"
#include "ui/controls/CCoolBtn.h"
#include "ui/dialogs/CAddTransitCablePipe.h"
#include "ui/dialogs/CChangeModuleDlg.h"
#include "ui/dialogs/CFramePropDlg.h"
#include "ui/dialogs/CModulesConfigPropPage.h"
#include "ui/dialogs/CSleeveConfigPropPage.h"
#include "ui/dialogs/CSleevesModulesPropSheet.h"
#include "ui/dialogs/CableEntryFields.h"
#include "ui/views/CKVXCustomConfigForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace {

using Page = CModulesConfigPropPage;
using SleevePage = CSleeveConfigPropPage;

/// The project window with one transit, whose components page is shown; the cables, the
/// frame and the sleeve are each test's own.
class SleevesModulesSheet : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it is checked here
        // before `document` is used.
        ASSERT_FALSE(HasFatalFailure());
        transit = document->CreateNewTransit();
        ASSERT_TRUE(transit);
        transit->SetName(QStringLiteral("Ввод 7-С, компрессорная"));
        document->RefreshProjectTree(false);
    }

    // Adds a cable, or a pipe when `cable` is false, to the project and the transit. The page is
    // not told, so callers add before they show it. A diameter of 0 means that it is unknown, and
    // an empty `journalId` that the object has no number.
    CJBSProjectCablePipe* addCable(double diameter, const QString& journalId = QString(), bool cable = true)
    {
        CJBSProjectCablePipe* added = project->NewCablePipe();
        added->SetCable(cable);
        added->SetDiameter(diameter);
        added->SetJournalId(journalId);
        transit->AddCablePipe(added);
        return added;
    }

    void showPage()
    {
        // Through the transit's own node, so that the components page loads the transit anew.
        clickNode(ProjectTreeNodes::TransitNode, transit);
        clickNode(ProjectTreeNodes::ComponentsNode, transit);
        // Looked up on each call, so that `form` is the view shown now; the checks below make sure
        // it exists and has loaded this transit.
        form = findView<CKVXCustomConfigForm>();
        ASSERT_TRUE(form);
        ASSERT_EQ(form->GetTransit(), transit);
    }
    CSleevesModulesPropSheet* sheet() const { return form->GetSleevesModulesSheet(); }
    // Null while the transit's modules type brings up no modules page, as type 4 does; the sleeve
    // page is likewise null for type 0.
    Page* page() const { return sheet()->GetModulesPage(); }
    SleevePage* sleevePage() const { return sheet()->GetSleevePage(); }
    /// Clicks the tab of `page` in the sheet.
    void showTab(QWidget* tabPage) const
    {
        QTabWidget* tabs = sheet()->GetTabControl();
        // A page that is not in the sheet gives -1 and fails here instead of clicking at an empty
        // rectangle.
        const int index = tabs->indexOf(tabPage);
        ASSERT_GE(index, 0);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
        ASSERT_EQ(tabs->currentWidget(), tabPage);
    }
    // Chooses the class first, then the type, then the configuration, the same order
    // showRoundFrame follows. It needs `form`, so showPage comes before it.
    void chooseFrame(const QString& frameClass, const QString& type, const QString& configuration)
    {
        auto* frame = form->GetFrameDialog();
        ASSERT_TRUE(UserActions::chooseComboItem(control<QComboBox>(frame, CFramePropDlg::ClassList), frameClass));
        ASSERT_TRUE(UserActions::chooseComboItem(control<QComboBox>(frame, CFramePropDlg::TypeList), type));
        ASSERT_TRUE(UserActions::chooseComboItem(
            control<QComboBox>(frame, CFramePropDlg::ConfigurationList), configuration));
    }
    /// Shows the page with frame class "VA" chosen.
    void showWithFrame()
    {
        showPage();
        chooseFrame(QStringLiteral("VA"), QStringLiteral("2"), QStringLiteral("2x1"));
        ASSERT_TRUE(transit->GetSealedFrame().IsDefined());
    }

    // This accessor and the ones below look up by the number used as object name. A missing
    // control is reported inside control(), but null is still returned.
    CCheckComboBox* chooser() const { return control<CCheckComboBox>(page(), Page::CablesChooser); }
    CColorList* types() const { return control<CColorList>(page(), Page::ModuleTypesList); }
    CColorList* groups() const { return control<CColorList>(page(), Page::GroupsList); }
    QPushButton* button(int id) const { return control<QPushButton>(page(), id); }
    static QStringList itemTexts(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    }
    // For the groups list, column 0 holds the module's name and column 1 the diameters of its
    // cables.
    static QStringList rowTexts(const CColorList* list, int column = 0)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts.append(list->topLevelItem(i)->text(column));
        return texts;
    }
    /// Opens the chooser and toggles the items that read `texts`, then closes it.
    void tick(const QStringList& texts) const
    {
        CCheckComboBox* box = chooser();
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* view = box->view();
        // The item rectangles taken below are of use only once the popup is shown.
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
        for (const QString& text : texts) {
            // findText compares the whole text, so callers pass the diameter with its two
            // decimals, as in "8.00 мм".
            const int index = box->findText(text);
            ASSERT_GE(index, 0) << text.toStdString();
            const QRect item = view->visualRect(view->model()->index(index, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        }
        // Escape closes the popup but keeps the ticks: callers read the module types they lead to
        // afterwards.
        QTest::keyClick(view, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
    }
    static void clickRow(CColorList* list, int row, Qt::MouseButton mouse = Qt::LeftButton)
    {
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        // The first column, which the list shows however narrow it is.
        QTest::mouseClick(list->viewport(), mouse, {}, QPoint(rect.left() + 10, rect.center().y()));
    }
    /// Right-clicks row `row` of `list`: it is selected, and its context menu is asked for.
    static void openContextMenu(CColorList* list, int row)
    {
        clickRow(list, row, Qt::RightButton);
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        const QPoint at(rect.left() + 10, rect.center().y());
        // The test click sends only the press and release of the button, so the context menu event
        // has to be sent on its own, at the same point.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
    }
    /// The catalogue's module names for the class of the frame, diameters and EMC type.
    QStringList catalogueModules(double minimum, double maximum) const
    {
        CSealingModules set(app->GetStorage());
        QStringList names;
        // A query that fails gives an empty list, which callers rule out before they compare with
        // it. The frame must be chosen by then, because its class is part of the query.
        if (!set.OpenForCable(transit->GetSealedFrame().GetClassId(), minimum, maximum, false,
                transit->GetUIConfig().GetProductsFilter().GetEmcType()))
            return names;
        for (; !set.IsEOF(); set.MoveNext())
            names.append(set.GetDisplayName(CDatabaseId(), false));
        return names;
    }
    /// Ticks the items `texts`, chooses the first module type and presses the assign button.
    void assign(const QStringList& texts)
    {
        // Ticking toggles, so nothing should be ticked when this is called: an item already ticked
        // would be cleared instead. The assign button is expected to be enabled once a type row is
        // selected.
        tick(texts);
        ASSERT_GT(types()->topLevelItemCount(), 0);
        clickRow(types(), 0);
        ASSERT_TRUE(button(Page::AssignButton)->isEnabled());
        QTest::mouseClick(button(Page::AssignButton), Qt::LeftButton);
    }
    // Searches the transit's sealed objects and passes over those that give no module. Null means
    // that the cable is still free.
    CJBSSealedModule* moduleOf(const CJBSProjectCablePipe* cable) const
    {
        const CJBSSealedObjects& objects = transit->GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i) {
            if (CJBSSealedModule* module = objects.GetModuleAt(i); module && module->ContainsCable(cable))
                return module;
        }
        return nullptr;
    }
    /// The diameters the modules of class "VA" take, in their order.
    std::vector<double> gridDiameters() const
    {
        CDatabaseId classId;
        CDatabaseId material;
        // An EXPECT, since ASSERT_* cannot be used in a function that returns a value; callers
        // check the size of the result before they index it.
        EXPECT_TRUE(GridCables::findFrameClass(app->GetStorage(), QStringLiteral("VA"), classId, material));
        return GridCables::diameters(app->GetStorage(), classId);
    }

    CJBSTransit* transit = nullptr;
    // Null until the first showPage, then the view that call found.
    CKVXCustomConfigForm* form = nullptr;
};

// Six free objects, two of them cables of 10 mm. Grouped, these share one line, which makes five
// lines, cables before the pipe and each kind by diameter; ungrouped there are six. The closed
// chooser counts objects, not lines, and so says 6.
TEST_F(SleevesModulesSheet, TheChooserListsTheFreeCablesGroupedOrOneByOne)
{
    addCable(10, QStringLiteral("A12"));
    // Ungrouped, this pipe follows the cable A12, although the bare id 7 would sort before A12.
    addCable(20, QStringLiteral("7"), /*cable=*/false);
    addCable(12.5);
    addCable(5);
    addCable(0);
    addCable(10);
    showWithFrame();
    ASSERT_TRUE(transit->IsGrouping()); // a new transit groups its cables
    EXPECT_TRUE(control<QCheckBox>(page(), Page::GroupingBox)->isChecked());
    // The cable of diameter 0 reads "0.00 мм" in its group, but "Диам. неизвестен" when the cables
    // are listed one by one.
    EXPECT_EQ(itemTexts(chooser()),
        QStringList({ QStringLiteral("Кабель - 0.00 мм - 1 шт."), QStringLiteral("Кабель - 5.00 мм - 1 шт."),
            QStringLiteral("Кабель - 10.00 мм - 2 шт."), QStringLiteral("Кабель - 12.50 мм - 1 шт."),
            QStringLiteral("Труба - 20.00 мм - 1 шт.") }));
    // Closed, with nothing ticked, the chooser tells that it has something to offer.
    EXPECT_EQ(chooser()->DisplayedText(), QStringLiteral("Отметьте в списке (свободных: 6)"));

    // Cleared so that the modified flag checked below can come only from the click on the box.
    markUnmodified(transit);
    QTest::mouseClick(control<QCheckBox>(page(), Page::GroupingBox), Qt::LeftButton);
    EXPECT_FALSE(transit->IsGrouping());
    EXPECT_TRUE(document->IsModified());
    // Journal ids first by their text, then the others by diameter and list position.
    EXPECT_EQ(itemTexts(chooser()),
        QStringList({ QStringLiteral("Кабель - A12 - 10.00 мм"), QStringLiteral("Труба - 7 - 20.00 мм"),
            QStringLiteral("Кабель - Диам. неизвестен"), QStringLiteral("Кабель - 5.00 мм"),
            QStringLiteral("Кабель - 10.00 мм"), QStringLiteral("Кабель - 12.50 мм") }));
}

TEST_F(SleevesModulesSheet, CheckedDiametersChooseTheModuleTypesAndTheCablesGoIntoModulesOfOne)
{
    CJBSProjectCablePipe* thin = addCable(8, QStringLiteral("К-08"));
    CJBSProjectCablePipe* thick = addCable(14, QStringLiteral("К-14"));
    addCable(0, QStringLiteral("К-00"));
    // Set before the page is shown, so that the chooser lists each cable by its journal id and
    // `tick` can name it.
    transit->SetGrouping(false);
    showWithFrame();
    // The smallest and largest diameters about to be ticked, 8 and 14, bound the query. It runs
    // after the frame is chosen because it uses the frame's class.
    const QStringList expected = catalogueModules(8, 14);
    ASSERT_FALSE(expected.isEmpty());

    tick({ QStringLiteral("Кабель - К-08 - 8.00 мм"), QStringLiteral("Кабель - К-14 - 14.00 мм") });
    EXPECT_EQ(rowTexts(types()), expected);
    // A cable of unknown diameter leaves the range alone; alone it offers nothing.
    tick({ QStringLiteral("Кабель - К-00 - Диам. неизвестен") });
    EXPECT_EQ(rowTexts(types()), expected);
    // Naming the two again clears their ticks. Only К-00 stays ticked, and without a known
    // diameter there is no range to offer types for.
    tick({ QStringLiteral("Кабель - К-08 - 8.00 мм"), QStringLiteral("Кабель - К-14 - 14.00 мм") });
    EXPECT_EQ(types()->topLevelItemCount(), 0);
    // Clears the last tick, so that the assignment below takes just the two cables of known
    // diameter and К-00 stays in the chooser.
    tick({ QStringLiteral("Кабель - К-00 - Диам. неизвестен") });

    markUnmodified(transit);
    assign({ QStringLiteral("Кабель - К-08 - 8.00 мм"), QStringLiteral("Кабель - К-14 - 14.00 мм") });
    ASSERT_TRUE(moduleOf(thin));
    ASSERT_TRUE(moduleOf(thick));
    // `assign` picks the first type, so its name must stand in each row. Whether the two cables
    // share one module is left open, which is why the number of groups is only checked to be at
    // least 1.
    for (const QString& name : rowTexts(groups()))
        EXPECT_EQ(name, expected.first());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(itemTexts(chooser()), QStringList({ QStringLiteral("Кабель - К-00 - Диам. неизвестен") }));
    ASSERT_GE(groups()->topLevelItemCount(), 1);
    saveUiSnapshot(sheet(), QStringLiteral("sleeves-modules-modules-page"));
    // Not yet on the packing plan.
    EXPECT_EQ(groups()->topLevelItem(0)->background(0).color(), QColor(255, 149, 149));
    EXPECT_EQ(groups()->GetTipText(0, 1), StringTable::text(20157));

    // The queries below read the database, so the project is stored first.
    saveAs(QStringLiteral("Компрессорная станция"));
    CDRNStorage& storage = *app->GetStorage();
    const QString ofTransit = QStringLiteral(" from SealedModules m inner join Transit t on t.TransitId = m.TransitId "
                                             "where t.TransitName = 'Ввод 7-С, компрессорная'");
    const long modules = numberOf(storage, QStringLiteral("select count(*) as n") + ofTransit);
    EXPECT_GE(modules, 1);
    // One row for each assigned cable, hence 2 whether they lie in one module or in two; К-00 is
    // in no module and adds none.
    EXPECT_EQ(numberOf(storage,
                  QStringLiteral("select count(*) as n from ModulesCables c inner join SealedModules m "
                                 "on m.SealedPosId = c.SealedPosId inner join Transit t on t.TransitId = "
                                 "m.TransitId where t.TransitName = 'Ввод 7-С, компрессорная'")),
        2);
}

TEST_F(SleevesModulesSheet, ReleasingTheSecondOfFourGroupsSelectsTheOneAfterIt)
{
    const std::vector<double> diameters = gridDiameters();
    ASSERT_GE(diameters.size(), 4u);
    std::vector<CJBSProjectCablePipe*> cables;
    // Spreads four picks over the range: ten diameters give the indices 0, 2, 5 and 7. With at
    // least four diameters, as asserted above, no index comes twice.
    for (int i = 0; i < 4; ++i)
        cables.push_back(addCable(diameters[i * diameters.size() / 4], QStringLiteral("Р-%1").arg(i + 1)));
    transit->SetGrouping(false);
    showWithFrame();
    // An assigned cable leaves the chooser, so item 0 is the next free one each time and four
    // rounds give four groups.
    for (int i = 0; i < 4; ++i)
        assign({ chooser()->itemText(0) });
    ASSERT_EQ(groups()->topLevelItemCount(), 4);
    // The diameters tell the groups apart, where the module names in column 0 might repeat.
    const QStringList before = rowTexts(groups(), 1);

    clickRow(groups(), 1);
    ASSERT_TRUE(button(Page::ReleaseButton)->isEnabled());
    // The earlier assignments changed the document; from here on only the release can set the
    // flag.
    markUnmodified(transit);
    // Through the list's menu.
    openContextMenu(groups(), 1);
    auto* menu = page()->findChild<QMenu*>(QString::number(Page::GroupsMenu));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QAction* release = menu->findChild<QAction*>(QString::number(Page::ReleaseButton));
    ASSERT_TRUE(release);
    menu->activateWindow();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(release).center());

    EXPECT_EQ(rowTexts(groups(), 1), QStringList({ before[0], before[2], before[3] }));
    // The group that was third has moved up into row 1, the released one's place, and is the one
    // selected.
    ASSERT_EQ(groups()->selectedItems().size(), 1);
    EXPECT_EQ(groups()->indexOfTopLevelItem(groups()->selectedItems().first()), 1);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(chooser()->count(), 1); // the released cable is free again

    // The last row: row 0 is selected next.
    clickRow(groups(), 2);
    QTest::mouseClick(button(Page::ReleaseButton), Qt::LeftButton);
    ASSERT_EQ(groups()->topLevelItemCount(), 2);
    // Row 2 of three was released, so nothing follows it; the selection goes to row 0 and not to
    // the new last row, 1.
    EXPECT_EQ(groups()->indexOfTopLevelItem(groups()->selectedItems().first()), 0);
}

TEST_F(SleevesModulesSheet, AnotherModuleTypeIsChosenAmongTheTypesThatTakeTheCables)
{
    const std::vector<double> diameters = gridDiameters();
    ASSERT_FALSE(diameters.empty());
    CJBSProjectCablePipe* cable = addCable(diameters[0], QStringLiteral("З-1"));
    // Stays free through the first half of the test and is put into a module by hand in the
    // second.
    CJBSProjectCablePipe* unknown = addCable(0, QStringLiteral("З-0"));
    transit->SetGrouping(false);
    showWithFrame();
    // Matched by its beginning, because the diameter that ends the text comes from the catalogue
    // and is not known here.
    assign({ chooser()->itemText(chooser()->findText(QStringLiteral("Кабель - З-1"), Qt::MatchStartsWith)) });
    ASSERT_TRUE(moduleOf(cable));
    const CDatabaseId current = moduleOf(cable)->GetComponentId();
    // One cable, so both ends of the range are its own diameter. Two types are needed at least, or
    // there would be no other to change to.
    const QStringList candidates = catalogueModules(diameters[0], diameters[0]);
    ASSERT_GE(candidates.size(), 2);

    ScriptedDialogs dialogs;
    CDatabaseId chosen;
    // The handler runs while the Change button's click is being handled and uses `current`,
    // `candidates` and `chosen` by reference, so `chosen` can be read only after that click.
    dialogs.handleNext<CChangeModuleDlg>([&](CChangeModuleDlg& dialog) {
        auto* list = dialog.findChild<QComboBox*>(QStringLiteral("20055"));
        ASSERT_TRUE(list);
        EXPECT_EQ(itemTexts(list), candidates);
        // The dialog must open on the module's present type; the item data holds the component id.
        EXPECT_EQ(list->currentData().toLongLong(), current.GetValue());
        // Row 1 if the present type is in row 0, otherwise row 0: either way a different type.
        const int other = list->currentIndex() == 0 ? 1 : 0;
        chosen = CDatabaseId(long(list->itemData(other).toLongLong()));
        ASSERT_TRUE(UserActions::chooseComboItem(list, list->itemText(other)));
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();

    });
    clickRow(groups(), 0);
    markUnmodified(transit);
    QTest::mouseClick(button(Page::ChangeButton), Qt::LeftButton);
    ASSERT_EQ(dialogs.runs(), 1);
    ASSERT_TRUE(moduleOf(cable));
    EXPECT_EQ(moduleOf(cable)->GetComponentId(), chosen);
    EXPECT_EQ(groups()->topLevelItemCount(), 1);
    EXPECT_TRUE(document->IsModified());

    // A group whose cables have no diameter has no candidates.
    CJBSSealedModule* unknownModule = transit->NewSealedModule(current, /*add=*/true);
    // The page offers no types for a cable without a diameter, so this module is made in the
    // model, with one place for the one cable. Showing the page again brings it into the list.
    unknownModule->SetCablesPlacesNum(1);
    unknownModule->AddCable(unknown);
    showPage();
    // Found by its diameter text, since the place of the new group in the list is not fixed here.
    const int row = rowTexts(groups(), 1).indexOf(QStringLiteral("0.00 мм"));
    ASSERT_GE(row, 0);
    dialogs.handleNext<CChangeModuleDlg>([&](CChangeModuleDlg& dialog) {
        // With no candidate OK is disabled, so Cancel is the way out, and the cable must keep its
        // module.
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("20055"))->count(), 0);
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("ok"))->isEnabled());
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    clickRow(groups(), row);
    QTest::mouseClick(button(Page::ChangeButton), Qt::LeftButton);
    // The count goes on from the first dialog, hence 2.
    EXPECT_EQ(dialogs.runs(), 2);
    EXPECT_EQ(moduleOf(unknown), unknownModule);
}

// The dialog is filled three times without being closed in between: a journal id already in use, a
// diameter of 0, then values that are accepted. After each refusal the fields must read as typed
// and the focus must be on the one at fault.
TEST_F(SleevesModulesSheet,
    PipesAreAddedThroughTheSplitButtonsMenuAndARefusedValueKeepsTheDialogAsTyped)
{
    addCable(12, QStringLiteral("К-12"));
    showWithFrame();
    ScriptedDialogs dialogs;
    dialogs.handleNext<CAddTransitCablePipe>([&](CAddTransitCablePipe& dialog) {
        CableEntryFields& fields = *dialog.GetFields();
        QPushButton* ok = dialog.findChild<QPushButton*>(QStringLiteral("ok"));
        fields.plastic->click();
        const struct {
            const char* journalId; // typed only where the count is 1
            const char* diameter;
            int count;
            int message; // 0: accepted
        } steps[] = {
            { "К-12", "33.7", 1, 20111 }, // the transit's cable has it
            { "", "0", 3, 20103 },
            { "", "33.7", 3, 0 },
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.message);
            if (step.count == 1)
                retype(fields.journalId, QString::fromUtf8(step.journalId));
            // The diameter and count are entered anew in each step, but the journal id only for a
            // count of 1.
            retype(fields.diameter, QString::fromUtf8(step.diameter));
            fields.count->setValue(step.count);
            // The answer is queued before the click that makes the message appear; the accepted
            // step queues none.
            if (step.message)
                prompts.answerMessage(MessageService::Answer::Ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            // A refusal keeps the dialog open and acceptance closes it, after which the handler
            // returns without looking at the fields again.
            ASSERT_EQ(dialog.isVisible(), step.message != 0);
            if (!step.message)
                return;
            EXPECT_EQ(prompts.messages().back().text, StringTable::text(step.message));
            // Message 20103 concerns the diameter, 20111 the journal id.
            QComboBox* refused = step.message == 20103 ? fields.diameter : fields.journalId;
            // The focus inside an editable combo may be reported for the combo or for its line
            // edit, so both count.
            EXPECT_TRUE(
                dialog.focusWidget() == refused || dialog.focusWidget() == refused->lineEdit());
            // The second step expects an empty id although К-12 was typed in the first and nothing
            // was typed since: the field is expected to lose its text when the count becomes 3.
            EXPECT_EQ(fields.journalId->currentText(), QString::fromUtf8(step.journalId));
            EXPECT_EQ(fields.diameter->currentText(), QString::fromUtf8(step.diameter));
            EXPECT_EQ(fields.count->value(), step.count);
            EXPECT_TRUE(fields.plastic->isChecked());
        }
    });
    auto* add = page()->findChild<CCoolBtn*>(QString::number(Page::AddButton));
    ASSERT_TRUE(add);
    QAction* pipes = nullptr;
    // Keeps the action whose text matches and stays null when there is none, which the check below
    // reports.
    for (QAction* action : add->GetMenu()->actions())
        pipes = action->text() == StringTable::text(20139) ? action : pipes;
    ASSERT_TRUE(pipes);
    markUnmodified(transit);
    pipes->trigger();
    ASSERT_EQ(dialogs.runs(), 1);

    const CJBSTransitCablesPipes& all = transit->GetCablesPipes();
    // The cable added at the start, at index 0, and the three pipes of the accepted step after it.
    ASSERT_EQ(all.GetCount(), 4);
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(all.GetAt(i)->IsCable());
        EXPECT_DOUBLE_EQ(all.GetAt(i)->GetDiameter(), 33.7);
        EXPECT_TRUE(all.GetAt(i)->IsPlastic());
        EXPECT_TRUE(all.GetAt(i)->GetJournalId().isEmpty());
    }
    EXPECT_TRUE(document->IsModified());
    // The transit still groups, so the three equal pipes make one line.
    EXPECT_EQ(itemTexts(chooser()),
        QStringList({ QStringLiteral("Кабель - 12.00 мм - 1 шт."), QStringLiteral("Труба - 33.70 мм - 3 шт.") }));
}

TEST_F(SleevesModulesSheet, EmcLevelFourOfModulesTypeOneBecomesLevelOne)
{
    addCable(12.5);
    showPage();
    ASSERT_TRUE(UserActions::chooseComboItem(
        control<QComboBox>(form->GetFrameDialog(), CFramePropDlg::ClassList), QStringLiteral("WC")));
    // The test depends on class "WC" giving modules type 1, so this is checked before the filter
    // is set.
    ASSERT_EQ(transit->GetModulesType(), 1);
    CJBSProductsFilter& filter = transit->GetUIConfig().GetProductsFilter();
    filter.SetEmc(true);
    filter.SetEmcLevel(4);
    // The filter was changed behind the page's back; loading the transit again is what brings
    // level 4 down, and the checks below read the filter after that.
    showPage();
    EXPECT_EQ(filter.GetEmcType(), 2);
    EXPECT_TRUE(control<QRadioButton>(page(), Page::EsRadio)->isChecked());
    auto* b = control<QCheckBox>(page(), Page::EmcBBox);
    EXPECT_FALSE(b->isChecked());
    // isHidden reads the widget's own flag, so the result does not depend on whether the page
    // around it is on screen.
    EXPECT_TRUE(b->isHidden());

    // The BG variant offers B on modules type 1; B then gives level 7.
    QTest::mouseClick(control<QRadioButton>(page(), Page::BgRadio), Qt::LeftButton);
    EXPECT_EQ(filter.GetEmcType(), 6);
    // Switching to BG must have shown the box, or the click below would not reach it.
    ASSERT_FALSE(b->isHidden());
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(filter.GetEmcType(), 7);

    filter.SetEmc(false);
    showPage();
    for (int id : { Page::EsRadio, Page::PeRadio, Page::BgRadio })
        EXPECT_TRUE(control<QRadioButton>(page(), id)->isHidden());
    EXPECT_TRUE(b->isHidden());
}

TEST_F(SleevesModulesSheet, ThePagesFollowTheModulesType)
{
    addCable(40);
    showPage();
    const char* const m = "Модули";
    const char* const s = "Гильза";
    struct Case {
        int modulesType;
        QStringList tabs;
    };
    // One after the other on the same page: a page no longer needed goes, even unseen.
    const Case cases[] = {
        { 0, { m } }, { 3, { m, s } }, { 0, { m } }, { 4, { s } }, { 5, { s } }, { 6, { s, m } }, { 9, { s, m } },
        { 1, { m } }, { 2, { m } }, { 7, { m } }, { 8, { m } }, { 4, { s } }, { 7, {} },
    };
    for (const Case& c : cases) {
        // Set in the model, so the page has to be shown again to follow it. The order of the cases
        // matters for type 7: it keeps a modules page that is there but brings up none. After type
        // 2 the tab "Модули" stays; after type 4, which leaves only "Гильза", no tab remains.
        transit->SetModulesType(c.modulesType);
        showPage();
        QStringList tabs;
        for (int i = 0; i < sheet()->GetTabControl()->count(); ++i)
            tabs.append(sheet()->GetTabControl()->tabText(i));
        // Compares the order of the tabs too: types 3 and 6 have the same two pages, but type 6
        // puts the sleeve first.
        EXPECT_EQ(tabs, c.tabs) << c.modulesType;
        EXPECT_EQ(bool(page()), c.tabs.contains(QString::fromUtf8(m))) << c.modulesType;
        EXPECT_EQ(bool(sleevePage()), c.tabs.contains(QString::fromUtf8(s))) << c.modulesType;
    }
}

/// The sleeve page of a transit with a round frame of class `frameClass`, its first frame
/// type and configuration chosen.
class SleevePageOfRoundFrame : public SleevesModulesSheet {
protected:
    // Adds a cable and goes through the frame's lists until the sleeve page is there, then brings
    // its tab to the front. Settings that should shape the lists, such as the Ex filter, have to
    // be made before this call.
    void showRoundFrame(const QString& frameClass)
    {
        addCable(16, QStringLiteral("Г-16"));
        showPage();
        auto* frame = form->GetFrameDialog();
        ASSERT_TRUE(UserActions::chooseComboItem(control<QComboBox>(frame, CFramePropDlg::ClassList), frameClass));
        for (int id : { CFramePropDlg::TypeList, CFramePropDlg::ConfigurationList }) {
            auto* list = control<QComboBox>(frame, id);
            // Row 1 is the one chosen, so the list needs two rows; of its text only the part
            // before the first space is used, or all of it if there is no space.
            ASSERT_GE(list->count(), 2);
            ASSERT_TRUE(UserActions::chooseComboItem(list, list->itemText(1).section(QLatin1Char(' '), 0, 0)));
        }
        ASSERT_TRUE(transit->GetSealedFrame().IsDefined());
        ASSERT_TRUE(sleevePage());
        showTab(sleevePage());
    }
    QComboBox* sleeveList(int id) const { return control<QComboBox>(sleevePage(), id); }
    QString dimensions() const
    {
        return control<QPlainTextEdit>(sleevePage(), SleevePage::DimensionsText)->toPlainText();
    }
    CJBSSealedSleeve& sleeve() const { return transit->GetSealedSleeve(); }
    /// The types offered for the transit, as the page asks for them: type ids by sleeve id.
    std::vector<std::pair<long, long>> offeredTypes() const
    {
        const CJBSSealedFrame& frame = transit->GetSealedFrame();
        const CJBSProductsFilter& filter = transit->GetUIConfig().GetProductsFilter();
        CSleeves set(app->GetStorage());
        std::vector<std::pair<long, long>> types;
        // A query that fails gives an empty list, so the tests check for that before they use
        // front().
        if (!set.OpenForClass(frame.GetClassId(), frame.GetDraftInfoId(), CDatabaseId(), filter.IsEmc(), filter.IsEx()))
            return types;
        // Each pair is the sleeve id, then the type id. The query's order is kept because the
        // front element is the page's expected default.
        for (; !set.IsEOF(); set.MoveNext())
            types.emplace_back(set.GetSleeveId().GetValue(), set.GetTypeId().GetValue());
        return types;
    }
    // The id held in the selected item's data, not its row, so it compares directly with the ids
    // of the model.
    long selectedData(int id) const { return long(sleeveList(id)->currentData().toLongLong()); }
};

TEST_F(SleevePageOfRoundFrame, ANewTransitTakesTheFirstTypeAndAnotherTypeOfTheSameSleeveIsShown)
{
    showRoundFrame(QStringLiteral("YA"));
    const std::vector<std::pair<long, long>> offered = offeredTypes();
    ASSERT_FALSE(offered.empty());
    // Nobody has chosen a type yet, so the model must already hold the first offered one, and the
    // page's list must show the same.
    EXPECT_EQ(sleeve().GetTypeId().GetValue(), offered.front().second);
    EXPECT_EQ(sleeve().GetSleeveId().GetValue(), offered.front().first);
    EXPECT_EQ(selectedData(SleevePage::TypeList), offered.front().second);
    EXPECT_TRUE(sleeve().GetMaterialId().IsValid());
    EXPECT_EQ(selectedData(SleevePage::MaterialList), sleeve().GetMaterialId().GetValue());
    EXPECT_GT(sleeve().GetWeight(), 0.0);
    EXPECT_TRUE(dimensions().startsWith(QStringLiteral("Наружный диаметр")));
    saveUiSnapshot(sheet(), QStringLiteral("sleeves-modules-sleeve-page"));

    // Another type of the same sleeve: its draft, diameters and weight, and the document
    // learns of it.
    const auto same = std::find_if(offered.begin() + 1, offered.end(),
        [&](const auto& type) { return type.first == offered.front().first; });
    ASSERT_NE(same, offered.end());
    // Copied before the choice, since sleeve() refers to the live object and would show the new
    // values afterwards.
    const CDatabaseId draftBefore = sleeve().GetDraftId();
    const QString dimensionsBefore = dimensions();
    markUnmodified(transit);
    QComboBox* typesList = sleeveList(SleevePage::TypeList);
    ASSERT_TRUE(UserActions::chooseComboItem(typesList, typesList->itemText(typesList->findData(qlonglong(same->second)))));
    EXPECT_EQ(sleeve().GetTypeId().GetValue(), same->second);
    EXPECT_NE(sleeve().GetDraftId(), draftBefore);
    EXPECT_NE(dimensions(), dimensionsBefore);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(SleevePageOfRoundFrame, AMaterialWithoutWeightChangesNeitherWeightNorDocument)
{
    showRoundFrame(QStringLiteral("YA"));
    QComboBox* materials = sleeveList(SleevePage::MaterialList);
    ASSERT_GE(materials->count(), 2);
    const int other = materials->currentIndex() == 0 ? 1 : 0;
    const double weight = sleeve().GetWeight();
    // Removes the record of this draft in the other material, so the choice finds no weight to
    // take over. The material itself must still change, while the old weight and the cleared
    // modified flag stay.
    runStatements(*app->GetStorage(),
        { QStringLiteral("delete from DraftMaterials where DraftInfoId = %1 and MaterialId = %2")
                .arg(sleeve().GetDraftId().GetValue())
                .arg(materials->itemData(other).toLongLong()) });
    markUnmodified(transit);
    ASSERT_TRUE(UserActions::chooseComboItem(materials, materials->itemText(other)));
    EXPECT_EQ(sleeve().GetMaterialId().GetValue(), materials->itemData(other).toLongLong());
    EXPECT_DOUBLE_EQ(sleeve().GetWeight(), weight);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(SleevePageOfRoundFrame, ExOffersNoEmptyItem)
{
    // Set before the page is shown, so that the types list is filled with the filter already in
    // force.
    transit->GetUIConfig().GetProductsFilter().SetEx(true);
    showRoundFrame(QStringLiteral("YA"));
    QComboBox* typesList = sleeveList(SleevePage::TypeList);
    // In an empty list the search below would find nothing either and prove nothing.
    ASSERT_GT(typesList->count(), 0);
    EXPECT_EQ(typesList->findText(QString()), -1);
}

TEST_F(SleevePageOfRoundFrame, ATypeNoLongerOfferedGivesWayToTheFirstOffered)
{
    showRoundFrame(QStringLiteral("YA"));
    const std::vector<std::pair<long, long>> offered = offeredTypes();
    ASSERT_FALSE(offered.empty());
    // The weight of the default type, to which the sleeve must return at the end.
    const double firstWeight = sleeve().GetWeight();
    // A type of a sleeve the class does not take.
    CSleeves types(app->GetStorage());
    ASSERT_TRUE(types.OpenAllTypes());
    // Stops at the first type whose sleeve id occurs in none of the offered pairs. Reaching the
    // end would mean that the catalogue has no such type, and the check after the loop fails the
    // test.
    for (; !types.IsEOF(); types.MoveNext()) {
        const long sleeveId = types.GetSleeveId().GetValue();
        if (std::none_of(offered.begin(), offered.end(), [&](const auto& type) { return type.first == sleeveId; }))
            break;
    }
    ASSERT_FALSE(types.IsEOF());
    // Written straight into the model, since the page's own list does not offer this type.
    sleeve().SetTypeId(types.GetTypeId());
    sleeve().SetSleeveId(types.GetSleeveId());
    // A value set by hand, so that the last weight check shows it was replaced along with the ids.
    sleeve().SetWeight(3.5);
    // Loading the transit again is what replaces the type; until then the model keeps the values
    // set above.
    showPage();
    EXPECT_EQ(sleeve().GetTypeId().GetValue(), offered.front().second);
    EXPECT_EQ(sleeve().GetSleeveId().GetValue(), offered.front().first);
    EXPECT_DOUBLE_EQ(sleeve().GetWeight(), firstWeight);
    EXPECT_EQ(selectedData(SleevePage::TypeList), offered.front().second);
}

} // namespace
