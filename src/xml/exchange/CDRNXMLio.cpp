/*
 * Detects which kind of exchange file a path or device holds, and writes projects, transits and
 * reference books as XML files. Detection parses the input anew for each candidate root until the
 * handler of one reports that it ran; that handler also stores the uid and name found on the root.
 * The exports share exportFile(), which gives FileReplacement a callback that sets up the stream
 * and the Writer, writes the declaration and then calls the caller's function for the root. An
 * XML::FileException or DbException thrown in that callback becomes a false result with a reason.
 */
#include "xml/exchange/CDRNXMLio.h"

#include "catalogue/CCablesTypes.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "platform/FileReplacement.h"
#include "platform/PathHelpers.h"
#include "platform/StringTable.h"
#include "platform/WholeWrite.h"
#include "xml/DeviceInputStream.h"
#include "xml/DeviceOutputStream.h"
#include "xml/ElementContext.h"
#include "xml/FileException.h"
#include "xml/HandlerEntry.h"
#include "xml/ParseException.h"
#include "xml/Parser.h"
#include "xml/Utf8Conversion.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace {

// The default file names of the reference books in the string table.
constexpr int cableCategoriesFileName = 35001;
constexpr int cableMarksFileName = 35002;
constexpr int pipeCategoriesFileName = 35003;
constexpr int pipeMarksFileName = 35004;
constexpr int cableTypesFileName = 35023;

/// One reading of a file for one candidate root.
struct RootReading {
    ExchangeFileKind kind;
    QString* projectUid;
    QString* name;
    // Set when the handler runs, which is how DetectXmlKind tells a match from a well-formed file
    // with another root.
    bool seen = false;
};

// Handler of the candidate root. Both strings are cleared before the kind is checked, so a match
// of a kind that carries neither leaves no uid or name from an earlier detection.
void readRoot(XML::ElementContext& element, void* data)
{
    auto& reading = *static_cast<RootReading*>(data);
    reading.seen = true;
    reading.projectUid->clear();
    reading.name->clear();
    if (reading.kind != ExchangeFileKind::Transit
        && reading.kind != ExchangeFileKind::CablesPipesGroup)
        return;
    // The transit and the group carry them under the same names.
    *reading.projectUid
        = Utf8ToAnsi(element.Attribute(ExchangeFormat::CablesPipesGroup::projectUid, ""));
    *reading.name = Utf8ToAnsi(element.Attribute(ExchangeFormat::CablesPipesGroup::name, ""));
}

} // namespace

CDRNXMLio::CDRNXMLio(CDRNStorage* storage)
    : m_dictionary(storage)
    , m_storage(storage)
{
}

CDRNXMLio::~CDRNXMLio() = default;

// Stops at the first match. An empty path is skipped, while a file that cannot be opened counts as
// Unknown and so matches only if `kinds` holds Unknown.
bool CDRNXMLio::HasFileOfKinds(const QStringList& paths, const std::vector<ExchangeFileKind>& kinds)
{
    for (const QString& path : paths) {
        if (!path.isEmpty() && std::find(kinds.begin(), kinds.end(), DetectXmlKind(path)) != kinds.end())
            return true;
    }
    return false;
}

ExchangeFileKind CDRNXMLio::DetectXmlKind(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ExchangeFileKind::Unknown;
    return DetectXmlKind(file);
}

ExchangeFileKind CDRNXMLio::DetectXmlKind(QIODevice& device)
{
    for (const ExchangeFormat::Root& root : ExchangeFormat::detectionOrder) {
        // The parse for the previous candidate has moved the device, so each one starts again from
        // the first byte. A device that refuses the seek is of no known kind.
        if (!device.seek(0))
            return ExchangeFileKind::Unknown;
        // Made anew for each candidate so that `seen` starts false; the two strings are shared by
        // all candidates and change only when a root matches.
        RootReading reading { root.kind, &rootProjectUid, &rootName };
        const XML::HandlerEntry table[] = {
            XML::HandlerEntry(root.element, &readRoot, &reading),
            XML::HandlerEntry::End,
        };
        try {
            XML::DeviceInputStream stream(device);
            XML::Parser parser(stream);
            parser.Parse(table, nullptr);
        } catch (const XML::ParseException& failure) {
            // A file that is not well-formed is of no kind; no later candidate is tried. Where
            // it stops being well-formed is kept for GetRefusal.
            m_stopLine = 0;
            noteParseFailure(failure);
            noteCutShort(device, 0);
            return ExchangeFileKind::Unknown;
        } catch (const XML::FileException&) {
            return ExchangeFileKind::Unknown;
        }
        if (reading.seen)
            return root.kind;
    }
    return ExchangeFileKind::Unknown;
}

bool CDRNXMLio::ExportProject(const CJBSProject& project, const QString& path, QString* error)
{
    return exportFile(
        path, [&](XML::Writer& writer) { WriteProject(writer, project); }, error);
}

bool CDRNXMLio::ExportTransit(const CJBSTransit& transit, const QString& path, QString* error)
{
    return exportFile(
        path, [&](XML::Writer& writer) { WriteTransit(writer, transit, /*withVersion=*/true); },
        error);
}

// When several flags are set the last test wins: cable types over marks over categories.
// ExportReferenceBook picks the book in the same precedence, so name and content agree; the two
// must change together. Categories and marks without `cables` first give 35003, then 35004.
// `cables` makes no difference to cable types, and with no book chosen the name is empty.
QString CDRNXMLio::ReferenceBookFileName(
    bool categories, bool marks, bool cableTypes, bool cables)
{
    int stringId = 0;
    if (categories)
        stringId = cables ? cableCategoriesFileName : pipeCategoriesFileName;
    if (marks)
        stringId = cables ? cableMarksFileName : pipeMarksFileName;
    if (cableTypes)
        stringId = cableTypesFileName;
    return stringId != 0 ? StringTable::text(stringId) + QStringLiteral(".xml") : QString();
}

bool CDRNXMLio::ExportReferenceBook(bool categories, bool marks, bool cableTypes, bool cables,
    const FolderPrompt& askFolder, QString* error)
{
    const QString fileName = ReferenceBookFileName(categories, marks, cableTypes, cables);
    if (fileName.isEmpty())
        return true;
    const std::optional<QString> folder = askFolder(fileName);
    // No folder at all means the prompt was declined, which counts as success with nothing
    // written; an empty folder string is a failure, reported below.
    if (!folder)
        return true;
    QString path = *folder;
    EnsureTrailingSeparator(path);
    path += SanitizeFileName(fileName);

    // Gives false so that a caller can return its result directly; with a null `error` the reason
    // is dropped.
    auto fail = [&](const char* reason) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, QLatin1String(reason));
        return false;
    };
    // Without a folder the file would land wherever the program happens to run.
    if (folder->isEmpty())
        return fail("no folder was given");
    auto unreadable = [&] { return fail("the reference book cannot be read"); };
    // Only a book that could be read is written: an empty file would pass for an empty book.
    try {
        // Each branch opens its rows before it calls exportFile(), so a book that does not open
        // returns before anything is done to the target path.
        if (cableTypes) {
            CCablesTypes types(m_storage);
            if (!types.OpenAll())
                return unreadable();
            return exportFile(
                path, [&](XML::Writer& writer) { WriteCableTypesBook(writer, types); }, error);
        }
        if (marks) {
            CMarksRecordset rows(m_storage, cables);
            if (!rows.OpenAll())
                return unreadable();
            return exportFile(
                path, [&](XML::Writer& writer) { WriteMarksBook(writer, rows, cables); }, error);
        }
        // Categories are what is left here: the file name was not empty, and neither of the other
        // two flags is set.
        CCategoriesRecordset rows(m_storage, cables);
        if (!rows.OpenAll())
            return unreadable();
        return exportFile(
            path, [&](XML::Writer& writer) { WriteCategoriesBook(writer, rows, cables); }, error);
    } catch (const DbException&) {
        // Covers a database failure while the rows are being opened; one thrown while they are
        // written is caught in exportFile(), which adds the text of the exception.
        return unreadable();
    }
}

bool CDRNXMLio::exportFile(
    const QString& path, const std::function<void(XML::Writer&)>& writeRoot, QString* error)
{
    return FileReplacement::write(
        path,
        [&](QIODevice& device, QString* reason) {
            try {
                XML::DeviceOutputStream stream(device);
                XML::Writer writer(stream);
                XML::WriteXmlDeclaration(writer);
                // The declaration already ends its own line, so this leaves an empty line before
                // the root.
                writer.WriteLineBreak();
                writeRoot(writer);
                // Has to stay inside the try and ahead of the true: a FileException from this last
                // step then still makes the write fail with a reason.
                stream.Flush();
                return true;
            } catch (const XML::FileException& exception) {
                *reason = WriteFailure(device, exception.errorNumber);
            } catch (const DbException& exception) {
                *reason = QStringLiteral("the database cannot be read (%1)").arg(exception.text());
            }
            return false;
        },
        error);
}
