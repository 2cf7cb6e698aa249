#ifndef KVX_TESTS_REPORTS_OPENEDFILES_H
#define KVX_TESTS_REPORTS_OPENEDFILES_H

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

/// While it lives, files the program asks the desktop to open are recorded here instead of
/// being opened with their associated program.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

#endif
