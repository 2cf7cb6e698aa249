// The disk fails a read of the database while the start reopens a project from its state file:
// the project opens whole, or the fault is told and the state file stays as it was. A project
// with fewer types, marks or diameters never shows as if it were the saved one, and a reopening
// that adds to the books the rows its cables name keeps them only where the project opens.
#include "DocumentFixture.h"
#include "UserReferenceRows.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/FailingReads.h"
#include "support/FileBytes.h"
#include "support/UserActions.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace {

const QString readFaultProject = QStringLiteral("Насосная станция №2");
const QStringList readFaultSaveItem { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") };
const QStringList readFaultArguments { QStringLiteral("kvx"), QStringLiteral("/s") };

/// What a cable shows: its mark's name and veins, its type's name, its diameter.
using ReopenedCable = std::tuple<QString, QString, double>;

std::map<QString, ReopenedCable> reopenedCables(CJBSProject& project)
{
    std::map<QString, ReopenedCable> shown;
    for (auto it = project.GetCablesPipes().Begin(); it != project.GetCablesPipes().End(); ++it) {
        const CJBSProjectCablePipe& cable = *it->second;
        const CJBSMark* mark = cable.GetMark();
        const CJBSCablesType* type = cable.GetCablesType();
        shown[cable.GetJournalId()]
            = { mark ? mark->GetName() + QLatin1Char(' ') + mark->GetVeins() : QString(),
                  type ? type->GetName() : QString(), cable.GetDiameter() };
    }
    return shown;
}

/// The marks and cable types of the user's own that the project's cables use.
const std::vector<UserReferenceRows::Mark> readFaultMarks { { "ВВГнг(А)-LS", "3х2,5", 11.4 },
    { "КВВГнг(А)-LS", "10х1,5", 15.8 }, { "АВБбШв", "4х120", 42.3 } };
const std::vector<std::pair<QString, long>> readFaultTypes { { QStringLiteral("Силовой"), 0x0000FF },
    { QStringLiteral("Контрольный"), 0x00AA00 } };

class StateFileReadFault : public DocumentFixture {
protected:
    /// Marks and two cable types of the user's own in the book; a stored project of three
    /// transits whose fifteen cables use them, and an unsaved change after the save. The run
    /// ends with the project open: its state file is what the next start reopens.
    void SetUp() override
    {
        CDRNDoc* document = onlyDocument();
        ASSERT_TRUE(document);
        CJBSProject& project = *document->GetProject();
        UserReferenceRows books;
        ASSERT_NO_FATAL_FAILURE(books.add(app->GetStorage(), *document, readFaultMarks, readFaultTypes));
        const std::vector<CDatabaseId>& marks = books.markIds;
        const std::vector<CDatabaseId>& types = books.typeIds;
        std::mt19937 random(1216);
        std::uniform_real_distribution<double> ownDiameter(9.0, 38.0);
        int number = 0;
        for (const QString& name : { QStringLiteral("Ввод Н-1"), QStringLiteral("Ввод Н-2"),
                 QStringLiteral("Ввод РУ-0,4") }) {
            CJBSTransit* transit = document->CreateNewTransit();
            ASSERT_TRUE(transit);
            ASSERT_TRUE(document->RenameTransit(transit, name));
            for (int c = 0; c < 5; ++c) {
                CJBSProjectCablePipe* cable = project.NewCablePipe();
                cable->SetJournalId(QStringLiteral("2Н-%1").arg(++number, 3, 10, QLatin1Char('0')));
                if (c == 4)
                    cable->SetDiameter(std::round(ownDiameter(random) * 10) / 10);
                else
                    cable->SetMark(project.GetMarks(true).FindById(marks[number % marks.size()]));
                cable->SetCablesType(project.GetCablesTypes().FindById(types[number % 2]));
                transit->AddCablePipe(cable);
            }
        }
        answerSaveDialog(readFaultProject);
        ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), readFaultSaveItem));
        ASSERT_EQ(storedProjects(readFaultProject), 1);
        // Unsaved work: a cable's own diameter changed.
        project.GetCablesPipes().Begin()->second->SetDiameter(27.5);
        document->SetModifiedAndRefresh(true, &project);
        expected = reopenedCables(project);
        ASSERT_EQ(expected.size(), 15u);
        app->SetActiveDocument(document);
        endRun();
        const QStringList files = stateFiles();
        ASSERT_EQ(files.size(), 1);
        statePath = stateFolder() + files.front();
        stateBytes = fileBytesOrMissing(statePath);
    }

    /// The state folder as the run before the test left it: the project's state file alone;
    /// and the database, where the test put another in its place.
    void putStateFileBack() const
    {
        for (const QString& name : stateFiles())
            QFile::remove(stateFolder() + name);
        const auto put = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(bytes), bytes.size());
        };
        ASSERT_NO_FATAL_FAILURE(put(statePath, stateBytes));
        if (!databaseBytes.isEmpty()) {
            ASSERT_NO_FATAL_FAILURE(put(sandbox.databasePath(), databaseBytes));
        }
    }

    /// The rows of the books the project's cables use: their marks, cable types and categories.
    long bookRows() const
    {
        return numberOf(*app->GetStorage(),
            QStringLiteral("select (select count(*) from MarksCables) + (select count(*) from CablesTypes) + "
                           "(select count(*) from CategoriesCables) as n"));
    }

    /// Starts with a read of the database failing at each count the start reaches while it
    /// reopens the project, in each way the disk fails: the project opens whole, each of its
    /// rows once in the books, or the fault is told, the state file as it was and the books as
    /// before the start.
    void eachFailedReadOfTheReopening();

    /// The reads of the database file that a start makes, with the state file or without it.
    int readsOfAStart(bool withStateFile)
    {
        if (!withStateFile) {
            EXPECT_TRUE(QFile::remove(statePath));
        }
        // What the reopening added to the books is told.
        ScriptedPrompts quiet;
        quiet.answerMessage(MessageService::Answer::Ok);
        int reads = 0;
        {
            const FailingReads counted(QStringLiteral("data.mdb"), std::numeric_limits<int>::max(),
                FailingReads::Mode::Once);
            app = sandbox.start(readFaultArguments);
            reads = counted.reads();
        }
        EXPECT_TRUE(app);
        EXPECT_EQ(documents().size(), 1);
        if (!withStateFile)
            rowsWithoutTheProject = bookRows();
        endRun();
        putStateFileBack();
        return reads;
    }

    std::map<QString, ReopenedCable> expected;
    QString statePath;
    QByteArray stateBytes;
    /// The database each start begins with, when it is not the one the project was saved in.
    QByteArray databaseBytes;
    /// The rows of the books after a start without the project's state file.
    long rowsWithoutTheProject = 0;
};

/// The same, and then the database goes back to a copy taken before the marks, types and the
/// project were stored in it, as when the file was replaced by an older one: the reopening adds
/// the rows the cables use.
class StateFileReadFaultWhileRowsAreAdded : public StateFileReadFault {
protected:
    void SetUp() override
    {
        const QByteArray olderCopy = fileBytesOrMissing(sandbox.databasePath());
        ASSERT_NO_FATAL_FAILURE(StateFileReadFault::SetUp());
        databaseBytes = olderCopy;
        ASSERT_NO_FATAL_FAILURE(putStateFileBack());
    }
};

void StateFileReadFault::eachFailedReadOfTheReopening()
{
    const int withoutProject = readsOfAStart(false);
    const int withProject = readsOfAStart(true);
    ASSERT_GT(withProject, withoutProject) << "the reopening reads the database";
    int told = 0;
    int whole = 0;
    struct Fault {
        const char* what;
        FailingReads::Mode mode;
        FailingReads::Fault fault;
    };
    // The device's error, which the engine reports as a damaged page, is the disk's too: a
    // look of its own finds the file whole.
    const Fault faults[] = {
        { "a read error once", FailingReads::Mode::Once, FailingReads::Fault::ReadError },
        { "read errors from then on", FailingReads::Mode::FromThenOn, FailingReads::Fault::ReadError },
        { "a device error once", FailingReads::Mode::Once, FailingReads::Fault::DeviceError },
    };
    for (const Fault& fault : faults) {
        // The last count fails no read of the start.
        for (int after = withoutProject - 2; after <= withProject; ++after) {
            SCOPED_TRACE(testing::Message() << fault.what << " after " << after << " of " << withProject << " reads");
            ScriptedPrompts answers;
            for (int i = 0; i < 3; ++i)
                answers.answerMessage(MessageService::Answer::Ok);
            {
                const FailingReads failing(QStringLiteral("data.mdb"), after, fault.mode, fault.fault);
                app = sandbox.start(readFaultArguments);
            }
            const QList<CDRNDoc*> open = app ? documents() : QList<CDRNDoc*>();
            if (open.isEmpty()) {
                // Told, and nothing of the file lost.
                ASSERT_FALSE(answers.messages().isEmpty());
                const ScriptedPrompts::Message& message = answers.messages().last();
                EXPECT_EQ(message.icon, MessageService::Icon::Stop);
                if (app) {
                    // The project and its file named, then why: the disk's read.
                    const QString cut = QStringLiteral("\x01");
                    const QStringList parts
                        = StringTable::text(166)
                              .arg(readFaultProject, QDir::toNativeSeparators(statePath), cut)
                              .split(cut);
                    EXPECT_TRUE(message.text.startsWith(parts.front() + StringTable::text(186)))
                        << message.text.toStdString();
                    EXPECT_TRUE(message.text.endsWith(parts.back())) << message.text.toStdString();
                }
                EXPECT_TRUE(fileBytesOrMissing(statePath) == stateBytes);
                if (app) {
                    EXPECT_EQ(bookRows(), rowsWithoutTheProject) << "nothing is added for a project that did not open";
                }
                ++told;
            } else {
                // Whole: every cable with its mark, type and diameter, and the change unsaved;
                // each row it uses once in the books.
                ASSERT_EQ(open.size(), 1);
                EXPECT_EQ(reopenedCables(*open.front()->GetProject()), expected);
                EXPECT_TRUE(open.front()->IsModified());
                for (const UserReferenceRows::Mark& mark : readFaultMarks) {
                    EXPECT_EQ(numberOf(*app->GetStorage(),
                                  QStringLiteral("select count(*) as n from MarksCables where Name = '%1' and Veins = '%2'")
                                      .arg(QString::fromUtf8(mark.name), QString::fromUtf8(mark.veins))),
                        1)
                        << mark.name;
                }
                for (const auto& [type, color] : readFaultTypes) {
                    EXPECT_EQ(numberOf(*app->GetStorage(),
                                  QStringLiteral("select count(*) as n from CablesTypes where Name = '%1'").arg(type)),
                        1)
                        << type.toStdString();
                }
                ++whole;
            }
            if (app)
                endRun();
            putStateFileBack();
        }
    }
    // The cases reach both ends: faults the reopening meets, and a start whose reads all pass.
    EXPECT_GT(told, 0);
    EXPECT_GT(whole, 0);
}

} // namespace

TEST_F(StateFileReadFault, EachFailedReadOfTheReopeningIsToldOrTheProjectOpensWhole)
{
    eachFailedReadOfTheReopening();
}

TEST_F(StateFileReadFaultWhileRowsAreAdded, EachFailedReadOfTheReopeningIsToldAddingNothingOrTheProjectOpensWhole)
{
    eachFailedReadOfTheReopening();
}
