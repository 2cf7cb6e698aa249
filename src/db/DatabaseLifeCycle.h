#ifndef KVX_DB_DATABASELIFECYCLE_H
#define KVX_DB_DATABASELIFECYCLE_H

#include "db/CMFCDaoDatabase.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CDRNStorage;

/// The application's database file at start-up: "data/data.mdb" of the program folder is
/// opened (backed up and upgraded when older, and compacted once it is known whole; a file of
/// a later build opens unchanged), or made anew with the whole schema and the built-in
/// catalogue when there is no usable file. An existing file that is no database, or whose
/// upgrade failed for a fault of its own, is never deleted: it is moved aside under a dated
/// name in the same folder, and the user is told where it went and why; when no new database
/// can be made, it is put back. A file is found unusable only when a second look finds the
/// same (CMFCDaoDatabase::OpenDatabase): a read the disk failed once ends the start with the
/// file in place. A file whose creation was cut off, which holds nothing, is replaced without
/// a word. A file that lacks a table or column the program makes is damaged inside: start-up
/// ends and it stays. Every failure that ends start-up is told to the user with the file and
/// the reason, the kind of fault in the user's words before the engine's, and with what the
/// start had already done to the file (compacted, upgraded...) where it had done anything.
class DatabaseLifeCycle {
public:
    /// `storage` must outlive this object.
    explicit DatabaseLifeCycle(CDRNStorage& storage);

    /// The start-up's database part: open() with the refresh that the settings request, the
    /// request cleared after success, and the largest "ProjectId" (0 when there is none),
    /// which seeds the project counter. nullopt when start-up must end, also when the disk
    /// fails a read of what the file owes, its language or that id.
    std::optional<long> start(const QString& programFolder);

    /// Creates the folder "data" of `programFolder` and opens its "data.mdb" on the storage,
    /// creating a new database when there is no usable one; an existing database gets its
    /// catalogue refreshed with `refresh`, and whenever it owes a refresh (its upgrade's did
    /// not complete). A refresh that fails does not stop the start; when the file owes it,
    /// the user is told the file and why. Afterwards the property "LANGUAGE" follows the user
    /// interface. True when the database is open.
    bool open(const QString& programFolder, bool refresh);

    /// Whether the setting "DBRegularUpdate" asks for a catalogue refresh: a non-zero number
    /// in the system-wide settings, else in the user's.
    static bool isRegularUpdateRequested();
    /// Sets "DBRegularUpdate" to 0 wherever it is set and can be written.
    static void clearRegularUpdateRequest();

private:
    /// Whether the file open at `path` holds every table and column the program makes in a new
    /// database (a file of a later build is not asked). When it does not, or the engine
    /// cannot tell, the database is closed, the user is told what is missing, and start-up
    /// ends with the file as it is.
    bool holdsWholeSchema(const QString& path);
    /// What examineInside() found.
    enum class Inside { Whole, Damaged, Stop };
    /// Looks for damage inside the file open at `path` with the engine's integrity check. A
    /// fault found again on a connection of its own is damage; when every fault is an index's
    /// and no index holds more entries than its table reaches, and rebuilding every index
    /// from its table makes the file whole with every row kept, it is rebuilt so, the user
    /// told, and reopened (Whole). Damaged: the damage remains, named in `damage`, the file closed as it was.
    /// Stop: the check could not be made, or its fault did not repeat (the disk's); the user
    /// is told, and start-up ends with the file as it was.
    Inside examineInside(const QString& path, QString& damage);
    /// Compacts the open database; when the engine cannot, the database is closed, the user
    /// is told why, and start-up ends with the file as it is.
    bool compact(const QString& path);
    /// Runs `step` of the start on the file open at `path`, which gives why the start stops
    /// (nullopt: it goes on); an engine error or a lack of memory stops it too. A start that
    /// stops closes the database, leaving the file as it is, and tells the user the file and
    /// the reason (a damaged page that a second look does not find again is the disk's). True
    /// when the start goes on.
    bool startGoesOn(const QString& path, const std::function<std::optional<QString>()>& step);
    /// Replaces an unusable database, which `problem` says why: moves the file aside (or
    /// removes a cut-off creation) and creates a new one. When the new database cannot be
    /// made or opened, the file is put back and the user told so.
    bool replaceDatabase(const QString& path, const QString& programFolder, CMFCDaoDatabase::OpenProblem problem);
    /// Moves the unusable file `path` aside with its journal; where it went. When it cannot
    /// be moved, the user is told that it stays, and why: an empty text.
    static QString moveAside(const QString& path, const CMFCDaoDatabase::OpenProblem& problem);
    /// Tells the user that the unusable file `path` went to `aside`, why and, after a failed
    /// upgrade, where its copy before the upgrade is.
    static void tellMovedAside(const QString& path, const CMFCDaoDatabase::OpenProblem& problem,
                               const QString& aside);

    /// Tells the user that start-up ends because of `file`, and why; and what this start has
    /// already done to the database file, where it has done anything.
    void reportFailure(const QString& file, const QString& reason) const;

    CDRNStorage& m_storage;
    /// What this start has done to the database file so far, in the user's words.
    QStringList m_done;
};

#endif
