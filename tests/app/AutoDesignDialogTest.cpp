/*
 * Works the auto-design dialog through its real controls and checks what it shows, what it stores
 * and what the design after OK leaves behind. A test hands its steps to openDialog, which queues
 * them as the handler of the next dialog, triggers the menu command and checks how many dialogs
 * ran. The document is shared by the openings within a test, so a later opening starts from what
 * an earlier one stored. Results are read from the document's AutoDesignChoice, the project's UI
 * configuration and the application's defaults. A derived fixture adds sheet frames on disk and a
 * small DXF reader, which the drawing page's preview needs.
 */
#include "ui/dialogs/CAutoDesign.h"

#include "AutoDesignDialogDriver.h"
#include "DocumentFixture.h"

#include "app/AppSettings.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "cad/graphic/CVGPGraphic.h"
#include "cad/gui/CVGPStatic.h"
#include "cad/import_export/RImporterFactoryList.h"
#include "catalogue/CDRNDictionary.h"
#include "db/CMFCDaoRecordset.h"
#include "fw/CMenu.h"
#include "fw/CPropertyPage.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/dialogs/CAutoDesignPropSheet.h"
#include "ui/dialogs/CFrameDesignConfigPropPage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace AutoDesignDialogDriver;

// Id by which openDialog finds the command in the main window's menu.
const int designProjectCommand = 24271;

// The values serve as the tab indexes given to showPage and page, so their order must stay that of
// the dialog's tabs.
enum Page { FramesPage, ModulesPage, PlacementPage, DrawingPage };

/// Reads the LINE entities of a DXF file (layer, start and end point) into the drawing, so
/// that sheet frames written by the tests can be shown where the program reads its frames.
class DxfLinesImporter : public RFileImporter {
public:
    using RFileImporter::RFileImporter;

    // Takes the text as pairs of lines, a group code and then its value, and gathers the values of
    // one LINE until the next code 0. Other entities are passed over. Only a file that cannot be
    // opened gives false; one without lines adds nothing and still gives true.
    bool ImportFile(const std::string& fileName, const std::string&, const std::string&) override
    {
        QFile file(QString::fromStdString(fileName));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return false;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The cast is unchecked: the importer must be created for a document that is a
        // CVGPGraphic.
        auto* drawing = static_cast<CVGPGraphic*>(GetDocument());
        // Values of the LINE being read, by group code: 8 is the layer, 10 and 20 the start point,
        // 11 and 21 the end point. A code the entity lacks reads as an empty string, which gives
        // the coordinate 0.
        std::map<int, QString> line;
        // Draws the gathered LINE and empties the map for the next one. The map is empty at the
        // first code 0 and after entities of other kinds; without the early return these would add
        // a line from 0,0 to 0,0.
        const auto flush = [&] {
            if (line.empty())
                return;
            // The layer is made current before the line is added, so that the line lands on it;
            // the preview test tells the layers apart by name.
            drawing->SetCurrentLayerByName(line[8].toStdString());
            drawing->AddLine(RVector(line[10].toDouble(), line[20].toDouble()),
                RVector(line[11].toDouble(), line[21].toDouble()));
            line.clear();
        };
        bool inLine = false;
        // Steps by whole pairs. Text that ends with a newline splits into one extra empty item,
        // and the bound i + 1 keeps that item from being read as a code without a value.
        for (int i = 0; i + 1 < lines.size(); i += 2) {
            const int code = lines[i].trimmed().toInt();
            const QString value = lines[i + 1].trimmed();
            // Code 0 opens the next entity and so closes the one before. The ENDSEC after the last
            // LINE has code 0 too, which is why no flush is needed after the loop.
            if (code == 0) {
                flush();
                inLine = value == QLatin1String("LINE");
            } else if (inLine) {
                line[code] = value;
            }
        }
        return true;
    }
};

// Offers DxfLinesImporter to the program's importer list, where AutoDesignSheetFramesTest
// registers it.
class DxfLinesFactory : public RFileImporterFactory {
public:
    std::vector<std::string> GetFilters() const override { return { "DXF (*.dxf)" }; }
    int GetPriority(const std::string&, const std::string& filter) const override
    {
        // The file name plays no part and the filter is compared exactly: ".dxf" gives 1, anything
        // else, ".DXF" included, gives -1.
        return filter == ".dxf" ? 1 : -1;
    }
    std::unique_ptr<RFileImporter> CreateImporter(RDocument* document) const override
    {
        return std::make_unique<DxfLinesImporter>(document);
    }
};

/// A sheet frame of `width` × `height` millimetres as DXF text: its border on layer "FRAME",
/// a title block on "_TITLE" and a data field on "DATA_DRAWING_1".
QByteArray sheetFrameDxf(double width, double height)
{
    QByteArray dxf = "0\nSECTION\n2\nENTITIES\n";
    const auto add = [&](const char* layer, double x1, double y1, double x2, double y2) {
        // Each arg call fills the lowest marker still left, so the calls must keep the order of
        // the codes: layer, start x, start y, end x, end y.
        dxf += QStringLiteral("0\nLINE\n8\n%1\n10\n%2\n20\n%3\n11\n%4\n21\n%5\n")
                   .arg(QLatin1String(layer))
                   .arg(x1)
                   .arg(y1)
                   .arg(x2)
                   .arg(y2)
                   .toUtf8();
    };
    // The four sides run round from the origin, so the drawing's bounding box is exactly width by
    // height, the size the preview tests compare.
    add("FRAME", 0, 0, width, 0);
    add("FRAME", width, 0, width, height);
    add("FRAME", width, height, 0, height);
    add("FRAME", 0, height, 0, 0);
    // These two lines stay within the border and do not change the bounding box. For a width of
    // 420 the first stands at x = 235 from y = 0 to 55, and the second runs from x = 235 to 420 at
    // y = 55.
    add("_TITLE", width - 185, 0, width - 185, 55);
    add("DATA_DRAWING_1", width - 185, 55, width, 55);
    dxf += "0\nENDSEC\n0\nEOF\n";
    return dxf;
}

/// The auto-design dialog of a project window over the program's database with its built-in
/// catalogue, opened through the project menu's command; the project holds two transits of
/// cables of random diameters.
class AutoDesignDialogTest : public DocumentFixture {
protected:
    void SetUp() override
    {
        // The rest of the set-up and every test dereference this pointer, so a missing document
        // ends the set-up here.
        document = onlyDocument();
        ASSERT_TRUE(document);
        CJBSProject& project = *document->GetProject();
        // The fixed seed gives the same journal ids and diameters in every run, so a failure can
        // be repeated.
        QRandomGenerator random(76);
        // One transit with a single cable and one with four, so that both the single-cable and the
        // multi-cable frame choices have a transit to serve.
        for (int cables : { 1, 4 }) {
            CJBSTransit* transit = document->CreateNewTransit();
            for (int c = 0; c < cables; ++c) {
                CJBSProjectCablePipe* cable = project.NewCablePipe();
                // The upper bound is exclusive: the numbers run from 100 to 998, and two cables
                // may get the same one.
                cable->SetJournalId(QStringLiteral("КВ-%1").arg(random.bounded(100, 999)));
                // bounded(300) gives 0 to 299, so the diameters run from 6.0 to 35.9 in steps of
                // 0.1.
                cable->SetDiameter(6.0 + random.bounded(300) / 10.0);
                transit->AddCablePipe(cable);
            }
        }
        // Clears the modified mark that adding transits and cables may leave. The cancel test
        // relies on it when it expects an unmodified document.
        document->SetModifiedAndRefresh(false, &project);
        // A class chosen may take none of the random cables: the design then says so, which
        // the tests of the dialog take as it comes.
        prompts.answerMessagesStartingWith(undesignedNoticeStart(), MessageService::Answer::Ok);
    }

    /// Opens the dialog through the project menu and hands it to `step`. When `step` confirms
    /// it, the design that follows runs to its end.
    void openDialog(const std::function<void(CAutoDesign&)>& step)
    {
        // Set inside the handler and read after the command returns, so it must live outside the
        // handler.
        bool confirmed = false;
        // The handler has to be queued before the command is triggered, because the dialog runs
        // its whole life inside trigger() below.
        dialogs.handleNext<CAutoDesign>([&](CAutoDesign& dialog) {
            step(dialog);
            // The step ends the dialog itself by clicking OK or Cancel, so the result is known
            // once it returns. The progress dialog's handler is queued here, before control goes
            // back to the command that opens that dialog.
            confirmed = dialog.result() == fw::IdOk;
            if (confirmed)
                dialogs.handleNext<CCoolProgressDlg>(
                    [](CCoolProgressDlg& progress) { waitForProgressEnd(progress); });
        });
        app->OnIdle(0);
        QAction* item = app->GetMainWnd()->GetMenu()->findCommand(designProjectCommand);
        ASSERT_TRUE(item && item->isEnabled());
        // Counted afresh at each call, since a test may open the dialog several times.
        const int runs = dialogs.runs();
        item->trigger();
        // A cancelled dialog makes one run; a confirmed one makes two, the dialog and the progress
        // dialog after it. Two are expected even when no step was ticked.
        EXPECT_EQ(dialogs.runs(), runs + (confirmed ? 2 : 1));
    }

    /// Ticks or clears the box `id` of `page` by clicking it when it differs.
    static void setBox(CAutoDesign& dialog, Page index, int id, bool on)
    {
        // The page comes to the front first, because the box is clicked with the mouse.
        showPage(dialog, index);
        auto* box = control<QCheckBox>(page(dialog, index), id);
        // A failed assertion leaves only this helper; the calling step goes on.
        ASSERT_TRUE(box);
        // A click toggles the box, so one that already has the wanted state must be left alone.
        if (box->isChecked() != on)
            click(box);
        EXPECT_EQ(box->isChecked(), on);
    }

    // The database id kept as the data of the item chosen in a list of the frames page. An empty
    // list has no current data and gives 0, which the tests use as "nothing chosen".
    static qlonglong selectedId(CAutoDesign& dialog, int listId)
    {
        return control<QComboBox>(page(dialog, FramesPage), listId)->currentData().toLongLong();
    }

    /// Steps the list `listId` of the frames page to its first class for which `wanted` holds;
    /// false when none does.
    static bool chooseClassWhere(
        CAutoDesign& dialog, int listId, const std::function<bool()>& wanted)
    {
        // The names are copied before the walk and each is really chosen before `wanted` is asked,
        // because the condition often looks at lists that follow the class, such as materials or
        // sleeves. On success the list stays at the class found; otherwise it is left at the last
        // one.
        auto* list = control<QComboBox>(page(dialog, FramesPage), listId);
        for (const QString& name : items(list)) {
            choose(list, name);
            if (wanted())
                return true;
        }
        return false;
    }

    // Looked up in SetUp and not deleted here.
    CDRNDoc* document = nullptr;
    // Holds the queued handlers and counts the dialogs run, which openDialog compares before and
    // after the command.
    ScriptedDialogs dialogs;
};

// Changes something on all four pages, confirms, and then looks for the choices in the document,
// in the project's settings and in the settings file read back after the program has ended.
TEST_F(AutoDesignDialogTest, OkStoresTheChoicesInTheProjectTheApplicationsSettingsAndTheDocument)
{
    // Ids read while the dialog is open and kept for the comparisons made after it has closed.
    struct Chosen {
        qlonglong multiClass, singleClass, multiMaterial, multiSleeve, singleSleeve;
    } chosen {};
    // The drawing page's box is toggled by a click, so the expected value is the opposite of this
    // one, whatever the default was.
    const bool showNameBefore = app->GetDefaultTransitUIConfig()->GetShowTransitName();
    openDialog([&](CAutoDesign& dialog) {
        // A restriction box shows the frames page, whichever page was shown.
        showPage(dialog, DrawingPage);
        click(control<QCheckBox>(dialog, CAutoDesign::EmcBox));
        EXPECT_EQ(dialog.GetSheet()->GetActiveIndex(), FramesPage);

        QWidget& frames = page(dialog, FramesPage);
        auto* materials = control<QComboBox>(frames, 10508);
        // A class whose frames come in more than one material, and its last material, which
        // the dialog does not propose by itself.
        ASSERT_TRUE(chooseClassWhere(dialog, 14054, [&] { return materials->count() > 1; }));
        choose(materials, materials->itemText(materials->count() - 1));
        // The last item is chosen here too, so that the stored class differs from the one first
        // shown whenever the list holds several.
        auto* singleClasses = control<QComboBox>(frames, 15128);
        choose(singleClasses, singleClasses->itemText(singleClasses->count() - 1));
        // Read only after the classes and the material are chosen, because a change of class can
        // refill the lists that depend on it.
        chosen = { selectedId(dialog, 14054), selectedId(dialog, 15128), selectedId(dialog, 10508),
            selectedId(dialog, 40159), selectedId(dialog, 40160) };
        // An empty list would give 0 here and could match an unset value later, so real ids are
        // required before anything is compared.
        EXPECT_GT(chosen.multiClass, 0);
        EXPECT_GT(chosen.multiMaterial, 0);

        showPage(dialog, ModulesPage);
        QWidget& modules = page(dialog, ModulesPage);
        // This rule opens the deviation field for typing, which the assertion below confirms.
        click(control<QRadioButton>(modules, 11791));
        auto* deviation = control<QLineEdit>(modules, 12758);
        ASSERT_TRUE(deviation->isEnabled());
        // Selecting the old text first makes the typed digits replace it instead of joining it.
        deviation->selectAll();
        typeText(deviation, QStringLiteral("15"));
        click(control<QRadioButton>(modules, 20153));
        click(control<QCheckBox>(modules, 20155));

        showPage(dialog, PlacementPage);
        // The item texts are taken from the program's string table, so the test does not depend on
        // their wording.
        choose(control<QComboBox>(page(dialog, PlacementPage), 14058), StringTable::text(14064));
        choose(control<QComboBox>(page(dialog, PlacementPage), 14061), StringTable::text(14068));
        showPage(dialog, DrawingPage);
        click(control<QCheckBox>(page(dialog, DrawingPage), 11530));
        // The modules page stores its deviation and EMC level when OK finds it active.
        showPage(dialog, ModulesPage);
        clickOk(dialog);
    });

    const AutoDesignChoice& choice = document->GetAutoDesignChoice();
    EXPECT_EQ(choice.multiCableFrameClass.GetValue(), chosen.multiClass);
    EXPECT_EQ(choice.multiCableFrameMaterial.GetValue(), chosen.multiMaterial);
    EXPECT_EQ(choice.singleCableFrameClass.GetValue(), chosen.singleClass);
    EXPECT_EQ(choice.multiCableSleeve.GetValue(), chosen.multiSleeve);
    EXPECT_TRUE(choice.emc);
    EXPECT_FALSE(choice.ex);
    EXPECT_FALSE(choice.fireResistant);
    EXPECT_EQ(choice.emcLevel, 5);
    EXPECT_FALSE(choice.sequential);
    EXPECT_TRUE(choice.solid);
    EXPECT_EQ(choice.showTransitName, !showNameBefore);

    // The application's defaults reach the settings file when the program ends.
    const CJBSProjectUIConfig projectSettings = document->GetProject()->GetUIConfig();
    // The document's choice is checked and the project's settings are copied before this call;
    // after it only that copy and the settings file are used.
    endRun();
    CJBSTransitUIConfig transitDefaults;
    CJBSProjectUIConfig projectDefaults;
    AppSettings().Load(transitDefaults, projectDefaults, QString());
    // The cast gives both pointers the same const type, without which the element type of the
    // braced list could not be deduced.
    for (const CJBSProjectUIConfig* settings :
        { &projectSettings, static_cast<const CJBSProjectUIConfig*>(&projectDefaults) }) {
        SCOPED_TRACE(settings == &projectSettings ? "project" : "settings file");
        // 7 stands for all three steps, frames, modules and placement, which this test leaves
        // ticked as the dialog shows them.
        EXPECT_EQ(settings->GetMassOperationType(), 7);
        EXPECT_EQ(settings->GetAutoDesignFrameClass(), chosen.multiClass);
        EXPECT_EQ(settings->GetAutoDesignFrameSealClass(), chosen.singleClass);
        EXPECT_EQ(settings->GetAutoDesignSleeve(), chosen.multiSleeve);
        EXPECT_EQ(settings->GetAutoDesignSealSleeve(), chosen.singleSleeve);
        EXPECT_EQ(settings->GetTopVariationDiam(), 15);
        EXPECT_EQ(settings->GetModulesEmcType(), 5);
        EXPECT_FALSE(settings->GetCablesJournalMinSpace());
    }
    EXPECT_EQ(transitDefaults.GetShowTransitName(), !showNameBefore);
}

// Runs four cases on one document, so their order matters: each opening starts from the settings
// and the transits that the case before it left.
TEST_F(AutoDesignDialogTest, TheDesignWordHoldsTheTickedStepsAndNoStepDesignsNothing)
{
    // The deviation is typed only while module selection is on; otherwise the project's
    // stays. Where the steps cannot design the transits, which have no frame and no modules,
    // the design says why and what to do.
    const struct {
        bool frames, modules, placement;
        // The steps as stored bits: modules alone give 1, frames with placement give 6, and all
        // three give 6 + 1 = 7.
        int word;
        // The deviation expected after OK. It is 0 in the first case, 8 once the second has typed
        // it, and still 8 in the third, where module selection is off and nothing is typed.
        int deviation;
        // String id of the reason expected in the message. With 0 no message is checked, since
        // whether the random cables fit the chosen frame is left open.
        int why;
    } cases[] = {
        { false, false, false, 0, 0, 271 },
        { false, true, false, 1, 8, 272 },
        { true, false, true, 6, 8, 273 },
        { true, true, true, 7, 8, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Earlier cases have left their messages in the list, so only the growth from here on
        // belongs to this case.
        const qsizetype told = prompts.messages().size();
        openDialog([&](CAutoDesign& dialog) {
            setBox(dialog, FramesPage, 40102, c.frames);
            setBox(dialog, ModulesPage, 40101, c.modules);
            setBox(dialog, PlacementPage, 40103, c.placement);
            showPage(dialog, ModulesPage);
            auto* deviationRule = control<QRadioButton>(page(dialog, ModulesPage), 11791);
            auto* deviation = control<QLineEdit>(page(dialog, ModulesPage), 12758);
            // The dialog must still be confirmed on this path, so OK is clicked before the early
            // return.
            if (!c.modules) {
                // Without module selection the diameter rules are off: the middle of the range.
                EXPECT_FALSE(deviationRule->isEnabled());
                EXPECT_FALSE(deviation->isEnabled());
                clickOk(dialog);
                return;
            }
            click(deviationRule);
            deviation->selectAll();
            typeText(deviation, QStringLiteral("8"));
            clickOk(dialog);
        });
        EXPECT_EQ(document->GetProject()->GetUIConfig().GetMassOperationType(), c.word);
        EXPECT_EQ(app->GetDefaultProjectUIConfig()->GetMassOperationType(), c.word);
        EXPECT_EQ(document->GetProject()->GetUIConfig().GetTopVariationDiam(), c.deviation);
        // Unlike the deviation, this does not keep its former value: the second case stores false,
        // and the third, with module selection off, brings it back to true.
        EXPECT_EQ(document->GetProject()->GetUIConfig().GetCablesJournalMinSpace(), !c.modules);
        if (c.why != 0) {
            // Must stop the test on failure, because last() below needs a message to be there.
            ASSERT_EQ(prompts.messages().size(), told + 1);
            EXPECT_EQ(prompts.messages().last().text,
                StringTable::text(270).arg(document->GetProject()->GetName()) + QStringLiteral("\n\n")
                    + StringTable::text(c.why) + QStringLiteral("\nТранзит 1, Транзит 2"));
            EXPECT_EQ(prompts.messages().last().icon, MessageService::Icon::Exclamation);
        }
        // Only the case without steps can demand transits without a frame. It stands first in the
        // table, so no earlier design has touched them.
        if (c.word != 0)
            continue;
        const CJBSTransits& transits = document->GetProject()->GetTransits();
        for (int i = 0; i < transits.GetCount(); ++i)
            EXPECT_FALSE(transits.GetAt(i)->GetSealedFrame().HasClassId()) << i;
        EXPECT_TRUE(document->GetAutoDesignChoice().multiCableFrameClass.IsValid())
            << "the other values are stored all the same";
    }
}

// The first opening confirms two restrictions, a material other than the first and placement
// switched off. The second shows which of these come back, and is cancelled so that it stores
// nothing itself.
TEST_F(
    AutoDesignDialogTest, ASecondOpeningShowsTheRestrictionsClearedAndTheStepsAndClassesAsConfirmed)
{
    qlonglong multiClass = 0;
    openDialog([&](CAutoDesign& dialog) {
        click(control<QCheckBox>(dialog, CAutoDesign::ExBox));
        click(control<QCheckBox>(dialog, CAutoDesign::FireResistanceBox));
        auto* materials = control<QComboBox>(page(dialog, FramesPage), 10508);
        ASSERT_TRUE(chooseClassWhere(dialog, 14054, [&] { return materials->count() > 1; }));
        // Item 1 exists because the class has more than one material, and it differs from item 0,
        // which the second opening is expected to show.
        choose(materials, materials->itemText(1));
        multiClass = selectedId(dialog, 14054);
        setBox(dialog, PlacementPage, 40103, false);
        clickOk(dialog);
    });
    EXPECT_TRUE(document->GetAutoDesignChoice().ex);
    // Shows that the material did reach the document, so the first item seen at the second opening
    // is the dialog's own starting choice and not a lost value.
    EXPECT_NE(document->GetAutoDesignChoice().multiCableFrameMaterial.GetValue(), 0);

    openDialog([&](CAutoDesign& dialog) {
        for (int box : { CAutoDesign::EmcBox, CAutoDesign::ExBox, CAutoDesign::FireResistanceBox })
            EXPECT_FALSE(control<QCheckBox>(dialog, box)->isChecked()) << box;
        EXPECT_EQ(selectedId(dialog, 14054), multiClass);
        EXPECT_EQ(control<QComboBox>(page(dialog, FramesPage), 10508)->currentIndex(), 0)
            << "the materials are not kept";
        EXPECT_TRUE(control<QCheckBox>(page(dialog, FramesPage), 40102)->isChecked());
        showPage(dialog, PlacementPage);
        EXPECT_FALSE(control<QCheckBox>(page(dialog, PlacementPage), 40103)->isChecked());
        EXPECT_EQ(control<QComboBox>(page(dialog, PlacementPage), 14058)->currentText(),
            StringTable::text(14063));
        clickCancel(dialog);
    });
}

// For each restriction and both class lists, ticking the box must shorten the list without
// emptying it, the catalogue must confirm every class left, and clearing the box must bring back
// the same items in the same order.
TEST_F(AutoDesignDialogTest, ARestrictionLeavesOnlyTheClassesThatMeetIt)
{
    CDRNDictionary dictionary(app->GetStorage());
    const struct {
        int box;
        // Asks the catalogue directly, so the expectation does not come from the dialog's own
        // filtering.
        std::function<bool(const CDatabaseId&)> meets;
    } cases[] = {
        { CAutoDesign::EmcBox, [&](const CDatabaseId& id) { return dictionary.IsClassEMC(id); } },
        { CAutoDesign::ExBox, [&](const CDatabaseId& id) { return dictionary.IsClassEx(id); } },
        { CAutoDesign::FireResistanceBox,
            [&](const CDatabaseId& id) { return dictionary.IsClassFireResistant(id); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        openDialog([&](CAutoDesign& dialog) {
            for (int listId : { 14054, 15128 }) {
                auto* list = control<QComboBox>(page(dialog, FramesPage), listId);
                const QStringList all = items(list);
                // The box is ticked and cleared once for each list, so the full contents of the
                // second list are again read without a restriction.
                click(control<QCheckBox>(dialog, c.box));
                const QStringList restricted = items(list);
                EXPECT_FALSE(restricted.isEmpty()) << listId;
                EXPECT_LT(restricted.size(), all.size()) << listId;
                for (int i = 0; i < list->count(); ++i) {
                    EXPECT_TRUE(all.contains(list->itemText(i)));
                    EXPECT_TRUE(c.meets(CDatabaseId(list->itemData(i).toLongLong())))
                        << list->itemText(i).toStdString();
                }
                click(control<QCheckBox>(dialog, c.box));
                EXPECT_EQ(items(list), all);
            }
            clickCancel(dialog);
        });
    }
}

// The frame of a multi-cable transit is chosen from the classes with a frame for two cables or
// pipes or more: the round seals of one cable, and the other classes whose every frame takes one,
// are offered for the transits of one alone.
TEST_F(AutoDesignDialogTest, TheMultiCableFrameListOffersNoClassWhoseFramesTakeOneItem)
{
    // One frame for two items is enough to admit a class, and a frame with no stored limit counts
    // as such. The query's column comes back as one comma-separated text, hence the split.
    const QStringList takeTwo = columnOf(*app->GetStorage(),
        QStringLiteral("select distinct Classes.Name as n from Classes, Frames where Classes.ClassId = Frames.ClassId "
                       "and (Frames.MaxCablesNo is null or Frames.MaxCablesNo >= 2) order by Classes.Name"))
                                    .split(QLatin1Char(','));
    openDialog([&](CAutoDesign& dialog) {
        const QStringList multi = items(control<QComboBox>(page(dialog, FramesPage), 14054));
        const QStringList single = items(control<QComboBox>(page(dialog, FramesPage), 15128));
        EXPECT_TRUE(multi.contains(QStringLiteral("VA")));
        // Checked in one direction only: every class offered must be in the query's result, but
        // the result may hold classes the list does not offer.
        for (const QString& frameClass : multi)
            EXPECT_TRUE(takeTwo.contains(frameClass)) << frameClass.toStdString();
        // These classes must be missing from the multi-cable list yet present in the single-cable
        // one, which shows that they are sorted out by use and not dropped altogether.
        for (const char* oneItem : { "YD", "YE", "YK", "GA" }) {
            EXPECT_FALSE(multi.contains(QString::fromUtf8(oneItem))) << oneItem;
            EXPECT_TRUE(single.contains(QString::fromUtf8(oneItem))) << oneItem;
        }
        clickCancel(dialog);
    });
}

TEST_F(AutoDesignDialogTest,
    TheChosenFrameAndSleeveShowTheirPicturesAndAClassWithoutSleevesDisablesItsList)
{
    // The catalogue's pictures of frames and sleeves, beside the program.
    CMFCDaoRecordset names(app->GetStorage());
    // union removes repeated names, so a picture shared by several frames or sleeves is written
    // once.
    ASSERT_TRUE(names.Open(CMFCDaoRecordset::dbOpenSnapshot,
        QStringLiteral("select ImgJpg from Frames union select ImgJpg from Sleeves")));
    // One small plain image serves for all the names: the test asks only whether a picture is
    // shown, not which.
    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(QColor(90, 120, 150));
    for (; !names.IsEOF(); names.MoveNext()) {
        QString name;
        names.GetString(QStringLiteral("ImgJpg"), name);
        const QString path = sandbox.path() + name;
        // A row without a picture name passes with nothing written. Otherwise the folder is made
        // first, because the name may contain a path and saving does not create folders.
        ASSERT_TRUE(
            name.isEmpty() || (QDir().mkpath(QFileInfo(path).path()) && picture.save(path, "JPG")))
            << name.toStdString();
    }

    openDialog([&](CAutoDesign& dialog) {
        QWidget& frames = page(dialog, FramesPage);
        auto* sleeves = control<QComboBox>(frames, 40159);
        auto* sleevePicture = frames.findChild<CJpgStatic*>(QStringLiteral("multiSleevePicture"));
        // Stops at a class whose current sleeve has a real id, so there is a sleeve picture to
        // show.
        ASSERT_TRUE(chooseClassWhere(
            dialog, 14054, [&] { return sleeves->currentData().toLongLong() > 0; }));
        EXPECT_TRUE(sleeves->isEnabled());
        EXPECT_TRUE(sleevePicture->isVisible());
        EXPECT_FALSE(sleevePicture->GetPictureRect().isEmpty());
        EXPECT_FALSE(frames.findChild<CJpgStatic*>(QStringLiteral("multiFramePicture"))
                         ->GetPictureRect()
                         .isEmpty());
        EXPECT_GT(selectedId(dialog, 40159), 0);

        // The sleeve picture was visible just before, so this also proves that changing the class
        // hides it again.
        ASSERT_TRUE(chooseClassWhere(dialog, 14054, [&] { return sleeves->count() == 0; }));
        EXPECT_FALSE(sleeves->isEnabled());
        EXPECT_FALSE(sleevePicture->isVisible());
        clickOk(dialog);
    });
    // With no sleeve to choose, the document holds an invalid id and the project's settings hold
    // 0.
    EXPECT_FALSE(document->GetAutoDesignChoice().multiCableSleeve.IsValid());
    EXPECT_EQ(document->GetProject()->GetUIConfig().GetAutoDesignSleeve(), 0);
}

// Modules without frames warn on the frames page, frames and placement without modules warn on the
// modules page, and placement alone warns on its own page. No steps or all three give no warning.
TEST_F(AutoDesignDialogTest, WarningsFollowTheStepsOfTheThreePages)
{
    const struct {
        bool frames, modules, placement;
        bool framesWarning, modulesWarning, placementWarning;
    } cases[] = {
        { false, false, false, false, false, false },
        { false, false, true, false, false, true },
        { false, true, false, true, false, false },
        { true, false, true, false, true, false },
        { true, true, true, false, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << c.modules << c.placement);
        openDialog([&](CAutoDesign& dialog) {
            setBox(dialog, FramesPage, 40102, c.frames);
            setBox(dialog, ModulesPage, 40101, c.modules);
            setBox(dialog, PlacementPage, 40103, c.placement);
            // isVisible is true only for a label on the page being shown. The last setBox has left
            // the placement page in front, so its label is read first; the other two pages are
            // shown before theirs are read.
            EXPECT_EQ(control<QLabel>(page(dialog, PlacementPage), 40091)->isVisible(),
                c.placementWarning);
            showPage(dialog, FramesPage);
            EXPECT_EQ(
                control<QLabel>(page(dialog, FramesPage), 40105)->isVisible(), c.framesWarning);
            showPage(dialog, ModulesPage);
            EXPECT_EQ(
                control<QLabel>(page(dialog, ModulesPage), 40094)->isVisible(), c.modulesWarning);
            clickCancel(dialog);
        });
    }
}

TEST_F(AutoDesignDialogTest, TheProductsWarningShowsWhileTheClassesCannotServeAnUndesignedTransit)
{
    // Lets one transit accept Ex products only, so that a class without Ex frames cannot serve it
    // and the warning has a cause.
    document->GetProject()->GetTransits().GetAt(1)->GetUIConfig().GetProductsFilter().SetTypeFlags(
        CJBSProductsFilter::TypeEx);
    CDRNDictionary dictionary(app->GetStorage());
    openDialog([&](CAutoDesign& dialog) {
        auto* warning = control<QLabel>(page(dialog, FramesPage), 40154);
        // Moves the multi-cable list to its first class that is not Ex, which brings the warning
        // back. It must run while the Ex box is clear, as the restricted list has no such class.
        const auto chooseClassWithoutEx = [&] {
            return chooseClassWhere(dialog, 14054,
                [&] { return !dictionary.IsClassEx(CDatabaseId(selectedId(dialog, 14054))); });
        };
        ASSERT_TRUE(chooseClassWithoutEx());
        EXPECT_TRUE(warning->isVisible());
        click(control<QCheckBox>(dialog, CAutoDesign::ExBox));
        EXPECT_FALSE(warning->isVisible()) << "both lists hold Ex classes only";
        // The Ex classes stay chosen while they are offered.
        click(control<QCheckBox>(dialog, CAutoDesign::ExBox));
        EXPECT_FALSE(warning->isVisible());
        ASSERT_TRUE(chooseClassWithoutEx());
        EXPECT_TRUE(warning->isVisible());
        // No warning while frames are not chosen.
        click(control<QCheckBox>(page(dialog, FramesPage), 40102));
        EXPECT_FALSE(warning->isVisible());
        clickCancel(dialog);
    });
}

// The warning depends on both class lists together. The test first makes both quiet, then walks
// one list at a time and compares the warning with the catalogue's answer for each class.
TEST_F(AutoDesignDialogTest, AClassWhoseModulesAreLeftToTheUserIsNamedWhileFramesAreChosen)
{
    // Auto-design chooses frames of such a class but neither puts the cables into its modules
    // nor places them.
    CDRNDictionary dictionary(app->GetStorage());
    // Gets the expected answer from the catalogue for the class now chosen in the list,
    // independently of the warning itself.
    const auto byHand = [&](CAutoDesign& dialog, int listId) {
        return CJBSTransit::HasModulesByHand(static_cast<int>(
            dictionary.GetClassSealingModulesType(CDatabaseId(selectedId(dialog, listId)))));
    };
    openDialog([&](CAutoDesign& dialog) {
        QWidget& frames = page(dialog, FramesPage);
        auto* warning = control<QLabel>(frames, CFrameDesignConfigPropPage::ModulesByHandWarning);
        ASSERT_TRUE(warning);
        // The list of one cable's frames is named as the other pages name its frame.
        EXPECT_EQ(control<QLabel>(frames, 15127)->text().remove(QLatin1Char('&')), QStringLiteral("Рама/Муфта:"));
        // Both lists start at classes that need no warning, so during the walk below only the list
        // being stepped through can cause it.
        for (int listId : { 14054, 15128 })
            ASSERT_TRUE(chooseClassWhere(dialog, listId, [&] { return !byHand(dialog, listId); }));
        EXPECT_FALSE(warning->isVisible());
        int named = 0;
        for (int listId : { 14054, 15128 }) {
            auto* list = control<QComboBox>(frames, listId);
            // The quiet class is remembered and chosen again after the walk; otherwise a class
            // left at the end of the first list could keep the warning on while the second is
            // walked.
            const QString kept = list->currentText();
            for (const QString& name : items(list)) {
                choose(list, name);
                EXPECT_EQ(warning->isVisible(), byHand(dialog, listId)) << name.toStdString();
                named += byHand(dialog, listId) ? 1 : 0;
            }
            choose(list, kept);
        }
        // Makes sure the walk really met classes that call for the warning; without them the
        // comparisons above would prove little.
        EXPECT_GE(named, 4);

        // Leaves the single-cable list at a class that calls for the warning, for the snapshot,
        // the layout check and the clicks that follow.
        ASSERT_TRUE(chooseClassWhere(dialog, 15128, [&] { return byHand(dialog, 15128); }));
        EXPECT_TRUE(warning->isVisible());
        saveUiSnapshot(&frames, QStringLiteral("auto-design-frames-modules-by-hand"));
        for (const QWidget* other : frames.findChildren<QWidget*>()) {
            // Hidden widgets are passed over, since they may share the warning's place without
            // covering it.
            if (other != warning && other->isVisible()) {
                EXPECT_FALSE(other->geometry().intersects(warning->geometry()))
                    << other->objectName().toStdString();
            }
        }
        click(control<QCheckBox>(frames, 40102));
        EXPECT_FALSE(warning->isVisible()) << "frames are not chosen";
        click(control<QCheckBox>(frames, 40102));
        EXPECT_TRUE(warning->isVisible());
        clickCancel(dialog);
    });
}

// Changes controls on every page and cancels. The settings, the document's choice, the modified
// mark and the transits must all be as before, and openDialog itself expects no progress dialog.
TEST_F(AutoDesignDialogTest, CancelStoresNothingAndDesignsNothing)
{
    // Taken as copies, because references would follow any change the dialog made and the
    // comparison would prove nothing.
    const CJBSProjectUIConfig projectBefore = document->GetProject()->GetUIConfig();
    const CJBSProjectUIConfig defaultsBefore = *app->GetDefaultProjectUIConfig();
    const CJBSTransitUIConfig transitDefaultsBefore = *app->GetDefaultTransitUIConfig();
    openDialog([&](CAutoDesign& dialog) {
        click(control<QCheckBox>(dialog, CAutoDesign::EmcBox));
        auto* classes = control<QComboBox>(page(dialog, FramesPage), 14054);
        choose(classes, classes->itemText(classes->count() - 1));
        setBox(dialog, ModulesPage, 40101, false);
        setBox(dialog, PlacementPage, 40103, false);
        showPage(dialog, DrawingPage);
        click(control<QCheckBox>(page(dialog, DrawingPage), 11530));
        clickCancel(dialog);
    });
    const CJBSProjectUIConfig& project = document->GetProject()->GetUIConfig();
    const CJBSProjectUIConfig& defaults = *app->GetDefaultProjectUIConfig();
    // These refer to the live settings, in contrast to the copies taken before the dialog was
    // opened.
    for (const CJBSProjectUIConfig* settings : { &project, &defaults }) {
        // Pairs the settings being checked with their own earlier copy by comparing addresses.
        const CJBSProjectUIConfig& before = settings == &project ? projectBefore : defaultsBefore;
        EXPECT_EQ(settings->GetMassOperationType(), before.GetMassOperationType());
        EXPECT_EQ(settings->GetAutoDesignFrameClass(), before.GetAutoDesignFrameClass());
        EXPECT_EQ(settings->GetAutoDesignSleeve(), before.GetAutoDesignSleeve());
        EXPECT_EQ(settings->GetModulesEmcType(), before.GetModulesEmcType());
    }
    EXPECT_EQ(app->GetDefaultTransitUIConfig()->GetShowTransitName(),
        transitDefaultsBefore.GetShowTransitName());
    const AutoDesignChoice& choice = document->GetAutoDesignChoice();
    EXPECT_FALSE(choice.emc);
    EXPECT_FALSE(choice.multiCableFrameClass.IsValid());
    // Meaningful only because SetUp cleared the mark after creating the transits.
    EXPECT_FALSE(document->IsModified());
    const CJBSTransits& transits = document->GetProject()->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i)
        EXPECT_FALSE(transits.GetAt(i)->GetSealedFrame().HasClassId()) << i;
}

/// Sheet frames written into the program folder before the program first asks for them.
class AutoDesignSheetFramesTest : public AutoDesignDialogTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first. The files must then be in place before a test opens the
        // dialog, which lists the folder.
        AutoDesignDialogTest::SetUp();
        // Without a registered importer the program could not read the .dxf files written below,
        // and the preview would have nothing to measure.
        RImporterFactoryList::Register(std::make_shared<DxfLinesFactory>());
        const QString folder = sandbox.path() + QStringLiteral("drawing_frames/");
        ASSERT_TRUE(QDir().mkpath(folder));
        // The names cover a Cyrillic name, an extension in capitals and a file that is no drawing,
        // which the list must leave out. The two drawings differ in width, 420 and 210, so the
        // preview's size tells which one is shown.
        const struct {
            const char* name;
            QByteArray content;
        } files[] = {
            { "Рамка А3.dxf", sheetFrameDxf(420, 297) },
            { "a4 frame.DXF", sheetFrameDxf(210, 297) },
            { "notes.txt", "not a drawing" },
        };
        for (const auto& file : files) {
            QFile out(folder + QString::fromUtf8(file.name));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file.content);
        }
    }

    // Registration is static and outlives the fixture, so the list is emptied to keep this
    // importer out of later tests.
    void TearDown() override { RImporterFactoryList::Clear(); }

    // Found by object name, not by control id. The result is dereferenced at once, so the page
    // must have this child.
    static CVGPStatic& preview(CAutoDesign& dialog)
    {
        return *page(dialog, DrawingPage).findChild<CVGPStatic*>(QStringLiteral("preview"));
    }

    /// Width and height of the drawing shown.
    static QSizeF shownSize(CAutoDesign& dialog)
    {
        const RBoundingBox box = preview(dialog).m_drawing.GetBoundingBox(false, false);
        // An invalid box gives a default QSizeF of -1 by -1, which equals no real sheet size, so
        // an empty preview fails the comparison.
        return box.IsValid() ? QSizeF(box.GetWidth(), box.GetHeight()) : QSizeF();
    }
};

TEST_F(AutoDesignSheetFramesTest, TheFramesOfTheFolderAreListedAndPreviewed)
{
    openDialog([&](CAutoDesign& dialog) {
        click(control<QCheckBox>(dialog, CAutoDesign::EmcBox));
        saveUiSnapshot(&dialog, QStringLiteral("auto-design"));
        // Indexed by Page, so the names must keep the order of the enumeration.
        const char* names[] = { "auto-design-frames", "auto-design-modules",
            "auto-design-placement", "auto-design-drawing" };
        for (int i = FramesPage; i <= DrawingPage; ++i) {
            showPage(dialog, Page(i));
            saveUiSnapshot(&page(dialog, i), QLatin1String(names[i]));
        }

        auto* frames = control<QComboBox>(page(dialog, DrawingPage), 11516);
        // Both drawings are listed whatever the case of their extension, the Latin name before the
        // Cyrillic one, and notes.txt is absent.
        EXPECT_EQ(items(frames),
            (QStringList { QStringLiteral("a4 frame.DXF"), QStringLiteral("Рамка А3.dxf") }));
        // The first frame of the list is previewed before anything is chosen.
        EXPECT_EQ(shownSize(dialog), QSizeF(210, 297));
        choose(frames, QStringLiteral("Рамка А3.dxf"));
        EXPECT_EQ(shownSize(dialog), QSizeF(420, 297));
        // The title block and the data fields are left out of the preview.
        CVGPGraphic& drawing = preview(dialog).m_drawing;
        // The sizes compared above cannot show this: the title and data lines lie inside the
        // border, so freezing their layers leaves the bounding box as it is.
        EXPECT_TRUE(drawing.IsLayerFrozen(drawing.GetLayerId("_TITLE")));
        EXPECT_TRUE(drawing.IsLayerFrozen(drawing.GetLayerId("DATA_DRAWING_1")));
        EXPECT_FALSE(drawing.IsLayerFrozen(drawing.GetLayerId("FRAME")));
        saveUiSnapshot(&page(dialog, DrawingPage), QStringLiteral("auto-design-drawing-a3"));
        clickOk(dialog);
    });
    // The bare file name is stored, without the folder.
    EXPECT_EQ(document->GetAutoDesignChoice().frameBorder, QStringLiteral("Рамка А3.dxf"));
    EXPECT_EQ(app->GetDefaultTransitUIConfig()->GetFrameBorder(), QStringLiteral("Рамка А3.dxf"));
}

TEST_F(AutoDesignSheetFramesTest, AStoredFrameNoLongerThereShowsTheFirstAndStaysStored)
{
    // Names a frame that SetUp does not write, as if its file had since been removed.
    app->GetDefaultTransitUIConfig()->SetFrameBorder(QStringLiteral("Рамка А1.dxf"));
    openDialog([&](CAutoDesign& dialog) {
        showPage(dialog, DrawingPage);
        auto* frames = control<QComboBox>(page(dialog, DrawingPage), 11516);
        EXPECT_EQ(frames->currentText(), QStringLiteral("a4 frame.DXF"));
        EXPECT_EQ(shownSize(dialog), QSizeF(210, 297));
        clickOk(dialog);
    });
    // OK without touching the list must not replace the stored name with "a4 frame.DXF", which is
    // merely shown in its place.
    EXPECT_EQ(document->GetAutoDesignChoice().frameBorder, QStringLiteral("Рамка А1.dxf"));
}

} // namespace
