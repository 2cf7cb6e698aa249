/*
 * Turns a project held in memory into the markup of its state file, as a run of calls on one
 * writer. The order is fixed: writeStart opens the project element and leaves it open, the cables
 * and then the transits go inside it, and writeEnd closes it and adds what the journal holds as
 * removed. The functions share only m_writer, so a stretch of cables or transits can also be
 * written by another instance on another stream and its text joined in afterwards. Elements nest
 * by call: a transit writes its configuration, frame, cables, sealed objects, sleeve and
 * installation, and a module writes its own cables.
 */
#include "xml/state/StateDumpWriter_p.h"

#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/CDRNDocProcessingHistory.h"

#include <QDateTime>

#include <cstdint>

// Leaves the project element open on purpose: the caller adds the cables and transits next and
// finishes with writeEnd on the same instance. When those parts reach the device from other
// streams, this instance's stream must be flushed first, as writeStateDump does, or the start tag
// would land after them.
void StateDumpWriter::writeStart(const CJBSProject& project, const QDateTime& firstSaveBegun)
{
    XML::WriteXmlDeclaration(m_writer);
    m_writer.WriteLineBreak();
    // The same name is given, as the element already open, to the writers that make the parts on
    // other threads, so it must stay one constant for both.
    m_writer.StartElement(projectElement);
    writeId("id", project.GetId());
    writeText("name", project.GetName());
    writeText("responsible", project.GetResponsible());
    writeText("status", project.GetStatus());
    // The start tag goes on over a second line, its attributes without indentation.
    m_writer.WriteLineBreak();
    writeText("project_uid", project.GetUid());
    writeText("developer_lbl", project.GetDeveloperLabel());
    writeText("developer", project.GetDeveloper());
    writeText("tester_lbl", project.GetTesterLabel());
    writeText("tester", project.GetTester());
    writeText("tcontroller_lbl", project.GetTControllerLabel());
    writeText("tcontroller", project.GetTController());
    writeText("ncontroller_lbl", project.GetNControllerLabel());
    writeText("ncontroller", project.GetNController());
    writeText("approver_lbl", project.GetApproverLabel());
    writeText("approver", project.GetApprover());
    writeText("agent_distr", project.GetAgentDistr());
    writeText("customer_address", project.GetCustomerAddress());
    writeText("notes", project.GetNotes());
    // The dates of the row the project's ids come from: the next start tells by them whether
    // the project was saved again after this file was written.
    if (project.HasId() && project.GetCreatedDate() != CJBSProject::NeverSavedDate()) {
        writeText("created", project.GetCreatedDate().toString(QLatin1String(rowDateFormat)));
        writeText("saved", project.GetSavedDate().toString(QLatin1String(rowDateFormat)));
    }
    // An invalid moment means that no such save is under way, and the attribute is then left out
    // altogether rather than written empty.
    if (firstSaveBegun.isValid()) {
        // A save that makes the project a new row is under way: should KVX end before this
        // file is replaced, the next start finds the row it made by the name and the date.
        writeText("first_save_begun", firstSaveBegun.toString(QLatin1String(rowDateFormat)));
    }
    // Only when there is one: a project without it gives the file it always did.
    if (!project.GetAuxText().isEmpty())
        writeText("institute", project.GetAuxText());
    // The stored value is the negation of what is asked: Russian gives 0 and any other language
    // gives 1. The language attribute of a transit's configuration follows the same rule, so a
    // change here has to be made there too.
    writeBoolean("project_language", !project.GetUIConfig().IsRussianLanguage());
    writeBoolean("is_modified", project.IsModified());
    m_writer.WriteAttribute("project_packing_plan_reserve", project.GetPackingPlanReserve());
    m_writer.WriteAttribute("version", std::int32_t { 1 });
    // Ends the attributes but not the element. Every attribute of the project has to be written
    // before this call, and what follows becomes the project's content.
    m_writer.EndStartTag();
}

// Writes the half-open range from first up to but not including end, so neighbouring ranges
// neither repeat nor lose a cable. With ids 1 to 3000 in three parts, writeStateDump starts the
// second at 1 + 3000 * 1 / 3 = 1001, and the first therefore ends with id 1000. A stretch of ids
// that holds no cable gives first equal to end and writes nothing.
void StateDumpWriter::writeCables(
    CJBSProjectCablesPipes::ConstIterator first, CJBSProjectCablesPipes::ConstIterator end)
{
    for (auto it = first; it != end; ++it) {
        // Entries without an object and cables with an empty journal id are passed over. The same
        // test holds for the removed cables in writeEnd, but not for the lists of transits and
        // modules, which writeCableList writes whatever the journal id is.
        if (it->second && !it->second->GetJournalId().isEmpty())
            writeCable(*it->second);
    }
}

// Needs the writer on which writeStart opened the project, since the first thing it does is close
// that element.
void StateDumpWriter::writeEnd(const CJBSProject& project)
{
    // What comes after this stands beside the project element, not in it, so the file can have
    // several elements at its top level. A removed transit is written by the same code as a live
    // one, and its place after the project's end tag is what tells the two apart. Moving this call
    // below the journal would turn removed things into parts of the project.
    m_writer.EndElement();
    // The journal of a document: the objects whose rows the next save deletes.
    CDRNDocProcessingHistory* journal = journalOf(project);
    if (!journal)
        return;
    const CJBSTransits& removedTransits = journal->GetRemovedTransits();
    writeTransits(removedTransits, 0, removedTransits.GetCount());
    const CJBSSealedObjects& removedObjects = journal->GetRemovedSealedObjects();
    writeRemovedObjects(removedObjects, 0, removedObjects.GetCount());
    const CJBSProjectCablesPipes& removedCables = journal->GetRemovedCables();
    writeCables(removedCables.Begin(), removedCables.End());
}

// Takes a half-open range of indexes like writeTransits, so that the removed objects can be
// written in stretches as well as at once.
void StateDumpWriter::writeRemovedObjects(const CJBSSealedObjects& objects, int first, int end)
{
    for (int i = first; i < end; ++i) {
        // An object without an id has no database row, so there is nothing for the next save to
        // delete and it is left out. Objects inside a transit are written by writeSealedObjects,
        // which makes no such test.
        if (const CJBSSealedObject* object = objects.GetAt(i); object && object->HasId())
            writeSealedObject(*object);
    }
}

CDRNDocProcessingHistory* StateDumpWriter::journalOf(const CJBSProject& project)
{
    // The journal is reached through the project's observer. The cast gives null both when there
    // is no observer and when it is of another type; writeEnd then ends the file right after the
    // project element.
    return dynamic_cast<CDRNDocProcessingHistory*>(project.GetObserver());
}

void StateDumpWriter::writeCableList(const CJBSTransitCablesPipes& cables)
{
    for (int i = 0; i < cables.GetCount(); ++i) {
        if (const CJBSProjectCablePipe* cable = cables.GetAt(i))
            writeCable(*cable);
    }
}

// Serves the project's cables, the removed ones and the lists of transits and modules alike, so a
// change to these attributes shows in all four places.
void StateDumpWriter::writeCable(const CJBSProjectCablePipe& cable)
{
    m_writer.StartElement("cable");
    writeId("id", cable.GetId());
    writeText("journal_id", cable.GetJournalId());
    // Each row of the reference books is named by what tells it apart for a user too: that
    // finds it again in a database that gave it another id, and makes it anew in one that
    // lacks it, a mark with its category and a type with its colour.
    if (const CJBSMark* mark = cable.GetMark()) {
        writeId("mark_id", mark->GetId());
        writeText("mark_name", mark->GetName());
        // The veins are written for cables only; for anything else the attribute is missing, not
        // empty.
        if (cable.IsCable())
            writeText("mark_veins", mark->GetVeins());
        if (const CJBSCategory* category = mark->GetCategory())
            writeText("mark_category_name", category->GetName());
    } else if (const CJBSCategory* category = cable.GetCategory()) {
        // Reached only when there is no mark. A cable with a mark gets its category from the mark,
        // by name alone, and the category set on the cable itself is then not written.
        writeId("category_id", category->GetId());
        writeText("category_name", category->GetName());
    }
    m_writer.WriteAttribute("diameter", cable.GetDiameter());
    if (const CJBSCablesType* type = cable.GetCablesType()) {
        writeId("cable_type_id", type->GetId());
        writeText("cable_type_name", type->GetName());
        m_writer.WriteAttribute("cable_type_color", static_cast<std::int32_t>(type->GetColor()));
    }
    writeBoolean("is_cable", cable.IsCable());
    writeBoolean("is_plastic", cable.IsPlastic());
    m_writer.EndStartTag();
    m_writer.EndElement();
}

// The indexes are half-open: 20 transits in parts of 8 come as 0 to 8, 8 to 16 and 16 to 20. The
// end must not exceed the count, which the callers see to; an empty place in the list is skipped.
void StateDumpWriter::writeTransits(const CJBSTransits& transits, int first, int end)
{
    for (int i = first; i < end; ++i) {
        if (const CJBSTransit* transit = transits.GetAt(i))
            writeTransit(*transit);
    }
}

void StateDumpWriter::writeTransit(const CJBSTransit& transit)
{
    const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    m_writer.StartElement("transit");
    writeId("id", transit.GetId());
    writeText("name", transit.GetName());
    writeText("comment", transit.GetComment());
    writeText("name_draw", transit.GetNameDraw());
    writeText("number_draw", transit.GetNumberDraw());
    writeText("text_on_detail_spec", transit.GetTextOnDetailSpec());
    writeBoolean("is_grouping", transit.IsGrouping());
    writeBoolean("is_local_product", filter.IsLocalProductPreferred());
    // The braces refuse a narrowing conversion when compiling, so a getter that came to return a
    // wider type would not be cut silently. The colour and the type flags are converted with a
    // cast instead, which makes no such check.
    m_writer.WriteAttribute("wall_type", std::int32_t { filter.GetWallTypeRadioId() });
    m_writer.WriteAttribute("inst_type", std::int32_t { filter.GetInstallationTypeRadioId() });
    writeText("project_uid", transit.GetUid());
    writeBoolean("is_modified", transit.IsModified());
    writeId("config_id", transit.GetConfigId());
    m_writer.WriteAttribute("emc_type", std::int32_t { filter.GetEmcType() });
    m_writer.WriteAttribute(
        "transit_config_type", static_cast<std::int32_t>(filter.GetTypeFlags()));
    writeBoolean("is_plastic", transit.IsPlastic());
    writeBoolean("is_active", transit.IsActive());
    writeBoolean("is_ex_compatible", transit.IsExCompatible());
    writeBoolean("is_imported", transit.IsImported());
    m_writer.WriteAttribute("modules_type", std::int32_t { transit.GetModulesType() });
    m_writer.EndStartTag();
    // The child elements come in this fixed order. The configuration, frame and installation are
    // written for every transit; the sleeve and the sealed objects only when their own tests let
    // them through.
    writeTransitConfig(transit);
    writeFrame(transit);
    writeCableList(transit.GetCablesPipes());
    writeSealedObjects(transit.GetSealedObjects());
    writeSleeve(transit);
    writeInstallation(transit);
    m_writer.EndElement();
}

void StateDumpWriter::writeTransitConfig(const CJBSTransit& transit)
{
    const CJBSTransitUIConfig& config = transit.GetUIConfig();
    m_writer.StartElement("transit_config");
    // The id is the transit's, not one of the configuration's own, as is also the case for the
    // frame.
    writeId("id", transit.GetId());
    writeFlag("use_cable_ids", config.GetUseCableIds());
    writeFlag("show_spec_table", config.GetShowSpecTable());
    writeFlag("show_project_name", config.GetShowProjectName());
    writeFlag("show_transit_name", config.GetShowTransitName());
    writeFlag("draw_notes_in_modules", config.GetDrawNotesInModules());
    writeFlag("not_use_cable_indicator", config.GetNotUseCableIndicator());
    writeFlag("unicode_drawing_texts", config.GetUnicodeDrawingTexts());
    writeFlag("show_legend", config.GetShowLegend());
    writeFlag("show_hidden_lines", config.GetShowHiddenLines());
    writeText("font", config.GetFont());
    writeText("frame_border", config.GetFrameBorder());
    writeBoolean("language", !config.IsRussianLanguage());
    m_writer.WriteAttribute("transit_packing_plan_reserve", transit.GetPackingPlanReserve());
    m_writer.EndStartTag();
    m_writer.EndElement();
}

void StateDumpWriter::writeFrame(const CJBSTransit& transit)
{
    const CJBSSealedFrame& frame = transit.GetSealedFrame();
    double width = 0.0;
    double height = 0.0;
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;
    // The sizes come back through reference arguments, so both calls must precede the attributes
    // that use them.
    frame.GetSize(width, height);
    frame.GetSectionSize(sectionWidth, sectionHeight);
    m_writer.StartElement("frame");
    writeId("id", transit.GetId());
    writeId("class_id", frame.GetClassId());
    writeId("frame_id", frame.GetFrameId());
    writeId("draft_info_id", frame.GetDraftInfoId());
    writeId("material_id", frame.GetMaterialId());
    // Repeats the value that the transit's start tag holds as config_id.
    writeId("std_config_id", transit.GetConfigId());
    m_writer.WriteAttribute("weight", frame.GetWeight());
    m_writer.WriteAttribute("size_x", width);
    m_writer.WriteAttribute("size_y", height);
    m_writer.WriteAttribute("section_size_x", sectionWidth);
    m_writer.WriteAttribute("section_size_y", sectionHeight);
    m_writer.EndStartTag();
    m_writer.EndElement();
}

void StateDumpWriter::writeSealedObjects(const CJBSSealedObjects& objects)
{
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (const CJBSSealedObject* object = objects.GetAt(i))
            writeSealedObject(*object);
    }
}

void StateDumpWriter::writeSealedObject(const CJBSSealedObject& object)
{
    // The kind decides both the element and the cast: an object that reports itself a module must
    // really be a CJBSSealedModule, as static_cast does not check it. An object of any other kind
    // writes nothing.
    switch (object.GetKind()) {
    case CJBSSealedObject::KindModule:
        writeModule(static_cast<const CJBSSealedModule&>(object));
        break;
    case CJBSSealedObject::KindCompressionUnit:
        writeCompressionUnit(object);
        break;
    case CJBSSealedObject::KindCoverPlate:
        writeCoverPlate(object);
        break;
    default:
        break;
    }
}

void StateDumpWriter::writeModule(const CJBSSealedModule& module)
{
    // A module without a name is left out whole, together with the cables in it. The test stands
    // before the element is opened, so nothing half-written remains.
    if (module.GetName().isEmpty())
        return;
    double minimum = 0.0;
    double maximum = 0.0;
    module.GetDiameterRange(minimum, maximum);
    m_writer.StartElement("module");
    writeId("id", module.GetId());
    writeText("name", module.GetName());
    writeId("module_id", module.GetComponentId());
    writeExternalSize(module);
    // The vertical attribute ends in a small y here and in a capital Y for compression units and
    // cover plates. Names in XML are case-sensitive, so making them alike would change the file's
    // format.
    writePosition(module, "top_left_y");
    m_writer.WriteAttribute("special_pos", std::int32_t { module.GetSpecialPos() });
    m_writer.WriteAttribute("rotate_pos", std::int32_t { module.GetRotation() });
    writeText("pack_plan_img", module.GetPackPlanImage());
    writeText("pack_plan_ex_img", module.GetPackPlanExImage());
    m_writer.WriteAttribute("min_diam", minimum);
    m_writer.WriteAttribute("max_diam", maximum);
    m_writer.WriteAttribute("cables_places_num", std::int32_t { module.GetCablesPlacesNum() });
    m_writer.WriteAttribute("weight", module.GetWeight());
    writeBoolean("is_woc", module.IsWoc());
    writeBoolean("is_selected", module.IsSelected());
    m_writer.EndStartTag();
    writeCableList(module.GetCables());
    m_writer.EndElement();
}

void StateDumpWriter::writeCompressionUnit(const CJBSSealedObject& unit)
{
    m_writer.StartElement("compression_unit");
    writeId("id", unit.GetId());
    writeId("compr_unit_id", unit.GetComponentId());
    writeExternalSize(unit);
    writePosition(unit, "top_left_Y");
    m_writer.WriteAttribute("weight", unit.GetWeight());
    writeText("image", unit.GetImage());
    m_writer.WriteAttribute("special_pos", std::int32_t { unit.GetSpecialPos() });
    m_writer.EndStartTag();
    m_writer.EndElement();
}

void StateDumpWriter::writeCoverPlate(const CJBSSealedObject& plate)
{
    m_writer.StartElement("cover_plate");
    writeId("id", plate.GetId());
    writeId("seal_entry_id", plate.GetComponentId());
    writeText("image", plate.GetImage());
    // For a cover plate the position goes before the size, the other way round than for modules
    // and compression units; swapping the two calls changes the bytes of the file.
    writePosition(plate, "top_left_Y");
    writeExternalSize(plate);
    m_writer.EndStartTag();
    m_writer.EndElement();
}

void StateDumpWriter::writeSleeve(const CJBSTransit& transit)
{
    const CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
    // Both ids have to be valid; with either one missing the transit has no sleeve element at all.
    if (!sleeve.GetSleeveId().IsValid() || !sleeve.GetTypeId().IsValid())
        return;
    m_writer.StartElement("sleeve");
    writeId("id", sleeve.GetId());
    writeId("type_id", sleeve.GetTypeId());
    writeId("material_id", sleeve.GetMaterialId());
    m_writer.WriteAttribute("sleeve_weight", sleeve.GetWeight());
    writeId("sleeve_draft_id", sleeve.GetDraftId());
    writeId("sleeve_id", sleeve.GetSleeveId());
    writeBoolean("seal_kit", sleeve.HasSealKit());
    m_writer.EndStartTag();
    m_writer.EndElement();
}

void StateDumpWriter::writeInstallation(const CJBSTransit& transit)
{
    const CJBSInstallation& installation = transit.GetInstallation();
    m_writer.StartElement("installation");
    writeId("id", installation.GetId());
    // The three ids go together and depend on the main type alone: without it the secondary type
    // and the strip are dropped even if they are set. The element itself and the attributes below
    // are written in either case.
    if (installation.GetMainInstallationTypeId().IsValid()) {
        writeId("inst_type_id", installation.GetMainInstallationTypeId());
        writeId("inst_secondary_type_id", installation.GetSecondaryInstallationTypeId());
        writeId("strip_id", installation.GetStripId());
    }
    writeId("seal_class_comb_id", installation.GetClassCombinationId());
    writeId("seal_sleeve_comb_id", installation.GetSleeveCombinationId());
    writeId("secondary_class_id", installation.GetSecondaryClassId());
    writeId("secondary_sleeve_id", installation.GetSecondarySleeveId());
    m_writer.WriteAttribute("GE_depth", std::int32_t { installation.GetDepth() });
    m_writer.EndStartTag();
    m_writer.EndElement();
}

void StateDumpWriter::writeExternalSize(const CJBSSealedObject& object)
{
    double width = 0.0;
    double height = 0.0;
    object.GetExternalSize(width, height);
    m_writer.WriteAttribute("external_x", width);
    m_writer.WriteAttribute("external_y", height);
}

// The caller names the vertical attribute because its spelling differs between elements; the
// horizontal one is the same for all.
void StateDumpWriter::writePosition(const CJBSSealedObject& object, std::string_view yName)
{
    double x = 0.0;
    double y = 0.0;
    object.GetPosition(x, y);
    m_writer.WriteAttribute("top_left_x", x);
    m_writer.WriteAttribute(yName, y);
}

void StateDumpWriter::writeText(std::string_view name, const QString& text)
{
    m_writer.WriteAttribute(name, QStringView(text));
}

// Hands the writer a one-character text, whereas writeFlag hands it a number.
void StateDumpWriter::writeBoolean(std::string_view name, bool value)
{
    m_writer.WriteAttribute(name, std::string_view(value ? "1" : "0"));
}

void StateDumpWriter::writeFlag(std::string_view name, bool value)
{
    m_writer.WriteAttribute(name, std::int32_t { value ? 1 : 0 });
}

// Writes the bare value without asking whether the id is valid. Where an invalid id should give no
// attribute or element, the caller has to test first, as writeSleeve and writeInstallation do.
void StateDumpWriter::writeId(std::string_view name, const CDatabaseId& id)
{
    m_writer.WriteAttribute(name, id.GetValue());
}
