#ifndef KVX_XML_STATE_STATEDUMPWRITER_P_H
#define KVX_XML_STATE_STATEDUMPWRITER_P_H

#include "db/CDatabaseId.h"
#include "model/CJBSProjectCablesPipes.h"
#include "xml/Writer.h"

#include <string_view>

class QDateTime;
class QString;

class CDRNDocProcessingHistory;
class CJBSProject;
class CJBSProjectCablePipe;
class CJBSSealedModule;
class CJBSSealedObject;
class CJBSSealedObjects;
class CJBSTransit;
class CJBSTransitCablesPipes;
class CJBSTransits;

/// The element writers of the state file: each writes one element, or one list of elements,
/// in the file's fixed attribute order. Errors of the stream (XML::FileException) pass
/// through.
class StateDumpWriter {
public:
    explicit StateDumpWriter(XML::Writer& writer)
        : m_writer(writer)
    {
    }

    /// The element that holds the project's cables and transits.
    static constexpr std::string_view projectElement = "project";
    /// The form of the dates of the project's row (its first and its last save), which a
    /// stored project's start tag carries: the row's own time, without a time zone.
    static constexpr const char* rowDateFormat = "yyyy-MM-ddTHH:mm:ss";

    // The file in parts, which writers on different streams may write, each on a stream of
    // its own, and which follow each other in this order.

    /// The declaration, an empty line and the project element's start tag. The project
    /// element stays open. A valid `firstSaveBegun` is noted: the moment a save making the
    /// project a new row began (see CDRNXMLDUMPio::FirstSaveBegun).
    void writeStart(const CJBSProject& project, const QDateTime& firstSaveBegun);
    /// The cables of a collection from `first` up to `end`, without those whose cable
    /// number is empty: the project's inside the project element.
    void writeCables(
        CJBSProjectCablesPipes::ConstIterator first, CJBSProjectCablesPipes::ConstIterator end);
    /// The transits from `first` up to `end` (not included), at any depth: the project's
    /// inside the project element.
    void writeTransits(const CJBSTransits& transits, int first, int end);
    /// The project element's end tag and, when the project's observer is a document's
    /// journal, its removed transits, sealed objects and numbered cables.
    void writeEnd(const CJBSProject& project);
    /// The sealed objects from `first` up to `end` (not included) that have a row, at any
    /// depth: the journal's after the project element. An object without a row needs no
    /// deletion.
    void writeRemovedObjects(const CJBSSealedObjects& objects, int first, int end);
    /// The project's observer when it is a document's journal of removed objects, else null.
    static CDRNDocProcessingHistory* journalOf(const CJBSProject& project);
    /// One transit with its parts, as the project element holds it.
    void writeTransit(const CJBSTransit& transit);

private:
    /// The cables of a transit or a module, every one of them.
    void writeCableList(const CJBSTransitCablesPipes& cables);
    void writeCable(const CJBSProjectCablePipe& cable);
    void writeTransitConfig(const CJBSTransit& transit);
    void writeFrame(const CJBSTransit& transit);
    void writeSealedObjects(const CJBSSealedObjects& objects);
    void writeSealedObject(const CJBSSealedObject& object);
    void writeModule(const CJBSSealedModule& module);
    void writeCompressionUnit(const CJBSSealedObject& unit);
    void writeCoverPlate(const CJBSSealedObject& plate);
    void writeSleeve(const CJBSTransit& transit);
    void writeInstallation(const CJBSTransit& transit);

    /// "external_x" and "external_y".
    void writeExternalSize(const CJBSSealedObject& object);
    /// "top_left_x" and the y coordinate under `yName`, which modules spell in lower case
    /// and compression units and cover plates with a capital Y.
    void writePosition(const CJBSSealedObject& object, std::string_view yName);
    void writeText(std::string_view name, const QString& text);
    void writeBoolean(std::string_view name, bool value);
    void writeFlag(std::string_view name, bool value);
    void writeId(std::string_view name, const CDatabaseId& id);

    XML::Writer& m_writer;
};

#endif
