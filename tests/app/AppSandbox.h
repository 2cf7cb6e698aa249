#ifndef KVX_TESTS_APP_APPSANDBOX_H
#define KVX_TESTS_APP_APPSANDBOX_H

#include "app/CDRNApp.h"
#include "support/TempKvxHome.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

/// Points the user and system settings profiles into `folder` (ending in '/').
void setSettingsFolder(const QString& folder);

/// Makes an empty form the page of every page type of the right pane: project windows need
/// one, and the program's pages are not the concern of these tests.
void registerBlankPages();

/// Prepares an application before its start.
using Preparation = std::function<void(CDRNApp&)>;

/// A program folder and settings profile of its own, with a socket of its own for the
/// single-instance check; the previous settings folder comes back afterwards.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    QString path() const { return m_home.path(); }
    QString databasePath() const { return path() + QStringLiteral("data/data.mdb"); }

    /// A started application, null when start-up ended it.
    std::unique_ptr<CDRNApp> start(const QStringList& arguments, const Preparation& prepare = {}) const;

private:
    QString m_outerSettings;
    TempKvxHome m_home;
};

/// Puts a copy of the database file `database` into the program folder of `sandbox`.
void installDatabase(const Sandbox& sandbox, const QString& database);

/// Ends `app` as the program ends: the event loop is over, then shut-down.
void quit(std::unique_ptr<CDRNApp> app);

/// Starts the program without splash screen in a sandbox of its own, on a copy of the
/// database that SharedDatabase makes, runs `work` once the main window shows, and ends the
/// program as it ends.
void withStartedProgram(const std::function<void(CDRNApp& app, QWidget& window)>& work);

/// Runs the tests of this test program whose names begin with `suite` and a dot in a process
/// of its own, with `environment` and the variable `childVariable` set (the tests skip
/// without it); what the process wrote. The calling test fails when the process does not end
/// within four minutes or ends failed.
QString runChildTests(QProcessEnvironment environment, const char* childVariable, const char* suite);

/// A database made by a first start, once for each build of the test program (BuildCache),
/// so that later starts need not build the catalogue again.
namespace SharedDatabase {
/// Makes the database (in SetUpTestSuite).
void make();
/// Forgets it (in TearDownTestSuite).
void release();
/// Puts a copy into the program folder of `sandbox`.
void installInto(const Sandbox& sandbox);
} // namespace SharedDatabase

#endif
