#include "AutoDesignDialogDriver.h"
#include "GridCables.h"
#include "SettingsPageFixture.h"
#include "SpecificationLines.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "catalogue/CCablesTypes.h"
#include "fw/CFrameWnd.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedFrame.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/RefusedCommits.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/dialogs/CSaveProjectDlg.h"
#include "ui/views/ProjectTreeNodes.h"
#include "ui/views/CProjectTreeView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <map>
#include <random>

namespace {

/// What the specification of one transit counts: every article of every section with its
/// quantity, the total weight, and the transit's design status.
struct TransitSpecification {
    QStringList articles;
    double weight = 0;
    int status = 0;

    bool operator==(const TransitSpecification&) const = default;
};

/// The started program's project window, with a project of several transits whose cables
/// are of several types, designed through the project's menu and stored.
class SaveProjectAs : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        CDatabaseId classId;
        CDatabaseId material;
        ASSERT_TRUE(GridCables::findFrameClass(app->GetStorage(), QStringLiteral("VA"), classId, material));
        const std::vector<double> diameters = GridCables::diameters(app->GetStorage(), classId);
        ASSERT_FALSE(diameters.empty());
        // Three types of the book, power and control allowed in one module.
        CCablesTypes book(app->GetStorage());
        ASSERT_TRUE(book.OpenAll());
        CDatabaseId power, control, fibre;
        ASSERT_TRUE(book.SaveCableType(power, QStringLiteral("Силовой 0,4 кВ"), 0x0000FF));
        ASSERT_TRUE(book.SaveCableType(control, QStringLiteral("Контрольный"), 0x00A5FF));
        ASSERT_TRUE(book.SaveCableType(fibre, QStringLiteral("ВОЛС"), 0xFF8000));
        runStatements(*app->GetStorage(),
            { QStringLiteral("insert into CablesTypesCompatibility(FirstTypeId, SecondTypeId) values (%1, %2)")
                    .arg(control.GetValue())
                    .arg(power.GetValue()) });
        const std::vector<CJBSCablesType*> types
            = CJBSCablesType_Serializator(app->GetStorage(), &project->GetCablesTypes()).ReadAllTypes();
        ASSERT_EQ(types.size(), 3u);

        // Transits as a journal gives them: numbered cables of random diameters about the
        // middles of the class's module ranges, of three types, one diameter repeated.
        std::mt19937 random(20261216);
        std::uniform_int_distribution<std::size_t> pickDiameter(0, diameters.size() - 1);
        std::uniform_real_distribution<double> shift(-0.4, 0.4);
        const QString names[] = { QStringLiteral("Ввод 1-К"), QStringLiteral("Щит ЩР-7"),
            QStringLiteral("Кабельный ввод №3") };
        for (int t = 0; t < 3; ++t) {
            CJBSTransit* transit = document->CreateNewTransit();
            ASSERT_TRUE(transit);
            transit->SetName(names[t]);
            for (int c = 0; c < 4 + 3 * t; ++c) {
                CJBSProjectCablePipe* cable = project->NewCablePipe();
                cable->SetJournalId(QStringLiteral("КЛ-%1.%2").arg(t + 1).arg(c + 1));
                const double diameter = c % 4 == 3 ? diameters.front() : diameters[pickDiameter(random)] + shift(random);
                cable->SetDiameter(std::round(diameter * 10) / 10);
                cable->SetCablesType(types[std::size_t(c % 3)]);
                transit->AddCablePipe(cable);
            }
        }
        project->GetUIConfig().SetMassOperationType(7);
        project->GetUIConfig().SetTopVariationDiam(0);
        document->RefreshProjectTree(false);
        AutoDesignDialogDriver::designProjectFromMenu(mainWindow(), QStringLiteral("VA"));
        ASSERT_FALSE(HasFatalFailure());
        const CJBSTransits& transits = project->GetTransits();
        for (int i = 0; i < transits.GetCount(); ++i)
            ASSERT_TRUE(transits.GetAt(i)->GetSealedFrame().IsDefined()) << i;
        saveAs(QStringLiteral("Котельная №5"));
    }

    /// The specification of every transit of the shown project, by transit name.
    std::map<QString, TransitSpecification> specification() const
    {
        std::map<QString, TransitSpecification> shown;
        const CJBSTransits& transits = project->GetTransits();
        for (int i = 0; i < transits.GetCount(); ++i) {
            CJBSTransit* transit = transits.GetAt(i);
            TransitSpecification& counted = shown[transit->GetName()];
            counted.articles = specificationLines(app->GetStorage(), *transit, &counted.weight);
            counted.status = transit->GetStatus();
        }
        return shown;
    }

    /// Chooses «Текущий проект / Сохранить», which saves the active project under its name.
    void saveFromMenu()
    {
        ASSERT_TRUE(UserActions::chooseMenuItem(
            mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
    }

    /// Deletes the transit `name` as a person does: its node clicked, the Delete key, Yes.
    void deleteTransit(const QString& name)
    {
        clickNode(ProjectTreeNodes::TransitNode, project->FindTransitByName(name));
        prompts.answerMessage(MessageService::Answer::Yes);
        QTest::keyClick(tree(), Qt::Key_Delete);
        ASSERT_FALSE(project->FindTransitByName(name));
    }

    /// The rows of the stored transits named `name`, and of the sealed modules of all transits
    /// of the stored project `project`.
    long transitRows(const QString& name) const
    {
        return numberOf(*app->GetStorage(),
            QStringLiteral("select count(*) as n from Transit where TransitName = '%1'").arg(name));
    }
    long moduleRows(const QString& projectName) const
    {
        return numberOf(*app->GetStorage(),
            QStringLiteral("select count(*) as n from SealedModules m, Transit t, Project p where "
                           "m.TransitId = t.TransitId and t.ProjectId = p.ProjectId and p.ProjectName = '%1'")
                .arg(projectName));
    }

    /// What a state file holds after its project: the journal of removed objects.
    static QByteArray journalOf(const QByteArray& state)
    {
        const QByteArray end("</project>");
        const qsizetype at = state.indexOf(end);
        return at < 0 ? state : state.mid(at + end.size()).trimmed();
    }

    /// Of the transits of the stored project `name`, those without an installation row of
    /// their own (no row, or one another transit points to as well).
    long transitsWithoutOwnInstallation(const QString& name) const
    {
        return numberOf(*app->GetStorage(),
            QStringLiteral("select count(*) as n from Transit t, Project p where t.ProjectId = p.ProjectId "
                           "and p.ProjectName = '%1' and (t.SealedInstallationId is null or exists(select * "
                           "from Transit o where o.SealedInstallationId = t.SealedInstallationId "
                           "and o.TransitId <> t.TransitId))")
                .arg(name));
    }
};

TEST_F(SaveProjectAs, TheCopyHoldsEverythingTheOriginalHoldsAndTheNameIsTypedAtOnce)
{
    const std::map<QString, TransitSpecification> original = specification();
    ASSERT_EQ(original.size(), 3u);
    for (const auto& [name, counted] : original) {
        EXPECT_GT(counted.weight, 0) << name.toStdString();
        EXPECT_FALSE(counted.articles.isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(transitsWithoutOwnInstallation(QStringLiteral("Котельная №5")), 0);

    // «Сохранить как...»: the name typed goes into the name field, over the proposed name.
    {
        ScriptedDialogs dialogs;
        dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
            QWidget* focused = dialog.focusWidget();
            ASSERT_EQ(focused, dialog.nameEdit());
            AutoDesignDialogDriver::typeText(focused, QStringLiteral("Котельная №5, копия"));
            EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("Котельная №5, копия"));
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == StringTable::text(13017))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        ASSERT_TRUE(UserActions::chooseMenuItem(
            mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить как...") }));
        EXPECT_EQ(dialogs.runs(), 1);
    }
    ASSERT_FALSE(document->IsModified());
    EXPECT_EQ(storedProjects(QStringLiteral("Котельная №5")), 1);
    EXPECT_EQ(storedProjects(QStringLiteral("Котельная №5, копия")), 1);
    EXPECT_EQ(transitsWithoutOwnInstallation(QStringLiteral("Котельная №5, копия")), 0);

    // Closed and opened again, the copy's specification is the original's, transit by
    // transit and article by article; so is the original's, opened beside it.
    closeWindow(document);
    openStored(QStringLiteral("Котельная №5, копия"));
    EXPECT_EQ(specification(), original);
    openStored(QStringLiteral("Котельная №5"));
    EXPECT_EQ(specification(), original);
}

TEST_F(SaveProjectAs, ASaveLeavesNoDoneDeletionInTheStateFileAndAReopenedOneStillDeletes)
{
    const QString name = QStringLiteral("Котельная №5");
    ASSERT_GT(moduleRows(name), 0);

    // The design cleared: the state file lists the removed modules; once saved, their rows are
    // gone and the state file lists none.
    prompts.answerMessage(MessageService::Answer::Yes);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Текущий проект"),
        QStringLiteral("Автопроектирование"), QStringLiteral("Очистить результаты проектирования") }));
    EXPECT_TRUE(journalOf(document->TakeStateText().text.joined()).contains("<module"));
    saveFromMenu();
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(moduleRows(name), 0);
    EXPECT_EQ(journalOf(document->TakeStateText().text.joined()), QByteArray());

    // A stored transit deleted and not saved: the next start reopens it deleted from the state
    // file, and the save deletes its rows.
    deleteTransit(QStringLiteral("Щит ЩР-7"));
    EXPECT_TRUE(journalOf(document->TakeStateText().text.joined()).startsWith("<transit"));
    endRun();
    restart();
    CDRNDoc* reopened = onlyDocument();
    ASSERT_TRUE(reopened);
    EXPECT_FALSE(reopened->GetProject()->FindTransitByName(QStringLiteral("Щит ЩР-7")));
    EXPECT_EQ(transitRows(QStringLiteral("Щит ЩР-7")), 1);
    saveFromMenu();
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_EQ(transitRows(QStringLiteral("Щит ЩР-7")), 0);
    EXPECT_EQ(transitRows(QStringLiteral("Ввод 1-К")), 1);
    EXPECT_EQ(journalOf(reopened->TakeStateText().text.joined()), QByteArray());
}

TEST_F(SaveProjectAs, AFailedSaveAsLeavesTheProjectAsItWasAndTheNextSaveStoresIt)
{
    const QString name = QStringLiteral("Котельная №5");
    const CDatabaseId id = project->GetId();
    deleteTransit(QStringLiteral("Щит ЩР-7"));

    // The disk fills while the project is saved as a copy.
    RefusedCommits::refuse(true);
    answerSaveDialog(QStringLiteral("Котельная №5, копия"));
    prompts.answerMessage(MessageService::Answer::Ok);
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить как...") }));
    RefusedCommits::refuse(false);
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_TRUE(prompts.messages()[1].text.startsWith(StringTable::text(61698))) << prompts.messages()[1].text.toStdString();
    EXPECT_EQ(storedProjects(QStringLiteral("Котельная №5, копия")), 0);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(document->GetTitle(), name);
    EXPECT_EQ(project->GetName(), name);
    EXPECT_EQ(project->GetId(), id);
    const CJBSTransits& transits = project->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i)
        EXPECT_TRUE(transits.GetAt(i)->HasId()) << i;
    EXPECT_EQ(transitRows(QStringLiteral("Щит ЩР-7")), 1);

    // «Сохранить» stores it where it was stored, and deletes what was deleted before.
    saveFromMenu();
    EXPECT_EQ(prompts.messages().size(), 2);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(storedProjects(name), 1);
    EXPECT_EQ(project->GetId(), id);
    EXPECT_EQ(transitRows(QStringLiteral("Щит ЩР-7")), 0);
    EXPECT_EQ(transitRows(QStringLiteral("Ввод 1-К")), 1);
}

} // namespace
