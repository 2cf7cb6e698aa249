#include "app/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

const QByteArray activateRequest = QByteArrayLiteral("activate\n");
// A running instance answers at once; a hung one must not keep the new start waiting long.
constexpr int handOverTimeoutMs = 2000;

} // namespace

SingleInstance::SingleInstance(QString socketName)
    : m_socketName(std::move(socketName))
    , m_server(new QLocalServer(this))
{
    // No access options: with them the server binds elsewhere and renames its socket over
    // an existing one, so listening would no longer fail while another instance runs. The
    // runtime folder keeps the socket private to the user.
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketName()
{
    // The runtime folder belongs to the user alone, so another user can neither take the
    // name nor reach this user's program through it.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/KVX_DESKTOP");
}

bool SingleInstance::claim()
{
    if (m_socketName.isEmpty())
        return true;
    // Listening is the atomic test: it fails while the socket file exists.
    if (m_server->listen(m_socketName))
        return true;
    if (handOver())
        return false;
    // Nobody answers on the socket: a program that ended without removing it left it behind.
    QLocalServer::removeServer(m_socketName);
    m_server->listen(m_socketName);
    return true;
}

bool SingleInstance::handOver()
{
    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(handOverTimeoutMs))
        return false;
    socket.write(activateRequest);
    const bool sent = socket.waitForBytesWritten(handOverTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < activateRequest.size())
                return;
            if (socket->read(activateRequest.size()) == activateRequest)
                emit activationRequested();
            socket->disconnectFromServer();
        });
    }
}
