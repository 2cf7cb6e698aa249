#ifndef KVX_TESTS_SUPPORT_DISKFAULTS_H
#define KVX_TESTS_SUPPORT_DISKFAULTS_H

#include <QString>

/// A disk that fails the database engine on a database file other than by its reads: while
/// an object lives, the engine in this process meets `fault` on every database file named
/// `fileName`. Only one may live at a time, and not beside a FailingReads.
class DiskFaults {
public:
    enum class Fault {
        /// Every write of the file fails as on a full disk (the engine's own "database or
        /// disk is full"): the file cannot grow or change, which a transaction meets at its
        /// commit.
        FullDiskOnWrite,
        /// The next open of the file fails once with the system's EIO.
        OpenFailsOnce,
        /// The engine cannot delete the file's journal: a rollback leaves it beside the file.
        JournalStays
    };

    DiskFaults(const QString& fileName, Fault fault);
    ~DiskFaults();
    DiskFaults(const DiskFaults&) = delete;
    DiskFaults& operator=(const DiskFaults&) = delete;

    /// How many operations failed.
    int failures() const;
};

#endif
