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
#include "ui/views/CKVXCustomConfigForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTest>

#include <cstdlib>
#include <fstream>
#include <utility>

namespace {

using Dlg = CFramePropDlg;

/// The sides of `picture`'s sunken border that do not show in the picture of `window`: a side
/// shows when its inner line, halfway along it, stands out both from the white inside and from
/// the window's colour around it.
QStringList hiddenBorderSides(QWidget* window, const QWidget* picture)
{
    const QImage shown = window->grab().toImage();
    const QRect at(picture->mapTo(window, QPoint(0, 0)), picture->size());
    const int around = window->palette().color(QPalette::Window).lightness();
    const std::pair<const char*, QPoint> sides[] = {
        { "left", { at.left() + 1, at.center().y() } },
        { "top", { at.center().x(), at.top() + 1 } },
        { "right", { at.right() - 1, at.center().y() } },
        { "bottom", { at.center().x(), at.bottom() - 1 } },
    };
    QStringList hidden;
    for (const auto& [side, point] : sides) {
        const int lightness = shown.rect().contains(point) ? shown.pixelColor(point).lightness() : around;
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
        ASSERT_FALSE(HasFatalFailure());
        transit = document->CreateNewTransit();
        ASSERT_TRUE(transit);
        transit->SetName(QStringLiteral("Ввод 4-К, насосная"));
        cable = project->NewCablePipe();
        cable->SetDiameter(12.5);
        cable->SetJournalId(QStringLiteral("4К-017"));
        transit->AddCablePipe(cable);
        document->RefreshProjectTree(false);
        showPage();
    }
    void TearDown() override
    {
        for (const QString& folder : { QStringLiteral("QEL_IMG"), QStringLiteral("draw") })
            QDir(programFolder() + folder).removeRecursively();
    }

    void showPage()
    {
        clickNode(ProjectTreeNodes::ComponentsNode, transit);
        form = findView<CKVXCustomConfigForm>();
        ASSERT_TRUE(form);
        ASSERT_EQ(form->GetTransit(), transit);
    }
    QComboBox* list(int id) const { return control<QComboBox>(form->GetFrameDialog(), id); }
    void chooseFrame(const QString& frameClass, const QString& type, const QString& configuration)
    {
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
            const auto* module = dynamic_cast<const CJBSSealedModule*>(objects.GetAt(i));
            if (module && module->ContainsCable(cable))
                return true;
        }
        return false;
    }

    CJBSTransit* transit = nullptr;
    CJBSProjectCablePipe* cable = nullptr;
    CKVXCustomConfigForm* form = nullptr;
};

TEST_F(TransitConfigPage, ChoicesMarkTheTransitModifiedAndSavingStoresTheFrameRow)
{
    markUnmodified(transit);
    chooseFrame(QStringLiteral("VA"), QStringLiteral("2"), QStringLiteral("2x1"));
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(transit->IsModified());
    const CJBSSealedFrame& frame = transit->GetSealedFrame();
    ASSERT_TRUE(frame.IsComplete());

    saveAs(QStringLiteral("Насосная станция №2"));

    CDRNStorage& storage = *app->GetStorage();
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
    other->GetSealedFrame().SetClassId(unoffered);
    document->RefreshProjectTree(false);
    // Through the transit's own page, so that the components page shown before comes back.
    clickNode(ProjectTreeNodes::TransitNode, other);
    clickNode(ProjectTreeNodes::ComponentsNode, other);
    ASSERT_EQ(findView<CKVXCustomConfigForm>(), form);

    EXPECT_EQ(form->GetTransit(), other);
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
    const Case cases[] = {
        { "an incomplete frame", false, 0, false },
        { "a complete frame, hint 1", true, 1, false },
        { "a complete frame, hint 0", true, 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transit->GetSealedFrame().Reset();
        transit->RemoveAllSealedObjects(/*unplaceOnly=*/false);
        showPage();
        // Type 3 of the class takes a compression unit.
        ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::ClassList), QStringLiteral("VA")));
        if (c.completeFrame) {
            ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::TypeList), QStringLiteral("3")));
            ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::ConfigurationList), QStringLiteral("3x1")));
        }
        ASSERT_EQ(transit->IsFrameComplete(), c.completeFrame);
        // A plastic cable in a module for 20 to 30 mm, which it does not fit.
        cable->SetPlastic(true);
        CJBSSealedModule* module = transit->NewSealedModule(CDatabaseId(1), /*add=*/true);
        module->SetDiameterRange(20.0, 30.0);
        module->SetCablesPlacesNum(1);
        module->AddCable(cable);
        const qsizetype messages = prompts.messages().size();
        if (c.rechecked)
            prompts.answerMessage(MessageService::Answer::Ok);

        document->SyncVisibleForms(/*load=*/false, /*refreshTree=*/false, c.hint);

        EXPECT_TRUE(transit->IsPlastic());
        EXPECT_EQ(countObjects(CJBSSealedObject::KindCompressionUnit) > 0, c.completeFrame);
        // A recheck takes the cable out and drops the module it leaves empty.
        EXPECT_EQ(cableInAModule(), !c.rechecked);
        ASSERT_EQ(prompts.messages().size(), messages + (c.rechecked ? 1 : 0));
        if (c.rechecked) {
            EXPECT_TRUE(prompts.messages().last().text.contains(transit->GetName()));
        }
        cable->SetPlastic(false);
        if (!c.rechecked)
            module->ClearCables();
    }
}

TEST_F(TransitConfigPage, RendersWithAPictureAndWithADrawing)
{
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
    ASSERT_TRUE(picture.save(programFolder() + QStringLiteral("QEL_IMG/wc_120-a.jpg"), "JPG"));
    chooseFrame(QStringLiteral("WC"), QStringLiteral("120"), QStringLiteral("C120"));
    ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::StandardConfigurationList), QStringLiteral("WC 120-A")));
    EXPECT_FALSE(form->GetFrameDialog()->GetPicture()->GetPictureRect().isEmpty());
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-components-picture"));
    EXPECT_EQ(hiddenBorderSides(&mainWindow(), form->GetFrameDialog()->GetPicture()), QStringList());

    // The configuration's drawing as the catalogue names it: the frame with its opening, and
    // a dimension line the preview hides.
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("draw")));
    std::ofstream(QFile::encodeName(programFolder() + QStringLiteral("draw/wc_c120.dxf")).toStdString())
        << "0\nSECTION\n2\nENTITIES\n"
           "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n230\n20\n0\n10\n230\n20\n230\n10\n0\n20\n230\n"
           "0\nLWPOLYLINE\n8\nAM_30\n90\n4\n70\n1\n10\n52.5\n20\n52.5\n10\n177.5\n20\n52.5\n10\n177.5\n20\n"
           "177.5\n10\n52.5\n20\n177.5\n"
           "0\nLINE\n8\nAM_DIM1\n10\n0\n20\n-600\n11\n230\n21\n-600\n"
           "0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(UserActions::chooseComboItem(list(Dlg::StandardConfigurationList), StringTable::text(15163)));
    CVGPStatic* preview = form->GetFrameDialog()->GetPreview();
    ASSERT_TRUE(preview->isVisible());
    EXPECT_NEAR(preview->m_drawing.GetBoundingBox(true, false).GetWidth(), 230.0, 1e-6);
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-components-drawing"));
    EXPECT_EQ(hiddenBorderSides(&mainWindow(), preview), QStringList());
}

} // namespace
