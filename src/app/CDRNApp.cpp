#include "app/CDRNApp.h"

#include "app/AppSettings.h"
#include "app/CMainFrame.h"
#include "app/RightPanePages.h"
#include "app/SingleInstance.h"
#include "cad/graphic/CadLibrary.h"
#include "catalogue/CatalogueCaches.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/DatabaseLifeCycle.h"
#include "persistence/DatabaseTransitMapper.h"
#include "platform/ProgramFolder.h"
#include "ui/controls/CSplashScreen.h"
#include "ui/dialogs/CDeleteProjectDlg.h"
#include "ui/views/CEmptyPage.h"

#include <optional>

namespace {

const QString programName = QStringLiteral("KVX");
const QString registryCompany = QStringLiteral("Nerith");
const QString noSplashSwitch = QStringLiteral("/s");
const int deleteProjectsCommand = 11740;

/// Whether any argument contains "/s" (case-sensitive): a longer option such as "/silent"
/// suppresses the splash screen too.
bool isSplashSuppressed(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' ')).contains(noSplashSwitch);
}

} // namespace

CDRNApp::CDRNApp(QStringList arguments, QString instanceSocket)
    : fw::CWinApp(programName)
    , m_arguments(std::move(arguments))
    , m_instanceSocket(std::move(instanceSocket))
{
    installCatalogueServices(m_storage);
    addCommand(deleteProjectsCommand, [this] { OnDeleteProjects(); });
}

CDRNApp::~CDRNApp()
{
    // Windows and documents go before the database they may still read.
    CloseAllDocuments(true);
    SetMainWnd(nullptr);
}

QString CDRNApp::defaultInstanceSocket()
{
    return SingleInstance::defaultSocketName();
}

bool CDRNApp::InitInstance()
{
    // Only one instance per user: a second start brings the first one to the front and ends.
    m_instance = std::make_unique<SingleInstance>(m_instanceSocket);
    if (!m_instance->claim())
        return false;
    QObject::connect(m_instance.get(), &SingleInstance::activationRequested, [this] { BringMainWindowToFront(); });

    // Texts, menus and dialogs are the program's own: there is no resource module to load.
    // The splash screen lives until start-up ends, whichever way it ends.
    const CSplashScreen splash(!isSplashSuppressed(m_arguments));

    SetRegistryKey(registryCompany);
    InitCadLibrary();
    LoadSettings();

    // The database: opened (compacted, upgraded) or created with the whole catalogue, its
    // catalogue refreshed when the settings ask for it, that request cleared.
    const std::optional<long> lastProjectId = DatabaseLifeCycle(m_storage).start(programFolder());
    if (!lastProjectId)
        return false;
    m_projectCounter = *lastProjectId;
    CatalogueCaches::CacheSpecialClassIds(&m_storage);
    CatalogueCaches::CacheWallSleeveIds(&m_storage);

    // Every page of a project window is empty until its form exists; each page type keeps
    // its own page.
    RightPanePages::Register({ 6 },
        { [](int page) -> fw::CView* { return new CEmptyPage(page); }, {},
            [](const fw::CView* view, int) {
                return static_cast<const CEmptyPage*>(view)->GetPage();
            } });
    return CreateMainWindow();
}

int CDRNApp::ExitInstance()
{
    CloseAppDatabase();
    // Settings that were never read are not written: they would replace the user's with
    // the defaults (a start that ended early, such as a second instance).
    if (m_settingsLoaded)
        SaveSettings();
    ShutdownCadLibrary();
    return 0;
}

void CDRNApp::LoadSettings()
{
    // The program ships no sheet frames, so none is proposed as the default frame.
    AppSettings().Load(m_defaultTransitUIConfig, m_defaultProjectUIConfig, QString());
    m_settingsLoaded = true;
}

void CDRNApp::SaveSettings()
{
    AppSettings().Save(m_defaultTransitUIConfig, m_defaultProjectUIConfig);
}

void CDRNApp::CloseAppDatabase()
{
    m_storage.Close(true);
}

bool CDRNApp::CreateMainWindow()
{
    auto frame = std::make_unique<CMainFrame>();
    frame->setWindowTitle(programName);
    frame->resize(1024, 768);
    if (!frame->LoadFrame())
        return false;
    fw::CFrameWnd* const window = frame.get();
    SetMainWnd(std::move(frame));
    window->show();
    return true;
}

void CDRNApp::BringMainWindowToFront()
{
    fw::CFrameWnd* const window = GetMainWnd();
    if (!window)
        return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

CChildFrame* CDRNApp::FindFrameByProjectId(const CDatabaseId& id)
{
    auto* frame = qobject_cast<CMainFrame*>(GetMainWnd());
    return frame ? frame->FindChildByProjectId(id) : nullptr;
}

void CDRNApp::OnDeleteProjects()
{
    DatabaseTransitMapper transits(&m_storage);
    CDeleteProjectDlg dialog(&m_storage, transits, m_defaultTransitUIConfig);
    dialog.DoModal();
}
