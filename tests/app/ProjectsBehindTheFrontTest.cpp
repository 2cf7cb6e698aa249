// Several project windows open: a change made in one just before another comes to the front
// is kept by the next auto-save rounds, a project left alone is not written again, and the
// exit tells only of a project whose changes its state file lacks.
#include "ProjectTreeFixture.h"

#include "app/CChildFrame.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/FileBytes.h"
#include "support/PermissionsBindRoot.h"
#include "support/UserActions.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"
#include "xml/state/StateFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <random>

namespace {

using namespace std::chrono_literals;

const QStringList saveItem { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") };

/// What one project of the test holds: its name and its transits, each with its cables' numbers.
struct ProjectContent {
    QString name;
    QStringList transits;
    QString cablePrefix;
};

const ProjectContent projectA { QStringLiteral("ПроектА"),
    { QStringLiteral("Ввод 1 (ГРУ)"), QStringLiteral("Ввод 2 (ГЩУ)") }, QStringLiteral("1К-") };
const ProjectContent projectB { QStringLiteral("ПроектБ"),
    { QStringLiteral("Щит ЩР-7, подвал"), QStringLiteral("Кабельный ввод №3"), QStringLiteral("Ввод РУ-0,4") },
    QStringLiteral("2Н-") };
const ProjectContent projectC { QStringLiteral("ПроектВ"),
    { QStringLiteral("Насосная, ввод Н-1"), QStringLiteral("Насосная, ввод Н-2") }, QStringLiteral("3П-") };

class ProjectsBehindTheFront : public ProjectTreeFixture {
protected:
    /// Gives the project of `shown` the name and transits of `content`, each transit with
    /// cables of random diameters, as a journal gives them.
    void fill(CDRNDoc* shown, const ProjectContent& content)
    {
        ASSERT_TRUE(shown);
        CJBSProject& filled = *shown->GetProject();
        ASSERT_TRUE(shown->RenameProject(content.name));
        std::uniform_real_distribution<double> diameter(6.0, 48.0);
        std::uniform_int_distribution<int> cables(3, 9);
        int number = 0;
        for (const QString& name : content.transits) {
            CJBSTransit* transit = shown->CreateNewTransit();
            ASSERT_TRUE(transit);
            ASSERT_TRUE(shown->RenameTransit(transit, name));
            for (int count = cables(random); count > 0; --count) {
                CJBSProjectCablePipe* cable = filled.NewCablePipe();
                cable->SetJournalId(content.cablePrefix + QString::number(++number));
                cable->SetDiameter(std::round(diameter(random) * 10) / 10);
                transit->AddCablePipe(cable);
            }
        }
        shown->RefreshProjectTree(true);
    }

    /// Brings the window of `shown` to the front with a click on its project tree, below its
    /// nodes, as a person does. (A click on the node already selected would start its rename
    /// a moment later, in the middle of whatever the test does next.)
    void bringToFront(CDRNDoc* shown)
    {
        CProjectTreeView* view = treeOf(shown);
        ASSERT_TRUE(view);
        const QPoint blank(view->viewport()->width() / 2, view->viewport()->height() - 2);
        ASSERT_EQ(view->itemAt(blank), nullptr);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, blank);
        ASSERT_EQ(app->GetActiveDocument(), shown);
    }

    /// Renames the transit `from` of `shown`, whose window is in front, in the tree's label,
    /// ending with Enter.
    void renameTransit(CDRNDoc* shown, const QString& from, const QString& to)
    {
        CJBSTransit* transit = shown->GetProject()->FindTransitByName(from);
        ASSERT_TRUE(transit);
        QTreeWidgetItem* item = nodeIn(treeOf(shown), ProjectTreeNodes::TransitNode, transit);
        ASSERT_TRUE(item);
        ASSERT_NO_FATAL_FAILURE(renameInLabel(item, to));
        ASSERT_EQ(transit->GetName(), to);
    }

    QString statePath(const CDRNDoc* shown) const
    {
        return stateFolder() + StateFile::fileName(shown->GetProject()->GetUid());
    }

    /// The names of the transits of the project the state file at `path` holds, read by a
    /// reader of its own; empty when it cannot be read.
    static QStringList transitsInFile(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList names;
        QXmlStreamReader reader(&file);
        int projectDepth = 0;
        int depth = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                ++depth;
                if (reader.name() == QLatin1String("project"))
                    projectDepth = depth;
                else if (projectDepth && reader.name() == QLatin1String("transit"))
                    names << reader.attributes().value(QLatin1String("name")).toString();
            } else if (reader.isEndElement()) {
                if (depth == projectDepth)
                    projectDepth = 0;
                --depth;
            }
        }
        return reader.hasError() ? QStringList() : names;
    }

    /// Lets the auto-save run every few milliseconds until the state file of `shown` holds
    /// the transit `name`; false when it does not within a generous time.
    bool autoSaveUntilFileHolds(const CDRNDoc* shown, const QString& name)
    {
        const QString path = statePath(shown);
        return QTest::qWaitFor([&] { return transitsInFile(path).contains(name); }, 20000);
    }

    /// The three projects, «ПроектБ» stored, the others never, «ПроектВ» in front; the
    /// auto-save stopped, the rounds run as the test says.
    void openThreeProjects()
    {
        app->StopAutoSave();
        a = document;
        ASSERT_NO_FATAL_FAILURE(fill(a, projectA));
        b = openNewProject();
        ASSERT_NO_FATAL_FAILURE(fill(b, projectB));
        answerSaveDialog(projectB.name);
        ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame(), saveItem));
        ASSERT_EQ(storedProjects(projectB.name), 1);
        c = openNewProject();
        ASSERT_NO_FATAL_FAILURE(fill(c, projectC));
    }

    std::mt19937 random { 20261103 };
    CDRNDoc* a = nullptr;
    CDRNDoc* b = nullptr;
    CDRNDoc* c = nullptr;
};

} // namespace

TEST_F(ProjectsBehindTheFront, AChangeMadeJustBeforeAnotherWindowCameToTheFrontIsKeptByTheNextRoundsAndAfterAKill)
{
    ASSERT_NO_FATAL_FAILURE(openThreeProjects());
    const QString renamed = QStringLiteral("Щит ЩР-7А, подвал (после реконструкции)");
    // Each project's file is written, whichever window is in front meanwhile.
    for (const auto& [shown, content] : { std::pair { a, projectA }, std::pair { b, projectB },
             std::pair { c, projectC } }) {
        ASSERT_NO_FATAL_FAILURE(bringToFront(shown));
        app->StartAutoSave(5ms);
        ASSERT_TRUE(autoSaveUntilFileHolds(shown, content.transits.back())) << content.name.toStdString();
        app->StopAutoSave();
    }

    // In «ПроектБ» a transit renamed; right after, «ПроектВ» comes to the front, before any
    // round took the change.
    ASSERT_NO_FATAL_FAILURE(bringToFront(b));
    ASSERT_NO_FATAL_FAILURE(renameTransit(b, projectB.transits.front(), renamed));
    ASSERT_NO_FATAL_FAILURE(bringToFront(c));
    EXPECT_FALSE(transitsInFile(statePath(b)).contains(renamed));

    // The next rounds write it, the window behind as the one in front.
    app->StartAutoSave(5ms);
    ASSERT_TRUE(autoSaveUntilFileHolds(b, renamed)) << transitsInFile(statePath(b)).join(u',').toStdString();

    // Left alone, «ПроектБ» is not written again while the person works in «ПроектВ»: its
    // file keeps the time it is given. Each rename in «ПроектВ» is in its file only after a
    // round that began after it, the second after the first's round had ended.
    const QDateTime longAgo(QDate(2001, 1, 1), QTime(0, 0));
    {
        QFile file(statePath(b));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    for (const QString& name : { QStringLiteral("Насосная, ввод Н-1 (резерв)"), QStringLiteral("Насосная, ввод Н-1А") }) {
        const QString from = c->GetProject()->GetTransits().GetAt(0)->GetName();
        ASSERT_NO_FATAL_FAILURE(renameTransit(c, from, name));
        ASSERT_TRUE(autoSaveUntilFileHolds(c, name));
    }
    EXPECT_EQ(QFileInfo(statePath(b)).lastModified(), longAgo);

    // KVX is killed: the next start finds the files as the rounds left them.
    app->StopAutoSave();
    std::map<QString, QByteArray> killed;
    for (const QString& name : stateFiles())
        killed[name] = fileBytesOrMissing(stateFolder() + name);
    const QString uidB = b->GetProject()->GetUid();
    endRun();
    ASSERT_TRUE(QDir(stateFolder()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(stateFolder()));
    for (const auto& [name, bytes] : killed) {
        QFile file(stateFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    restart();
    ASSERT_EQ(documents().size(), 3);
    CChildFrame* frame = app->FindFrameByProjectUid(uidB);
    ASSERT_TRUE(frame);
    const auto* reopened = dynamic_cast<CDRNDoc*>(frame->GetActiveDocument());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(transitNames(*reopened->GetProject()),
        (QStringList { renamed, projectB.transits[1], projectB.transits[2] }));
    EXPECT_TRUE(reopened->IsModified()) << "the rename is not stored yet";
    EXPECT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
}

TEST_F(ProjectsBehindTheFront, AnExitThatCannotWriteTellsOnlyOfTheProjectWhoseChangesItsFileLacks)
{
    ASSERT_NO_FATAL_FAILURE(openThreeProjects());
    endRun();
    // The next start reopens the three from their files. «ПроектА» changes; the others stay
    // as their files hold them.
    restart();
    app->StopAutoSave();
    ASSERT_EQ(documents().size(), 3);
    std::map<QString, CDRNDoc*> byName;
    for (CDRNDoc* shown : documents())
        byName[shown->GetProject()->GetName()] = shown;
    CDRNDoc* changed = byName[projectA.name];
    ASSERT_TRUE(changed);
    ASSERT_NO_FATAL_FAILURE(bringToFront(changed));
    ASSERT_NO_FATAL_FAILURE(renameTransit(changed, projectA.transits.back(), QStringLiteral("Ввод 2 (ГЩУ-2)")));

    // The state folder read-only: no file can be written.
    std::map<QString, QByteArray> before;
    for (const QString& name : stateFiles())
        before[name] = fileBytesOrMissing(stateFolder() + name);
    const QFileDevice::Permissions writable = QFile::permissions(stateFolder());
    ASSERT_TRUE(QFile::setPermissions(stateFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto restore = qScopeGuard([&] { QFile::setPermissions(stateFolder(), writable); });
    prompts.answerMessage(MessageService::Answer::Ok);
    {
        const PermissionsBindRoot bound;
        endRun();
    }
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().text.startsWith(
        StringTable::text(172).section(QStringLiteral("%2"), 0, 0).arg(projectA.name)))
        << prompts.messages().front().text.toStdString();
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(fileBytesOrMissing(stateFolder() + name), bytes) << name.toStdString();
}
