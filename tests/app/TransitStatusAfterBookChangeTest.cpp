// A transit's status follows the reference books that it rests on while its project is open.
#include "DrawingPagesFixture.h"

#include "AutoDesignDialogDriver.h"

#include "app/CDRNDoc.h"
#include "app/CDRNDocTemplate.h"
#include "catalogue/CCablesTypes.h"
#include "catalogue/CMarksRecordset.h"
#include "fw/CFrameWnd.h"
#include "fw/CMenu.h"
#include "import/CPreviewString.h"
#include "model/CJBSMark.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransits.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "platform/StringTable.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/dialogs/CAddEditCablesType.h"
#include "ui/dialogs/CAddEditMark.h"
#include "ui/dialogs/CCableTypesList.h"
#include "ui/dialogs/CCablesTypesDlg.h"
#include "ui/dialogs/CMarksDlg.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"
#include "xml/state/CDRNXMLDUMPio.h"
#include "xml/state/StateFile.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

const int autoDesignCommand = 24267;
const int clearDesignCommand = 24268;
const int incompatibleSectionsText = 13099;
const int importProjectsCommand = 12729;

/// A designed transit of the open project whose cables are of two types, power and control,
/// that the cable types book holds compatible.
class TransitStatusAfterBookChange : public DrawingPagesFixture {
protected:
    void SetUp() override
    {
        DrawingPagesFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        CCablesTypes types(app->GetStorage());
        ASSERT_TRUE(types.OpenAll());
        ASSERT_TRUE(types.SaveCableType(power, QStringLiteral("Силовой 0,4 кВ"), 0x0000FF));
        ASSERT_TRUE(types.SaveCableType(control, QStringLiteral("Контрольный"), 0x00A5FF));
        CCablesTypes pairs(app->GetStorage());
        ASSERT_TRUE(pairs.OpenCompatibility(CDatabaseId()));
        ASSERT_TRUE(pairs.SetCompatible(power, control, true));

        transit = addDrawnTransit(QStringLiteral("Ввод 3-Н, насосная"), 8, 2, QStringLiteral("VA"), /*placed=*/true);
        ASSERT_TRUE(transit);
        CJBSCablesType* powerType = CJBSCablesType_Serializator::FindOrRead(app->GetStorage(), project->GetCablesTypes(), power);
        CJBSCablesType* controlType = CJBSCablesType_Serializator::FindOrRead(app->GetStorage(), project->GetCablesTypes(), control);
        ASSERT_TRUE(powerType && controlType);
        for (int i = 0; i < transit->GetCablesPipes().GetCount(); ++i)
            transit->GetCablesPipes().GetAt(i)->SetCablesType(i % 2 ? powerType : controlType);
        ASSERT_TRUE(transit->Validate()) << transit->GetStatus();
        document->RefreshProjectTree(false);
        clickNode(ProjectTreeNodes::TransitNode, transit);
        // As a save leaves the project.
        markUnmodified(transit);
        markUnmodified(project);
    }

    QTreeWidgetItem* transitNode() const { return nodeIn(tree(), ProjectTreeNodes::TransitNode, transit); }

    /// Opens Справочники → Кабели → Типы, unchecks the other type in the power type's
    /// compatibility list and closes the book.
    void removeCompatibilityInTheBook()
    {
        dialogs.handleNext<CCablesTypesDlg>([this](CCablesTypesDlg& book) {
            const QList<QTreeWidgetItem*> rows = book.typesList()->findItems(QStringLiteral("Силовой 0,4 кВ"), Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            QTest::mouseClick(book.typesList()->viewport(), Qt::LeftButton, {}, book.typesList()->visualItemRect(rows.front()).center());
            dialogs.handleNext<CAddEditCablesType>([](CAddEditCablesType& type) {
                const QList<QTreeWidgetItem*> others
                    = type.compatibilityList()->findItems(QStringLiteral("Контрольный"), Qt::MatchExactly, 1);
                ASSERT_EQ(others.size(), 1);
                ASSERT_EQ(others.front()->checkState(0), Qt::Checked);
                others.front()->setCheckState(0, Qt::Unchecked);
                QTest::mouseClick(type.okButton(), Qt::LeftButton);
            });
            QTest::mouseClick(book.editButton(), Qt::LeftButton);
            book.OnOK();
        });
        ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(),
            { QStringLiteral("Справочники"), QStringLiteral("Кабели"), QStringLiteral("Типы ...") }));
        QCoreApplication::processEvents();
    }

    /// Makes the transit's first cable one of a mark of the book, as thick as it was; the
    /// largest diameter its module takes.
    double largestOfMarkedCable()
    {
        cable = transit->GetCablesPipes().GetAt(0);
        double smallest = 0;
        double largest = 0;
        transit->FindModuleWithCable(cable)->GetDiameterRange(smallest, largest);
        CMarksRecordset book(app->GetStorage(), /*cables=*/true);
        EXPECT_TRUE(book.OpenAll());
        EXPECT_EQ(book.AddMark(QStringLiteral("ВВГнг(А)-LS"), CDatabaseId(), cable->GetDiameter(), true, true,
                      QStringLiteral("4х16")),
            0);
        mark = new CJBSMark(/*cable=*/true);
        mark->SetId(book.FindByNameVeins(QStringLiteral("ВВГнг(А)-LS"), QStringLiteral("4х16")));
        project->GetMarks(true).Add(mark);
        CJBSTransits unchanged;
        document->RefreshReferenceData(unchanged);
        cable->SetMark(mark);
        EXPECT_TRUE(transit->Validate()) << transit->GetStatus();
        EXPECT_EQ(transitNode()->foreground(0).color(), QColor(0, 0, 0));
        return largest;
    }

    /// Opens Справочники → Кабели → Марки ..., gives the mark of largestOfMarkedCable() the
    /// diameter `thicker` and closes the book; the message that follows is answered.
    void makeMarkThickerInTheBook(double thicker)
    {
        dialogs.handleNext<CMarksDlg>([this, thicker](CMarksDlg& book) {
            const QList<QTreeWidgetItem*> rows = book.list()->findItems(QStringLiteral("ВВГнг(А)-LS"), Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            QTest::mouseClick(book.list()->viewport(), Qt::LeftButton, {}, book.list()->visualItemRect(rows.front()).center());
            dialogs.handleNext<CAddEditMark>([thicker](CAddEditMark& mark) {
                mark.diameterBox()->setCurrentText(QString::number(thicker, 'f', 2));
                QTest::mouseClick(mark.okButton(), Qt::LeftButton);
            });
            QTest::mouseClick(book.editButton(), Qt::LeftButton);
            book.OnOK();
        });
        prompts.answerMessage(MessageService::Answer::Ok);
        ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(),
            { QStringLiteral("Справочники"), QStringLiteral("Кабели"), QStringLiteral("Марки ...") }));
        QCoreApplication::processEvents();
    }

    /// After an import in another window made the mark `thicker` in the book: this project
    /// read the book again, the cable no longer fits its module and is out of it, and the
    /// transit is told invalid in the tree and in the message that follows the import's
    /// question of the diameter.
    void expectReCheckedWith(double thicker) const
    {
        EXPECT_FLOAT_EQ(mark->GetDiameter(), static_cast<float>(thicker));
        EXPECT_FLOAT_EQ(cable->GetDiameter(), static_cast<float>(thicker));
        EXPECT_FALSE(transit->IsCableInModules(cable));
        EXPECT_TRUE(transit->GetStatus() & CJBSTransit::StatusCablesOutsideModules);
        EXPECT_EQ(transitNode()->foreground(0).color(), QColor(255, 0, 0));
        ASSERT_EQ(prompts.messages().size(), 2);
        EXPECT_TRUE(prompts.messages().back().text.contains(transit->GetName()));
        expectMarkedToSave();
    }

    /// Imports into the project of `into` the journal of `rows` (number, diameter, mark, veins,
    /// route), its transits designed with frames of class VA and the question of a mark's
    /// diameter answered `answer` once; the import's message answered.
    void importJournal(CDRNDoc& into, const std::vector<QStringList>& rows, bool fullReload,
        MessageService::Answer answer)
    {
        into.GetProject()->GetUIConfig().SetMassOperationType(7);
        std::vector<QStringList> table { { "Обозначение", "Диаметр", "Марка", "Жилы", "Трасса" } };
        table.insert(table.end(), rows.begin(), rows.end());
        PreviewRows preview;
        for (int r = 0; r < int(table.size()); ++r) {
            CPreviewString row;
            for (int c = 0; c < table[r].size(); ++c)
                row.SetAt(c + 1, table[r][c]);
            preview.emplace(r + 1, row);
        }
        into.SetImportSource(preview, { 1, 2, 3, 4, 0, 5 },
            { QStringLiteral("Журнал насосной"), true, fullReload, /*withMarks=*/true, false });
        dialogs.handleNext<CAutoDesign>(
            [](CAutoDesign& dialog) { AutoDesignDialogDriver::designSolidWithClass(dialog, QStringLiteral("VA")); });
        dialogs.handleNext<CCoolProgressDlg>(
            [](CCoolProgressDlg& progress) { AutoDesignDialogDriver::waitForProgressEnd(progress); });
        prompts.answerApplyToAll(answer, false);
        prompts.answerMessage(MessageService::Answer::Ok);
        ASSERT_TRUE(into.ImportCablesJournal());
        QCoreApplication::processEvents();
    }

    /// The transit whose modules changed is marked in the tree and the project has it to save.
    void expectMarkedToSave() const
    {
        EXPECT_TRUE(transit->IsModified());
        EXPECT_EQ(transitNode()->text(0), transit->GetName() + StringTable::text(40153));
        EXPECT_TRUE(document->IsModified());
    }

    CDatabaseId power;
    CDatabaseId control;
    CJBSTransit* transit = nullptr;
    CJBSProjectCablePipe* cable = nullptr;
    CJBSMark* mark = nullptr;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(TransitStatusAfterBookChange, RemovedCompatibilityTurnsTheTransitInvalidAtOnce)
{
    EXPECT_EQ(transitNode()->foreground(0).color(), QColor(0, 0, 0));
    EXPECT_TRUE(tree()->NodeHint(transitNode()).contains(StringTable::text(12001)));
    EXPECT_FALSE(UserActions::isToolBarButtonEnabled(mainWindow(), autoDesignCommand));
    EXPECT_TRUE(UserActions::isToolBarButtonEnabled(mainWindow(), clearDesignCommand));

    removeCompatibilityInTheBook();

    EXPECT_TRUE(transit->GetStatus() & CJBSTransit::StatusIncompatibleSections);
    EXPECT_EQ(transitNode()->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_TRUE(tree()->NodeHint(transitNode()).contains(StringTable::text(incompatibleSectionsText)));
    // Its design is offered as one with problems: to be run again, not to be cleared.
    EXPECT_TRUE(UserActions::isToolBarButtonEnabled(mainWindow(), autoDesignCommand));
    EXPECT_FALSE(UserActions::isToolBarButtonEnabled(mainWindow(), clearDesignCommand));
    // Nothing of the transit itself changed.
    EXPECT_FALSE(transit->IsModified());
}

TEST_F(TransitStatusAfterBookChange, AJournalImportThatThickensAMarkInAnotherProjectReChecksThisOne)
{
    const double thicker = std::floor(largestOfMarkedCable()) + 4.5;
    ASSERT_FALSE(HasFatalFailure());
    auto* other = dynamic_cast<CDRNDoc*>(docTemplate().OpenDocumentFile(QString()));
    ASSERT_TRUE(other);
    importJournal(*other,
        { { "1Э-001", QString::number(thicker, 'f', 1).replace('.', ','), "ВВГнг(А)-LS", "4х16", "ЩР-7" },
            { "1Э-002", "14,2", "КВВГнг", "7х1,5", "ЩР-7" } },
        /*fullReload=*/true, MessageService::Answer::Yes);
    expectReCheckedWith(thicker);
}

TEST_F(TransitStatusAfterBookChange, AJournalThatGivesACableAThickerMarkReChecksItsOwnProject)
{
    // The transit's cable is numbered, without mark; the journal names it with a mark the book
    // keeps far thicker, on a route of its own, and the book's diameter is kept.
    const double thicker = std::floor(largestOfMarkedCable()) + 5.5;
    ASSERT_FALSE(HasFatalFailure());
    cable->SetMark(nullptr);
    cable->SetJournalId(QStringLiteral("3С-017"));
    CMarksRecordset book(app->GetStorage(), /*cables=*/true);
    ASSERT_TRUE(book.OpenAll());
    ASSERT_EQ(book.AddMark(QStringLiteral("КСПВ"), CDatabaseId(), thicker, true, true, QStringLiteral("4х0,5")), 0);
    importJournal(*document,
        { { "3С-017", QString::number(cable->GetDiameter(), 'f', 2).replace('.', ','), "КСПВ", "4х0,5", "ЩС-2" } },
        /*fullReload=*/false, MessageService::Answer::No);
    EXPECT_TRUE(prompts.messages().front().text.contains(QStringLiteral("КСПВ 4х0,5")));
    mark = cable->GetMark();
    ASSERT_TRUE(mark);
    expectReCheckedWith(thicker);
}

TEST_F(TransitStatusAfterBookChange, AProjectFileThatThickensAMarkReChecksTheOpenProjects)
{
    const double thicker = std::floor(largestOfMarkedCable()) + 3.5;
    ASSERT_FALSE(HasFatalFailure());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Насосная.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n"
                              "<project name=\"Насосная, отм. +4.200\" version=\"1\">\r\n"
                              "\t<cable journal_id=\"1Э-001\" mark=\"ВВГнг(А)-LS\" veins=\"4х16\" diameter=\"%1\">\r\n"
                              "\t</cable>\r\n</project>\r\n")
                   .arg(thicker)
                   .toUtf8());
    file.close();
    prompts.answerOpenFiles({ path });
    prompts.answerApplyToAll(MessageService::Answer::Yes, false);
    prompts.answerMessage(MessageService::Answer::Ok);
    QAction* command = app->GetMainWnd()->GetMenu()->findCommand(importProjectsCommand);
    ASSERT_TRUE(command);
    command->trigger();
    QCoreApplication::processEvents();
    expectReCheckedWith(thicker);
}

TEST_F(TransitStatusAfterBookChange, AMarkMadeThickerInTheBookTakesItsCableOutAndMarksTheTransit)
{
    const double thicker = std::floor(largestOfMarkedCable()) + 2.5;
    ASSERT_FALSE(HasFatalFailure());
    makeMarkThickerInTheBook(thicker);

    EXPECT_FALSE(transit->IsCableInModules(cable));
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().back().text.contains(transit->GetName()));
    expectMarkedToSave();
    // Closing asks to save what the database does not hold yet.
    closeAskedToSave(document, project->GetName());
}

TEST_F(TransitStatusAfterBookChange, TheStateFileAfterTheBookChangedACableIsTheWholeProjectAsItIsNow)
{
    // The project's state file is kept from one write to the next, and the book's change
    // reaches the project without the transit being edited: the next write still holds the
    // cable's new diameter and the module without it, as a whole dump of the project does.
    const double thicker = std::floor(largestOfMarkedCable()) + 2.5;
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(document->WriteStateFile(stateFolder()));
    const QString path = StateFile::path(project->GetUid(), stateFolder());
    const QByteArray before = fileBytesOrMissing(path);
    makeMarkThickerInTheBook(thicker);
    ASSERT_FALSE(transit->IsCableInModules(cable));

    ASSERT_TRUE(document->WriteStateFile(stateFolder()));
    const QByteArray after = fileBytesOrMissing(path);
    EXPECT_NE(after, before);
    QBuffer whole;
    ASSERT_TRUE(whole.open(QIODevice::WriteOnly));
    ASSERT_TRUE(CDRNXMLDUMPio(app->GetStorage()).SaveDump(*project, whole));
    EXPECT_EQ(after, whole.data());
}
