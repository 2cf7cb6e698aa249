#include "xml/state/CDRNXMLDUMPio.h"

#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSEntitiesObserver.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSCable_Serializator.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "persistence/DatabaseReadFault.h"
#include "persistence/StateFileStanding.h"
#include "platform/WholeWrite.h"
#include "xml/AttributeValues.h"
#include "xml/DeviceInputStream.h"
#include "xml/ElementContext.h"
#include "xml/FileException.h"
#include "xml/HandlerEntry.h"
#include "xml/LeadingNumber.h"
#include "xml/ParseException.h"
#include "xml/Parser.h"
#include "xml/state/StateDumpParts_p.h"
#include "xml/state/StateDumpWriter_p.h"
#include "xml/state/StateReferenceRows_p.h"

#include <QDateTime>
#include <QFile>
#include <QIODevice>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

// What every reader of one load shares: the project being filled and whether a part of the
// project element broke off (a malformed or cut-off element), which fails the load.
struct StateReading {
    CDRNStorage* storage = nullptr;
    CJBSProject* project = nullptr;
    /// The rows of the reference books the cables name, shared by both passes.
    StateReferenceRows* books = nullptr;
    bool damaged = false;
    /// Where and why the first part that broke off did so.
    QString damage;
    /// The project's numbered cables by journal id, the first in id order for a shared one;
    /// built when a transit first asks and dropped when a project cable is read.
    std::optional<CJBSProjectCablesPipes::JournalIdIndex> cablesByJournalId;

    /// Marks the load as damaged by `failure`, keeping the place of the first.
    void noteDamage(const XML::ParseException& failure)
    {
        if (!damaged)
            damage = parseFailure(failure);
        damaged = true;
    }

    /// "line L, column C: " and why the reading stopped there.
    static QString parseFailure(const XML::ParseException& failure)
    {
        QString why;
        switch (failure.code) {
        case XML::ParseError::PrematureEof:
            why = QStringLiteral("the file ends before its elements are closed");
            break;
        case XML::ParseError::InvalidValue:
            why = QStringLiteral("text stands where the file has none");
            break;
        case XML::ParseError::TooLong:
            why = QStringLiteral("a name or value is longer than any text a project holds");
            break;
        default:
            why = QStringLiteral("the file is not well-formed");
            break;
        }
        return QStringLiteral("line %1, column %2: %3").arg(failure.line).arg(failure.column).arg(why);
    }

    CJBSProjectCablePipe* findProjectCable(const QString& journalId)
    {
        if (!cablesByJournalId) {
            // Cables are filed under their ids only once these are read.
            project->GetCablesPipes().Rekey();
            cablesByJournalId = project->GetCablesPipes().RebuildJournalIdIndex();
        }
        const auto found = cablesByJournalId->find(journalId);
        return found != cablesByJournalId->end() ? found->second : nullptr;
    }
};

struct CDRNXMLDUMPio::ProjectContext {
    StateReading* reading;
    /// Where the moment the project's first save began goes, when the file notes one,
    /// whether the file was written with this database, and whether that could be found out:
    /// kept also when the reading fails.
    QDateTime* firstSaveBegun;
    bool* writtenWithThisDatabase;
    bool* databaseOfFileKnown;
    bool ok = true;
    bool seen = false;
    /// The project element ended with its end tag: the file was not cut off inside it.
    bool closed = false;
    /// The line of the project's start tag, and the line the reading of its content reached.
    std::int64_t line = 0;
    std::int64_t lastLine = 0;
};

/// The record of the children of "project", and of the top-level elements of the journal.
struct CDRNXMLDUMPio::ProjectChildContext {
    StateReading* reading;
    bool removed = false;
    bool ok = true;
};

struct CDRNXMLDUMPio::TransitContext {
    StateReading* reading;
    CJBSTransit* transit;
};

/// Shared by the children of one transit, or by the top-level sealed objects of the journal
/// (no transit, removed).
struct CDRNXMLDUMPio::PartsContext {
    StateReading* reading;
    CJBSTransit* transit = nullptr;
    bool removed = false;
    bool ok = true;
};

struct CDRNXMLDUMPio::ModuleCablesContext {
    StateReading* reading;
    CJBSSealedModule* module;
    CJBSTransit* transit;
    bool ok;
};

namespace {

using XML::HasAttribute;
using XML::IntegerAttribute;
using XML::NumberAttribute;
using XML::TextAttribute;

CDatabaseId idAttribute(const XML::ElementContext& element, const char* name)
{
    return CDatabaseId(XML::RecordIdAttribute(element, name));
}

bool booleanAttribute(const XML::ElementContext& element, const char* name)
{
    return CDRNXMLDUMPio::TextToBool(element.Attribute(name));
}

/// Hands a removed object to the project's journal, which keeps it when it has a database
/// row; without a journal the object is deleted.
template <class T, class Handover>
void handOver(CJBSProject& project, std::unique_ptr<T> object, Handover handover)
{
    if (CJBSEntitiesObserver* observer = project.GetObserver())
        (observer->*handover)(object.release());
}

/// A text attribute of `element`; nullopt when it has none.
std::optional<QString> optionalText(const XML::ElementContext& element, const char* name)
{
    return HasAttribute(element, name) ? std::optional(TextAttribute(element, name)) : std::nullopt;
}

/// The row of a reference book that `element` names by the id attribute `id`, the name
/// attribute `name` and, where given, the veins attribute `veins`.
StateReferenceRows::Named namedRow(const XML::ElementContext& element, const char* id,
    const char* name, const char* veins = nullptr)
{
    return { idAttribute(element, id), optionalText(element, name),
        veins ? TextAttribute(element, veins) : QString() };
}

/// What a cable element of the file stands for.
enum class CableEntry {
    /// A cable of the project: the rows it names are added where the database lacks them,
    /// and a row it loses is told.
    Kept,
    /// A module's cable as written, which stands for the transit's cable of that number or
    /// likeness: as a kept one, but an unnumbered one's loss is told by the transit's entry.
    Written,
    /// A removed cable, whose row the next save deletes: nothing is added for it, nor told.
    Removed,
};

void readCableAttributes(const XML::ElementContext& element, CJBSProjectCablePipe& cable,
    StateReading& reading, CableEntry entry)
{
    // The kind first: it chooses the cable or the pipe reference books.
    if (HasAttribute(element, "is_cable"))
        cable.SetCable(booleanAttribute(element, "is_cable"));
    cable.SetId(idAttribute(element, "id"));
    CJBSProject& project = *reading.project;
    StateReferenceRows& books = *reading.books;
    const bool cables = cable.IsCable();
    const bool add = entry != CableEntry::Removed;
    const double diameter = NumberAttribute(element, "diameter");
    // Each row of the reference books is taken as StateReferenceRows finds it, or added where
    // the database lacks it. One that can be neither is left out: the cable keeps the
    // diameter the file gives, and its save names no row that is not there.
    const StateReferenceRows::Named typeRow = namedRow(element, "cable_type_id", "cable_type_name");
    const CDatabaseId typeId
        = books.cableType(typeRow, IntegerAttribute(element, "cable_type_color"), add);
    CJBSCablesType* type = typeId.IsValid()
        ? CJBSCablesType_Serializator::FindOrRead(reading.storage, project.GetCablesTypes(), typeId)
        : nullptr;
    const StateReferenceRows::Named markRow
        = namedRow(element, "mark_id", "mark_name", cables ? "mark_veins" : nullptr);
    const std::optional<QString> markCategory = optionalText(element, "mark_category_name");
    const CDatabaseId markId = books.mark(cables, markRow, diameter, markCategory, add);
    // A cable that lost its mark keeps the mark's category as its own.
    const StateReferenceRows::Named categoryRow = markRow.name
        ? StateReferenceRows::Named { CDatabaseId(), markCategory, QString() }
        : namedRow(element, "category_id", "category_name");
    const CDatabaseId categoryId
        = markId.IsValid() ? CDatabaseId() : books.category(cables, categoryRow, add);
    CJBSCable_Serializator(reading.storage, &project, &cable)
        .ApplyValues(&cable, TextAttribute(element, "journal_id"), markId, categoryId, type,
            diameter, booleanAttribute(element, "is_plastic"));

    const QString journalId = cable.GetJournalId();
    if (entry == CableEntry::Removed || (entry == CableEntry::Written && journalId.isEmpty()))
        return;
    using Book = StateFileBookRows::Book;
    const auto noteLoss = [&](const StateReferenceRows::Named& row, bool kept, Book book) {
        if (row.name && !row.name->isEmpty() && !kept)
            books.report().noteLoss(StateReferenceRows::shown(book, row), journalId);
    };
    const CJBSCategory* category
        = cable.GetMark() ? cable.GetMark()->GetCategory() : cable.GetCategory();
    noteLoss(markRow, cable.GetMark() != nullptr, cables ? Book::CableMarks : Book::PipeMarks);
    noteLoss(
        categoryRow, category != nullptr, cables ? Book::CableCategories : Book::PipeCategories);
    noteLoss(typeRow, cable.GetCablesType() != nullptr, Book::CableTypes);
}

/// Reads an element's content with `table`; a content that breaks off marks the load as
/// damaged and ends the element, keeping what was read.
void readContent(
    XML::ElementContext& element, const XML::HandlerEntry* table, void* data, StateReading& reading)
{
    try {
        element.ParseContent(table, data);
    } catch (const XML::ParseException& failure) {
        reading.noteDamage(failure);
    }
}

} // namespace

CDRNXMLDUMPio::CDRNXMLDUMPio(CDRNStorage* storage)
    : m_storage(storage)
{
}

CDRNXMLDUMPio::~CDRNXMLDUMPio() = default;

bool CDRNXMLDUMPio::NamesStoredRowOf(const QString& path, const CJBSProject& project)
{
    struct Look {
        const CJBSProject* project;
        bool names = false;
    };
    Look look { &project };
    const XML::HandlerEntry table[] = {
        XML::HandlerEntry("project",
            [](XML::ElementContext& element, void* data) {
                auto& look = *static_cast<Look*>(data);
                const QDateTime created = QDateTime::fromString(
                    TextAttribute(element, "created"), QLatin1String(StateDumpWriter::rowDateFormat));
                look.names = look.project->HasId() && idAttribute(element, "id") == look.project->GetId()
                    && created.isValid() && created == look.project->GetCreatedDate()
                    && !HasAttribute(element, "first_save_begun");
            },
            &look),
        XML::HandlerEntry::End,
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    try {
        XML::DeviceInputStream stream(file);
        XML::Parser parser(stream);
        parser.Parse(table, &look);
    } catch (const XML::ParseException&) {
    } catch (const XML::FileException&) {
    }
    return look.names;
}

bool CDRNXMLDUMPio::TextToBool(const char* text)
{
    return text && *text && XML::LeadingInteger(text) != 0;
}

// Writing.

bool CDRNXMLDUMPio::SaveDump(const CJBSProject& project, const QString& path, QString* error)
{
    QFile file(path);
    auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, reason);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(file.errorString());
    QString reason;
    if (!SaveDump(project, file, &reason))
        return fail(reason);
    // Only a file whose bytes are on the disk may replace a state file.
    if (!FlushWhole(file))
        return fail(file.errorString());
    if (::fsync(file.handle()) != 0)
        return fail(qt_error_string(errno));
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return true;
}

bool CDRNXMLDUMPio::SaveDump(const CJBSProject& project, QIODevice& device, QString* error)
{
    try {
        writeStateDump(project, m_firstSaveBegun, device);
    } catch (const XML::FileException& exception) {
        if (error)
            *error = WriteFailure(device, exception.errorNumber);
        return false;
    }
    return true;
}

// Reading.

bool CDRNXMLDUMPio::LoadDump(CJBSProject& project, const QString& path, QString* error)
{
    QFile file(path);
    QString reason;
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else if (LoadDump(project, file, &reason))
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return false;
}

bool CDRNXMLDUMPio::LoadDump(CJBSProject& project, QIODevice& device, QString* error)
{
    m_databaseFault.reset();
    m_firstSaveBegun = QDateTime();
    m_writtenWithThisDatabase = false;
    m_databaseOfFileKnown = false;
    if (m_storage)
        m_storage->ForgetLastEngineError();
    QString reason;
    StateReferenceRows books(m_storage);
    if (ReadProjectPass(project, device, books, reason) && device.seek(0))
        LoadRemovedObjects(project, device, books);
    m_bookRows = std::move(books.report());
    // A look-up the database failed drops what it looked up, and a row that could not be added
    // for a fault of the database is lost: the project is not whole.
    if (!m_databaseFault)
        m_databaseFault = books.fault();
    if (!m_databaseFault && m_storage)
        m_databaseFault = DatabaseReadFault(*m_storage);
    if (m_databaseFault)
        reason = QStringLiteral("the reference books cannot be read: %1").arg(m_databaseFault->text());
    if (reason.isEmpty())
        return true;
    if (error)
        *error = reason;
    return false;
}

bool CDRNXMLDUMPio::ReadProjectPass(
    CJBSProject& project, QIODevice& device, StateReferenceRows& books, QString& reason)
{
    StateReading reading { m_storage, &project, &books, false, {}, {} };
    ProjectContext context { &reading, &m_firstSaveBegun, &m_writtenWithThisDatabase, &m_databaseOfFileKnown };
    const XML::HandlerEntry table[] = {
        XML::HandlerEntry("project", &ReadProject, &context),
        XML::HandlerEntry::End,
    };
    try {
        XML::DeviceInputStream stream(device);
        XML::Parser parser(stream);
        parser.Parse(table, &context);
    } catch (const XML::ParseException& failure) {
        reason = StateReading::parseFailure(failure);
        return false;
    } catch (const XML::FileException& failure) {
        reason = QStringLiteral("the file cannot be read: %1").arg(qt_error_string(failure.errorNumber));
        return false;
    } catch (const DbException& failure) {
        // The reference books could not be read: nothing of the file is trusted.
        m_databaseFault = failure;
        return false;
    }
    if (!context.seen)
        reason = QStringLiteral("the file holds no project element");
    else if (!context.ok)
        reason = QStringLiteral("line %1: the project's version is below 1").arg(context.line);
    else if (reading.damaged)
        reason = reading.damage;
    else if (!context.closed)
        reason = QStringLiteral("line %1: the file ends inside the project element begun at line %2")
                     .arg(context.lastLine)
                     .arg(context.line);
    return reason.isEmpty();
}

bool CDRNXMLDUMPio::LoadRemovedObjects(
    CJBSProject& project, QIODevice& device, StateReferenceRows& books)
{
    StateReading reading { m_storage, &project, &books, false, {}, {} };
    ProjectChildContext groups { &reading, /*removed=*/false };
    ProjectChildContext removed { &reading, /*removed=*/true };
    PartsContext parts { &reading, nullptr, /*removed=*/true };
    const XML::HandlerEntry table[] = {
        XML::HandlerEntry("cables-pipes-group", &ReadCablesGroup, &groups),
        XML::HandlerEntry("transit", &ReadTransitElement, &removed),
        XML::HandlerEntry("cable", &ReadRemovedCable, &removed),
        XML::HandlerEntry("module", &ReadModule, &parts),
        XML::HandlerEntry("compression_unit", &ReadCompressionUnit, &parts),
        XML::HandlerEntry("cover_plate", &ReadCoverPlate, &parts),
        XML::HandlerEntry::End,
    };
    bool read = true;
    try {
        XML::DeviceInputStream stream(device);
        XML::Parser parser(stream);
        parser.Parse(table, nullptr);
    } catch (const XML::ParseException&) {
        read = false;
    } catch (const XML::FileException&) {
        read = false;
    } catch (const DbException& failure) {
        m_databaseFault = failure;
        read = false;
    }
    project.GetCablesPipes().Rekey();
    return read;
}

void CDRNXMLDUMPio::ReadProject(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<ProjectContext*>(data);
    context.seen = true;
    if (!context.ok)
        return;
    context.line = element.Parser().Line();
    if (IntegerAttribute(element, "version") < 1) {
        context.ok = false;
        return;
    }
    CJBSProject& project = *context.reading->project;
    project.SetId(idAttribute(element, "id"));
    project.SetName(TextAttribute(element, "name"));
    project.SetResponsible(TextAttribute(element, "responsible"));
    project.SetDeveloperLabel(TextAttribute(element, "developer_lbl"));
    project.SetDeveloper(TextAttribute(element, "developer"));
    project.SetTesterLabel(TextAttribute(element, "tester_lbl"));
    project.SetTester(TextAttribute(element, "tester"));
    project.SetTControllerLabel(TextAttribute(element, "tcontroller_lbl"));
    project.SetTController(TextAttribute(element, "tcontroller"));
    project.SetNControllerLabel(TextAttribute(element, "ncontroller_lbl"));
    project.SetNController(TextAttribute(element, "ncontroller"));
    project.SetApproverLabel(TextAttribute(element, "approver_lbl"));
    project.SetApprover(TextAttribute(element, "approver"));
    project.SetAgentDistr(TextAttribute(element, "agent_distr"));
    project.SetCustomerAddress(TextAttribute(element, "customer_address"));
    project.SetNotes(TextAttribute(element, "notes"));
    project.SetAuxText(TextAttribute(element, "institute"));
    project.SetStatus(TextAttribute(element, "status"));
    project.SetUid(TextAttribute(element, "project_uid"));
    project.GetUIConfig().SetEnglishLanguage(XML::NotZeroAttribute(element, "project_language"));
    project.SetPackingPlanReserve(NumberAttribute(element, "project_packing_plan_reserve"));
    project.SetModified(booleanAttribute(element, "is_modified"));
    const auto dateAttribute = [&element](const char* name) {
        return QDateTime::fromString(TextAttribute(element, name), QLatin1String(StateDumpWriter::rowDateFormat));
    };
    for (const auto& [name, set] : { std::pair { "created", &CJBSProject::SetCreatedDate },
             std::pair { "saved", &CJBSProject::SetSavedDate } }) {
        if (const QDateTime date = dateAttribute(name); date.isValid())
            (project.*set)(date);
    }
    *context.firstSaveBegun = dateAttribute("first_save_begun");
    CDRNStorage* storage = context.reading->storage;
    *context.writtenWithThisDatabase = WrittenWithThisDatabase(storage, project);
    // A look-up the database failed tells nothing of the file.
    *context.databaseOfFileKnown = !storage || !DatabaseReadFault(*storage);
    context.reading->books->setIdsOfThisDatabase(*context.writtenWithThisDatabase);

    ProjectChildContext children { context.reading };
    static const XML::HandlerEntry content[] = {
        XML::HandlerEntry("cable", &ReadProjectCable, nullptr),
        XML::HandlerEntry("cables-pipes-group", &ReadCablesGroup, nullptr),
        XML::HandlerEntry("transit", &ReadTransitElement, nullptr),
        XML::HandlerEntry::End,
    };
    readContent(element, content, &children, *context.reading);
    context.closed = element.IsClosed();
    context.lastLine = element.Parser().Line();
    // Cables were filed before their ids were read.
    project.GetCablesPipes().Rekey();
}

void CDRNXMLDUMPio::ReadProjectCable(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<ProjectChildContext*>(data);
    CJBSProjectCablePipe* cable = context.reading->project->NewCablePipe();
    if (!cable) {
        context.ok = false;
        return;
    }
    readCableAttributes(element, *cable, *context.reading, CableEntry::Kept);
    context.reading->cablesByJournalId.reset();
}

void CDRNXMLDUMPio::ReadCablesGroup(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<ProjectChildContext*>(data);
    static const XML::HandlerEntry content[] = {
        XML::HandlerEntry("cable", &ReadProjectCable, nullptr),
        XML::HandlerEntry::End,
    };
    readContent(element, content, data, *context.reading);
}

void CDRNXMLDUMPio::ReadRemovedCable(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<ProjectChildContext*>(data);
    auto cable = std::make_unique<CJBSProjectCablePipe>();
    readCableAttributes(element, *cable, *context.reading, CableEntry::Removed);
    handOver(
        *context.reading->project, std::move(cable), &CJBSEntitiesObserver::OnCablePipeRemoved);
}

void CDRNXMLDUMPio::ReadTransitElement(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<ProjectChildContext*>(data);
    CJBSProject& project = *context.reading->project;
    std::unique_ptr<CJBSTransit> removed;
    CJBSTransit* transit = nullptr;
    if (context.removed) {
        // A removed transit belongs to the project without being one of its transits.
        removed = std::make_unique<CJBSTransit>();
        removed->SetOwner(&project, /*copyDefaults=*/true);
        transit = removed.get();
    } else {
        transit = project.NewTransit();
    }
    if (!transit)
        return;
    TransitContext transitContext { context.reading, transit };
    ReadTransit(element, transitContext);
    if (removed)
        handOver(project, std::move(removed), &CJBSEntitiesObserver::OnTransitRemoved);
}

void CDRNXMLDUMPio::ReadTransit(XML::ElementContext& element, TransitContext& context)
{
    CJBSTransit& transit = *context.transit;
    CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    transit.SetId(idAttribute(element, "id"));
    transit.SetName(TextAttribute(element, "name"));
    transit.SetComment(TextAttribute(element, "comment"));
    transit.SetNameDraw(TextAttribute(element, "name_draw"));
    transit.SetNumberDraw(TextAttribute(element, "number_draw"));
    transit.SetConfigId(idAttribute(element, "config_id"));
    filter.SetEmcLevel(IntegerAttribute(element, "emc_type"));
    const bool plasticGiven = HasAttribute(element, "is_plastic");
    const bool plastic = plasticGiven && booleanAttribute(element, "is_plastic");
    if (HasAttribute(element, "is_active"))
        transit.SetActive(booleanAttribute(element, "is_active"));
    if (HasAttribute(element, "is_ex_compatible"))
        transit.SetExCompatible(booleanAttribute(element, "is_ex_compatible"));
    if (HasAttribute(element, "is_imported"))
        transit.SetImported(booleanAttribute(element, "is_imported"));
    filter.SetTypeFlags(
        static_cast<std::uint32_t>(IntegerAttribute(element, "transit_config_type")));
    transit.SetTextOnDetailSpec(TextAttribute(element, "text_on_detail_spec"));
    transit.SetModulesType(IntegerAttribute(element, "modules_type"));
    const QString uid = TextAttribute(element, "project_uid");
    if (!uid.isEmpty())
        transit.SetUid(uid);
    transit.SetModified(booleanAttribute(element, "is_modified"));
    if (HasAttribute(element, "is_grouping"))
        transit.SetGrouping(booleanAttribute(element, "is_grouping"));
    if (HasAttribute(element, "is_local_product"))
        filter.SetLocalProductPreferred(booleanAttribute(element, "is_local_product"));
    filter.SetWallTypeRadioId(IntegerAttribute(element, "wall_type"));
    filter.SetInstallationTypeRadioId(IntegerAttribute(element, "inst_type"));

    PartsContext parts { context.reading, &transit };
    static const XML::HandlerEntry content[] = {
        XML::HandlerEntry("transit_config", &ReadTransitConfig, nullptr),
        XML::HandlerEntry("frame", &ReadFrame, nullptr),
        XML::HandlerEntry("cable", &ReadTransitCableElement, nullptr),
        XML::HandlerEntry("module", &ReadModule, nullptr),
        XML::HandlerEntry("compression_unit", &ReadCompressionUnit, nullptr),
        XML::HandlerEntry("cover_plate", &ReadCoverPlate, nullptr),
        XML::HandlerEntry("sleeve", &ReadSleeve, nullptr),
        XML::HandlerEntry("installation", &ReadInstallation, nullptr),
        XML::HandlerEntry::End,
    };
    bool whole = true;
    try {
        element.ParseContent(content, &parts);
    } catch (const XML::ParseException& failure) {
        // A transit that broke off is kept as read, not validated.
        context.reading->noteDamage(failure);
        whole = false;
    }
    // The flag tells what the design read with the cables was made for.
    if (plasticGiven)
        transit.SetPlastic(plastic);
    if (whole)
        transit.Validate();
}

void CDRNXMLDUMPio::ReadTransitConfig(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<PartsContext*>(data);
    if (!context.transit)
        return;
    CJBSTransit& transit = *context.transit;
    CJBSTransitUIConfig& config = transit.GetUIConfig();
    transit.SetId(idAttribute(element, "id"));
    config.SetUseCableIds(booleanAttribute(element, "use_cable_ids"));
    config.SetShowSpecTable(booleanAttribute(element, "show_spec_table"));
    config.SetDrawNotesInModules(booleanAttribute(element, "draw_notes_in_modules"));
    config.SetShowTransitName(booleanAttribute(element, "show_transit_name"));
    config.SetShowProjectName(booleanAttribute(element, "show_project_name"));
    config.SetNotUseCableIndicator(booleanAttribute(element, "not_use_cable_indicator"));
    config.SetUnicodeDrawingTexts(booleanAttribute(element, "unicode_drawing_texts"));
    config.SetShowLegend(booleanAttribute(element, "show_legend"));
    config.SetShowHiddenLines(booleanAttribute(element, "show_hidden_lines"));
    config.SetEnglishLanguage(XML::NotZeroAttribute(element, "language"));
    transit.SetPackingPlanReserve(NumberAttribute(element, "transit_packing_plan_reserve"));
    config.SetFont(TextAttribute(element, "font"));
    config.SetFrameBorder(TextAttribute(element, "frame_border"));
    const QString uid = TextAttribute(element, "project_uid");
    if (!uid.isEmpty())
        transit.SetUid(uid);
}

void CDRNXMLDUMPio::ReadFrame(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<PartsContext*>(data);
    if (!context.ok || !context.transit)
        return;
    // A frame without class (a cleared design) has nothing to restore; the parts after it
    // are still read.
    const CDatabaseId classId = idAttribute(element, "class_id");
    if (!classId.IsValid())
        return;
    CJBSTransit& transit = *context.transit;
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    transit.SetId(idAttribute(element, "id"));
    frame.SetMaterialId(idAttribute(element, "material_id"));
    frame.SetClassId(classId);
    frame.SetFrameId(idAttribute(element, "frame_id"));
    frame.SetDraftInfoId(idAttribute(element, "draft_info_id"));
    frame.SetWeight(NumberAttribute(element, "weight"));
    frame.SetSize(NumberAttribute(element, "size_x"), NumberAttribute(element, "size_y"));
    frame.SetSectionSize(
        NumberAttribute(element, "section_size_x"), NumberAttribute(element, "section_size_y"));
    transit.SetConfigId(idAttribute(element, "std_config_id"));
}

void CDRNXMLDUMPio::ReadTransitCableElement(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<PartsContext*>(data);
    CJBSTransit* transit = context.transit;
    CJBSProject* project = transit ? transit->GetProject() : nullptr;
    if (!project) {
        context.ok = false;
        return;
    }
    // A numbered cable is the project's cable of that number, read before the transits; an
    // unnumbered one is a cable of its own.
    const QString journalId = TextAttribute(element, "journal_id");
    CJBSProjectCablePipe* cable
        = journalId.isEmpty() ? nullptr : context.reading->findProjectCable(journalId);
    if (!cable) {
        cable = project->NewCablePipe();
        readCableAttributes(element, *cable, *context.reading, CableEntry::Kept);
        if (!journalId.isEmpty())
            context.reading->cablesByJournalId->emplace(journalId, cable);
    }
    transit->AddCablePipe(cable);
    context.ok = true;
}

void CDRNXMLDUMPio::ReadModule(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<PartsContext*>(data);
    if (!context.ok || (!context.removed && !context.transit))
        return;
    const QString name = TextAttribute(element, "name");
    if (name.isEmpty())
        return;
    const CDatabaseId componentId = idAttribute(element, "module_id");
    std::unique_ptr<CJBSSealedModule> removed;
    CJBSSealedModule* module = nullptr;
    if (context.removed) {
        removed = std::make_unique<CJBSSealedModule>();
        removed->SetComponentId(componentId);
        module = removed.get();
    } else {
        module = context.transit->NewSealedModule(componentId, /*add=*/true);
    }
    module->SetId(idAttribute(element, "id"));
    module->SetName(name);
    if (componentId.IsValid()) {
        // The special position turns the module; the stored size is already the turned one,
        // so it is applied after the turn.
        const char* specialPos = element.Attribute("special_pos");
        if (specialPos && *specialPos)
            module->SetSpecialPos(IntegerAttribute(element, "special_pos"));
        module->SetExternalSize(
            NumberAttribute(element, "external_x"), NumberAttribute(element, "external_y"));
        // Placed as stored, without the owner transit's revalidation that each module's move
        // asks for: the transit is validated once, after all its children are read.
        module->CJBSSealedObject::SetPosition(
            NumberAttribute(element, "top_left_x"), NumberAttribute(element, "top_left_y"));
        const char* rotation = element.Attribute("rotate_pos");
        if (rotation && *rotation)
            module->SetRotation(IntegerAttribute(element, "rotate_pos"), /*apply=*/false);
        module->SetPackPlanImage(TextAttribute(element, "pack_plan_img"));
        module->SetPackPlanExImage(TextAttribute(element, "pack_plan_ex_img"));
        module->SetDiameterRange(
            NumberAttribute(element, "min_diam"), NumberAttribute(element, "max_diam"));
        module->SetCablesPlacesNum(IntegerAttribute(element, "cables_places_num"));
        const char* weight = element.Attribute("weight");
        if (weight && *weight)
            module->SetWeight(NumberAttribute(element, "weight"));
        module->SetWoc(booleanAttribute(element, "is_woc"));
        module->SetSelected(booleanAttribute(element, "is_selected"));
    }
    if (removed) {
        handOver(*context.reading->project, std::move(removed),
            &CJBSEntitiesObserver::OnSealedObjectRemoved);
        return;
    }
    if (!componentId.IsValid())
        return;
    ModuleCablesContext cables { context.reading, module, context.transit, context.ok };
    static const XML::HandlerEntry content[] = {
        XML::HandlerEntry("cable", &ReadModuleCableElement, nullptr),
        XML::HandlerEntry::End,
    };
    readContent(element, content, &cables, *context.reading);
}

void CDRNXMLDUMPio::ReadModuleCableElement(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<ModuleCablesContext*>(data);
    if (!context.ok)
        return;
    CJBSProject* project = context.transit ? context.transit->GetProject() : nullptr;
    if (!context.module || !project) {
        context.ok = false;
        return;
    }
    // The cable as written, resolved to the transit's own cable of that number or id.
    CJBSProjectCablePipe written;
    readCableAttributes(element, written, *context.reading, CableEntry::Written);
    context.ok = context.transit->ImportCablePipe(&written, context.module) != nullptr;
}

void CDRNXMLDUMPio::ReadCompressionUnit(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<PartsContext*>(data);
    if (!context.ok || (!context.removed && !context.transit))
        return;
    const CDatabaseId id = idAttribute(element, "id");
    const CDatabaseId componentId = idAttribute(element, "compr_unit_id");
    const double width = NumberAttribute(element, "external_x");
    const double height = NumberAttribute(element, "external_y");
    const double x = NumberAttribute(element, "top_left_x");
    const double y = NumberAttribute(element, "top_left_Y");
    const double weight = NumberAttribute(element, "weight");
    const QString image = TextAttribute(element, "image");
    const char* specialPosText = element.Attribute("special_pos");
    const int specialPos
        = specialPosText && *specialPosText ? IntegerAttribute(element, "special_pos") : 0;
    if (!context.removed) {
        context.transit
            ->AddCompressionUnit(componentId, width, height, x, y, weight, image, specialPos)
            ->SetId(id);
        return;
    }
    auto unit = std::make_unique<CJBSSealedObject>(CJBSSealedObject::KindCompressionUnit);
    unit->SetId(id);
    unit->SetSpecialPos(specialPos);
    unit->SetComponentId(componentId);
    unit->SetExternalSize(width, height);
    unit->SetImage(image);
    unit->SetWeight(weight);
    unit->SetPosition(x, y);
    handOver(
        *context.reading->project, std::move(unit), &CJBSEntitiesObserver::OnSealedObjectRemoved);
}

void CDRNXMLDUMPio::ReadCoverPlate(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<PartsContext*>(data);
    if (!context.ok || (!context.removed && !context.transit))
        return;
    auto plate = std::make_unique<CJBSSealedObject>(CJBSSealedObject::KindCoverPlate);
    plate->SetId(idAttribute(element, "id"));
    const QString image = TextAttribute(element, "image");
    const double width = NumberAttribute(element, "external_x");
    const double height = NumberAttribute(element, "external_y");
    CJBSSealedObject* object = plate.get();
    if (context.removed) {
        object->SetImage(image);
        object->SetExternalSize(width, height);
    } else {
        context.transit->SetupSealedObject(/*add=*/true, image, width, height, plate.release());
    }
    object->SetComponentId(idAttribute(element, "seal_entry_id"));
    object->SetPosition(
        NumberAttribute(element, "top_left_x"), NumberAttribute(element, "top_left_Y"));
    if (plate)
        handOver(*context.reading->project, std::move(plate),
            &CJBSEntitiesObserver::OnSealedObjectRemoved);
}

CJBSTransit* CDRNXMLDUMPio::transitPart(void* data)
{
    auto& context = *static_cast<PartsContext*>(data);
    if (!context.ok)
        return nullptr;
    if (!context.transit)
        context.ok = false;
    return context.transit;
}

void CDRNXMLDUMPio::ReadSleeve(XML::ElementContext& element, void* data)
{
    CJBSTransit* transit = transitPart(data);
    if (!transit)
        return;
    CJBSSealedSleeve& sleeve = transit->GetSealedSleeve();
    sleeve.SetId(idAttribute(element, "id"));
    sleeve.SetMaterialId(idAttribute(element, "material_id"));
    sleeve.SetTypeId(idAttribute(element, "type_id"));
    sleeve.SetSealKit(IntegerAttribute(element, "seal_kit") != 0);
    sleeve.SetSleeveId(idAttribute(element, "sleeve_id"));
    const bool hasDraft = HasAttribute(element, "sleeve_draft_id");
    sleeve.SetDraftId(hasDraft ? idAttribute(element, "sleeve_draft_id") : CDatabaseId());
    sleeve.SetWeight(hasDraft ? NumberAttribute(element, "sleeve_weight") : 0.0);
}

void CDRNXMLDUMPio::ReadInstallation(XML::ElementContext& element, void* data)
{
    CJBSTransit* transit = transitPart(data);
    if (!transit)
        return;
    // Everything the writer writes comes back, the installation type being written only
    // when one is chosen: an installation without one keeps its row id, combinations and
    // depth, so that a reopened project is saved as it was.
    CJBSInstallation& installation = transit->GetInstallation();
    installation.SetId(idAttribute(element, "id"));
    const struct {
        const char* name;
        void (CJBSInstallation::*set)(CDatabaseId);
    } optionalIds[] = {
        { "inst_type_id", &CJBSInstallation::SetMainInstallationTypeId },
        { "strip_id", &CJBSInstallation::SetStripId },
        { "inst_secondary_type_id", &CJBSInstallation::SetSecondaryInstallationTypeId },
        { "seal_class_comb_id", &CJBSInstallation::SetClassCombinationId },
        { "secondary_class_id", &CJBSInstallation::SetSecondaryClassId },
        { "seal_sleeve_comb_id", &CJBSInstallation::SetSleeveCombinationId },
        { "secondary_sleeve_id", &CJBSInstallation::SetSecondarySleeveId },
    };
    for (const auto& optional : optionalIds) {
        if (HasAttribute(element, optional.name))
            (installation.*optional.set)(idAttribute(element, optional.name));
    }
    if (!HasAttribute(element, "GE_depth"))
        return;
    // A chosen installation type without a depth takes the default one; without a type the
    // depth is taken as it was written.
    const int depth = IntegerAttribute(element, "GE_depth");
    if (depth == 0 && installation.GetMainInstallationTypeId().IsValid())
        installation.ResetDepth();
    else
        installation.SetDepth(depth);
}
