/*
 * Checks how the products filter dialog turns a transit's stored filter into enabled and ticked
 * buttons, and what it writes back. A test prepares the filter, run() opens the dialog modally
 * while the test's steps click and close it, and then the filter is read again. The choices
 * offered follow the catalogue's combinations of wall type, installation type and material, so the
 * expected lists depend on that data; one test uses a database without any. A ticked button can
 * differ from the stored choice, and the tests fix when the stored one survives.
 */
#include "ui/dialogs/CProductsFilterDlg.h"

#include "BuiltinCatalogueStorage.h"

#include "db/CDRNStorage.h"
#include "fw/CommandIds.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/DatabaseTransitMapper.h"
#include "support/DatabaseOnDisk.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using FilterDlg = CProductsFilterDlg;
using Radios = std::vector<int>;

// Radio ids of the two groups and of the materials, as the filter stores them.
enum : int {
    // Saving writes these numbers too: a transit with SandwichWall and Screwing gets 14519 in
    // WallType and 14533 in InstType.
    NoWall = 14515,
    MetalWall = 14516,
    ConcreteWall = 14517,
    BrickWall = 14518,
    SandwichWall = 14519,
    CabinetWall = 14520,
    NoInstallation = 14530,
    Welding = 14531,
    Concreting = 14532,
    Screwing = 14533,
    SealingInWall = 14534,
    NoMaterial = 14500,
    FirstMaterial = 14501,
    SecondMaterial = 14502
};

// The "not chosen" button comes first, because a test takes front() as the one ticked by default.
// The order also counts in comparisons: enabled() and ticked() return ids in the order of the
// group.
const Radios everyWall { NoWall, MetalWall, ConcreteWall, BrickWall, SandwichWall, CabinetWall };
const Radios everyInstallation { NoInstallation, Welding, Concreting, Screwing, SealingInWall };

/// The dialog on a transit of a project, run as its openers run it: modally, the test's steps
/// standing for the person. Its catalogue queries go to a database holding the built-in
/// catalogue (a copy of the one the test program creates once), opened once for the tests
/// that use it (they only read the catalogue).
class ProductsFilterDlgTest : public testing::Test {
protected:
    static void TearDownTestSuite()
    {
        // Runs once after the suite's last test. The pointer is cleared so that a repeated run of
        // the suite opens the database anew.
        delete s_builtin;
        s_builtin = nullptr;
    }

    void SetUp() override
    {
        transit = project.NewTransit();
        transit->SetName(QStringLiteral("Проход 7-Б (кабельный)"));
    }

    /// The database of the dialog: the built-in catalogue's unless the test set `storage`.
    CDRNStorage& database()
    {
        // Opened on first use, so a test that sets `storage` beforehand does without the built-in
        // catalogue. gtest makes a new fixture for each test, so `storage` starts null again while
        // `s_builtin` stays.
        if (!storage) {
            if (!s_builtin)
                s_builtin = new BuiltinCatalogueStorage;
            storage = s_builtin->storage();
        }
        return *storage;
    }

    // A reference into the transit's own settings, so setting a value here changes what the next
    // dialog opens with.
    CJBSProductsFilter& filter() { return transit->GetUIConfig().GetProductsFilter(); }

    /// Runs the dialog modally on the transit; `steps` fill and close it. The result of DoModal.
    int run(std::function<void(FilterDlg&)> steps)
    {
        ScriptedDialogs dialogs;
        // The steps are registered before DoModal, which blocks until the dialog closes; they
        // therefore have to end with a click or key that closes it.
        dialogs.handleNext<FilterDlg>(std::move(steps));
        FilterDlg dialog(&database(), transit);
        const int result = dialog.DoModal();
        // Shows that the steps really ran; without this, the expectations inside them could be
        // skipped unnoticed.
        EXPECT_EQ(dialogs.runs(), 1);
        return result;
    }

    static void click(FilterDlg& dialog, int id)
    {
        QAbstractButton* button = dialog.button(id);
        ASSERT_TRUE(button) << id;
        // Qt ignores clicks on a disabled button, so a step aimed at one would otherwise pass
        // without doing anything.
        ASSERT_TRUE(button->isEnabled()) << id;
        // On the indicator of a check or radio box; push buttons anywhere.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // The ids of the group's enabled buttons, in the order of the group. Comparing the whole list
    // also catches a button that is enabled when it should not be.
    static Radios enabled(FilterDlg& dialog, const Radios& group)
    {
        Radios result;
        for (int id : group) {
            if (dialog.button(id)->isEnabled())
                result.push_back(id);
        }
        return result;
    }
    // A list rather than one id, so that no ticked button or two of them in a group would show as
    // well.
    static Radios ticked(FilterDlg& dialog, const Radios& group)
    {
        Radios result;
        for (int id : group) {
            if (dialog.button(id)->isChecked())
                result.push_back(id);
        }
        return result;
    }

    static BuiltinCatalogueStorage* s_builtin;
    CDRNStorage* storage = nullptr;
    CJBSProject project { CJBSTransitUIConfig() };
    CJBSTransit* transit = nullptr;
};

BuiltinCatalogueStorage* ProductsFilterDlgTest::s_builtin = nullptr;

TEST_F(ProductsFilterDlgTest, NothingChosenTicksTheNotChosenButtonsAndOffersEveryChoice)
{
    // A new transit's filter already holds the ids of the "not chosen" buttons, not zero.
    ASSERT_EQ(filter().GetWallTypeRadioId(), NoWall);
    ASSERT_EQ(filter().GetInstallationTypeRadioId(), NoInstallation);
    const int result = run([&](FilterDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Подбор рамы"));
        EXPECT_EQ(ticked(dialog, everyWall), Radios { NoWall });
        EXPECT_EQ(ticked(dialog, everyInstallation), Radios { NoInstallation });
        EXPECT_EQ(enabled(dialog, everyWall), everyWall);
        EXPECT_EQ(enabled(dialog, everyInstallation), everyInstallation);
        const std::vector<std::pair<int, QString>> texts { { FilterDlg::ExCheck, QStringLiteral("Ex") },
            { FilterDlg::EmcCheck, QStringLiteral("EMC") },
            { FilterDlg::FireCheck, QStringLiteral("Огнестойкость") },
            { BrickWall, QStringLiteral("Кирпичная стена") },
            { SealingInWall, QStringLiteral("Уплотнение в стене") },
            { FilterDlg::LocalProductCheck, QStringLiteral("Приоритет российской продукции") },
            { FilterDlg::OkButton, QStringLiteral("&Применить") },
            { FilterDlg::CancelButton, QStringLiteral("&Закрыть") } };
        for (const auto& [id, text] : texts)
            EXPECT_EQ(dialog.button(id)->text(), text) << id;
        click(dialog, FilterDlg::CancelButton);
    });
    EXPECT_EQ(result, fw::IdCancel);
}

TEST_F(ProductsFilterDlgTest, AChoiceInOneGroupOffersWhatTheCatalogueCombinesWithItInTheOther)
{
    // The built-in catalogue's combinations without a sleeve: bricks take no concreting,
    // sandwich panels and cabinet walls no sealing in the wall; the second material no
    // welding. The wall types follow every combination of an installation type.
    const struct Case {
        const char* name;
        int material;
        int clicked;
        // A reference, because the loop compares its address to tell which group is meant.
        const Radios& group;
        Radios offered;
    } cases[] = {
        { "metal partition", NoMaterial, MetalWall, everyInstallation, everyInstallation },
        { "brick", NoMaterial, BrickWall, everyInstallation,
            { NoInstallation, Welding, Screwing, SealingInWall } },
        { "sandwich panel", NoMaterial, SandwichWall, everyInstallation,
            { NoInstallation, Welding, Concreting, Screwing } },
        { "cabinet wall", NoMaterial, CabinetWall, everyInstallation,
            { NoInstallation, Welding, Concreting, Screwing } },
        { "no wall type", NoMaterial, NoWall, everyInstallation, everyInstallation },
        { "no wall type, second material", SecondMaterial, NoWall, everyInstallation,
            { NoInstallation, Concreting, Screwing, SealingInWall } },
        { "sandwich panel, second material", SecondMaterial, SandwichWall, everyInstallation,
            { NoInstallation, Concreting, Screwing } },
        { "concreting", NoMaterial, Concreting, everyWall,
            { NoWall, MetalWall, ConcreteWall, SandwichWall, CabinetWall } },
        { "sealing in the wall", NoMaterial, SealingInWall, everyWall,
            { NoWall, MetalWall, ConcreteWall, BrickWall, CabinetWall } },
        { "screwing", NoMaterial, Screwing, everyWall, everyWall },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog opens, as the material is taken from the filter and not clicked in
        // the steps. It is set in all cases, so none inherits the material of the one before.
        filter().SetMaterialRadioId(c.material);
        run([&](FilterDlg& dialog) {
            // A choice in a group first, so that the clicked one restricts the other afresh.
            click(dialog, &c.group == &everyInstallation ? BrickWall : Concreting);
            // In "metal partition" the first click, on the brick wall, takes concreting away; the
            // click on the metal wall must bring it back, so all five installation types are
            // enabled again.
            click(dialog, c.clicked);
            EXPECT_TRUE(dialog.button(c.clicked)->isChecked());
            EXPECT_EQ(enabled(dialog, c.group), c.offered);
            // Restricting a group does not choose anything in it: the "not chosen" button stays
            // ticked.
            EXPECT_EQ(ticked(dialog, c.group), Radios { c.group.front() });
            click(dialog, FilterDlg::CancelButton);
        });
    }
}

TEST_F(ProductsFilterDlgTest, AStoredInstallationTypeStaysWhileTheChosenWallTypeDoesNotAllowIt)
{
    // Cabinet walls take sealing in the wall only with a sleeve or in another material than
    // the second, so they are offered with it, but it is not offered with them.
    filter().SetMaterialRadioId(SecondMaterial);
    // Stored, not clicked: the dialog has to show it on opening.
    filter().SetInstallationTypeRadioId(SealingInWall);
    const int result = run([&](FilterDlg& dialog) {
        EXPECT_EQ(ticked(dialog, everyInstallation), Radios { SealingInWall });
        click(dialog, CabinetWall);
        // The tick moves to "not chosen" because the cabinet wall rules the stored type out, but
        // the type itself is remembered.
        EXPECT_EQ(ticked(dialog, everyInstallation), Radios { NoInstallation });
        EXPECT_FALSE(dialog.button(SealingInWall)->isEnabled());
        saveUiSnapshot(&dialog, QStringLiteral("CProductsFilterDlg"));
        click(dialog, MetalWall);
        // A metal wall allows sealing in the wall, so the remembered type is ticked again without
        // a click on it.
        EXPECT_EQ(ticked(dialog, everyInstallation), Radios { SealingInWall });
        click(dialog, CabinetWall);
        click(dialog, FilterDlg::OkButton);
    });
    EXPECT_EQ(result, fw::IdOk);
    EXPECT_EQ(filter().GetWallTypeRadioId(), CabinetWall);
    // On OK "not chosen" was ticked, yet 14534 is still stored: the remembered type is written,
    // not the ticked button.
    EXPECT_EQ(filter().GetInstallationTypeRadioId(), SealingInWall);
}

TEST_F(ProductsFilterDlgTest, AStoredPairTheCatalogueDoesNotCombineShowsNoWallTypeAndKeepsIt)
{
    // Bricks and concreting are not combined, so each rules the other out and both groups fall
    // back to "not chosen".
    filter().SetWallTypeRadioId(BrickWall);
    filter().SetInstallationTypeRadioId(Concreting);
    const int result = run([&](FilterDlg& dialog) {
        EXPECT_EQ(ticked(dialog, everyWall), Radios { NoWall });
        EXPECT_FALSE(dialog.button(BrickWall)->isEnabled());
        EXPECT_EQ(ticked(dialog, everyInstallation), Radios { NoInstallation });
        EXPECT_FALSE(dialog.button(Concreting)->isEnabled());
        click(dialog, FilterDlg::OkButton);
    });
    EXPECT_EQ(result, fw::IdOk);
    // Applying without a click writes the stored pair back, 14518 and 14532, although neither
    // button was ticked or enabled.
    EXPECT_EQ(filter().GetWallTypeRadioId(), BrickWall);
    EXPECT_EQ(filter().GetInstallationTypeRadioId(), Concreting);
}

TEST_F(ProductsFilterDlgTest, ClosingLeavesTheTransitsFilterAsItWas)
{
    filter().SetWallTypeRadioId(MetalWall);
    filter().SetInstallationTypeRadioId(Welding);
    filter().SetMaterialRadioId(FirstMaterial);
    filter().SetTypeFlags(CJBSProductsFilter::TypeEx | CJBSProductsFilter::TypeFireResistant);
    filter().SetLocalProductPreferred(false);
    // A copy by value, so later changes to the transit's filter do not reach it.
    const CJBSProductsFilter before = filter();
    // The two ways to leave without applying: the close button and the Escape key.
    const std::function<void(FilterDlg&)> closings[] = {
        [](FilterDlg& dialog) { click(dialog, FilterDlg::CancelButton); },
        [](FilterDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
    };
    for (const auto& close : closings) {
        const int result = run([&](FilterDlg& dialog) {
            EXPECT_EQ(ticked(dialog, everyWall), Radios { MetalWall });
            EXPECT_EQ(ticked(dialog, everyInstallation), Radios { Welding });
            EXPECT_TRUE(dialog.button(FilterDlg::ExCheck)->isChecked());
            EXPECT_FALSE(dialog.button(FilterDlg::EmcCheck)->isChecked());
            EXPECT_TRUE(dialog.button(FilterDlg::FireCheck)->isChecked());
            EXPECT_FALSE(dialog.button(FilterDlg::LocalProductCheck)->isChecked());
            // Changes the wall and installation type and flips three boxes: Ex off, EMC on, local
            // products on. If closing wrote anything back, the comparisons below would see it.
            for (int id : Radios {
                     ConcreteWall, Screwing, FilterDlg::ExCheck, FilterDlg::EmcCheck, FilterDlg::LocalProductCheck })
                click(dialog, id);
            close(dialog);
        });
        EXPECT_EQ(result, fw::IdCancel);
        EXPECT_EQ(filter().GetWallTypeRadioId(), before.GetWallTypeRadioId());
        EXPECT_EQ(filter().GetInstallationTypeRadioId(), before.GetInstallationTypeRadioId());
        EXPECT_EQ(filter().GetMaterialRadioId(), before.GetMaterialRadioId());
        EXPECT_EQ(filter().GetTypeFlags(), before.GetTypeFlags());
        EXPECT_EQ(filter().IsLocalProductPreferred(), before.IsLocalProductPreferred());
    }
}

TEST_F(ProductsFilterDlgTest, ApplyingRewritesTheFilterKeepsTheTransitAsOwnerAndTheSaveStoresIt)
{
    CJBSSealedFrame& frame = transit->GetSealedFrame();
    // The class and sleeve are set on the transit, not on the filter; the filter is expected to
    // find them through its owner.
    frame.SetClassId(CDatabaseId(3));
    transit->GetSealedSleeve().SetSleeveId(CDatabaseId(2));
    filter().SetMaterialRadioId(SecondMaterial);
    ASSERT_EQ(filter().GetOwnerTransit(), transit);
    const int result = run([&](FilterDlg& dialog) {
        // These choices are possible together: with the second material a sandwich panel still
        // allows screwing. The local product box starts ticked, so its click turns the preference
        // off.
        for (int id : Radios {
                 SandwichWall, Screwing, FilterDlg::EmcCheck, FilterDlg::FireCheck, FilterDlg::LocalProductCheck })
            click(dialog, id);
        click(dialog, FilterDlg::OkButton);
    });
    EXPECT_EQ(result, fw::IdOk);
    EXPECT_EQ(filter().GetWallTypeRadioId(), SandwichWall);
    EXPECT_EQ(filter().GetInstallationTypeRadioId(), Screwing);
    EXPECT_EQ(filter().GetMaterialRadioId(), SecondMaterial);
    EXPECT_EQ(filter().GetTypeFlags(),
        unsigned(CJBSProductsFilter::TypeEmc | CJBSProductsFilter::TypeFireResistant));
    EXPECT_FALSE(filter().IsLocalProductPreferred());
    // Later installation and sleeve queries still see the transit's frame class and sleeve.
    EXPECT_EQ(filter().GetOwnerTransit(), transit);
    EXPECT_EQ(filter().GetClassId().GetValue(), 3);
    EXPECT_EQ(filter().GetSleeveId().GetValue(), 2);
    // Changing the class from 3 to 5 after applying shows that the filter asks the transit at each
    // call and keeps no copy.
    frame.SetClassId(CDatabaseId(5));
    EXPECT_EQ(filter().GetClassId().GetValue(), 5);

    // Applying unchanged choices writes them again.
    EXPECT_EQ(run([&](FilterDlg& dialog) { click(dialog, FilterDlg::OkButton); }), fw::IdOk);
    // The second run opened on what the first had written, so equal values show that reading and
    // writing agree.
    EXPECT_EQ(filter().GetWallTypeRadioId(), SandwichWall);
    EXPECT_EQ(filter().GetInstallationTypeRadioId(), Screwing);
    EXPECT_EQ(filter().GetOwnerTransit(), transit);

    project.SetName(QStringLiteral("Подстанция №3"));
    DatabaseTransitMapper transits(&database());
    ASSERT_TRUE(CJBSProject_Serializator(&database(), &project, transits).Save());
    // Built after the save and limited to this transit's id, so other rows in the shared database
    // do not matter.
    const QString row = QStringLiteral(" as n from Transit where TransitId = %1")
                            .arg(transit->GetId().GetValue());
    EXPECT_EQ(numberOf(database(), QStringLiteral("select WallType") + row), SandwichWall);
    EXPECT_EQ(numberOf(database(), QStringLiteral("select InstType") + row), Screwing);
    EXPECT_EQ(numberOf(database(), QStringLiteral("select ConfigType") + row),
        CJBSProductsFilter::TypeEmc | CJBSProductsFilter::TypeFireResistant);
    EXPECT_EQ(numberOf(database(), QStringLiteral("select IsLocalProduct") + row), 0);
}

TEST_F(ProductsFilterDlgTest, ACatalogueWithoutCombinationsOffersOnlyTheNotChosenButtons)
{
    // Declared before the database, so the database object is destroyed first and its file is no
    // longer in use when the folder is deleted.
    QTemporaryDir dir;
    CDRNStorage withoutCatalogue;
    ASSERT_TRUE(
        openDatabaseCopy(withoutCatalogue, createdSchemaDatabase(), dir.filePath(QStringLiteral("data.mdb"))));
    // Must come before run(), because database() takes the built-in catalogue when no storage is
    // set.
    storage = &withoutCatalogue;
    filter().SetWallTypeRadioId(ConcreteWall);
    filter().SetInstallationTypeRadioId(Screwing);
    const int result = run([&](FilterDlg& dialog) {
        // With no combinations in the catalogue the stored concrete wall and screwing are neither
        // enabled nor ticked; the "not chosen" buttons need no combination.
        EXPECT_EQ(enabled(dialog, everyWall), Radios { NoWall });
        EXPECT_EQ(ticked(dialog, everyWall), Radios { NoWall });
        EXPECT_EQ(enabled(dialog, everyInstallation), Radios { NoInstallation });
        EXPECT_EQ(ticked(dialog, everyInstallation), Radios { NoInstallation });
        click(dialog, FilterDlg::CancelButton);
    });
    EXPECT_EQ(result, fw::IdCancel);
}

} // namespace
