#ifndef KVX_APP_SINGLEINSTANCE_H
#define KVX_APP_SINGLEINSTANCE_H

#include <QObject>
#include <QString>

class QLocalServer;

/// One running program per user. The first start owns a local socket; a later start finds
/// it, asks the owner to bring its main window to the front and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    /// `socketName` names the socket (a full path, or a name in the temporary folder); an
    /// empty name guards nothing.
    explicit SingleInstance(QString socketName);
    ~SingleInstance() override;

    /// The user's socket, in the user's private runtime folder; empty when the user has no
    /// such folder.
    static QString defaultSocketName();

    /// Takes the socket, or hands over to the program that owns it. False when another
    /// instance runs and was asked to come to the front: this start must end. A socket that
    /// can be neither owned nor reached, or no socket name, does not stop the start; it runs
    /// unguarded.
    bool claim();

signals:
    /// A later start asked this instance to bring its main window to the front.
    void activationRequested();

private:
    bool handOver();
    void onNewConnection();

    QString m_socketName;
    QLocalServer* m_server;
};

#endif
