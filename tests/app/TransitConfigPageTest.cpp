/*
 * Drives the components page of the project window with simulated clicks and list choices, then
 * checks the transit, its database row and what is drawn. The fixture builds one transit with one
 * cable, rebuilds the tree and opens the page, so a test starts with the form bound to that
 * transit. From there the tests choose a frame and then save, switch transits, sync the forms or
 * grab the window. A test that resets the model directly opens the page again, so that page and
 * model agree before the next choice.
 */
#include "SettingsPageFixture.h"

#include "app/CDRNApp.h"
#include "cad/gui/CVGPStatic.h"
#include "catalogue/CClasses.h"
#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/QStringPrinter.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/dialogs/CFramePropDlg.h"
#include "ui/dialogs/CSleevesModulesPropSheet.h"
#include "ui/views/CKVXCustomConfigForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <utility>

namespace {

using Dlg = CFramePropDlg;

/// The sides of `picture`'s sunken border that do not show in the picture of `window`: a side
/// shows when its inner line, halfway along it, stands out both from the white inside and from
/// the window's colour around it.
QStringList hiddenBorderSides(QWidget* window, const QWidget* picture)
{
    const QImage shown = window->grab().toImage();
    // The rectangle is mapped into the window's coordinates because the grabbed image starts at
    // the window's corner, not at the picture's.
    const QRect at(picture->mapTo(window, QPoint(0, 0)), picture->size());
    const int around = window->palette().color(QPalette::Window).lightness();
    // QRect::right() and bottom() name the last pixel inside the rectangle, so each probe lies one
    // pixel in from its edge. A picture at left 100 and 50 wide is probed at columns 101 and 148.
    const std::pair<const char*, QPoint> sides[] = {
        { "left", { at.left() + 1, at.center().y() } },
        { "top", { at.center().x(), at.top() + 1 } },
        { "right", { at.right() - 1, at.center().y() } },
        { "bottom", { at.center().x(), at.bottom() - 1 } },
    };
    QStringList hidden;
    for (const auto& [side, point] : sides) {
        // A point beyond the window's edge takes the window's own lightness, so its difference is
        // 0 and a side that is cut off counts as hidden.
        const int lightness = shown.rect().contains(point) ? shown.pixelColor(point).lightness() : around;
        // With a window lightness of 240, a line of 200 shows, being 55 below white and 40 from
        // the window. A line of 201 is only 39 from the window and counts as hidden.
        if (255 - lightness < 40 || std::abs(lightness - around) < 40)
            hidden << QString::fromLatin1(side);
    }
    return hidden;
}

/// The project window with one transit of one 12.5 mm cable, whose components page is shown.
class TransitConfigPage : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that method only, so it is tested here
        // before document and project are used.
        ASSERT_FALSE(HasFatalFailure());
        transit = document->CreateNewTransit();
        ASSERT_TRUE(transit);
        transit->SetName(QStringLiteral("Ввод 4-К, насосная"));
        cable = project->NewCablePipe();
        cable->SetDiameter(12.5);
        cable->SetJournalId(QStringLiteral("4К-017"));
        transit->AddCablePipe(cable);
        // The tree needs a node for the new transit before showPage can click below it.
        document->RefreshProjectTree(false);
        showPage();
    }
    void TearDown() override
    {
        // The rendering test creates these folders. Removing them after each test keeps its
        // picture and drawing from being found by another test, and a folder that does not exist
        // is no error.
        for (const QString& folder : { QStringLiteral("QEL_IMG"), QStringLiteral("draw") })
            QDir(programFolder() + folder).removeRecursively();
    }

    void showPage()
    {
        clickNode(ProjectTreeNodes::ComponentsNode, transit);
        // The form is looked up after the click, since the click is what brings the page up. The
        // assertions end only this method, so a caller goes on after a failure.
        form = findView<CKVXCustomConfigForm>();
        ASSERT_TRUE(form);
        ASSERT_EQ(form->GetTransit(), transit);
    }
    // The lists belong to the frame dialog inside the form, so they are looked up there by id on
    // each call.
    QComboBox* list(int id) const { return control<QComboBox>(form->GetFrameDialog(), id); }
    void chooseFrame(const QString& frameClass, const QString& type, const QString& configuration)
    {
        // The choice goes from the class down to the configuration. A failed choice returns from
        // this helper only, which is why the saving test asserts a complete frame afterwards.
        ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::ClassList), frameClass));
        ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::TypeList), type));
        ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::ConfigurationList), configuration));
    }
    int countObjects(int kind) const
    {
        int count = 0;
        const CJBSSealedObjects& objects = transit->GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i)
            count += objects.GetAt(i)->GetKind() == kind ? 1 : 0;
        return count;
    }

    bool cableInAModule() const
    {
        const CJBSSealedObjects& objects = transit->GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i) {
            // The cast gives null for a sealed object that is not a module, such as a compression
            // unit, and the loop passes over it.
            const auto* module = dynamic_cast<const CJBSSealedModule*>(objects.GetAt(i));
            if (module && module->ContainsCable(cable))
                return true;
        }
        return false;
    }

    // The tests use these pointers without deleting them. Each showPage call sets form anew.
    CJBSTransit* transit = nullptr;
    CJBSProjectCablePipe* cable = nullptr;
    CKVXCustomConfigForm* form = nullptr;
};

TEST_F(TransitConfigPage, ChoicesMarkTheTransitModifiedAndSavingStoresTheFrameRow)
{
    // SetUp has just created and named the transit, so the flags are cleared first; otherwise the
    // checks below could pass without the choices having done anything.
    markUnmodified(transit);
    chooseFrame(QStringLiteral("VA"), QStringLiteral("2"), QStringLiteral("2x1"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(transit->IsModified());
    const CJBSSealedFrame& frame = transit->GetSealedFrame();
    // The ids are compared with the stored row only once the frame is known to be complete, so
    // that the comparison is between real choices.
    ASSERT_TRUE(frame.IsComplete());

    saveAs(QStringLiteral("Насосная станция №2"));

    CDRNStorage& storage = *app->GetStorage();
    // The common tail of the four queries, which finds the row by the name given in SetUp. The
    // leading space separates it from the alias n.
    const QString row = QStringLiteral(" from Transit where TransitName = 'Ввод 4-К, насосная'");
    EXPECT_EQ(numberOf(storage, QStringLiteral("select ClassId as n") + row), frame.GetClassId().GetValue());
    EXPECT_EQ(numberOf(storage, QStringLiteral("select FrameId as n") + row), frame.GetFrameId().GetValue());
    EXPECT_EQ(numberOf(storage, QStringLiteral("select MaterialId as n") + row), frame.GetMaterialId().GetValue());
    EXPECT_EQ(numberOf(storage, QStringLiteral("select DraftInfoId as n") + row), frame.GetDraftInfoId().GetValue());
}

TEST_F(TransitConfigPage, AnotherTransitNeverTakesTheClassOfTheTransitShownBefore)
{
    chooseFrame(QStringLiteral("WC"), QStringLiteral("120"), QStringLiteral("C120"));
    // A class the lists never offer.
    CClasses classes(app->GetStorage());
    ASSERT_TRUE(classes.OpenAll());
    const CDatabaseId unoffered = classes.GetClassIdByName(QStringLiteral("ZB"));
    ASSERT_TRUE(unoffered.IsValid());
    CJBSTransit* other = document->CreateNewTransit();
    ASSERT_TRUE(other);
    // The id is set on the model directly, as the lists cannot choose this class.
    other->GetSealedFrame().SetClassId(unoffered);
    document->RefreshProjectTree(false);
    // Through the transit's own page, so that the components page shown before comes back.
    clickNode(ProjectTreeNodes::TransitNode, other);
    clickNode(ProjectTreeNodes::ComponentsNode, other);
    // The test depends on the same form object being used for both transits: only then could the
    // WC choice still in its lists reach the other transit.
    ASSERT_EQ(findView<CKVXCustomConfigForm>(), form);

    EXPECT_EQ(form->GetTransit(), other);
    // A class that the lists cannot show is expected to end up as no class at all, not as the WC
    // selected before. The first transit keeps its complete frame.
    EXPECT_FALSE(other->GetSealedFrame().HasClassId());
    EXPECT_TRUE(transit->GetSealedFrame().IsComplete());
}

TEST_F(TransitConfigPage, StoringPlacesWhatTheFrameDemandsAndRechecksTheCablesOnlyForTheFirstHint)
{
    struct Case {
        const char* what;
        bool completeFrame;
        int hint;
        bool rechecked;
    };
    // The two complete cases differ only in the hint, so a different outcome between them comes
    // from the hint alone.
    const Case cases[] = {
        { "an incomplete frame", false, 0, false },
        { "a complete frame, hint 1", true, 1, false },
        { "a complete frame, hint 0", true, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts from an empty frame without sealed objects. The page is then opened
        // again so that its lists follow the reset, not the previous round's choices.
        transit->GetSealedFrame().Reset();
        transit->RemoveAllSealedObjects(/*unplaceOnly=*/false);
        showPage();
        // Type 3 of the class takes a compression unit.
        ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::ClassList), QStringLiteral("VA")));
        // A class alone leaves the frame incomplete; the type and the configuration complete it,
        // as the assertion after this block confirms.
        if (c.completeFrame) {
            ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::TypeList), QStringLiteral("3")));
            ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::ConfigurationList), QStringLiteral("3x1")));
        }
        ASSERT_EQ(transit->IsFrameComplete(), c.completeFrame);
        // A plastic cable in a module for 20 to 30 mm, which it does not fit.
        cable->SetPlastic(true);
        CJBSSealedModule* module = transit->NewSealedModule(CDatabaseId(1), /*add=*/true);
        // The cable of 12.5 mm lies below the lower bound of 20 mm, so a recheck has a reason to
        // take it out.
        module->SetDiameterRange(20.0, 30.0);
        module->SetCablesPlacesNum(1);
        module->AddCable(cable);
        // The recorded messages carry over from round to round, so only the growth since this
        // point is checked.
        const qsizetype messages = prompts.messages().size();
        // The answer is set before the sync, because the message comes up while the sync is
        // running.
        if (c.rechecked)
            prompts.answerMessage(MessageService::Answer::Ok);

        // With load false the sync runs from the page to the transit, which is the storing that
        // this test is about.
        document->SyncVisibleForms(/*load=*/false, /*refreshTree=*/false, c.hint);

        EXPECT_TRUE(transit->IsPlastic());
        // The sealed objects were removed at the start of the round, so a unit counted here was
        // placed during it. It must be there exactly when the frame is complete.
        EXPECT_EQ(countObjects(CJBSSealedObject::KindCompressionUnit) > 0, c.completeFrame);
        // A recheck takes the cable out and drops the module it leaves empty.
        EXPECT_EQ(cableInAModule(), !c.rechecked);
        // Fatal on purpose: the text of the last message is read next, and that needs a message to
        // be there.
        ASSERT_EQ(prompts.messages().size(), messages + (c.rechecked ? 1 : 0));
        if (c.rechecked) {
            EXPECT_TRUE(prompts.messages().last().text.contains(transit->GetName()));
        }
        // The cable is shared by the rounds and is put back to its first state.
        cable->SetPlastic(false);
        // After a recheck the module has been dropped, so its pointer is used only where no
        // recheck ran. Emptying it frees the cable for the next round's module.
        if (!c.rechecked)
            module->ClearCables();
    }
}

TEST_F(TransitConfigPage, RendersWithAPictureAndWithADrawing)
{
    // A fixed window size keeps the layout, and with it the snapshots and the border probes, the
    // same from run to run.
    mainWindow().resize(1024, 768);
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("QEL_IMG")));
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(QColor(200, 205, 210));
    {
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::darkGray, 6));
        painter.drawRect(40, 30, 240, 180);
        painter.drawLine(160, 30, 160, 210);
    }
    // The file name matches the configuration chosen below, WC 120-A, in lower case and with an
    // underscore for the space. The folder is made first because saving an image does not create
    // it.
    ASSERT_TRUE(picture.save(programFolder() + QStringLiteral("QEL_IMG/wc_120-a.jpg"), "JPG"));
    chooseFrame(QStringLiteral("WC"), QStringLiteral("120"), QStringLiteral("C120"));
    ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::StandardConfigurationList), QStringLiteral("WC 120-A")));
    EXPECT_FALSE(form->GetFrameDialog()->GetPicture()->GetPictureRect().isEmpty());
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-components-picture"));
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // names of the hidden sides.
    EXPECT_EQ(hiddenBorderSides(&mainWindow(), form->GetFrameDialog()->GetPicture()), QStringList());

    // The configuration's drawing as the catalogue names it: the frame with its opening, and
    // a dimension line the preview hides.
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("draw")));
    // The stream is a temporary, closed at the end of this statement, so the drawing is fully on
    // disk before the next choice loads it. Its outer polyline is a closed square from 0 to 230,
    // its inner one runs from 52.5 to 177.5, and the dimension line lies at y -600.
    std::ofstream(QFile::encodeName(programFolder() + QStringLiteral("draw/wc_c120.dxf")).toStdString())
        << "0\nSECTION\n2\nENTITIES\n"
           "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n230\n20\n0\n10\n230\n20\n230\n10\n0\n20\n230\n"
           "0\nLWPOLYLINE\n8\nAM_30\n90\n4\n70\n1\n10\n52.5\n20\n52.5\n10\n177.5\n20\n52.5\n10\n177.5\n20\n"
           "177.5\n10\n52.5\n20\n177.5\n"
           "0\nLINE\n8\nAM_DIM1\n10\n0\n20\n-600\n11\n230\n21\n-600\n"
           "0\nENDSEC\n0\nEOF\n";
    // Another entry of the same list takes the page from the picture to the drawing's preview,
    // which must then be visible.
    ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::StandardConfigurationList), StringTable::text(15163)));
    CVGPStatic* preview = form->GetFrameDialog()->GetPreview();
    ASSERT_TRUE(preview->isVisible());
    // The expected width is that of the outer square, 230 - 0, with a small tolerance for floating
    // point.
    EXPECT_NEAR(preview->m_drawing.GetBoundingBox(true, false).GetWidth(), 230.0, 1e-6);
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-components-drawing"));
    EXPECT_EQ(hiddenBorderSides(&mainWindow(), preview), QStringList());
}

// The frame's lists, as wide as their column, each resize themselves to their items a moment
// after the page fills them: on the page's first showing for a transit, each pass of the event
// loop, as a person sees the page after it, shows them where a tab click leaves them once the
// page is laid out again. Shown for a transit with its frame chosen and for one without.
TEST_F(TransitConfigPage, TheFrameListsFillTheirColumnFromThePagesFirstShowing)
{
    chooseFrame(QStringLiteral("VA"), QStringLiteral("1"), QStringLiteral("1x1"));
    CJBSTransit* unchosen = document->CreateNewTransit();
    ASSERT_TRUE(unchosen);
    unchosen->SetName(QStringLiteral("Ввод 7, котельная"));
    CJBSProjectCablePipe* other = project->NewCablePipe();
    other->SetDiameter(27.3);
    other->SetJournalId(QStringLiteral("7К-102"));
    unchosen->AddCablePipe(other);
    // One rebuild, after both transits are ready, gives the second one its nodes.
    document->RefreshProjectTree(false);

    /// The lists that resize themselves to their size hint while it lives.
    struct SelfResizes : QObject {
        // A filter on the application object sees the events of every widget, so the lists need
        // not be known in advance. It is removed when the object goes out of scope at the end of
        // each round.
        SelfResizes() { qApp->installEventFilter(this); }
        ~SelfResizes() override { qApp->removeEventFilter(this); }
        QSet<QString> lists;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* list = qobject_cast<QComboBox*>(watched);
            // A resize to exactly the width of the size hint is taken as the list's own doing; a
            // resize by the layout to the column's width normally differs from it.
            if (list && event->type() == QEvent::Resize
                && static_cast<QResizeEvent*>(event)->size().width() == list->sizeHint().width())
                lists.insert(list->objectName());
            // Returning false lets the event go on to its widget, so watching changes nothing.
            return false;
        }
    };
    const int ids[] = { Dlg::ClassList, Dlg::TypeList, Dlg::ConfigurationList };
    for (CJBSTransit* shown : { transit, unchosen }) {
        SCOPED_TRACE(shown->GetName().toStdString());
        SelfResizes resizes;
        // The filter is already in place before these clicks, so no early resize is missed. Going
        // through the transit's own page makes the components page be shown afresh.
        clickNode(ProjectTreeNodes::TransitNode, shown);
        clickNode(ProjectTreeNodes::ComponentsNode, shown);
        ASSERT_EQ(form->GetTransit(), shown);
        // One pass at a time, until every list has resized itself.
        std::map<int, QList<QRect>> seen;
        // The object names of the lists are their ids written as numbers, which is how the
        // recorded names are matched.
        const auto allResized = [&] {
            return std::all_of(std::begin(ids), std::end(ids),
                [&](int id) { return resizes.lists.contains(QString::number(id)); });
        };
        const QDeadlineTimer deadline(10000);
        // The body runs at least once, and each distinct geometry is kept after every pass. A list
        // that was narrow for a single pass therefore stays on record. The deadline of ten seconds
        // ends the loop if a list never resizes itself.
        do {
            QCoreApplication::processEvents();
            for (const int id : ids) {
                if (!seen[id].contains(list(id)->geometry()))
                    seen[id] << list(id)->geometry();
            }
        } while (!allResized() && !deadline.hasExpired());
        ASSERT_TRUE(allResized()) << resizes.lists.values().join(QLatin1Char(' ')).toStdString();
        saveUiSnapshot(&mainWindow(), QStringLiteral("transit-components-first-showing-") + shown->GetName());

        auto* tabs = form->GetSleevesModulesSheet()->findChild<QTabWidget*>();
        ASSERT_TRUE(tabs);
        // Clicking the first tab has the page laid out again, and the following pass of the event
        // loop lets that finish before the reference geometry is read.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(0).center());
        QCoreApplication::processEvents();
        const auto text = [](const QRect& place) {
            return QStringLiteral("%1 px wide at %2").arg(place.width()).arg(place.left()).toStdString();
        };
        for (const int id : ids) {
            const QRect laidOut = list(id)->geometry();
            // Whole rectangles are compared, so a different top or height fails too, although the
            // message gives only width and left edge.
            for (const QRect& place : seen[id])
                EXPECT_TRUE(place == laidOut) << "list " << id << " shown " << text(place) << ", after a tab click " << text(laidOut);
        }
    }
}

} // namespace
