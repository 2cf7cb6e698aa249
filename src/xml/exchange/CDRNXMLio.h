#ifndef KVX_XML_EXCHANGE_CDRNXMLIO_H
#define KVX_XML_EXCHANGE_CDRNXMLIO_H

#include "catalogue/CDRNDictionary.h"
#include "xml/Writer.h"
#include "xml/exchange/ExchangeFormat.h"

#include <QString>

#include <functional>
#include <optional>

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
class QIODevice;

/// The one way projects, transits and reference books travel between installations as XML
/// exchange files: it tells a file's kind from its root element and writes the files (the
/// format is in ExchangeFormat.h). Exchange files name reference and catalogue rows instead
/// of giving their record ids; the names are looked up in the database given to the
/// constructor. One object serves one operation of one caller.
///
/// Exports never leave a cut-off file: a file is written beside its place and renamed over
/// it only once it is complete, so that a failed export leaves an existing file as it was.
class CDRNXMLio {
public:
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
    /// "transit" with its settings, frame, cables, sealed objects, sleeve and installation.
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
    /// False when the sleeve has no sleeve type.
    bool WriteSleeve(XML::Writer writer, const CJBSTransit& transit);
    bool WriteInstallation(XML::Writer writer, const CJBSTransit& transit);
    /// The book element with one element per row from the recordset's current row to its
    /// end; a recordset that is not open gives the bare book element.
    bool WriteCategoriesBook(XML::Writer writer, CCategoriesRecordset& categories, bool cables);
    bool WriteMarksBook(XML::Writer writer, CMarksRecordset& marks, bool cables);
    bool WriteCableTypesBook(XML::Writer writer, CCablesTypes& types);

private:
    /// Writes a whole file: the declaration, an empty line and what `writeRoot` writes.
    bool exportFile(const QString& path, const std::function<void(XML::Writer&)>& writeRoot,
        QString* error);
    /// A compression unit or a cover plate under `element`, named `name`.
    void writeSealedPart(XML::Writer& writer, const char* element, const QString& name,
        const CJBSSealedObject& object);

    /// The "project_uid" and "name" of the last recognised root.
    QString rootProjectUid;
    QString rootName;
    CDRNDictionary m_dictionary;
    CDRNStorage* m_storage;
};

#endif
