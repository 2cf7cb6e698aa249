/*
 * Turns the catalogue tables into the text of one C++ source, appended piece by piece to a shared
 * stream. Draft articles come first: their rows are grouped into material variants, and the span
 * of variants each draft owns is kept for the draft's own record. The other tables follow as
 * arrays, and a closing function assigns those to a catalogue. Rows keep their order, so a row's
 * position is its index in the generated array.
 */
#include "catalogue/builtin/generator/CatalogueEmitter.h"

#include <charconv>
#include <cstdio>
#include <sstream>

namespace {

// An absent text becomes nullptr and so stays distinct from an empty one, which becomes "".
std::string textLiteral(const std::optional<std::string>& text)
{
    if (!text)
        return "nullptr";
    std::string literal = "\"";
    for (const char c : *text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            literal += '\\';
            literal += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            literal += c;
        } else {
            // Octal escapes take at most three digits, so the next character cannot extend one.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            literal += escape;
        }
    }
    return literal + "\"";
}

// std::to_chars without a format yields the shortest text that reads back as the same double. 2
// comes out as "2" and gains ".0" to stay a floating-point literal, while 0.5 and 1e+30 are left
// as they are.
std::string numberLiteral(double number)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    std::string literal(buffer, result.ptr);
    if (literal.find_first_of(".e") == std::string::npos)
        literal += ".0";
    return literal;
}

std::string valueLiteral(const ColumnDef& column, const Value& value)
{
    switch (column.type) {
    case ColumnType::Integer:
        return std::to_string(value.integer);
    case ColumnType::Number:
        return numberLiteral(value.number);
    case ColumnType::Text:
        return textLiteral(value.text);
    case ColumnType::List:
        break;
    }
    std::string literal = "{{";
    for (int i = 0; i < column.capacity; ++i) {
        literal += i == 0 ? "" : ", ";
        // The first free place takes the terminator and later ones the fill: two items in a
        // capacity of 4 give item, item, terminator, fill. A list that fills its capacity gets no
        // terminator.
        if (i >= static_cast<int>(value.items.size())) {
            literal += i == static_cast<int>(value.items.size()) ? column.terminator : column.fill;
            continue;
        }
        const Value& entry = value.items[static_cast<std::size_t>(i)];
        if (column.entry.size() == 1) {
            literal += valueLiteral(column.entry.front(), entry);
            continue;
        }
        literal += "{";
        for (std::size_t part = 0; part < column.entry.size(); ++part)
            literal
                += (part == 0 ? "" : ", ") + valueLiteral(column.entry[part], entry.items[part]);
        literal += "}";
    }
    return literal + "}}";
}

/// The first and count of the entries of a list table that one parent record owns.
struct Span {
    std::size_t first = 0;
    std::size_t count = 0;
};

// An empty span must not name its array, because emitDraftArticles leaves the arrays out when
// there are no items.
std::string spanLiteral(const std::string& array, const Span& span)
{
    if (span.count == 0)
        return "{}";
    return "{" + array + ".data() + " + std::to_string(span.first) + ", "
        + std::to_string(span.count) + "}";
}

class Emitter {
public:
    Emitter(const CatalogueData& data, const std::string& function)
        : m_data(data)
        , m_function(function)
    {
    }

    std::string emit();

private:
    void emitDraftArticles(const Table& items);
    void emitTable(const Table& table);
    std::string recordLiteral(const Table& table, const Row& row, std::size_t position);

    const CatalogueData& m_data;
    const std::string m_function;
    std::ostringstream m_out;
    std::vector<Span> m_variantsOfDraft;
};

void Emitter::emitDraftArticles(const Table& items)
{
    // Sized before the early return, so that recordLiteral finds an empty span for each draft even
    // without items.
    m_variantsOfDraft.assign(m_data.table("DraftCatalogue").rows.size(), Span {});
    // Without items nothing names the arrays, so they are left out.
    if (items.rows.empty())
        return;

    // The items come grouped by draft, then by material: each group is one MaterialVariant.
    struct Variant {
        std::int64_t draft;
        std::int64_t material;
        Span items;
    };
    std::vector<Variant> variants;
    m_out << "constexpr std::array<ArticleItem, " << items.rows.size()
          << "> kDraftArticleItems {{\n";
    for (std::size_t i = 0; i < items.rows.size(); ++i) {
        const Row& row = items.rows[i];
        // The first two columns, draft and material, only decide the grouping; the emitted item
        // starts at the third.
        const std::int64_t draft = row.values[0].integer;
        const std::int64_t material = row.values[1].integer;
        // Only the previous group is compared, so rows of one pair must be adjacent. Pairs (0,5),
        // (0,5), (0,7), (1,5) give three variants whose items start at 0, 2 and 3 and number 2, 1
        // and 1.
        if (variants.empty() || variants.back().draft != draft
            || variants.back().material != material)
            variants.push_back({ draft, material, { i, 0 } });
        ++variants.back().items.count;
        m_out << "    {";
        for (std::size_t column = 2; column < row.values.size(); ++column)
            m_out << (column == 2 ? "" : ", ")
                  << valueLiteral(*items.columns[column].column, row.values[column]);
        m_out << "},\n";
    }
    m_out << "}};\n\nconstexpr std::array<MaterialVariant, " << variants.size()
          << "> kDraftMaterialVariants {{\n";
    for (std::size_t v = 0; v < variants.size(); ++v) {
        // The draft must be a valid position in DraftCatalogue. Just a first index and a count are
        // kept, so the variants of one draft must be consecutive: variants of drafts 0, 0, 1 give
        // draft 0 the span 0 to 1 and draft 1 the single variant 2.
        Span& ofDraft = m_variantsOfDraft[static_cast<std::size_t>(variants[v].draft)];
        if (ofDraft.count == 0)
            ofDraft.first = v;
        ++ofDraft.count;
        m_out << "    {" << variants[v].material << ", "
              << spanLiteral("kDraftArticleItems", variants[v].items) << "},\n";
    }
    m_out << "}};\n\n";
}

std::string Emitter::recordLiteral(const Table& table, const Row& row, std::size_t position)
{
    std::string literal;
    // Advances over the row's cells in the order fileColumns lays out; a Children field has no
    // cell and leaves it where it is.
    std::size_t value = 0;
    for (const FieldDef& field : table.def->fields) {
        literal += literal.empty() ? "" : ", ";
        switch (field.kind) {
        case FieldDef::Kind::Column:
            literal += valueLiteral(field.column, row.values[value++]);
            break;
        case FieldDef::Kind::Children:
            literal += spanLiteral("kDraftMaterialVariants", m_variantsOfDraft[position]);
            break;
        case FieldDef::Kind::Group:
            literal += "{{";
            for (int entry = 0; entry < field.capacity; ++entry) {
                literal += entry == 0 ? "{" : ", {";
                // Entries past fileCapacity have no cells and become {}: capacity 3 with
                // fileCapacity 2 gives two filled entries and an empty one. fileCapacity must not
                // exceed capacity, or the unread cells would shift into the next field.
                for (std::size_t i = 0; entry < field.fileCapacity && i < field.entry.size(); ++i)
                    literal
                        += (i == 0 ? "" : ", ") + valueLiteral(field.entry[i], row.values[value++]);
                literal += "}";
            }
            literal += "}}";
            break;
        }
    }
    return table.def->recordType == "std::int32_t" ? literal : "{" + literal + "}";
}

void Emitter::emitTable(const Table& table)
{
    const TableDef& def = *table.def;
    const std::size_t count = table.rows.size();
    m_out << "constexpr std::array<" << def.recordType << ", " << count << "> k" << def.name
          << (count == 0 ? " {};\n" : " {{\n");
    for (std::size_t position = 0; position < count; ++position)
        m_out << "    " << recordLiteral(table, table.rows[position], position) << ",\n";
    if (count != 0)
        m_out << "}};\n";
    // constinit fixes the start values at compile time but, unlike constexpr, leaves the ids
    // writable at run time.
    if (!def.idsType.empty())
        m_out << "constinit std::array<" << def.idsType << ", " << count << "> g" << def.name
              << "Ids {};\n";
    m_out << '\n';
}

std::string Emitter::emit()
{
    m_out << "// Generated by kvx_catalogue_generator from the data files of the built-in\n"
             "// catalogue (src/catalogue/builtin/data): edit those, not this file.\n\n"
             "#include \"catalogue/builtin/BuiltinCatalogue.h\"\n\n"
             "#include <array>\n\n"
             "namespace {\n\n";
    // Runs ahead of the other tables because draft records name these arrays and need the spans.
    // The array names are fixed and each call resets the spans, so the schema can hold just one
    // table with a parent.
    for (const Table& table : m_data.tables) {
        if (!table.def->parent.empty())
            emitDraftArticles(table);
    }
    for (const Table& table : m_data.tables) {
        if (table.def->parent.empty())
            emitTable(table);
    }
    m_out << "} // namespace\n\n"
             "BuiltinCatalogue "
          << m_function << "()\n{\n    BuiltinCatalogue catalogue;\n";
    for (const Table& table : m_data.tables) {
        const TableDef& def = *table.def;
        if (!def.parent.empty())
            continue;
        // The assignment uses the table's name, so a table without a parent needs a member of that
        // name in BuiltinCatalogue.
        m_out << "    catalogue." << def.name << " = ";
        if (def.idsType.empty())
            m_out << 'k' << def.name << ";\n";
        else
            m_out << "{k" << def.name << ", g" << def.name << "Ids};\n";
    }
    m_out << "    return catalogue;\n}\n";
    return m_out.str();
}

} // namespace

std::string emitCatalogue(const CatalogueData& data, const std::string& function)
{
    return Emitter(data, function).emit();
}
