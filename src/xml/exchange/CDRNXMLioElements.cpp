// The element writers of CDRNXMLio: what each element of an exchange file holds and in which
// order (ExchangeFormat.h names them).
#include "xml/exchange/CDRNXMLio.h"

#include "catalogue/CCablesTypes.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "xml/Utf8Conversion.h"

#include <string_view>

namespace {

namespace Format = ExchangeFormat;

// The view is built inside the call, so a temporary returned by the conversion lives until
// WriteAttribute returns. Keeping the view in a variable of its own could leave it pointing at
// freed bytes.
void writeText(XML::Writer& writer, const char* name, const QString& text)
{
    writer.WriteAttribute(name, std::string_view(AnsiToUtf8(text)));
}

/// "1" or "0" as text.
void writeFlagText(XML::Writer& writer, const char* name, bool value)
{
    writer.WriteAttribute(name, std::string_view(value ? "1" : "0"));
}

/// 1 or 0 as an integer.
void writeFlag(XML::Writer& writer, const char* name, bool value)
{
    writer.WriteAttribute(name, std::int32_t { value ? 1 : 0 });
}

// Ids go out as their bare numeric value, so they mean something only to a database that numbers
// its rows the same way. Most other references in the file go by catalogue name instead.
void writeId(XML::Writer& writer, const char* name, const CDatabaseId& id)
{
    writer.WriteAttribute(name, id.GetValue());
}

/// A colour as stored, 0x00BBGGRR, written as the integer it is.
void writeColor(XML::Writer& writer, const char* name, std::uint32_t color)
{
    // The top byte is zero, so the cast cannot turn negative: pure red, 0x000000FF, is written as
    // 255 and pure blue, 0x00FF0000, as 16711680.
    writer.WriteAttribute(name, static_cast<std::int32_t>(color));
}

/// An element without children: its start tag with what `attributes` writes, and its end
/// tag.
template <typename Attributes>
void writeLeaf(XML::Writer& writer, const char* element, Attributes&& attributes)
{
    writer.StartElement(element);
    // The callable runs at once, while the start tag is still open, so it may write attributes
    // only. It may also capture locals of its caller by reference, since nothing keeps it after
    // this call.
    attributes();
    writer.EndStartTag();
    writer.EndElement();
}

} // namespace

// The members take the Writer by value and the caller goes on with its own copy after a child is
// written. This works only as long as copies share one output and one state of open elements.
bool CDRNXMLio::WriteProject(XML::Writer writer, const CJBSProject& project)
{
    namespace Project = Format::Project;
    writer.StartElement(Project::element);
    writeText(writer, Project::name, project.GetName());
    writeText(writer, Project::responsible, project.GetResponsible());
    writeText(writer, Project::status, project.GetStatus());
    // The start tag goes on over a second line.
    writer.WriteLineBreak();
    // The uid and the modified flag below are for information: ReadProject takes neither, so an
    // import does not change the identity of the receiving project.
    writeText(writer, Project::projectUid, project.GetUid());
    writeText(writer, Project::developerLabel, project.GetDeveloperLabel());
    writeText(writer, Project::developer, project.GetDeveloper());
    writeText(writer, Project::testerLabel, project.GetTesterLabel());
    writeText(writer, Project::tester, project.GetTester());
    writeText(writer, Project::tControllerLabel, project.GetTControllerLabel());
    writeText(writer, Project::tController, project.GetTController());
    writeText(writer, Project::nControllerLabel, project.GetNControllerLabel());
    writeText(writer, Project::nController, project.GetNController());
    writeText(writer, Project::approverLabel, project.GetApproverLabel());
    writeText(writer, Project::approver, project.GetApprover());
    writeText(writer, Project::agentDistr, project.GetAgentDistr());
    writeText(writer, Project::customerAddress, project.GetCustomerAddress());
    writeText(writer, Project::notes, project.GetNotes());
    if (!project.GetAuxText().isEmpty())
        writeText(writer, Project::institute, project.GetAuxText());
    // The flag is inverted: "1" stands for a language other than Russian. ReadProject hands it to
    // SetEnglishLanguage, so both sides have to keep the same sense.
    writeFlagText(writer, Project::language, !project.GetUIConfig().IsRussianLanguage());
    writeFlagText(writer, Project::isModified, project.IsModified());
    writer.WriteAttribute(Project::packingPlanReserve, project.GetPackingPlanReserve());
    // ReadProject refuses a project whose version reads as less than 1, so the attribute must be
    // present and the number must stay at 1 or above.
    writer.WriteAttribute(Project::version, Format::versionNumber);
    writer.EndStartTag();
    // Attributes end with the start tag, so children can begin only here. The numbered cables
    // precede the transits, so whoever reads the file in order has met them before a transit
    // mentions the same journal ids.
    WriteProjectCables(writer, &project.GetCablesPipes());
    WriteTransits(writer, &project.GetTransits());
    writer.EndElement();
    return true;
}

// False means only that there was no collection to write. An empty collection, or one whose cables
// are all without a journal id, writes nothing and still gives true.
bool CDRNXMLio::WriteProjectCables(XML::Writer writer, const CJBSProjectCablesPipes* cables)
{
    if (!cables)
        return false;
    // Unnumbered cables are written only inside the transits and modules that hold them.
    for (auto it = cables->Begin(); it != cables->End(); ++it) {
        if (it->second && !it->second->GetJournalId().isEmpty())
            WriteCable(writer, it->second);
    }
    return true;
}

bool CDRNXMLio::WriteTransits(XML::Writer writer, const CJBSTransits* transits)
{
    if (!transits)
        return false;
    for (int i = 0; i < transits->GetCount(); ++i) {
        // The project's start tag already carries the version. On import OnProjectTransitElement
        // marks the version as checked, so a nested transit is accepted without one.
        if (const CJBSTransit* transit = transits->GetAt(i))
            WriteTransit(writer, *transit, /*withVersion=*/false);
    }
    return true;
}

// Serves both a transit inside a project and a transit that is the root of its own file. In the
// second case withVersion has to be true, because ReadTransit then refuses a version below 1.
bool CDRNXMLio::WriteTransit(XML::Writer writer, const CJBSTransit& transit, bool withVersion)
{
    namespace Transit = Format::Transit;
    const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    writer.StartElement(Transit::element);
    writeText(writer, Transit::name, transit.GetName());
    writeText(writer, Transit::comment, transit.GetComment());
    writeText(writer, Transit::nameDraw, transit.GetNameDraw());
    writeText(writer, Transit::numberDraw, transit.GetNumberDraw());
    writeText(writer, Transit::textOnDetailSpec, transit.GetTextOnDetailSpec());
    writeFlagText(writer, Transit::isGrouping, transit.IsGrouping());
    // The value is the transit's own uid, whatever the attribute is called. ReadTransit gives it
    // back to the transit with SetUid unless it is empty.
    writeText(writer, Transit::projectUid, transit.GetUid());
    writeFlagText(writer, Transit::isLocalProduct, filter.IsLocalProductPreferred());
    writer.WriteAttribute(Transit::wallType, std::int32_t { filter.GetWallTypeRadioId() });
    writer.WriteAttribute(
        Transit::installationType, std::int32_t { filter.GetInstallationTypeRadioId() });
    // A design made before the cables changed between plastic and not is not the transit's,
    // as its save says: the file gives the class alone, as the save stores it.
    const bool designGoes = transit.IsDesignMadeForOtherCables();
    // The attribute is written even when the design is left out, with an empty name. WriteFrame
    // and WriteSleeve test the same condition, so configuration, frame details and sleeve are left
    // out together.
    writeText(writer, Transit::standardConfigName,
        designGoes ? QString() : m_dictionary.GetStandardConfigName(transit.GetConfigId()));
    // The level and the flags below are read as a pair. When the level is above 1 and the flags do
    // not ask for EMC, ReadTransit replaces them with TypeEmc alone, so a level of 2 overrides the
    // other requirements.
    writer.WriteAttribute(Transit::emcType, std::int32_t { filter.GetEmcType() });
    // The flags are unsigned and travel as a signed number. ReadTransit casts the number back to
    // unsigned, so a set top bit, which would show here as a negative value, is still the same bit
    // pattern.
    writer.WriteAttribute(Transit::configType, static_cast<std::int32_t>(filter.GetTypeFlags()));
    if (withVersion)
        writer.WriteAttribute(Transit::version, Format::versionNumber);
    writer.EndStartTag();
    // The order of the children matters, since the reader handles them as they come and products
    // rely on what was set before them. The frame has to precede the modules and other sealed
    // objects, and the transit's cable list precedes the modules that list cables again.
    WriteTransitConfig(writer, transit);
    WriteFrame(writer, transit);
    WriteCableList(writer, &transit.GetCablesPipes());
    WriteSealedObjects(writer, transit.GetSealedObjects());
    WriteSleeve(writer, transit);
    WriteInstallation(writer, transit);
    writer.EndElement();
    return true;
}

bool CDRNXMLio::WriteTransitConfig(XML::Writer writer, const CJBSTransit& transit)
{
    namespace Config = Format::TransitConfig;
    const CJBSTransitUIConfig& config = transit.GetUIConfig();
    writeLeaf(writer, Config::element, [&] {
        writeFlag(writer, Config::useCableIds, config.GetUseCableIds());
        writeFlag(writer, Config::showSpecTable, config.GetShowSpecTable());
        writeFlag(writer, Config::showProjectName, config.GetShowProjectName());
        writeFlag(writer, Config::showTransitName, config.GetShowTransitName());
        writeFlag(writer, Config::drawNotesInModules, config.GetDrawNotesInModules());
        writeText(writer, Config::font, config.GetFont());
        writeText(writer, Config::frameBorder, config.GetFrameBorder());
        // Inverted as in the project: "1" means not Russian. Unlike the flags above, it goes out
        // as text and not as an integer.
        writeFlagText(writer, Config::language, !config.IsRussianLanguage());
        // The reserve belongs to the transit itself, not to its UI configuration, although it
        // shares this element.
        writer.WriteAttribute(Config::packingPlanReserve, transit.GetPackingPlanReserve());
    });
    return true;
}

bool CDRNXMLio::WriteFrame(XML::Writer writer, const CJBSTransit& transit)
{
    namespace Frame = Format::Frame;
    const CJBSSealedFrame& frame = transit.GetSealedFrame();
    // When the design was made for other cables, only the class name keeps its value. The type and
    // configuration become empty and the material becomes a default id, but the element and its
    // four attributes are still written.
    const bool designGoes = transit.IsDesignMadeForOtherCables();
    writeLeaf(writer, Frame::element, [&] {
        writeText(writer, Frame::className,
            m_dictionary.GetClassName(frame.GetClassId(), /*shortForm=*/false));
        writeText(writer, Frame::type, designGoes ? QString() : m_dictionary.GetFrameType(frame.GetFrameId()));
        writeText(writer, Frame::config,
            designGoes ? QString() : m_dictionary.GetDraftInfoName(frame.GetDraftInfoId()));
        writeId(writer, Frame::materialId, designGoes ? CDatabaseId() : frame.GetMaterialId());
    });
    return true;
}

// Shared by transits and modules. Unlike WriteProjectCables it does not filter by journal id, so a
// cable without a number is written here and nowhere else.
bool CDRNXMLio::WriteCableList(XML::Writer writer, const CJBSTransitCablesPipes* cables)
{
    if (!cables)
        return false;
    // A null entry needs no test here: WriteCable writes nothing for it and returns false, which
    // is ignored, and the loop goes on.
    for (int i = 0; i < cables->GetCount(); ++i)
        WriteCable(writer, cables->GetAt(i));
    return true;
}

bool CDRNXMLio::WriteCable(XML::Writer writer, const CJBSProjectCablePipe* cable)
{
    namespace Cable = Format::Cable;
    if (!cable)
        return false;
    writeLeaf(writer, Cable::element, [&] {
        writeText(writer, Cable::journalId, cable->GetJournalId());
        // A mark names the cable's category too: the category goes only with no mark.
        if (const CJBSMark* mark = cable->GetMark()) {
            writeText(writer, Cable::mark, mark->GetName());
            // Only cables have veins. A pipe with a mark gets the mark's name alone, and an item
            // with neither mark nor category gets none of these attributes.
            if (cable->IsCable())
                writeText(writer, Cable::veins, mark->GetVeins());
        } else if (const CJBSCategory* category = cable->GetCategory()) {
            writeText(writer, Cable::category, category->GetName());
        }
        // The diameter is the item's own and is written with or without a mark, so an item without
        // a mark still has its size in the file.
        writer.WriteAttribute(Cable::diameter, cable->GetDiameter());
        if (const CJBSCablesType* type = cable->GetCablesType()) {
            writeText(writer, Cable::cableType, type->GetName());
            writeColor(writer, Cable::cableTypeColor, type->GetColor());
        }
        writeFlagText(writer, Cable::isCable, cable->IsCable());
        // The attribute appears only when it says yes. A plastic pipe gets isCable "0" and
        // isPlastic "1", another pipe gets isCable "0" alone, and a cable gets isCable "1" alone,
        // whatever IsPlastic returns.
        if (!cable->IsCable() && cable->IsPlastic())
            writeFlagText(writer, Cable::isPlastic, true);
    });
    return true;
}

bool CDRNXMLio::WriteSealedObjects(XML::Writer writer, const CJBSSealedObjects& objects)
{
    // Objects are written in the order of the collection, with the kinds mixed as they stand
    // there. Null entries leave no gap in the output.
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject* object = objects.GetAt(i);
        if (!object)
            continue;
        switch (object->GetKind()) {
        case CJBSSealedObject::KindModule:
            // The cast is unchecked and relies on the kind: an object that reports KindModule must
            // really be a CJBSSealedModule.
            WriteModule(writer, static_cast<const CJBSSealedModule&>(*object));
            break;
        case CJBSSealedObject::KindCompressionUnit:
            writeSealedPart(writer, Format::SealedPart::compressionUnitElement,
                m_dictionary.GetComprUnitName(object->GetComponentId(), /*ex=*/false), *object);
            break;
        case CJBSSealedObject::KindCoverPlate:
            writeSealedPart(writer, Format::SealedPart::coverPlateElement,
                m_dictionary.GetCoverPlateName(object->GetComponentId()), *object);
            break;
        // An object of another kind is passed over without an element, and the result is still
        // true. A new kind therefore needs its own case here and a handler in the table of
        // ReadTransit.
        default:
            break;
        }
    }
    return true;
}

bool CDRNXMLio::WriteModule(XML::Writer writer, const CJBSSealedModule& module)
{
    namespace Module = Format::Module;
    double x = 0.0;
    double y = 0.0;
    module.GetPosition(x, y);
    writer.StartElement(Module::element);
    // The module is identified by its catalogue name, and its size is not written: after the
    // content is read, ReadTransit has the modules take their sizes, pictures and places from the
    // catalogue.
    writeText(writer, Module::name,
        m_dictionary.GetModuleDisplayName(module.GetComponentId(), /*ex=*/false));
    writer.WriteAttribute(Module::topLeftX, x);
    writer.WriteAttribute(Module::topLeftY, y);
    writer.WriteAttribute(Module::specialPos, std::int32_t { module.GetSpecialPos() });
    writer.WriteAttribute(Module::rotatePos, std::int32_t { module.GetRotation() });
    writer.EndStartTag();
    // A module is not a leaf: its cables are nested in it, which is how the file tells which
    // module holds them. The start tag must be ended first.
    WriteCableList(writer, &module.GetCables());
    writer.EndElement();
    return true;
}

// The caller looks the name up, since each kind of part has its own dictionary query. What
// remains, a name and a top left corner, is the same for both kinds.
void CDRNXMLio::writeSealedPart(XML::Writer& writer, const char* element, const QString& name,
    const CJBSSealedObject& object)
{
    namespace Part = Format::SealedPart;
    double x = 0.0;
    double y = 0.0;
    object.GetPosition(x, y);
    writeLeaf(writer, element, [&] {
        writeText(writer, Part::name, name);
        writer.WriteAttribute(Part::topLeftX, x);
        writer.WriteAttribute(Part::topLeftY, y);
    });
}

bool CDRNXMLio::WriteSleeve(XML::Writer writer, const CJBSTransit& transit)
{
    namespace Sleeve = Format::Sleeve;
    const CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
    // False here means that there is nothing to write, not that writing failed: the transit has no
    // sleeve type, or its design was made for other cables. WriteTransit goes on either way.
    if (!sleeve.GetTypeId().IsValid() || transit.IsDesignMadeForOtherCables())
        return false;
    writeLeaf(writer, Sleeve::element, [&] {
        writeText(writer, Sleeve::className, m_dictionary.GetSleeveTypeName(sleeve.GetTypeId()));
        writeId(writer, Sleeve::materialId, sleeve.GetMaterialId());
        writer.WriteAttribute(Sleeve::weight, sleeve.GetWeight());
        writeId(writer, Sleeve::draftId, sleeve.GetDraftId());
    });
    return true;
}

bool CDRNXMLio::WriteInstallation(XML::Writer writer, const CJBSTransit& transit)
{
    namespace Installation = Format::Installation;
    const CJBSInstallation& installation = transit.GetInstallation();
    // The element is written even when no condition inside holds, and then it has no attributes at
    // all.
    writeLeaf(writer, Installation::element, [&] {
        if (installation.GetMainInstallationTypeId().IsValid()) {
            writeId(writer, Installation::typeId, installation.GetMainInstallationTypeId());
            // ReadTransit derives the secondary side anew from the choices, but puts this type
            // back afterwards if it is valid and there is a secondary side. It is the one
            // secondary value that survives the derivation.
            writeId(writer, Installation::secondaryTypeId,
                installation.GetSecondaryInstallationTypeId());
            writeText(writer, Installation::stripName,
                m_dictionary.GetStripName(installation.GetStripId()));
        }
        // A class combination names the secondary side; a sleeve combination only without one.
        if (installation.GetClassCombinationId().IsValid()) {
            // A combination id alone does not name the other side. The dictionary finds it from
            // the transit's own frame class together with the combination, and the file then holds
            // the class name found, not the combination.
            const CDatabaseId secondary = m_dictionary.GetSecondaryClassId(
                transit.GetSealedFrame().GetClassId(), installation.GetClassCombinationId());
            writeText(writer, Installation::secondaryClass,
                m_dictionary.GetClassName(secondary, /*shortForm=*/false));
        } else if (installation.GetSleeveCombinationId().IsValid()) {
            // The same lookup for sleeves, starting from the transit's own sleeve. It is not
            // reached when a class combination is set, so at most one of the two secondary names
            // is written.
            const CDatabaseId secondary
                = m_dictionary.GetSecondarySleeveId(transit.GetSealedSleeve().GetSleeveId(),
                    installation.GetSleeveCombinationId());
            writeText(writer, Installation::secondarySleeve, m_dictionary.GetSleeveName(secondary));
        }
        // A depth of zero or less counts as not given, and the attribute is left out.
        if (installation.GetDepth() > 0)
            writer.WriteAttribute(Installation::depth, std::int32_t { installation.GetDepth() });
    });
    return true;
}

bool CDRNXMLio::WriteCategoriesBook(
    XML::Writer writer, CCategoriesRecordset& categories, bool cables)
{
    namespace Book = Format::CategoriesBook;
    writer.StartElement(cables ? Book::cableElement : Book::pipeElement);
    writer.EndStartTag();
    // The walk starts at the row the recordset stands on and leaves it at the end; nothing rewinds
    // it. A second call with the same recordset would write an empty book, as does one that is not
    // open.
    for (; categories.IsOpen() && !categories.IsEOF(); categories.MoveNext()) {
        writeLeaf(writer, Book::rowElement,
            [&] { writeText(writer, Book::name, categories.GetName(CDatabaseId())); });
    }
    writer.EndElement();
    return true;
}

bool CDRNXMLio::WriteMarksBook(XML::Writer writer, CMarksRecordset& marks, bool cables)
{
    namespace Book = Format::MarksBook;
    // A default id makes the getters answer for the row the recordset stands on, so each MoveNext
    // changes what they return while the id stays the same.
    const CDatabaseId currentRow;
    writer.StartElement(cables ? Book::cableElement : Book::pipeElement);
    writer.EndStartTag();
    for (; marks.IsOpen() && !marks.IsEOF(); marks.MoveNext()) {
        writeLeaf(writer, Book::rowElement, [&] {
            writeText(writer, Book::name, marks.GetName(currentRow));
            writer.WriteAttribute(Book::diameter, marks.GetExternalDiameter(currentRow));
            writeFlagText(writer, Book::active, marks.GetActive(currentRow) != 0);
            writeText(writer, Book::categoryName, marks.GetCategoryName(currentRow));
            // Pipes have no veins, so the attribute exists only in the book of cables. The other
            // attributes are the same in both books.
            if (cables)
                writeText(writer, Book::veins, marks.GetVeins(cables, currentRow));
        });
    }
    writer.EndElement();
    return true;
}

bool CDRNXMLio::WriteCableTypesBook(XML::Writer writer, CCablesTypes& types)
{
    namespace Book = Format::CableTypesBook;
    writer.StartElement(Book::element);
    writer.EndStartTag();
    for (; types.IsOpen() && !types.IsEOF(); types.MoveNext()) {
        const CDatabaseId id = types.GetCableTypeId();
        writeLeaf(writer, Book::rowElement, [&] {
            writeText(writer, Book::name, types.GetRowName());
            writeColor(writer, Book::color, static_cast<std::uint32_t>(types.GetColor(CDatabaseId())));
            // Compatible types are listed by name in one attribute. They come from a separate
            // query by this row's id, not from the recordset being walked: names A and B give A,
            // the separator, then B, and no compatible type gives an empty text.
            writeText(writer, Book::compatibility,
                CCablesTypes::GetCompatibleNameList(m_storage, id)
                    .join(QLatin1String(Book::compatibilitySeparator)));
        });
    }
    writer.EndElement();
    return true;
}
