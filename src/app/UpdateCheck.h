#ifndef KVX_APP_UPDATECHECK_H
#define KVX_APP_UPDATECHECK_H

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>

class QNetworkReply;

/// Asks the update server once, without blocking, which version of the program it offers,
/// and opens the update notice (CUpdateDlg) when that version's text differs from the
/// installed one. The request is a POST with an empty body and the header line
/// "Current_Version: <installed version>"; redirections are not followed. On status 200 the
/// server's version is read from its "KVX-Version: <digits and points>" header (name in any
/// letter case). Every failure (no server, an error, a time-out, another status, no such
/// header) ends the check silently.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    /// `checkAddress`: the HTTP address asked; `downloadAddress`: the address the notice
    /// links to; `installedVersion`: the installed version as the program carries it
    /// (ProgramVersion::text()). A request that gets no answer within `timeout` ends the check.
    UpdateCheck(QUrl checkAddress, QString downloadAddress, const QString& installedVersion,
        std::chrono::milliseconds timeout = std::chrono::seconds(10), QObject* parent = nullptr);

    /// Sends the request. False, sending nothing, when an address is missing or the check
    /// address is no HTTP address, or the installed version is empty.
    bool start();

signals:
    /// The check is over, whichever way; the notice is open when it was due.
    void finished();

private:
    void onReplyFinished(QNetworkReply* reply);

    QNetworkAccessManager m_network;
    QUrl m_checkAddress;
    QString m_downloadAddress;
    QString m_installedVersion;
    std::chrono::milliseconds m_timeout;
};

#endif
