// Designed transits whose products filter a person changes afterwards, in each place the
// program lets them: the installation page shows what the transit stores and its
// specification counts, whichever of the page, the specification and a save comes first.
#include "AutoDesignDialogDriver.h"
#include "SettingsPageFixture.h"
#include "SpecificationLines.h"
#include "WorkbookReadBack.h"

#include "app/CDRNApp.h"
#include "db/CDRNStorage.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/controls/ComboRecordId.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CFramePropDlg.h"
#include "ui/dialogs/CProductsFilterDlg.h"
#include "ui/views/CInstallationConfigForm.h"
#include "ui/views/CKVXCustomConfigForm.h"
#include "ui/views/CKVXSpecificView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <vector>

namespace {

using InstallationForm = CInstallationConfigForm;
using ProjectTreeNodes::ComponentsNode;
using ProjectTreeNodes::InstallationNode;
using ProjectTreeNodes::TransitNode;
using ProjectTreeNodes::TransitSpecificationNode;

/// What an installation page shows, or what an installation holds, in the same terms: the
/// fastening, the tape (0 for none) and the opposite side's combination.
struct InstallationShown {
    long fastening = 0;
    long tape = 0;
    long oppositeSide = 0;
    bool operator==(const InstallationShown&) const = default;
};

void PrintTo(const InstallationShown& installation, std::ostream* out)
{
    *out << "fastening " << installation.fastening << ", tape " << installation.tape << ", opposite side "
         << installation.oppositeSide;
}

/// A change of a designed transit's products filter, made as a person makes it.
struct FilterChange {
    const char* what;
    const char* frameClass;
    std::function<void(CJBSTransit*)> make;
};

class InstallationAfterFilterChange : public SettingsPageFixture {
protected:
    /// A transit of `cables` cables of Cyrillic journal ids and diameters of 5 to 20 mm,
    /// designed with frame class `frameClass` through «Текущий ввод».
    CJBSTransit* designedTransit(const QString& name, const char* frameClass, int cables)
    {
        CJBSTransit* transit = document->CreateNewTransit();
        EXPECT_TRUE(transit);
        if (!transit)
            return nullptr;
        transit->SetName(name);
        std::uniform_real_distribution<double> diameter(5.0, 20.0);
        for (int i = 0; i < cables; ++i) {
            CJBSProjectCablePipe* cable = project->NewCablePipe();
            cable->SetJournalId(QStringLiteral("%1/Э-%2").arg(name).arg(i + 1, 2, 10, QLatin1Char('0')));
            cable->SetDiameter(std::round(diameter(m_random) * 10) / 10);
            transit->AddCablePipe(cable);
        }
        document->RefreshProjectTree(false);
        clickNode(TransitNode, transit);
        ScriptedDialogs dialogs;
        dialogs.handleNext<CAutoDesign>([frameClass](CAutoDesign& dialog) {
            AutoDesignDialogDriver::designSolidWithClass(dialog, QString::fromUtf8(frameClass));
        });
        EXPECT_TRUE(UserActions::chooseMenuItem(
            mainWindow(), { QStringLiteral("Текущий ввод"), QStringLiteral("Выполнить автопроектирование...") }));
        EXPECT_TRUE(transit->GetSealedFrame().IsDefined()) << name.toStdString();
        EXPECT_TRUE(transit->GetInstallation().IsDefined()) << name.toStdString();
        return transit;
    }

    /// Clicks the toolbar's switch `command` (Ex, EMC or fire resistance) with `transit`'s node
    /// selected.
    void switchOf(CJBSTransit* transit, int command)
    {
        clickNode(TransitNode, transit);
        clickButton(command);
    }

    /// Opens the products filter with `button`, works it with `choose` and applies it.
    void changeFilter(QAbstractButton* button, const std::function<void(CProductsFilterDlg&)>& choose)
    {
        ASSERT_TRUE(button);
        ScriptedDialogs dialogs;
        dialogs.handleNext<CProductsFilterDlg>([choose](CProductsFilterDlg& dialog) {
            choose(dialog);
            AutoDesignDialogDriver::click(dialog.button(CProductsFilterDlg::OkButton));
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(dialogs.runs(), 1);
    }
    /// The filter button of `transit`'s components page and of its installation page.
    QPushButton* componentsFilterButton(CJBSTransit* transit)
    {
        clickNode(ComponentsNode, transit);
        auto* components = findView<CKVXCustomConfigForm>();
        return components ? control<QPushButton>(components->GetFrameDialog(), CFramePropDlg::FilterButton) : nullptr;
    }
    QPushButton* installationFilterButton(CJBSTransit* transit)
    {
        clickNode(InstallationNode, transit);
        auto* form = findView<InstallationForm>();
        return form ? control<QPushButton>(form, InstallationForm::FilterButton) : nullptr;
    }
    static void tick(CProductsFilterDlg& dialog, int check) { AutoDesignDialogDriver::click(dialog.button(check)); }

    /// What `transit`'s installation page shows, the page shown from its node; `kitTape`,
    /// when given, receives whether it says the kit brings the tape.
    InstallationShown shownOnPage(CJBSTransit* transit, bool* kitTape = nullptr)
    {
        clickNode(InstallationNode, transit);
        auto* form = findView<InstallationForm>();
        EXPECT_TRUE(form);
        if (!form)
            return {};
        QComboBox* strip = control<QComboBox>(form, InstallationForm::StripCombo);
        QComboBox* opposite = control<QComboBox>(form, InstallationForm::OppositeSideCombo);
        if (kitTape)
            *kitTape = control<QLabel>(form, InstallationForm::KitStripNote)->isVisible();
        return { GetComboSelectedId(control<QComboBox>(form, InstallationForm::FasteningCombo)).GetValue(),
            strip->isEnabled() ? GetComboSelectedId(strip).GetValue() : 0,
            opposite->count() > 0 ? GetComboSelectedId(opposite).GetValue() : 0 };
    }
    /// What `transit` holds.
    static InstallationShown stored(const CJBSTransit* transit)
    {
        const CJBSInstallation& installation = transit->GetInstallation();
        const CDatabaseId combination = installation.GetClassCombinationId().IsValid()
            ? installation.GetClassCombinationId()
            : installation.GetSleeveCombinationId();
        return { installation.GetMainInstallationTypeId().GetValue(), installation.GetStripId().GetValue(),
            combination.GetValue() };
    }
    /// The stored row of `transit`'s installation in the project saved as `projectName`.
    InstallationShown storedRow(const QString& projectName, const CJBSTransit* transit) const
    {
        const QString row = QStringLiteral(" as n from SealedInstallation i, Transit t, Project p where "
                                           "i.SealedInstallationId = t.SealedInstallationId and t.ProjectId = "
                                           "p.ProjectId and p.ProjectName = '%1' and t.TransitName = '%2'")
                                .arg(projectName, transit->GetName());
        CDRNStorage& db = *app->GetStorage();
        return { numberOf(db, QStringLiteral("select i.MainSideInstallationTypeId") + row),
            numberOf(db, QStringLiteral("select coalesce(i.StripId, 0)") + row),
            numberOf(db, QStringLiteral("select coalesce(i.ClassCombinationId, i.SleeveCombinationId, 0)") + row) };
    }
    /// The texts of the cells of the workbook that `transit`'s specification page exports,
    /// read back by openpyxl.
    QStringList exportedSpecification(CJBSTransit* transit)
    {
        clickNode(TransitSpecificationNode, transit);
        auto* view = findView<CKVXSpecificView>();
        EXPECT_TRUE(view);
        if (!view)
            return {};
        const QString path = m_workbooks.filePath(transit->GetName() + QStringLiteral(".xlsx"));
        prompts.answerSaveFile(path);
        view->GetExportMenu()->actions().at(0)->trigger();
        QStringList texts;
        const QJsonObject cells = readWorkbook(path).cells;
        for (auto cell = cells.begin(); cell != cells.end(); ++cell)
            texts << cell.value().toString();
        return texts;
    }

    std::mt19937 m_random { 1462 };
    QTemporaryDir m_workbooks;
};

bool holdsTape(const QStringList& cells)
{
    return !cells.filter(QStringLiteral("Уплотнительная лента")).isEmpty();
}

// Each change of the filter after the design leaves one installation: the page shows what the
// transit holds and the specification counts, before and after the page was shown, and after
// the project was saved and opened again. Ex takes the tape away, as the kit brings it; Ex set
// and taken off again brings it back; EMC and fire resistance leave it; another fastening chosen
// in the filter takes the catalogue's first opposite side for it.
TEST_F(InstallationAfterFilterChange, ThePageTheStoredInstallationAndTheSpecificationAgree)
{
    // The toolbar's switches of the selected transit.
    const int ex = 13022;
    const int emc = 13023;
    const int fireResistance = 13024;
    const FilterChange changes[] = {
        { "Ex with the toolbar's switch", "VA", [&](CJBSTransit* transit) { switchOf(transit, ex); } },
        { "Ex in the components page's filter", "VA",
            [&](CJBSTransit* transit) {
                changeFilter(componentsFilterButton(transit),
                    [](CProductsFilterDlg& dialog) { tick(dialog, CProductsFilterDlg::ExCheck); });
            } },
        { "Ex in the installation page's filter", "VA",
            [&](CJBSTransit* transit) {
                changeFilter(installationFilterButton(transit),
                    [](CProductsFilterDlg& dialog) { tick(dialog, CProductsFilterDlg::ExCheck); });
            } },
        { "Ex set with the switch and taken off in the components page's filter", "VA",
            [&](CJBSTransit* transit) {
                switchOf(transit, ex);
                changeFilter(componentsFilterButton(transit),
                    [](CProductsFilterDlg& dialog) { tick(dialog, CProductsFilterDlg::ExCheck); });
            } },
        { "EMC with the toolbar's switch", "VA", [&](CJBSTransit* transit) { switchOf(transit, emc); } },
        { "fire resistance with the toolbar's switch", "VA",
            [&](CJBSTransit* transit) { switchOf(transit, fireResistance); } },
        { "concreting chosen in the filter for a welded frame", "WA",
            [&](CJBSTransit* transit) {
                changeFilter(componentsFilterButton(transit), [](CProductsFilterDlg& dialog) {
                    AutoDesignDialogDriver::click(dialog.button(CProductsFilterDlg::FirstInstallationTypeRadio + 2));
                });
            } },
        { "a wall type chosen in the filter", "VA",
            [&](CJBSTransit* transit) {
                changeFilter(componentsFilterButton(transit), [](CProductsFilterDlg& dialog) {
                    for (int radio = CProductsFilterDlg::FirstWallTypeRadio + 1;
                         radio <= CProductsFilterDlg::LastWallTypeRadio; ++radio) {
                        if (dialog.button(radio)->isEnabled()) {
                            AutoDesignDialogDriver::click(dialog.button(radio));
                            return;
                        }
                    }
                    ADD_FAILURE() << "no wall type offered";
                });
            } },
    };
    // A filter that changes a transit's fastening, or takes its frame away, says so.
    prompts.answerMessagesStartingWith(StringTable::text(3504), MessageService::Answer::Ok);
    std::map<const CJBSTransit*, InstallationShown> designed;
    std::map<const CJBSTransit*, QStringList> specifications;
    std::vector<CJBSTransit*> transits;
    int number = 0;
    for (const FilterChange& change : changes) {
        // One cable each: the frame the design chooses takes it (a frame's cable count is a
        // limit the filter's check holds the transit to).
        CJBSTransit* transit = designedTransit(QStringLiteral("Ввод ЩР-%1").arg(++number), change.frameClass, 1);
        ASSERT_TRUE(transit);
        designed[transit] = stored(transit);
        transits.push_back(transit);
    }
    for (std::size_t i = 0; i < transits.size(); ++i) {
        SCOPED_TRACE(changes[i].what);
        CJBSTransit* transit = transits[i];
        changes[i].make(transit);
        ASSERT_FALSE(HasFatalFailure());
        // The specification first, before the page shows; then the page.
        specifications[transit] = specificationLines(app->GetStorage(), *transit);
        bool kitTape = false;
        const InstallationShown shown = shownOnPage(transit, &kitTape);
        EXPECT_EQ(shown, stored(transit));
        EXPECT_EQ(kitTape, i < 3) << "the kit brings the tape of an explosion-proof transit";
        EXPECT_EQ(specificationLines(app->GetStorage(), *transit), specifications[transit]);
        EXPECT_EQ(specifications[transit].filter(QStringLiteral("полоса ")).isEmpty(), shown.tape == 0);
    }
    // What each change did to the tape of the screwed frame.
    for (const std::size_t ex : { 0, 1, 2 }) {
        EXPECT_EQ(stored(transits[ex]).tape, 0) << changes[ex].what;
        EXPECT_EQ(stored(transits[ex]).fastening, designed[transits[ex]].fastening) << changes[ex].what;
    }
    EXPECT_EQ(designed[transits[0]].tape, 3) << "the screwed frame's standard strip";
    for (const std::size_t kept : { 3, 4, 5 })
        EXPECT_EQ(stored(transits[kept]), designed[transits[kept]]) << changes[kept].what;
    EXPECT_EQ(stored(transits[6]).fastening, 2) << "concreting";
    EXPECT_NE(stored(transits[6]).oppositeSide, 0) << "the first opposite side for it";

    // Saved, closed and opened again: the stored rows, the page and the specification.
    saveAs(QStringLiteral("Ледокол «Обь»"));
    for (const CJBSTransit* transit : transits) {
        SCOPED_TRACE(transit->GetName().toStdString());
        if (transit->GetInstallation().IsDefined()) {
            EXPECT_EQ(storedRow(QStringLiteral("Ледокол «Обь»"), transit), stored(transit));
        }
    }
    QStringList names;
    for (const CJBSTransit* transit : transits)
        names << transit->GetName();
    closeWindow(document);
    openStored(QStringLiteral("Ледокол «Обь»"));
    for (std::size_t i = 0; i < transits.size(); ++i) {
        SCOPED_TRACE(changes[i].what);
        CJBSTransit* transit = project->FindTransitByName(names[qsizetype(i)]);
        ASSERT_TRUE(transit);
        const QStringList specification = specificationLines(app->GetStorage(), *transit);
        EXPECT_EQ(shownOnPage(transit), stored(transit));
        EXPECT_EQ(specification.filter(QStringLiteral("полоса ")),
            specifications[transits[i]].filter(QStringLiteral("полоса ")));
    }
    EXPECT_FALSE(document->IsModified()) << "showing the pages changes nothing";

    // The workbooks the specification pages export, read back by another program: the tape of
    // the transit made explosion-proof is the kit's, that of the one taken off Ex again listed.
    if (const QString missing = workbookReaderMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    EXPECT_FALSE(holdsTape(exportedSpecification(project->FindTransitByName(names[0]))));
    EXPECT_TRUE(holdsTape(exportedSpecification(project->FindTransitByName(names[3]))));
}

} // namespace
