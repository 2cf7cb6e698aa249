#ifndef KVX_TESTS_SUPPORT_ADDRESSOPENER_H
#define KVX_TESTS_SUPPORT_ADDRESSOPENER_H

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

/// Stands for the desktop's opener of addresses of the given schemes while it lives: records
/// what it is asked to open, and opens nothing.
class AddressOpener : public QObject {
    Q_OBJECT
public:
    explicit AddressOpener(QStringList schemes = { QStringLiteral("https") });
    ~AddressOpener() override;

    Q_INVOKABLE void open(const QUrl& url);

    QList<QUrl> opened;

private:
    QStringList m_schemes;
};

#endif
