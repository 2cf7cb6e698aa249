// The update check against a web server on 127.0.0.1, and the notice it opens.
#include "app/UpdateCheck.h"

#include "AppSandbox.h"
#include "support/QStringPrinter.h"
#include "support/UiSnapshot.h"
#include "ui/controls/CHyperLink.h"
#include "ui/dialogs/CUpdateDlg.h"

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The tests compare this as plain text with the notice's link, and the start-up test stores it in
// the settings.
const QString downloadAddress = QStringLiteral("https://updates.example.org/kvx/kvx-setup.zip");

/// A web server on 127.0.0.1 that keeps the bytes of every request and answers each with
/// `reply`, or never answers when `reply` is empty.
class LoopbackServer {
public:
    explicit LoopbackServer(QByteArray reply)
        : m_reply(std::move(reply))
    {
        // With no port given, the system picks a free one, which address() reads back. A
        // constructor cannot use ASSERT_TRUE, as that macro returns a value, so a failed listen is
        // only recorded.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        // These handlers run only while an event loop turns, such as inside QSignalSpy::wait, so
        // `requests` stays empty until a test waits or processes events.
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { read(socket); });
        });
    }

    QUrl address(const QString& path = QStringLiteral("/kvx/check_exec.php")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    /// Stops listening: the address then has nothing behind it.
    void close() { m_server.close(); }

    // One entry per request whose header block has ended, in order of completion.
    QList<QByteArray> requests;

private:
    // A request may arrive in several pieces, so the bytes are gathered per socket until the blank
    // line that ends the headers. A body is not waited for, which suits the empty POST expected
    // here.
    void read(QTcpSocket* socket)
    {
        QByteArray& request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // Recorded before the empty-reply return, so that a request left unanswered is counted
        // too.
        requests.append(request);
        request.clear();
        // The connection stays open without an answer, so the check has to run into its own
        // timeout.
        if (m_reply.isEmpty())
            return;
        socket->write(m_reply);
        // Qt sends the bytes still waiting to be written before it closes the connection.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_reply;
    QMap<QTcpSocket*, QByteArray> m_pending;
};

// Each line in `headers` must bring its own "\r\n"; without it, the line would run into
// Content-Length. The zero length tells the client that no body follows.
QByteArray reply(const QByteArray& status, const QByteArray& headers = QByteArray())
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: 0\r\nConnection: close\r\n\r\n";
}

/// The update notices open now, closed once they have been looked at.
QList<CUpdateDlg*> openNotices()
{
    QList<CUpdateDlg*> notices;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // A closed notice can remain among the top-level widgets until it is deleted, so only
        // visible ones count.
        if (auto* notice = qobject_cast<CUpdateDlg*>(window); notice && notice->isVisible())
            notices.append(notice);
    }
    return notices;
}

void closeNotices()
{
    for (CUpdateDlg* notice : openNotices())
        notice->close();
    // Deletions put off with deleteLater are carried out now, so that no closed notice lasts into
    // the next case.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// Runs a check of `installed` against the server at `address` to its end; a server that has
/// not answered within `timeout` has given no answer.
void runCheck(const QUrl& address, const QString& installed, std::chrono::milliseconds timeout = 10s)
{
    UpdateCheck check(address, downloadAddress, installed, timeout);
    // The spy is connected before start(), but wait() needs a signal emitted after it begins, so
    // the check must finish from the event loop and not within start().
    QSignalSpy finished(&check, &UpdateCheck::finished);
    ASSERT_TRUE(check.start());
    // Longer than the default timeout of 10 s, so a silent server ends the check before the wait
    // gives up. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(finished.wait(20000));
}

} // namespace

TEST(UpdateCheck, TheNoticeOpensExactlyWhenTheServerNamesAnotherVersion)
{
    struct Case {
        const char* what;
        QString installed;
        QByteArray reply;
        QString offered;
    };
    // An older version is offered as well, since the rule is difference and not order. "2, 0, 1"
    // equals "2.0.1" once commas and blanks are put aside. The 404 reply names a differing version
    // on purpose: only its status keeps the notice shut.
    const Case cases[] = {
        { "a newer version, the header in lower case", QStringLiteral("2, 0, 23"),
            reply("200 OK", "kvx-version: 2.0.24\r\n"), QStringLiteral("2.0.24") },
        { "an older version", QStringLiteral("2, 0, 23"), reply("200 OK", "KVX-Version: 1.9.5\r\n"),
            QStringLiteral("1.9.5") },
        { "the same version written with commas and blanks", QStringLiteral("2, 0, 1"),
            reply("200 OK", "KVX-Version: 2.0.1\r\n"), QString() },
        { "not found", QStringLiteral("2, 0, 23"), reply("404 Not Found", "KVX-Version: 2.0.24\r\n"), QString() },
        { "no version header", QStringLiteral("2, 0, 23"), reply("200 OK", "Server: test\r\n"), QString() },
        { "no answer", QStringLiteral("2, 0, 23"), QByteArray(), QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer server(c.reply);
        // A short wait for the server that never answers; the others get the time a loaded
        // machine needs.
        runCheck(server.address(), c.installed, c.reply.isEmpty() ? 300ms : 10s);
        const QList<CUpdateDlg*> notices = openNotices();
        // An empty `offered` stands for no notice. The ASSERT also keeps a wrong count from
        // reaching the checks below.
        ASSERT_EQ(notices.size(), c.offered.isEmpty() ? 0 : 1);
        if (!notices.isEmpty()) {
            // The installed version is written out as 2.0.23 because both offering cases use "2,
            // 0, 23"; a case with another one would need its own text here.
            EXPECT_EQ(notices[0]->textLabel()->text(),
                QStringLiteral("Доступно обновление системы. Ваша текущая версия 2.0.23. Для загрузки новой версии ")
                    + c.offered + QStringLiteral(" используйте следующую ссылку:"));
            EXPECT_EQ(notices[0]->link()->text(), downloadAddress);
            EXPECT_EQ(notices[0]->link()->GetTarget(), downloadAddress);
            saveUiSnapshot(notices[0], QStringLiteral("update-notice"));
        }
        closeNotices();
    }
}

TEST(UpdateCheck, TheRequestIsAnEmptyPostNamingTheInstalledVersion)
{
    LoopbackServer server(reply("200 OK"));
    runCheck(server.address(), QStringLiteral("2, 0, 23"));
    // Stops the test before front() is called on an empty list.
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray request = server.requests.front();
    EXPECT_TRUE(request.startsWith("POST /kvx/check_exec.php HTTP/1.1\r\n")) << request.toStdString();
    // The leading line break pins the name to the start of a header line. The installed "2, 0, 23"
    // goes out as 2.0.23.
    EXPECT_TRUE(request.contains("\r\nCurrent_Version: 2.0.23\r\n")) << request.toStdString();
    EXPECT_TRUE(request.contains("\r\nContent-Length: 0\r\n")) << request.toStdString();
    // Nothing follows the blank line, so no body arrived with the headers.
    EXPECT_TRUE(request.endsWith("\r\n\r\n")) << request.toStdString();
}

TEST(UpdateCheck, ARedirectionIsNotFollowedAndAMissingServerIsSilent)
{
    LoopbackServer server { QByteArray() };
    // The 302 leads to `server`, which would record a followed request, and carries a differing
    // version that must not be offered either.
    LoopbackServer redirecting(
        reply("302 Found", "Location: " + server.address().toEncoded() + "\r\nKVX-Version: 2.0.24\r\n"));
    runCheck(redirecting.address(), QStringLiteral("2, 0, 23"));
    EXPECT_EQ(redirecting.requests.size(), 1);
    EXPECT_TRUE(server.requests.isEmpty());

    server.close();
    runCheck(server.address(), QStringLiteral("2, 0, 23"));
    // No notice was closed in between, so this covers the redirected check as well as the one
    // after close().
    EXPECT_TRUE(openNotices().isEmpty());
}

TEST(UpdateCheck, NothingIsSentWithoutBothAddressesAndAVersion)
{
    LoopbackServer server(reply("200 OK", "KVX-Version: 2.0.24\r\n"));
    struct Case {
        const char* what;
        QUrl address;
        QString download;
        QString installed;
    };
    // Each case spoils one argument and keeps the other two usable, so a refusal can be traced to
    // that argument. The blank version shows that a string of spaces counts as none.
    const Case cases[] = {
        { "no server", QUrl(), downloadAddress, QStringLiteral("2, 0, 23") },
        { "an address that is not HTTP", QUrl(QStringLiteral("ftp://127.0.0.1/kvx")), downloadAddress,
            QStringLiteral("2, 0, 23") },
        { "no download address", server.address(), QString(), QStringLiteral("2, 0, 23") },
        { "no version", server.address(), downloadAddress, QStringLiteral(" ") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateCheck check(c.address, c.download, c.installed);
        EXPECT_FALSE(check.start());
    }
    // Gives the server a chance to take in a connection, had one been started; without it the
    // empty list would prove little.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(UpdateCheck, StartUpAsksTheServerOfTheSettingsWithoutWaitingForIt)
{
    SharedDatabase::make();
    Sandbox sandbox;
    SharedDatabase::installInto(sandbox);
    {
        std::unique_ptr<CDRNApp> app = sandbox.start({ QStringLiteral("kvx"), QStringLiteral("/s") });
        ASSERT_TRUE(app);
        EXPECT_EQ(app->GetUpdateCheck(), nullptr) << "no server in the settings: nothing sent";
        quit(std::move(app));
    }
    LoopbackServer server(reply("200 OK", "KVX-Version: 2.1.0\r\n"));
    {
        // The block matters: QSettings writes its pending values when destroyed, so they are
        // stored before the second start reads them.
        QSettings profile(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Nerith"), QStringLiteral("KVX"));
        profile.setValue(QStringLiteral("Common/UpdateCheckAddress"), server.address().toString());
        profile.setValue(QStringLiteral("Common/UpdateDownloadAddress"), downloadAddress);
    }
    std::unique_ptr<CDRNApp> app = sandbox.start({ QStringLiteral("kvx"), QStringLiteral("/s") });
    ASSERT_TRUE(app && app->GetUpdateCheck());
    // Start-up is over before the server was read.
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(openNotices().isEmpty());
    // Connecting the spy this late works because the check is still under way; the event loop
    // first brings the request to the server inside the wait below.
    QSignalSpy finished(app->GetUpdateCheck(), &UpdateCheck::finished);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(openNotices().size(), 1);
    closeNotices();
    quit(std::move(app));
    SharedDatabase::release();
}
