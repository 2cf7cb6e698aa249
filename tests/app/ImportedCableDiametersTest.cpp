// Cables that come in from a file whose marks' diameters the book keeps otherwise: once the
// question to overwrite the book is answered «Нет», they take the book's diameter, and are
// checked against their modules as after a change of the book, whether the file is a transit
// or project file or a cable journal.
#include "ProjectTreeFixture.h"

#include "AutoDesignDialogDriver.h"
#include "GridCables.h"
#include "JournalImportPageDriver.h"
#include "SpecificationLines.h"
#include "TreeDrops.h"
#include "WindowDrops.h"

#include "app/CDRNApp.h"
#include "app/CMainFrame.h"
#include "catalogue/CMarksRecordset.h"
#include "design/CJBSPackingPlan.h"
#include "fw/CMenu.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/CFileManager.h"
#include "platform/StringTable.h"
#include "support/JournalFiles.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace ProjectTreeNodes;
using Answer = MessageService::Answer;
using Icon = MessageService::Icon;

const int cablesTakenOutText = 11909;
const int importProjectsCommand = 12729;

const QString thinMark = QStringLiteral("КСПВ");
const QString thinVeins = QStringLiteral("2х2х0,5");
/// What the receiving book holds for the mark, far thicker than the file's cables.
constexpr double bookDiameter = 130.0;
constexpr double fileDiameter = 6.5;

class ImportedCableDiameters : public ProjectTreeFixture {
protected:
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        CMarksRecordset marks(app->GetStorage(), /*cables=*/true);
        ASSERT_TRUE(marks.OpenAll());
        ASSERT_EQ(marks.AddMark(thinMark, CDatabaseId(), bookDiameter, true, true, thinVeins), 0);

        // A designed transit, its modules placed, of signal cables of 6.5 mm beside thicker
        // power cables of random diameters; its cables have no mark here, as in a database
        // whose book lacks it.
        CDatabaseId classId;
        CDatabaseId material;
        ASSERT_TRUE(GridCables::findFrameClass(app->GetStorage(), QStringLiteral("VA"), classId, material));
        addTransits({ QStringLiteral("Ввод 5-С, щитовая связи") });
        source = transit(0);
        for (const QString& id : thinIds)
            layCable(id, fileDiameter);
        // Well above the signal cables' modules, which take up to 11 mm.
        std::vector<double> grid = GridCables::diameters(app->GetStorage(), classId);
        std::erase_if(grid, [](double diameter) { return diameter < 16.0; });
        ASSERT_FALSE(grid.empty());
        for (const QString& id : { QStringLiteral("1Э-301"), QStringLiteral("1Э-302/1"), QStringLiteral("1Э-303") })
            layCable(id, grid[QRandomGenerator::global()->bounded(int(grid.size()))]);
        CJBSTransit_Serializator mapper(app->GetStorage(), source);
        ASSERT_TRUE(mapper.ChooseFrame(classId, /*sequential=*/true, /*solid=*/false, /*fill=*/true));
        ASSERT_TRUE(mapper.PutCablesIntoModules());
        CJBSPackingPlan plan(app->GetStorage());
        plan.SetTransit(source);
        plan.PlaceSpecialPositionModules(/*withoutComprUnit=*/false);
        plan.PlaceCompressionUnits();
        ASSERT_TRUE(plan.AutoPlaceModules(/*sequential=*/true, /*solid=*/0, /*byType=*/false));
        ASSERT_TRUE(source->Validate()) << source->GetStatus();
        for (int i = 0; i < source->GetCablesPipes().GetCount(); ++i)
            ASSERT_TRUE(source->IsCableInModules(source->GetCablesPipes().GetAt(i)));
        for (int i = 0; i < int(thinIds.size()); ++i) {
            const CJBSSealedModule* module = source->FindModuleWithCable(source->GetCablesPipes().GetAt(i));
            if (std::find(thinModules.begin(), thinModules.end(), module) == thinModules.end())
                thinModules.push_back(module);
            ASSERT_EQ(module->GetComponentId(), thinModules.front()->GetComponentId());
        }
        for (int i = int(thinIds.size()); i < source->GetCablesPipes().GetCount(); ++i)
            ASSERT_NE(source->FindModuleWithCable(source->GetCablesPipes().GetAt(i))->GetComponentId(),
                thinModules.front()->GetComponentId())
                << "the thicker cables lie in modules of other kinds";
        document->RefreshProjectTree(false);
    }

    void layCable(const QString& id, double diameter)
    {
        CJBSProjectCablePipe* cable = project.NewCablePipe();
        cable->SetJournalId(id);
        cable->SetDiameter(diameter);
        source->AddCablePipe(cable);
    }

    /// The exchange file of the transit's (or, with `wholeProject`, the project's) copy from
    /// its node's context menu, its signal cables given the mark: a file of another database,
    /// whose book keeps the mark at 6.5 mm.
    QString copiedWithMark(bool wholeProject)
    {
        QMenu* menu = openContextMenu(wholeProject ? tree->topLevelItem(0) : node(TransitNode, source));
        QAction* copy = menu ? menuItem(menu, QStringLiteral("Копировать объект ...")) : nullptr;
        if (!copy) {
            ADD_FAILURE() << "no copy in the context menu";
            return QString();
        }
        copy->trigger();
        menu->close();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        const QList<QUrl> urls = data ? data->urls() : QList<QUrl>();
        if (urls.size() != 1) {
            ADD_FAILURE() << "the copy put no file on the clipboard";
            return QString();
        }
        QFile copied(urls.front().toLocalFile());
        if (!copied.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << copied.fileName().toStdString();
            return QString();
        }
        QString content = QString::fromUtf8(copied.readAll());
        for (const QString& id : thinIds) {
            const QString attribute = QStringLiteral("journal_id=\"%1\"").arg(id);
            EXPECT_TRUE(content.contains(attribute)) << id.toStdString();
            content.replace(
                attribute, attribute + QStringLiteral(" mark=\"%1\" veins=\"%2\"").arg(thinMark, thinVeins));
        }
        const QString path = CFileManager().CreateTempFile() + QFileInfo(copied).fileName();
        QFile file(path);
        const QByteArray bytes = content.toUtf8();
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    /// Loads into the project, through its journal import page, a journal of the source's
    /// cables in the source, the signal cables with the mark, as the question about the mark's
    /// diameter and the auto-design dialog are answered.
    void loadJournalWithMark()
    {
        JournalTable journal { { "№ кабеля", "Марка", "Жилы", "Ø, мм", "Трасса" } };
        const CJBSTransitCablesPipes& cables = source->GetCablesPipes();
        for (int i = 0; i < cables.GetCount(); ++i) {
            const CJBSProjectCablePipe* cable = cables.GetAt(i);
            const bool thin = thinIds.contains(cable->GetJournalId());
            journal.push_back({ cable->GetJournalId(), thin ? thinMark : QString(), thin ? thinVeins : QString(),
                QString::number(cable->GetDiameter(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')),
                source->GetName() });
        }
        const QString path = journalFolder.filePath(QStringLiteral("Журнал связи.xlsx"));
        const QString failure = writeJournal(JournalFormat::Xlsx, path, journal);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        // The transit's name holds a comma.
        project.GetUIConfig().SetTransitsInRouteSeparator(QStringLiteral(";"));
        clickNodeIn(tree, GroupsNode, &project);
        auto* form = shownViewOf<JournalImportForm>(document);
        ASSERT_TRUE(form);
        using namespace JournalImportPageDriver;
        pickFile(prompts, form, path);
        for (const auto& [role, column] : { std::pair { JournalIdRoleRow, 1 }, std::pair { MarkRoleRow, 2 },
                 std::pair { VeinsRoleRow, 3 }, std::pair { DiameterRoleRow, 4 }, std::pair { RouteRoleRow, 5 } })
            chooseRole(form, role, column);
        ScriptedDialogs dialogs;
        dialogs.handleNext<CAutoDesign>([](CAutoDesign& dialog) { AutoDesignDialogDriver::clickOk(dialog); });
        dialogs.handleNext<CCoolProgressDlg>(
            [](CCoolProgressDlg& progress) { AutoDesignDialogDriver::waitForProgressEnd(progress); });
        clickLoad(form);
        EXPECT_EQ(dialogs.runs(), 2);
    }

    static QMimeData* filesData(const QString& path)
    {
        auto* data = new QMimeData;
        data->setUrls({ QUrl::fromLocalFile(path) });
        return data;
    }

    const QStringList thinIds { QStringLiteral("3С-101"), QStringLiteral("3С-102"), QStringLiteral("3С-104а") };
    CJBSTransit* source = nullptr;
    QTemporaryDir journalFolder;
    /// The modules of the source that hold the signal cables, all of one kind.
    std::vector<const CJBSSealedModule*> thinModules;
};

TEST_F(ImportedCableDiameters, ACableTheFileKeepsThinnerThanTheBookLeavesTheModuleItNoLongerFits)
{
    const QString transitName = source->GetName();
    // What every path leaves: the source's modules without those the signal cables leave;
    // the others, fillers of the same kind too, stay.
    QStringList expected;
    const QRegularExpression thinModuleLine(
        QStringLiteral("^(модуль \\S+ %1): (\\d+)$").arg(thinModules.front()->GetComponentId().GetValue()));
    for (const QString& line : specificationLines(app->GetStorage(), *source).filter(QStringLiteral("модуль"))) {
        const QRegularExpressionMatch thin = thinModuleLine.match(line);
        const int left = thin.hasMatch() ? thin.captured(2).toInt() - int(thinModules.size()) : 1;
        if (!thin.hasMatch())
            expected << line;
        else if (left > 0)
            expected << QStringLiteral("%1: %2").arg(thin.captured(1)).arg(left);
    }
    const struct {
        const char* how;
        /// Brings the file in; the project it went into.
        std::function<CDRNDoc*()> bring;
        /// The design after the load names the transit it cannot finish.
        bool designs = false;
    } paths[] = {
        { "pasted with Ctrl+V",
            [this] {
                const QString file = copiedWithMark(false);
                CDRNDoc* target = openNewProject();
                QApplication::clipboard()->setMimeData(filesData(file));
                QTest::keyClick(treeOf(target), Qt::Key_V, Qt::ControlModifier);
                return target;
            } },
        { "pasted from the project menu",
            [this] {
                const QString file = copiedWithMark(false);
                CDRNDoc* target = openNewProject();
                QApplication::clipboard()->setMimeData(filesData(file));
                EXPECT_TRUE(chooseProjectItem(QStringLiteral("Вставить объект ...")));
                return target;
            } },
        { "dropped on a project's tree",
            [this] {
                const QString file = copiedWithMark(false);
                CDRNDoc* target = openNewProject();
                std::unique_ptr<QMimeData> data(filesData(file));
                CProjectTreeView* view = treeOf(target);
                EXPECT_EQ(TreeDrops::dragAndDrop(view, view->topLevelItem(0), *data), Qt::CopyAction);
                return target;
            } },
        { "a project file imported with the menu",
            [this] {
                prompts.answerOpenFiles({ copiedWithMark(true) });
                QAction* command = app->GetMainWnd()->GetMenu()->findCommand(importProjectsCommand);
                EXPECT_TRUE(command);
                if (command)
                    command->trigger();
                return documents().back();
            } },
        { "a project file dropped on the main window",
            [this] {
                std::unique_ptr<QMimeData> data(filesData(copiedWithMark(true)));
                EXPECT_TRUE(WindowDrops::dragAndDrop(mainFrame().mdiArea()->viewport(), *data));
                return documents().back();
            } },
        // Last: it loads into the source's own project.
        { "a journal loaded into the project",
            [this] {
                loadJournalWithMark();
                return document;
            },
            true },
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.how);
        const qsizetype before = prompts.messages().size();
        prompts.answerApplyToAll(Answer::No, /*applyToAll=*/true);
        prompts.answerMessage(Answer::Ok);
        if (path.designs)
            prompts.answerMessage(Answer::Ok);
        CDRNDoc* target = path.bring();
        ASSERT_TRUE(target);
        ASSERT_EQ(target == document, path.designs);
        QCoreApplication::processEvents();
        CJBSProject& received = *target->GetProject();
        CJBSTransit* pasted = received.FindTransitByName(transitName);
        ASSERT_TRUE(pasted);

        ASSERT_EQ(prompts.messages().size(), before + (path.designs ? 3 : 2));
        EXPECT_TRUE(prompts.messages().at(before).text.endsWith(
            QStringLiteral("Перезаписать её с диаметром %1?").arg(fileDiameter, 0, 'f', 2)));
        // Told once as after a change of the book: the project, then its transit.
        EXPECT_EQ(prompts.messages().at(before + 1).text,
            StringTable::text(cablesTakenOutText).arg(received.GetName()) + transitName + QLatin1Char('\n'));
        EXPECT_EQ(prompts.messages().at(before + 1).icon, Icon::Information);
        if (path.designs) {
            // The design after the load leaves the transit as it is, and says why.
            QStringList left;
            for (const QString& id : thinIds)
                left << QStringLiteral("%1 (%2 мм)").arg(id).arg(bookDiameter, 0, 'f', 2);
            EXPECT_EQ(prompts.messages().back().text, StringTable::text(270).arg(received.GetName())
                    + QStringLiteral("\n\n") + StringTable::text(275) + QLatin1Char('\n') + transitName
                    + QStringLiteral(": ") + left.join(QStringLiteral(", ")));
        }

        const CJBSTransitCablesPipes& cables = pasted->GetCablesPipes();
        ASSERT_EQ(cables.GetCount(), source->GetCablesPipes().GetCount());
        for (int i = 0; i < cables.GetCount(); ++i) {
            const CJBSProjectCablePipe* cable = cables.GetAt(i);
            SCOPED_TRACE(cable->GetJournalId().toStdString());
            const bool thin = thinIds.contains(cable->GetJournalId());
            if (thin) {
                EXPECT_FLOAT_EQ(cable->GetDiameter(), float(bookDiameter));
            }
            EXPECT_EQ(pasted->IsCableInModules(cable), !thin);
        }
        EXPECT_TRUE(pasted->GetStatus() & CJBSTransit::StatusCablesOutsideModules);
        QTreeWidgetItem* shown = nodeIn(treeOf(target), TransitNode, pasted);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->foreground(0).color(), QColor(255, 0, 0));
        EXPECT_TRUE(pasted->IsModified());
        EXPECT_TRUE(target->IsModified());
        EXPECT_EQ(specificationLines(app->GetStorage(), *pasted).filter(QStringLiteral("модуль")), expected);
    }
}

} // namespace
