/*
 * Ties the program's lifetime together: the constructor registers the single application object,
 * Run() drives Qt's event loop, and the destructor takes documents, main window and templates down
 * in that order. Document requests go to the templates; opening a file or a new document uses the
 * first one registered, so registration order matters. The settings profile is opened on first
 * use, from the company and application names held at that moment.
 */
#include "fw/CWinApp.h"

#include "fw/CFrameWnd.h"
#include "fw/CMultiDocTemplate.h"
#include "fw/CommandIds.h"
#include "fw/DeferredDelete.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QSettings>

namespace fw {

namespace {

CWinApp*& currentApp()
{
    static CWinApp* app = nullptr;
    return app;
}

QString profileKey(const QString& section, const QString& entry)
{
    return section + QLatin1Char('/') + entry;
}

/// "-x..." or "/x" with no further '/' that names no file: "/s" is a switch, a path is not.
bool isSwitch(const QString& argument)
{
    if (argument.startsWith(QLatin1Char('-')))
        return true;
    // The last '/' of "/home/a" is at 5, so it is a path; "/a" is one only when such a file
    // exists.
    return argument.startsWith(QLatin1Char('/')) && argument.lastIndexOf(QLatin1Char('/')) == 0
        && !QFileInfo::exists(argument);
}

} // namespace

CWinApp::CWinApp(const QString& appName)
    : m_appName(appName)
{
    currentApp() = this;
    // Message boxes carry the application's name as their title.
    QCoreApplication::setApplicationName(appName);
    addCommand(IdAppExit, [this] { OnAppExit(); });
}

CWinApp::~CWinApp()
{
    CloseAllDocuments(true);
    // Closing the documents may already have deleted the window; the QPointer is then null and the
    // delete does nothing.
    delete m_mainWnd.data();
    m_templates.clear();
    // What closing left for the event loop goes now, while the application still exists.
    flushDeferredDeletes();
    // Cleared last, so that instance() still answers while the windows and documents go.
    if (currentApp() == this)
        currentApp() = nullptr;
}

CWinApp* CWinApp::instance()
{
    return currentApp();
}

int CWinApp::Run()
{
    // Idle work runs once the events that came in are done, as the loop is about to wait for
    // the next ones: never while nothing happens.
    const QMetaObject::Connection idle = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [this] { OnIdle(0); });
    QApplication::exec();
    // The lambda holds `this` and the connection has no context object to end it, so it must not
    // outlive the loop.
    QObject::disconnect(idle);
    return ExitInstance();
}

bool CWinApp::OnIdle(long)
{
    if (m_mainWnd)
        m_mainWnd->OnIdleUpdateCmdUI();
    return false;
}

void CWinApp::SetRegistryKey(const QString& company)
{
    m_company = company;
    // Destroying the old QSettings writes its pending changes; the next profile() call opens one
    // under the new company.
    m_profile.reset();
}

QSettings& CWinApp::profile()
{
    if (!m_profile)
        m_profile = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, m_company, m_appName);
    return *m_profile;
}

int CWinApp::GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    // A missing entry and a text such as "abc" both leave `ok` false, so a stored 0 stays distinct
    // from no number.
    bool ok = false;
    const int value = profile().value(profileKey(section, entry)).toInt(&ok);
    return ok ? value : defaultValue;
}

QString CWinApp::GetProfileString(const QString& section, const QString& entry, const QString& defaultValue)
{
    return profile().value(profileKey(section, entry), defaultValue).toString();
}

bool CWinApp::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    profile().setValue(profileKey(section, entry), value);
    // QSettings stores the value later, so the result tells whether the profile can be written,
    // not that it has been.
    return profile().isWritable();
}

bool CWinApp::WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    profile().setValue(profileKey(section, entry), value);
    return profile().isWritable();
}

void CWinApp::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
}

std::vector<CMultiDocTemplate*> CWinApp::docTemplates() const
{
    std::vector<CMultiDocTemplate*> templates;
    for (const auto& docTemplate : m_templates)
        templates.push_back(docTemplate.get());
    return templates;
}

void CWinApp::SetMainWnd(std::unique_ptr<CFrameWnd> frame)
{
    // The old window goes before the new one is stored. A QPointer does not own, hence the
    // explicit deletes here and in the destructor.
    delete m_mainWnd.data();
    m_mainWnd = frame.release();
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(QString());
}

bool CWinApp::ProcessShellCommand(const QStringList& arguments)
{
    if (m_templates.empty())
        return false;
    for (const QString& argument : arguments.mid(1)) {
        if (isSwitch(argument))
            continue;
        // Returns at the first file: of "-x a.dat b.dat" only a.dat is opened.
        return m_templates.front()->OpenDocumentFile(argument) != nullptr;
    }
    return m_templates.front()->OpenDocumentFile(QString()) != nullptr;
}

bool CWinApp::SaveAllModified()
{
    for (const auto& docTemplate : m_templates) {
        // The first refusal ends the round, and later templates are not asked.
        if (!docTemplate->SaveAllModified())
            return false;
    }
    return true;
}

void CWinApp::CloseAllDocuments(bool endSession)
{
    for (const auto& docTemplate : m_templates)
        docTemplate->CloseAllDocuments(endSession);
}

void CWinApp::OnAppExit()
{
    // close() sends a close event, which the window can refuse; the program then goes on.
    if (m_mainWnd)
        m_mainWnd->close();
}

} // namespace fw
