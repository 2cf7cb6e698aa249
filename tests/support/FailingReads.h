#ifndef KVX_TESTS_SUPPORT_FAILINGREADS_H
#define KVX_TESTS_SUPPORT_FAILINGREADS_H

#include <QString>

/// A disk that fails to read a database file, as the database engine meets it: while an object
/// lives, every database the engine opens in this process whose file is named `fileName` counts
/// its reads, and the read after the first `afterReads` fails; with `Mode::Once` that read
/// alone, with `Mode::FromThenOn` every read from it on. Only one may live at a time.
class FailingReads {
public:
    enum class Mode { Once, FromThenOn };
    /// How the read fails: as a read error, or as the engine's file layer reports the
    /// system's EIO (the device could not read), which the engine may take for a damaged page.
    enum class Fault { ReadError, DeviceError };

    FailingReads(const QString& fileName, int afterReads, Mode mode, Fault fault = Fault::ReadError);
    ~FailingReads();
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;

    /// The reads of the file so far, those that failed included.
    int reads() const;
    /// How many reads failed.
    int failures() const;
};

#endif
