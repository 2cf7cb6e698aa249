// The import of project and transit files: the entry points, the readers of the project,
// of its groups of cables and of its transits, and the report of the names that stayed
// unresolved.
#include "xml/exchange/CDRNXMLio.h"

#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "model/ProjectBooksCheckpoint.h"
#include "persistence/CJBSInstallation_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "persistence/SaveTransaction.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextHash.h"
#include "xml/AttributeValues.h"
#include "xml/DeviceInputStream.h"
#include "xml/ElementContext.h"
#include "xml/FileException.h"
#include "xml/HandlerEntry.h"
#include "xml/ParseException.h"
#include "xml/Parser.h"
#include "xml/TextPosition.h"
#include "xml/exchange/ExchangeReading_p.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

#include <unordered_set>

namespace {

namespace Format = ExchangeFormat;
using ExchangeReading::forward;
using XML::HasAttribute;
using ExchangeReading::textAttribute;

/// The headings of the report of unresolved names.
const int unresolvedCableMarksText = 35016;
const int unknownPipeMarksText = 35017;
const int unresolvedCableCategoriesText = 35018;
const int unresolvedPipeCategoriesText = 35019;

/// "Файл %1 не импортирован: строка %2, столбец %3: %4." and "Файл %1 не импортирован: %2"
const int refusedAtPlaceText = 24275;
const int refusedText = 24280;
/// The reasons of the parser's stops, by ParseError from NotWellFormed on.
const int parseReasonTexts[] = { 24276, 24277, 24278, 24279 };
/// The reasons of a file not well-formed, by XML::Malformation from AttributeWithoutValue on.
const int malformationTexts[] = { 251, 252, 253 };
/// "файл не удалось открыть (%1)", with the system's words.
const int openFailedText = 254;
/// "в файле %1, а нужен %2" and "в файле не найден %1", with the kinds' names.
const int otherKindText = 255;
const int noKindText = 256;
/// The names of the kinds of exchange files, by ExchangeFileKind from Project on.
const int kindNameTexts[] = { 258, 259, 260, 261, 262, 263, 264, 265 };
/// The reason of a project without the version of its format.
const int noVersionText = 257;
/// "в файле повторяются имена, с которыми проект нельзя сохранить:", then a line per name.
const int duplicateNamesText = 24281;
const int duplicateJournalIdText = 24282;
const int duplicateTransitNameText = 24283;
/// "база данных не отвечает: %1"
const int databaseFailedText = 24284;

/// Why and where the parser stopped.
QString parseFailure(const XML::ParseException& failure)
{
    return QStringLiteral("the file is not well-formed (%1 at line %2, column %3)")
        .arg(QLatin1String(failure.Message()))
        .arg(failure.line)
        .arg(failure.column);
}

/// Whether the text of `device` begins with markup, after a byte-order mark and blanks: a
/// file that does not (a CSV journal) holds no exchange file at all, even a broken one.
bool beginsWithMarkup(QIODevice& device)
{
    if (!device.seek(0))
        return true;
    QByteArray start = device.read(4096);
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    const QByteArray text = start.trimmed();
    return text.isEmpty() || text.startsWith('<');
}

} // namespace

bool CDRNXMLio::readRootElement(QIODevice& device, const char* rootElement,
    void (*readRoot)(XML::ElementContext&, void*), void* context, QString* reason)
{
    m_readingDamaged = false;
    m_damage.clear();
    const XML::HandlerEntry table[] = {
        XML::HandlerEntry(rootElement, readRoot, context),
        XML::HandlerEntry::End,
    };
    auto fail = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const qint64 start = device.pos();
    try {
        XML::DeviceInputStream stream(device);
        XML::Parser parser(stream);
        parser.Parse(table, nullptr);
    } catch (const XML::ParseException& exception) {
        noteParseFailure(exception);
        noteCutShort(device, start);
        return fail(parseFailure(exception));
    } catch (const XML::FileException& exception) {
        return fail(qt_error_string(exception.errorNumber));
    } catch (const DbException& exception) {
        m_databaseFailure = exception.text();
        return fail(QStringLiteral("the database cannot be read (%1)").arg(exception.text()));
    }
    if (m_readingDamaged) {
        noteCutShort(device, start);
        return fail(m_damage.isEmpty() ? QStringLiteral("the file is not well-formed or cut off") : m_damage);
    }
    return true;
}

void CDRNXMLio::noteCutShort(QIODevice& device, qint64 start)
{
    if (m_stopLine <= 0 || device.isSequential() || !device.seek(start))
        return;
    // The line and column after the last byte, counted as the parser counts them.
    XML::TextPosition end;
    char buffer[65536];
    for (qint64 count; (count = device.read(buffer, sizeof buffer)) > 0;)
        end.Pass(buffer, static_cast<std::size_t>(count));
    // A file that stops being well-formed at its very end was cut short there.
    if (end.line == m_stopLine && end.column == m_stopColumn)
        m_stopReason = static_cast<int>(XML::ParseError::PrematureEof);
}

bool CDRNXMLio::readContent(XML::ElementContext& element, const XML::HandlerEntry* table, void* data)
{
    try {
        element.ParseContent(table, data);
    } catch (const XML::ParseException& failure) {
        if (!m_readingDamaged)
            m_damage = parseFailure(failure);
        noteParseFailure(failure);
        m_readingDamaged = true;
        return false;
    }
    // A file that ends inside an element reads as if the element had been closed there.
    if (!element.IsClosed()) {
        noteParseFailure(XML::ParseException(XML::ParseError::PrematureEof, element.Parser().Line(),
            element.Parser().Column(), 0));
        m_readingDamaged = true;
    }
    return !m_readingDamaged;
}

void CDRNXMLio::noteParseFailure(const XML::ParseException& failure)
{
    if (m_stopLine > 0)
        return;
    m_stopLine = failure.line;
    m_stopColumn = failure.column;
    m_stopReason = static_cast<int>(failure.code);
    m_stopMalformation = static_cast<int>(failure.malformation);
}

void CDRNXMLio::noteOtherKind(QIODevice& device, ExchangeFileKind wanted)
{
    const auto kindName = [](ExchangeFileKind kind) {
        return StringTable::text(kindNameTexts[static_cast<int>(kind) - static_cast<int>(ExchangeFileKind::Project)]);
    };
    const ExchangeFileKind found = DetectXmlKind(device);
    m_fileRefusal = found == ExchangeFileKind::Unknown
        ? StringTable::text(noKindText).arg(kindName(wanted))
        : StringTable::text(otherKindText).arg(kindName(found), kindName(wanted));
    m_stopLine = m_stopColumn = 0;
    m_stopReason = 0;
    m_stopMalformation = 0;
}

void CDRNXMLio::noteOpenFailure(const QFile& file)
{
    m_fileRefusal = StringTable::text(openFailedText).arg(file.errorString());
}

void CDRNXMLio::forgetRefusal()
{
    duplicateJournalIds.clear();
    duplicateTransitNames.clear();
    m_stopLine = m_stopColumn = 0;
    m_stopReason = 0;
    m_stopMalformation = 0;
    m_databaseFailure.clear();
    m_fileRefusal.clear();
}

void CDRNXMLio::noteDatabaseFailure()
{
    m_databaseFailure = m_storage->lastEngineError();
    if (m_databaseFailure.isEmpty())
        m_databaseFailure = QStringLiteral("?");
}

void CDRNXMLio::startProjectImport(const CJBSProject& project)
{
    skippedMarks.clear();
    unknownPipeMarks.clear();
    skippedCategories.clear();
    skippedPipeCategories.clear();
    skippedCableTypes.clear();
    forgetRefusal();
    m_cablesByJournalId = project.GetCablesPipes().HashJournalIds();
    // The books may have changed since the last import, and a refused file took back its rows.
    m_markIds.clear();
    m_markDiameters.clear();
    m_cableTypeIds.clear();
}

bool CDRNXMLio::readInTransaction(CJBSProject& project, QIODevice& device, const char* rootElement,
    void (*readRoot)(XML::ElementContext&, void*), void* context,
    const std::function<bool()>& accepted)
{
    // What the file adds to the reference books stays only when the whole file is taken; the
    // project then gives back the entries it took of them, and the diameters it changed.
    ProjectBooksCheckpoint books(project);
    SaveTransaction transaction(*m_storage);
    const auto refused = [&] {
        transaction.rollback();
        books.GiveBack();
        return false;
    };
    const auto databaseFailed = [&] {
        noteDatabaseFailure();
        return refused();
    };
    if (!transaction.begin())
        return databaseFailed();
    if (!readRootElement(device, rootElement, readRoot, context, nullptr) || !accepted())
        return refused();
    return transaction.commit() || databaseFailed();
}

bool CDRNXMLio::checkTransitNames(const CJBSProject& project)
{
    const CJBSTransits& transits = project.GetTransits();
    std::unordered_set<QString, TextHash> keys;
    keys.reserve(std::size_t(transits.GetCount()));
    for (int i = 0; i < transits.GetCount(); ++i) {
        const QString name = transits.GetAt(i)->GetName();
        if (!keys.insert(CJBSProject::TransitNameKey(name)).second)
            duplicateTransitNames.insert(name);
    }
    return duplicateTransitNames.empty();
}

QString CDRNXMLio::GetRefusal(const QString& path) const
{
    const QString file = QDir::toNativeSeparators(path);
    if (m_stopLine > 0) {
        int reason = m_stopReason >= 1 && m_stopReason <= int(std::size(parseReasonTexts))
            ? parseReasonTexts[m_stopReason - 1]
            : parseReasonTexts[0];
        if (m_stopReason == static_cast<int>(XML::ParseError::NotWellFormed) && m_stopMalformation >= 1
            && m_stopMalformation <= int(std::size(malformationTexts)))
            reason = malformationTexts[m_stopMalformation - 1];
        return StringTable::text(refusedAtPlaceText)
            .arg(file)
            .arg(m_stopLine)
            .arg(m_stopColumn)
            .arg(StringTable::text(reason));
    }
    if (!m_databaseFailure.isEmpty())
        return StringTable::text(refusedText).arg(file, StringTable::text(databaseFailedText).arg(m_databaseFailure));
    if (!m_fileRefusal.isEmpty())
        return StringTable::text(refusedText).arg(file, m_fileRefusal);
    if (duplicateJournalIds.empty() && duplicateTransitNames.empty())
        return QString();
    QString names = StringTable::text(duplicateNamesText);
    for (const QString& id : duplicateJournalIds)
        names += QLatin1Char('\n') + StringTable::text(duplicateJournalIdText).arg(id);
    for (const QString& name : duplicateTransitNames)
        names += QLatin1Char('\n') + StringTable::text(duplicateTransitNameText).arg(name);
    return StringTable::text(refusedText).arg(file, names);
}

QString CDRNXMLio::RefusalOfKind(const QString& path, ExchangeFileKind wanted)
{
    forgetRefusal();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        noteOpenFailure(file);
        return GetRefusal(path);
    }
    if (DetectXmlKind(file) == wanted)
        return QString();
    // Where a file stops being well-formed is told, unless it holds no markup at all.
    if (m_stopLine == 0 || !beginsWithMarkup(file))
        noteOtherKind(file, wanted);
    return GetRefusal(path);
}

bool CDRNXMLio::importFile(const CJBSProject& project, const QString& path, bool report,
    const std::function<bool(QIODevice&)>& import)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        startProjectImport(project);
        noteOpenFailure(file);
    } else if (import(file)) {
        return true;
    }
    if (const QString refusal = GetRefusal(path); report && !refusal.isEmpty())
        MessageService::current().message(refusal, MessageService::Icon::Stop);
    return false;
}

bool CDRNXMLio::ImportProject(CJBSProject& project, const QString& path, bool report)
{
    return importFile(project, path, report, [&](QIODevice& file) { return ImportProject(project, file, report); });
}

bool CDRNXMLio::ImportProject(CJBSProject& project, QIODevice& device, bool report)
{
    startProjectImport(project);
    ProjectReadContext context { this, project };
    const bool imported = readInTransaction(project, device, Format::Project::element,
        &forward<ProjectReadContext, &CDRNXMLio::ReadProject>, &context, [&] {
            // Both kinds of names found twice are told at once.
            const bool transitNamesUnique = checkTransitNames(project);
            return context.seen && context.accepted && duplicateJournalIds.empty()
                && transitNamesUnique && (!report || ReportUnresolvedNames());
        });
    // A file read whole without a project in it (a transit's, a book's), or one that holds no
    // markup at all, is told what it holds.
    if (!imported && !context.seen && m_databaseFailure.isEmpty() && (m_stopLine == 0 || !beginsWithMarkup(device)))
        noteOtherKind(device, ExchangeFileKind::Project);
    return imported;
}

bool CDRNXMLio::ImportTransit(CJBSProject& project, CJBSTransit& transit, const QString& path,
    bool report, const std::function<bool()>& keep)
{
    // A transit file that cannot be read fails as a project file does.
    return importFile(
        project, path, report, [&](QIODevice& file) { return ImportTransit(project, transit, file, report, keep); });
}

bool CDRNXMLio::ImportTransit(CJBSProject& project, CJBSTransit& transit, QIODevice& device,
    bool report, const std::function<bool()>& keep)
{
    startProjectImport(project);
    TransitReadContext context { this, project, transit };
    return readInTransaction(project, device, Format::Transit::element,
        &forward<TransitReadContext, &CDRNXMLio::ReadTransit>, &context, [&] {
            return context.versionChecked && context.accepted
                && (!report || ReportUnresolvedNames()) && (!keep || keep());
        });
}

void CDRNXMLio::ReadProject(XML::ElementContext& element, ProjectReadContext& context)
{
    namespace Project = Format::Project;
    context.seen = true;
    if (!context.accepted)
        return;
    if (XML::IntegerAttribute(element, Project::version) < 1) {
        context.accepted = false;
        m_fileRefusal = StringTable::text(noVersionText);
        return;
    }
    CJBSProject& project = context.project;
    // The receiving project keeps its own unique id and modified state.
    const struct {
        const char* attribute;
        void (CJBSProject::*set)(const QString&);
    } texts[] = {
        { Project::name, &CJBSProject::SetName },
        { Project::responsible, &CJBSProject::SetResponsible },
        { Project::developerLabel, &CJBSProject::SetDeveloperLabel },
        { Project::developer, &CJBSProject::SetDeveloper },
        { Project::testerLabel, &CJBSProject::SetTesterLabel },
        { Project::tester, &CJBSProject::SetTester },
        { Project::tControllerLabel, &CJBSProject::SetTControllerLabel },
        { Project::tController, &CJBSProject::SetTController },
        { Project::nControllerLabel, &CJBSProject::SetNControllerLabel },
        { Project::nController, &CJBSProject::SetNController },
        { Project::approverLabel, &CJBSProject::SetApproverLabel },
        { Project::approver, &CJBSProject::SetApprover },
        { Project::agentDistr, &CJBSProject::SetAgentDistr },
        { Project::customerAddress, &CJBSProject::SetCustomerAddress },
        { Project::notes, &CJBSProject::SetNotes },
        { Project::institute, &CJBSProject::SetAuxText },
        { Project::status, &CJBSProject::SetStatus },
    };
    for (const auto& text : texts)
        (project.*text.set)(textAttribute(element, text.attribute));
    // A file without the language gives English.
    project.GetUIConfig().SetEnglishLanguage(XML::NotZeroAttribute(element, Project::language));
    project.SetPackingPlanReserve(XML::NumberAttribute(element, Project::packingPlanReserve));

    ProjectContentContext content { this, project };
    static const XML::HandlerEntry table[] = {
        XML::HandlerEntry(Format::Cable::element,
            &forward<ProjectContentContext, &CDRNXMLio::OnProjectCableElement>, nullptr),
        XML::HandlerEntry(Format::CablesPipesGroup::element,
            &forward<ProjectContentContext, &CDRNXMLio::ReadCablesPipesGroup>, nullptr),
        XML::HandlerEntry(Format::Transit::element,
            &forward<ProjectContentContext, &CDRNXMLio::OnProjectTransitElement>, nullptr),
        XML::HandlerEntry::End,
    };
    readContent(element, table, &content);
}

void CDRNXMLio::ReadCablesPipesGroup(XML::ElementContext& element, ProjectContentContext& context)
{
    // The group's own attributes are not read: its cables become the project's.
    static const XML::HandlerEntry table[] = {
        XML::HandlerEntry(Format::Cable::element,
            &forward<ProjectContentContext, &CDRNXMLio::OnProjectCableElement>, nullptr),
        XML::HandlerEntry::End,
    };
    readContent(element, table, &context);
}

void CDRNXMLio::OnProjectTransitElement(XML::ElementContext& element, ProjectContentContext& context)
{
    // The transit joins the project before anything of it is read, and stays whatever
    // becomes of it. Inside an accepted project it carries no version of its own.
    TransitReadContext transitContext { this, context.project, *context.project.NewTransit(),
        /*accepted=*/true, /*versionChecked=*/true };
    ReadTransit(element, transitContext);
}

void CDRNXMLio::ReadTransit(XML::ElementContext& element, TransitReadContext& context)
{
    namespace Transit = Format::Transit;
    if (!context.accepted)
        return;
    if (!context.versionChecked && XML::IntegerAttribute(element, Transit::version) < 1) {
        context.accepted = false;
        return;
    }
    context.versionChecked = true;

    CJBSTransit& transit = context.transit;
    CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    transit.SetName(textAttribute(element, Transit::name));
    transit.SetComment(textAttribute(element, Transit::comment));
    transit.SetNameDraw(textAttribute(element, Transit::nameDraw));
    transit.SetNumberDraw(textAttribute(element, Transit::numberDraw));
    const int emcLevel = XML::IntegerAttribute(element, Transit::emcType);
    filter.SetEmcLevel(emcLevel);
    filter.SetTypeFlags(static_cast<std::uint32_t>(XML::IntegerAttribute(element, Transit::configType)));
    // An EMC level asks for EMC: the level wins over the other requirements.
    if (emcLevel > 1 && !filter.IsEmc())
        filter.SetTypeFlags(CJBSProductsFilter::TypeEmc);
    transit.SetTextOnDetailSpec(textAttribute(element, Transit::textOnDetailSpec));
    rootProjectUid = textAttribute(element, Transit::projectUid);
    if (!rootProjectUid.isEmpty())
        transit.SetUid(rootProjectUid);
    if (HasAttribute(element, Transit::isGrouping))
        transit.SetGrouping(XML::NotZeroAttribute(element, Transit::isGrouping));
    if (HasAttribute(element, Transit::isLocalProduct))
        filter.SetLocalProductPreferred(XML::NotZeroAttribute(element, Transit::isLocalProduct));
    // Unknown choice codes select no wall type and no installation type.
    if (HasAttribute(element, Transit::wallType))
        filter.SetWallTypeRadioId(XML::IntegerAttribute(element, Transit::wallType));
    if (HasAttribute(element, Transit::installationType))
        filter.SetInstallationTypeRadioId(XML::IntegerAttribute(element, Transit::installationType));

    TransitContentContext content { this, context.project, transit,
        textAttribute(element, Transit::standardConfigName) };
    m_transitCablesByJournalId.clear();
    m_cablesInModules.clear();
    // The products read what the children before them set: the frame comes first.
    static const XML::HandlerEntry table[] = {
        XML::HandlerEntry(Format::TransitConfig::element,
            &forward<TransitContentContext, &CDRNXMLio::ReadTransitConfig>, nullptr),
        XML::HandlerEntry(Format::Frame::element,
            &forward<TransitContentContext, &CDRNXMLio::ReadFrame>, nullptr),
        XML::HandlerEntry(Format::Module::element,
            &forward<TransitContentContext, &CDRNXMLio::ReadModule>, nullptr),
        XML::HandlerEntry(Format::Cable::element,
            &forward<TransitContentContext, &CDRNXMLio::OnTransitCableElement>, nullptr),
        XML::HandlerEntry(Format::SealedPart::compressionUnitElement,
            &forward<TransitContentContext, &CDRNXMLio::OnCompressionUnitElement>, nullptr),
        XML::HandlerEntry(Format::SealedPart::coverPlateElement,
            &forward<TransitContentContext, &CDRNXMLio::ReadCoverPlate>, nullptr),
        XML::HandlerEntry(Format::Sleeve::element,
            &forward<TransitContentContext, &CDRNXMLio::ReadSleeve>, nullptr),
        XML::HandlerEntry(Format::Installation::element,
            &forward<TransitContentContext, &CDRNXMLio::ReadInstallation>, nullptr),
        XML::HandlerEntry::End,
    };
    if (!readContent(element, table, &content))
        return;
    // The modules take their sizes, pictures and places from the catalogue; a transit
    // without frame class has none to take. The installation's secondary side follows from
    // its choices, as when a project is loaded: the specification counts a second frame by
    // it. The secondary installation type the file gives stays.
    CJBSTransit_Serializator(m_storage, &transit).RereadModulesFromCatalogue();
    CJBSInstallation& installation = transit.GetInstallation();
    const CDatabaseId secondaryType = installation.GetSecondaryInstallationTypeId();
    CJBSInstallation_Serializator(m_storage, &installation).DeriveForTransit(transit);
    if (secondaryType.IsValid() && installation.HasSecondarySide())
        installation.SetSecondaryInstallationTypeId(secondaryType);
    // The design the file gives was made for the cables and pipes it gives.
    transit.NoteDesignMadeForItsCables();
    transit.Validate();
}

bool CDRNXMLio::ReportUnresolvedNames()
{
    const struct {
        const NameSet& names;
        int heading;
    } sections[] = {
        { skippedMarks, unresolvedCableMarksText },
        { unknownPipeMarks, unknownPipeMarksText },
        { skippedCategories, unresolvedCableCategoriesText },
        { skippedPipeCategories, unresolvedPipeCategoriesText },
    };
    QString text;
    for (const auto& section : sections) {
        if (section.names.empty())
            continue;
        text += StringTable::text(section.heading);
        for (const QString& name : section.names)
            text += name + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    if (text.isEmpty())
        return true;
    MessageService::current().message(text, MessageService::Icon::Stop);
    return false;
}
