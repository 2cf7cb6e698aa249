// What a person types on the project page is kept by the state file: through the auto-save,
// at exit, and told when the file cannot be written.
#include "SettingsPageFixture.h"

#include "app/CDRNApp.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "support/FileBytes.h"
#include "support/UserActions.h"
#include "ui/views/CProjectSettingsForm.h"
#include "ui/views/ProjectTreeNodes.h"
#include "xml/state/CDRNXMLDUMPio.h"
#include "xml/state/StateFile.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QXmlStreamReader>

#include <sys/resource.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Form = CProjectSettingsForm;

const QStringList exitProgram { QStringLiteral("Система"), QStringLiteral("Выход") };

/// A field of the project page, what a person types into it and the attribute of the state
/// file's project element that keeps it.
struct Field {
    int id;
    const char* typed;
    const char* attribute;
};

const Field fields[] = {
    { Form::ResponsibleEdit, "Кузнецова Е.П.", "responsible" },
    { Form::InstituteEdit, "АО «Гипрокабель», г. Санкт-Петербург", "institute" },
    { Form::FirstRoleEdit + 1, "Петров П.П.", "developer" },
    { Form::FirstRoleEdit + 2, "Проверил", "tester_lbl" },
    { Form::FirstRoleEdit + 3, "Сидорова А.В.", "tester" },
    { Form::FirstRoleEdit + 5, "Ёлкин", "tcontroller" },
    { Form::FirstRoleEdit + 7, "Ахметов Р.Ш.", "ncontroller" },
    { Form::FirstRoleEdit + 9, "Иванов-Петров И.И.", "approver" },
};

/// While it lives no file of the process can grow beyond `bytes`: a disk without room for
/// more. A write past it fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
};

/// The project window the program opened with, its project page shown before any node of
/// the tree was chosen, and one transit.
class TypedValuesKeptTest : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(page()) << "a project window opens with its project page";
        ASSERT_EQ(page()->GetProject(), project);
        transit = document->CreateNewTransit();
        ASSERT_TRUE(transit && document->RenameTransit(transit, QStringLiteral("Ввод К-12 (палуба 3)")));
        document->RefreshProjectTree(false);
        ASSERT_TRUE(page());
    }

    Form* page() const { return findView<Form>(); }
    QLineEdit* edit(int id) const { return control<QLineEdit>(page(), id); }

    /// What a person types into `field`, told apart by `suffix`.
    static QString typed(const Field& field, const QString& suffix)
    {
        return QString::fromUtf8(field.typed) + suffix;
    }

    /// Types every field (its text with `suffix`), leaving each with Tab, and `reserve`.
    void typeEveryField(const QString& suffix = QString(), const QString& reserve = QStringLiteral("12.5"))
    {
        for (const Field& field : fields) {
            retype(edit(field.id), typed(field, suffix));
            QTest::keyClick(edit(field.id), Qt::Key_Tab);
        }
        retype(control<QComboBox>(page(), Form::ReserveCombo), reserve);
        QTest::keyClick(control<QComboBox>(page(), Form::ReserveCombo), Qt::Key_Tab);
    }

    QString statePath() const { return stateFolder() + StateFile::fileName(project->GetUid()); }

    /// Runs one auto-save round on a thread of its own, serving the UI thread's events as it
    /// asks them until the round is over, then delivers what it handed to the UI thread.
    void autoSaveRoundWhileServingEvents()
    {
        std::atomic<bool> done{false};
        std::thread round([&] {
            app->AutoSaveRound(stateFolder());
            done = true;
            // Wakes the wait below, should the round have handed nothing to the UI thread.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        round.join();
        QCoreApplication::sendPostedEvents();
    }

    /// The attributes of the state file's project element, read by a reader of its own.
    QXmlStreamAttributes stateAttributes() const
    {
        QFile file(statePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QXmlStreamReader reader(&file);
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("project"))
                return reader.attributes();
        }
        return {};
    }

    /// Whether the state file keeps `text` for `attribute`.
    bool stateHas(const char* attribute, const QString& text) const
    {
        return stateAttributes().value(QLatin1String(attribute)) == text;
    }

    /// Lets the auto-save run every few milliseconds until the state file keeps every value
    /// typeEveryField(`suffix`, `reserve`) typed; false when it does not within a generous
    /// time.
    bool autoSaveKeepsEveryField(const QString& suffix, const QString& reserve)
    {
        app->StopAutoSave();
        app->StartAutoSave(5ms);
        const bool kept = QTest::qWaitFor([&] {
            for (const Field& field : fields) {
                if (!stateHas(field.attribute, typed(field, suffix)))
                    return false;
            }
            return stateHas("project_packing_plan_reserve", reserve);
        }, 10000);
        app->StopAutoSave();
        return kept;
    }

    CJBSTransit* transit = nullptr;
};

TEST_F(TypedValuesKeptTest, WhatIsTypedReachesTheStateFileWhetherAnotherNodeIsClickedOrThePageStays)
{
    struct Case {
        const char* what;
        bool clickAnotherNode;
        const char* suffix;
        const char* reserve;
    };
    // First on the page the window opened with, then on the one the project's node shows.
    const Case cases[] = { { "another node is clicked", true, "", "12.5" },
        { "the page stays", false, " (изм. 2)", "33.3" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString suffix = QString::fromUtf8(c.suffix);
        const QString reserve = QString::fromUtf8(c.reserve);
        typeEveryField(suffix, reserve);
        if (c.clickAnotherNode)
            clickNode(ProjectTreeNodes::TransitNode, transit);
        EXPECT_TRUE(autoSaveKeepsEveryField(suffix, reserve))
            << stateAttributes().value(QLatin1String("responsible")).toString().toStdString();
        EXPECT_TRUE(prompts.messages().isEmpty());
        clickProjectNode();
        ASSERT_TRUE(page());
    }
}

TEST_F(TypedValuesKeptTest, ARoundFindsAnUnchangedProjectInItsFileAndWritesAChangedOneWhole)
{
    app->StopAutoSave();
    autoSaveRoundWhileServingEvents();
    // The file's time set back: a round that wrote the file would give it the time of now.
    const QDateTime longAgo(QDate(2001, 1, 1), QTime(0, 0));
    {
        QFile file(statePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    autoSaveRoundWhileServingEvents();
    EXPECT_EQ(QFileInfo(statePath()).lastModified(), longAgo) << "the file holds the project already";

    // Typed on the page, kept by the next round: the file is the whole project again.
    retype(edit(Form::ResponsibleEdit), QStringLiteral("Кузнецова Е.П."));
    autoSaveRoundWhileServingEvents();
    EXPECT_NE(QFileInfo(statePath()).lastModified(), longAgo);
    EXPECT_EQ(fileBytesOrMissing(statePath()), document->TakeStateText().text.joined());
    QBuffer whole;
    ASSERT_TRUE(whole.open(QIODevice::WriteOnly));
    ASSERT_TRUE(CDRNXMLDUMPio(app->GetStorage()).SaveDump(*project, whole));
    EXPECT_EQ(fileBytesOrMissing(statePath()), whole.data());

    // A file gone meanwhile is written again, unchanged as the project is.
    ASSERT_TRUE(QFile::remove(statePath()));
    autoSaveRoundWhileServingEvents();
    EXPECT_EQ(fileBytesOrMissing(statePath()), whole.data());
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(TypedValuesKeptTest, WhatIsTypedIsThereAfterExitAndTheNextStart)
{
    typeEveryField();
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), exitProgram));
    EXPECT_TRUE(prompts.messages().isEmpty()) << "nothing is asked at exit";
    quit(std::move(app));

    restart();
    SettingsPageFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    clickProjectNode();
    ASSERT_TRUE(page());
    for (const Field& field : fields)
        EXPECT_EQ(edit(field.id)->text(), QString::fromUtf8(field.typed)) << field.attribute;
    EXPECT_EQ(project->GetAuxText(), QString::fromUtf8(fields[1].typed));
    EXPECT_DOUBLE_EQ(project->GetPackingPlanReserve(), 12.5);
}

TEST_F(TypedValuesKeptTest, AStateFileWithoutRoomIsToldOnceRetriedAndTheOlderOneStays)
{
    retype(edit(Form::InstituteEdit), QStringLiteral("НИИ-1"));
    ASSERT_TRUE(document->WriteStateFile(stateFolder()));
    const QByteArray older = [&] {
        QFile file(statePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(older.isEmpty());
    const QString longer = QStringLiteral("Проектный институт «Гипрокабель-Север», отдел кабельных проходок, г. Мурманск");
    retype(edit(Form::InstituteEdit), longer);

    // No room for the new file: told once, with the reason, however many rounds try.
    {
        const FileSizeLimit noRoom(older.size());
        prompts.answerMessage(MessageService::Answer::Ok);
        app->StopAutoSave();
        app->StartAutoSave(5ms);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.messages().isEmpty(); }, 10000));
        QTest::qWait(300);
        app->StopAutoSave();
    }
    ASSERT_EQ(prompts.messages().size(), 1);
    const ScriptedPrompts::Message& told = prompts.messages().front();
    EXPECT_EQ(told.icon, MessageService::Icon::Exclamation);
    EXPECT_TRUE(told.text.contains(project->GetName())) << told.text.toStdString();
    // The kind of fault in the user's words before the system's.
    EXPECT_TRUE(told.text.contains(StringTable::text(247) + QStringLiteral(" (") + stateFolder()))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(qt_error_string(EFBIG))) << told.text.toStdString();
    QFile kept(statePath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), older);
    EXPECT_FALSE(QFile::exists(StateFile::temporaryPath(statePath())));

    // With room again the next round writes it.
    app->StartAutoSave(5ms);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stateHas("institute", longer); }, 10000));
    app->StopAutoSave();

    // A later change that the exit cannot write: told at exit, and the next start opens the
    // file written before.
    retype(edit(Form::ResponsibleEdit), QStringLiteral("Кузнецова Е.П."));
    {
        const FileSizeLimit noRoom(QFile(statePath()).size());
        prompts.answerMessage(MessageService::Answer::Ok);
        ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), exitProgram));
    }
    ASSERT_EQ(prompts.messages().size(), 2);
    const QString exitText = prompts.messages().back().text;
    EXPECT_TRUE(exitText.startsWith(StringTable::text(172).section(QLatin1Char('%'), 0, 0))) << exitText.toStdString();
    EXPECT_TRUE(exitText.contains(StringTable::text(247) + QStringLiteral(" (") + stateFolder()))
        << exitText.toStdString();
    EXPECT_TRUE(exitText.contains(qt_error_string(EFBIG))) << exitText.toStdString();
    quit(std::move(app));

    restart();
    SettingsPageFixture::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(project->GetAuxText(), longer);
    EXPECT_TRUE(project->GetResponsible().isEmpty());
}

TEST_F(TypedValuesKeptTest, AnExitOnAFullDiskTellsOnlyThatTheLatestChangesWereNotKept)
{
    ASSERT_TRUE(document->WriteStateFile(stateFolder()));
    retype(edit(Form::InstituteEdit), QStringLiteral("Проектный институт «Гипрокабель-Север», г. Мурманск"));
    {
        const FileSizeLimit noRoom(QFile(statePath()).size());
        // The exit's message stays open while the person reads it, and an auto-save round
        // runs meanwhile, failing as the exit's own write failed.
        app->StopAutoSave();
        prompts.holdMessagesOpen([&] { autoSaveRoundWhileServingEvents(); });
        prompts.answerMessage(MessageService::Answer::Ok);
        ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), exitProgram));
        quit(std::move(app));
    }
    ASSERT_EQ(prompts.messages().size(), 1);
    const QString told = prompts.messages().front().text;
    EXPECT_TRUE(told.startsWith(StringTable::text(172).section(QLatin1Char('%'), 0, 0))) << told.toStdString();
    EXPECT_TRUE(told.contains(qt_error_string(EFBIG))) << told.toStdString();
}

} // namespace
