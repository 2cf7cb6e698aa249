/*
 * Compiles a recordset filter into a tree of nodes and evaluates it on rows held in memory, with
 * SQL's three truth values. compile() runs FilterParser over the filter's terms and gives nothing
 * for a form the parser does not know. withParameters() makes a copy with the parameters filled
 * in, which matches() then evaluates from the root node down. keyTerms() reads the same tree to
 * tell which column values a matching row must hold, so that a search can be narrowed beforehand.
 * Evaluation throws Undecided where the comparison functions here cannot give the answer.
 */
#include "db/CompiledFilter.h"

#include "db/JetFunctions.h"
#include "db/RecordsetFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using Truth = CompiledFilter::Truth;
using Node = CompiledFilter::Node;
using Operand = CompiledFilter::Operand;

/// Recursive descent over the terms of a filter, in the engine's precedence: OR below AND
/// below NOT below the comparisons. Any term it does not know ends the compilation.
class FilterParser {
public:
    FilterParser(const std::vector<RecordsetFilter::Term>& terms, std::vector<Node>& nodes)
        : m_terms(terms)
        , m_nodes(nodes)
    {
    }

    /// The root node; -1 when the filter cannot be compiled.
    int parse()
    {
        // Terms left over count as a failure too: in "a = 1 b" the root covers only the first
        // three terms, and accepting it would drop the rest of the condition.
        const int root = disjunction();
        return m_failed || m_at != m_terms.size() ? -1 : root;
    }

private:
    int disjunction()
    {
        int left = conjunction();
        while (!m_failed && word(u"or")) {
            ++m_at;
            // The braces evaluate from left to right, so the right side has been parsed and its
            // nodes stored before this node is added. The loop groups to the left: "a OR b OR c"
            // becomes (a OR b) OR c.
            left = add({Node::Or, Node::Equal, false, left, conjunction(), {}});
        }
        return left;
    }

    int conjunction()
    {
        int left = negation();
        while (!m_failed && word(u"and")) {
            ++m_at;
            left = add({Node::And, Node::Equal, false, left, negation(), {}});
        }
        return left;
    }

    int negation()
    {
        if (!word(u"not"))
            return predicate();
        ++m_at;
        // Calling itself lets NOT be repeated, and stopping at one predicate keeps it tighter than
        // AND: "NOT a = 1 AND b = 2" negates only the first comparison.
        return add({Node::Not, Node::Equal, false, negation(), -1, {}});
    }

    int predicate()
    {
        // A parenthesis opens either a nested condition, as in "(a = 1)", or wraps a single
        // column, as in "(a) = 1". The second kind has to reach operand(), since disjunction()
        // would find no comparison before the closing parenthesis and fail.
        if (symbol(u"(") && !parenthesisedOperandAhead()) {
            ++m_at;
            const int inner = disjunction();
            expectSymbol(u")");
            return inner;
        }
        const Operand tested = operand();
        if (m_failed)
            return -1;
        if (const std::optional<Node::Comparison> comparison = comparisonAhead()) {
            ++m_at;
            const Operand other = operand();
            // Two constants compare without the collation of a column: left to the engine.
            if (tested.column < 0 && other.column < 0)
                return fail();
            return add({Node::Compare, *comparison, false, -1, -1, {tested, other}});
        }
        if (word(u"is")) {
            ++m_at;
            // Here NOT follows IS; the NOT of "NOT IN" and "NOT BETWEEN" comes before the keyword
            // and is read further down.
            const bool negated = word(u"not");
            m_at += negated ? 1 : 0;
            if (!word(u"null"))
                return fail();
            ++m_at;
            return add({Node::IsNull, Node::Equal, negated, -1, -1, {tested}});
        }
        const bool negated = word(u"not");
        m_at += negated ? 1 : 0;
        // IN and BETWEEN are compiled only for a column, or its Len, on the left; a constant there
        // is refused.
        if (tested.column < 0)
            return fail();
        if (word(u"in"))
            return inList(tested, negated);
        if (word(u"between")) {
            ++m_at;
            // This AND belongs to BETWEEN and must be consumed here. In "a BETWEEN 1 AND 5 AND b =
            // 2" the first AND separates the bounds, and the second is left for conjunction().
            const Operand low = operand();
            if (!word(u"and"))
                return fail();
            ++m_at;
            const Operand high = operand();
            return add({Node::Between, Node::Equal, negated, -1, -1, {tested, low, high}});
        }
        return fail();
    }

    int inList(const Operand& tested, bool negated)
    {
        ++m_at;
        expectSymbol(u"(");
        // The tested operand takes place 0 and the list items follow from 1, the layout evaluate()
        // relies on. A size above 1 therefore means that the loop came back because of a comma,
        // which is stepped over first. An empty list fails, as operand() does not accept the
        // closing parenthesis.
        std::vector<Operand> values{tested};
        do {
            if (values.size() > 1)
                ++m_at;
            const Operand item = operand();
            if (item.column >= 0)
                return fail();
            values.push_back(item);
        } while (!m_failed && symbol(u","));
        expectSymbol(u")");
        return add({Node::In, Node::Equal, negated, -1, -1, std::move(values)});
    }

    /// "(" Column ")", as IsNull(Column) becomes.
    bool parenthesisedOperandAhead() const
    {
        // Looks only at the two terms after the current one; the callers check that the current
        // one is the opening parenthesis.
        return m_at + 2 < m_terms.size() && m_terms[m_at + 1].column >= 0 && m_terms[m_at + 2].column < 0
            && m_terms[m_at + 2].token.isSymbol(u")");
    }

    /// "Len" "(" Column ")".
    bool lengthAhead() const
    {
        return word(u"len") && m_at + 3 < m_terms.size() && m_terms[m_at + 1].column < 0
            && m_terms[m_at + 1].token.isSymbol(u"(") && m_terms[m_at + 2].column >= 0 && m_terms[m_at + 3].column < 0
            && m_terms[m_at + 3].token.isSymbol(u")");
    }

    // Reads one column, Len of a column, text, Null, number or parameter and steps past it. On
    // failure it returns an empty operand, so the result counts only while m_failed is false.
    Operand operand()
    {
        if (m_failed || m_at >= m_terms.size()) {
            fail();
            return {};
        }
        if (symbol(u"(") && parenthesisedOperandAhead()) {
            m_at += 3;
            // The position has already moved on: starting at term 5 it is now 8, and the column is
            // term 6. The Len case below works the same way with four terms.
            return {m_terms[m_at - 2].column, {}};
        }
        if (lengthAhead()) {
            m_at += 4;
            return {m_terms[m_at - 2].column, {}, /*length=*/true};
        }
        const RecordsetFilter::Term& term = m_terms[m_at];
        if (term.column >= 0) {
            ++m_at;
            return {term.column, {}};
        }
        if (term.token.kind == SqlToken::String) {
            ++m_at;
            return {-1, DbValue::fromText(term.token.stringValue())};
        }
        if (word(u"null")) {
            ++m_at;
            // An empty operand stands for Null. A comparison with it is Unknown on every row, so
            // neither "a = Null" nor its negation matches anything.
            return {};
        }
        // One sign at most is accepted. A literal number takes it at once, while a parameter
        // carries it along until withParameters() knows the value.
        int sign = 0;
        if (symbol(u"-") || symbol(u"+")) {
            sign = symbol(u"-") ? -1 : 1;
            ++m_at;
        }
        if (const int parameter = parameterAhead(); parameter >= 0) {
            m_at += 2;
            return {-1, {}, false, parameter, sign};
        }
        const bool negative = sign < 0;
        if (m_at >= m_terms.size() || m_terms[m_at].token.kind != SqlToken::Number) {
            fail();
            return {};
        }
        const std::optional<DbValue> number = numberOf(m_terms[m_at++].token.text, negative);
        if (!number)
            fail();
        return {-1, number.value_or(DbValue())};
    }

    /// The index of the parameter "?" N ahead (N - 1); -1 when none is.
    int parameterAhead() const
    {
        if (!symbol(u"?") || m_at + 1 >= m_terms.size() || m_terms[m_at + 1].column >= 0
            || m_terms[m_at + 1].token.kind != SqlToken::Number)
            return -1;
        bool ok = false;
        const int number = m_terms[m_at + 1].token.text.toInt(&ok);
        // Parameters count from 1 in the text and from 0 in the values: "?3" reads the value at
        // index 2. "?0" is not a parameter, and operand() then fails on the question mark.
        return ok && number > 0 ? number - 1 : -1;
    }

    /// A number as the engine reads it: whole numbers that fit 64 bits are integers.
    static std::optional<DbValue> numberOf(const QString& text, bool negative)
    {
        bool ok = false;
        const bool whole = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive);
        if (whole) {
            // The minus is joined to the digits before converting, because 9223372036854775808
            // fits 64 bits only with its sign. Without it the number falls through to the double
            // below. "1.0" becomes a Real as well, which compares equal to 1 but yields no key
            // term.
            const qint64 value = (negative ? QLatin1Char('-') + text : text).toLongLong(&ok);
            if (ok)
                return DbValue::fromInteger(value);
        }
        const double value = text.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return DbValue::fromReal(negative ? -value : value);
    }

    // Only looks ahead; predicate() steps over the symbol once one is found.
    std::optional<Node::Comparison> comparisonAhead() const
    {
        static const struct {
            QStringView symbol;
            Node::Comparison comparison;
        } comparisons[] = {{u"=", Node::Equal},        {u"==", Node::Equal},   {u"<>", Node::NotEqual},
                           {u"!=", Node::NotEqual},    {u"<", Node::Less},     {u"<=", Node::LessOrEqual},
                           {u">", Node::Greater},      {u">=", Node::GreaterOrEqual}};
        for (const auto& c : comparisons) {
            if (symbol(c.symbol))
                return c.comparison;
        }
        return std::nullopt;
    }

    bool symbol(QStringView text) const
    {
        return m_at < m_terms.size() && m_terms[m_at].column < 0 && m_terms[m_at].token.isSymbol(text);
    }

    // False past the last term and for a term resolved to a column, so a column whose name is also
    // a keyword is not mistaken for that keyword.
    bool word(QStringView text) const
    {
        return m_at < m_terms.size() && m_terms[m_at].column < 0 && m_terms[m_at].token.isWord(text);
    }

    void expectSymbol(QStringView text)
    {
        if (!symbol(text)) {
            fail();
            return;
        }
        ++m_at;
    }

    // Nodes refer to each other by index, which stays valid when the vector grows. Children are
    // stored before their parent, so the root of a successful parse is the last node.
    int add(Node node)
    {
        // A part that failed has set m_failed.
        if (m_failed)
            return -1;
        m_nodes.push_back(std::move(node));
        return static_cast<int>(m_nodes.size()) - 1;
    }

    int fail()
    {
        // Once set, the flag stays set. Parsing may run on for a few steps, but add() stores no
        // more nodes and parse() returns -1.
        m_failed = true;
        return -1;
    }

    // Both vectors belong to compile() and must outlive the parser.
    const std::vector<RecordsetFilter::Term>& m_terms;
    std::vector<Node>& m_nodes;
    std::size_t m_at = 0;
    bool m_failed = false;
};

namespace {

/// Where a value sorts among the kinds of values: Null, numbers, texts, bytes.
int kindRank(const DbValue& value)
{
    // Integers and reals share a rank so that they compare by value. Between kinds the rank alone
    // decides: the number 10 sorts below the text "5".
    switch (value.type()) {
    case DbValue::Null: return 0;
    case DbValue::Integer:
    case DbValue::Real: return 1;
    case DbValue::Text: return 2;
    case DbValue::Blob: return 3;
    }
    return 0;
}

int sign(bool less, bool greater)
{
    return less ? -1 : greater ? 1 : 0;
}

/// An integer against a double, exactly, as the engine compares them.
int compareIntegerWithReal(std::int64_t integer, double real)
{
    if (real < -9223372036854775808.0)
        return 1;
    if (real >= 9223372036854775808.0)
        return -1;
    // The two tests above keep this cast within the range of 64 bits. Converting the integer to a
    // double instead would lose digits: 9007199254740993 would become 9007199254740992 and seem
    // equal to it.
    const auto whole = static_cast<std::int64_t>(real);
    if (integer != whole)
        return integer < whole ? -1 : 1;
    // The whole parts are equal, so the fraction decides. 3 against 3.5 leaves 0.5 and gives -1;
    // -3 against -3.5 leaves -0.5 and gives 1.
    const double fraction = real - std::trunc(real);
    return sign(fraction > 0, fraction < 0);
}

int compareNumbers(const DbValue& a, const DbValue& b)
{
    if (a.type() == DbValue::Integer && b.type() == DbValue::Integer)
        return sign(a.integer() < b.integer(), a.integer() > b.integer());
    if (a.type() == DbValue::Integer)
        return compareIntegerWithReal(a.integer(), b.real());
    if (b.type() == DbValue::Integer)
        return -compareIntegerWithReal(b.integer(), a.real());
    return sign(a.real() < b.real(), a.real() > b.real());
}

int compareBytes(const QByteArray& a, const QByteArray& b)
{
    // The common length is compared first; when it is equal the shorter value sorts first, so "ab"
    // comes before "abc".
    const int common = std::memcmp(a.constData(), b.constData(), static_cast<std::size_t>(std::min(a.size(), b.size())));
    return common != 0 ? common : sign(a.size() < b.size(), a.size() > b.size());
}

/// Two values that are not Null, in the engine's order; texts in the collation UNOCASE.
int compare(const DbValue& a, const DbValue& b)
{
    const int rankA = kindRank(a);
    const int rankB = kindRank(b);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    // Equal ranks mean the same kind of value, so the type of the first is enough to choose;
    // compareNumbers() sorts out an integer beside a real.
    switch (a.type()) {
    case DbValue::Integer:
    case DbValue::Real:
        return compareNumbers(a, b);
    case DbValue::Text:
        return JetFunctions::compareWithoutCase(a.text(), b.text());
    default:
        return compareBytes(a.bytes(), b.bytes());
    }
}

Truth truthOf(bool value)
{
    return value ? Truth::True : Truth::False;
}

Truth compared(const DbValue& a, const DbValue& b, Node::Comparison comparison)
{
    // This check must come before compare(), which expects two values that are not Null.
    if (a.isNull() || b.isNull())
        return Truth::Unknown;
    const int order = compare(a, b);
    switch (comparison) {
    case Node::Equal: return truthOf(order == 0);
    case Node::NotEqual: return truthOf(order != 0);
    case Node::Less: return truthOf(order < 0);
    case Node::LessOrEqual: return truthOf(order <= 0);
    case Node::Greater: return truthOf(order > 0);
    case Node::GreaterOrEqual: return truthOf(order >= 0);
    }
    return Truth::Unknown;
}

// False wins over Unknown: whatever the unknown side turned out to be, the AND would be False.
// either() does the same with True for OR.
Truth both(Truth a, Truth b)
{
    if (a == Truth::False || b == Truth::False)
        return Truth::False;
    return a == Truth::True && b == Truth::True ? Truth::True : Truth::Unknown;
}

Truth either(Truth a, Truth b)
{
    if (a == Truth::True || b == Truth::True)
        return Truth::True;
    return a == Truth::False && b == Truth::False ? Truth::False : Truth::Unknown;
}

// Unknown stays Unknown, so "NOT a = 1" does not match a row whose a is Null.
Truth inverse(Truth a)
{
    return a == Truth::Unknown ? a : truthOf(a == Truth::False);
}

} // namespace

std::optional<CompiledFilter> CompiledFilter::compile(const RecordsetFilter& filter)
{
    if (!filter.isValid())
        return std::nullopt;
    CompiledFilter compiled;
    const std::vector<RecordsetFilter::Term> terms = filter.terms();
    compiled.m_root = FilterParser(terms, compiled.m_nodes).parse();
    if (compiled.m_root < 0)
        return std::nullopt;
    for (const Node& node : compiled.m_nodes) {
        for (const Operand& operand : node.values) {
            if (operand.column >= 0)
                compiled.m_columns.push_back(operand.column);
        }
    }
    // Sorting brings duplicates together for unique(): a filter that reads columns 4, 1 and 4
    // lists 1 and 4.
    std::sort(compiled.m_columns.begin(), compiled.m_columns.end());
    compiled.m_columns.erase(std::unique(compiled.m_columns.begin(), compiled.m_columns.end()), compiled.m_columns.end());
    return compiled;
}

// Works on a copy, so that one compiled filter can be bound again to other values. Gives nothing
// when a parameter has no value in the list; surplus values are ignored.
std::optional<CompiledFilter> CompiledFilter::withParameters(const std::vector<DbValue>& values) const
{
    CompiledFilter bound = *this;
    for (Node& node : bound.m_nodes) {
        for (Operand& operand : node.values) {
            if (operand.parameter < 0)
                continue;
            if (static_cast<std::size_t>(operand.parameter) >= values.size())
                return std::nullopt;
            const DbValue& value = values[static_cast<std::size_t>(operand.parameter)];
            // A sign is written only before a number; a whole number in a filter is never
            // the smallest integer, whose negation would not be one.
            if (operand.sign != 0
                && (value.type() != DbValue::Integer
                    || value.integer() == std::numeric_limits<std::int64_t>::min()))
                return std::nullopt;
            // Bound to 5, "-?1" becomes the constant -5. Clearing the parameter and the sign turns
            // the operand into a plain constant.
            operand.constant = operand.sign < 0 ? DbValue::fromInteger(-value.integer()) : value;
            operand.parameter = -1;
            operand.sign = 0;
        }
    }
    return bound;
}

// Unknown counts as no match. "row" is indexed by column number, so it must reach every column the
// filter reads, and parameters have to be bound beforehand. Undecided passes through to the
// caller.
bool CompiledFilter::matches(const DbValue* row) const
{
    return evaluate(m_root, row) == Truth::True;
}

// Answers only when the whole filter is one such equality, written either way round: "a = 5" or "5
// = a". With "a = 5 AND b = 1" the root is an AND and there is no result.
std::optional<std::pair<int, std::int64_t>> CompiledFilter::columnEqualToInteger() const
{
    const Node& root = m_nodes[static_cast<std::size_t>(m_root)];
    if (root.kind != Node::Compare || root.comparison != Node::Equal)
        return std::nullopt;
    for (std::size_t side = 0; side < 2; ++side) {
        const Operand& column = root.values[side];
        const Operand& constant = root.values[1 - side];
        if (column.column >= 0 && !column.length && constant.column < 0 && !constant.length
            && constant.constant.type() == DbValue::Integer)
            return std::make_pair(column.column, constant.constant.integer());
    }
    return std::nullopt;
}

std::vector<CompiledFilter::KeyTerm> CompiledFilter::keyTerms() const
{
    return keyTermsOf(m_root);
}

// Every row that matches the node satisfies at least one of the returned equalities; an empty list
// means that no such set was found. The terms only narrow the search, so each candidate still has
// to pass matches(). Equality is that of compare(): a text key also stands for its spellings in
// other case, and the key 5 for a stored 5.0.
std::vector<CompiledFilter::KeyTerm> CompiledFilter::keyTermsOf(int node) const
{
    const Node& at = m_nodes[static_cast<std::size_t>(node)];
    switch (at.kind) {
    case Node::Compare:
        if (at.comparison != Node::Equal)
            return {};
        for (std::size_t side = 0; side < 2; ++side) {
            const Operand& column = at.values[side];
            const Operand& constant = at.values[1 - side];
            const DbValue::Type type = constant.constant.type();
            if (column.column >= 0 && !column.length && constant.column < 0 && !constant.length
                && (type == DbValue::Integer || type == DbValue::Text))
                return {{column.column, constant.constant}};
        }
        return {};
    case Node::And: {
        // A matching row satisfies both sides, so the terms of either one suffice; the left is
        // preferred.
        std::vector<KeyTerm> terms = keyTermsOf(at.left);
        return terms.empty() ? keyTermsOf(at.right) : terms;
    }
    case Node::Or: {
        // A row may match through either side, so both must supply terms. "a = 1 OR a = 2" gives
        // two, while "a = 1 OR b > 3" gives none, because the second side could match a row with
        // any a.
        std::vector<KeyTerm> terms = keyTermsOf(at.left);
        if (terms.empty())
            return {};
        const std::vector<KeyTerm> right = keyTermsOf(at.right);
        if (right.empty())
            return {};
        terms.insert(terms.end(), right.begin(), right.end());
        return terms;
    }
    default:
        return {};
    }
}

// The result refers to the operand, the row or "scratch", so all three must stay alive while it is
// used, and two operands in use together need a scratch each.
const DbValue& CompiledFilter::value(const Operand& operand, const DbValue* row, DbValue& scratch)
{
    if (operand.column < 0)
        return operand.constant;
    const DbValue& stored = row[operand.column];
    if (!operand.length)
        return stored;
    // The engine's Len: the UTF-16 length of the value's text, Null for Null.
    switch (stored.type()) {
    case DbValue::Null: return stored;
    case DbValue::Text: scratch = DbValue::fromInteger(stored.text().size()); return scratch;
    // Counts the characters of the decimal text, sign included: -120 has length 4. Reals and bytes
    // throw instead of guessing a length.
    case DbValue::Integer: scratch = DbValue::fromInteger(QString::number(stored.integer()).size()); return scratch;
    default: throw Undecided();
    }
}

Truth CompiledFilter::evaluate(int index, const DbValue* row) const
{
    const Node& node = m_nodes[static_cast<std::size_t>(index)];
    switch (node.kind) {
    case Node::And: {
        const Truth left = evaluate(node.left, row);
        // A False left side settles the AND, and the right side is not evaluated. That also avoids
        // an Undecided it might throw, for instance from Len of a column holding a real.
        return left == Truth::False ? left : both(left, evaluate(node.right, row));
    }
    case Node::Or: {
        const Truth left = evaluate(node.left, row);
        return left == Truth::True ? left : either(left, evaluate(node.right, row));
    }
    case Node::Not:
        return inverse(evaluate(node.left, row));
    case Node::Compare: {
        DbValue first;
        DbValue second;
        return compared(value(node.values[0], row, first), value(node.values[1], row, second), node.comparison);
    }
    case Node::IsNull: {
        DbValue scratch;
        // Never Unknown, unlike the other tests: for "Is Not Null" on a Null value, true != true
        // gives False.
        return truthOf(value(node.values[0], row, scratch).isNull() != node.negated);
    }
    case Node::In: {
        DbValue scratch;
        const DbValue& tested = value(node.values[0], row, scratch);
        if (tested.isNull())
            return Truth::Unknown;
        // The list is an OR of equalities. 3 in (1, Null) goes from False to Unknown, and NOT IN
        // leaves it Unknown, so a Null item keeps NOT IN from ever matching.
        Truth found = Truth::False;
        for (std::size_t i = 1; i < node.values.size() && found != Truth::True; ++i)
            found = either(found, compared(tested, node.values[i].constant, Node::Equal));
        return node.negated ? inverse(found) : found;
    }
    case Node::Between: {
        DbValue scratch[3];
        const DbValue& tested = value(node.values[0], row, scratch[0]);
        // Both bounds are inclusive and may be columns. A Null bound does not always give Unknown:
        // for 9 between Null and 5 the upper test is False, so the whole is False and NOT BETWEEN
        // matches.
        const Truth inside = both(compared(tested, value(node.values[1], row, scratch[1]), Node::GreaterOrEqual),
                                  compared(tested, value(node.values[2], row, scratch[2]), Node::LessOrEqual));
        return node.negated ? inverse(inside) : inside;
    }
    }
    return Truth::Unknown;
}
