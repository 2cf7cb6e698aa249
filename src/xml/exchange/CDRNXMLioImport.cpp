// The import of project and transit files: the entry points, the readers of the project,
// of its groups of cables and of its transits, and the report of the names that stayed
// unresolved.
#include "xml/exchange/CDRNXMLio.h"

#include "db/DbException.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "xml/AttributeValues.h"
#include "xml/DeviceInputStream.h"
#include "xml/ElementContext.h"
#include "xml/FileException.h"
#include "xml/HandlerEntry.h"
#include "xml/ParseException.h"
#include "xml/Parser.h"
#include "xml/exchange/ExchangeReading_p.h"

#include <QFile>
#include <QIODevice>

namespace {

namespace Format = ExchangeFormat;
using ExchangeReading::forward;
using XML::HasAttribute;
using ExchangeReading::textAttribute;

const int openFailedText = 61697;

/// The headings of the report of unresolved names.
const int unresolvedCableMarksText = 35016;
const int unknownPipeMarksText = 35017;
const int unresolvedCableCategoriesText = 35018;
const int unresolvedPipeCategoriesText = 35019;

/// Why and where the parser stopped.
QString parseFailure(const XML::ParseException& failure)
{
    return QStringLiteral("the file is not well-formed (%1 at line %2, column %3)")
        .arg(QLatin1String(failure.Message()))
        .arg(failure.line)
        .arg(failure.column);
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
    try {
        XML::DeviceInputStream stream(device);
        XML::Parser parser(stream);
        parser.Parse(table, nullptr);
    } catch (const XML::ParseException& exception) {
        return fail(parseFailure(exception));
    } catch (const XML::FileException& exception) {
        return fail(qt_error_string(exception.errorNumber));
    } catch (const DbException& exception) {
        return fail(QStringLiteral("the database cannot be read (%1)").arg(exception.text()));
    }
    if (m_readingDamaged)
        return fail(m_damage.isEmpty() ? QStringLiteral("the file is not well-formed or cut off") : m_damage);
    return true;
}

bool CDRNXMLio::readContent(XML::ElementContext& element, const XML::HandlerEntry* table, void* data)
{
    try {
        element.ParseContent(table, data);
    } catch (const XML::ParseException& failure) {
        if (!m_readingDamaged)
            m_damage = parseFailure(failure);
        m_readingDamaged = true;
        return false;
    }
    // A file that ends inside an element reads as if the element had been closed there.
    if (!element.IsClosed())
        m_readingDamaged = true;
    return !m_readingDamaged;
}

void CDRNXMLio::clearProjectNameSets()
{
    skippedMarks.clear();
    unknownPipeMarks.clear();
    skippedCategories.clear();
    skippedPipeCategories.clear();
    skippedCableTypes.clear();
}

bool CDRNXMLio::ImportProject(CJBSProject& project, const QString& path, bool report)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageService::current().message(openFailedText, MessageService::Icon::Exclamation);
        return false;
    }
    return ImportProject(project, file, report);
}

bool CDRNXMLio::ImportProject(CJBSProject& project, QIODevice& device, bool report)
{
    clearProjectNameSets();
    ProjectReadContext context { this, project };
    if (!readRootElement(device, Format::Project::element,
            &forward<ProjectReadContext, &CDRNXMLio::ReadProject>, &context, nullptr))
        return false;
    if (!context.seen || !context.accepted)
        return false;
    return !report || ReportUnresolvedNames();
}

bool CDRNXMLio::ImportTransit(
    CJBSProject& project, CJBSTransit& transit, const QString& path, bool report)
{
    // A transit file that cannot be read fails as a project file does.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageService::current().message(openFailedText, MessageService::Icon::Exclamation);
        return false;
    }
    return ImportTransit(project, transit, file, report);
}

bool CDRNXMLio::ImportTransit(
    CJBSProject& project, CJBSTransit& transit, QIODevice& device, bool report)
{
    clearProjectNameSets();
    TransitReadContext context { this, project, transit };
    if (!readRootElement(device, Format::Transit::element,
            &forward<TransitReadContext, &CDRNXMLio::ReadTransit>, &context, nullptr))
        return false;
    if (!context.versionChecked || !context.accepted)
        return false;
    return !report || ReportUnresolvedNames();
}

void CDRNXMLio::ReadProject(XML::ElementContext& element, ProjectReadContext& context)
{
    namespace Project = Format::Project;
    context.seen = true;
    if (!context.accepted)
        return;
    if (XML::IntegerAttribute(element, Project::version) < 1) {
        context.accepted = false;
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
    // without frame class has none to take.
    CJBSTransit_Serializator(m_storage, &transit).RereadModulesFromCatalogue();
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
