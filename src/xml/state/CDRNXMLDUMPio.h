#ifndef KVX_XML_STATE_CDRNXMLDUMPIO_H
#define KVX_XML_STATE_CDRNXMLDUMPIO_H

#include "db/DbException.h"
#include "xml/state/StateFileBookRows.h"

#include <QDateTime>
#include <QString>

#include <optional>

class CDRNStorage;
class CJBSProject;
class CJBSTransit;
class QIODevice;
class StateReferenceRows;

namespace XML {
class ElementContext;
}

/// Writes a project into its state file and reads it back: the project with its cables and
/// transits, the database ids and modified flags of every object, and the document's journal
/// of removed objects (the project's observer). The file refers to reference rows (marks,
/// categories, cable types) by database id and by name; reading looks them up in the storage
/// (StateReferenceRows) and adds to it those it lacks.
class CDRNXMLDUMPio {
public:
    /// `storage` (not owned) serves the reference look-ups of reading. It may be null for
    /// writing and for files whose cables name no mark, category or cable type; reading a
    /// reference without storage fails the load.
    explicit CDRNXMLDUMPio(CDRNStorage* storage);
    virtual ~CDRNXMLDUMPio();

    CDRNXMLDUMPio(const CDRNXMLDUMPio&) = delete;
    CDRNXMLDUMPio& operator=(const CDRNXMLDUMPio&) = delete;

    /// Writes the state file of `project` to `path`, created or truncated, and flushes it to
    /// the disk. Returns false, with the reason in `error` when given, when the file cannot
    /// be created, written, flushed or closed; the file is then incomplete.
    bool SaveDump(const CJBSProject& project, const QString& path, QString* error = nullptr);
    /// As above, onto an open device; the device stays open and the caller's.
    bool SaveDump(const CJBSProject& project, QIODevice& device, QString* error = nullptr);

    /// Reads the state file at `path` into `project`, which must be new and empty: first the
    /// project element, then the journal of removed objects into the project's observer.
    /// False when the file cannot be opened, has no project element, has a project version
    /// below 1, is malformed, ends before the project element is complete, or when the
    /// reference books cannot be read (DatabaseFault), with the reason in `error` when given (the path, the
    /// line where it applies, and why); what was read stays in the project, which the caller
    /// then discards. The file is never changed.
    bool LoadDump(CJBSProject& project, const QString& path, QString* error = nullptr);
    /// As above, from an open device that can be read twice (it is rewound for the journal);
    /// the reason names no path.
    bool LoadDump(CJBSProject& project, QIODevice& device, QString* error = nullptr);

    /// What the last LoadDump added to the reference books for the project's cables, and the
    /// rows it could neither find nor add, with the cables that lost them: the person is told.
    /// A removed cable adds nothing and loses nothing told.
    const StateFileBookRows& BookRows() const { return m_bookRows; }

    /// The database's fault that failed the last LoadDump: a look-up in the reference books
    /// that the database could not answer. Nullopt when the last load met none.
    const std::optional<DbException>& DatabaseFault() const { return m_databaseFault; }

    /// Whether the file the last LoadDump read was written with this database
    /// (WrittenWithThisDatabase): the ids it gives are this database's. False when the load
    /// failed before that was known.
    bool IdsOfThisDatabase() const { return m_writtenWithThisDatabase; }
    /// Whether the last LoadDump found out whether its file was written with this database:
    /// false when the load failed before, or the database failed that look-up.
    bool DatabaseOfFileKnown() const { return m_databaseOfFileKnown; }

    /// The moment a save making the project a new row began (its first save, or a save as a
    /// new project), which SaveDump notes in the file while that save is under way and
    /// LoadDump reads back (invalid when the file notes none), also when the load then fails:
    /// should KVX end after the save made the row and before the file was replaced, the next
    /// start finds that row by the project's name and a creation date not before it.
    const QDateTime& FirstSaveBegun() const { return m_firstSaveBegun; }
    void SetFirstSaveBegun(const QDateTime& begun) { m_firstSaveBegun = begun; }

    /// Whether the state file at `path` is one of the stored project `project`: it names the
    /// project's row (its id, made at the time `project` gives) and no save making a new row
    /// under way. False for a file that cannot be read.
    static bool NamesStoredRowOf(const QString& path, const CJBSProject& project);

    /// False for a null or empty text, else whether its leading decimal integer is not 0 (so
    /// "True" reads as false and "2" as true).
    static bool TextToBool(const char* text);

private:
    struct ProjectContext;
    struct ProjectChildContext;
    struct TransitContext;
    struct PartsContext;
    struct ModuleCablesContext;

    /// The first pass: the project element and its content; false with the `reason`.
    bool ReadProjectPass(
        CJBSProject& project, QIODevice& device, StateReferenceRows& books, QString& reason);
    /// The second pass: the removed objects after the project element.
    bool LoadRemovedObjects(CJBSProject& project, QIODevice& device, StateReferenceRows& books);

    static void ReadProject(XML::ElementContext& element, void* data);
    static void ReadProjectCable(XML::ElementContext& element, void* data);
    static void ReadCablesGroup(XML::ElementContext& element, void* data);
    static void ReadRemovedCable(XML::ElementContext& element, void* data);
    static void ReadTransitElement(XML::ElementContext& element, void* data);
    static void ReadTransit(XML::ElementContext& element, TransitContext& context);
    static void ReadTransitConfig(XML::ElementContext& element, void* data);
    static void ReadFrame(XML::ElementContext& element, void* data);
    static void ReadTransitCableElement(XML::ElementContext& element, void* data);
    static void ReadModule(XML::ElementContext& element, void* data);
    static void ReadModuleCableElement(XML::ElementContext& element, void* data);
    static void ReadCompressionUnit(XML::ElementContext& element, void* data);
    static void ReadCoverPlate(XML::ElementContext& element, void* data);
    /// The transit of a part that belongs to a transit (sleeve, installation): null while the
    /// parts context's flag is down, and for the journal's parts, which also lowers it.
    static CJBSTransit* transitPart(void* data);
    static void ReadSleeve(XML::ElementContext& element, void* data);
    static void ReadInstallation(XML::ElementContext& element, void* data);

    CDRNStorage* m_storage;
    std::optional<DbException> m_databaseFault;
    QDateTime m_firstSaveBegun;
    bool m_writtenWithThisDatabase = false;
    bool m_databaseOfFileKnown = false;
    StateFileBookRows m_bookRows;
};

#endif
