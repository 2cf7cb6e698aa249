#include "support/WindowManagerScreen.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace {

/// How long the display and the window manager may take to start on a busy machine.
constexpr int startMilliseconds = 60000;

} // namespace

WindowManagerScreen::WindowManagerScreen(QSize size)
{
    if (!m_folder.isValid())
        m_failure = QStringLiteral("no temporary folder");
    else if (startDisplay(size))
        startWindowManager();
}

WindowManagerScreen::~WindowManagerScreen()
{
    for (QProcess* process : { &m_windowManager, &m_display }) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000))
            process->kill();
        process->waitForFinished();
    }
}

QProcessEnvironment WindowManagerScreen::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    // The display has no desktop session around it, so no session bus either.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    return environment;
}

bool WindowManagerScreen::startDisplay(QSize size)
{
    // The server picks a free display and tells its number on its output.
    m_display.start(QStringLiteral("Xvfb"),
                    { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                      QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()) });
    const QDeadlineTimer deadline(startMilliseconds);
    while (!m_display.canReadLine() && m_display.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    const QString number = QString::fromLatin1(m_display.readLine()).trimmed();
    if (number.isEmpty()) {
        m_failure = QStringLiteral("Xvfb did not start: %1").arg(m_display.errorString());
        return false;
    }
    m_name = QLatin1Char(':') + number;
    return true;
}

bool WindowManagerScreen::startWindowManager()
{
    // Its settings and theme are those it ships with, none of the user's; it tells that it
    // frames windows by making a file.
    const QString managing = m_folder.filePath(QStringLiteral("managing"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("HOME"), m_folder.path());
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(QStringLiteral("openbox"),
                          { QStringLiteral("--startup"), QStringLiteral("touch %1").arg(managing) });
    const QDeadlineTimer deadline(startMilliseconds);
    while (!QFileInfo::exists(managing) && m_windowManager.state() != QProcess::NotRunning && !deadline.hasExpired())
        QThread::msleep(20);
    if (QFileInfo::exists(managing))
        return true;
    m_failure = QStringLiteral("openbox did not start: %1").arg(m_windowManager.errorString());
    return false;
}
