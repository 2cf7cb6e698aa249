#ifndef KVX_XML_EXCHANGE_CDRNXMLIO_H
#define KVX_XML_EXCHANGE_CDRNXMLIO_H

#include "catalogue/CDRNDictionary.h"
#include "model/CJBSProjectCablesPipes.h"
#include "platform/Cp1251Order.h"
#include "xml/Writer.h"
#include "xml/exchange/ExchangeFormat.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CCablesTypes;
class CCategoriesRecordset;
class CDRNStorage;
class CJBSProject;
class CJBSProjectCablePipe;
class CJBSProjectCablesPipes;
class CJBSSealedModule;
class CJBSSealedObject;
class CJBSSealedObjects;
class CJBSTransit;
class CJBSTransitCablesPipes;
class CJBSTransits;
class CMarksRecordset;
class QFile;
class QIODevice;

namespace XML {
class ElementContext;
struct HandlerEntry;
class ParseException;
}

/// The one way projects, transits and reference books travel between installations as XML
/// exchange files: it tells a file's kind from its root element, writes the files (the
/// format is in ExchangeFormat.h) and reads them back. Exchange files name reference and
/// catalogue rows instead of giving their record ids; the names are looked up in the
/// database given to the constructor. One object serves one operation of one caller.
///
/// Exports never leave a cut-off file: a file is written beside its place and renamed over
/// it only once it is complete, so that a failed export leaves an existing file as it was.
///
/// Imports change the project model in memory only; the database gains just the cable
/// marks, categories and cable types that a file names and the reference books lack (and a
/// mark's corrected diameter), in one transaction for the whole file: a file that is refused
/// (not well-formed, cut off, holding names a project may not hold twice, names left
/// unresolved when they are reported, or the database failing) changes nothing in the
/// database, and the project gives back the entries it took of those writes. Names that can
/// be neither found nor created are gathered and reported at the end of the reading. A
/// diameter no typed value could have is read as unknown, and no mark is made with it.
class CDRNXMLio {
public:
    /// Names in the byte order of code page 1251, each once.
    using NameSet = std::set<QString, Cp1251Less>;
    /// The names a reference-book import could not add, by report kind (ReportKind).
    using ImportReport = std::map<std::int32_t, QStringList>;
    /// The kinds of ImportReport.
    enum ReportKind : std::int32_t {
        ReportSkippedCategories = 0,
        ReportSkippedMarks = 1,
        ReportIncompleteMarks = 2,
        ReportUnnamedMarks = 3,
        ReportUnnamedCategories = 4,
        ReportUnnamedCableTypes = 5,
        ReportSkippedCableTypes = 6,
    };

    /// Asks for the folder that receives the reference book `fileName`; nothing when the
    /// user cancels.
    using FolderPrompt = std::function<std::optional<QString>(const QString& fileName)>;

    /// Looks names up in `storage`, which it does not own.
    explicit CDRNXMLio(CDRNStorage* storage);
    virtual ~CDRNXMLio();

    CDRNXMLio(const CDRNXMLio&) = delete;
    CDRNXMLio& operator=(const CDRNXMLio&) = delete;

    // Kind detection.

    /// The kind of the file at `path` by its root element, the candidates tried in
    /// ExchangeFormat::detectionOrder, each on a fresh reading of the whole file. Unknown
    /// for a file that cannot be opened, at the first reading that finds the file malformed
    /// (text outside every element, such as a CSV journal, is malformed), and when no
    /// candidate is the root. A recognised root sets the root texts (below); Unknown leaves
    /// them as an earlier detection left them.
    ExchangeFileKind DetectXmlKind(const QString& path);
    /// The same on an open device that can be rewound.
    ExchangeFileKind DetectXmlKind(QIODevice& device);
    /// Whether one of `paths` (empty ones skipped) is an exchange file of one of `kinds`.
    bool HasFileOfKinds(const QStringList& paths, const std::vector<ExchangeFileKind>& kinds);
    /// The "project_uid" and "name" of the last recognised root when it is a transit or a
    /// group of cables and pipes; empty after any other root and for a new object.
    QString GetRootProjectUid() const { return rootProjectUid; }
    QString GetRootName() const { return rootName; }

    // Export.

    /// Writes the file of `project` to `path`, replacing a file that is there. False, with
    /// the reason (naming the file) in `error` when given, when the file cannot be written
    /// or the database cannot be read; no file is then left at `path` but an earlier one.
    bool ExportProject(const CJBSProject& project, const QString& path, QString* error = nullptr);
    /// The same for the file of one transit, whose root carries "version".
    bool ExportTransit(const CJBSTransit& transit, const QString& path, QString* error = nullptr);
    /// Exports one reference book: the categories, marks or cable types (a later flag wins
    /// when several are set), of cables or of pipes by `cables`, into the folder that
    /// `askFolder` gives for the book's file name; the file takes that name with each
    /// character that file names may not hold made "_", and replaces a file that is there.
    /// True when the book was written, no book was chosen or the user cancelled; false as
    /// ExportProject fails, and when the book cannot be read.
    bool ExportReferenceBook(bool categories, bool marks, bool cableTypes, bool cables,
        const FolderPrompt& askFolder, QString* error = nullptr);
    /// The file name of the book that ExportReferenceBook chooses by the same flags: its
    /// name from the string table and ".xml"; empty when no book is chosen.
    static QString ReferenceBookFileName(bool categories, bool marks, bool cableTypes, bool cables);

    // Import.

    /// Reads the project file at `path` into `project` (normally a new one): its texts and
    /// settings, its cables and its transits with their products, catalogue and reference
    /// names resolved in the database. The project keeps the unique id it has. False when
    /// the file cannot be opened, is not well-formed or cut off, holds no markup at all (a
    /// CSV journal: no project), has no "project" root or a "version" below 1, holds two
    /// cables of one journal id or two transits whose names differ only in letter case, or
    /// when the database cannot be read; also, with `report`, when names stayed unresolved
    /// (ReportUnresolvedNames, told before the books keep the file's writes). With `report`
    /// a refused file is told: its name, where reading stopped and why (GetRefusal), or why
    /// it could not be opened. The project keeps what was read in every case, except the
    /// reference-book entries of a refused file: the database keeps none of its writes, and
    /// the project gives back what it took of them (the cables lose such marks, categories
    /// and types; marks take back their diameters).
    bool ImportProject(CJBSProject& project, const QString& path, bool report);
    /// The same from an open device, telling nothing of a refusal.
    bool ImportProject(CJBSProject& project, QIODevice& device, bool report);
    /// Why the last project, transit or reference-book import refused its file, for the file
    /// `path`: the line, the column and the reason where the reading stopped (naming an
    /// attribute without a value or given twice, and an end tag of another element), the
    /// names found twice, the database's failure, a file that cannot be opened (and why), one
    /// that holds another kind of file or no project, transit or book at all, or a project
    /// without the version of its format; empty when the last import refused nothing. A
    /// detection (DetectXmlKind) of a file that is not well-formed also leaves where it
    /// stopped.
    QString GetRefusal(const QString& path) const;
    /// Why the file at `path` is not a file of the kind `wanted`, as an import of that kind
    /// tells it (GetRefusal): it cannot be opened, is not well-formed, holds no markup at all,
    /// or holds another kind of file or none; empty when it is of that kind.
    QString RefusalOfKind(const QString& path, ExchangeFileKind wanted);
    /// Reads the transit file at `path` into `transit`, which the caller has made in
    /// `project`; as ImportProject, with the root "transit" (whose "version" must be 1 or
    /// more). `keep`, when given, is asked once the file was read whole (and the names
    /// reported), before the books keep its writes: false refuses the file.
    bool ImportTransit(CJBSProject& project, CJBSTransit& transit, const QString& path, bool report,
        const std::function<bool()>& keep = {});
    bool ImportTransit(CJBSProject& project, CJBSTransit& transit, QIODevice& device, bool report,
        const std::function<bool()>& keep = {});
    /// Shows, in one stop message, the cable marks, pipe marks, cable categories and pipe
    /// categories that the last project or transit import could neither find nor create,
    /// each list under its heading; true, showing nothing, when there are none.
    bool ReportUnresolvedNames();

    /// Adds to the reference books of cables (or of pipes, by `cables`) the entries of the
    /// book file at `path` that they lack: the categories, the marks or the cable types with
    /// their compatibility, as the flags choose (those of ExportReferenceBook). The file is
    /// read whole, in one transaction, before any of its rows is kept. True when every entry
    /// was added. False when some were not (their names go into the import report, which
    /// only grows), and, adding nothing and reporting no name, with the reason in `error`
    /// when given, when a chosen file cannot be opened, is not such a book or not
    /// well-formed (cut off included), or the database fails; GetRefusal then tells the
    /// place and reason of a file not well-formed, or the database's failure.
    bool ImportReferenceBook(bool categories, bool marks, bool cableTypes, bool cables,
        const QString& path, QString* error = nullptr);
    /// The names the reference-book imports of this object could not add.
    const ImportReport& GetImportReport() const { return importReport; }

    // Element writers. Each writes its element at the writer's depth, with the texts
    // converted to UTF-8 and the names looked up in the database; each returns true, and
    // false, writing nothing, only where said. Errors of the stream (XML::FileException)
    // and of the database (DbException) pass through.

    /// "project" with its numbered cables and its transits.
    bool WriteProject(XML::Writer writer, const CJBSProject& project);
    /// "cable" for each cable of the collection whose journal id is not empty, in the
    /// collection's order; false for null.
    bool WriteProjectCables(XML::Writer writer, const CJBSProjectCablesPipes* cables);
    /// "transit" without "version" for each transit; false for null.
    bool WriteTransits(XML::Writer writer, const CJBSTransits* transits);
    /// "transit" with its settings, frame, cables, sealed objects, sleeve and installation. A
    /// design its save would drop (CJBSTransit::IsDesignMadeForOtherCables) is not written:
    /// the frame gives its class alone, with no standard configuration and no sleeve.
    bool WriteTransit(XML::Writer writer, const CJBSTransit& transit, bool withVersion);
    bool WriteTransitConfig(XML::Writer writer, const CJBSTransit& transit);
    bool WriteFrame(XML::Writer writer, const CJBSTransit& transit);
    /// "cable" for each cable of a transit's or a module's list; false for null.
    bool WriteCableList(XML::Writer writer, const CJBSTransitCablesPipes* cables);
    /// False for null.
    bool WriteCable(XML::Writer writer, const CJBSProjectCablePipe* cable);
    /// "module", "compression_unit" or "cover_plate" for each object by its kind, in order;
    /// objects of other kinds are passed over.
    bool WriteSealedObjects(XML::Writer writer, const CJBSSealedObjects& objects);
    /// "module" with the cables it carries.
    bool WriteModule(XML::Writer writer, const CJBSSealedModule& module);
    /// False when the sleeve has no sleeve type, or its design is not written.
    bool WriteSleeve(XML::Writer writer, const CJBSTransit& transit);
    bool WriteInstallation(XML::Writer writer, const CJBSTransit& transit);
    /// The book element with one element per row from the recordset's current row to its
    /// end; a recordset that is not open gives the bare book element.
    bool WriteCategoriesBook(XML::Writer writer, CCategoriesRecordset& categories, bool cables);
    bool WriteMarksBook(XML::Writer writer, CMarksRecordset& marks, bool cables);
    bool WriteCableTypesBook(XML::Writer writer, CCablesTypes& types);

private:
    struct ProjectReadContext;
    struct ProjectContentContext;
    struct TransitReadContext;
    struct TransitContentContext;
    struct ModuleCableContext;
    struct ReferenceBookReadContext;

    /// Parses `device` with a table whose one entry is the root `rootElement`, read by
    /// `readRoot` with `context`. False, with the reason in `reason` when given, when the
    /// file is not well-formed, cannot be read or is cut off, or the database fails; what
    /// was read before stays. Whether the root was there is the root reader's to note.
    bool readRootElement(QIODevice& device, const char* rootElement,
        void (*readRoot)(XML::ElementContext&, void*), void* context, QString* reason);
    /// Reads the content of `element` with `table`; false when it breaks off (a parse error,
    /// or the file ends inside it), which is kept as read and fails the import.
    bool readContent(XML::ElementContext& element, const XML::HandlerEntry* table, void* data);
    /// Forgets why the last import refused its file.
    void forgetRefusal();
    /// Notes the database's last error (or "?" when it gave none) as the refusal's reason.
    void noteDatabaseFailure();
    /// Empties the name sets a project or transit import fills, forgets the last refusal
    /// and indexes the journal ids of the cables `project` has.
    void startProjectImport(const CJBSProject& project);
    /// Reads `device` with the root `rootElement` in one transaction, kept only when the
    /// reading succeeds and `accepted` (asked after it) says the content is whole; false,
    /// the database as it was and `project`'s reference books given back, otherwise.
    bool readInTransaction(CJBSProject& project, QIODevice& device, const char* rootElement,
        void (*readRoot)(XML::ElementContext&, void*), void* context,
        const std::function<bool()>& accepted);
    /// Notes the transits of `project` whose names another of its transits has, letter case
    /// aside; true when there are none.
    bool checkTransitNames(const CJBSProject& project);
    /// Notes where and why the parser stopped, unless an earlier stop was noted.
    void noteParseFailure(const XML::ParseException& failure);
    /// Notes, as the refusal of a file that was to be of the kind `wanted`, the kind the file
    /// `device` (read again from its start) holds instead, or that it holds none; where its
    /// reading stopped is then not told.
    void noteOtherKind(QIODevice& device, ExchangeFileKind wanted);
    /// Notes that `file` cannot be opened, with the system's reason.
    void noteOpenFailure(const QFile& file);
    /// Opens the file at `path` and reads it with `import`, an import of `project`; a file
    /// that cannot be opened is refused as one not read. With `report` a refusal is told
    /// (GetRefusal). Whether the import took the file.
    bool importFile(const CJBSProject& project, const QString& path, bool report,
        const std::function<bool(QIODevice&)>& import);
    /// Gives the noted stop the reason of a file cut short when it lies at the end of
    /// `device`, read again from `start`.
    void noteCutShort(QIODevice& device, qint64 start);

    // Readers of projects and transits.
    void ReadProject(XML::ElementContext& element, ProjectReadContext& context);
    void ReadCablesPipesGroup(XML::ElementContext& element, ProjectContentContext& context);
    void OnProjectTransitElement(XML::ElementContext& element, ProjectContentContext& context);
    void ReadTransit(XML::ElementContext& element, TransitReadContext& context);

    // Readers of a transit's products and drawing options.
    void ReadTransitConfig(XML::ElementContext& element, TransitContentContext& context);
    void ReadFrame(XML::ElementContext& element, TransitContentContext& context);
    void ReadModule(XML::ElementContext& element, TransitContentContext& context);
    /// Whether the transit's content takes a product that needs a complete frame; one that
    /// comes before the frame is complete is refused, with the products after it.
    bool takesFramePart(TransitContentContext& context);
    void OnCompressionUnitElement(XML::ElementContext& element, TransitContentContext& context);
    void ReadCoverPlate(XML::ElementContext& element, TransitContentContext& context);
    void ReadSleeve(XML::ElementContext& element, TransitContentContext& context);
    void ReadInstallation(XML::ElementContext& element, TransitContentContext& context);

    // Readers of cables and pipes.
    void OnProjectCableElement(XML::ElementContext& element, ProjectContentContext& context);
    void OnTransitCableElement(XML::ElementContext& element, TransitContentContext& context);
    void OnModuleCableElement(XML::ElementContext& element, ModuleCableContext& context);
    /// The project's cable of the element's journal id, or a new one read from the element,
    /// appended to the transit's cables; null for a transit of no project.
    CJBSProjectCablePipe* ImportTransitCable(XML::ElementContext& element, CJBSTransit& transit);
    /// The cable the element stands for, found or made by the transit and put into the
    /// module; null for a transit of no project.
    CJBSProjectCablePipe* ImportModuleCable(
        XML::ElementContext& element, CJBSTransit& transit, CJBSSealedModule& module);
    /// Reads the element into `cable`: kind, journal id, diameter, and the mark (made when
    /// a cable mark is missing) or the category (made when missing) and the cable type (made
    /// when missing), taken into `project`'s reference books. A mark or category that can be
    /// neither found nor made goes into its name set and ends the reading.
    void ReadCablePipe(XML::ElementContext& element, CJBSProjectCablePipe& cable, CJBSProject& project);
    /// The id of the mark, looked up in the book once per import.
    CDatabaseId findMarkId(const QString& name, const QString& veins, bool isCable);
    /// Asks whether the mark's stored diameter `stored` becomes the file's `diameter`, unless
    /// an earlier answer holds for all, and writes it when so answered.
    void offerMarkDiameter(const QString& name, const QString& veins, const CDatabaseId& markId,
        double diameter, CJBSProject& project);
    /// Adds an active cable mark without category in a transaction of its own; false, adding
    /// nothing, when the database refuses it for any reason.
    bool CreateCableMark(const QString& name, const QString& veins, double diameter);

    // Reference-book import.
    bool ImportCategories(CCategoriesRecordset& categories, const QString& path, bool cables,
        QString* error);
    bool ImportMarks(CMarksRecordset& marks, const QString& path, bool cables, QString* error);
    bool ImportCableTypes(CCablesTypes& types, const QString& path, QString* error);
    /// Reads the book file at `path` of the kind `kind`, whose root is `rootElement`, with the
    /// context's entry readers; false, with the reason in `error`, when it cannot be opened or
    /// read or has another root (each noted for GetRefusal).
    bool importBook(const QString& path, ExchangeFileKind kind, const char* rootElement,
        ReferenceBookReadContext& context, QString* error);
    /// The root of every book: its entries go to the readers of the context.
    void ReadBookRoot(XML::ElementContext& element, ReferenceBookReadContext& context);
    void ReadCategory(XML::ElementContext& element, ReferenceBookReadContext& context);
    void ReadMark(XML::ElementContext& element, ReferenceBookReadContext& context);
    void ReadCableType(XML::ElementContext& element, ReferenceBookReadContext& context);

    /// Writes a whole file: the declaration, an empty line and what `writeRoot` writes.
    bool exportFile(const QString& path, const std::function<void(XML::Writer&)>& writeRoot,
        QString* error);
    /// A compression unit or a cover plate under `element`, named `name`.
    void writeSealedPart(XML::Writer& writer, const char* element, const QString& name,
        const CJBSSealedObject& object);

    ImportReport importReport;
    /// The "project_uid" and "name" of the last recognised root; a transit read also sets
    /// the "project_uid".
    QString rootProjectUid;
    QString rootName;
    CDRNDictionary m_dictionary;
    CDRNStorage* m_storage;

    // Names an import could neither find nor add: cable marks that could not be created
    // (or, from a marks book, were present or refused); pipe marks missing from the book;
    // cable and pipe categories that could not be created (or, from a categories book, were
    // present or refused); from marks books, cable marks without veins and pipe marks
    // without a category that could be resolved; one empty name for entries without name;
    // cable types present or refused.
    NameSet skippedMarks;
    NameSet unknownPipeMarks;
    NameSet skippedCategories;
    NameSet skippedPipeCategories;
    NameSet incompleteMarks;
    NameSet unnamedMarks;
    NameSet unnamedCategories;
    NameSet skippedCableTypes;
    NameSet unnamedCableTypes;

    /// The diameter question's last answer, and whether it holds for the rest of this
    /// object's import without asking again.
    bool m_applyMarkDiameter = false;
    bool m_markDiameterAnswerHolds = false;

    /// The cables of the importing project by journal id, the first cable made or found
    /// for an id keeping it: cables of a transit are looked up here, not one by one.
    CJBSProjectCablesPipes::JournalIdHash m_cablesByJournalId;
    /// The cables of the transit being read by journal id (the first kept), and those of its
    /// cables that are in its modules: a module's cable is found without walking the transit.
    CJBSProjectCablesPipes::JournalIdHash m_transitCablesByJournalId;
    std::unordered_set<const CJBSProjectCablePipe*> m_cablesInModules;
    /// What the import found in the books, so that each mark and type is looked up once: mark
    /// ids by kind, name and veins; the diameters the book stores by mark; type ids by name.
    std::unordered_map<QString, CDatabaseId, TextHash> m_markIds;
    std::unordered_map<CDatabaseId, double> m_markDiameters;
    std::unordered_map<QString, CDatabaseId, TextHash> m_cableTypeIds;
    /// Journal ids of project cables and transit names (letter case aside) that the file
    /// gives twice: a project cannot be saved with them, so the file is refused.
    NameSet duplicateJournalIds;
    NameSet duplicateTransitNames;
    /// Where and why the parser stopped first; line 0 when it did not. A file cut off inside
    /// an element stops at its end.
    std::int64_t m_stopLine = 0;
    std::int64_t m_stopColumn = 0;
    int m_stopReason = 0;
    /// For a file not well-formed, what was malformed (XML::Malformation).
    int m_stopMalformation = 0;
    /// Why the file was not read as the kind it was to be, in the user's words: it cannot be
    /// opened, holds another kind of file, or a project without the version of its format.
    /// Empty when it was.
    QString m_fileRefusal;
    /// Why the database failed the last import; empty when it did not.
    QString m_databaseFailure;

    /// A content of the file broke off while it was read: the import fails.
    bool m_readingDamaged = false;
    /// Where and why the first content that broke off did so, when the parser said.
    QString m_damage;
};

#endif
