/*
 * Declares the built-in tables as data: columns with their ranges and references, row counts and
 * unique keys. Small builders stack on one another, each setting one more rule on a ColumnDef;
 * fields, group and children wrap columns into FieldDefs, and table joins those into a TableDef.
 * makeSchema lists the tables in the order in which the reader loads them. The list is built once,
 * on the first call of catalogueSchema, and stays unchanged afterwards, so pointers into it remain
 * valid. The reader checks file headers against columns derived from these definitions, so a
 * column added or renamed here needs the same change in its .tsv file.
 */
#include "catalogue/builtin/generator/CatalogueSchema.h"

namespace {

constexpr int kNameChars = 50;
constexpr int kTextChars = 255;

// The base of the whole-number builders. It leaves column.type at the default of ColumnDef, while
// the number, text and list builders set theirs. Both bounds belong to the range, as flag shows
// with 0 and 1.
ColumnDef integer(const std::string& name, std::int64_t min, std::int64_t max)
{
    ColumnDef column;
    column.name = name;
    column.integer.min = min;
    column.integer.max = max;
    return column;
}

ColumnDef flag(const std::string& name)
{
    return integer(name, 0, 1);
}

// The upper bound is that of a 32-bit signed integer, although the bounds themselves are held in
// 64 bits.
ColumnDef counter(const std::string& name)
{
    return integer(name, 0, std::numeric_limits<std::int32_t>::max());
}

/// A counter, or `none` written "<none>".
ColumnDef counterOrNone(const std::string& name, std::int64_t none)
{
    ColumnDef column = counter(name);
    column.integer.none = none;
    return column;
}

/// A position in `table`.
ColumnDef index(const std::string& name, const std::string& table)
{
    ColumnDef column = counter(name);
    column.integer.indexOf = table;
    return column;
}

/// A position in `table`, or `none` written "<none>".
ColumnDef indexOrNone(const std::string& name, const std::string& table, std::int64_t none)
{
    ColumnDef column = index(name, table);
    column.integer.none = none;
    return column;
}

/// A position in `table`, or its size written "<none>".
ColumnDef indexOrSize(const std::string& name, const std::string& table)
{
    ColumnDef column = index(name, table);
    // No number is fixed here: the reader puts in the size of `table` once all tables are loaded.
    // Should both noneIsSize and none be set, readInteger lets noneIsSize win.
    column.integer.noneIsSize = true;
    return column;
}

/// A value of the column `key` ("Table.Column").
ColumnDef key(const std::string& name, const std::string& key)
{
    ColumnDef column = counter(name);
    // Unlike indexOf, this refers to what a column holds, not to a row's position. A material with
    // MaterialId 7 in row 0 is referred to as 7 by a key and as 0 by an index.
    column.integer.keyOf = key;
    return column;
}

// The parameter is called keyColumn because one called `key` would hide the function called here.
ColumnDef keyOrNone(const std::string& name, const std::string& keyColumn, std::int64_t none)
{
    ColumnDef column = key(name, keyColumn);
    column.integer.none = none;
    return column;
}

ColumnDef number(const std::string& name)
{
    ColumnDef column;
    column.name = name;
    column.type = ColumnType::Number;
    return column;
}

ColumnDef positiveNumber(const std::string& name)
{
    ColumnDef column = number(name);
    column.number.positive = true;
    return column;
}

/// A text, possibly empty, never absent.
ColumnDef text(const std::string& name, int maxChars = kTextChars)
{
    ColumnDef column;
    column.name = name;
    column.type = ColumnType::Text;
    column.text.maxChars = maxChars;
    return column;
}

ColumnDef nonEmptyText(const std::string& name, int maxChars = kTextChars)
{
    ColumnDef column = text(name, maxChars);
    column.text.nonEmpty = true;
    return column;
}

// Lets a cell say "<null>" for an absent text, which is distinct from an empty one. The reader
// accepts the token in any text column, so the flag is what marks the columns where it is meant to
// appear.
ColumnDef nullableText(const std::string& name, int maxChars = kTextChars)
{
    ColumnDef column = text(name, maxChars);
    column.text.nullable = true;
    return column;
}

/// A fixed-capacity list written "a,b,c" (entries of two parts "a:b"); a shorter list is
/// padded with `terminator` and then `fill`.
ColumnDef list(const std::string& name, int capacity, std::vector<ColumnDef> entry,
    const std::string& terminator, const std::string& fill)
{
    ColumnDef column;
    column.name = name;
    column.type = ColumnType::List;
    column.entry = std::move(entry);
    column.capacity = capacity;
    column.terminator = terminator;
    column.fill = fill;
    return column;
}

FieldDef field(ColumnDef column)
{
    FieldDef field;
    field.column = std::move(column);
    return field;
}

std::vector<FieldDef> fields(std::vector<ColumnDef> columns)
{
    std::vector<FieldDef> result;
    for (ColumnDef& column : columns)
        result.push_back(field(std::move(column)));
    return result;
}

// Describes a block of columns that repeats. The file's headers carry the prefix, a number from 1
// and the column name, as in "Group2.ModulesNum". `capacity` and `fileCapacity` are separate
// numbers: moduleTable gives 7 and 1, the other groups use the same number for both. `endColumns`
// must name columns of `entry`.
FieldDef group(const std::string& prefix, int capacity, int fileCapacity,
    std::vector<ColumnDef> entry, std::vector<std::string> endColumns)
{
    FieldDef field;
    field.kind = FieldDef::Kind::Group;
    field.prefix = prefix;
    field.capacity = capacity;
    field.fileCapacity = fileCapacity;
    field.entry = std::move(entry);
    field.endColumns = std::move(endColumns);
    return field;
}

// Carries nothing but its kind. It holds a place among the fields of a parent table, whose child
// table names that parent in TableDef::parent.
FieldDef children()
{
    FieldDef field;
    field.kind = FieldDef::Kind::Children;
    return field;
}

// Each inner list of uniqueKeys is one key, and its columns count together: { { "PartId" }, {
// "PartName" } } makes each column unique by itself, { { "ClassIndex", "FrameType" } } only the
// pair. Leaving the argument out declares no key.
TableDef table(const std::string& name, const std::string& recordType, const std::string& idsType,
    int count, std::vector<FieldDef> fields, std::vector<std::vector<std::string>> uniqueKeys = {})
{
    TableDef def;
    def.name = name;
    def.recordType = recordType;
    def.idsType = idsType;
    def.count = count;
    def.fields = std::move(fields);
    def.uniqueKeys = std::move(uniqueKeys);
    return def;
}

// Names that several tables refer to. The key constants are written "Table.Column" and must follow
// any renaming of that table or column. As these strings are built at program start,
// catalogueSchema must not be called from another file's static initialiser, which might run
// before them.
const std::string kClasses = "ClassCatalogue";
const std::string kDrafts = "DraftCatalogue";
const std::string kFrames = "FrameCatalogue";
const std::string kSleeves = "SleeveCatalogue";
const std::string kMaterialId = "MaterialCatalogue.MaterialId";
const std::string kInstallationType = "InstallTypeCatalogue.InstallationType";
const std::string kPartId = "PartCatalogue.PartId";
const std::string kId = "CDatabaseId";

TableDef classes()
{
    return table(kClasses, "ClassRecord", kId, 45,
        fields({ nonEmptyText("Name", kNameChars), text("ImgJpg"), text("ImgJpgEMC"),
            integer("ClassType", 0, 2), integer("SealingModulesType", 0, 9),
            counterOrNone("DescriptionTextId", -1), counterOrNone("TitleTextId", -1),
            integer("SideNum", 1, 2), flag("IsStayplateSupport"),
            list("SleevePositions", 12, { indexOrSize("Sleeve", kSleeves) }, "-1", "-1"),
            flag("IsSealingStripIncluded"), flag("IsActive"), flag("UseWithOnlyPlastic"),
            flag("IsFireResistance") }),
        { { "Name" } });
}

// The fields are put together in three steps because the place for the child records lies between
// WeightEntries and ClassIndex. PartEntries ends differently from how it is filled: one entry
// "7:2" in the capacity of 4 stands for {7, 2}, {-1, 0}, {0, 0}, {0, 0}.
TableDef drafts()
{
    std::vector<FieldDef> draftFields = fields({ nonEmptyText("DraftInfoName"), text("DxfPath"),
        counter("ApertureNumX"), counter("ApertureNumY"), number("ExternalX"), number("ExternalY"),
        number("ExternalDiamMin"), number("ExternalDiamMax"), number("ApertureX"),
        number("ApertureY"), number("ApertureDiamMin"), number("ApertureDiamMax"),
        number("InterSectionX"), number("InterSectionY"), number("PackingSpaceX"),
        number("PackingSpaceY"), number("ExternalZ"), flag("IsUseFlange"),
        list("PartEntries", 4, { key("PartId", kPartId), integer("Amount", 1, 1000000) }, "{-1, 0}",
            "{0, 0}"),
        list("WeightEntries", 9, { key("MaterialId", kMaterialId), number("Weight") }, "{0, 0.0}",
            "{0, 0.0}") });
    draftFields.push_back(children());
    for (FieldDef& last : fields({ indexOrSize("ClassIndex", kClasses),
             indexOrSize("SleeveIndex", kSleeves), indexOrNone("BaseDraftIndex", kDrafts, 0) }))
        draftFields.push_back(std::move(last));
    return table(kDrafts, "DraftRecord", "DraftIds", 2145, std::move(draftFields));
}

// The child rows of the drafts: the Draft column gives the position of the draft a row belongs to,
// and `parent` ties the two tables together. The count is -1, where the other tables give a number
// of rows.
TableDef draftArticleItems()
{
    TableDef def = table("DraftArticleItems", "ArticleItem", "", -1,
        fields({ index("Draft", kDrafts), key("MaterialId", kMaterialId), text("Name", kNameChars),
            text("NameEnu"), text("ArticleLocal"), text("NameLocal"), text("ExName", kNameChars),
            text("ExNameEnu"), text("ExArticleLocal"), text("ExNameLocal"),
            keyOrNone("PartId", kPartId, -1), indexOrNone("FrameNumber", kFrames, -1),
            keyOrNone("SecondMaterialId", kMaterialId, -1),
            keyOrNone("InstallationTypeid", kInstallationType, -1),
            nullableText("FrameType", kNameChars),
            indexOrNone("ClassIndexOverride", kClasses, 0) }));
    // Set after the call because table has no parameter for it.
    def.parent = kDrafts;
    return def;
}

TableDef frames()
{
    return table(kFrames, "FrameRecord", kId, 319,
        fields({ index("ClassIndex", kClasses), nonEmptyText("FrameType", kNameChars),
            text("ImgJpg"), number("PackingX"), number("PackingY"), number("PackingDiamMin"),
            number("PackingDiamMax"),
            list("MaterialIds", 9, { key("MaterialId", kMaterialId) }, "-1", "-1"),
            counter("FirstDraftIndex"), counter("EndDraftIndex"),
            counterOrNone("SecondFirstDraftIndex", -1), counterOrNone("SecondEndDraftIndex", -1),
            counter("EMCType"), counter("ComprUnitType"),
            indexOrNone("ComprUnitIndex", "ComprUnitCatalogue", -1),
            indexOrNone("SpecialComprUnitIndex", "ComprUnitCatalogue", -1),
            indexOrSize("CoverPlateIndex", "CoverPlateCatalogue"), counterOrNone("SpecialPos", -1),
            counterOrNone("SpecialDetailedType", 0), flag("IsActive"), counter("ExType"),
            text("ExImgJpg"), counter("MaxCablesNo") }),
        { { "ClassIndex", "FrameType" } });
}

// One layout shared by the six module tables, so a column changed here changes in all six files.
// CablesPlacesNum may be 0, and ContentChecker then wants a cable range of 0 to 0. ExternalX and
// ExternalY must be positive, which the fitting checks build on.
TableDef moduleTable(const std::string& name, int count)
{
    std::vector<FieldDef> moduleFields = fields(
        { nonEmptyText("ModuleName", kNameChars), counter("DetailedType"), number("MinValue"),
            number("MaxValue"), integer("CablesPlacesNum", 0, 3), positiveNumber("ExternalX"),
            positiveNumber("ExternalY"), flag("IsWOC"), integer("EMCType", 1, 7), text("ImgJpg"),
            text("PackPlnImgSolid"), counter("ParentModuleIndex"), counter("ParentModulePart"),
            index("ExcludeRegionIndex", "ExcludeRegionCatalogue"), text("PackPlnExImg"),
            number("MinWeight"), number("MaxWeight") });
    moduleFields.push_back(group("Article", 7, 1,
        { text("Name", kNameChars), text("NameEnu"), text("ArticleLocal"), text("NameLocal"),
            text("ExName", kNameChars), text("ExNameEnu"), text("ExArticleLocal"),
            text("ExNameLocal") },
        { "Name", "ExName" }));
    // (ModuleName, DetailedType, EMCType) is unique across the six tables; the checker sees
    // to that.
    return table(name, "ModuleRecord", kId, count, std::move(moduleFields));
}

TableDef comprUnits()
{
    std::vector<FieldDef> unitFields = fields({ nonEmptyText("Name", kNameChars),
        positiveNumber("ExternalX"), positiveNumber("ExternalY"), text("ImgJpg"), text("ImgJpgEMC"),
        text("PackPlnImg"), flag("IsActive"), number("Weight") });
    unitFields.push_back(group("Article", 2, 2,
        { nullableText("Name", kNameChars), nullableText("NameEnu"), nullableText("ArticleLocal"),
            nullableText("NameLocal"), nullableText("ExName", kNameChars),
            nullableText("ExNameEnu"), nullableText("ExArticleLocal"), nullableText("ExNameLocal"),
            nullableText("ESArticleEnu"), nullableText("ESNameEnu"), nullableText("ESArticleLocal"),
            nullableText("ESNameLocal"), nullableText("ESExArticleEnu"),
            nullableText("ESExNameEnu"), nullableText("ESExArticleLocal"),
            nullableText("ESExNameLocal"), keyOrNone("MaterialId", kMaterialId, -1) },
        { "Name", "ExName" }));
    return table(
        "ComprUnitCatalogue", "ComprUnitRecord", kId, 8, std::move(unitFields), { { "Name" } });
}

// ModulesType chooses the module table and ModuleIndex is the position in it. The table thus
// differs from row to row, which a fixed indexOf could not express, so ContentChecker looks the
// module up itself.
TableDef standardConfigs()
{
    std::vector<FieldDef> configFields
        = fields({ text("ConfigName", kNameChars), index("FrameIndex", kFrames), text("ImgJpg") });
    configFields.push_back(group("Group", 3, 3,
        { counter("ModulesNum"), counter("ModulesType"), counter("ModuleIndex") },
        { "ModulesNum" }));
    // Weight lies between the two groups, so it is added as a single field to keep its place.
    configFields.push_back(field(number("Weight")));
    configFields.push_back(group("Article", 2, 2,
        { nullableText("Name", kNameChars), nullableText("ExName", kNameChars) },
        { "Name", "ExName" }));
    return table("StandardConfigCatalogue", "StandardConfigRecord", kId, 122,
        std::move(configFields), { { "ConfigName", "FrameIndex" } });
}

// The reader stores its tables in this order. References are held by name, so a table may refer to
// one further down.
std::vector<TableDef> makeSchema()
{
    std::vector<TableDef> schema;
    schema.push_back(classes());
    schema.push_back(drafts());
    schema.push_back(draftArticleItems());
    schema.push_back(frames());
    schema.push_back(moduleTable("ModuleTable0", 210));
    schema.push_back(moduleTable("ModuleTable1", 43));
    schema.push_back(moduleTable("ModuleTable2", 3));
    schema.push_back(moduleTable("ModuleTable3", 7));
    schema.push_back(moduleTable("ModuleTable7", 2));
    schema.push_back(moduleTable("ModuleTable9", 17));
    schema.push_back(table("ExcludeRegionCatalogue", "ExcludeRegionRecord", kId, 3,
        fields({ number("LeftX"), number("BottomY"), number("ExternalX"), number("ExternalY") })));
    // MaterialIds ends with -1 but is filled with 0, unlike the list of the same name in the
    // frames: "3,5" stands for 3, 5, -1 and six times 0 here, and for 3, 5 and seven times -1
    // there.
    schema.push_back(table(kSleeves, "SleeveRecord", kId, 12,
        fields({ nonEmptyText("Name", kNameChars), text("ImgJpg"),
            text("SpecificationKitName", kNameChars), flag("SpecificationType"),
            list("MaterialIds", 9, { key("MaterialId", kMaterialId) }, "-1", "0"),
            flag("UseWithEx") }),
        { { "Name" } }));
    schema.push_back(table("SleeveTypeCatalogue", "SleeveTypeRecord", kId, 106,
        fields({ index("SleeveIndex", kSleeves), text("ImgJpg"), positiveNumber("InternalDiam"),
            index("DraftIndex", kDrafts) }),
        { { "DraftIndex" } }));
    schema.push_back(table("SleeveCombinationCatalogue", "SleeveCombinationRecord", kId, 22,
        fields({ index("MainSleeveIndex", kSleeves),
            indexOrNone("SecondarySleeveIndex", kSleeves, -1) }),
        { { "MainSleeveIndex", "SecondarySleeveIndex" } }));
    TableDef installDrawings = table("InstallDrawingCatalogue", "InstallDrawingRecord", kId, 83,
        fields({ indexOrSize("ClassIndex", kClasses), indexOrSize("SleeveIndex", kSleeves),
            key("InstallationType", kInstallationType), text("JpegPath"), text("DrawingPath"),
            flag("IsHorizontal") }),
        { { "ClassIndex", "SleeveIndex", "InstallationType" } });
    // Lets the reader mark a row whose values are all empty as an empty slot. Without this the
    // same row would count as ordinary data.
    installDrawings.emptySlots = true;
    schema.push_back(std::move(installDrawings));
    schema.push_back(table("ClassCombinationCatalogue", "ClassCombinationRecord", kId, 93,
        fields({ index("MainClassIndex", kClasses),
            indexOrNone("SecondaryClassIndex", kClasses, -1) })));
    schema.push_back(table("MaterialCatalogue", "MaterialRecord", "", 9,
        fields({ integer("MaterialId", 1, 1000000), flag("IsEMC"), flag("IsEx"),
            nonEmptyText("RUSName"), nonEmptyText("ENUName") }),
        { { "MaterialId" } }));
    schema.push_back(comprUnits());
    schema.push_back(table("CoverPlateCatalogue", "CoverPlateRecord", kId, 4,
        fields({ nonEmptyText("Name", kNameChars), text("PackPlanImg"),
            nullableText("Article", kNameChars) }),
        { { "Name" } }));
    schema.push_back(table("PartCatalogue", "PartRecord", kId, 3,
        fields({ integer("PartId", 1, 1000000), nonEmptyText("PartName", kNameChars) }),
        { { "PartId" }, { "PartName" } }));
    schema.push_back(standardConfigs());
    // The record type is a plain integer, which fits only because the table has a single column.
    schema.push_back(table("CustomConfigCatalogue", "std::int32_t", "", 192,
        fields({ index("FrameIndex", kFrames) }), { { "FrameIndex" } }));
    schema.push_back(table("StripCatalogue", "StripRecord", kId, 4,
        fields({ nonEmptyText("Name", kNameChars), flag("OnlyForEqualWall"), flag("IsNarrow"),
            nullableText("ArticleName", kNameChars), flag("IsActive") }),
        { { "Name" } }));
    schema.push_back(table("InstallTypeCatalogue", "InstallTypeRecord", kId, 9,
        fields({ integer("InstallationType", 1, 1000000), flag("IsWall"), flag("IsExCompatible"),
            text("ExSuffix"), flag("IsMirror") }),
        { { "InstallationType" } }));
    schema.push_back(table("InstallStripCatalogue", "InstallStripRecord", "", 29,
        fields({ index("StripIndex", "StripCatalogue"), indexOrSize("ClassIndex", kClasses),
            indexOrSize("SleeveIndex", kSleeves), key("InstallationType", kInstallationType) })));
    schema.push_back(table("WallTypeCatalogue", "WallTypeRecord", "", 5,
        fields({ integer("WallTypeId", 1, 1000000), nonEmptyText("RUSName"),
            nonEmptyText("ENUName") }),
        { { "WallTypeId" }, { "RUSName" }, { "ENUName" } }));
    TableDef wallTypeLinks = table("WallTypeLinkCatalogue", "WallTypeLinkRecord", kId, 222,
        fields({ indexOrSize("ClassIndex", kClasses), indexOrSize("SleeveIndex", kSleeves),
            key("WallTypeId", "WallTypeCatalogue.WallTypeId"),
            key("InstallationTypeId", kInstallationType) }),
        { { "ClassIndex", "SleeveIndex", "WallTypeId", "InstallationTypeId" } });
    wallTypeLinks.emptySlots = true;
    schema.push_back(std::move(wallTypeLinks));
    // 0 can end the list of installation types because InstallTypeCatalogue lets InstallationType
    // start at 1, so no real entry can equal it. Lowering that minimum would break the list.
    schema.push_back(table("MaterialInstallCatalogue", "MaterialInstallRecord", "", 5,
        fields({ key("MaterialId", kMaterialId),
            list("InstallationTypes", 9, { key("InstallationType", kInstallationType) }, "0",
                "0") }),
        { { "MaterialId" } }));
    // A single row whose 14 columns each hold a module name. The columns differ only in name, so
    // they are built in a loop.
    std::vector<ColumnDef> fixupModules;
    for (const char* name : { "Table0Pair1", "Table0Pair2", "Table1Pair1", "Table1Pair2",
             "Table2Pair1", "Table2Pair2", "Table1Module", "FamilyA", "FamilyB", "FamilyBSpecial",
             "FamilyAModule1", "FamilyAModule2", "FamilyAModule3", "NamedModule" })
        fixupModules.push_back(nonEmptyText(name, kNameChars));
    schema.push_back(
        table("FixupModuleCatalogue", "FixupModuleRecord", "", 1, fields(fixupModules)));
    // List is not part of the key, so a pair of configuration and module may appear in only one of
    // the three lists.
    schema.push_back(table("ModuleCountCorrectionCatalogue", "ModuleCountCorrectionRecord", "", 27,
        fields({ integer("List", 1, 3), nonEmptyText("ConfigName", kNameChars),
            nonEmptyText("ModuleName", kNameChars), integer("ModulesNum", 1, 99) }),
        { { "ConfigName", "ModuleName" } }));
    return schema;
}

} // namespace

const std::vector<TableDef>& catalogueSchema()
{
    // A function-local static is initialised on the first call, and the language makes that safe
    // across threads. The reader keeps pointers to the elements in Table::def, so the vector must
    // not become a copy or be rebuilt.
    static const std::vector<TableDef> schema = makeSchema();
    return schema;
}

// Compares names exactly, including case, and returns a pointer into the static schema that the
// caller does not own.
const TableDef* findTableDef(const std::string& name)
{
    for (const TableDef& def : catalogueSchema()) {
        if (def.name == name)
            return &def;
    }
    return nullptr;
}
