/*
 * Drives the frame page of a transit as a person would and checks that the lists, the sealed frame
 * and the transit stay in step. The fixture builds a project with one cable, puts the dialog into
 * a shown stub form and counts the two change signals. load() passes the transit to the form and
 * then fills the dialog; after that, choices go through the drop-downs, class first, then type and
 * configuration. Expected weights come straight from the catalogue. Modal dialogs and message
 * boxes are scripted before the click that raises them.
 */
#include "ui/dialogs/CFramePropDlg.h"

#include "CreatedCatalogueSuite.h"

#include "cad/gui/CVGPStatic.h"
#include "catalogue/CDRNCustomCfgs.h"
#include "catalogue/CTechnicalInfo.h"
#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CColorComboBox.h"
#include "ui/controls/CJpgStatic.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/dialogs/CProductsFilterDlg.h"
#include "ui/dialogs/CTransitForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using FrameDlg = CFramePropDlg;

// The class list's first item, which stands for no class.
const QString classPrompt = QStringLiteral("Выберите класс...");
// qRgb makes opaque colours and pixel() on an RGB32 image returns opaque ones too, so the two can
// be compared directly.
const QRgb red = qRgb(255, 0, 0);
const QRgb white = qRgb(255, 255, 255);

/// The form the dialog lives in, showing the test's transit.
class TransitFormStub : public CTransitForm {
public:
    void SaveToModel(int) override {}
    // An object that is not a transit leaves the form with a null transit.
    void LoadFromModel(CJBSObject* object) override { m_transit = dynamic_cast<CJBSTransit*>(object); }
    void ResetForm() override { m_transit = nullptr; }
};

/// The dialog in a shown form on a transit with one 12.5 mm cable, on a database of the
/// built-in catalogue made once for the suite (the tests only read the catalogue). A person's
/// choices go through the lists' drop-downs.
class FramePropDlgTest : public CreatedCatalogueSuite {
protected:
    void SetUp() override
    {
        CreatedCatalogueSuite::SetUp();
        // The base SetUp may have stopped early; without this check the code below would go on
        // with a database that is not ready.
        ASSERT_FALSE(HasFatalFailure());
        transit = project.NewTransit();
        transit->SetName(QStringLiteral("Ввод 7-К, щитовая ЩР-12"));
        // The offered classes depend on the cables, so the transit has one before anything is
        // loaded.
        cable = addCable(12.5);
        queries = std::make_unique<CDRNCustomCfgs>(storage());
        dialog = new FrameDlg(&form);
        // The dialog gets a plain pointer; the fixture keeps the ownership.
        dialog->SetFrameQueries(queries.get());
        dialog->CreateChild(&form);
        form.resize(780, 380);
        dialog->resize(form.size());
        // The form has to be shown: isVisible() on the preview or the picture is false while a
        // parent is hidden.
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Connected after the dialog is built, so the counters hold just what loading and choosing
        // cause.
        QObject::connect(dialog, &FrameDlg::frameChanged, [this] { ++frameChanges; });
        QObject::connect(dialog, &FrameDlg::frameClassChanged, [this] { ++classChanges; });
    }
    // One test writes a picture into this folder. Removing it keeps the picture from later tests;
    // where the folder does not exist, nothing happens.
    void TearDown() override { QDir(programFolder() + QStringLiteral("QEL_IMG")).removeRecursively(); }

    // The project creates the cable and the transit is then given it. The pointer is returned so
    // that a test can change the diameter later.
    CJBSProjectCablePipe* addCable(double diameter)
    {
        CJBSProjectCablePipe* added = project.NewCablePipe();
        added->SetDiameter(diameter);
        transit->AddCablePipe(added);
        return added;
    }
    /// A module of `width` x `height` carrying the transit's cable.
    void addCarryingModule(double width, double height)
    {
        // The module is created in the transit first, then sized, then given its one cable place,
        // and only then the cable to fill that place.
        CJBSSealedModule* module = transit->NewSealedModule(CDatabaseId(1), /*add=*/true);
        transit->SetupSealedObject(false, QString(), width, height, module);
        module->SetCablesPlacesNum(1);
        module->AddCable(cable);
    }
    void load()
    {
        // The form comes first: LoadFromTransit takes no argument, so the transit has to be in
        // place when it runs.
        form.LoadFromModel(transit);
        dialog->LoadFromTransit();
    }
    // The controls carry their numeric id as object name, so the id is turned into text for the
    // search. findChild gives null when no control of that name and type exists.
    QComboBox* list(int id) const { return dialog->findChild<QComboBox*>(QString::number(id)); }
    CColorComboBox* colourList(int id) const { return dialog->findChild<CColorComboBox*>(QString::number(id)); }
    bool choose(int id, const QString& text) const { return UserActions::chooseComboItem(list(id), text); }
    /// Chooses class, type and configuration; the material is the first one the frame has.
    void chooseFrame(const QString& frameClass, const QString& type, const QString& configuration)
    {
        // The order matters, because without a class the type and configuration lists are empty. A
        // failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(choose(FrameDlg::ClassList, frameClass));
        ASSERT_TRUE(choose(FrameDlg::TypeList, type));
        ASSERT_TRUE(choose(FrameDlg::ConfigurationList, configuration));
    }
    static QStringList texts(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    /// The background a colour list draws item `index` on.
    static QRgb itemBackground(const CColorComboBox* combo, int index)
    {
        // Filled black, so that a background that was not painted matches neither red nor white.
        QImage image(400, 40, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        // State_None draws the item as neither selected nor focused; a highlight would hide the
        // background colour.
        combo->DrawItem(painter, image.rect(), index, QStyle::State_None);
        painter.end();
        // The bottom right pixel, (399, 39) here, lies away from the item's text at the left.
        return image.pixel(image.width() - 1, image.height() - 1);
    }
    /// The weight of configuration `draftId` of frame `frameId` in `materialId`.
    static double catalogueWeight(const CDatabaseId& frameId, const CDatabaseId& materialId, const CDatabaseId& draftId)
    {
        // Read from the catalogue without the dialog, so that a weight the dialog got wrong cannot
        // confirm itself.
        CTechnicalInfo info(storage());
        info.OpenForFrame(frameId, materialId, draftId);
        return info.GetWeight(CDatabaseId());
    }
    CJBSSealedFrame& frame() const { return transit->GetSealedFrame(); }

    CJBSProject project { CJBSTransitUIConfig() };
    CJBSTransit* transit = nullptr;
    CJBSProjectCablePipe* cable = nullptr;
    std::unique_ptr<CDRNCustomCfgs> queries;
    // Declared after the project and the queries, so it is destroyed before them, while what the
    // dialog points to still exists.
    TransitFormStub form;
    FrameDlg* dialog = nullptr;
    int frameChanges = 0;
    int classChanges = 0;
};

TEST_F(FramePropDlgTest, ClassesOfferedFollowTheSingleCableDiameterAfterThePrompt)
{
    // The 12.5 mm cable is within the compact frames' 90 mm, so both classes are offered.
    load();
    QStringList classes = texts(list(FrameDlg::ClassList));
    ASSERT_FALSE(classes.isEmpty());
    EXPECT_EQ(classes.first(), classPrompt);
    EXPECT_TRUE(classes.contains(QStringLiteral("WC")));
    EXPECT_TRUE(classes.contains(QStringLiteral("VA")));
    EXPECT_EQ(list(FrameDlg::ClassList)->currentIndex(), 0);

    // Compact frames take at most 90 mm.
    cable->SetDiameter(95.0);
    // The classes are worked out again on loading: 95 is above 90, so "WC" goes and "VA" stays.
    load();
    classes = texts(list(FrameDlg::ClassList));
    EXPECT_FALSE(classes.contains(QStringLiteral("WC")));
    EXPECT_TRUE(classes.contains(QStringLiteral("VA")));
}

TEST_F(FramePropDlgTest, ClassTypeMaterialAndConfigurationMakeTheFrame)
{
    load();
    chooseFrame(QStringLiteral("VA"), QStringLiteral("2"), QStringLiteral("2x1"));

    EXPECT_TRUE(frame().IsComplete());
    EXPECT_TRUE(frame().HasMaterial());
    // These four checks compare the record selected in each list with the one stored in the frame,
    // since either could change without the other.
    EXPECT_EQ(GetComboSelectedId(list(FrameDlg::ClassList)), frame().GetClassId());
    EXPECT_EQ(GetComboSelectedId(list(FrameDlg::TypeList)), frame().GetFrameId());
    EXPECT_EQ(GetComboSelectedId(list(FrameDlg::MaterialList)), frame().GetMaterialId());
    EXPECT_EQ(GetComboSelectedId(list(FrameDlg::ConfigurationList)), frame().GetDraftInfoId());
    EXPECT_DOUBLE_EQ(frame().GetWeight(), catalogueWeight(frame().GetFrameId(), frame().GetMaterialId(), frame().GetDraftInfoId()));
    EXPECT_GT(frame().GetWeight(), 0.0);
    double width = 0.0;
    double height = 0.0;
    frame().GetSize(width, height);
    EXPECT_GT(width * height, 0.0);
    // A lower bound only: the class, type and configuration are chosen one after another, and the
    // test does not fix how many signals that makes.
    EXPECT_GE(classChanges, 1);
    EXPECT_GE(frameChanges, 1);
    // The configuration's drawing and description show.
    EXPECT_TRUE(dialog->GetPreview()->isVisible());
    EXPECT_FALSE(dialog->GetPicture()->isVisible());
    EXPECT_FALSE(dialog->findChild<QPlainTextEdit*>(QString::number(FrameDlg::DescriptionEdit))->toPlainText().trimmed().isEmpty());

    // Another material: the configuration's weight in it.
    const QString other = list(FrameDlg::MaterialList)->itemText(list(FrameDlg::MaterialList)->count() - 1);
    ASSERT_NE(other, list(FrameDlg::MaterialList)->currentText());
    ASSERT_TRUE(choose(FrameDlg::MaterialList, other));
    EXPECT_EQ(GetComboSelectedId(list(FrameDlg::MaterialList)), frame().GetMaterialId());
    // The frame and configuration are unchanged, so a weight kept from the first material would
    // show here.
    EXPECT_DOUBLE_EQ(frame().GetWeight(), catalogueWeight(frame().GetFrameId(), frame().GetMaterialId(), frame().GetDraftInfoId()));
}

TEST_F(FramePropDlgTest, ChoosingWhatTheTransitHasChangesNothing)
{
    load();
    chooseFrame(QStringLiteral("WC"), QStringLiteral("120"), QStringLiteral("C120"));
    ASSERT_TRUE(choose(FrameDlg::StandardConfigurationList, QStringLiteral("WC 120-A")));
    // Taken after a standard configuration has been chosen, so that rebuilt lists or replaced
    // modules would show as a difference.
    const QStringList types = texts(list(FrameDlg::TypeList));
    const int modules = transit->GetSealedObjects().GetCount();
    // The choices above have already raised the signals, so the counts are compared with these
    // values and not with zero.
    const int frameChangesBefore = frameChanges;
    const int classChangesBefore = classChanges;

    // Each choice repeats the current one. Treated as a new choice, it would raise a signal or
    // reset what depends on it.
    ASSERT_TRUE(choose(FrameDlg::ClassList, QStringLiteral("WC")));
    ASSERT_TRUE(choose(FrameDlg::MaterialList, list(FrameDlg::MaterialList)->currentText()));
    ASSERT_TRUE(choose(FrameDlg::StandardConfigurationList, QStringLiteral("WC 120-A")));

    EXPECT_EQ(frameChanges, frameChangesBefore);
    EXPECT_EQ(classChanges, classChangesBefore);
    EXPECT_EQ(texts(list(FrameDlg::TypeList)), types);
    EXPECT_EQ(transit->GetSealedObjects().GetCount(), modules);
}

TEST_F(FramePropDlgTest, ATypeChangeKeepsTheConfigurationOfTheSameName)
{
    load();
    chooseFrame(QStringLiteral("WC"), QStringLiteral("120"), QStringLiteral("C120"));
    const CDatabaseId firstFrame = frame().GetFrameId();
    const CDatabaseId firstDraft = frame().GetDraftInfoId();

    ASSERT_TRUE(choose(FrameDlg::TypeList, QStringLiteral("120 SHIELD")));

    // The type change forgets the configuration; its name brings it back.
    EXPECT_NE(frame().GetFrameId(), firstFrame);
    // Both types share one configuration record, so the id is the same although the frame id
    // differs.
    EXPECT_EQ(frame().GetDraftInfoId(), firstDraft);
    // The blank after the name matters: it separates the name from the reserve, which a
    // configuration too small for the modules does not show.
    EXPECT_TRUE(list(FrameDlg::ConfigurationList)->currentText().startsWith(QStringLiteral("C120 ")));
    EXPECT_EQ(GetComboSelectedId(list(FrameDlg::ConfigurationList)), frame().GetDraftInfoId());
    EXPECT_TRUE(frame().IsComplete());
}

TEST_F(FramePropDlgTest, FramesAndConfigurationsTooSmallForTheModulesAreRed)
{
    // `module` is the side of a square module in mm. `redTypes` names the types expected in red,
    // and `redConfigurations` tells whether all configurations of type 2 are red or none is.
    struct Case {
        const char* what;
        double module;
        QStringList redTypes;
        bool redConfigurations;
    };
    const Case cases[] = {
        // 90 mm high openings of type 1 are too low; every section takes the module.
        { "a 100 mm module", 100.0, { QStringLiteral("1") }, false },
        // No frame of the class is 130 mm wide: nothing places the module (estimate 1000).
        { "a 130 mm module", 130.0,
            { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8") },
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one transit, so the module of the case before has to go; otherwise the
        // 100 mm module would still count beside the 130 mm one.
        transit->RemoveAllSealedObjects(/*unplaceOnly=*/false);
        addCarryingModule(c.module, c.module);
        // With the class forgotten, load() starts at the prompt and choosing "VA" is a real
        // change. Choosing the class the transit already has would do nothing.
        frame().Reset();
        load();
        ASSERT_TRUE(choose(FrameDlg::ClassList, QStringLiteral("VA")));
        const CColorComboBox* types = colourList(FrameDlg::TypeList);
        // Item 0 stays white even when all types are red, so the loop starts at 1.
        EXPECT_EQ(itemBackground(types, 0), white);
        // With the 100 mm module type "1" is red and the rest are white; with the 130 mm module
        // types "1" to "8" are all red.
        for (int i = 1; i < types->count(); ++i)
            EXPECT_EQ(itemBackground(types, i), c.redTypes.contains(types->itemText(i)) ? red : white) << types->itemText(i).toStdString();

        ASSERT_TRUE(choose(FrameDlg::TypeList, QStringLiteral("2")));
        const CColorComboBox* configurations = colourList(FrameDlg::ConfigurationList);
        // Without an item after the first, the loop below would check nothing and still pass.
        ASSERT_GT(configurations->count(), 1);
        for (int i = 1; i < configurations->count(); ++i) {
            const QString text = configurations->itemText(i);
            EXPECT_EQ(itemBackground(configurations, i), c.redConfigurations ? red : white) << text.toStdString();
            // A red configuration is told by its name alone, the others with their reserve.
            EXPECT_EQ(text.contains(QLatin1Char(' ')), !c.redConfigurations) << text.toStdString();
        }
    }
}

TEST_F(FramePropDlgTest, TheClassPromptGivesTheFrameUp)
{
    load();
    chooseFrame(QStringLiteral("VA"), QStringLiteral("2"), QStringLiteral("2x1"));
    // Makes sure there is a module to lose, so that the count of 0 below shows a removal.
    transit->NewSealedModule(CDatabaseId(1), /*add=*/true);

    ASSERT_TRUE(choose(FrameDlg::ClassList, classPrompt));

    EXPECT_FALSE(frame().HasClassId());
    EXPECT_FALSE(frame().GetFrameId().IsValid());
    EXPECT_FALSE(frame().GetDraftInfoId().IsValid());
    EXPECT_FALSE(frame().HasMaterial());
    EXPECT_EQ(transit->GetSealedObjects().GetCount(), 0);
    // The dependent lists become quite empty, without even a first item of their own.
    for (int id : { FrameDlg::TypeList, FrameDlg::MaterialList, FrameDlg::ConfigurationList, FrameDlg::StandardConfigurationList })
        EXPECT_EQ(list(id)->count(), 0) << id;
    // Filled again, the lists keep the transit's nothing.
    load();
    EXPECT_EQ(list(FrameDlg::ClassList)->currentText(), classPrompt);
    EXPECT_FALSE(frame().HasClassId());
}

TEST_F(FramePropDlgTest, TheProductsFilterRestrictsTheClassesAndWarnsWhenTheFrameGoes)
{
    load();
    chooseFrame(QStringLiteral("WC"), QStringLiteral("120"), QStringLiteral("C120"));
    ScriptedDialogs dialogs;
    ScriptedPrompts prompts;
    QPushButton* filter = dialog->findChild<QPushButton*>(QString::number(FrameDlg::FilterButton));

    // Closed without applying: nothing changes.
    const QStringList classes = texts(list(FrameDlg::ClassList));
    dialogs.handleNext<CProductsFilterDlg>([](CProductsFilterDlg& filterDialog) {
        // The box is ticked before cancelling, so the unchanged class list shows that the tick is
        // dropped.
        QTest::mouseClick(filterDialog.button(CProductsFilterDlg::FireCheck), Qt::LeftButton);
        QTest::mouseClick(filterDialog.button(CProductsFilterDlg::CancelButton), Qt::LeftButton);
    });
    // The click runs the filter dialog and returns after it has closed, so its steps are
    // registered beforehand and the results can be read at once.
    QTest::mouseClick(filter, Qt::LeftButton);
    EXPECT_EQ(dialogs.runs(), 1);
    EXPECT_EQ(texts(list(FrameDlg::ClassList)), classes);
    EXPECT_TRUE(frame().IsComplete());
    EXPECT_TRUE(prompts.messages().isEmpty());

    // Fire resistance wanted: the class is no longer offered and the frame goes.
    dialogs.handleNext<CProductsFilterDlg>([](CProductsFilterDlg& filterDialog) {
        QTest::mouseClick(filterDialog.button(CProductsFilterDlg::FireCheck), Qt::LeftButton);
        QTest::mouseClick(filterDialog.button(CProductsFilterDlg::OkButton), Qt::LeftButton);
    });
    // The warning comes up during the same click, after the filter dialog has closed, so its
    // answer has to be waiting as well.
    prompts.answerMessage(MessageService::Answer::Ok);
    QTest::mouseClick(filter, Qt::LeftButton);

    EXPECT_TRUE(transit->GetUIConfig().GetProductsFilter().IsFireResistant());
    EXPECT_FALSE(texts(list(FrameDlg::ClassList)).contains(QStringLiteral("WC")));
    EXPECT_EQ(list(FrameDlg::ClassList)->currentText(), classPrompt);
    EXPECT_FALSE(frame().HasClassId());
    // Exactly one message over both runs: the cancelled run gave none.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().first().text, StringTable::text(3504));
    EXPECT_EQ(prompts.messages().first().icon, MessageService::Icon::Exclamation);
}

TEST_F(FramePropDlgTest, TheClassesAfterTheFilterFollowTheCablesAsTheyAreThen)
{
    load();
    ASSERT_TRUE(texts(list(FrameDlg::ClassList)).contains(QStringLiteral("WC")));
    // The cable grows beyond what compact frames take while the dialog is shown.
    cable->SetDiameter(95.0);
    ScriptedDialogs dialogs;
    ScriptedPrompts prompts;
    dialogs.handleNext<CProductsFilterDlg>([](CProductsFilterDlg& filterDialog) {
        // The filter is applied unchanged and load() is not called, so the 95 mm cable alone can
        // take "WC" off the list.
        QTest::mouseClick(filterDialog.button(CProductsFilterDlg::OkButton), Qt::LeftButton);
    });
    QTest::mouseClick(
        dialog->findChild<QPushButton*>(QString::number(FrameDlg::FilterButton)), Qt::LeftButton);
    EXPECT_EQ(dialogs.runs(), 1);
    const QStringList classes = texts(list(FrameDlg::ClassList));
    EXPECT_FALSE(classes.contains(QStringLiteral("WC")));
    EXPECT_TRUE(classes.contains(QStringLiteral("VA")));
}

TEST_F(FramePropDlgTest, TheStandardConfigurationPictureWinsOverTheDrawing)
{
    // The catalogue names the picture "/qel_img/wc_120-a.jpg".
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("QEL_IMG")));
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(40, 90, 160));
    // Saved in capitals, while the catalogue's path is in small letters with a leading slash: the
    // picture must be found regardless of case, even on a file system that tells them apart.
    ASSERT_TRUE(picture.save(programFolder() + QStringLiteral("QEL_IMG/WC_120-A.JPG"), "JPG"));
    load();
    chooseFrame(QStringLiteral("WC"), QStringLiteral("120"), QStringLiteral("C120"));
    // The drawing shows first, so the checks after the choice prove a switch from one to the
    // other.
    ASSERT_TRUE(dialog->GetPreview()->isVisible());

    ASSERT_TRUE(choose(FrameDlg::StandardConfigurationList, QStringLiteral("WC 120-A")));

    EXPECT_TRUE(transit->HasConfigId());
    EXPECT_TRUE(dialog->GetPicture()->isVisible());
    EXPECT_FALSE(dialog->GetPreview()->isVisible());
    // A visible control could still be blank; a picture rectangle that is not empty shows that the
    // file was loaded.
    EXPECT_FALSE(dialog->GetPicture()->GetPictureRect().isEmpty());
    EXPECT_EQ(list(FrameDlg::ConfigurationList)->currentIndex(), 1);
    // The standard configuration brings its modules along.
    EXPECT_GT(transit->GetSealedObjects().GetCount(), 0);
    saveUiSnapshot(dialog, QStringLiteral("frame-properties-standard-configuration"));

    // Its first item gives the drawing back.
    ASSERT_TRUE(choose(FrameDlg::StandardConfigurationList, StringTable::text(15163)));
    EXPECT_FALSE(transit->HasConfigId());
    EXPECT_TRUE(dialog->GetPreview()->isVisible());
}

TEST_F(FramePropDlgTest, AConfigurationWithoutDrawingShowsAnEmptyPreview)
{
    // Keeps the path so that it can be put back at the end. The lambda destroys the query object
    // before the table it read is updated.
    const QString dxfPath = [] {
        CTechnicalInfo info(storage());
        info.OpenAll();
        return info.GetDxfPath(CDatabaseId(1));
    }();
    ASSERT_FALSE(dxfPath.isEmpty());
    ASSERT_TRUE(storage()->Execute(QStringLiteral("update DraftsInfo set DxfPath = '' where DraftInfoId = 1")));
    load();
    chooseFrame(QStringLiteral("VA"), QStringLiteral("2"), QStringLiteral("2x1"));
    // The record without a drawing must be the one chosen, or the checks below would look at
    // another configuration.
    ASSERT_EQ(frame().GetDraftInfoId(), CDatabaseId(1));

    EXPECT_TRUE(dialog->GetPreview()->isVisible());
    EXPECT_FALSE(dialog->GetPicture()->isVisible());
    // The preview is visible but holds no drawing, so the bounding box has no extent.
    EXPECT_FALSE(dialog->GetPreview()->m_drawing.GetBoundingBox(true, false).IsValid());
    // The suite's tests share this database, so the path is restored for the others.
    EXPECT_TRUE(storage()->Execute(
        QStringLiteral("update DraftsInfo set DxfPath = '%1' where DraftInfoId = 1").arg(dxfPath)));
}

} // namespace
