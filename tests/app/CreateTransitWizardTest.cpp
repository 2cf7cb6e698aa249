/*
 * Drives the new-transit wizard from its toolbar button through its frame, cables and packing
 * pages, then checks the transit it leaves in the project, the tree, the database and the exported
 * files. The helpers work through one current document, so a test that creates, closes or opens a
 * project must point it at the window it means next. Dialogs, messages and file prompts are
 * scripted, and their handlers and answers are set up before the click or command that brings them
 * up. A design is remembered as text, so it can be compared after a save and a reopen have
 * replaced the objects. A second fixture stores a project of two sleeve transits and compares the
 * copies that come back from it with what it recorded.
 */
#include "ui/dialogs/CCreateTransitWizardPropSheet.h"

#include "AutoDesignDialogDriver.h"
#include "DocumentFixture.h"
#include "SpecificationLines.h"
#include "TreeDrops.h"
#include "WindowDrops.h"
#include "WorkbookReadBack.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "catalogue/CCablesTypes.h"
#include "catalogue/CatalogueCaches.h"
#include "cad/gui/CVGPStatic.h"
#include "fw/CFrameWnd.h"
#include "fw/CMenu.h"
#include "fw/CommandIds.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSSealedSleeve.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSCable_Serializator.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "support/LayoutFaults.h"
#include "support/UserActions.h"
#include "ui/controls/CComboCompletion.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/dialogs/CAddEditCategory.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CCablePipeDesignPropPage.h"
#include "ui/dialogs/CCategoriesDlg.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "ui/dialogs/CEditTransitCablePipe.h"
#include "ui/dialogs/CExportProjectsDlg.h"
#include "ui/dialogs/CFramePropDlg.h"
#include "ui/dialogs/CableEntryFields.h"
#include "ui/dialogs/CFrameDesignPropPage.h"
#include "ui/dialogs/COpenProjectDlg.h"
#include "ui/dialogs/CPackingPlanDesignPropPage.h"
#include "ui/dialogs/CSaveProjectDlg.h"
#include "ui/dialogs/CSleeveConfigPropPage.h"
#include "ui/dialogs/CSleevesModulesPropSheet.h"
#include "ui/views/CInstallationConfigForm.h"
#include "ui/views/CKVXSpecificView.h"
#include "ui/views/CKVXCustomConfigForm.h"
#include "ui/views/CKVXTransitCablesPipesForm.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/CTransitConfigForm.h"
#include "xml/state/TransitStateText.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>

namespace {

using Wizard = CCreateTransitWizardPropSheet;
using Page1 = CFrameDesignPropPage;
using Page2 = CCablePipeDesignPropPage;
using Page3 = CPackingPlanDesignPropPage;
using AutoDesignDialogDriver::click;
using AutoDesignDialogDriver::designSolidWithClass;
using AutoDesignDialogDriver::items;

/// The main toolbar's step-by-step creation of a transit.
const int newTransitWizardCommand = 24274;

/// The program's new-transit wizard, run from its toolbar button on the started program's
/// new project, its pages driven through their controls.
class CreateTransitWizardTest : public DocumentFixture {
protected:
    // Leaves the fixture on the single open document with its modified mark cleared, so that a
    // later check of IsModified tells what the test did and not what starting the program did.
    void SetUp() override
    {
        document = onlyDocument();
        ASSERT_TRUE(document);
        // The cancel test depends on this: it expects the document unmodified after two cancelled
        // runs, which means nothing unless the mark is down at the start.
        document->SetModifiedAndRefresh(false, document->GetProject());
    }

    // Goes through `document` at each call, so once a helper has moved `document` to another
    // window the next call gives that window's project. A reference or a transit pointer taken
    // earlier does not move along and has to be fetched again.
    CJBSProject& project() const { return *document->GetProject(); }

    /// Clicks the wizard's toolbar button; `steps` drive and close the wizard once it shows.
    /// False when no wizard showed.
    bool runWizard(const std::function<void(Wizard&)>& steps)
    {
        // The count of handled dialogs is taken before the click, so the comparison at the end
        // tells whether this click brought a wizard up, however many dialogs the test has already
        // run.
        const int runs = dialogs.runs();
        // The handler has to be registered before the click that shows the wizard. It captures
        // `steps` by reference, which works because the wizard has been driven and closed by the
        // time the click returns.
        dialogs.handleNext<Wizard>([&](Wizard& wizard) {
            EXPECT_TRUE(wizard.IsWizardMode());
            steps(wizard);
        });
        UserActions::clickToolBarButton(*qobject_cast<CMainFrame*>(app->GetMainWnd()), newTransitWizardCommand);
        // With two dialogs handled so far, `runs` is 2; a wizard that showed makes the count at
        // least 3 and the result true. Dialogs opened from inside the wizard may raise it further,
        // hence the test for greater and not for one more.
        return dialogs.runs() > runs;
    }

    /// The control `id` of the wizard's active page.
    template <class Control> static Control* control(Wizard& wizard, int id)
    {
        // Controls carry their numeric id as object name, and the search starts at the active
        // page. A control of another page is therefore not found, so a pointer has to be fetched
        // while its page is shown. A wrong `Control` type also gives null, with a failure
        // recorded.
        Control* found = wizard.GetActivePage()->findChild<Control*>(QString::number(id));
        EXPECT_TRUE(found) << "no control " << id;
        return found;
    }
    /// Clicks the visible wizard button labelled `text`.
    static void press(Wizard& wizard, const QString& text)
    {
        // Buttons are told apart by their label, so the visibility test matters: a hidden button
        // with the same label must not receive the click. The loop is left with the click, since
        // that click may change the page or close the wizard whose buttons are being listed.
        for (QPushButton* candidate : wizard.findChildren<QPushButton*>()) {
            if (candidate->text() == text && candidate->isVisible())
                return click(candidate);
        }
        ADD_FAILURE() << "no button " << text.toStdString();
    }
    // These four match the button's whole text, so the spaces and the angle brackets are part of
    // the label. A label changed in the program shows up here as a "no button" failure.
    static void next(Wizard& wizard) { press(wizard, QStringLiteral("Далее >")); }
    static void back(Wizard& wizard) { press(wizard, QStringLiteral("< Назад")); }
    static void finish(Wizard& wizard) { press(wizard, QStringLiteral("Готово")); }
    static void cancel(Wizard& wizard) { press(wizard, QStringLiteral("Отмена")); }
    static void choose(Wizard& wizard, int comboId, const QString& text)
    {
        // Looks the list up on the active page and reports the item's text when it could not be
        // chosen. The failure is not fatal, so the steps after it still run and may fail as a
        // result.
        EXPECT_TRUE(UserActions::chooseComboItem(control<QComboBox>(wizard, comboId), text)) << text.toStdString();
    }

    // The states of the three boxes of page 1 that the tests need. The page first shows cables
    // ticked alone, and `route` describes the other two states as clicks away from that one.
    enum class Routed { Cables, PlasticPipes, CablesAndPlasticPipes };
    /// Page 1: ticks what the transit routes, as first shown with cables alone.
    static void route(Wizard& wizard, Routed routed)
    {
        // Nothing to click: cables are ticked when the page first shows, and a click would untick
        // them.
        if (routed == Routed::Cables)
            return;
        // Unticks the cables box, which leaves pipes alone once the two clicks below are done. For
        // CablesAndPlasticPipes this step is skipped and the cables stay ticked.
        if (routed == Routed::PlasticPipes)
            click(control<QCheckBox>(wizard, Page1::CablesCheck));
        // Pipes come before plastic because the plastic box is disabled until the pipes box is
        // ticked. In the other order the click on plastic would fall on a disabled box.
        click(control<QCheckBox>(wizard, Page1::PipesCheck));
        click(control<QCheckBox>(wizard, Page1::PlasticCheck));
    }
    /// Page 1 with the name and the frame class chosen, then Next.
    static void nameAndClass(Wizard& wizard, const QString& name, const QString& frameClass)
    {
        // The empty sleeve text leaves the sleeve list as it is. Page 2 is active after the Next
        // below if page 1 accepts the entries, so callers that depend on it check the active index
        // themselves.
        nameClassAndSleeve(wizard, name, frameClass, QString());
        next(wizard);
    }
    /// Page 1 with the name typed, the frame class chosen and the sleeve chosen unless it is
    /// empty.
    static void nameClassAndSleeve(Wizard& wizard, const QString& name, const QString& frameClass, const QString& sleeve)
    {
        QLineEdit* nameEdit = control<QLineEdit>(wizard, Page1::NameEdit);
        // The name goes in through the keyboard, so the field takes the focus first. It is added
        // to what the field holds; callers use it on a wizard whose name is still empty.
        nameEdit->setFocus();
        UserActions::typeText(nameEdit, name);
        // The class is chosen before the sleeve because the sleeve list is disabled as long as no
        // class is chosen.
        choose(wizard, Page1::FrameCombo, frameClass);
        if (!sleeve.isEmpty())
            choose(wizard, Page1::SleeveCombo, sleeve);
    }
    /// Page 2: `count` cables of `diameter` made with Add.
    static void addCables(Wizard& wizard, int count, const QString& diameter, const QString& index = QString())
    {
        // Without an index the field is not touched and the cables made have an empty journal id.
        // The index is typed, and not chosen, because it usually names an entry the project does
        // not have yet.
        if (!index.isEmpty()) {
            QComboBox* indexCombo = control<QComboBox>(wizard, Page2::IndexCombo);
            indexCombo->setFocus();
            UserActions::typeText(indexCombo, index);
        }
        QSpinBox* quantity = control<QSpinBox>(wizard, Page2::QuantitySpin);
        // A count of 1 types nothing and relies on the quantity shown by the page. The first test
        // shows it is 1 again after an Add: 3 cables and then 1 more make 4 in the transit.
        if (count > 1) {
            quantity->setFocus();
            // Selecting the old quantity makes the typed digits replace it. Typed next to a 1, a 3
            // would ask for 13 or 31 cables.
            quantity->selectAll();
            UserActions::typeText(quantity, QString::number(count));
        }
        // The text has to be an item of the list, which shows two decimals: "24.00" and not "24".
        // Tests that need a diameter outside the list type it into the field themselves.
        choose(wizard, Page2::DiameterCombo, diameter);
        click(control<QPushButton>(wizard, Page2::AddButton));
    }
    /// Page 3: the size `size` and the first configuration offered for it.
    static void sizeAndFirstConfiguration(Wizard& wizard, const QString& size)
    {
        // The size comes first because the configuration list is filled for the chosen size.
        choose(wizard, Page3::SizeCombo, size);
        QComboBox* configurations = control<QComboBox>(wizard, Page3::ConfigurationCombo);
        // Item 0 is the prompt, so one item means that nothing is offered and item 1 would not
        // exist. A fatal failure here leaves this helper alone; the wizard steps that called it go
        // on.
        ASSERT_GT(configurations->count(), 1);
        choose(wizard, Page3::ConfigurationCombo, configurations->itemText(1));
    }

    /// Answers the next save dialog with the project name `name`.
    void saveAs(const QString& name)
    {
        // Queues the answer and returns at once, so it is called before the command that saves.
        // The handler runs later, when `name` of this call is gone, and for that reason holds a
        // copy of it.
        dialogs.handleNext<CSaveProjectDlg>([name](CSaveProjectDlg& dialog) {
            dialog.nameEdit()->setText(name);
            dialog.OnOK();
        });
    }

    /// The cells of the workbook that the specification page of `transit` exports, read back
    /// by openpyxl.
    QJsonObject exportedSpecification(const CJBSTransit* transit)
    {
        // Clicking the specification node brings up the view whose export menu is used below. The
        // current view of the document's window changes as a side effect.
        clickNodeIn(tree(), ProjectTreeNodes::TransitSpecificationNode, transit);
        auto* view = shownViewOf<CKVXSpecificView>(document);
        EXPECT_TRUE(view);
        if (!view)
            return {};
        // The counter is raised before use, so the exports of one test are written to files
        // numbered 1, 2, 3 and a later export cannot be read back from an earlier workbook.
        const QString path = workbooks.filePath(QStringLiteral("Спецификация %1.xlsx").arg(++exported));
        // The path has to be waiting before the export is triggered, since the export asks for it
        // with the save prompt.
        prompts.answerSaveFile(path);
        // Takes the first entry of the export menu, so the order of that menu matters here.
        view->GetExportMenu()->actions().at(0)->trigger();
        return readWorkbook(path).cells;
    }
    /// Saves the project as `name` with «Сохранить», closes its window and opens the project
    /// again from «Открыть проект...»; the reopened window becomes the fixture's document.
    void saveCloseAndReopen(const QString& name)
    {
        // The name is queued first because the Save command brings up the dialog that asks for it
        // when the project has not been stored yet.
        saveAs(name);
        ASSERT_TRUE(UserActions::chooseMenuItem(
            *qobject_cast<CMainFrame*>(app->GetMainWnd()), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
        // The save has to have cleared the mark before the window goes, otherwise what is opened
        // again below would not prove that the whole project was stored.
        ASSERT_FALSE(document->IsModified());
        // From here until openFromList replaces it, `document` names a window that has been
        // closed. Nothing may go through `project()` or `tree()` in between.
        closeWindow(document);
        openFromList(name);
    }
    /// Opens the stored project `name` from the list of «Открыть проект...»; its window
    /// becomes the fixture's document.
    void openFromList(const QString& name)
    {
        dialogs.handleNext<COpenProjectDlg>([&](COpenProjectDlg& dialog) {
            // The project name is in column 1 of the list and is matched whole. Names such as
            // «Насосная станция №7» and «Насосная станция №7, вариант Б» would both be hit by a
            // search for a part of the name.
            const QList<QTreeWidgetItem*> rows = dialog.list()->findItems(name, Qt::MatchExactly, 1);
            // Exactly one row, so the test cannot open a project of the same name stored by
            // something else without noticing. On failure the assertion leaves the handler before
            // the dialog is accepted.
            ASSERT_EQ(rows.size(), 1);
            rows.front()->setSelected(true);
            dialog.OnOK();
        });
        ASSERT_TRUE(UserActions::chooseMenuItem(*qobject_cast<CMainFrame*>(app->GetMainWnd()),
            { QStringLiteral("Система"), QStringLiteral("Открыть проект...") }));
        // The window opened last is taken to be the last of the list; the name check below
        // confirms it, and would fail if an older window stood there because nothing was opened.
        document = documents().back();
        ASSERT_EQ(document->GetProject()->GetName(), name);
    }

    // The tree of the current document, found anew at each call so that it follows `document`.
    CProjectTreeView* tree() const { return treeOf(document); }
    /// The window of `which` becomes the active one, as a click on it makes it, and the
    /// fixture's document.
    void activate(CDRNDoc* which)
    {
        // Has to come first, because `tree()` below gives the tree of whatever `document` points
        // at.
        document = which;
        QWidget* window = tree();
        // Climbs from the tree through its parents to the enclosing MDI window, the kind of window
        // the main frame can activate. The loop ends with null when there is none, which the
        // assertion below catches.
        while (window && !qobject_cast<QMdiSubWindow*>(window))
            window = window->parentWidget();
        ASSERT_TRUE(window);
        qobject_cast<CMainFrame*>(app->GetMainWnd())->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window));
    }
    /// The frame, the sleeve and the placed modules of `transit`, one line each.
    static QString designOf(const CJBSTransit& transit)
    {
        const CJBSSealedFrame& frame = transit.GetSealedFrame();
        // The first line holds the ids of the frame, the configuration and the sleeve. They are
        // written as stored, without the change to 0 that `rowText` makes for negative ids, so
        // compare this text with another design and not with a row.
        QStringList lines { QStringLiteral("рама %1 %2 %3 %4 конфигурация %5 гильза %6")
                                .arg(frame.GetClassId().GetValue())
                                .arg(frame.GetFrameId().GetValue())
                                .arg(frame.GetDraftInfoId().GetValue())
                                .arg(frame.GetMaterialId().GetValue())
                                .arg(transit.GetConfigId().GetValue())
                                .arg(transit.GetSealedSleeve().GetSleeveId().GetValue()) };
        // One line for a sealed object with its component and its position, so a module that
        // moved, vanished or was exchanged for another changes the text.
        for (int i = 0; i < transit.GetSealedObjects().GetCount(); ++i) {
            const CJBSSealedObject& object = *transit.GetSealedObjects().GetAt(i);
            double x = 0, y = 0;
            object.GetPosition(x, y);
            lines << QStringLiteral("объект %1 в %2,%3").arg(object.GetComponentId().GetValue()).arg(x).arg(y);
        }
        // The objects may come back from the database in another order. Sorting makes two texts
        // equal when they hold the same lines, and it moves the frame's line too: «объект» sorts
        // before «рама», so that line ends up last.
        lines.sort();
        return lines.join(QLatin1Char('\n'));
    }
    /// What a person chose for a transit: its frame, configuration and sleeve as its rows
    /// store them, its plan and its specification.
    struct Chosen {
        // The key under which the transit is found again in the database and in the reopened
        // project.
        QString name;
        // In the form of `rowText`, so that it can be compared directly with the text `storedRow`
        // builds from the database.
        QString row;
        // The text of `designOf`, positions of the placed objects included. The row alone would
        // not show that a module had moved.
        QString design;
        // The specification lines kept apart; they are joined when two specifications are compared
        // so that a failure prints the whole text.
        QStringList specification;
    };
    Chosen chosenOf(CJBSTransit& transit) const
    {
        const CJBSSealedFrame& frame = transit.GetSealedFrame();
        const CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
        // Everything is turned into text here and nothing points back at the transit, so the
        // result stays usable after the window is closed and the transit is gone. The order of the
        // seven ids is that of `rowText` and has to match `storedRow`.
        return { transit.GetName(),
            rowText({ frame.GetClassId().GetValue(), frame.GetFrameId().GetValue(), frame.GetDraftInfoId().GetValue(),
                frame.GetMaterialId().GetValue(), transit.GetConfigId().GetValue(), sleeve.GetTypeId().GetValue(),
                sleeve.GetMaterialId().GetValue() }),
            designOf(transit), specificationLines(app->GetStorage(), transit) };
    }
    /// The class, frame, draft, material, configuration, sleeve type and sleeve material
    /// ids, 0 for none.
    static QString rowText(const std::vector<long>& ids)
    {
        // Expects exactly seven ids: the texts are taken by index from 0 to 6 below, and a shorter
        // list would be read past its end.
        QStringList texts;
        // Negative ids become 0, so an id that is -1 in memory and 0 in the database, both meaning
        // none, give the same text: {5, 12, -1, ...} and {5, 12, 0, ...} do not differ. Positive
        // ids are left as they are.
        for (long id : ids)
            texts << QString::number(std::max(id, 0L));
        return QStringLiteral("класс %1 рама %2 чертёж %3 материал %4 конфигурация %5 гильза %6 %7")
            .arg(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]);
    }
    /// rowText of the rows of transit `transit` of stored project `project`.
    QString storedRow(const QString& project, const QString& transit) const
    {
        // The shared tail of the queries finds the transit by its name and its project's name. The
        // same transit name occurs in several projects of one test, so the project name is needed
        // too, and each project a test saves needs a name of its own.
        const QString where = QStringLiteral("from Transit t, Project p where t.ProjectId = p.ProjectId and "
                                             "p.ProjectName = '%1' and t.TransitName = '%2'")
                                  .arg(project, transit);
        std::vector<long> ids;
        // Pushes the ids in the order `rowText` expects; the same order is used by `chosenOf`, and
        // changing one of the three means changing the others.
        for (const char* column : { "ClassId", "FrameId", "DraftInfoId", "MaterialId", "ConfigId" })
            ids.push_back(numberOf(*app->GetStorage(), QStringLiteral("select t.%1 as n ").arg(QLatin1String(column)) + where));
        // MaterialId occurs in both lists: above it is the material of the frame in the Transit
        // row, here the material of the sleeve. The sleeve's row is reached through the
        // SealedSleeveId that the transit's row holds.
        for (const char* column : { "SleeveTypeId", "MaterialId" })
            ids.push_back(numberOf(*app->GetStorage(),
                QStringLiteral("select s.%1 as n from SealedSleeves s where s.SealedSleeveId = (select t.SealedSleeveId %2)")
                    .arg(QLatin1String(column), where)));
        return rowText(ids);
    }
    /// The fixture's project's transit named `name`; null when there is none.
    CJBSTransit* transitNamed(const QString& name) const
    {
        // A straight search that gives the first match, comparing the case of letters too. The
        // project owns the transit; the pointer is good as long as that project's window is open.
        for (int i = 0; i < project().GetTransits().GetCount(); ++i) {
            if (project().GetTransits().GetAt(i)->GetName() == name)
                return project().GetTransits().GetAt(i);
        }
        return nullptr;
    }
    void chooseProjectMenuItem(const QString& item) const
    {
        // A fatal failure leaves this helper and not the test that called it. Tests that cannot go
        // on without the command check HasFatalFailure or what the command should have produced.
        ASSERT_TRUE(UserActions::chooseMenuItem(
            *qobject_cast<CMainFrame*>(app->GetMainWnd()), { QStringLiteral("Текущий проект"), item }));
    }
    /// A transit of one plastic pipe made step by step for each class that takes plastic
    /// pipes, with what was chosen for it.
    std::vector<Chosen> makePlasticPipeTransits()
    {
        // The class, a diameter the class takes and a size whose first configuration fits. The
        // three belong together; changing a diameter may leave the size without a configuration.
        struct Case {
            const char* frameClass;
            const char* diameter;
            const char* size;
        };
        // The order is part of the contract: the test that pastes and drops transits takes entry 3
        // for PA and entry 1 for YH, and the copy test takes the first.
        const Case cases[] = {
            { "PC", "32.00", "1" },
            { "YH", "40.00", "5" },
            { "YJ", "40.00", "5" },
            { "PA", "50.00", "1" },
            { "PB", "40.00", "1" },
        };
        std::vector<Chosen> chosen;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.frameClass);
            // The number is one more than the transits recorded so far, so PC is named with №1 and
            // PB with №5. Unique names matter, because the transits are found again by name.
            const QString name = QStringLiteral("Ввод %1 — трубы ПНД, секция №%2")
                                     .arg(QLatin1String(c.frameClass))
                                     .arg(chosen.size() + 1);
            // EXPECT and not ASSERT, since the fatal form of the check can be used only in a
            // function that returns nothing.
            EXPECT_TRUE(runWizard([&](Wizard& wizard) {
                route(wizard, Routed::PlasticPipes);
                nameAndClass(wizard, name, QString::fromLatin1(c.frameClass));
                addCables(wizard, 1, QString::fromLatin1(c.diameter));
                next(wizard);
                sizeAndFirstConfiguration(wizard, QString::fromLatin1(c.size));
                finish(wizard);
            }));
            CJBSTransit* added = transitNamed(name);
            // The checks are joined with && so that a transit that was not added gives one failure
            // and not a null access. A frame that is defined and a plastic first pipe are what the
            // save tests start from.
            EXPECT_TRUE(added && added->GetSealedFrame().IsDefined() && added->GetCablesPipes().GetAt(0)->IsPlastic());
            // A transit that is missing has already been reported and is left out, so the list may
            // be shorter than the table. Callers that take entries by index rely on the runs
            // having passed.
            if (added)
                chosen.push_back(chosenOf(*added));
        }
        return chosen;
    }
    /// Saves the fixture's project at once as `name`, nothing told; the rows of the transits
    /// `chosen` hold what was chosen. Closed and opened again, each of them is whole with the
    /// same plan and specification, and its pipe is plastic.
    void expectSavedAsChosen(const QString& name, const std::vector<Chosen>& chosen)
    {
        // The number of messages before the save; the comparison below turns "nothing told" into a
        // check that does not depend on messages of earlier steps.
        const qsizetype messages = prompts.messages().size();
        saveAs(name);
        chooseProjectMenuItem(QStringLiteral("Сохранить"));
        EXPECT_EQ(prompts.messages().size(), messages) << "nothing to tell";
        // The rows are read straight after the save and before the window closes, so a difference
        // here comes from the saving, and one found after the reopen from the loading.
        for (const Chosen& each : chosen)
            EXPECT_EQ(storedRow(name, each.name).toStdString(), each.row.toStdString()) << each.name.toStdString();
        // The transits in memory go with the window. What is read from here on has to come from
        // the database, which is the purpose of the close.
        closeWindow(document);
        openFromList(name);
        for (const Chosen& each : chosen) {
            SCOPED_TRACE(each.name.toStdString());
            // Looked up again by name, since a pointer to the transit of the closed window would
            // no longer hold.
            CJBSTransit* reopened = transitNamed(each.name);
            ASSERT_TRUE(reopened);
            // Status 0 is a transit with nothing unfinished.
            EXPECT_EQ(reopened->GetStatus(), 0);
            EXPECT_EQ(designOf(*reopened).toStdString(), each.design.toStdString());
            // Joined into one text and turned into std::string so that a failure prints readable
            // lines.
            EXPECT_EQ(specificationLines(app->GetStorage(), *reopened).join(QLatin1Char('\n')).toStdString(),
                each.specification.join(QLatin1Char('\n')).toStdString());
            // A pipe that lost its plastic mark on the way would leave the ids of the row equal,
            // so the mark is checked by itself.
            EXPECT_TRUE(reopened->GetCablesPipes().GetAt(0)->IsPlastic());
        }
    }
    /// The «Кабели» (`cables`) or «Трубы» page of `transit`, opened from the tree.
    CKVXTransitCablesPipesForm* openItsPage(const CJBSTransit& transit, bool cables)
    {
        // Both nodes lead to a form of the same class, so finding the form is not enough: IsCables
        // tells whether the page shown is the one that was asked for.
        clickNodeIn(tree(), cables ? ProjectTreeNodes::TransitCablesNode : ProjectTreeNodes::TransitPipesNode, &transit);
        auto* page = shownViewOf<CKVXTransitCablesPipesForm>(document);
        EXPECT_TRUE(page && page->IsCables() == cables);
        // Null when the form is missing or shows the other kind, so that a caller stops before it
        // adds pipes to the cables or deletes the wrong rows.
        return page && page->IsCables() == cables ? page : nullptr;
    }
    /// Adds on its «Кабели» or «Трубы» page a cable, or a plastic pipe, of each of
    /// `diameters` to `transit`, typed as a person types them.
    void addOnItsPage(const CJBSTransit& transit, bool cables, std::initializer_list<const char*> diameters)
    {
        CKVXTransitCablesPipesForm* page = openItsPage(transit, cables);
        ASSERT_TRUE(page);
        // Finds a field of the page by its numeric id. It gives a plain widget, and the callers
        // cast it to the kind they need and check the result.
        const auto field = [&](int id) { return page->widget()->findChild<QWidget*>(QString::number(id)); };
        for (const char* diameter : diameters) {
            // Looked at again for each diameter: the box is clicked only when it is not ticked,
            // because a second click on a box that kept its tick would make the next pipe a
            // non-plastic one.
            if (!cables) {
                auto* plastic = qobject_cast<QCheckBox*>(field(CableEntryFields::entryIds.plastic));
                ASSERT_TRUE(plastic);
                if (!plastic->isChecked())
                    click(plastic);
            }
            auto* diameterCombo = qobject_cast<QComboBox*>(field(CableEntryFields::entryIds.diameter));
            ASSERT_TRUE(diameterCombo);
            diameterCombo->setFocus();
            // Typing replaces the diameter left from the entry before. Without the selection "25"
            // typed after "32" could become "3225".
            diameterCombo->lineEdit()->selectAll();
            UserActions::typeText(diameterCombo, QString::fromLatin1(diameter));
            click(qobject_cast<QPushButton*>(field(CKVXTransitCablesPipesForm::AddButton)));
        }
    }
    /// Deletes every row of the «Кабели» or «Трубы» page of `transit`: all selected with
    /// Ctrl+A, the deletion confirmed.
    void deleteAllOnItsPage(const CJBSTransit& transit, bool cables)
    {
        CKVXTransitCablesPipesForm* page = openItsPage(transit, cables);
        ASSERT_TRUE(page);
        QTreeWidget* list = page->GetList();
        // The list needs the focus because the selection is made with the keyboard.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        // The answer to the confirmation has to be waiting before the click that raises the
        // question.
        prompts.answerMessage(MessageService::Answer::Ok);
        click(page->widget()->findChild<QPushButton*>(QString::number(CKVXTransitCablesPipesForm::DeleteButton)));
    }
    /// Runs «Выполнить автопроектирование...» of the menu «Текущий ввод» on `transit`, solid
    /// frames of class VA chosen; the transit comes out whole.
    void autoDesignTransit(const CJBSTransit& transit)
    {
        // The menu command acts on the transit that is current in the tree, so its node is clicked
        // first.
        clickNodeIn(tree(), ProjectTreeNodes::TransitNode, &transit);
        // The handler chooses solid frames of class VA and is registered before the command that
        // opens the dialog.
        dialogs.handleNext<CAutoDesign>([](CAutoDesign& dialog) { designSolidWithClass(dialog, QStringLiteral("VA")); });
        ASSERT_TRUE(UserActions::chooseMenuItem(*qobject_cast<CMainFrame*>(app->GetMainWnd()),
            { QStringLiteral("Текущий ввод"), QStringLiteral("Выполнить автопроектирование...") }));
        // Checked here so that a test which compares designs does not go on with a transit that
        // got none: two empty designs would compare equal.
        ASSERT_TRUE(transit.GetSealedFrame().IsDefined());
        ASSERT_EQ(transit.GetStatus(), 0);
    }
    /// How many of the sealed objects of `transit` are placed.
    static int placedObjects(const CJBSTransit& transit)
    {
        // Counts with IsPlaced and not with the number of objects, because a transit can hold
        // modules that have no place in the frame.
        int placed = 0;
        for (int i = 0; i < transit.GetSealedObjects().GetCount(); ++i)
            placed += transit.GetSealedObjects().GetAt(i)->IsPlaced() ? 1 : 0;
        return placed;
    }
    int treeNodes() const
    {
        int count = 0;
        // The iterator runs over the whole tree, collapsed branches included, so a node added
        // below a closed one is counted as well.
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            ++count;
        return count;
    }

    // The project window the helpers act on. Not owned here; activate, openFromList and the tests
    // themselves move it.
    CDRNDoc* document = nullptr;
    // Holds the handlers for the dialogs to come and counts those that ran.
    ScriptedDialogs dialogs;
    // Receives the exported workbooks and exchange files and is removed with the fixture, so a
    // file has to be read back within the test.
    QTemporaryDir workbooks;
    // Number of workbooks exported so far in this test; it makes up their file names.
    int exported = 0;
};

TEST_F(CreateTransitWizardTest, AFullRunAddsAPlacedTransitLastInTheProjectSelectedAndSaved)
{
    // An empty transit goes in first, so that "last in the project" can be checked: the wizard's
    // transit has to come at index 1 of 2 and be stored with order number 2.
    document->CreateNewTransit();
    const QString name = QStringLiteral("ВК-7 насосная, ось Б/4");
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        nameAndClass(wizard, name, QStringLiteral("VA"));
        // The comparison with a std::string compares the characters. Two plain char pointers would
        // be compared by address.
        ASSERT_EQ(wizard.GetActivePage()->metaObject()->className(), std::string("CCablePipeDesignPropPage"));
        addCables(wizard, 3, QStringLiteral("24.00"));
        addCables(wizard, 1, QStringLiteral("41.00"), QStringLiteral("К-17а"));
        // 3 cables of 24 mm and 1 of 41 mm with an index of its own: the quantity typed for the
        // first Add does not carry over to the second.
        EXPECT_EQ(wizard.GetTransit()->GetCablesPipes().GetCount(), 4);
        next(wizard);
        sizeAndFirstConfiguration(wizard, QStringLiteral("2"));
        EXPECT_FALSE(control<QPlainTextEdit>(wizard, Page3::DescriptionEdit)->toPlainText().trimmed().isEmpty());
        finish(wizard);
    }));

    const CJBSTransits& transits = project().GetTransits();
    ASSERT_EQ(transits.GetCount(), 2);
    // The pointer is used again after the save, which keeps the window and its transits; only a
    // close and reopen would replace them.
    CJBSTransit* added = transits.GetAt(1);
    EXPECT_EQ(added->GetName(), name);
    EXPECT_EQ(added->GetProject(), &project());
    // The selection and the modified mark are checked before the save below, which clears the
    // mark.
    EXPECT_EQ(tree()->GetSelectedObject(), added);
    EXPECT_EQ(tree()->GetNodeType(tree()->currentItem()), 1) << "the transit's own node";
    EXPECT_TRUE(document->IsModified());
    const CJBSSealedFrame& frame = added->GetSealedFrame();
    EXPECT_TRUE(frame.GetFrameId().IsValid());
    EXPECT_TRUE(frame.GetDraftInfoId().IsValid());
    // Cables inside modules and modules placed in the frame are separate steps of a design, so
    // both are checked.
    EXPECT_TRUE(added->AreAllCablesInModules());
    EXPECT_GT(placedObjects(*added), 0);

    saveAs(QStringLiteral("Насосная станция"));
    ASSERT_TRUE(document->DoFileSave());
    CMFCDaoDatabase& storage = *app->GetStorage();
    // The database's own id of the transit is found by name and used in the queries below. Id 0 or
    // less would mean that the row was not stored, and the comparisons would say nothing.
    const long transitId = numberOf(storage, QStringLiteral("select TransitId as n from Transit where TransitName = '%1'").arg(name));
    ASSERT_GT(transitId, 0);
    // Reads one column of the stored row. The parameter hides the transit's name of the enclosing
    // test, so inside the lambda `name` is the column.
    const auto column = [&](const char* name) {
        return numberOf(storage,
                        QStringLiteral("select %1 as n from Transit where TransitId = %2").arg(QLatin1String(name)).arg(transitId));
    };
    EXPECT_EQ(column("FrameId"), frame.GetFrameId().GetValue());
    EXPECT_EQ(column("DraftInfoId"), frame.GetDraftInfoId().GetValue());
    EXPECT_EQ(column("ClassId"), frame.GetClassId().GetValue());
    EXPECT_EQ(column("OrderNum"), 2) << "the second transit of the project";
    // Counts the modules among the sealed objects with a cast, because the list may hold other
    // kinds of objects and the SealedModules table is compared with the modules alone.
    int modules = 0;
    for (int i = 0; i < added->GetSealedObjects().GetCount(); ++i)
        modules += dynamic_cast<CJBSSealedModule*>(added->GetSealedObjects().GetAt(i)) ? 1 : 0;
    EXPECT_EQ(numberOf(storage, QStringLiteral("select count(*) as n from SealedModules where TransitId = %1").arg(transitId)),
              modules);
}

TEST_F(CreateTransitWizardTest, CancelOnThePackingPageAddsNoTransitButKeepsTheCablesMade)
{
    // The two ways to give the wizard up: the button and the key. Both have to leave the same
    // state, so the loop applies the same checks to each.
    const struct {
        const char* name;
        std::function<void(Wizard&)> close;
    } ends[] = {
        { "Cancel", [](Wizard& wizard) { cancel(wizard); } },
        { "Escape", [](Wizard& wizard) { QTest::keyClick(&wizard, Qt::Key_Escape); } },
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.name);
        const int nodes = treeNodes();
        // Counted afresh for each way of closing. Cables outlive a cancelled wizard, so if the
        // project starts with none the first run goes from 0 to 2 and the second from 2 to 4.
        const int cables = int(project().GetCablesPipes().GetCount());
        ASSERT_TRUE(runWizard([&](Wizard& wizard) {
            nameAndClass(wizard, QStringLiteral("Кабельный этаж 2, %1").arg(QLatin1String(end.name)), QStringLiteral("VA"));
            addCables(wizard, 2, QStringLiteral("17.00"));
            next(wizard);
            // Shows that the wizard had got as far as making modules, so the cancel below has
            // something to throw away.
            EXPECT_GT(wizard.GetTransit()->GetSealedObjects().GetCount(), 0) << "modules made for the cables";
            end.close(wizard);
        }));
        EXPECT_EQ(project().GetTransits().GetCount(), 0);
        EXPECT_EQ(treeNodes(), nodes);
        // The transit goes and its two cables stay in the project's own list of cables.
        EXPECT_EQ(int(project().GetCablesPipes().GetCount()), cables + 2);
        // The document still counts as unmodified although its list of cables has grown by two.
        EXPECT_FALSE(document->IsModified());
    }
}

TEST_F(CreateTransitWizardTest, TheFramePageNarrowsItsChoicesAndRemembersThem)
{
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        // These look the control up at each use on the active page, and so they stay good while
        // the page enables and changes its controls.
        const auto radio = [&](int id) { return control<QRadioButton>(wizard, id); };
        const auto check = [&](int id) { return control<QCheckBox>(wizard, id); };
        QComboBox* frames = control<QComboBox>(wizard, Page1::FrameCombo);

        // The first activation: what is typed at once is the transit's name.
        QWidget* focused = wizard.focusWidget();
        // Typing goes to the widget that has the focus, not to a field the test picks, so the
        // check on the focus is what gives the typed name its meaning.
        ASSERT_EQ(focused, control<QLineEdit>(wizard, Page1::NameEdit));
        UserActions::typeText(focused, QStringLiteral("Ввод 5"));
        EXPECT_EQ(control<QLineEdit>(wizard, Page1::NameEdit)->text(), QStringLiteral("Ввод 5"));
        EXPECT_TRUE(check(Page1::CablesCheck)->isChecked());
        EXPECT_FALSE(check(Page1::PipesCheck)->isChecked());
        // Plastic hangs on pipes, which are not ticked at first.
        EXPECT_FALSE(check(Page1::PlasticCheck)->isEnabled());
        // One radio button of each of the three groups is checked at the start, and these are the
        // ones.
        for (const int none : { 14500, 14515, 14530 })
            EXPECT_TRUE(radio(none)->isChecked()) << none;
        EXPECT_FALSE(control<QComboBox>(wizard, Page1::SleeveCombo)->isEnabled());
        // The class list as first offered, with cables alone. Its first item is the prompt, which
        // is why later code skips item 0.
        const QStringList classes = items(frames);
        EXPECT_EQ(classes.front(), QStringLiteral("Выберите раму..."));
        EXPECT_TRUE(classes.contains(QStringLiteral("VA")));
        EXPECT_FALSE(classes.contains(QStringLiteral("PA"))) << "a class for plastic pipes only";
        saveUiSnapshot(&wizard, QStringLiteral("new-transit-wizard-frame"));

        // Pipes enable the plastic box, which keeps its tick while disabled.
        click(check(Page1::PipesCheck));
        EXPECT_TRUE(check(Page1::PlasticCheck)->isEnabled());
        click(check(Page1::PlasticCheck));
        // PA was missing from the list above with cables alone, and is offered as soon as plastic
        // pipes are ticked: the list is filled again by the click.
        EXPECT_TRUE(items(frames).contains(QStringLiteral("PA")));
        click(check(Page1::PipesCheck));
        EXPECT_FALSE(check(Page1::PlasticCheck)->isEnabled());
        EXPECT_TRUE(check(Page1::PlasticCheck)->isChecked());
        // The flag follows the tick and not whether the box is enabled, so it stays set here
        // although pipes are off.
        EXPECT_TRUE(wizard.IsPlasticFlag());

        // A brick wall cannot be concreted; welding, which it allows, resets the wall types
        // and the brick wall comes back by itself. Welding disables galvanized steel.
        click(radio(14518));
        EXPECT_FALSE(radio(14532)->isEnabled());
        // The sleeve list, disabled without a class, shows its prompt whole.
        EXPECT_FALSE(control<QComboBox>(wizard, Page1::SleeveCombo)->isEnabled());
        EXPECT_EQ(control<QComboBox>(wizard, Page1::SleeveCombo)->currentText(), QStringLiteral("Выберите гильзу..."));
        // Looks for controls whose text or place does not fit; the list is expected empty, and a
        // failure prints one fault on a line.
        const QStringList cut = layoutFaults(wizard.GetActivePage(), QStringLiteral("wizard page 1"));
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        click(radio(Page1::WeldingRadio));
        EXPECT_TRUE(radio(14518)->isChecked());
        EXPECT_FALSE(radio(14515)->isChecked());
        EXPECT_FALSE(radio(Page1::GalvanizedSteelRadio)->isEnabled());
        // The buttons shown and the filter behind them are compared separately, because the wall
        // type came back by itself and not through a click on its button.
        EXPECT_EQ(wizard.GetFilter().GetWallTypeRadioId(), 14518);
        EXPECT_EQ(wizard.GetFilter().GetInstallationTypeRadioId(), Page1::WeldingRadio);

        // Ex names; the placeholder gives the frame up and clears its picture.
        click(check(Page1::ExCheck));
        // Item 0 is the prompt and carries no " Ex", so it is cut off before the names are
        // checked.
        const QStringList exClasses = items(frames).mid(1);
        // With an empty list the loop below would check nothing and pass.
        ASSERT_FALSE(exClasses.isEmpty());
        for (const QString& name : exClasses)
            EXPECT_TRUE(name.endsWith(QStringLiteral(" Ex"))) << exClasses.join(QLatin1Char('|')).toStdString();
        choose(wizard, Page1::FrameCombo, exClasses.front());
        EXPECT_TRUE(wizard.GetFilter().GetClassId().IsValid());
        choose(wizard, Page1::FrameCombo, QStringLiteral("Выберите раму..."));
        EXPECT_FALSE(wizard.GetFilter().GetClassId().IsValid());
        // The picture belongs to the page, so the page is found by its type to reach it. An empty
        // rectangle means that no picture is shown.
        EXPECT_TRUE(wizard.findChild<CFrameDesignPropPage*>()->GetFramePicture()->GetPictureRect().isEmpty());
        cancel(wizard);
    }));
}

TEST_F(CreateTransitWizardTest, TheFramePageRefusesMissingEntriesAndATakenNameInAnyCase)
{
    // A transit that exists already, in mixed case. The wizard types the same name in small
    // letters, which has to count as taken.
    project().NewTransit()->SetName(QStringLiteral("Шахта Лифта 3"));
    // One answer for each of the four refusals below. The wizard stays open after a refusal, so
    // they all come from a single run.
    for (int i = 0; i < 4; ++i)
        prompts.answerMessage(MessageService::Answer::Ok);
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        // First refusal: the name is still empty.
        next(wizard);
        QLineEdit* name = control<QLineEdit>(wizard, Page1::NameEdit);
        // The length limit is set on the field itself, so a longer name cannot be typed.
        EXPECT_EQ(name->maxLength(), 50);
        name->setFocus();
        UserActions::typeText(name, QStringLiteral("шахта лифта 3"));
        // Unticks cables, which leaves nothing to route. The name is now present, so the second
        // refusal is about the object.
        click(control<QCheckBox>(wizard, Page1::CablesCheck));
        next(wizard);
        // Ticks cables again, and the third refusal is about the missing frame class.
        click(control<QCheckBox>(wizard, Page1::CablesCheck));
        next(wizard);
        // With name, object and class all given, what is left is the name already in use. The
        // taken name was there for the two refusals before, which shows that it is checked after
        // the missing entries.
        choose(wizard, Page1::FrameCombo, QStringLiteral("VA"));
        next(wizard);
        EXPECT_EQ(wizard.GetActiveIndex(), 0);
        cancel(wizard);
    }));
    // The texts are gathered and compared as one list, so their order and their number are checked
    // together: a fifth message or two in exchanged places would fail.
    QStringList texts;
    for (const ScriptedPrompts::Message& message : prompts.messages())
        texts << message.text;
    EXPECT_EQ(texts, QStringList({ QStringLiteral("Введите имя ввода"), QStringLiteral("Выберите прокладываемый объект"),
                                   QStringLiteral("Выберите раму"), QStringLiteral("шахта лифта 3 уже существует") }));
}

TEST_F(CreateTransitWizardTest, TheCablesPageMakesAQuantityOfCablesAndChecksTheClassRestrictions)
{
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        nameAndClass(wizard, QStringLiteral("Щит ВРУ-1"), QStringLiteral("VA"));
        addCables(wizard, 3, QStringLiteral("12.00"));
        const CJBSTransitCablesPipes& cables = wizard.GetTransit()->GetCablesPipes();
        // ASSERT because the loop below reads entries 0 to 2.
        ASSERT_EQ(cables.GetCount(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(cables.GetAt(i)->IsCable());
            // No index was typed, so three cables made by one Add do not share an index but have
            // none.
            EXPECT_TRUE(cables.GetAt(i)->GetJournalId().isEmpty());
            EXPECT_DOUBLE_EQ(cables.GetAt(i)->GetDiameter(), 12.0);
        }
        EXPECT_EQ(control<QTreeWidget>(wizard, Page2::List)->topLevelItemCount(), 3);
        saveUiSnapshot(&wizard, QStringLiteral("new-transit-wizard-cables"));
        cancel(wizard);
    }));

    // Classes of one cable or pipe, and of one plastic pipe: the page says so in red, and a
    // refusal of Next says the same words.
    const QString onePlasticPipe = QStringLiteral("Данная рама используется только для одной пластиковой трубы");
    // The wording for classes that take a single entry of either kind, YD in the table below.
    const QString oneEntry = QStringLiteral("Данная рама используется только для одного кабеля или одной трубы");
    // The classes of one plastic pipe are offered only with plastic pipes; beside them a
    // cable can still be added.
    const struct {
        const char* name;
        const char* frameClass;
        Routed routed;
        int count;
        // Whether Next stays on the cables page. The rows with `false` take the same class with an
        // entry it accepts, which shows that the refusal comes from the entry and not from the
        // class.
        bool refused;
    } cases[] = {
        { "two plastic pipes", "YH", Routed::PlasticPipes, 2, true },
        { "one cable beside plastic pipes", "YH", Routed::CablesAndPlasticPipes, 1, true },
        { "one cable beside plastic pipes", "YJ", Routed::CablesAndPlasticPipes, 1, true },
        { "one plastic pipe", "YH", Routed::PlasticPipes, 1, false },
        { "two cables", "YD", Routed::Cables, 2, true },
        { "one cable", "YD", Routed::Cables, 1, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frameClass) + ", " + c.name);
        const QString frameClass = QString::fromUtf8(c.frameClass);
        // YD is the one class of the table that takes a cable or a pipe; YH and YJ take a plastic
        // pipe and show the other note.
        const QString note = frameClass == QStringLiteral("YD") ? oneEntry : onePlasticPipe;
        const qsizetype before = prompts.messages().size();
        // An answer is queued only for a refusal. In the accepted cases a message would be a
        // failure, which the count of messages below shows.
        if (c.refused)
            prompts.answerMessage(MessageService::Answer::Ok);
        ASSERT_TRUE(runWizard([&](Wizard& wizard) {
            route(wizard, c.routed);
            nameAndClass(wizard, QStringLiteral("Проход %1 %2").arg(frameClass, QString::fromUtf8(c.name)), frameClass);
            ASSERT_EQ(wizard.GetActiveIndex(), 1);
            // The cables page starts on pipes when pipes alone are routed. With both kinds it
            // starts on cables, so addCables makes a cable there, and that is what YH and YJ
            // refuse.
            EXPECT_EQ(control<QRadioButton>(wizard, Page2::PipeRadio)->isChecked(), c.routed == Routed::PlasticPipes);
            // Collects the text of those of the two notes that are visible. The comparison with a
            // list of one fails when none is shown, when both are, or when it is the wrong one.
            QStringList notes;
            for (const int id : { Page2::SingleEntryNote, Page2::SinglePlasticPipeNote }) {
                if (auto* shown = control<QLabel>(wizard, id); shown && shown->isVisible())
                    notes << shown->text();
            }
            EXPECT_EQ(notes, QStringList { note });
            addCables(wizard, c.count, QStringLiteral("40.00"));
            next(wizard);
            // Index 1 is the cables page, where a refusal stays, and 2 the packing page.
            EXPECT_EQ(wizard.GetActiveIndex(), c.refused ? 1 : 2);
            cancel(wizard);
        }));
        if (c.refused) {
            ASSERT_EQ(prompts.messages().size(), before + 1);
            EXPECT_EQ(prompts.messages().back().text, note);
        } else {
            EXPECT_EQ(prompts.messages().size(), before);
        }
    }
}

// Every frame class the frame page offers for cables takes one cable, of a diameter the packing
// range of one of its plain frames holds: the cables page goes on to the packing page without
// a word.
TEST_F(CreateTransitWizardTest, EveryClassOfferedForCablesTakesACable)
{
    // Filled in a first run that is cancelled. The texts are copied, so they outlive the wizard
    // they came from.
    QStringList offered;
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        offered = items(control<QComboBox>(wizard, Page1::FrameCombo)).mid(1);
        cancel(wizard);
    }));
    // Guards the loop: with an empty or very short list most of the test would be skipped without
    // a failure.
    ASSERT_GT(offered.size(), 20);
    for (const QString& frameClass : offered) {
        SCOPED_TRACE(frameClass.toStdString());
        // "min max EMCType" of each frame of the class.
        const QStringList frames
            = columnOf(*app->GetStorage(),
                       QStringLiteral("select PackingDiamMin || ' ' || PackingDiamMax || ' ' || EMCType as n from "
                                      "Frames, Classes where Frames.ClassId = Classes.ClassId and Classes.Name = '%1' "
                                      "order by Frames.FrameId")
                           .arg(frameClass))
                  .split(QLatin1Char(','));
        // Tells whether one of the class's frames holds the diameter. With the rows "10 20 2" and
        // "10 30 1", a diameter of 15 passes through the second: the first is skipped because 2 is
        // neither 0 nor odd, and 10 <= 15 <= 30. Both ends of the range count as inside.
        const auto heldByAPlainFrame = [&frames](double diameter) {
            for (const QString& frame : frames) {
                const QStringList values = frame.split(QLatin1Char(' '));
                // A row with fewer than three values gives an empty text here and so 0, which
                // counts as plain.
                const int emcType = values.value(2).toInt();
                if ((emcType == 0 || emcType % 2 == 1) && values.value(0).toDouble() <= diameter
                    && diameter <= values.value(1).toDouble())
                    return true;
            }
            return false;
        };
        const qsizetype messages = prompts.messages().size();
        ASSERT_TRUE(runWizard([&](Wizard& wizard) {
            nameAndClass(wizard, QStringLiteral("Ввод %1, кабельная эстакада").arg(frameClass), frameClass);
            ASSERT_EQ(wizard.GetActiveIndex(), 1);
            const QStringList diameters = items(control<QComboBox>(wizard, Page2::DiameterCombo));
            // Takes the first diameter in the order of the list that some plain frame holds. The
            // list comes from the page, so the value can be chosen there.
            const auto held = std::find_if(diameters.begin(), diameters.end(),
                                           [&](const QString& diameter) { return heldByAPlainFrame(diameter.toDouble()); });
            // Has to come before the iterator is used: without a match it is the end of the list.
            // The failure prints the ranges of the class.
            ASSERT_NE(held, diameters.end()) << frames.join(QLatin1Char('|')).toStdString();
            addCables(wizard, 1, *held);
            next(wizard);
            EXPECT_EQ(wizard.GetActiveIndex(), 2) << held->toStdString();
            cancel(wizard);
        }));
        // The text after << is evaluated only when the counts differ, and then there is a last
        // message to print.
        EXPECT_EQ(prompts.messages().size(), messages) << prompts.messages().back().text.toStdString();
    }
}

TEST_F(CreateTransitWizardTest, TheCablesPageEditsAnEntryOnlyWhenItsValuesPassAndDeletesEntries)
{
    // An entry of the project that no transit uses; its index has to count as taken all the same.
    project().NewCablePipe()->SetJournalId(QStringLiteral("К-5"));
    // Two answers, used in this order: the first for the refused index, the second for the
    // question before deleting.
    prompts.answerMessage(MessageService::Answer::Ok);
    prompts.answerMessage(MessageService::Answer::Ok);
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        nameAndClass(wizard, QStringLiteral("Ввод 12, помещение 104"), QStringLiteral("VA"));
        addCables(wizard, 1, QStringLiteral("24.00"));
        QTreeWidget* list = control<QTreeWidget>(wizard, Page2::List);
        // The entry itself is watched, to tell what the dialog shows from what has been written.
        CJBSProjectCablePipe* cable = wizard.GetTransit()->GetCablesPipes().GetAt(0);
        // An index the project uses is refused: the dialog stays open as typed, nothing changes.
        dialogs.handleNext<CEditTransitCablePipe>([&](CEditTransitCablePipe& dialog) {
            // The handler keeps the dialog open through a refused OK and a corrected one. Leaving
            // it after the refusal would not show that the user can carry on.
            CableEntryFields& fields = *dialog.GetFields();
            fields.journalId->setEditText(QStringLiteral("К-5"));
            fields.diameter->setEditText(QStringLiteral("30.5"));
            click(dialog.okButton());
            // The refused OK must not close the dialog; if it had, the fields used below would be
            // gone from the screen.
            ASSERT_TRUE(dialog.isVisible());
            EXPECT_EQ(prompts.messages().size(), 1);
            // The focus may be reported on the editable list or on the line edit inside it; either
            // means that the index waits to be corrected.
            EXPECT_TRUE(dialog.focusWidget() == fields.journalId
                || dialog.focusWidget() == fields.journalId->lineEdit());
            EXPECT_EQ(fields.diameter->currentText(), QStringLiteral("30.5"));
            // The diameter was valid, yet it is not written either: the values go in together or
            // not at all.
            EXPECT_EQ(cable->GetJournalId(), QString());
            EXPECT_DOUBLE_EQ(cable->GetDiameter(), 24.0);
            // An index not in use; the diameter typed before is still there and goes in with it.
            fields.journalId->setEditText(QStringLiteral("К-6"));
            click(dialog.okButton());
        });
        list->setCurrentItem(list->topLevelItem(0));
        click(control<QPushButton>(wizard, Page2::EditButton));
        // The same entry is changed, not replaced: `cable` was taken before the edit and now has
        // the new values.
        EXPECT_EQ(cable->GetJournalId(), QStringLiteral("К-6"));
        EXPECT_DOUBLE_EQ(cable->GetDiameter(), 30.5);
        EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("К-6"));
        // Column 3 shows the diameter with two decimals, so 30.5 reads "30.50".
        EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("30.50"));

        // The row is made current again, so the deletion does not depend on the selection
        // surviving the edit.
        list->setCurrentItem(list->topLevelItem(0));
        click(control<QPushButton>(wizard, Page2::DeleteButton));
        EXPECT_EQ(list->topLevelItemCount(), 0);
        EXPECT_EQ(wizard.GetTransit()->GetCablesPipes().GetCount(), 0);
        cancel(wizard);
    }));
    // Two messages in all: the second, accepted OK brought none.
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages().front().text, QStringLiteral("Этот индекс уже есть в проекте."));
    EXPECT_EQ(prompts.messages().back().text, QStringLiteral("Удалить выбранные строки?"));
}

TEST_F(CreateTransitWizardTest, ThePackingPageOffersSizesForTheModulesAndDescribesTheConfiguration)
{
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        nameAndClass(wizard, QStringLiteral("Ввод К-3"), QStringLiteral("VA"));
        addCables(wizard, 2, QStringLiteral("17.00"));
        next(wizard);
        // The sizes offered for two thin cables, kept to compare with the list after a thick one
        // is added.
        const QStringList smallSizes = items(control<QComboBox>(wizard, Page3::SizeCombo));
        // «Готово» with neither size nor configuration chosen is refused with one message, and the
        // wizard stays on the packing page.
        prompts.answerMessage(MessageService::Answer::Ok);
        finish(wizard);
        EXPECT_EQ(prompts.messages().size(), 1);
        EXPECT_EQ(prompts.messages().back().text, QStringLiteral("Выберите типоразмер и конфигурацию рамы"));
        EXPECT_EQ(wizard.GetActiveIndex(), 2);

        // A cable of 95 mm takes a module 120 mm high: the frames lower than that go.
        back(wizard);
        // Adds to the two cables already there; going back has kept them.
        addCables(wizard, 1, QStringLiteral("95.00"));
        next(wizard);
        const QStringList largeSizes = items(control<QComboBox>(wizard, Page3::SizeCombo));
        // Fewer sizes, and the loop below shows that none is new: the larger cable only takes
        // choices away.
        EXPECT_LT(largeSizes.size(), smallSizes.size());
        for (const QString& size : largeSizes)
            EXPECT_TRUE(smallSizes.contains(size)) << size.toStdString();

        // Configuration 2x3 of size 2: three openings side by side in one row, told height
        // first, and drawn from the file the catalogue names for it.
        choose(wizard, Page3::SizeCombo, QStringLiteral("2"));
        // The drawing is looked for in the `draw` folder beside the program, which may not exist
        // in a test run.
        ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("draw")));
        // Writes a small DXF drawing: an outline of 520 by 230, two inner lines at 173 and 346
        // that part it into three openings, and a line on layer AM_DIM1 from -300 to 900 at height
        // -600. The stream is a temporary, closed at the end of the statement, so the file is
        // complete before the configuration is chosen below.
        std::ofstream(QFile::encodeName(programFolder() + QStringLiteral("draw/va_2x3.dxf")).toStdString())
            << "0\nSECTION\n2\nENTITIES\n"
               "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n520\n20\n0\n10\n520\n20\n230\n10\n0\n20\n230\n"
               "0\nLINE\n8\nAM_30\n10\n173\n20\n0\n11\n173\n21\n230\n"
               "0\nLINE\n8\nAM_30\n10\n346\n20\n0\n11\n346\n21\n230\n"
               "0\nLINE\n8\nAM_DIM1\n10\n-300\n20\n-600\n11\n900\n21\n-600\n"
               "0\nENDSEC\n0\nEOF\n";
        choose(wizard, Page3::ConfigurationCombo, QStringLiteral("2x3"));
        const QString description = control<QPlainTextEdit>(wizard, Page3::DescriptionEdit)->toPlainText();
        // The opening count is told height first: 1 high and 3 wide, 1 x 3 = 3 in all.
        EXPECT_TRUE(description.startsWith(QStringLiteral("Проёмы: 1 по высоте и 3 по ширине, всего 3."))) << description.toStdString();
        EXPECT_TRUE(description.contains(QStringLiteral("Наружный размер (В × Ш): 230 × 520 мм."))) << description.toStdString();
        CVGPStatic* drawing = wizard.findChild<CPackingPlanDesignPropPage*>()->GetDrawing();
        // With the line of layer AM_DIM1 left in, the box would be 900 + 300 = 1200 wide and 230 +
        // 600 = 830 high; 520 by 230 shows that it is not part of the drawing.
        const RBoundingBox box = drawing->m_drawing.GetBoundingBox(true, false);
        EXPECT_NEAR(box.GetWidth(), 520.0, 1e-6) << "the dimension line is gone";
        EXPECT_NEAR(box.GetHeight(), 230.0, 1e-6);
        const CJBSSealedFrame& frame = wizard.GetTransit()->GetSealedFrame();
        double width = 0.0;
        double height = 0.0;
        // Gives the size through its two arguments. The frame is 520 wide and 230 high outside, so
        // a width below the height would mean that the sides were exchanged or the size not taken
        // over.
        frame.GetSize(width, height);
        EXPECT_GT(width, height) << "the frame took the configuration's packing size";
        saveUiSnapshot(&wizard, QStringLiteral("new-transit-wizard-packing"));
        cancel(wizard);
    }));
}

// Of the 21 sizes of class WC, those of 60 have no configuration with room for four modules:
// they are not offered; every size offered has a configuration.
TEST_F(CreateTransitWizardTest, ThePackingPageOffersOnlySizesWithAConfigurationForTheModules)
{
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        nameAndClass(wizard, QStringLiteral("Ввод WC-2, щитовая"), QStringLiteral("WC"));
        // 3 cables of 15 mm and 1 of 22 mm, one module for each: the four modules the sizes are
        // measured against.
        addCables(wizard, 3, QStringLiteral("15.00"));
        addCables(wizard, 1, QStringLiteral("22.00"));
        next(wizard);
        ASSERT_EQ(wizard.GetActiveIndex(), 2);
        const QStringList sizes = items(control<QComboBox>(wizard, Page3::SizeCombo));
        // The prompt, then 6 sizes in 3 kinds, 18 in all. With the 3 kinds of size 60 that makes
        // the 21 sizes of the class.
        QStringList expected { QStringLiteral("Выберите тип...") };
        for (const char* size : { "90", "120", "150", "180", "240", "300" }) {
            for (const char* kind : { "", " EMC", " SHIELD" })
                expected << QLatin1String(size) + QLatin1String(kind);
        }
        // Compares the order as well as the contents, so the sizes have to come by number and,
        // within a size, plain before EMC before SHIELD.
        EXPECT_EQ(sizes, expected);
        for (const QString& size : sizes.mid(1)) {
            choose(wizard, Page3::SizeCombo, size);
            // More than one item means that there is a configuration besides the prompt.
            EXPECT_GT(control<QComboBox>(wizard, Page3::ConfigurationCombo)->count(), 1) << size.toStdString();
        }
        cancel(wizard);
    }));
}

TEST_F(CreateTransitWizardTest, TheCablesPageOpensTheReferenceBooksOfTheChosenKind)
{
    // The buttons of the first two open the book of the kind chosen on the page, here pipes; the
    // title tells which was opened. The third is the book of cable types whatever the kind.
    const struct {
        const char* book;
        int button;
        const char* dialogClass;
        const char* title;
    } books[] = {
        { "categories", Page2::CategoriesButton, "CCategoriesDlg", "Категории труб" },
        { "marks", Page2::MarksButton, "CMarksDlg", "Марки труб" },
        { "cable types", Page2::CablesTypesButton, "CCablesTypesDlg", "Типы кабелей" },
    };
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        // Pipes are added to the cables ticked at first, so the cables page offers both kinds and
        // the radio button below can choose between them.
        click(control<QCheckBox>(wizard, Page1::PipesCheck));
        nameAndClass(wizard, QStringLiteral("Ввод 5: кабели и трубы водоснабжения"), QStringLiteral("VA"));
        click(control<QRadioButton>(wizard, Page2::PipeRadio));
        for (const auto& b : books) {
            SCOPED_TRACE(b.book);
            const int runs = dialogs.runs();
            // Waits for the common base class of the dialogs, so that one handler serves the three
            // books; which one came up is checked by its class name and title. Cancel leaves the
            // books unchanged.
            dialogs.handleNext<fw::CDialog>([&](fw::CDialog& book) {
                EXPECT_EQ(book.metaObject()->className(), std::string(b.dialogClass));
                EXPECT_EQ(book.windowTitle(), QString::fromUtf8(b.title));
                book.OnCancel();
            });
            click(control<QPushButton>(wizard, b.button));
            // Without this check a button that opens nothing would pass, since the expectations
            // above sit in a handler that would not have run.
            EXPECT_EQ(dialogs.runs(), runs + 1);
        }

        // A category added in its book is offered at once.
        dialogs.handleNext<CCategoriesDlg>([](CCategoriesDlg& book) {
            click(book.addButton());
            book.OnOK();
        });
        // Two handlers for nested dialogs: the click on Add in the book opens the name dialog
        // while the book is still being handled. Both have to be registered before the book is
        // opened.
        dialogs.handleNext<CAddEditCategory>([](CAddEditCategory& name) {
            UserActions::typeText(name.nameEdit(), QStringLiteral("Гофротруба ПНД Ø40"));
            click(name.okButton());
        });
        click(control<QPushButton>(wizard, Page2::CategoriesButton));
        // Looked for in the same wizard, without leaving the page: the list has to be filled again
        // when the book closes.
        EXPECT_TRUE(items(control<QComboBox>(wizard, Page2::CategoryCombo)).contains(QStringLiteral("Гофротруба ПНД Ø40")));
        cancel(wizard);
    }));
}

TEST_F(CreateTransitWizardTest, AJournalIndexCompletedOnTheCablesPageGivesTheNewCableItsEntrysValues)
{
    // The mark refers to its category by id, which the second statement looks up by name, so the
    // category has to be inserted first.
    runStatements(*app->GetStorage(),
                  { QStringLiteral("insert into CategoriesCables (Name) values ('Силовые')"),
                    QStringLiteral("insert into MarksCables (CategoryId, Name, ExternalDiameter, Active, Veins) "
                                   "select CategoryId, 'ВВГнг', 27.4, -1, '4x16' from CategoriesCables where Name = 'Силовые'") });
    // The database gives the mark its id, so it is read back. The same id is compared with the
    // mark of the new cable at the end.
    const CDatabaseId mark(numberOf(*app->GetStorage(), QStringLiteral("select MarkCableId as n from MarksCables where Name = 'ВВГнг'")));
    CJBSProject& journal = project();
    CJBSProjectCablePipe* known = journal.NewCablePipe();
    known->SetJournalId(QStringLiteral("2К-14/3"));
    known->SetDiameter(27.4);
    // Loads the mark into the project's own collections and gives it to the entry, the state an
    // entry read from the database would be in. The assertion after it makes sure that the journal
    // has something to pass on.
    CJBSCable_Serializator(app->GetStorage(), &journal, known)
        .LoadMarkById(&journal.GetCategories(true), &journal.GetMarks(true), mark);
    ASSERT_TRUE(known->GetMark());

    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        nameAndClass(wizard, QStringLiteral("Ввод 9, щитовая"), QStringLiteral("VA"));
        QComboBox* index = control<QComboBox>(wizard, Page2::IndexCombo);
        index->setFocus();
        // Only the start of the index is typed, and in small letters: «2к-14» for «2К-14/3».
        UserActions::typeText(index, QStringLiteral("2к-14"));
        // The Right key accepts the completion. The check after it shows that the index takes the
        // spelling of the journal and not the one typed.
        QTest::keyClick(index, Qt::Key_Right);
        EXPECT_EQ(index->currentText(), QStringLiteral("2К-14/3"));
        QComboBox* marks = control<QComboBox>(wizard, Page2::MarkCombo);
        QComboBox* diameter = control<QComboBox>(wizard, Page2::DiameterCombo);
        EXPECT_EQ(control<QComboBox>(wizard, Page2::CategoryCombo)->currentText(), QStringLiteral("Силовые"));
        // The mark is shown with its name followed by its veins, both from the row inserted above.
        EXPECT_EQ(marks->currentText(), QStringLiteral("ВВГнг 4x16"));
        EXPECT_EQ(diameter->currentText(), QStringLiteral("27.40"));
        // The values come from the journal entry and are locked, the quantity too, since an index
        // stands for one cable.
        for (const int fixed : { Page2::DiameterCombo, Page2::MarkCombo, Page2::CategoryCombo, Page2::QuantitySpin })
            EXPECT_FALSE(control<QWidget>(wizard, fixed)->isEnabled()) << fixed;

        click(control<QPushButton>(wizard, Page2::AddButton));
        const CJBSTransitCablesPipes& cables = wizard.GetTransit()->GetCablesPipes();
        ASSERT_EQ(cables.GetCount(), 1);
        const CJBSProjectCablePipe* made = cables.GetAt(0);
        // The journal's entry lends its values but is not put into the transit itself; changing
        // one cable does not change the other.
        EXPECT_NE(made, known) << "a new cable of the journal's index";
        EXPECT_EQ(made->GetJournalId(), QStringLiteral("2К-14/3"));
        ASSERT_TRUE(made->GetMark());
        EXPECT_EQ(made->GetMark()->GetId(), mark);
        EXPECT_NEAR(made->GetDiameter(), 27.4, 1e-9);
        cancel(wizard);
    }));
}

TEST_F(CreateTransitWizardTest, ThePackingPageFlagsASleeveTheConfigurationDoesNotTake)
{
    // Sleeve SP-A comes in types of 30.5 to 110 mm inside: configuration YA-S (openings of 21
    // to 76 mm) takes one, YA-L (279 to 645 mm) none.
    const struct {
        // The flagged configuration comes first, so the second round also shows that the red text
        // goes away again and the sleeve gets its type back.
        const char* size;
        const char* configuration;
        bool flagged;
    } cases[] = {
        { "3", "YA-L", true },
        { "1", "YA-S", false },
    };
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        QLineEdit* name = control<QLineEdit>(wizard, Page1::NameEdit);
        name->setFocus();
        UserActions::typeText(name, QStringLiteral("Гильза в перекрытии, отм. +3.600"));
        choose(wizard, Page1::FrameCombo, QStringLiteral("YA"));
        choose(wizard, Page1::SleeveCombo, QStringLiteral("SP-A"));
        next(wizard);
        addCables(wizard, 1, QStringLiteral("20.00"));
        next(wizard);
        // Fetched once and good for both rounds, as the wizard stays on this page.
        QWidget* flag = control<QWidget>(wizard, Page3::SleeveUnfitText);
        // A reference into the wizard's transit, so it shows the sleeve as each choice leaves it.
        const CJBSSealedSleeve& sleeve = wizard.GetTransit()->GetSealedSleeve();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.configuration);
            choose(wizard, Page3::SizeCombo, QString::fromUtf8(c.size));
            choose(wizard, Page3::ConfigurationCombo, QString::fromUtf8(c.configuration));
            EXPECT_EQ(flag->isVisible(), c.flagged);
            // The sleeve keeps no type when none fits: a flagged configuration and an invalid type
            // id go together.
            EXPECT_EQ(sleeve.GetTypeId().IsValid(), !c.flagged);
        }
        cancel(wizard);
    }));
}

// Sleeve SP-B comes in types up to 644 mm inside and takes configuration YA-L; SP-A does not.
// The configuration kept when the page is shown again after another sleeve was chosen is
// flagged before «Готово» refuses it; another size shows nothing of it any more.
TEST_F(CreateTransitWizardTest, ThePackingPageFlagsAKeptConfigurationAnotherSleeveDoesNotFitAndForgetsItForAnotherSize)
{
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        // SP-B fits YA-L, so the configuration can be chosen without a flag. The conflict arises
        // later, from changing the sleeve and not the configuration.
        nameClassAndSleeve(wizard, QStringLiteral("Гильза в перекрытии, отм. +7.200"), QStringLiteral("YA"), QStringLiteral("SP-B"));
        next(wizard);
        addCables(wizard, 1, QStringLiteral("20.00"));
        next(wizard);
        choose(wizard, Page3::SizeCombo, QStringLiteral("3"));
        choose(wizard, Page3::ConfigurationCombo, QStringLiteral("YA-L"));
        EXPECT_FALSE(control<QWidget>(wizard, Page3::SleeveUnfitText)->isVisible());

        // Two steps back, from the packing page over the cables page to the frame page, where the
        // sleeve is chosen.
        back(wizard);
        back(wizard);
        choose(wizard, Page1::SleeveCombo, QStringLiteral("SP-A"));
        next(wizard);
        next(wizard);
        ASSERT_EQ(wizard.GetActiveIndex(), 2);
        // The choice of configuration has survived the way back and forth, although the sleeve no
        // longer goes with it.
        EXPECT_EQ(control<QComboBox>(wizard, Page3::ConfigurationCombo)->currentText(), QStringLiteral("YA-L"));
        // Looked up again, since the page has been left and shown anew. The flag has to be visible
        // at once, before anything is chosen.
        QWidget* flag = control<QWidget>(wizard, Page3::SleeveUnfitText);
        EXPECT_TRUE(flag->isVisible());
        saveUiSnapshot(&wizard, QStringLiteral("new-transit-wizard-sleeve-flag"));
        prompts.answerMessage(MessageService::Answer::Ok);
        finish(wizard);
        ASSERT_EQ(prompts.messages().size(), 1);
        // One string serves the red text and the refusal: the control's id is also the id of its
        // text in the string table.
        EXPECT_EQ(prompts.messages().back().text, StringTable::text(Page3::SleeveUnfitText));
        EXPECT_EQ(wizard.GetActiveIndex(), 2);

        // Another size: its configurations wait to be chosen, and the page shows none.
        choose(wizard, Page3::SizeCombo, QStringLiteral("1"));
        // Item 0 is the prompt, so nothing is chosen for the new size.
        EXPECT_EQ(control<QComboBox>(wizard, Page3::ConfigurationCombo)->currentIndex(), 0);
        // The flag, the description and the drawing all belong to a chosen configuration. The next
        // lines check that each of them is gone.
        EXPECT_FALSE(flag->isVisible());
        EXPECT_TRUE(control<QPlainTextEdit>(wizard, Page3::DescriptionEdit)->toPlainText().trimmed().isEmpty());
        const CVGPStatic* drawing = wizard.findChild<CPackingPlanDesignPropPage*>()->GetDrawing();
        EXPECT_TRUE(drawing->m_drawing.QueryAllEntities(false, false, /*any type=*/0).empty());
        cancel(wizard);
    }));
}

// A sleeve the chosen configuration takes no type of stops «Готово» with the words of the red
// text, and nothing is added; with a configuration that takes it the transit is finished, and
// it is one transit from then on: its specification right after «Готово», after each of its
// pages is shown, and once it is saved, closed and opened again from the database (the
// workbook its specification page exports, read by openpyxl, too); showing its pages changes
// nothing of it the state file keeps, and leaves the reopened project unchanged.
TEST_F(CreateTransitWizardTest, ASleeveTransitIsRefusedWhereItsSleeveDoesNotFitAndIsOneTransitOnEveryPath)
{
    // Reading a workbook back needs openpyxl. Where it is missing the test is skipped and not
    // failed.
    if (const QString missing = workbookReaderMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    struct Case {
        const char* frameClass;
        const char* sleeve;
        int cables;
        const char* diameter;
        /// A size and configuration that take no type of the sleeve; null for none tried.
        const char* unfitSize;
        // Null together with `unfitSize`; the refusal is then left out for that case.
        const char* unfitConfiguration;
        const char* size;
        const char* configuration;
    };
    // Sleeve SP-A comes in types of 30.5 to 110 mm inside: YA-L (openings of 279 to 645 mm)
    // takes none of them, YA-M (89 to 251 mm) one; SP-B goes up to 644 mm and fits YB-L.
    const Case cases[] = {
        { "YA", "SP-A", 3, "20.00", "3", "YA-L", "2", "YA-M" },
        { "YB", "SP-B", 3, "24.00", nullptr, nullptr, "2", "YB-L" },
    };
    CMainFrame& mainFrame = *qobject_cast<CMainFrame*>(app->GetMainWnd());
    CDRNStorage* storage = app->GetStorage();
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sleeve);
        ++number;
        // The second case gets a project of its own. The checks below count on a single transit at
        // index 0.
        if (number > 1) {
            ASSERT_TRUE(UserActions::clickToolBarButton(mainFrame, fw::IdFileNew));
            document = documents().back();
        }
        // For the first case this gives «Гильза SP-A-1, перекрытие отм. +3.300», for the second
        // SP-B-2 and +6.300.
        const QString name = QStringLiteral("Гильза %1-%2, перекрытие отм. +%3.300").arg(QLatin1String(c.sleeve)).arg(number).arg(number * 3);
        const QString projectName = QStringLiteral("Насосная станция №%1").arg(number);
        ASSERT_TRUE(runWizard([&](Wizard& wizard) {
            nameClassAndSleeve(wizard, name, QLatin1String(c.frameClass), QLatin1String(c.sleeve));
            next(wizard);
            addCables(wizard, c.cables, QLatin1String(c.diameter));
            next(wizard);
            ASSERT_EQ(wizard.GetActiveIndex(), 2);
            QWidget* flag = control<QWidget>(wizard, Page3::SleeveUnfitText);
            if (c.unfitSize) {
                choose(wizard, Page3::SizeCombo, QLatin1String(c.unfitSize));
                choose(wizard, Page3::ConfigurationCombo, QLatin1String(c.unfitConfiguration));
                ASSERT_TRUE(flag->isVisible());
                prompts.answerMessage(MessageService::Answer::Ok);
                // Counted inside the wizard just before «Готово», so that the comparison covers
                // this one click.
                const qsizetype messages = prompts.messages().size();
                finish(wizard);
                ASSERT_EQ(prompts.messages().size(), messages + 1);
                EXPECT_EQ(prompts.messages().back().text, QStringLiteral("Выбранная гильза не подходит для данной конфигурации"));
                EXPECT_EQ(prompts.messages().back().icon, MessageService::Icon::Stop);
                EXPECT_EQ(wizard.GetActiveIndex(), 2);
                // The refusal leaves the project without the transit while the wizard is still
                // open.
                EXPECT_EQ(project().GetTransits().GetCount(), 0);
            }
            // The same wizard goes on with a configuration that fits, which shows that a refusal
            // does not spoil the transit under way.
            choose(wizard, Page3::SizeCombo, QLatin1String(c.size));
            choose(wizard, Page3::ConfigurationCombo, QLatin1String(c.configuration));
            EXPECT_FALSE(flag->isVisible());
            finish(wizard);
        }));
        ASSERT_EQ(project().GetTransits().GetCount(), 1);
        CJBSTransit* added = project().GetTransits().GetAt(0);
        const CJBSSealedSleeve& sleeve = added->GetSealedSleeve();
        ASSERT_TRUE(sleeve.GetTypeId().IsValid());
        ASSERT_TRUE(sleeve.GetMaterialId().IsValid());
        // Kept by value, because it is compared with the reopened transit after this one is gone.
        const CDatabaseId sleeveDraft = sleeve.GetDraftId();
        ASSERT_TRUE(sleeveDraft.IsValid());
        const QStringList finished = specificationLines(storage, *added);
        // One line, not two: a sleeve listed twice would count as wrong just like a missing one.
        ASSERT_TRUE(finished.filter(QLatin1String(c.sleeve)).size() == 1) << finished.join(QLatin1Char('\n')).toStdString();
        const QJsonObject workbook = exportedSpecification(added);
        ASSERT_FALSE(workbook.isEmpty());

        // The state is taken after the export, so what is compared on the pages below is the
        // effect of showing them.
        const QByteArray kept = TransitStateText(*added);
        showEveryPageOf(document, added, [&](int type, int tab) {
            EXPECT_EQ(specificationLines(storage, *added), finished) << "page " << type << ", tab " << tab;
            EXPECT_EQ(TransitStateText(*added), kept) << "page " << type << ", tab " << tab;
        });
        // Replaces `document` and the transit in it. `added` and `sleeve` may not be used after
        // this line.
        saveCloseAndReopen(projectName);
        ASSERT_EQ(project().GetTransits().GetCount(), 1);
        CJBSTransit* reopened = project().GetTransits().GetAt(0);
        ASSERT_EQ(reopened->GetName(), name);
        EXPECT_EQ(reopened->GetSealedSleeve().GetDraftId(), sleeveDraft);
        EXPECT_EQ(specificationLines(storage, *reopened), finished);
        // The workbook is compared cell by cell with the one exported before the save.
        EXPECT_EQ(exportedSpecification(reopened), workbook);
        // The copy a person takes of it names the sleeve's draft.
        tree()->setCurrentItem(nodeIn(tree(), ProjectTreeNodes::TransitNode, reopened));
        ASSERT_TRUE(UserActions::chooseMenuItem(
            mainFrame, { QStringLiteral("Текущий проект"), QStringLiteral("Копировать объект ...") }));
        // The caller owns the data returned, hence the unique_ptr.
        const std::unique_ptr<QMimeData> copied(TreeDrops::clipboardDragData());
        ASSERT_EQ(copied->urls().size(), 1);
        QFile copy(copied->urls().front().toLocalFile());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        // The attribute is looked for in the exchange file itself, so the draft has to be written
        // out and not worked out again when the copy is pasted.
        EXPECT_TRUE(copy.readAll().contains("sleeve_draft_id=\"" + QByteArray::number(sleeveDraft.GetValue()) + '"'));
        // A new starting text for the reopened transit. It is not compared with `kept`, the text
        // of the transit before it was stored.
        const QByteArray reopenedKept = TransitStateText(*reopened);
        showEveryPageOf(document, reopened, [&](int type, int tab) {
            EXPECT_EQ(specificationLines(storage, *reopened), finished) << "page " << type << ", tab " << tab;
            EXPECT_EQ(TransitStateText(*reopened), reopenedKept) << "page " << type << ", tab " << tab;
            // Looking at a page must not mark the project changed, or closing it would ask to save
            // for nothing.
            EXPECT_FALSE(document->IsModified()) << "page " << type << ", tab " << tab;
        });
    }
}

// A class of every modules type the catalogue has an active class of, chosen as a person does
// for cables or for plastic pipes, and the classes for plastic pipes only: the transit keeps
// the frame the wizard gave it when its components and its installation are shown; where its
// components would not keep the class for these cables and pipes, the cables page says why and
// goes no further.
TEST_F(CreateTransitWizardTest, AClassOfEveryModulesTypeKeepsItsFrameOrIsRefusedBeforeFinish)
{
    // A group of equal cables or pipes; a case may add several groups one after another.
    struct Items {
        int count;
        const char* diameter;
    };
    struct Case {
        const char* frameClass;
        // The modules type the transit is expected to have on the packing page, so the table also
        // ties each class to its type.
        int modulesType;
        Routed routed;
        std::vector<Items> items;
        /// The size chosen on the last page, with its first configuration; null for a refusal.
        const char* size;
        const char* refusal;
    };
    // GA, PA and PB occur twice, once with entries they refuse and once with entries they take.
    // The second row shows that the refusal hangs on the cables and pipes and not on the class.
    const Case cases[] = {
        { "VA", 0, Routed::Cables, { { 2, "24.00" }, { 1, "41.00" } }, "2", nullptr },
        { "WC", 1, Routed::Cables, { { 3, "15.00" }, { 1, "22.00" } }, "300", nullptr },
        { "PC", 2, Routed::PlasticPipes, { { 1, "32.00" } }, "1", nullptr },
        { "GA", 3, Routed::Cables, { { 2, "15.00" } }, nullptr,
            "Данная рама используется только для одного кабеля или одной трубы" },
        { "GA", 3, Routed::Cables, { { 1, "15.00" } }, "2", nullptr },
        { "YA", 4, Routed::Cables, { { 1, "20.00" } }, "1", nullptr },
        { "YH", 4, Routed::PlasticPipes, { { 1, "40.00" } }, "5", nullptr },
        { "YJ", 4, Routed::PlasticPipes, { { 1, "40.00" } }, "5", nullptr },
        { "PA", 6, Routed::PlasticPipes, { { 1, "50.00" } }, "1", nullptr },
        { "PA", 6, Routed::CablesAndPlasticPipes, { { 1, "50.00" } }, nullptr,
            "Данная рама используется только для одной пластиковой трубы" },
        { "PB", 8, Routed::CablesAndPlasticPipes, { { 1, "40.00" } }, nullptr,
            "Данная рама используется только с пластиковыми трубами" },
        { "PB", 8, Routed::PlasticPipes, { { 1, "40.00" } }, "1", nullptr },
        { "XA", 9, Routed::Cables, { { 2, "12.00" }, { 1, "27.00" } }, "132", nullptr },
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameClass);
        const QString name = QStringLiteral("Ввод %1-%2, кабельный этаж").arg(QLatin1String(c.frameClass)).arg(++number);
        // Accepted transits pile up in one project, so the count before the run also gives the
        // index of the transit added by it.
        const int transits = project().GetTransits().GetCount();
        if (c.refusal)
            prompts.answerMessage(MessageService::Answer::Ok);
        const qsizetype messages = prompts.messages().size();
        // Kept outside the handler, as the wizard and its own view of the frame are gone when the
        // ids are compared.
        CDatabaseId chosenClass;
        CDatabaseId chosenFrame;
        CDatabaseId chosenDraft;
        ASSERT_TRUE(runWizard([&](Wizard& wizard) {
            route(wizard, c.routed);
            nameAndClass(wizard, name, QString::fromLatin1(c.frameClass));
            ASSERT_EQ(wizard.GetActiveIndex(), 1);
            for (const Items& items : c.items)
                addCables(wizard, items.count, QString::fromLatin1(items.diameter));
            next(wizard);
            // A refused case ends here, still on the cables page; the return leaves the handler,
            // and the checks after the run take over.
            if (c.refusal) {
                EXPECT_EQ(wizard.GetActiveIndex(), 1) << "refused on the cables page";
                cancel(wizard);
                return;
            }
            ASSERT_EQ(wizard.GetActiveIndex(), 2);
            // Checked before the size is chosen, since it follows from the class and not from the
            // frame.
            EXPECT_EQ(wizard.GetTransit()->GetModulesType(), c.modulesType);
            sizeAndFirstConfiguration(wizard, QString::fromLatin1(c.size));
            const CJBSSealedFrame& frame = wizard.GetTransit()->GetSealedFrame();
            chosenClass = frame.GetClassId();
            chosenFrame = frame.GetFrameId();
            chosenDraft = frame.GetDraftInfoId();
            finish(wizard);
        }));
        if (c.refusal) {
            ASSERT_EQ(prompts.messages().size(), messages + 1);
            EXPECT_EQ(prompts.messages().back().text, QString::fromUtf8(c.refusal).replace(QStringLiteral("%1"), QLatin1String(c.frameClass)));
            EXPECT_EQ(project().GetTransits().GetCount(), transits);
            continue;
        }
        EXPECT_EQ(prompts.messages().size(), messages);
        ASSERT_EQ(project().GetTransits().GetCount(), transits + 1);
        CJBSTransit* added = project().GetTransits().GetAt(transits);
        ASSERT_EQ(added->GetName(), name);
        // The ids are compared with the transit's further down. Two invalid ids would be equal
        // there and prove nothing.
        ASSERT_TRUE(chosenFrame.IsValid());
        ASSERT_TRUE(chosenDraft.IsValid());

        // The components, then the installation, as a person opens them.
        clickNodeIn(tree(), ProjectTreeNodes::ComponentsNode, added);
        auto* components = shownViewOf<CTransitConfigForm>(document);
        ASSERT_TRUE(components);
        auto* classes = components->widget()->findChild<QComboBox*>(QString::number(CFramePropDlg::ClassList));
        ASSERT_TRUE(classes);
        // The list may add more to the class name, so only its beginning is compared.
        EXPECT_TRUE(classes->currentText().startsWith(QLatin1String(c.frameClass))) << classes->currentText().toStdString();
        clickNodeIn(tree(), ProjectTreeNodes::InstallationNode, added);
        auto* installation = shownViewOf<CInstallationConfigForm>(document);
        ASSERT_TRUE(installation);
        const QString configuration
            = installation->widget()->findChild<QPlainTextEdit*>(QString::number(CInstallationConfigForm::ConfigurationText))->toPlainText();
        EXPECT_TRUE(configuration.contains(QLatin1String(c.frameClass))) << configuration.toStdString();

        // Read after both pages have been shown: opening them must not exchange the frame for one
        // of their own choice.
        const CJBSSealedFrame& kept = added->GetSealedFrame();
        EXPECT_EQ(kept.GetClassId(), chosenClass);
        EXPECT_EQ(kept.GetFrameId(), chosenFrame);
        EXPECT_EQ(kept.GetDraftInfoId(), chosenDraft);
    }
}

// Transits of one plastic pipe made step by step, one of each class that takes plastic
// pipes, and a copy of the first pasted into the project: saved at once, no other page
// opened, the rows hold what was chosen, and the reopened transits are whole with the same
// frame, plan and specification.
TEST_F(CreateTransitWizardTest, APlasticPipeTransitSavedAtOnceKeepsItsDesignAndSoDoesItsCopy)
{
    // Not const, as the copy is added to the list and then checked with the rest.
    std::vector<Chosen> chosen = makePlasticPipeTransits();
    // The helper returns a value and cannot stop the test itself, so the test looks for fatal
    // failures here before it takes the first entry.
    ASSERT_FALSE(HasFatalFailure());
    // The first one copied and pasted into the project, as its tree's menu does.
    CJBSTransit* first = transitNamed(chosen.front().name);
    ASSERT_TRUE(first);
    // Copying acts on the current node of the tree, so the transit's own node is made current.
    tree()->setCurrentItem(nodeIn(tree(), ProjectTreeNodes::TransitNode, first));
    chooseProjectMenuItem(QStringLiteral("Копировать объект ..."));
    chooseProjectMenuItem(QStringLiteral("Вставить объект ..."));
    // The pasted transit is found by the name it is given, the old one with «Копия » before it.
    CJBSTransit* copy = transitNamed(QStringLiteral("Копия ") + chosen.front().name);
    ASSERT_TRUE(copy);
    chosen.push_back(chosenOf(*copy));
    // The copy is compared with its original before the save; the call at the end then compares
    // both with the database.
    EXPECT_EQ(chosen.back().row, chosen.front().row);
    EXPECT_EQ(chosen.back().design, chosen.front().design);
    expectSavedAsChosen(QStringLiteral("Котельная, трубы ПНД"), chosen);
}

// The same transits pasted into another project, dropped on another, and sent in an exchange
// file of their project imported as a project: each project saved at once keeps what was
// chosen, classes for plastic pipes only included, and the pipes stay plastic.
TEST_F(CreateTransitWizardTest, APlasticPipeTransitKeepsItsDesignPastedDroppedOrImportedIntoAnotherProject)
{
    const std::vector<Chosen> chosen = makePlasticPipeTransits();
    ASSERT_FALSE(HasFatalFailure());
    // Remembered because `document` moves to each new project, while the copies are taken from
    // this one.
    CDRNDoc* origin = document;
    CMainFrame& mainFrame = *qobject_cast<CMainFrame*>(app->GetMainWnd());
    const auto newProject = [&] {
        const qsizetype before = documents().size();
        EXPECT_TRUE(UserActions::clickToolBarButton(mainFrame, fw::IdFileNew));
        // The new window counts as made only when there is exactly one more than before; otherwise
        // `document` becomes null and the assertion below stops the lambda.
        document = documents().size() == before + 1 ? documents().back() : nullptr;
        ASSERT_TRUE(document);
    };
    const auto copyFromOrigin = [&](const Chosen& which) {
        // The menu command works on the active window, and `transitNamed` on `document`;
        // activating the origin sets both.
        activate(origin);
        CProjectTreeView* source = tree();
        source->setCurrentItem(nodeIn(source, ProjectTreeNodes::TransitNode, transitNamed(which.name)));
        chooseProjectMenuItem(QStringLiteral("Копировать объект ..."));
    };
    // PA and YH take plastic pipes only.
    const Chosen& pasted = chosen[3];
    // These refer to entries of `chosen`, which is const and so cannot move them.
    const Chosen& dropped = chosen[1];
    // The copy goes through the clipboard and survives the change to another project.
    copyFromOrigin(pasted);
    newProject();
    ASSERT_FALSE(HasFatalFailure());
    chooseProjectMenuItem(QStringLiteral("Вставить объект ..."));
    // Each receiving project is saved under a name of its own: the stored rows are found by
    // project and transit name, and the transits have the same names in all of them.
    expectSavedAsChosen(QStringLiteral("Котельная, вставленный ввод"), { pasted });

    copyFromOrigin(dropped);
    // Taken from the clipboard before the new project is made, and owned here until the drop has
    // been carried out.
    const std::unique_ptr<QMimeData> dragged(TreeDrops::clipboardDragData());
    newProject();
    ASSERT_FALSE(HasFatalFailure());
    // Dropped on the first top-level node of the new tree. A copy is expected, so the origin keeps
    // its transit.
    EXPECT_EQ(TreeDrops::dragAndDrop(tree(), tree()->topLevelItem(0), *dragged), Qt::CopyAction);
    expectSavedAsChosen(QStringLiteral("Котельная, перенесённый ввод"), { dropped });

    // The export takes the active window's project, and the two projects saved above have moved
    // `document` away from the origin.
    activate(origin);
    ASSERT_FALSE(HasFatalFailure());
    const QString file = workbooks.filePath(QStringLiteral("Котельная, трубы ПНД.xml"));
    prompts.answerSaveFile(file);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame, { QStringLiteral("Текущий проект"), QStringLiteral("Экспорт ...") }));
    const qsizetype before = documents().size();
    // The file chosen in the import is the one just written, so the way out and the way back are
    // tested together.
    prompts.answerOpenFiles({ file });
    ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame, { QStringLiteral("Система"), QStringLiteral("Импорт"), QStringLiteral("Проекты...") }));
    ASSERT_EQ(documents().size(), before + 1);
    document = documents().back();
    // The whole list is checked here, all five classes, and not one transit as in the two cases
    // above.
    expectSavedAsChosen(QStringLiteral("Котельная, принятая из файла"), chosen);
}

// A transit made with «Новый ввод», given plastic pipes on its «Трубы» page and designed by
// auto-design: saved at once, it keeps the design made for them.
TEST_F(CreateTransitWizardTest, ANewTransitGivenPlasticPipesOnItsPipesPageAndAutoDesignedKeepsItsDesign)
{
    chooseProjectMenuItem(QStringLiteral("Новый ввод"));
    // The new transit is added at the end, so it is the last one.
    CJBSTransit* transit = project().GetTransits().GetAt(project().GetTransits().GetCount() - 1);
    // The diameters are typed as whole numbers, since the page has a field to type in; the
    // wizard's list needs "32.00".
    addOnItsPage(*transit, /*cables=*/false, { "32", "25" });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(transit->GetCablesPipes().GetCount(), 2);
    // A transit with pipes that are not plastic would pass through auto-design as well, so the
    // mark is checked before it.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(transit->GetCablesPipes().GetAt(i)->IsPlastic()) << i;

    autoDesignTransit(*transit);
    ASSERT_FALSE(HasFatalFailure());
    expectSavedAsChosen(QStringLiteral("Насосная, новый ввод с трубами"), { chosenOf(*transit) });
}

// A designed transit whose cables are replaced by plastic pipes on its pages, or whose plastic
// pipes are replaced by cables, loses its design at the next save, which tells which transit
// and why, once; a design made for what it holds now is kept through a save and a reopen.
TEST_F(CreateTransitWizardTest, ADesignIsDroppedToldOnceWhenItsCablesAndPipesChangeBetweenPlasticAndNotAndARedesignIsKept)
{
    // The project is stored under its name first, so that the saves in the loop go on without
    // asking for one.
    const QString projectName = QStringLiteral("Кабельный этаж, корпус 2");
    saveAs(projectName);
    chooseProjectMenuItem(QStringLiteral("Сохранить"));
    for (const bool cablesFirst : { true, false }) {
        SCOPED_TRACE(cablesFirst ? "cables replaced by plastic pipes" : "plastic pipes replaced by cables");
        chooseProjectMenuItem(QStringLiteral("Новый ввод"));
        CJBSTransit* transit = project().GetTransits().GetAt(project().GetTransits().GetCount() - 1);
        // Copied, because the transit itself is replaced by the reopen at the end of the round.
        const QString name = transit->GetName();
        addOnItsPage(*transit, cablesFirst, { "24", "24", "31.5" });
        ASSERT_FALSE(HasFatalFailure());
        autoDesignTransit(*transit);
        ASSERT_FALSE(HasFatalFailure());
        chooseProjectMenuItem(QStringLiteral("Сохранить"));
        // The design has to be in the database before the cables change. Without this check its
        // absence after the next save would not show that it was dropped.
        const QString designed = storedRow(projectName, name);
        ASSERT_EQ(designed, chosenOf(*transit).row);

        // The new kind is added before the old one is deleted, so the transit is not empty in
        // between: 3 entries, then 6, then 3 again.
        addOnItsPage(*transit, !cablesFirst, { "24", "24", "31.5" });
        ASSERT_FALSE(HasFatalFailure());
        deleteAllOnItsPage(*transit, cablesFirst);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(transit->GetCablesPipes().GetCount(), 3);
        // Entry 0 is now of the other kind, so the deletion took the old entries and not the new.
        ASSERT_EQ(transit->GetCablesPipes().GetAt(0)->IsCable(), !cablesFirst);

        const qsizetype messages = prompts.messages().size();
        // One answer for the message about the dropped design.
        prompts.answerMessage(MessageService::Answer::Ok);
        chooseProjectMenuItem(QStringLiteral("Сохранить"));
        ASSERT_EQ(prompts.messages().size(), messages + 1);
        const QString told = prompts.messages().back().text;
        // The message starts with the program's own text holding the project name and ends with
        // the transit's name on a line by itself. What stands between is not checked.
        EXPECT_TRUE(told.startsWith(StringTable::text(61790).arg(projectName))) << told.toStdString();
        EXPECT_TRUE(told.endsWith(QLatin1Char('\n') + name)) << told.toStdString();
        EXPECT_EQ(storedRow(projectName, name), chosenOf(*transit).row);
        // The status is made of bits, and only this one is tested; others may be set too.
        EXPECT_TRUE(transit->GetStatus() & CJBSTransit::StatusFrameIncomplete) << "shown unfinished at once";
        EXPECT_FALSE(transit->GetSealedFrame().GetFrameId().IsValid());
        EXPECT_TRUE(transit->GetSealedFrame().GetClassId().IsValid()) << "the class stays";
        // The project is marked changed again so that the next save has something to do. A save of
        // an unmodified project would not show that the message stays away.
        document->SetModifiedAndRefresh(true, transit);
        chooseProjectMenuItem(QStringLiteral("Сохранить"));
        EXPECT_EQ(prompts.messages().size(), messages + 1) << "told once";

        // Designed again for what it holds now, the transit keeps its design.
        autoDesignTransit(*transit);
        ASSERT_FALSE(HasFatalFailure());
        // Taken before the save, as what the rows and the reopened transit have to match.
        const Chosen redesigned = chosenOf(*transit);
        chooseProjectMenuItem(QStringLiteral("Сохранить"));
        // Still the one message of this round: a design made for the present entries is stored
        // without a word.
        EXPECT_EQ(prompts.messages().size(), messages + 1);
        EXPECT_EQ(storedRow(projectName, name).toStdString(), redesigned.row.toStdString());
        closeWindow(document);
        // Sets `document` to the reopened window, on which the second round then makes its own
        // transit.
        openFromList(projectName);
        CJBSTransit* reopened = transitNamed(name);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->GetStatus(), 0);
        EXPECT_EQ(designOf(*reopened).toStdString(), redesigned.design.toStdString());
        EXPECT_EQ(specificationLines(app->GetStorage(), *reopened), redesigned.specification);
    }
}

// Auto-design acts only on unfinished designs: over a project of whole transits of every
// modules type, a class that places no modules among them, it changes nothing and marks no
// transit changed.
TEST_F(CreateTransitWizardTest, AutoDesignOverWholeTransitsOfEveryModulesTypeChangesAndMarksNothing)
{
    // One class with entries it takes and a size with a configuration, much as in the test of the
    // modules types, with VD and YG added.
    struct Case {
        const char* frameClass;
        Routed routed;
        int count;
        const char* diameter;
        const char* size;
    };
    const Case cases[] = {
        { "VA", Routed::Cables, 3, "24.00", "2" },
        { "WC", Routed::Cables, 3, "15.00", "300" },
        { "PC", Routed::PlasticPipes, 1, "32.00", "1" },
        { "GA", Routed::Cables, 1, "15.00", "2" },
        { "VD", Routed::Cables, 3, "24.00", "2" },
        { "YA", Routed::Cables, 1, "20.00", "1" },
        { "YG", Routed::Cables, 1, "20.00", "1" },
        { "YH", Routed::PlasticPipes, 1, "40.00", "5" },
        { "YJ", Routed::PlasticPipes, 1, "40.00", "5" },
        { "PA", Routed::PlasticPipes, 1, "50.00", "1" },
        { "PB", Routed::PlasticPipes, 1, "40.00", "1" },
        { "XA", Routed::Cables, 2, "12.00", "132" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameClass);
        // Each run adds one transit to the same project, twelve in all, so auto-design gets a
        // mixture to go over.
        ASSERT_TRUE(runWizard([&](Wizard& wizard) {
            route(wizard, c.routed);
            nameAndClass(wizard, QStringLiteral("Ввод %1, отм. +3.600").arg(QLatin1String(c.frameClass)),
                         QString::fromLatin1(c.frameClass));
            addCables(wizard, c.count, QString::fromLatin1(c.diameter));
            next(wizard);
            sizeAndFirstConfiguration(wizard, QString::fromLatin1(c.size));
            finish(wizard);
        }));
    }
    // Saved first, because the marks are what the test is about: after the save no transit counts
    // as modified, and one found marked later was marked by auto-design.
    saveAs(QStringLiteral("Эстакада, все классы"));
    ASSERT_TRUE(UserActions::chooseMenuItem(
        *qobject_cast<CMainFrame*>(app->GetMainWnd()), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
    const CJBSTransits& transits = project().GetTransits();
    ASSERT_EQ(transits.GetCount(), int(std::size(cases)));
    // The designs in the order of the project; they are compared by index below, which holds
    // because nothing is added or moved in between.
    std::vector<QString> before;
    for (int i = 0; i < transits.GetCount(); ++i) {
        // A transit that is not whole would be designed by the command, and the comparison below
        // would fail for a reason that is not the one tested.
        ASSERT_EQ(transits.GetAt(i)->GetStatus(), 0) << transits.GetAt(i)->GetName().toStdString();
        ASSERT_FALSE(transits.GetAt(i)->IsModified());
        before.push_back(designOf(*transits.GetAt(i)));
    }

    ASSERT_FALSE(document->IsModified());

    // The dialog says it acts on unfinished designs only.
    QStringList dialogTexts;
    dialogs.handleNext<CAutoDesign>([&](CAutoDesign& dialog) {
        // The texts are copied inside the handler, while the dialog exists, and looked at after it
        // is closed.
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            dialogTexts << label->text();
        // A class that most of the transits do not have, so a transit designed anew would show up
        // with another class in its design.
        designSolidWithClass(dialog, QStringLiteral("VA"));
    });
    // The run over the project shows a progress dialog after the first one is accepted; its
    // handler waits for the end, so the checks below see the finished state.
    dialogs.handleNext<CCoolProgressDlg>(
        [](CCoolProgressDlg& progress) { AutoDesignDialogDriver::waitForProgressEnd(progress); });
    ASSERT_TRUE(UserActions::chooseMenuItem(*qobject_cast<CMainFrame*>(app->GetMainWnd()),
        { QStringLiteral("Текущий проект"), QStringLiteral("Автопроектирование"),
            QStringLiteral("Выполнить автопроектирование...") }));
    EXPECT_TRUE(dialogTexts.contains(
        QStringLiteral("Действия будут выполняться только для вводов с незаконченным состоянием проектирования.")))
        << dialogTexts.join(QLatin1Char('|')).toStdString();
    for (int i = 0; i < transits.GetCount(); ++i) {
        const CJBSTransit& transit = *transits.GetAt(i);
        SCOPED_TRACE(transit.GetName().toStdString());
        EXPECT_EQ(designOf(transit).toStdString(), before[std::size_t(i)].toStdString());
        EXPECT_FALSE(transit.IsModified());
        // The node shows the bare name. A mark for changes in the tree would make the text differ
        // from it.
        EXPECT_EQ(nodeIn(tree(), ProjectTreeNodes::TransitNode, &transit)->text(0), transit.GetName());
    }
    EXPECT_FALSE(project().IsModified());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(nodeIn(tree(), ProjectTreeNodes::ProjectNode)->text(0), project().GetName());
}

// A sleeve transit made step by step without a chosen material: the sleeve takes the material
// its components page shows and the transit the installation its installation page shows,
// so choosing what those pages show changes nothing; the transit saves, and so does every
// project it is pasted or dropped into, also from a file written with no sleeve material.
TEST_F(CreateTransitWizardTest, ASleeveTransitWithoutAChosenMaterialIsWholeAndSavesWhereverItGoes)
{
    const QString name = QStringLiteral("Гильза Г-3, перекрытие отм. +7.200");
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        nameClassAndSleeve(wizard, name, QStringLiteral("YA"), QStringLiteral("SP-A"));
        // The start of the test: no material is chosen on the frame page, so the one found below
        // was given by the program.
        EXPECT_TRUE(control<QRadioButton>(wizard, 14500)->isChecked()) << "«Материал не выбран»";
        next(wizard);
        addCables(wizard, 3, QStringLiteral("20.00"));
        next(wizard);
        choose(wizard, Page3::SizeCombo, QStringLiteral("2"));
        choose(wizard, Page3::ConfigurationCombo, QStringLiteral("YA-M"));
        finish(wizard);
    }));
    ASSERT_EQ(project().GetTransits().GetCount(), 1);
    CJBSTransit* added = project().GetTransits().GetAt(0);
    const CJBSSealedSleeve& sleeve = added->GetSealedSleeve();
    ASSERT_TRUE(sleeve.GetTypeId().IsValid());
    // Copied by value and used as the yardstick to the end: in the components page, in the
    // database and in the projects the transit is brought into.
    const CDatabaseId material = sleeve.GetMaterialId();
    EXPECT_TRUE(material.IsValid());
    EXPECT_GT(sleeve.GetWeight(), 0);
    EXPECT_TRUE(added->GetInstallation().IsDefined());
    CDRNStorage* storage = app->GetStorage();
    // The specification as the wizard left it; showing pages, choosing what they show and carrying
    // the transit elsewhere must not change it.
    const QStringList designed = specificationLines(storage, *added);
    ASSERT_FALSE(designed.isEmpty());

    // The components page shows the sleeve's own material; choosing on the installation page
    // the fastening it shows leaves the specification as it was.
    clickNodeIn(tree(), ProjectTreeNodes::ComponentsNode, added);
    auto* components = shownViewOf<CKVXCustomConfigForm>(document);
    ASSERT_TRUE(components);
    auto* materials = components->GetSleevesModulesSheet()->GetSleevePage()->findChild<QComboBox*>(
        QString::number(CSleeveConfigPropPage::MaterialList));
    ASSERT_TRUE(materials);
    // The list keeps the material id as the data of its items, so the comparison is by id and not
    // by the name shown.
    EXPECT_EQ(materials->currentData().toLongLong(), material.GetValue());
    EXPECT_EQ(sleeve.GetMaterialId(), material);
    clickNodeIn(tree(), ProjectTreeNodes::InstallationNode, added);
    auto* installation = shownViewOf<CInstallationConfigForm>(document);
    ASSERT_TRUE(installation);
    auto* fastening = installation->widget()->findChild<QComboBox*>(QString::number(CInstallationConfigForm::FasteningCombo));
    ASSERT_TRUE(fastening);
    // Chooses the entry that is already shown, so the page reacts to a choice without a new value.
    // A page that stored something else than it shows would change the specification here.
    ASSERT_TRUE(UserActions::chooseComboItem(fastening, fastening->currentText()));
    EXPECT_EQ(specificationLines(storage, *added), designed);

    // Stored with a sleeve row of its material and an installation row of its own.
    CMainFrame& mainFrame = *qobject_cast<CMainFrame*>(app->GetMainWnd());
    const QStringList save { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") };
    saveAs(QStringLiteral("Жилой дом, корпус 2"));
    ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame, save));
    EXPECT_FALSE(document->IsModified());
    CMFCDaoDatabase& database = *storage;
    // The rows of the transit of the stored project `%1`.
    const QString row = QStringLiteral("Transit t, Project p where t.ProjectId = p.ProjectId and p.ProjectName = '%1'");
    const QString first = row.arg(QStringLiteral("Жилой дом, корпус 2"));
    EXPECT_EQ(numberOf(database, QStringLiteral("select s.MaterialId as n from SealedSleeves s, %1 and "
                                                "s.SealedSleeveId = t.SealedSleeveId").arg(first)),
        material.GetValue());
    // Counts 1 only when the transit names an installation row and that row exists.
    EXPECT_EQ(numberOf(database, QStringLiteral("select count(*) as n from %1 and exists(select * from SealedInstallation i "
                                                "where i.SealedInstallationId = t.SealedInstallationId)").arg(first)),
        1);

    // Copied, then pasted into one new project and dropped on another; and a file of it
    // written with no sleeve material pasted into a third.
    CProjectTreeView* source = tree();
    source->setCurrentItem(nodeIn(source, ProjectTreeNodes::TransitNode, added));
    ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame, { QStringLiteral("Текущий проект"), QStringLiteral("Копировать объект ...") }));
    std::unique_ptr<QMimeData> dragged(TreeDrops::clipboardDragData());
    ASSERT_EQ(dragged->urls().size(), 1);
    // The path of the file the clipboard points at. The last arrival below rewrites this very
    // file, so a paste after that reads the changed contents.
    const QString exported = dragged->urls().front().toLocalFile();
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray withoutMaterial = file.readAll();
    file.close();
    const QByteArray materialAttribute = "material_id=\"" + QByteArray::number(material.GetValue()) + '"';
    // The search for the attribute starts at the sleeve element. The frame's material has an
    // attribute of the same name, and one found before this point would be the wrong one to blank.
    const qsizetype sleeveAt = withoutMaterial.indexOf("<sleeve");
    ASSERT_GE(sleeveAt, 0);
    const qsizetype materialAt = withoutMaterial.indexOf(materialAttribute, sleeveAt);
    ASSERT_GE(materialAt, 0);
    // An id of 0 stands for none. The text may get shorter by this, which does no harm as the file
    // is written anew as a whole.
    withoutMaterial.replace(materialAt, materialAttribute.size(), QByteArrayLiteral("material_id=\"0\""));

    const QStringList paste { QStringLiteral("Текущий проект"), QStringLiteral("Вставить объект ...") };
    const auto newProject = [&] {
        const qsizetype before = documents().size();
        EXPECT_TRUE(UserActions::clickToolBarButton(mainFrame, fw::IdFileNew));
        // Returns the new document and leaves `document` on the project of origin, unlike the
        // lambda of the same name in the plastic pipe test.
        return documents().size() == before + 1 ? documents().back() : nullptr;
    };
    const struct {
        const char* how;
        const char* projectName;
        // Brings the transit into the tree it is given. Pasting goes to the active window and does
        // not need the tree; dropping does.
        std::function<void(CProjectTreeView*)> bring;
    } arrivals[] = {
        { "pasted", "Жилой дом, корпус 3", [&](CProjectTreeView*) { ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame, paste)); } },
        { "dropped", "Жилой дом, корпус 4",
            [&](CProjectTreeView* into) {
                EXPECT_EQ(TreeDrops::dragAndDrop(into, into->topLevelItem(0), *dragged), Qt::CopyAction);
            } },
        { "pasted from a file without sleeve material", "Жилой дом, корпус 5",
            [&](CProjectTreeView*) {
                // Has to be the last arrival: it overwrites the file that the paste and the drop
                // before it read. Truncating removes the old contents even where the new text is
                // shorter.
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(withoutMaterial);
                file.close();
                ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame, paste));
            } },
    };
    for (const auto& arrival : arrivals) {
        SCOPED_TRACE(arrival.how);
        CDRNDoc* other = newProject();
        ASSERT_TRUE(other);
        CProjectTreeView* into = treeOf(other);
        arrival.bring(into);
        // The new project was empty, so the one transit in it is the one that arrived.
        ASSERT_EQ(other->GetProject()->GetTransits().GetCount(), 1);
        CJBSTransit* arrived = other->GetProject()->GetTransits().GetAt(0);
        EXPECT_EQ(arrived->GetName(), name);
        // Holds for the file without a material too: the transit gets the same material that was
        // worked out for the original.
        EXPECT_EQ(arrived->GetSealedSleeve().GetMaterialId(), material);
        EXPECT_EQ(specificationLines(storage, *arrived), designed);
        const QString stored = QString::fromUtf8(arrival.projectName);
        saveAs(stored);
        ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame, save));
        EXPECT_FALSE(other->IsModified());
        // Each project name is used once, so the count is 1 when its transit has both a sleeve and
        // an installation.
        EXPECT_EQ(numberOf(database, QStringLiteral("select count(*) as n from %1 and t.SealedSleeveId is not null and "
                                                    "t.SealedInstallationId is not null")
                                         .arg(row.arg(stored))),
            1);
    }
    // The project it came from saves again.
    activate(document);
    ASSERT_FALSE(HasFatalFailure());
    // Marked as changed by hand, since the copying has left the project unmodified and a save
    // would have nothing to store.
    document->SetModifiedAndRefresh(true, added);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame, save));
    EXPECT_FALSE(document->IsModified());
}

TEST_F(CreateTransitWizardTest, ATransitOfASpecialModulesTypeIsFinishedWithoutPlacingItsModules)
{
    ASSERT_TRUE(runWizard([&](Wizard& wizard) {
        nameAndClass(wizard, QStringLiteral("Одиночный кабель, ввод 4"), QStringLiteral("YA"));
        addCables(wizard, 1, QStringLiteral("20.00"));
        next(wizard);
        choose(wizard, Page3::SizeCombo, QStringLiteral("1"));
        choose(wizard, Page3::ConfigurationCombo, QStringLiteral("YA-S"));
        finish(wizard);
    }));
    ASSERT_EQ(project().GetTransits().GetCount(), 1);
    const CJBSTransit& added = *project().GetTransits().GetAt(0);
    // Such a transit is finished without places for its modules. For an ordinary class the first
    // test expects the opposite, more than 0 placed objects.
    EXPECT_TRUE(added.IsSpecialModulesType());
    EXPECT_EQ(placedObjects(added), 0);
}

/// Two sleeve transits made by the wizard from journal entries as a person types them: Cyrillic
/// indexes, three cable types, marks of the book with random diameters and one diameter typed;
/// the first one's opposite side, a wall sleeve chosen on its installation page, adds a frame
/// specified with its depth. The project is stored as «Насосная станция №7».
class SleeveTransitCopies : public CreateTransitWizardTest {
protected:
    // Builds the journal's types and marks, runs the wizard twice, records what each transit shows
    // and stores the project. The tests then start from a project that is saved and unmodified.
    void SetUp() override
    {
        CreateTransitWizardTest::SetUp();
        // A fatal failure in the base leaves only the base's SetUp, so it has to be looked for
        // here before `document` is used.
        ASSERT_FALSE(HasFatalFailure());
        if (const QString missing = workbookReaderMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        CDRNStorage* storage = app->GetStorage();
        CCablesTypes book(storage);
        ASSERT_TRUE(book.OpenAll());
        const std::pair<const char*, int> types[]
            = { { "Силовой 0,4 кВ", 0x0000FF }, { "Контрольный", 0x00A5FF }, { "Связь «КИП»", 0xFF8000 } };
        for (const auto& [name, colour] : types) {
            CDatabaseId id;
            ASSERT_TRUE(book.SaveCableType(id, QString::fromUtf8(name), colour));
        }
        // A fixed seed, so the diameters are the same from run to run and a failure can be
        // repeated.
        std::mt19937 random(20261216);
        std::uniform_real_distribution<double> diameter(15.0, 26.0);
        QStringList statements { QStringLiteral("insert into CategoriesCables (Name) values ('Силовые и контрольные')") };
        // The marks get diameters between 15 and 26 mm, rounded to a tenth: 18.264 becomes 182.64,
        // then 183, then 18.3. The first statement adds the category that these look up by name,
        // so it has to be run before them.
        for (const char* mark : { "ВВГнг(А)-LS", "КВВГЭнг", "АПвБбШп" }) {
            statements << QStringLiteral("insert into MarksCables (CategoryId, Name, ExternalDiameter, Active, Veins) "
                                         "select CategoryId, '%1', %2, -1, '4x2,5' from CategoriesCables "
                                         "where Name = 'Силовые и контрольные'")
                              .arg(QString::fromUtf8(mark))
                              .arg(std::round(diameter(random) * 10) / 10);
        }
        // Run before the wizard opens, whose lists are to offer the new marks.
        runStatements(*storage, statements);

        // Type and mark of each entry of a transit; the last has no mark and its diameter typed.
        const struct {
            const char* type;
            // The mark as the list shows it, its name followed by its veins; null for the entry
            // whose diameter is typed.
            const char* mark;
        } entries[] = { { "Силовой 0,4 кВ", "ВВГнг(А)-LS 4x2,5" }, { "Контрольный", "КВВГЭнг 4x2,5" },
            { "Связь «КИП»", "АПвБбШп 4x2,5" }, { "Контрольный", nullptr } };
        const struct {
            const char* name;
            const char* frameClass;
            const char* sleeve;
            const char* configuration;
            /// The sleeve of the opposite side chosen on the installation page; null for none.
            const char* opposite;
        } transits[] = { { "Гильза Г-7, перекрытие отм. +4.800", "YA", "SP-A", "YA-M", "WS-1" },
            { "Гильза Г-8, стена по оси 3", "YB", "SP-B", "YB-L", nullptr } };
        for (const auto& transit : transits) {
            const QString name = QString::fromUtf8(transit.name);
            // Formatted with one decimal in every case, so a round value is typed as "21.0" and
            // not "21".
            const QString typedDiameter = QString::number(std::round(diameter(random) * 10) / 10, 'f', 1);
            // 100 for the first transit and 200 for the second, as the project holds 0 and then 1
            // transit. The entries count on from there, which keeps the indexes unique in the
            // project.
            const int first = 100 * (project().GetTransits().GetCount() + 1);
            ASSERT_TRUE(runWizard([&](Wizard& wizard) {
                nameClassAndSleeve(wizard, name, QLatin1String(transit.frameClass), QLatin1String(transit.sleeve));
                next(wizard);
                for (const auto& entry : entries) {
                    // The place of the entry in the array, taken from its address; this works
                    // because the loop variable is a reference and not a copy.
                    const int number = first + int(&entry - entries);
                    QComboBox* index = control<QComboBox>(wizard, Page2::IndexCombo);
                    index->setFocus();
                    // Even numbers get «ГРЩ» and odd ones «ЩР»: 100 gives «ГРЩ-К100» and 101 gives
                    // «ЩР-К101».
                    UserActions::typeText(index, QStringLiteral("%1-К%2").arg(number % 2 ? "ЩР" : "ГРЩ").arg(number));
                    choose(wizard, Page2::CablesTypeCombo, QString::fromUtf8(entry.type));
                    if (entry.mark) {
                        // The category comes before the mark, since the list of marks belongs to
                        // the chosen category.
                        choose(wizard, Page2::CategoryCombo, QStringLiteral("Силовые и контрольные"));
                        choose(wizard, Page2::MarkCombo, QString::fromUtf8(entry.mark));
                    } else {
                        QComboBox* diameters = control<QComboBox>(wizard, Page2::DiameterCombo);
                        diameters->setFocus();
                        // Replaces whatever diameter the field shows; otherwise the typed digits
                        // would be added to it.
                        diameters->lineEdit()->selectAll();
                        UserActions::typeText(diameters, typedDiameter);
                    }
                    click(control<QPushButton>(wizard, Page2::AddButton));
                }
                // One cable for each of the four entries. An index refused as taken would show up
                // here as a smaller number.
                ASSERT_EQ(wizard.GetTransit()->GetCablesPipes().GetCount(), 4);
                next(wizard);
                ASSERT_EQ(wizard.GetActiveIndex(), 2);
                choose(wizard, Page3::SizeCombo, QStringLiteral("2"));
                choose(wizard, Page3::ConfigurationCombo, QLatin1String(transit.configuration));
                finish(wizard);
            }));
            CJBSTransit* added = project().FindTransitByName(name);
            ASSERT_TRUE(added);
            ASSERT_TRUE(added->GetSealedSleeve().HasSleeve());
            if (transit.opposite) {
                clickNodeIn(tree(), ProjectTreeNodes::InstallationNode, added);
                auto* installation = shownViewOf<CInstallationConfigForm>(document);
                ASSERT_TRUE(installation);
                auto* sides = installation->widget()->findChild<QComboBox*>(QString::number(CInstallationConfigForm::OppositeSideCombo));
                ASSERT_TRUE(sides);
                // The items carry more text than the short name, so the one that contains it is
                // looked up, and it has to be the only one.
                const QStringList offered = items(sides).filter(QLatin1String(transit.opposite));
                ASSERT_EQ(offered.size(), 1) << items(sides).join(QLatin1Char('|')).toStdString();
                ASSERT_TRUE(UserActions::chooseComboItem(sides, offered.front()));
                // Shows that the choice reached the installation. Without it the recorded
                // specification would lack the frame whose copying the tests are meant to follow.
                ASSERT_TRUE(CatalogueCaches::UsesSpecialSleeve(added->GetInstallation()));
            }
            // Creates the record under the transit's name, the key by which a copy finds it again.
            Made& kept = made[name];
            kept.products = productsOf(*added);
            kept.articles = specificationLines(storage, *added);
            // Checked when recording, so that the copies are not compared with a specification
            // that lacks its sleeve.
            ASSERT_EQ(kept.articles.filter(QLatin1String(transit.sleeve)).size(), 1)
                << kept.articles.join(QLatin1Char('\n')).toStdString();
            // The wall sleeve's frame at the default depth, as the stored transit has it.
            EXPECT_EQ(kept.articles.filter(QStringLiteral("(100 мм)")).size(), transit.opposite ? 1 : 0)
                << kept.articles.join(QLatin1Char('\n')).toStdString();
            // Exported last, since this moves the window to the specification page, after the
            // installation page has been used.
            kept.workbook = exportedSpecification(added);
            ASSERT_FALSE(kept.workbook.isEmpty());
        }
        saveAs(QStringLiteral("Насосная станция №7"));
        ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
        ASSERT_FALSE(document->IsModified());
    }

    // Fetched at each call, like the project in the base fixture.
    CMainFrame& mainFrame() const { return *qobject_cast<CMainFrame*>(app->GetMainWnd()); }
    /// The document of the active project window; null when none is active.
    CDRNDoc* activeDocument() const
    {
        // For each open document climbs from its tree through the parents and looks for the active
        // MDI window. With no window active the comparison is with null, which the climb does not
        // reach, and the result is null.
        for (CDRNDoc* open : documents()) {
            for (QWidget* window = treeOf(open); window; window = window->parentWidget()) {
                if (window == mainFrame().mdiArea()->activeSubWindow())
                    return open;
            }
        }
        return nullptr;
    }

    /// The frame, the sleeve, the installation, the sealed objects with their cables, and
    /// the transit's cables with their marks, types and diameters, one line each.
    static QString productsOf(const CJBSTransit& transit)
    {
        const CJBSSealedFrame& frame = transit.GetSealedFrame();
        const CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
        const CJBSInstallation& installation = transit.GetInstallation();
        // Unlike the text of `designOf`, these lines are not sorted: a copy has to keep the order
        // of its objects and cables as well.
        QStringList lines;
        lines << QStringLiteral("рама класс %1 рама %2 чертёж %3 материал %4 конфигурация %5 модули %6")
                     .arg(frame.GetClassId().GetValue())
                     .arg(frame.GetFrameId().GetValue())
                     .arg(frame.GetDraftInfoId().GetValue())
                     .arg(frame.GetMaterialId().GetValue())
                     .arg(transit.GetConfigId().GetValue())
                     .arg(transit.GetModulesType());
        // The weight is printed with three decimals, so a difference in the last digits of a
        // stored number does not count.
        lines << QStringLiteral("гильза %1 тип %2 материал %3 чертёж %4 комплект %5 вес %6")
                     .arg(sleeve.GetSleeveId().GetValue())
                     .arg(sleeve.GetTypeId().GetValue())
                     .arg(sleeve.GetMaterialId().GetValue())
                     .arg(sleeve.GetDraftId().GetValue())
                     .arg(sleeve.HasSealKit())
                     .arg(sleeve.GetWeight(), 0, 'f', 3);
        lines << QStringLiteral("монтаж %1 %2 сочетания %3 %4 полоса %5 глубина %6")
                     .arg(installation.GetMainInstallationTypeId().GetValue())
                     .arg(installation.GetSecondaryInstallationTypeId().GetValue())
                     .arg(installation.GetClassCombinationId().GetValue())
                     .arg(installation.GetSleeveCombinationId().GetValue())
                     .arg(installation.GetStripId().GetValue())
                     .arg(installation.GetFrameDepth());
        const CJBSSealedObjects& objects = transit.GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i) {
            const CJBSSealedObject& object = *objects.GetAt(i);
            double x = 0, y = 0, width = 0, height = 0;
            object.GetPosition(x, y);
            object.GetExternalSize(width, height);
            QString line = QStringLiteral("объект %1 %2 в %3,%4 размер %5x%6 особое %7")
                               .arg(object.GetKind())
                               .arg(object.GetComponentId().GetValue())
                               .arg(x)
                               .arg(y)
                               .arg(width)
                               .arg(height)
                               .arg(object.GetSpecialPos());
            // For a module the line goes on with its rotation and the indexes of its cables, which
            // ties each cable to the module it lies in. Other objects end with their size and
            // special position.
            if (const auto* module = dynamic_cast<const CJBSSealedModule*>(&object)) {
                line += QStringLiteral(" поворот %1 кабели").arg(module->GetRotation());
                for (int c = 0; c < module->GetCables().GetCount(); ++c)
                    line += QLatin1Char(' ') + module->GetCables().GetAt(c)->GetJournalId();
            }
            lines << line;
        }
        const CJBSTransitCablesPipes& cables = transit.GetCablesPipes();
        for (int c = 0; c < cables.GetCount(); ++c) {
            const CJBSProjectCablePipe& cable = *cables.GetAt(c);
            // A cable without a mark or a type gives an empty text there. The fourth entry of each
            // transit has no mark, so this is a case that occurs.
            lines << QStringLiteral("кабель %1 %2 мм марка %3 тип %4")
                         .arg(cable.GetJournalId())
                         .arg(cable.GetDiameter())
                         .arg(cable.GetMark() ? cable.GetMark()->GetFullName() : QString())
                         .arg(cable.GetCablesType() ? cable.GetCablesType()->GetName() : QString());
        }
        return lines.join(QLatin1Char('\n'));
    }

    /// That the transits of the window of `copy` are the transits made, product by product
    /// and article by article, in the program's specification and in the workbook each
    /// specification page exports; the window becomes the fixture's document.
    void expectTheTransitsMadeIn(CDRNDoc* copy)
    {
        // Checked before `document` is moved, because everything after it goes through that
        // pointer.
        ASSERT_TRUE(copy);
        document = copy;
        const CJBSTransits& transits = project().GetTransits();
        // As many transits as were recorded; with the lookup by name below, none is missing and
        // none is added.
        ASSERT_EQ(transits.GetCount(), int(made.size()));
        for (int i = 0; i < transits.GetCount(); ++i) {
            CJBSTransit& transit = *transits.GetAt(i);
            SCOPED_TRACE(transit.GetName().toStdString());
            // Found by name, so the result does not depend on the map's order, which is
            // alphabetical and not that of the project.
            const auto kept = made.find(transit.GetName());
            ASSERT_NE(kept, made.end());
            EXPECT_EQ(productsOf(transit).toStdString(), kept->second.products.toStdString());
            EXPECT_EQ(specificationLines(app->GetStorage(), transit).join(QLatin1Char('\n')).toStdString(),
                kept->second.articles.join(QLatin1Char('\n')).toStdString());
            // Comes last, as it opens the specification page of the copy and writes a new
            // workbook.
            EXPECT_EQ(exportedSpecification(&transit), kept->second.workbook);
        }
    }

    /// What each transit made shows: its products, its specification's articles and the
    /// workbook its specification page exports.
    struct Made {
        // The text of `productsOf`: ids, positions and cables, which may differ even where the
        // articles are the same.
        QString products;
        QStringList articles;
        QJsonObject workbook;
    };
    // What was made, by transit name. Filled in SetUp, then only compared with.
    std::map<QString, Made> made;
    // The folder for the exchange files of a test, apart from the workbooks; removed with the
    // fixture.
    QTemporaryDir files;
};

// The project written to an exchange file comes back with its sleeve transits whole, whichever
// way the file travels: the project window's «Экспорт» or the list's «Экспорт / Проекты» read
// by «Импорт / Проекты», the file dropped on the program's window, and the project node copied
// and pasted with «Вставить проект» or dragged onto the window.
TEST_F(SleeveTransitCopies, AnExportedProjectComesBackWithTheSameSleeveTransitsOnEveryPath)
{
    ASSERT_TRUE(files.isValid());
    // Kept because `document` moves to the copy in each round, while each round copies from the
    // original.
    CDRNDoc* original = document;
    // Runs a command of the main menu by its number. When it is not found, the assertion leaves
    // the lambda and nothing is triggered.
    const auto command = [&](int id) {
        QAction* item = mainFrame().GetMenu()->findCommand(id);
        ASSERT_TRUE(item) << id;
        item->trigger();
    };
    const auto exportFromWindow = [&](const QString& path) {
        prompts.answerSaveFile(path);
        // The prompt's answer is queued above; the file has to exist afterwards, or the import
        // that follows would fail for want of a file.
        command(12728);
        EXPECT_TRUE(QFile::exists(path));
    };
    const auto import = [&](const QString& path) {
        prompts.answerOpenFiles({ path });
        command(12729);
    };
    const auto copyProjectNode = [&] {
        // Goes to the tree of the original and not to that of `document`, which may be the copy of
        // the round before.
        clickNodeIn(treeOf(original), ProjectTreeNodes::ProjectNode, original->GetProject());
        ASSERT_TRUE(UserActions::chooseMenuItem(
            mainFrame(), { QStringLiteral("Текущий проект"), QStringLiteral("Копировать объект ...") }));
    };
    const struct {
        const char* how;
        std::function<void(const QString& path)> bring;
    } paths[] = {
        { "«Экспорт» of the window, «Импорт / Проекты»",
            [&](const QString& path) {
                exportFromWindow(path);
                import(path);
            } },
        { "«Экспорт» of the window, the file dropped on the program's window",
            [&](const QString& path) {
                exportFromWindow(path);
                // The data is built by hand, holding just the file's address, as a drag from a
                // file manager would bring it.
                QMimeData dropped;
                dropped.setUrls({ QUrl::fromLocalFile(path) });
                EXPECT_TRUE(WindowDrops::dragAndDrop(mainFrame().mdiArea()->viewport(), dropped));
            } },
        { "the project node copied, «Вставить проект»",
            [&](const QString&) {
                copyProjectNode();
                ASSERT_TRUE(UserActions::chooseMenuItem(
                    mainFrame(), { QStringLiteral("Система"), QStringLiteral("Вставить проект") }));
            } },
        { "the project node dragged onto the program's window",
            [&](const QString&) {
                copyProjectNode();
                // Reads what the copy command has put on the clipboard and drops it on the free
                // area of the main window, not on a tree; there a project is opened and not added
                // to another.
                const std::unique_ptr<QMimeData> dragged(TreeDrops::clipboardDragData());
                EXPECT_TRUE(WindowDrops::dragAndDrop(mainFrame().mdiArea()->viewport(), *dragged));
            } },
        { "«Экспорт / Проекты» of the list, «Импорт / Проекты»",
            [&](const QString& path) {
                dialogs.handleNext<CExportProjectsDlg>([&](CExportProjectsDlg& dialog) {
                    const QList<QTreeWidgetItem*> rows
                        = dialog.list()->findItems(QStringLiteral("Насосная станция №7"), Qt::MatchExactly, 1);
                    ASSERT_EQ(rows.size(), 1);
                    rows.front()->setSelected(true);
                    // The folder field may hold a folder already, so it is emptied before the new
                    // one is typed. The path passed in names a file; what is typed is its folder.
                    dialog.nameEdit()->clear();
                    UserActions::typeText(dialog.nameEdit(), QFileInfo(path).path());
                    // Return accepts the dialog from the field, so the typed folder has to be
                    // taken over by that key as well.
                    QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);
                });
                // The handler above has to be registered before this command opens the list. The
                // exported file is then looked for under the project's name in that folder.
                command(12730);
                import(QFileInfo(path).path() + QStringLiteral("/Насосная станция №7.xml"));
            } },
    };
    int number = 0;
    for (const auto& path : paths) {
        SCOPED_TRACE(path.how);
        // A folder for each way, since the files have the same name and one left from the round
        // before could be imported by mistake.
        const QString folder = files.filePath(QString::number(++number));
        ASSERT_TRUE(QDir().mkpath(folder));
        // The program's window has the focus again and the project's window is shown whole,
        // as the window system and a person leave them once the copy before is closed.
        mainFrame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mainFrame()));
        // Export and copy act on the active window. If the copy of the round before were still
        // active, it would be compared with itself.
        ASSERT_EQ(activeDocument(), original);
        mainFrame().mdiArea()->activeSubWindow()->showMaximized();
        const qsizetype before = documents().size();
        const qsizetype messages = prompts.messages().size();
        path.bring(folder + QStringLiteral("/Насосная станция №7.xml"));
        // Exactly one window more: a file opened twice fails as well as one not opened.
        ASSERT_EQ(documents().size(), before + 1);
        // The copies have to come in without a message, which could tell of something left out.
        EXPECT_EQ(prompts.messages().size(), messages);
        expectTheTransitsMadeIn(documents().back());
        // The copy has not been stored, so closing it asks about saving. The window has to go so
        // that the next round starts with the original active.
        closeAskedToSave(document, QStringLiteral("Насосная станция №7"));
    }
}

// «Сохранить как...» stores a copy under the name typed; opened from the project list, the
// copy holds the sleeve transits whole, and so does the original opened after it.
TEST_F(SleeveTransitCopies, ACopySavedAsAnotherProjectOpensFromTheListWithTheSameSleeveTransits)
{
    const QString copyName = QStringLiteral("Насосная станция №7, вариант Б");
    dialogs.handleNext<CSaveProjectDlg>([&](CSaveProjectDlg& dialog) {
        QLineEdit* name = dialog.nameEdit();
        name->setFocus();
        // The name field may come filled, so its text is selected and the typed name replaces it.
        name->selectAll();
        UserActions::typeText(name, copyName);
        QTest::keyClick(name, Qt::Key_Return);
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainFrame(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить как...") }));
    ASSERT_FALSE(document->IsModified());
    // The window goes over to the copy: its project now has the new name, and the original is left
    // in the database alone.
    ASSERT_EQ(project().GetName(), copyName);
    EXPECT_EQ(storedProjects(copyName), 1);
    // The original has to be there still, once, so the copy was added and did not take its place.
    EXPECT_EQ(storedProjects(QStringLiteral("Насосная станция №7")), 1);
    // After this `document` is not used until openFromList sets it in the loop.
    closeWindow(document);

    // The copy first and then the original. The copy's window stays open meanwhile, so the second
    // round also shows that the two do not get in each other's way.
    for (const QString& name : { copyName, QStringLiteral("Насосная станция №7") }) {
        SCOPED_TRACE(name.toStdString());
        openFromList(name);
        ASSERT_FALSE(HasFatalFailure());
        expectTheTransitsMadeIn(document);
        // The comparison has shown the specification pages and exported them, and the opened
        // project still has to count as unmodified.
        EXPECT_FALSE(document->IsModified());
    }
}

} // namespace

