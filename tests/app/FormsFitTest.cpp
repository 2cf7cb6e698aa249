// Every right-pane page, every page of the new-transit wizard, every reference-book dialog and
// every other dialog of the program, shown in the window of the started program maximised on a
// screen of 1024 x 768 or opened from it as a person opens it, shows its texts in full and no
// control over another, and a page shows its controls without sideways scrolling.
#include "AutoDesignDialogDriver.h"
#include "DrawingPagesFixture.h"

#include "app/CMainFrame.h"
#include "cad/entities/RTextEntity.h"
#include "cad/gui/CVGPStatic.h"
#include "fw/CommandIds.h"
#include "fw/DialogUnits.h"
#include "ui/controls/CApplyChangesDlg.h"
#include "ui/controls/CComboBoxListCtrl.h"
#include "ui/controls/CCoolBtn.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "ui/dialogs/CFramePropDlg.h"
#include "ui/dialogs/CModulesConfigPropPage.h"
#include "ui/dialogs/CSleevesModulesPropSheet.h"
#include "ui/dialogs/CUpdateDlg.h"
#include "ui/views/CCablesGroupForm.h"
#include "ui/views/CDxfDrawingsView.h"
#include "ui/views/CKVXCustomConfigForm.h"
#include "ui/views/CKVXTransitCablesPipesForm.h"
#include "ui/views/ProjectTreeNodes.h"
#include "fw/CDialog.h"
#include "catalogue/CCablesTypes.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSProject.h"
#include "persistence/CJBSCable_Serializator.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "support/DatabaseOnDisk.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "support/JournalFiles.h"
#include "support/LayoutFaults.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CCablePipeDesignPropPage.h"
#include "ui/dialogs/CFrameDesignConfigPropPage.h"
#include "ui/dialogs/CCreateTransitWizardPropSheet.h"
#include "ui/dialogs/CFrameDesignPropPage.h"
#include "ui/dialogs/CPackingPlanDesignPropPage.h"
#include "ui/dialogs/CModulesInfo.h"
#include "ui/dialogs/CSaveProjectDlg.h"
#include "ui/views/CCablesPipesGroupsForm.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/CSummaryExcelImportForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <QScrollBar>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

/// The smallest screen the program is laid out for, and the frame a window manager puts
/// around a window: borders and a title bar.
constexpr QSize smallScreen(1024, 768);
constexpr int windowBorder = 4;
constexpr int windowTitleBar = 30;

class FormsFit : public DrawingPagesFixture {
protected:
    /// The main window maximised on the small screen, with the project window's splitter
    /// where it starts.
    void SetUp() override
    {
        DrawingPagesFixture::SetUp();
        mainWindow().resize(smallScreen - QSize(2 * windowBorder, windowTitleBar + windowBorder));
        QCoreApplication::processEvents();
    }

    /// A window of the program that would not fit whole on a screen of 1024 x 768 with the
    /// window manager's frame and title bar around it.
    static QStringList screenFaults(const QWidget& window, const QString& name)
    {
        const QSize framed = window.size() + QSize(2 * windowBorder, windowTitleBar + windowBorder);
        if (framed.width() <= smallScreen.width() && framed.height() <= smallScreen.height())
            return {};
        return { name + QStringLiteral(": the window is %1x%2, framed %3x%4: larger than a screen of %5x%6")
                            .arg(window.width()).arg(window.height()).arg(framed.width()).arg(framed.height())
                            .arg(smallScreen.width()).arg(smallScreen.height()) };
    }

    /// The faults of the shown `form` (a dialog or a page), as it is and with each tab of
    /// each of its tab controls clicked in turn, named after `name`: its texts, its open
    /// lists, a dialog's size on the screen and, unless its window is one of several side by
    /// side, a page's controls out of sight sideways; a picture of its window is kept for each.
    QStringList faultsOfForm(QWidget& form, const QString& name) const
    {
        const auto check = [&form](const QString& shown) {
            QCoreApplication::processEvents();
            saveUiSnapshot(form.window(), QStringLiteral("fit-") + QString(shown).replace(QLatin1Char('/'), QLatin1Char('-')));
            return layoutFaults(&form, shown) + openListFaults(&form, shown);
        };
        QStringList faults = check(name);
        if (form.isWindow())
            faults << screenFaults(form, name);
        else if (!sidewaysAllowed)
            faults << sidewaysScrollFaults(&form, name);
        for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(i).center());
                faults << check(name + QStringLiteral(" - ") + tabs->tabText(i).remove(QLatin1Char('&')));
            }
        }
        return faults;
    }

    /// Runs `act` (a click of a person) and checks the program's dialog it opens, named
    /// `name`, closed again with Cancel; false, with the test failed, when no dialog opened.
    bool checkDialogOf(const QString& name, const std::function<void()>& act, QStringList& faults)
    {
        dialogs.handleNext<fw::CDialog>([&](fw::CDialog& dialog) {
            faults << faultsOfForm(dialog, name);
            dialog.EndDialog(2);
        });
        const int runs = dialogs.runs();
        act();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.runs(), runs + 1) << "no dialog from " << name.toStdString();
        return dialogs.runs() == runs + 1;
    }

    /// Clicks `button`, which must be there and enabled, and checks the dialog it opens.
    bool checkDialogOfButton(const QString& name, QAbstractButton* button, QStringList& faults)
    {
        EXPECT_TRUE(button && button->isEnabled()) << "no button to click for " << name.toStdString();
        if (!button || !button->isEnabled())
            return false;
        // Near its left edge: the main part of a button that drops a menu down on its right.
        return checkDialogOf(name,
            [button] { QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2)); },
            faults);
    }

    /// Checks the dialog that the menu item at `path`, which must be enabled, opens.
    bool checkDialogOfMenu(const QStringList& path, QStringList& faults)
    {
        const QString name = path.join(QStringLiteral(" > "));
        const bool enabled = UserActions::isMenuItemEnabled(mainWindow(), path);
        EXPECT_TRUE(enabled) << "no enabled item " << name.toStdString();
        return enabled && checkDialogOf(name, [&] { UserActions::chooseMenuItem(mainWindow(), path); }, faults);
    }

    /// Clicks the first row of the list `listId` on `page`, as a person picks the row a button
    /// works on, then the button `buttonId`, and checks the dialog it opens.
    void checkDialogOfRowButton(const QString& name, QWidget* page, int listId, int buttonId, QStringList& faults)
    {
        ASSERT_TRUE(page);
        auto* list = control<QTreeWidget>(page, listId);
        ASSERT_TRUE(list && list->topLevelItemCount() > 0) << name.toStdString();
        const QRect row = list->visualItemRect(list->topLevelItem(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        ASSERT_EQ(list->currentItem(), list->topLevelItem(0));
        checkDialogOfButton(name, control<QPushButton>(page, buttonId), faults);
    }

    /// The faults of every visible page of the right pane, named after `node`.
    QStringList faultsOfShownPages(const QString& node) const
    {
        QStringList faults;
        for (fw::CView* view : document->GetViews()) {
            QWidget* page = view->widget();
            if (page->isVisible() && !dynamic_cast<CProjectTreeView*>(view))
                faults << faultsOfForm(*page, node + QStringLiteral(" (") + page->metaObject()->className() + ')');
        }
        return faults;
    }

    /// The faults of the pages of every node of the tree, each node clicked in turn.
    QStringList faultsOfEveryNode()
    {
        QStringList faults;
        QStringList nodes;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            nodes << (*it)->text(0);
        for (int i = 0; i < nodes.size(); ++i) {
            QTreeWidgetItemIterator it(tree());
            for (int skip = 0; skip < i; ++skip)
                ++it;
            tree()->setCurrentItem(*it);
            QCoreApplication::processEvents();
            faults << faultsOfShownPages(nodes[i]);
        }
        return faults;
    }

    /// The texts that the drawing control `drawing` shows smaller than a person reads them:
    /// each text on a layer in view whose capitals stand lower on the screen than those of the
    /// interface's font.
    static QStringList drawingTextFaults(const CVGPStatic& drawing, const QString& name)
    {
        QStringList faults;
        const double readable = QFontMetricsF(drawing.font()).capHeight();
        const CVGPGraphic& shown = drawing.m_drawing;
        for (const int id : shown.QueryAllEntities(false, false, REntity::TypeText)) {
            const auto text = std::dynamic_pointer_cast<RTextEntity>(shown.QueryEntityDirect(id));
            if (!text || shown.IsLayerFrozen(text->getData().getLayerId()))
                continue;
            const double height = drawing.ScaleLengthY(text->getData().getHeight());
            // The drawing's texts spell their characters "\U+hhhh".
            QString shownText = QString::fromStdString(text->getData().getText());
            static const QRegularExpression escape(QStringLiteral("\\\\U\\+([0-9A-Fa-f]{4})"));
            for (QRegularExpressionMatch match = escape.match(shownText); match.hasMatch(); match = escape.match(shownText))
                shownText.replace(match.capturedStart(), match.capturedLength(), QChar(match.captured(1).toUShort(nullptr, 16)));
            if (height < readable)
                faults << name + QStringLiteral(": the text \"%1\" is drawn %2 px high, the interface's capitals %3 px")
                                     .arg(shownText)
                                     .arg(height, 0, 'f', 1)
                                     .arg(readable, 0, 'f', 1);
        }
        return faults;
    }

    /// Whether `picture`, of `window`, shows `widget` to its left and right edges: the pixels
    /// just inside them, along the middle half of its height, are those `widget` draws there.
    static bool pictureShowsEdges(const QImage& picture, const QWidget& window, QWidget& widget)
    {
        const QImage own = widget.grab().toImage().convertToFormat(picture.format());
        const QPoint at = widget.mapTo(&window, QPoint(0, 0));
        for (const int x : { 1, widget.width() - 2 }) {
            for (int y = widget.height() / 4; y < widget.height() * 3 / 4; ++y) {
                const QPoint inWindow = at + QPoint(x, y);
                if (!picture.rect().contains(inWindow) || picture.pixel(inWindow) != own.pixel(x, y))
                    return false;
            }
        }
        return true;
    }

    ScriptedDialogs dialogs;
    /// Whether the pages may scroll sideways to what their window cannot show.
    bool sidewaysAllowed = false;
};

} // namespace

TEST_F(FormsFit, EveryPageOfTheRightPaneShowsItsTextsInFullWithoutOverlaps)
{
    addDrawnTransit(QStringLiteral("Ввод 12-Б (насосная)"), 6, 1);
    // Leaving the packing plan, whose modules do not fill the frame, says so.
    prompts.answerMessage(MessageService::Answer::Ok);
    const QStringList faults = faultsOfEveryNode();
    EXPECT_GE(tree()->topLevelItem(0)->childCount(), 4);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Three project windows side by side leave each page less room than it needs: the page
// scrolls to what its window cannot show.
TEST_F(FormsFit, EveryPageOfATiledProjectWindowShowsItsTextsInFullOrScrollsToThem)
{
    mainWindow().resize(smallScreen);
    addDrawnTransit(QStringLiteral("Ввод 12-Б (насосная)"), 6, 1);
    prompts.answerMessage(MessageService::Answer::Ok);
    for (int opened = 0; opened < 2; ++opened)
        ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Система"), QStringLiteral("Новый проект") }));
    ASSERT_EQ(documents().size(), 3);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Окно"), QStringLiteral("Расположение без перекрытия") }));
    QCoreApplication::processEvents();
    QWidget* frame = tree();
    while (frame->parentWidget() && !qobject_cast<QMdiSubWindow*>(frame))
        frame = frame->parentWidget();
    ASSERT_LT(frame->width(), mainWindow().width() / 2) << "the windows stand side by side";
    // Each window has less room than its pages need.
    sidewaysAllowed = true;
    const QStringList faults = faultsOfEveryNode();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FormsFit, EveryPageOfTheNewTransitWizardShowsItsTextsInFullWithoutOverlaps)
{
    using Wizard = CCreateTransitWizardPropSheet;
    QStringList faults;
    bool shown = false;
    dialogs.handleNext<Wizard>([&](Wizard& wizard) {
        shown = true;
        const auto check = [&](const char* name) {
            QCoreApplication::processEvents();
            saveUiSnapshot(&wizard, QStringLiteral("fit-wizard-%1").arg(QLatin1String(name)));
            faults << layoutFaults(wizard.GetActivePage(), QLatin1String(name))
                    << openListFaults(wizard.GetActivePage(), QLatin1String(name));
        };
        faults << screenFaults(wizard, QStringLiteral("wizard"));
        const auto next = [&] {
            for (QPushButton* button : wizard.findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Далее >") && button->isVisible())
                    AutoDesignDialogDriver::click(button);
            }
        };
        check("wizard page 1");
        auto* name = wizard.GetActivePage()->findChild<QLineEdit*>(QString::number(CFrameDesignPropPage::NameEdit));
        ASSERT_TRUE(name);
        name->setFocus();
        UserActions::typeText(name, QStringLiteral("Ввод 3"));
        ASSERT_TRUE(UserActions::chooseComboItem(
            wizard.GetActivePage()->findChild<QComboBox*>(QString::number(CFrameDesignPropPage::FrameCombo)),
            QStringLiteral("VA")));
        next();
        check("wizard page 2");
        ASSERT_TRUE(UserActions::chooseComboItem(
            wizard.GetActivePage()->findChild<QComboBox*>(QString::number(CCablePipeDesignPropPage::DiameterCombo)),
            QStringLiteral("24.00")));
        AutoDesignDialogDriver::click(
            wizard.GetActivePage()->findChild<QPushButton*>(QString::number(CCablePipeDesignPropPage::AddButton)));
        next();
        check("wizard page 3");
        // A size and a configuration chosen: its description and drawing.
        for (const int id : { CPackingPlanDesignPropPage::SizeCombo, CPackingPlanDesignPropPage::ConfigurationCombo }) {
            auto* list = wizard.GetActivePage()->findChild<QComboBox*>(QString::number(id));
            ASSERT_TRUE(list && list->count() > 1);
            ASSERT_TRUE(UserActions::chooseComboItem(list, list->itemText(1)));
        }
        CVGPStatic* drawing = wizard.findChild<CPackingPlanDesignPropPage*>()->GetDrawing();
        ASSERT_FALSE(drawing->m_drawing.QueryAllEntities(false, false, /*any type=*/0).empty());
        check("wizard page 3, configuration chosen");
        faults << drawingTextFaults(*drawing, QStringLiteral("wizard page 3"));
        wizard.EndDialog(2);
    });
    UserActions::clickToolBarButton(*qobject_cast<CMainFrame*>(app->GetMainWnd()), 24274);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A journal as one is kept: categories and marks of long names, five cable types, a transit
// of thirty cables, each with its mark and type, as a load of the journal leaves them. The
// lists that show them show them whole: the project's cables panel with its lists chosen and
// open, the transit's cable list with every heading, and the wizard's cable list.
TEST_F(FormsFit, TheCableListsShowAJournalsNamesWhole)
{
    CDRNStorage* storage = app->GetStorage();
    CCategoriesRecordset categories(storage, true);
    ASSERT_TRUE(categories.OpenAll());
    const QStringList categoryNames { QStringLiteral("Силовые цепи"), QStringLiteral("Контрольные цепи"),
        QStringLiteral("Цепи сигнализации и связи") };
    for (const QString& name : categoryNames)
        ASSERT_EQ(categories.AddCategory(name), 0);
    const auto categoryId = [storage](const QString& name) {
        return CDatabaseId(numberOf(*storage,
            QStringLiteral("select CategoryId as n from CategoriesCables where Name = '%1'").arg(name)));
    };
    const struct {
        const char* name;
        const char* veins;
        double diameter;
        int category;
    } marks[] = { { "ВВГнг(А)-LS", "4х2,5", 12.6, 0 }, { "КВВГЭнг(А)-LS", "7х1,5", 13.8, 1 },
        { "ППГнг(А)-HF", "5х16", 21.4, 0 }, { "КПСЭнг(А)-FRLS", "2х2х0,75", 9.7, 2 } };
    CMarksRecordset book(storage, true);
    ASSERT_TRUE(book.OpenAll());
    std::vector<CDatabaseId> markIds;
    for (const auto& mark : marks) {
        const QString name = QString::fromUtf8(mark.name);
        const QString veins = QString::fromUtf8(mark.veins);
        ASSERT_EQ(book.AddMark(name, categoryId(categoryNames[mark.category]), mark.diameter, true, true, veins), 0);
        markIds.push_back(book.FindByNameVeins(name, veins));
    }
    CCablesTypes typesBook(storage);
    ASSERT_TRUE(typesBook.OpenAll());
    const QStringList typeNames { QStringLiteral("Силовой 0,4 кВ"), QStringLiteral("Контрольный"), QStringLiteral("ВОЛС"),
        QStringLiteral("Связь и сигнализация"), QStringLiteral("Освещение") };
    const long colours[] = { 0x0000FF, 0x00A5FF, 0xFF8000, 0x008000, 0x00D7FF };
    for (int i = 0; i < typeNames.size(); ++i) {
        CDatabaseId id;
        ASSERT_TRUE(typesBook.SaveCableType(id, typeNames[i], colours[i]));
    }
    const std::vector<CJBSCablesType*> types = CJBSCablesType_Serializator(storage, &project->GetCablesTypes()).ReadAllTypes();
    ASSERT_EQ(types.size(), std::size_t(typeNames.size()));

    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 14-Э (электрощитовая)"), 30, 2);
    std::mt19937 random(1407);
    for (int i = 0; i < transit->GetCablesPipes().GetCount(); ++i) {
        CJBSProjectCablePipe* cable = transit->GetCablesPipes().GetAt(i);
        cable->SetJournalId(QStringLiteral("%1Э-%2/%3").arg(i % 3 + 1).arg(100 + int(random() % 400)).arg(i % 4 + 1));
        CJBSCable_Serializator(storage, project, cable)
            .LoadMarkById(&project->GetCategories(true), &project->GetMarks(true), markIds[random() % markIds.size()]);
        cable->SetCablesType(types[random() % types.size()]);
        cable->SetImportFlags(i % 4 == 0 ? CJBSProjectCablePipe::ImportChanged : CJBSProjectCablePipe::ImportNew);
    }
    document->RefreshProjectTree(false);
    QStringList faults;

    // The panel of the project's cables, its lists chosen as a person chooses them.
    clickNode(ProjectTreeNodes::ProjectCablesNode, project);
    auto* cables = findView<CCablesGroupForm>();
    ASSERT_TRUE(cables);
    const std::pair<int, QString> chosen[] = { { CCablesPipesGroupForm::TypeList, typeNames[3] },
        { CCablesPipesGroupForm::CategoryList, categoryNames[2] },
        { CCablesPipesGroupForm::MarkList, QStringLiteral("КПСЭнг(А)-FRLS 2х2х0,75") } };
    // The usual category and mark read whole; longer ones as far as there is room, then whole
    // as the tooltip.
    auto* category = control<QComboBox>(cables, CCablesPipesGroupForm::CategoryList);
    auto* mark = control<QComboBox>(cables, CCablesPipesGroupForm::MarkList);
    ASSERT_TRUE(UserActions::chooseComboItem(category, categoryNames[0]));
    ASSERT_TRUE(UserActions::chooseComboItem(mark, QStringLiteral("ВВГнг(А)-LS 4х2,5")));
    QCoreApplication::processEvents();
    EXPECT_EQ(category->toolTip(), QString()) << "«Силовые цепи» shown cut short";
    EXPECT_EQ(mark->toolTip(), QString()) << "«ВВГнг(А)-LS 4х2,5» shown cut short";
    faults << faultsOfForm(*cables, QStringLiteral("Кабели проекта"));
    for (const auto& [id, item] : chosen)
        ASSERT_TRUE(UserActions::chooseComboItem(control<QComboBox>(cables, id), item)) << item.toStdString();
    faults << faultsOfForm(*cables, QStringLiteral("Кабели проекта, длинные имена"));
    // Its type list open: every type, the last one whole.
    auto* typeList = control<QComboBox>(cables, CCablesPipesGroupForm::TypeList);
    typeList->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([typeList] { return typeList->view()->isVisible(); }));
    saveUiSnapshot(typeList->view()->window(), QStringLiteral("fit-cable-types-open"));
    // The last type whole: inside the list, its text ending above the foot of its row.
    QAbstractItemView* open = typeList->view();
    const QRect last = open->visualRect(open->model()->index(typeList->count() - 1, 0));
    EXPECT_LE(last.bottom(), open->viewport()->height() - 1);
    const QImage shown = open->viewport()->grab().toImage();
    int inkAtFoot = 0;
    for (int x = last.left(); x <= last.right(); ++x)
        inkAtFoot += shown.pixelColor(x, last.bottom()) != open->palette().color(QPalette::Base) ? 1 : 0;
    EXPECT_EQ(inkAtFoot, 0) << "the text of «" << typeList->itemText(typeList->count() - 1).toStdString()
                            << "» runs to the foot of its row";
    typeList->hidePopup();
    faults << openListFaults(cables, QStringLiteral("Кабели проекта"));

    // The transit's cables, with their import status.
    clickNode(ProjectTreeNodes::TransitCablesNode, transit);
    auto* transitCables = findView<CKVXTransitCablesPipesForm>();
    ASSERT_TRUE(transitCables);
    faults << faultsOfForm(*transitCables, QStringLiteral("Кабели ввода"));
    // Sorted by their import status: the heading takes the arrow beside its words.
    auto* list = control<QTreeWidget>(transitCables, CTransitCablesPipes::List);
    const int status = list->columnCount() - 1;
    ASSERT_EQ(list->headerItem()->text(status), QStringLiteral("Изм. при загрузке"));
    list->scrollToItem(list->topLevelItem(0), QAbstractItemView::EnsureVisible);
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
    QHeaderView* header = list->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(status) + 4, header->height() / 2));
    ASSERT_FALSE(list->headerItem()->icon(status).isNull()) << "sorted by the status";
    faults << faultsOfForm(*transitCables, QStringLiteral("Кабели ввода, по статусу"));

    // The wizard's cable list with cables of each mark and type.
    using Wizard = CCreateTransitWizardPropSheet;
    dialogs.handleNext<Wizard>([&](Wizard& wizard) {
        QWidget* page = wizard.GetActivePage();
        auto* name = control<QLineEdit>(page, CFrameDesignPropPage::NameEdit);
        name->setFocus();
        UserActions::typeText(name, QStringLiteral("Ввод 15-Э"));
        ASSERT_TRUE(UserActions::chooseComboItem(control<QComboBox>(page, CFrameDesignPropPage::FrameCombo), QStringLiteral("VA")));
        for (QPushButton* button : wizard.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Далее >") && button->isVisible())
                AutoDesignDialogDriver::click(button);
        }
        page = wizard.GetActivePage();
        ASSERT_TRUE(qobject_cast<CCablePipeDesignPropPage*>(page));
        for (int i = 0; i < int(std::size(marks)); ++i) {
            const auto& mark = marks[i];
            ASSERT_TRUE(UserActions::chooseComboItem(control<QComboBox>(page, CCablePipeDesignPropPage::CategoryCombo),
                categoryNames[mark.category]));
            ASSERT_TRUE(UserActions::chooseComboItem(control<QComboBox>(page, CCablePipeDesignPropPage::MarkCombo),
                QString::fromUtf8(mark.name) + QLatin1Char(' ') + QString::fromUtf8(mark.veins)));
            ASSERT_TRUE(UserActions::chooseComboItem(control<QComboBox>(page, CCablePipeDesignPropPage::CablesTypeCombo),
                typeNames[i]));
            AutoDesignDialogDriver::click(control<QPushButton>(page, CCablePipeDesignPropPage::AddButton));
        }
        ASSERT_EQ(control<QTreeWidget>(page, CCablePipeDesignPropPage::List)->topLevelItemCount(), int(std::size(marks)));
        QCoreApplication::processEvents();
        saveUiSnapshot(&wizard, QStringLiteral("fit-wizard-page-2-journal"));
        faults << layoutFaults(page, QStringLiteral("wizard page 2")) << openListFaults(page, QStringLiteral("wizard page 2"));
        wizard.EndDialog(2);
    });
    UserActions::clickToolBarButton(*qobject_cast<CMainFrame*>(app->GetMainWnd()), 24274);
    EXPECT_EQ(dialogs.runs(), 1);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FormsFit, EveryReferenceBookDialogShowsItsTextsInFullWithoutOverlaps)
{
    QMenu* books = nullptr;
    for (QAction* entry : app->GetMainWnd()->menuBar()->actions()) {
        // The menu's title begins with a Latin "C".
        if (entry->text().remove(QLatin1Char('&')) == QStringLiteral("Справочники"))
            books = entry->menu();
    }
    ASSERT_TRUE(books);
    QStringList faults;
    int checked = 0;
    QString current;
    bool pending = false;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* item : menu->actions()) {
            if (item->menu()) {
                walk(item->menu());
                continue;
            }
            const QString text = item->text().remove(QLatin1Char('&'));
            // Imports and exports ask for a file first.
            if (item->isSeparator() || text.contains(QStringLiteral("мпорт")) || text.contains(QStringLiteral("кспорт")))
                continue;
            // One step waits for the next dialog; items that open none leave it waiting.
            current = text;
            if (!pending) {
                dialogs.handleNext<fw::CDialog>([&](fw::CDialog& dialog) {
                    pending = false;
                    QCoreApplication::processEvents();
                    saveUiSnapshot(&dialog, QStringLiteral("fit-book-%1").arg(checked));
                    faults << layoutFaults(&dialog, current);
                    dialog.EndDialog(2);
                });
                pending = true;
            }
            const int runs = dialogs.runs();
            item->trigger();
            checked += dialogs.runs() > runs ? 1 : 0;
        }
    };
    walk(books);
    EXPECT_GE(checked, 4);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FormsFit, EveryDialogOfTheMenusShowsItsTextsInFullWithoutOverlaps)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 7 (котельная)"), 4, 2);
    // A stored project for the lists of stored projects.
    dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
        dialog.nameEdit()->setText(QStringLiteral("Котельная №1"));
        dialog.OnOK();
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
    ASSERT_FALSE(document->IsModified());
    const QString cables = QStringLiteral("Кабели");
    const QStringList paths[] = {
        { QStringLiteral("Справка"), QStringLiteral("О программе...") },
        { QStringLiteral("Система"), QStringLiteral("Открыть проект...") },
        { QStringLiteral("Система"), QStringLiteral("Экспорт"), QStringLiteral("Проекты...") },
        { QStringLiteral("Система"), QStringLiteral("Экспорт"), cables, QStringLiteral("Категории кабелей...") },
        { QStringLiteral("Система"), QStringLiteral("Экспорт"), cables, QStringLiteral("Марки кабелей...") },
        { QStringLiteral("Система"), QStringLiteral("Экспорт"), cables, QStringLiteral("Типы кабелей...") },
        { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить как...") },
        { QStringLiteral("Текущий проект"), QStringLiteral("Автопроектирование"),
            QStringLiteral("Выполнить автопроектирование...") },
        { QStringLiteral("Текущий ввод"), QStringLiteral("Выполнить автопроектирование...") },
    };
    QStringList faults;
    // The current transit is the one whose node is chosen.
    clickNode(ProjectTreeNodes::TransitNode, transit);
    for (const QStringList& path : paths)
        checkDialogOfMenu(path, faults);

    // The modules window stays open beside the project window.
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Справочники"), QStringLiteral("Модули...") }));
    CModulesInfo* modules = qobject_cast<CMainFrame*>(app->GetMainWnd())->GetModulesWindow();
    ASSERT_TRUE(modules && modules->isVisible());
    faults << faultsOfForm(*modules, QStringLiteral("Справочники > Модули..."));
    modules->close();

    // Stored projects are deleted from the main window's menu, with no project open.
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Закрыть") }));
    checkDialogOfMenu({ QStringLiteral("Система"), QStringLiteral("Удалить проект...") }, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The auto-design dialog with its red note on the frames page, shown while a frame class whose
// modules are placed by hand is chosen.
TEST_F(FormsFit, TheAutoDesignDialogShowsItsNoteOnModulesByHandInFull)
{
    addDrawnTransit(QStringLiteral("Ввод 9 (котельная)"), 5, 3);
    QStringList faults;
    bool noted = false;
    dialogs.handleNext<CAutoDesign>([&](CAutoDesign& dialog) {
        AutoDesignDialogDriver::showPage(dialog, 0);
        QWidget& frames = AutoDesignDialogDriver::page(dialog, 0);
        auto* note = AutoDesignDialogDriver::control<QLabel>(frames, CFrameDesignConfigPropPage::ModulesByHandWarning);
        auto* classes = AutoDesignDialogDriver::control<QComboBox>(frames, CFrameDesignConfigPropPage::SingleClassList);
        ASSERT_TRUE(note && classes);
        for (const QString& name : AutoDesignDialogDriver::items(classes)) {
            AutoDesignDialogDriver::choose(classes, name);
            if ((noted = note->isVisible()))
                break;
        }
        faults << faultsOfForm(dialog, QStringLiteral("Автопроектирование: модули вручную"));
        AutoDesignDialogDriver::clickCancel(dialog);
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Текущий проект"),
        QStringLiteral("Автопроектирование"), QStringLiteral("Выполнить автопроектирование...") }));
    EXPECT_TRUE(noted) << "no class of the list leaves its modules to the user";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The auto-design dialog with the class whose frames come in the material of the catalogue's
// longest name: the dialog widens for it and still fits the small screen.
TEST_F(FormsFit, TheAutoDesignDialogShowsTheLongestMaterialWholeOnASmallScreen)
{
    addDrawnTransit(QStringLiteral("Ввод 9 (котельная)"), 5, 3);
    QStringList faults;
    dialogs.handleNext<CAutoDesign>([&](CAutoDesign& dialog) {
        AutoDesignDialogDriver::showPage(dialog, 0);
        QWidget& frames = AutoDesignDialogDriver::page(dialog, 0);
        auto* classes = AutoDesignDialogDriver::control<QComboBox>(frames, CFrameDesignConfigPropPage::SingleClassList);
        auto* material = AutoDesignDialogDriver::control<QComboBox>(frames, CFrameDesignConfigPropPage::SingleFrameMaterialList);
        ASSERT_TRUE(classes && material);
        AutoDesignDialogDriver::choose(classes, QStringLiteral("YA"));
        EXPECT_EQ(material->currentText(), QStringLiteral("Кислостойкая нержавеющая сталь и хромированная медь"));
        faults << faultsOfForm(dialog, QStringLiteral("Автопроектирование: рама YA"));
        AutoDesignDialogDriver::clickCancel(dialog);
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Текущий проект"),
        QStringLiteral("Автопроектирование"), QStringLiteral("Выполнить автопроектирование...") }));
    EXPECT_EQ(dialogs.runs(), 1);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The components page of a transit whose journal cables wait in the chooser, listed one by
// one and grouped, and of a transit of the class whose material has the catalogue's longest
// name, which the page shows without scrolling sideways; each with its configuration's
// drawing.
TEST_F(FormsFit, TheComponentsPageShowsItsListsAndItsDrawingWhole)
{
    CJBSTransit* waiting = addDrawnTransit(QStringLiteral("Ввод 4-К (компрессорная)"), 3, 2);
    // Cables of the journal not put into modules yet, as an import leaves them.
    const struct {
        const char* journalId;
        double diameter;
    } journal[] = { { "2Э-101/3", 14.5 }, { "2Э-117", 27.3 }, { "КЛ-5 (резерв)", 9.8 } };
    for (const auto& entry : journal) {
        CJBSProjectCablePipe* cable = project->NewCablePipe();
        cable->SetJournalId(QString::fromUtf8(entry.journalId));
        cable->SetDiameter(entry.diameter);
        waiting->AddCablePipe(cable);
    }
    // A single cable in a frame of class "YA", chosen on the page as a person chooses it.
    CJBSTransit* acidProof = document->CreateNewTransit();
    acidProof->SetName(QStringLiteral("Ввод 2-Ю (причал)"));
    CJBSProjectCablePipe* single = project->NewCablePipe();
    single->SetJournalId(QStringLiteral("П-12"));
    single->SetDiameter(21.5);
    acidProof->AddCablePipe(single);
    document->RefreshProjectTree(false);
    clickNode(ProjectTreeNodes::ComponentsNode, acidProof);
    CFramePropDlg* frame = findView<CKVXCustomConfigForm>()->GetFrameDialog();
    ASSERT_TRUE(UserActions::chooseComboItem(control<QComboBox>(frame, CFramePropDlg::ClassList), QStringLiteral("YA")));
    ASSERT_TRUE(UserActions::chooseComboItem(control<QComboBox>(frame, CFramePropDlg::TypeList), QStringLiteral("1")));
    auto* configurations = control<QComboBox>(frame, CFramePropDlg::ConfigurationList);
    ASSERT_GT(configurations->count(), 1);
    ASSERT_TRUE(UserActions::chooseComboItem(configurations, configurations->itemText(1)));
    ASSERT_EQ(control<QComboBox>(frame, CFramePropDlg::MaterialList)->currentText(),
        QStringLiteral("Кислостойкая нержавеющая сталь и хромированная медь"));

    // Leaving the packing plan, whose modules do not fill the frame, says so.
    prompts.answerMessage(MessageService::Answer::Ok);
    QStringList faults;
    for (CJBSTransit* transit : { waiting, acidProof }) {
        const QString name = QStringLiteral("Компоненты ввода ") + transit->GetName();
        clickNode(ProjectTreeNodes::TransitNode, transit);
        clickNode(ProjectTreeNodes::ComponentsNode, transit);
        auto* components = findView<CKVXCustomConfigForm>();
        ASSERT_TRUE(components && components->GetTransit() == transit);
        faults << faultsOfForm(*components, name);
        CVGPStatic* drawing = components->GetFrameDialog()->GetPreview();
        ASSERT_TRUE(drawing->isVisible()) << name.toStdString();
        faults << drawingTextFaults(*drawing, name);
        // The drawing keeps at least the place the dialog's design gives it.
        const QSize place = fw::DialogUnits::of(components->GetFrameDialog()).MapDialogRect(QRect(153, 4, 94, 127)).size();
        EXPECT_GE(drawing->width(), place.width()) << name.toStdString();
        EXPECT_GE(drawing->height(), place.height()) << name.toStdString();
    }
    // The waiting cables one by one, each by its journal id.
    clickNode(ProjectTreeNodes::TransitNode, waiting);
    clickNode(ProjectTreeNodes::ComponentsNode, waiting);
    CModulesConfigPropPage* modules = findView<CKVXCustomConfigForm>()->GetSleevesModulesSheet()->GetModulesPage();
    ASSERT_TRUE(modules && modules->isVisible());
    auto* chooser = control<QComboBox>(modules, CModulesConfigPropPage::CablesChooser);
    auto* grouping = control<QCheckBox>(modules, CModulesConfigPropPage::GroupingBox);
    ASSERT_TRUE(grouping->isChecked());
    QTest::mouseClick(grouping, Qt::LeftButton, {}, QPoint(4, grouping->height() / 2));
    ASSERT_EQ(chooser->count(), 3);
    ASSERT_TRUE(chooser->itemText(0).contains(QStringLiteral("2Э-101/3"))) << chooser->itemText(0).toStdString();
    faults << faultsOfForm(*modules, QStringLiteral("Компоненты ввода: кабели по одному"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// With EMC switched on, the modules tab shows the EMC variants and the additional option: the
// components page still fits the window, its frame's picture, «Добавить кабели» and the module
// list in sight, as the window's picture shows them.
TEST_F(FormsFit, TheComponentsPageWithEmcShowsItsControlsWithoutSidewaysScrolling)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 9-Э (электрощитовая)"), 6, 1);
    clickNode(ProjectTreeNodes::TransitNode, transit);
    // The switch repairs the transit's installation, which the program says.
    prompts.answerMessage(MessageService::Answer::Ok);
    ASSERT_TRUE(UserActions::clickToolBarButton(mainWindow(), 13023));
    ASSERT_TRUE(transit->GetUIConfig().GetProductsFilter().IsEmc());
    clickNode(ProjectTreeNodes::ComponentsNode, transit);
    auto* components = findView<CKVXCustomConfigForm>();
    ASSERT_TRUE(components && components->GetTransit() == transit);
    CModulesConfigPropPage* modules = components->GetSleevesModulesSheet()->GetModulesPage();
    ASSERT_TRUE(modules->isVisible());
    for (const int id : { CModulesConfigPropPage::EsRadio, CModulesConfigPropPage::PeRadio, CModulesConfigPropPage::BgRadio })
        ASSERT_TRUE(control<QRadioButton>(modules, id)->isVisible()) << id;
    QStringList faults = faultsOfForm(*components, QStringLiteral("Компоненты ввода с EMC"));
    // The window's picture shows the frame's picture, the split button and the module list
    // whole.
    QCoreApplication::processEvents();
    saveUiSnapshot(&mainWindow(), QStringLiteral("fit-components-emc-window"));
    const QImage window = mainWindow().grab().toImage();
    const std::pair<const char*, QWidget*> shown[] = {
        { "the frame's picture", components->GetFrameDialog()->GetPicture() },
        { "«Добавить кабели»", control<CCoolBtn>(modules, CModulesConfigPropPage::AddButton) },
        { "the module list", control<QTreeWidget>(modules, CModulesConfigPropPage::GroupsList) },
    };
    for (const auto& [name, widget] : shown)
        EXPECT_TRUE(pictureShowsEdges(window, mainWindow(), *widget)) << name;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The dialogs that buttons of the pages open, and the program's own question, notice and
// progress windows.
TEST_F(FormsFit, EveryDialogOfThePagesShowsItsTextsInFullWithoutOverlaps)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 3-Н (насосная)"), 6, 1, QStringLiteral("VA"), true);
    // Leaving the packing plan, whose modules do not fill the frame, says so.
    prompts.answerMessage(MessageService::Answer::Ok);
    // The project's cables page lists the cables of the journal.
    CJBSProjectCablePipe* journalCable = project->NewCablePipe();
    journalCable->SetJournalId(QStringLiteral("ЩР-1/12"));
    journalCable->SetDiameter(14.5);
    QStringList faults;

    clickNode(ProjectTreeNodes::ComponentsNode, transit);
    auto* components = findView<CKVXCustomConfigForm>();
    ASSERT_TRUE(components);
    checkDialogOfButton(QStringLiteral("Компоненты ввода: Подбор"),
        control<QPushButton>(components->GetFrameDialog(), CFramePropDlg::FilterButton), faults);
    CModulesConfigPropPage* modules = components->GetSleevesModulesSheet()->GetModulesPage();
    checkDialogOfRowButton(QStringLiteral("Компоненты ввода: Заменить модуль"), modules,
        CModulesConfigPropPage::GroupsList, CModulesConfigPropPage::ChangeButton, faults);
    checkDialogOfButton(QStringLiteral("Компоненты ввода: Добавить кабели"),
        control<CCoolBtn>(modules, CModulesConfigPropPage::AddButton), faults);

    clickNode(ProjectTreeNodes::TransitCablesNode, transit);
    checkDialogOfRowButton(QStringLiteral("Кабели ввода: Изменить"), findView<CKVXTransitCablesPipesForm>(),
        CTransitCablesPipes::List, CTransitCablesPipes::EditButton, faults);

    clickNode(ProjectTreeNodes::ProjectCablesNode, project);
    checkDialogOfRowButton(QStringLiteral("Кабели проекта: Изменить"), findView<CCablesGroupForm>(),
        CCablesPipesGroupForm::List, CCablesPipesGroupForm::EditButton, faults);

    // The entry dialogs of the reference books, opened by their "Добавить..." buttons.
    const QString cables = QStringLiteral("Кабели");
    for (const QString& book : { QStringLiteral("Категории ..."), QStringLiteral("Марки ..."), QStringLiteral("Типы ...") }) {
        const QString name = QStringLiteral("Справочники > Кабели > ") + book + QStringLiteral(" > Добавить");
        dialogs.handleNext<fw::CDialog>([&](fw::CDialog& books) {
            QPushButton* add = nullptr;
            for (QPushButton* button : books.findChildren<QPushButton*>())
                add = button->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Добавить")) ? button : add;
            checkDialogOfButton(name, add, faults);
            books.EndDialog(2);
        });
        UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Справочники"), cables, book });
    }

    // Printing the drawings asks for the sheet first; saving them shows its progress.
    clickNode(ProjectTreeNodes::AllDrawingsNode, project);
    ASSERT_TRUE(findView<CDxfDrawingsView>());
    checkDialogOf(QStringLiteral("Чертежи: Печать"), [&] { clickButton(CDxfDrawingsView::PrintCommand); }, faults);
    QTemporaryDir folder;
    dialogs.handleNext<CCoolProgressDlg>([&](CCoolProgressDlg& progress) {
        faults << faultsOfForm(progress, QStringLiteral("Чертежи: Сохранить"));
        QTest::mouseClick(progress.findChild<QPushButton*>(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&progress] { return !progress.isVisible(); }));
    });
    prompts.answerSaveFile(folder.filePath(QStringLiteral("чертежи.dxf")));
    clickButton(CDxfDrawingsView::SaveCommand);

    // No menu item or button carries the packing plan's print preview: its command is sent as
    // the frame's routing would send it.
    clickNode(ProjectTreeNodes::PackingPlanNode, transit);
    bool previewed = false;
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(preview);
        previewed = true;
        faults << faultsOfForm(*preview, QStringLiteral("План размещения: Предварительный просмотр"));
        preview->reject();
    });
    qobject_cast<CMainFrame*>(app->GetMainWnd())->OnCmdMsg(fw::IdFilePrintPreview, fw::CmdCode::Command, nullptr);
    EXPECT_TRUE(previewed);

    // The question the program asks through its message service, and the update notice, which
    // a reply of the update server opens: both built as the program builds them.
    checkDialogOf(QStringLiteral("Вопрос"), [] {
        CApplyChangesDlg::Ask(QStringLiteral("Марка «ВВГнг(А)-LS 3х2,5» уже есть в справочнике с другими диаметрами. "
                                             "Заменить диаметры справочника загружаемыми?"));
    }, faults);
    CUpdateDlg notice(QStringLiteral("3.2.1"), QStringLiteral("3.4.0"), QStringLiteral("http://127.0.0.1/kvx/setup-3.4.0.exe"));
    notice.show();
    faults << faultsOfForm(notice, QStringLiteral("Обновление"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The journal import page with a journal read: its role list holds the names of the roles
// beside the columns' captions, and the drop-down laid over a row offers every caption.
TEST_F(FormsFit, TheJournalImportPageWithAJournalReadShowsItsTextsInFull)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Кабельный журнал ЩР-2.xlsx"));
    const JournalTable table {
        { "Обозначение кабеля", "Откуда", "Наружный диаметр, мм", "Марка кабеля", "Жилы", "Трасса" },
        { "2Э-101", "от щита №1", "14,5", "КВВГнг(А)-LS 4х1,5", "4", "ЩР1, Отсек 12" },
        { "2Э-102", "от щита №2", "21,3", "ВВГнг(А)-LS 3х2,5", "3", "ГРЩ" },
        { "2Э-103", "", "9,8", "КГ 2х1", "2", "шкаф А3" },
    };
    const QString failure = writeJournal(JournalFormat::Xlsx, path, table);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    clickNode(ProjectTreeNodes::GroupsNode, project);
    auto* form = findView<CCablesPipesGroupsForm>();
    ASSERT_TRUE(form);
    prompts.answerOpenFiles({ path });
    QTest::mouseClick(control<QPushButton>(form, CCablesPipesGroupsForm::BrowseButton), Qt::LeftButton);
    QCoreApplication::processEvents();
    CComboBoxListCtrl* roles = form->GetRoleList();
    ASSERT_GT(roles->topLevelItemCount(), 1);
    QStringList faults = faultsOfForm(*form, QStringLiteral("Загрузка журнала"));

    // The drop-down of the diameter's row, opened by a click on the row.
    const QRect row = roles->visualItemRect(roles->topLevelItem(1));
    QTest::mouseClick(roles->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 8, row.center().y()));
    QCoreApplication::processEvents();
    CComboBoxListCtrl::CListComboBox* dropped = nullptr;
    for (auto* combo : roles->findChildren<CComboBoxListCtrl::CListComboBox*>())
        dropped = combo->isVisible() ? combo : dropped;
    ASSERT_TRUE(dropped && dropped->view()->isVisible());
    faults << faultsOfForm(*form, QStringLiteral("Загрузка журнала: выбор столбца"));
    // The diameter's caption, the third column, chosen.
    dropped->view()->setCurrentIndex(dropped->model()->index(3, 0));
    QTest::keyClick(dropped->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(roles->topLevelItem(1)->text(0), QStringLiteral("Наружный диаметр, мм"));
    faults << faultsOfForm(*form, QStringLiteral("Загрузка журнала: диаметр выбран"));

    // The results of a large journal's load, with the heading of the rows read and loaded.
    project->SetImportRowsRead(12480);
    project->SetImportRowsLoaded(12391);
    document->NotifyProjectTree(0);
    document->RefreshProjectTree(false);
    clickNode(ProjectTreeNodes::ImportResultsNode, project);
    auto* results = findView<CSummaryExcelImportForm>();
    ASSERT_TRUE(results);
    faults << faultsOfForm(*results, QStringLiteral("Результаты загрузки"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
