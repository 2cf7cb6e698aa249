#include "ui/dialogs/CAboutDlg.h"

#include "db/CDRNStorage.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString versionText = QStringLiteral("2, 0, 23");
const int versionString = 40122;
const int fileNotFoundString = 40242;

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : fw::CDialog(parent)
    , m_name(new QLabel(QCoreApplication::applicationName(), this))
    , m_version(new QLabel(StringTable::text(versionString).arg(BuildNumber(versionText)), this))
{
    setWindowTitle(QStringLiteral("О программе"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);
    m_manual = buttons->addButton(
        QStringLiteral("Открыть руководство пользователя"), QDialogButtonBox::ActionRole);
    connect(m_manual, &QPushButton::clicked, this, &CAboutDlg::OnOpenUserManual);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(m_version);
    layout->addWidget(buttons);
}

QString CAboutDlg::BuildNumber(const QString& versionText)
{
    return versionText.mid(versionText.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
}

QString CAboutDlg::UserManualPath()
{
    const QString folder = programFolder();
    if (folder.isEmpty())
        return QString();
    const QString language = GetUiLanguageId() == 0 ? QStringLiteral("rus") : QStringLiteral("enu");
    return folder + QStringLiteral("KVX_Help_") + language + QStringLiteral(".pdf");
}

void CAboutDlg::OnOpenUserManual()
{
    const QString path = UserManualPath();
    if (path.isEmpty())
        return;
    // The system's opener may report success for a missing file, so its absence is checked here.
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        MessageService::current().message(fileNotFoundString, MessageService::Icon::Stop);
}
