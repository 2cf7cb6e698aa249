/*
 * Asks a server for its program version by sending the installed one in a POST, and compares the
 * two as text. start() checks the inputs and hands the request to m_network. Control comes back
 * through the manager's finished signal, connected in the constructor, to onReplyFinished, which
 * searches the reply's headers, opens the notice if one is due and then emits finished(). When
 * start() returns false, no reply will come and finished() is not emitted.
 */
#include "app/UpdateCheck.h"

#include "platform/FindRegexGroup.h"
#include "platform/ProgramVersion.h"
#include "ui/dialogs/CUpdateDlg.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

const QByteArray versionHeaderName = "Current_Version";
const QString serverVersionPattern = QStringLiteral("KVX-Version: {[0-9.]+}");
const int statusOk = 200;

/// The reply's header lines as one text, each line ended by CR LF.
QString headerText(const QNetworkReply& reply)
{
    QByteArray text;
    for (const QNetworkReply::RawHeaderPair& header : reply.rawHeaderPairs())
        text += header.first + ": " + header.second + "\r\n";
    return QString::fromLatin1(text);
}

} // namespace

UpdateCheck::UpdateCheck(QUrl checkAddress, QString downloadAddress, const QString& installedVersion,
    std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent)
    , m_checkAddress(std::move(checkAddress))
    , m_downloadAddress(std::move(downloadAddress))
    , m_installedVersion(ProgramVersion::dotted(installedVersion))
    , m_timeout(timeout)
{
    connect(&m_network, &QNetworkAccessManager::finished, this, &UpdateCheck::onReplyFinished);
}

bool UpdateCheck::start()
{
    if (!m_checkAddress.isValid() || m_checkAddress.scheme() != QLatin1String("http") || m_checkAddress.host().isEmpty()
        || m_downloadAddress.isEmpty() || m_installedVersion.isEmpty())
        return false;
    QNetworkRequest request(m_checkAddress);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(int(m_timeout.count()));
    request.setRawHeader(versionHeaderName, m_installedVersion.toLatin1());
    m_network.sendCustomRequest(request, "POST", QByteArray());
    return true;
}

void UpdateCheck::onReplyFinished(QNetworkReply* reply)
{
    // The reply is still delivering its signal and its headers are read below, so it is deleted
    // later from the event loop.
    reply->deleteLater();
    QString serverVersion;
    // With redirections left to the caller, a 302 reply finishes without a network error, so the
    // status needs its own test.
    if (reply->error() == QNetworkReply::NoError
        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == statusOk)
        serverVersion = FindRegexGroup(serverVersionPattern, headerText(*reply), false);
    // Any difference counts: a server that offers an older version gives the notice too.
    if (!serverVersion.isEmpty() && serverVersion != m_installedVersion) {
        auto* notice = new CUpdateDlg(m_installedVersion, serverVersion, m_downloadAddress);
        notice->setAttribute(Qt::WA_DeleteOnClose);
        notice->open();
    }
    emit finished();
}
