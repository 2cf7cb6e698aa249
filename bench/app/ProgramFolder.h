#ifndef KVX_BENCH_APP_PROGRAMFOLDER_H
#define KVX_BENCH_APP_PROGRAMFOLDER_H

#include <QString>
#include <QTemporaryDir>

#include <memory>

class CDRNApp;

/// A program folder and settings profile of its own, in a temporary folder that goes with
/// the object.
class ProgramFolder {
public:
    ProgramFolder();

    QString path() const { return m_dir.path() + QLatin1Char('/'); }

    /// The application started in this folder to its shown main window, with its one new
    /// project window; null when it did not start.
    std::unique_ptr<CDRNApp> start() const;
    /// Starts the application to its shown main window and ends it; false when it did not start.
    bool startAndQuit() const;

private:
    QTemporaryDir m_dir;
};

#endif
