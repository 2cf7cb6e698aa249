// The wait cursor of a save, as the window system shows it under a window manager.
#include "AppSandbox.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "fw/CFrameWnd.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "support/ScriptedDialogs.h"
#include "support/ShownCursor.h"
#include "support/WindowManagerScreen.h"
#include "ui/dialogs/CSaveProjectDlg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>

namespace {

/// Set for the child process of the test below.
constexpr char waitCursorChildVariable[] = "KVX_WAIT_CURSOR_CHILD";

/// The cursor the display showed at the first row an engine connection wrote while armed.
namespace FirstWrite {
bool armed = false;
std::optional<QImage> cursor;

void written(void*, int, const char*, const char*, sqlite3_int64)
{
    if (armed && !cursor)
        cursor = shownCursor();
}

int hookConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_update_hook(db, &written, nullptr);
    return SQLITE_OK;
}
} // namespace FirstWrite

} // namespace

// Under a window manager, a person's Ctrl+S on a project of journal-like transits: at the
// save's first database write the display already shows the wait cursor over the window.
TEST(WaitCursorTest, TheSaveShowsTheWaitCursorBeforeItsFirstDatabaseWrite)
{
    const WindowManagerScreen screen(QSize(1280, 1024));
    ASSERT_TRUE(screen.ready()) << screen.failure().toStdString();
    QProcessEnvironment environment = screen.environment();
    // The cursors of the display's own font, each one picture: a themed wait cursor is a film.
    environment.insert(QStringLiteral("XCURSOR_PATH"), QStringLiteral("/nonexistent"));
    const QString output = runChildTests(environment, waitCursorChildVariable, "WaitCursorChild");
    static const QRegularExpression told(
        QStringLiteral("the wait cursor differs from the one before (\\d); shown at the save's first write (\\d)"));
    const QRegularExpressionMatch shown = told.match(output);
    ASSERT_TRUE(shown.hasMatch()) << output.toStdString();
    ASSERT_EQ(shown.captured(1), QStringLiteral("1")) << "the two cursors cannot be told apart";
    EXPECT_EQ(shown.captured(2), QStringLiteral("1")) << output.toStdString();
}

/// The child of the test above: starts the program on the display, makes a project and saves
/// it with Ctrl+S, and tells whether the display showed the wait cursor at the save's first
/// write.
TEST(WaitCursorChild, TellsTheCursorShownAtTheSavesFirstWrite)
{
    if (!qEnvironmentVariableIsSet(waitCursorChildVariable))
        GTEST_SKIP() << "run by TheSaveShowsTheWaitCursorBeforeItsFirstDatabaseWrite";
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(FirstWrite::hookConnection));
    withStartedProgram([](CDRNApp& app, QWidget& shown) {
        QWidget* window = &shown;
        CDRNDoc* document = app.GetActiveDocument();
        ASSERT_TRUE(document);
        // Transits of a cable journal: Cyrillic numbers, diameters to a tenth of a millimetre.
        CJBSProject& project = *document->GetProject();
        std::mt19937 random(140);
        std::uniform_int_distribution<int> cablesOfTransit(3, 12);
        std::uniform_int_distribution<int> tenths(60, 560);
        for (int t = 1; t <= 60; ++t) {
            CJBSTransit* transit = project.NewTransit();
            transit->SetName(QStringLiteral("Проход ПР-%1, отм. +%2.400").arg(t).arg(t % 9));
            for (int c = cablesOfTransit(random); c > 0; --c) {
                CJBSProjectCablePipe* cable = project.NewCablePipe();
                cable->SetJournalId(QStringLiteral("%1-КЛ-%2").arg(t).arg(c));
                cable->SetDiameter(tenths(random) / 10.0);
                transit->AddCablePipe(cable);
            }
        }
        // The pointer rests on the window; the pictures of the cursor shown there and of the
        // wait cursor.
        QCursor::setPos(window->mapToGlobal(window->rect().center()));
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->rect().contains(window->mapFromGlobal(QCursor::pos())); }));
        const QImage before = shownCursor();
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        QImage wait;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            wait = shownCursor();
            return wait != before;
        }));
        QGuiApplication::restoreOverrideCursor();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownCursor() == before; }));

        // Stored once under its name, changed, then saved with Ctrl+S.
        ScriptedDialogs dialogs;
        dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
            dialog.nameEdit()->setText(QStringLiteral("Котельная №2, кабельные проходки"));
            dialog.OnOK();
        });
        QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(document->IsModified());
        project.GetTransits().GetAt(0)->SetName(QStringLiteral("Проход ПР-1а, отм. +1.400"));
        document->SetModifiedAndRefresh(true, project.GetTransits().GetAt(0));
        FirstWrite::armed = true;
        QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        FirstWrite::armed = false;
        EXPECT_FALSE(document->IsModified());
        std::printf("the wait cursor differs from the one before %d; shown at the save's first write %d\n",
                    wait != before ? 1 : 0, FirstWrite::cursor == wait ? 1 : 0);
        std::fflush(stdout);
    });
}
