#ifndef KVX_XML_EXCHANGE_EXCHANGEFORMAT_H
#define KVX_XML_EXCHANGE_EXCHANGEFORMAT_H

#include <array>
#include <cstdint>

/// The kind of an exchange file, told by its root element.
enum class ExchangeFileKind : std::int32_t {
    Unknown = 0,
    Project = 1,
    Transit = 2,
    CablesPipesGroup = 3,
    CableCategories = 4,
    CableMarks = 5,
    PipeCategories = 6,
    PipeMarks = 7,
    CableTypes = 8,
};

/// The vocabulary of the exchange files, shared by their writers and readers: one namespace
/// per element with the element's name and the names of its attributes, listed in the order
/// in which the writers put them. Exchange files name reference and catalogue rows by their
/// names, so that another database can read them; only a few rows that every installation
/// shares are given by record id.
namespace ExchangeFormat {

/// A root element and the kind of file it makes.
struct Root {
    const char* element;
    ExchangeFileKind kind;
};

/// The roots in the order in which a file's kind is looked for (pipe categories before
/// cable marks).
inline constexpr std::array<Root, 8> detectionOrder { {
    { "project", ExchangeFileKind::Project },
    { "transit", ExchangeFileKind::Transit },
    { "cables-pipes-group", ExchangeFileKind::CablesPipesGroup },
    { "categories_cables", ExchangeFileKind::CableCategories },
    { "categories_pipes", ExchangeFileKind::PipeCategories },
    { "marks_cables", ExchangeFileKind::CableMarks },
    { "marks_pipes", ExchangeFileKind::PipeMarks },
    { "cables_types", ExchangeFileKind::CableTypes },
} };

/// Value forms: texts are UTF-8, escaped; integers "%d"; reals "%g" in every locale; flag
/// texts "1" or "0"; flag integers 1 or 0.
///
/// The only "version" the writers put on a project and on the root transit.
inline constexpr std::int32_t versionNumber = 1;

namespace Project {
inline constexpr const char* element = "project";
inline constexpr const char* name = "name";
inline constexpr const char* responsible = "responsible";
/// After it the start tag goes on over a second line.
inline constexpr const char* status = "status";
inline constexpr const char* projectUid = "project_uid";
inline constexpr const char* developerLabel = "developer_lbl";
inline constexpr const char* developer = "developer";
inline constexpr const char* testerLabel = "tester_lbl";
inline constexpr const char* tester = "tester";
inline constexpr const char* tControllerLabel = "tcontroller_lbl";
inline constexpr const char* tController = "tcontroller";
inline constexpr const char* nControllerLabel = "ncontroller_lbl";
inline constexpr const char* nController = "ncontroller";
inline constexpr const char* approverLabel = "approver_lbl";
inline constexpr const char* approver = "approver";
inline constexpr const char* agentDistr = "agent_distr";
inline constexpr const char* customerAddress = "customer_address";
inline constexpr const char* notes = "notes";
/// Written only when not empty, so that a project without one gives the file it always did.
inline constexpr const char* institute = "institute";
/// Flag text: English documents.
inline constexpr const char* language = "project_language";
inline constexpr const char* isModified = "is_modified";
inline constexpr const char* packingPlanReserve = "project_packing_plan_reserve";
inline constexpr const char* version = "version";
} // namespace Project

/// A group of project cables and pipes; read, never written.
namespace CablesPipesGroup {
inline constexpr const char* element = "cables-pipes-group";
inline constexpr const char* projectUid = "project_uid";
inline constexpr const char* name = "name";
} // namespace CablesPipesGroup

namespace Transit {
inline constexpr const char* element = "transit";
inline constexpr const char* name = "name";
inline constexpr const char* comment = "comment";
inline constexpr const char* nameDraw = "name_draw";
inline constexpr const char* numberDraw = "number_draw";
inline constexpr const char* textOnDetailSpec = "text_on_detail_spec";
inline constexpr const char* isGrouping = "is_grouping";
inline constexpr const char* projectUid = "project_uid";
inline constexpr const char* isLocalProduct = "is_local_product";
/// The products filter's choice codes.
inline constexpr const char* wallType = "wall_type";
inline constexpr const char* installationType = "inst_type";
inline constexpr const char* standardConfigName = "std_config_name";
inline constexpr const char* emcType = "emc_type";
/// The products filter's flag word: bit 0 Ex, bit 1 EMC, bit 2 fire resistance.
inline constexpr const char* configType = "transit_config_type";
/// Only on a transit that is the root of its file.
inline constexpr const char* version = "version";
} // namespace Transit

namespace TransitConfig {
inline constexpr const char* element = "transit_config";
inline constexpr const char* useCableIds = "use_cable_ids";
inline constexpr const char* showSpecTable = "show_spec_table";
inline constexpr const char* showProjectName = "show_project_name";
inline constexpr const char* showTransitName = "show_transit_name";
inline constexpr const char* drawNotesInModules = "draw_notes_in_modules";
inline constexpr const char* font = "font";
inline constexpr const char* frameBorder = "frame_border";
/// Flag text: English documents.
inline constexpr const char* language = "language";
inline constexpr const char* packingPlanReserve = "transit_packing_plan_reserve";
/// Accepted by readers; no writer puts it there.
inline constexpr const char* projectUid = "project_uid";
} // namespace TransitConfig

namespace Frame {
inline constexpr const char* element = "frame";
/// The class name as stored, not shortened.
inline constexpr const char* className = "class";
inline constexpr const char* type = "type";
/// The name of the frame's draft.
inline constexpr const char* config = "config";
inline constexpr const char* materialId = "material_id";
} // namespace Frame

/// A project cable or pipe, at project level, in a transit or in a module. It carries
/// "mark" (with "veins" for a cable) or "category", never both.
namespace Cable {
inline constexpr const char* element = "cable";
inline constexpr const char* journalId = "journal_id";
inline constexpr const char* mark = "mark";
inline constexpr const char* veins = "veins";
inline constexpr const char* category = "category";
inline constexpr const char* diameter = "diameter";
inline constexpr const char* cableType = "cable_type";
inline constexpr const char* cableTypeColor = "cable_type_color";
inline constexpr const char* isCable = "is_cable";
/// Flag text, on a plastic pipe only: a file without it gives pipes that are not plastic.
inline constexpr const char* isPlastic = "is_plastic";
} // namespace Cable

namespace Module {
inline constexpr const char* element = "module";
/// The module's display name without the Ex marker.
inline constexpr const char* name = "name";
inline constexpr const char* topLeftX = "top_left_x";
inline constexpr const char* topLeftY = "top_left_y";
inline constexpr const char* specialPos = "special_pos";
inline constexpr const char* rotatePos = "rotate_pos";
} // namespace Module

/// Compression units and cover plates: the same attributes, the y spelt with a capital Y.
namespace SealedPart {
inline constexpr const char* compressionUnitElement = "compression_unit";
inline constexpr const char* coverPlateElement = "cover_plate";
inline constexpr const char* name = "name";
inline constexpr const char* topLeftX = "top_left_x";
inline constexpr const char* topLeftY = "top_left_Y";
} // namespace SealedPart

/// Written only when the sleeve has a sleeve type.
namespace Sleeve {
inline constexpr const char* element = "sleeve";
/// The name of the sleeve type.
inline constexpr const char* className = "class";
inline constexpr const char* materialId = "material_id";
inline constexpr const char* weight = "sleeve_weight";
inline constexpr const char* draftId = "sleeve_draft_id";
} // namespace Sleeve

namespace Installation {
inline constexpr const char* element = "installation";
/// This attribute and the next two only when the main installation type is set.
inline constexpr const char* typeId = "inst_type_id";
inline constexpr const char* secondaryTypeId = "inst_secondary_type_id";
inline constexpr const char* stripName = "strip_name";
/// With a class combination; otherwise "secondary_sleeve" with a sleeve combination.
inline constexpr const char* secondaryClass = "secondary_class";
inline constexpr const char* secondarySleeve = "secondary_sleeve";
/// Only above 0.
inline constexpr const char* depth = "GE_depth";
} // namespace Installation

/// Reference books: one element per row, the roots without attributes.
namespace CategoriesBook {
inline constexpr const char* cableElement = "categories_cables";
inline constexpr const char* pipeElement = "categories_pipes";
inline constexpr const char* rowElement = "category";
inline constexpr const char* name = "name";
} // namespace CategoriesBook

namespace MarksBook {
inline constexpr const char* cableElement = "marks_cables";
inline constexpr const char* pipeElement = "marks_pipes";
inline constexpr const char* rowElement = "mark";
inline constexpr const char* name = "name";
inline constexpr const char* diameter = "diameter";
inline constexpr const char* active = "active";
inline constexpr const char* categoryName = "category_name";
/// Only in the cable marks.
inline constexpr const char* veins = "veins";
} // namespace MarksBook

namespace CableTypesBook {
inline constexpr const char* element = "cables_types";
inline constexpr const char* rowElement = "type";
inline constexpr const char* name = "name";
inline constexpr const char* color = "type_color";
/// The compatible types' names, ascending, joined by compatibilitySeparator.
inline constexpr const char* compatibility = "types_compatibility";
inline constexpr const char* compatibilitySeparator = " , ";
} // namespace CableTypesBook

} // namespace ExchangeFormat

#endif
