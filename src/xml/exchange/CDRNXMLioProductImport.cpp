// The import of a transit's products and drawing options: the children of "transit" other
// than its cables. Catalogue rows come by name and are looked up in the receiving
// catalogue; compression units and cover plates are made by the packing plan from the
// frame's catalogue data, at the places the file gives.
#include "xml/exchange/CDRNXMLio.h"

#include "catalogue/CSleeves.h"
#include "db/CDRNStorage.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSSealedSleeve_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "xml/AttributeValues.h"
#include "xml/ElementContext.h"
#include "xml/HandlerEntry.h"
#include "xml/exchange/ExchangeReading_p.h"

namespace {

namespace Format = ExchangeFormat;
using ExchangeReading::forward;
using XML::HasAttribute;
using XML::NumberAttribute;
using ExchangeReading::textAttribute;

CDatabaseId recordId(const XML::ElementContext& element, const char* name)
{
    return CDatabaseId(XML::RecordIdAttribute(element, name));
}

/// Whether the attribute is there with some text.
bool hasText(const XML::ElementContext& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text && *text;
}

} // namespace

void CDRNXMLio::ReadTransitConfig(XML::ElementContext& element, TransitContentContext& context)
{
    namespace Config = Format::TransitConfig;
    // Drawing options are read even after a product of the transit was refused.
    CJBSTransit& transit = context.transit;
    CJBSTransitUIConfig& config = transit.GetUIConfig();
    auto flag = [&](const char* name) { return XML::IntegerAttribute(element, name) != 0; };
    config.SetUseCableIds(flag(Config::useCableIds));
    config.SetShowSpecTable(flag(Config::showSpecTable));
    config.SetDrawNotesInModules(flag(Config::drawNotesInModules));
    config.SetShowTransitName(flag(Config::showTransitName));
    config.SetShowProjectName(flag(Config::showProjectName));
    config.SetFont(textAttribute(element, Config::font));
    config.SetFrameBorder(textAttribute(element, Config::frameBorder));
    config.SetEnglishLanguage(XML::NotZeroAttribute(element, Config::language));
    transit.SetPackingPlanReserve(NumberAttribute(element, Config::packingPlanReserve));
    const QString uid = textAttribute(element, Config::projectUid);
    if (uid.isEmpty())
        return;
    rootProjectUid = uid;
    transit.SetUid(uid);
}

void CDRNXMLio::ReadFrame(XML::ElementContext& element, TransitContentContext& context)
{
    namespace Frame = Format::Frame;
    if (!context.accepted)
        return;
    // The class is UTF-8 like every text, so that a class named beyond ASCII is found.
    const QString className = textAttribute(element, Frame::className);
    if (className.isEmpty()) {
        context.accepted = false;
        return;
    }
    CJBSTransit& transit = context.transit;
    const CDatabaseId classId = m_dictionary.FindClassIdByName(className);
    QString type = textAttribute(element, Frame::type);
    // The type's former name.
    if (type == QLatin1String("16 O"))
        type = QStringLiteral("16 Open");
    const CDatabaseId frameId = m_dictionary.FindFrameId(className, type);
    CJBSSealedFrame& frame = transit.GetSealedFrame();
    const CDatabaseId materialId = recordId(element, Frame::materialId);
    frame.SetMaterialId(materialId);
    const CDatabaseId draftId
        = m_dictionary.FindDraftIdByName(frameId, materialId, textAttribute(element, Frame::config));
    frame.SetClassId(classId);
    frame.SetFrameId(frameId);
    frame.SetDraftInfoId(draftId);
    CJBSTransit_Serializator(m_storage, &transit).UpdateFrameGeometry();
    transit.SetConfigId(
        m_dictionary.FindStandardConfigIdForTransit(context.standardConfigName, transit));
}

void CDRNXMLio::ReadModule(XML::ElementContext& element, TransitContentContext& context)
{
    namespace Module = Format::Module;
    if (!context.accepted)
        return;
    bool noCablePlaces = false;
    const CDatabaseId moduleId
        = m_dictionary.FindModuleIdByDisplayName(textAttribute(element, Module::name), noCablePlaces);
    if (!moduleId.IsValid()) {
        context.accepted = false;
        return;
    }
    CJBSTransit& transit = context.transit;
    CJBSSealedModule* module = transit.NewSealedModule(moduleId, /*add=*/true);
    double width = 0.0;
    double height = 0.0;
    if (m_dictionary.GetModuleExternalXY(width, height, moduleId))
        module->SetExternalSize(width, height);
    module->SetPosition(NumberAttribute(element, Module::topLeftX), NumberAttribute(element, Module::topLeftY));
    if (hasText(element, Module::specialPos))
        module->SetSpecialPos(XML::IntegerAttribute(element, Module::specialPos));
    if (hasText(element, Module::rotatePos))
        module->SetRotation(XML::IntegerAttribute(element, Module::rotatePos), /*apply=*/true);
    // The modules of a standard configuration are kept even without cables.
    if (!context.standardConfigName.isEmpty())
        module->SetSelected(true);
    if (noCablePlaces)
        return;
    ModuleCableContext cables { this, *module, transit, context.accepted };
    static const XML::HandlerEntry table[] = {
        XML::HandlerEntry(Format::Cable::element,
            &forward<ModuleCableContext, &CDRNXMLio::OnModuleCableElement>, nullptr),
        XML::HandlerEntry::End,
    };
    readContent(element, table, &cables);
}

bool CDRNXMLio::takesFramePart(TransitContentContext& context)
{
    if (context.accepted && !context.transit.IsFrameComplete())
        context.accepted = false;
    return context.accepted;
}

void CDRNXMLio::OnCompressionUnitElement(XML::ElementContext& element, TransitContentContext& context)
{
    namespace Part = Format::SealedPart;
    if (!takesFramePart(context))
        return;
    // The unit the catalogue gives the frame, whatever the file names.
    CJBSPackingPlan(&context.transit, m_storage)
        .AddCompressionUnitAt(NumberAttribute(element, Part::topLeftX),
            NumberAttribute(element, Part::topLeftY), /*specialPos=*/0);
}

void CDRNXMLio::ReadCoverPlate(XML::ElementContext& element, TransitContentContext& context)
{
    namespace Part = Format::SealedPart;
    if (!takesFramePart(context))
        return;
    CJBSSealedObject* plate = CJBSPackingPlan(&context.transit, m_storage).NewCoverPlate(/*append=*/true);
    if (!plate)
        return;
    plate->SetComponentId(m_dictionary.FindCoverPlateId(textAttribute(element, Part::name)));
    plate->SetPosition(NumberAttribute(element, Part::topLeftX), NumberAttribute(element, Part::topLeftY));
}

void CDRNXMLio::ReadSleeve(XML::ElementContext& element, TransitContentContext& context)
{
    namespace Sleeve = Format::Sleeve;
    if (!context.accepted)
        return;
    CJBSTransit& transit = context.transit;
    CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
    sleeve.SetMaterialId(recordId(element, Sleeve::materialId));
    const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    const bool emc = filter.IsEmc();
    const bool ex = filter.IsEx();
    const CJBSSealedFrame& frame = transit.GetSealedFrame();
    const CDatabaseId classId = m_dictionary.GetClassIdOfFrame(frame.GetFrameId());
    const CDatabaseId frameDraftId = frame.GetDraftInfoId();
    const CDatabaseId typeId = m_dictionary.FindSleeveTypeIdForClass(
        textAttribute(element, Sleeve::className), classId, frameDraftId, emc, ex);
    sleeve.SetTypeId(typeId);
    sleeve.SetSealKit(!m_dictionary.GetSleeveSpecification(typeId).isEmpty());
    sleeve.SetSleeveId(m_dictionary.GetSleeveIdOfType(typeId));
    if (HasAttribute(element, Sleeve::draftId)) {
        sleeve.SetDraftId(recordId(element, Sleeve::draftId));
        sleeve.SetWeight(NumberAttribute(element, Sleeve::weight));
    } else {
        // Without a draft the catalogue gives it, with the weight in the sleeve's material.
        CSleeves sleeves(m_storage);
        sleeves.OpenForClass(frame.GetClassId(), frameDraftId, CDatabaseId(), emc, ex);
        const CDatabaseId draftId = sleeves.GetDraftInfoId(typeId);
        sleeves.OpenDraftMaterialWeight(draftId, sleeve.GetMaterialId());
        sleeve.SetDraftId(draftId);
        sleeve.SetWeight(sleeves.GetWeight());
    }
    // A file may name no material ("0", from a sleeve typed before one was chosen) or one of
    // another database: the sleeve then takes the one its page shows, which a row needs.
    CJBSSealedSleeve_Serializator(m_storage, &sleeve).CompleteMaterial();
}

void CDRNXMLio::ReadInstallation(XML::ElementContext& element, TransitContentContext& context)
{
    namespace Installation = Format::Installation;
    // Without a main installation type the installation keeps what it had.
    if (!context.accepted || !HasAttribute(element, Installation::typeId))
        return;
    CJBSTransit& transit = context.transit;
    CJBSInstallation& installation = transit.GetInstallation();
    installation.SetMainInstallationTypeId(recordId(element, Installation::typeId));
    if (HasAttribute(element, Installation::secondaryClass)) {
        // A secondary class that is not found selects the combination without one.
        const CDatabaseId secondary
            = m_dictionary.FindClassIdByName(textAttribute(element, Installation::secondaryClass));
        const CDatabaseId main = m_dictionary.GetClassIdOfFrame(transit.GetSealedFrame().GetFrameId());
        installation.SetClassCombinationId(m_dictionary.FindClassCombinationId(main, secondary));
    }
    if (HasAttribute(element, Installation::secondarySleeve)) {
        const CDatabaseId secondary
            = m_dictionary.FindSleeveIdByName(textAttribute(element, Installation::secondarySleeve));
        installation.SetSleeveCombinationId(m_dictionary.FindSleeveCombinationId(
            transit.GetSealedSleeve().GetSleeveId(), secondary));
    }
    if (HasAttribute(element, Installation::stripName))
        installation.SetStripId(m_dictionary.FindStripId(textAttribute(element, Installation::stripName)));
    if (HasAttribute(element, Installation::secondaryTypeId))
        installation.SetSecondaryInstallationTypeId(recordId(element, Installation::secondaryTypeId));
    if (!HasAttribute(element, Installation::depth))
        return;
    const int depth = XML::IntegerAttribute(element, Installation::depth);
    if (depth == 0)
        installation.ResetDepth();
    else
        installation.SetDepth(depth);
}
