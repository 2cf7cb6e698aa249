/*
 * Builds the about box with the program's name, build number and links, and opens the user manual
 * from a button. The constructor creates all controls as children of the dialog, so Qt deletes
 * them with it. The manual's path is worked out at each click from the current interface language,
 * not stored.
 */
#include "ui/dialogs/CAboutDlg.h"

#include "db/CDRNStorage.h"
#include "fw/ControlId.h"
#include "platform/MessageService.h"
#include "platform/ProgramVersion.h"
#include "platform/ReadOnlyFiles.h"
#include "platform/StringTable.h"
#include "ui/controls/CHyperLink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const int versionString = 40122;
const int webLinkControl = 11707;
const int mailLinkControl = 531;
const QString webAddress = QStringLiteral("https://kvx.example.org/");
const QString mailAddress = QStringLiteral("support@kvx.example.org");
const int fileNotFoundString = 40242;

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : fw::CDialog(parent)
    , m_name(new QLabel(QCoreApplication::applicationName(), this))
    , m_version(new QLabel(StringTable::text(versionString).arg(BuildNumber(ProgramVersion::text())), this))
    , m_webLink(new CHyperLink(webAddress, this))
    , m_mailLink(new CHyperLink(mailAddress, this))
{
    setWindowTitle(QStringLiteral("О программе"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAboutDlg::accept);
    // A button with the action role does not emit accepted, so the dialog stays open when the
    // manual is opened.
    m_manual = buttons->addButton(
        QStringLiteral("Открыть руководство пользователя"), QDialogButtonBox::ActionRole);
    connect(m_manual, &QPushButton::clicked, this, &CAboutDlg::OnOpenUserManual);
    m_webLink->setObjectName(QStringLiteral("webLink"));
    fw::setControlId(m_webLink, webLinkControl);
    m_webLink->SetTarget(webAddress);
    m_mailLink->setObjectName(QStringLiteral("mailLink"));
    fw::setControlId(m_mailLink, mailLinkControl);
    // The prefix is only in the target; the link's text remains the plain address.
    m_mailLink->SetTarget(QStringLiteral("mailto:") + mailAddress);
    auto* mail = new QHBoxLayout;
    mail->addWidget(new QLabel(QStringLiteral("Эл. адрес:"), this));
    mail->addWidget(m_mailLink);
    mail->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(m_version);
    layout->addWidget(m_webLink);
    layout->addLayout(mail);
    layout->addWidget(buttons);
}

// Takes what follows the last comma: "1, 2, 3, 45" gives "45". Without a comma lastIndexOf returns
// -1, so the cut starts at 0 and the whole text is returned, trimmed.
QString CAboutDlg::BuildNumber(const QString& versionText)
{
    return versionText.mid(versionText.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
}

QString CAboutDlg::UserManualPath()
{
    // Language 0 leads to "KVX_Help_rus.pdf", any other to "KVX_Help_enu.pdf".
    const QString language = GetUiLanguageId() == 0 ? QStringLiteral("rus") : QStringLiteral("enu");
    return ReadOnlyFiles::find(QStringLiteral("KVX_Help_") + language + QStringLiteral(".pdf"));
}

void CAboutDlg::OnOpenUserManual()
{
    const QString path = UserManualPath();
    // An empty path ends the click without a message. The message below is for a path that is no
    // file or that the system could not open; the opener is not called in the first case.
    if (path.isEmpty())
        return;
    // The system's opener may report success for a missing file, so its absence is checked here.
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        MessageService::current().message(fileNotFoundString, MessageService::Icon::Stop);
}
