#ifndef KVX_TESTS_UI_CONTROLS_OPENEDURLS_H
#define KVX_TESTS_UI_CONTROLS_OPENEDURLS_H

#include <QList>
#include <QObject>
#include <QUrl>

/// Collects the addresses that the desktop is asked to open, as the handler of a test scheme
/// (QDesktopServices::setUrlHandler with the slot "open").
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

#endif
