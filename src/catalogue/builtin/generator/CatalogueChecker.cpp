/*
 * Tests the rows of the built-in catalogue tables against their column definitions and against
 * each other, and reports what breaks a rule with its file and line. The entry point first takes
 * each table by itself (row count, empty slots, column rules, unique keys), then runs checks that
 * follow positions from one table into another. Findings go through one method that writes the
 * message and clears the flag that becomes the result. A finding does not stop the later checks,
 * so one run shows as many problems as it can. Those checks may therefore meet values already
 * rejected, and they test a looked-up row for null before using it.
 */
#include "catalogue/builtin/generator/CatalogueChecker.h"

#include "catalogue/builtin/generator/Diagnostics.h"
#include "catalogue/builtin/generator/TableAccess.h"
#include "catalogue/builtin/generator/Utf8.h"

#include <algorithm>

CatalogueChecker::CatalogueChecker(const CatalogueData& data, Diagnostics& diagnostics)
    : m_data(data)
    , m_diagnostics(diagnostics)
{
}

// Returns false as soon as one finding was reported, by this call or an earlier one, since nothing
// here sets `m_ok` back to true. The checks only read the tables, so their order decides the order
// of the messages and not the result.
bool CatalogueChecker::check()
{
    for (const Table& table : m_data.tables) {
        checkCount(table);
        checkEmptySlots(table);
        for (const Row& row : table.rows) {
            // An empty slot holds no real values, so the column rules would reject it for nothing.
            // Its place in the table is tested by `checkEmptySlots` instead.
            if (!row.isEmptySlot)
                checkRow(table, row);
        }
        checkUniqueKeys(table);
    }
    checkDrafts();
    checkDraftArticleItems();
    checkFrames();
    checkModules();
    checkSleeveTypes();
    checkStandardConfigs();
    for (const char* name :
        { "InstallDrawingCatalogue", "InstallStripCatalogue", "WallTypeLinkCatalogue" })
        checkClassOrSleeve(name);
    checkPositionKey("MaterialCatalogue", "MaterialId");
    checkPositionKey("InstallTypeCatalogue", "InstallationType");
    checkMaterialInstalls();
    return m_ok;
}

// The way for a check to fail: a message sent straight to the diagnostics would leave `m_ok` set,
// and `check()` would still report success.
void CatalogueChecker::error(const Table& table, int line, const std::string& message)
{
    m_diagnostics.error(table.path, line, message);
    m_ok = false;
}

// A negative count in the definition means that the table may have any number of rows. A pending
// table may have fewer rows than its count but not more: with a count of 12, 8 rows pass while it
// is pending and 13 do not.
void CatalogueChecker::checkCount(const Table& table)
{
    const int count = table.def->count;
    const int rows = static_cast<int>(table.rows.size());
    if (count < 0 || rows == count || (table.isPending && rows < count))
        return;
    const std::string expected = table.isPending
        ? "at most " + std::to_string(count) + " rows while its content is pending"
        : std::to_string(count) + " rows";
    // With too many rows the message points at the first surplus one: for a count of 4, index 4 is
    // the fifth row. With too few it points at the last row, or at the header when there are no
    // rows.
    const int line = rows > count ? table.rows[static_cast<std::size_t>(count)].line
                                  : (rows > 0 ? table.rows.back().line : table.headerLine);
    error(table, line, "expected " + expected + ", found " + std::to_string(rows));
}

void CatalogueChecker::checkEmptySlots(const Table& table)
{
    int firstEmptyLine = 0;
    for (const Row& row : table.rows) {
        if (row.isEmptySlot && firstEmptyLine == 0)
            firstEmptyLine = row.line;
        if (!row.isEmptySlot && firstEmptyLine != 0) {
            error(table, row.line,
                "expected only empty slots after the empty slot at line "
                    + std::to_string(firstEmptyLine) + ", found a row in use");
        }
    }
}

// Works in two passes: the first marks the columns that lie behind the end of their group list,
// the second applies the column rules to the rest. Without the marks, a short list would fail
// rules such as a required text in its unused entries.
void CatalogueChecker::checkRow(const Table& table, const Row& row)
{
    // A group entry whose end columns are all empty ends its list: it and the entries after
    // it must be empty, and their columns follow no other rule.
    std::set<std::size_t> endedFields;
    std::vector<bool> ended(table.columns.size(), false);
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const FileColumn& column = table.columns[i];
        const FieldDef& field = table.def->fields[column.field];
        if (field.kind != FieldDef::Kind::Group)
            continue;
        // Once a group has ended, its remaining columns skip the test and count as ended too. This
        // relies on the columns of a group standing in entry order.
        if (!endedFields.count(column.field)) {
            bool endsHere = true;
            for (const std::string& end : field.endColumns) {
                // Entries count from 0 in the column but from 1 in the header, so entry 1 of a
                // group with prefix "Group" and end column "ModulesNum" is looked up as
                // "Group2.ModulesNum". If that cell is empty, the columns of Group2 and Group3
                // must all be empty.
                const std::string header
                    = field.prefix + std::to_string(column.entry + 1) + "." + end;
                // One filled end column keeps the entry alive; the list ends only where all of
                // them are empty.
                endsHere = endsHere && isEmptyValue(cell(table, row, header));
            }
            if (!endsHere)
                continue;
            endedFields.insert(column.field);
        }
        ended[i] = true;
        if (!isEmptyValue(row.values[i])) {
            error(table, row.line,
                "column " + column.header + ": expected nothing after the end of the "
                    + field.prefix + " list, found " + written(row.values[i]));
        }
    }
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (!ended[i])
            checkValue(table, row, "column " + table.columns[i].header, *table.columns[i].column,
                row.values[i]);
    }
}

// Applies one column rule to one value and calls itself for the entries of a list. `place` grows
// on the way down, so that a message names both the column and the entry.
void CatalogueChecker::checkValue(const Table& table, const Row& row, const std::string& place,
    const ColumnDef& column, const Value& value)
{
    const auto fail = [&](const std::string& expected) {
        error(table, row.line, place + ": expected " + expected + ", found " + written(value));
    };
    switch (column.type) {
    case ColumnType::Integer: {
        // The integer rules exclude one another in this order: a position in another table, a
        // value of another table's key column, then a plain range. The range is not looked at when
        // one of the first two is set. A none value returns before any of them; the none flags
        // serve only to word the messages.
        const IntegerRule& rule = column.integer;
        if (value.isNone)
            return;
        const std::string orNone = rule.none || rule.noneIsSize ? ", or <none>" : "";
        if (!rule.indexOf.empty()) {
            const int count = m_data.table(rule.indexOf).size();
            // None has a mark of its own and is not written as a number here: for a table of 45
            // records 0 to 44 pass and 45 fails, although the built-in records store 45 for none.
            if (value.integer < 0 || value.integer >= count)
                fail("a position in " + rule.indexOf + " from 0 to " + std::to_string(count - 1)
                    + orNone);
            return;
        }
        if (!rule.keyOf.empty()) {
            if (!keyValues(rule.keyOf).count(value.integer))
                fail("a value of " + rule.keyOf + orNone);
            return;
        }
        if (value.integer < rule.min || value.integer > rule.max)
            fail("a whole number from " + std::to_string(rule.min) + " to "
                + std::to_string(rule.max) + orNone);
        return;
    }
    case ColumnType::Number:
        if (column.number.positive ? value.number <= 0 : value.number < column.number.min)
            fail(column.number.positive ? "a number above 0" : "a number of at least 0");
        return;
    case ColumnType::Text:
        if (!value.text) {
            if (!column.text.nullable)
                fail("a text");
            return;
        }
        if (column.text.nonEmpty && value.text->empty())
            fail("a non-empty text");
        // The limit counts characters, not bytes, so a Cyrillic text of 10 letters counts as 10
        // although it takes 20 bytes in UTF-8.
        if (utf8Length(*value.text) > column.text.maxChars)
            fail("a text of at most " + std::to_string(column.text.maxChars) + " characters");
        return;
    case ColumnType::List:
        if (static_cast<int>(value.items.size()) > column.capacity)
            fail("at most " + std::to_string(column.capacity) + " entries");
        for (std::size_t k = 0; k < value.items.size(); ++k) {
            const Value& entry = value.items[k];
            const std::string entryPlace = place + ", entry " + std::to_string(k + 1);
            // An entry with one column is the value itself. With several columns it is a value
            // whose `items` hold one part per column, in column order, and each part is checked by
            // its own rule.
            if (column.entry.size() == 1) {
                checkValue(table, row, entryPlace, column.entry.front(), entry);
                continue;
            }
            for (std::size_t part = 0; part < column.entry.size(); ++part)
                checkValue(table, row, entryPlace, column.entry[part], entry.items[part]);
        }
        return;
    }
}

// Returns the set of values in a key column given as "Table.Column", so
// "MaterialCatalogue.MaterialId" reads column MaterialId of MaterialCatalogue. The set is built at
// the first request and kept, which spares a scan of the table for each checked cell; it holds as
// long as the tables do not change between checks.
const std::set<std::int64_t>& CatalogueChecker::keyValues(const std::string& key)
{
    auto found = m_keyValues.find(key);
    if (found != m_keyValues.end())
        return found->second;
    const std::size_t dot = key.find('.');
    const Table& table = m_data.table(key.substr(0, dot));
    const std::string header = key.substr(dot + 1);
    std::set<std::int64_t>& values = m_keyValues[key];
    for (const Row& row : table.rows) {
        if (!row.isEmptySlot)
            values.insert(integerAt(table, row, header));
    }
    return values;
}

// A table may have several keys, each made of one or more columns and tested separately. Rows are
// compared through one joined text per key, and every repetition is reported against the first row
// that had it.
void CatalogueChecker::checkUniqueKeys(const Table& table)
{
    for (const std::vector<std::string>& key : table.def->uniqueKeys) {
        std::map<std::string, int> firstLines;
        for (const Row& row : table.rows) {
            if (row.isEmptySlot)
                continue;
            std::string keyText;
            std::string shown;
            for (const std::string& header : key) {
                const Value& value = cell(table, row, header);
                // Texts are compared without regard to case, so "Abc" and "ABC" collide, while the
                // message shows them as written. The tab after each part keeps the parts apart:
                // "a" with "bc" would otherwise equal "ab" with "c".
                keyText += (value.text ? foldCase(*value.text) : written(value)) + '\t';
                shown += (shown.empty() ? "" : ", ") + header + " " + written(value);
            }
            const auto [first, inserted] = firstLines.emplace(keyText, row.line);
            if (!inserted) {
                error(table, row.line,
                    "expected a unique key, found " + shown + " again (first at line "
                        + std::to_string(first->second) + ")");
            }
        }
    }
}

// Checks that each draft belongs to either a class or a sleeve, that a base draft is a frame
// draft, and that names are unique within one sleeve. The names of frame drafts are compared in
// `checkFrames`, per frame.
void CatalogueChecker::checkDrafts()
{
    const Table& drafts = m_data.table("DraftCatalogue");
    std::map<std::string, int> sleeveDraftLines;
    for (const Row& row : drafts.rows) {
        const bool frameDraft = !isNoneAt(drafts, row, "ClassIndex");
        // Equal flags mean that both positions are given or that neither is: with ClassIndex 3 and
        // no SleeveIndex the sides are true and false, and the row passes.
        if (frameDraft == !isNoneAt(drafts, row, "SleeveIndex")) {
            error(drafts, row.line,
                "expected either a ClassIndex (a frame draft) or a SleeveIndex (a sleeve draft), "
                "found "
                    + std::string(frameDraft ? "both" : "neither"));
        }
        const Value& base = cell(drafts, row, "BaseDraftIndex");
        // 0 means that the draft serves itself, so there is no target to look at.
        if (!base.isNone && base.integer != 0) {
            const Row* target = drafts.rowAt(base.integer);
            if (target && isNoneAt(drafts, *target, "ClassIndex"))
                error(drafts, row.line,
                    "column BaseDraftIndex: expected the position of a frame draft, found the "
                    "sleeve draft at "
                        + std::to_string(base.integer));
        }
        if (frameDraft)
            continue;
        const std::string key = std::to_string(integerAt(drafts, row, "SleeveIndex")) + '\t'
            + foldCase(textAt(drafts, row, "DraftInfoName"));
        const auto [first, inserted] = sleeveDraftLines.emplace(key, row.line);
        if (!inserted)
            error(drafts, row.line,
                "expected a unique key, found the sleeve draft '"
                    + textAt(drafts, row, "DraftInfoName")
                    + "' of this sleeve again (first at line " + std::to_string(first->second)
                    + ")");
    }
}

// Walks the items once and cuts them into runs of equal draft and material. The records refer to
// variants and items by spans, and a span covers one unbroken stretch, so the items of a material
// must be adjacent and the drafts must ascend.
void CatalogueChecker::checkDraftArticleItems()
{
    const Table& items = m_data.table("DraftArticleItems");
    const Table& drafts = m_data.table("DraftCatalogue");
    std::int64_t draft = -1;
    std::int64_t material = -1;
    std::map<std::int64_t, int> materialLines; // the materials of the current draft
    std::vector<const Row*> variant;
    for (const Row& row : items.rows) {
        const std::int64_t rowDraft = integerAt(items, row, "Draft");
        const std::int64_t rowMaterial = integerAt(items, row, "MaterialId");
        if (!drafts.rowAt(rowDraft))
            error(items, row.line,
                "column Draft: expected the position of a draft that " + drafts.path
                    + " holds, found " + std::to_string(rowDraft));
        if (rowDraft < draft)
            error(items, row.line,
                "expected the items in draft order, found draft " + std::to_string(rowDraft)
                    + " after draft " + std::to_string(draft));
        if (rowDraft > draft)
            materialLines.clear();
        // A change of draft or material closes the current run. For draft 0 with materials 1, 1,
        // 2, 1 the fourth line starts a new run, but material 1 is already in the map, so it is
        // reported with the line of its first run. On the first row the closed run is empty and
        // passes.
        if (rowDraft != draft || rowMaterial != material) {
            checkArticleVariant(items, variant);
            variant.clear();
            const auto [first, inserted] = materialLines.emplace(rowMaterial, row.line);
            if (!inserted)
                error(items, row.line,
                    "expected the items of draft " + std::to_string(rowDraft) + " in material "
                        + std::to_string(rowMaterial)
                        + " on consecutive lines, found them again after other materials "
                          "(first at line "
                        + std::to_string(first->second) + ")");
            // Testing for exactly 10 gives one message, at the first line of the tenth material;
            // an eleventh adds none.
            if (inserted && materialLines.size() == 10)
                error(items, row.line, "expected at most 9 materials per draft, found a tenth");
        }
        // Keeps the highest draft seen, so that after a line out of order the following lines are
        // still measured against the right place.
        draft = std::max(draft, rowDraft);
        material = rowMaterial;
        variant.push_back(&row);
        checkArticleFrame(items, row);
    }
    // The loop closes a run only when the next one begins, so the last run has to be checked here.
    checkArticleVariant(items, variant);
}

void CatalogueChecker::checkArticleVariant(
    const Table& items, const std::vector<const Row*>& variant)
{
    // Index 26 is the 27th item, the first one beyond the limit.
    if (variant.size() > 26)
        error(items, variant[26]->line,
            "expected at most 26 items per material, found " + std::to_string(variant.size()));
    // A lone item may be blank, since that is how a material without article is written; blanks
    // are an error only beside other items.
    if (variant.size() < 2)
        return;
    const char* const texts[] = { "Name", "NameEnu", "ArticleLocal", "NameLocal", "ExName",
        "ExNameEnu", "ExArticleLocal", "ExNameLocal" };
    const char* const numbers[]
        = { "PartId", "FrameNumber", "SecondMaterialId", "InstallationTypeid" };
    for (const Row* row : variant) {
        // FrameType and ClassIndexOverride need no test here: `checkArticleFrame` already requires
        // them to be unset when FrameNumber is none.
        const bool blank = std::all_of(std::begin(texts), std::end(texts), [&](const char* header) {
            return textAt(items, *row, header).empty();
        }) && std::all_of(std::begin(numbers), std::end(numbers), [&](const char* header) {
            return isNoneAt(items, *row, header);
        });
        if (blank)
            error(items, row->line,
                "expected a blank item (a material without article) to be the only item of its "
                "material, found "
                    + std::to_string(variant.size()) + " items");
    }
}

// Checks that an item's frame number, frame type and class agree with the frame table and with the
// item's draft. The type repeats what the frame number already says, so a frame number that went
// stale after rows moved shows up as a mismatch.
void CatalogueChecker::checkArticleFrame(const Table& items, const Row& row)
{
    const Table& drafts = m_data.table("DraftCatalogue");
    const Table& frames = m_data.table("FrameCatalogue");
    const Value& frameNumber = cell(items, row, "FrameNumber");
    const Value& frameType = cell(items, row, "FrameType");
    const std::int64_t classOverride = integerAt(items, row, "ClassIndexOverride");
    // The sides are equal in the two wrong cases: no frame number but a type, or a frame number
    // without a type.
    if (frameNumber.isNone == frameType.text.has_value())
        error(items, row.line,
            "column FrameType: expected <null> exactly when FrameNumber is <none>, found "
                + written(frameType));
    if (frameNumber.isNone) {
        if (classOverride != 0)
            error(items, row.line,
                "column ClassIndexOverride: expected <none> for an item without a frame, found "
                    + std::to_string(classOverride));
        return;
    }

    const Row* draft = drafts.rowAt(integerAt(items, row, "Draft"));
    const bool sleeveDraft = draft && isNoneAt(drafts, *draft, "ClassIndex");
    if (sleeveDraft && classOverride == 0)
        error(items, row.line,
            "column ClassIndexOverride: expected the class of the frame, since a sleeve draft "
            "has no class, found <none>");
    const Row* frame = frames.rowAt(frameNumber.integer);
    if (!frame)
        return;
    const std::string expectedType = textAt(frames, *frame, "FrameType");
    if (frameType.text && *frameType.text != expectedType)
        error(items, row.line,
            "column FrameType: expected '" + expectedType + "', the FrameType of frame "
                + std::to_string(frameNumber.integer) + ", found " + written(frameType));
    const std::int64_t frameClass = integerAt(frames, *frame, "ClassIndex");
    // The class comes from the override, else from the item's frame draft. With neither, it stays
    // the frame's own class and the comparison passes, because that case was reported above.
    // Example: a draft of class 7 naming a frame of class 9 fails without an override and passes
    // with override 9.
    std::int64_t itemClass = frameClass;
    if (classOverride != 0)
        itemClass = classOverride;
    else if (draft && !sleeveDraft)
        itemClass = integerAt(drafts, *draft, "ClassIndex");
    if (itemClass != frameClass)
        error(items, row.line,
            "column FrameNumber: expected a frame of class " + std::to_string(itemClass)
                + ", found frame " + std::to_string(frameNumber.integer) + " of class "
                + std::to_string(frameClass));
}

// Checks the one or two draft ranges of each frame: they must lie within the draft table, and
// their drafts must be frame drafts of the frame's class with distinct names.
void CatalogueChecker::checkFrames()
{
    const Table& frames = m_data.table("FrameCatalogue");
    const Table& drafts = m_data.table("DraftCatalogue");
    const int draftCount = drafts.size();
    for (const Row& row : frames.rows) {
        const std::int64_t frameClass = integerAt(frames, row, "ClassIndex");
        std::vector<std::pair<std::int64_t, std::int64_t>> ranges = {
            { integerAt(frames, row, "FirstDraftIndex"), integerAt(frames, row, "EndDraftIndex") }
        };
        const bool hasSecond = !isNoneAt(frames, row, "SecondFirstDraftIndex");
        // When only one end of the second range is given, the error is reported and the first
        // range is still checked alone.
        if (hasSecond != !isNoneAt(frames, row, "SecondEndDraftIndex"))
            error(frames, row.line,
                "expected SecondFirstDraftIndex and SecondEndDraftIndex both <none> or both "
                "given, found one of them");
        else if (hasSecond)
            ranges.emplace_back(integerAt(frames, row, "SecondFirstDraftIndex"),
                integerAt(frames, row, "SecondEndDraftIndex"));

        // Shared by both ranges, so that a name in the second also collides with one in the first.
        std::map<std::string, std::int64_t> names;
        for (const auto& [first, end] : ranges) {
            // The end is exclusive and may equal the draft count: with 10 drafts [8, 10) passes
            // and [8, 11) fails. An empty range such as [4, 4) is accepted. A bad range is
            // skipped, so that its positions are not looked up.
            if (first > end || end > draftCount) {
                error(frames, row.line,
                    "expected a draft range [first, end) within 0 to " + std::to_string(draftCount)
                        + ", found [" + std::to_string(first) + ", " + std::to_string(end) + ")");
                continue;
            }
            for (std::int64_t position = first; position < end; ++position) {
                const Row* draft = drafts.rowAt(position);
                if (!draft)
                    continue;
                if (isNoneAt(drafts, *draft, "ClassIndex")
                    || integerAt(drafts, *draft, "ClassIndex") != frameClass) {
                    error(frames, row.line,
                        "expected the drafts of this frame to be frame drafts of class "
                            + std::to_string(frameClass) + ", found draft "
                            + std::to_string(position) + " (line " + std::to_string(draft->line)
                            + " of " + drafts.path + ")");
                    continue;
                }
                const std::string name = textAt(drafts, *draft, "DraftInfoName");
                const auto [other, inserted] = names.emplace(foldCase(name), position);
                // A draft that lies in both ranges meets its own name again; the position test
                // keeps that from being reported as a clash.
                if (!inserted && other->second != position)
                    error(frames, row.line,
                        "expected the drafts of this frame to have distinct names, found '" + name
                            + "' at positions " + std::to_string(other->second) + " and "
                            + std::to_string(position));
            }
        }
        if (integerAt(frames, row, "ComprUnitType") != 0 && isNoneAt(frames, row, "ComprUnitIndex"))
            error(frames, row.line,
                "column ComprUnitIndex: expected the frame's compression unit, since its "
                "ComprUnitType is not 0, found <none>");
    }
}

// The key is collected over the module tables together, so a module repeated in another table is
// found as well; hence the map stores the file along with the line.
void CatalogueChecker::checkModules()
{
    std::map<std::string, std::string> places; // key -> "file:line"
    for (const char* name : kModuleTables) {
        const Table& modules = m_data.table(name);
        for (std::size_t position = 0; position < modules.rows.size(); ++position) {
            const Row& row = modules.rows[position];
            const std::int64_t parent = integerAt(modules, row, "ParentModuleIndex");
            // A piece must stand after the module it belongs to, which rules out a module being
            // its own parent and circles of parents. The record at position 5 may name 0 to 4, and
            // the one at position 0 cannot be a piece.
            if (integerAt(modules, row, "ParentModulePart") != 0
                && parent >= static_cast<std::int64_t>(position))
                error(modules, row.line,
                    "column ParentModuleIndex: expected the position of an earlier record of "
                    "this table, found "
                        + std::to_string(parent));
            const std::string key = foldCase(textAt(modules, row, "ModuleName")) + '\t'
                + std::to_string(integerAt(modules, row, "DetailedType")) + '\t'
                + std::to_string(integerAt(modules, row, "EMCType"));
            const auto [first, inserted]
                = places.emplace(key, modules.path + ":" + std::to_string(row.line));
            if (!inserted)
                error(modules, row.line,
                    "expected a unique ModuleName, DetailedType and EMCType over the module "
                    "tables, found them again (first at "
                        + first->second + ")");
        }
    }
}

// Checks the link between sleeve types and sleeve drafts in both directions: a type must name a
// draft of its own sleeve, and a sleeve draft must be named by some type.
void CatalogueChecker::checkSleeveTypes()
{
    const Table& types = m_data.table("SleeveTypeCatalogue");
    const Table& drafts = m_data.table("DraftCatalogue");
    std::set<std::int64_t> named;
    for (const Row& row : types.rows) {
        const std::int64_t position = integerAt(types, row, "DraftIndex");
        named.insert(position);
        const Row* draft = drafts.rowAt(position);
        if (!draft)
            continue;
        const Value& sleeve = cell(drafts, *draft, "SleeveIndex");
        if (sleeve.isNone || sleeve.integer != integerAt(types, row, "SleeveIndex"))
            error(types, row.line,
                "column DraftIndex: expected a sleeve draft of sleeve "
                    + std::to_string(integerAt(types, row, "SleeveIndex")) + ", found draft "
                    + std::to_string(position) + " with SleeveIndex " + written(sleeve));
    }
    // The reverse direction makes sense only for complete tables: while one is pending, the
    // missing record may simply not have been entered yet.
    if (types.isPending || drafts.isPending)
        return;
    for (std::size_t position = 0; position < drafts.rows.size(); ++position) {
        const Row& draft = drafts.rows[position];
        if (!isNoneAt(drafts, draft, "SleeveIndex") && !named.count(position))
            error(drafts, draft.line,
                "expected a record of " + types.path + " for this sleeve draft, found none");
    }
}

// ModuleIndex needs a check of its own because the table it points into depends on the ModulesType
// of the same group, which a rule for a single column cannot express.
void CatalogueChecker::checkStandardConfigs()
{
    const Table& configs = m_data.table("StandardConfigCatalogue");
    for (const Row& row : configs.rows) {
        for (int group = 1; group <= 3; ++group) {
            const std::string prefix = "Group" + std::to_string(group) + ".";
            // The first group without modules ends the list; what stands behind it is the concern
            // of `checkRow`.
            if (integerAt(configs, row, prefix + "ModulesNum") == 0)
                break;
            const std::int64_t type = integerAt(configs, row, prefix + "ModulesType");
            const std::string moduleTable = moduleTableOfType(type);
            // An empty name means that the type has no module table. The index then has nothing to
            // be measured against, so the check goes on with the next group.
            if (moduleTable.empty()) {
                error(configs, row.line,
                    "column " + prefix
                        + "ModulesType: expected a modules type with a module "
                          "table (0, 1, 2, 3, 6, 7 or 9), found "
                        + std::to_string(type));
                continue;
            }
            const std::int64_t module = integerAt(configs, row, prefix + "ModuleIndex");
            const int moduleCount = m_data.table(moduleTable).size();
            if (module >= moduleCount)
                error(configs, row.line,
                    "column " + prefix + "ModuleIndex: expected a position in " + moduleTable
                        + " from 0 to " + std::to_string(moduleCount - 1) + ", found "
                        + std::to_string(module));
        }
    }
}

// A row without class and sleeve would apply to nothing. Empty slots are left out, as they are not
// records in use.
void CatalogueChecker::checkClassOrSleeve(const std::string& tableName)
{
    const Table& table = m_data.table(tableName);
    for (const Row& row : table.rows) {
        if (!row.isEmptySlot && isNoneAt(table, row, "ClassIndex")
            && isNoneAt(table, row, "SleeveIndex"))
            error(table, row.line,
                "expected a ClassIndex, a SleeveIndex or both, found <none> for both");
    }
}

// Requires the keys 1, 2, 3 and so on in row order. One missing row therefore gives a message for
// each row behind it: keys 1, 3, 4 are reported twice, as 3 where 2 is expected and 4 where 3 is.
void CatalogueChecker::checkPositionKey(const std::string& tableName, const std::string& header)
{
    const Table& table = m_data.table(tableName);
    for (std::size_t position = 0; position < table.rows.size(); ++position) {
        const std::int64_t value = integerAt(table, table.rows[position], header);
        if (value != static_cast<std::int64_t>(position) + 1)
            error(table, table.rows[position].line,
                "column " + header + ": expected " + std::to_string(position + 1)
                    + ", the record's position plus one, found " + std::to_string(value));
    }
}

// A type listed twice for one material would state the same link twice. The set is new for each
// row, so different materials may share types.
void CatalogueChecker::checkMaterialInstalls()
{
    const Table& links = m_data.table("MaterialInstallCatalogue");
    for (const Row& row : links.rows) {
        std::set<std::int64_t> types;
        for (const Value& type : cell(links, row, "InstallationTypes").items) {
            if (!types.insert(type.integer).second)
                error(links, row.line,
                    "column InstallationTypes: expected distinct installation types, found "
                        + std::to_string(type.integer) + " twice");
        }
    }
}
