/*
 * Checks the XML parser on documents held in memory: the error code, position and malformation
 * that broken input gives, and what handlers receive from good input. Most tests hand the bytes, a
 * table of handler entries and a data pointer to parseBytes, which returns the error code, or to
 * parseFailure, which returns the exception if there was one. The table decides what is read:
 * elements that no entry claims are skipped, and so is content that a handler does not ask for
 * with ParseContent. Several tests record the calls as text, so their order is checked too.
 */
#include "XmlTestSupport.h"

#include "xml/ElementContext.h"
#include "xml/HandlerEntry.h"
#include "xml/ParseException.h"
#include "xml/Parser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using XML::ParseError;
using namespace std::string_view_literals;

namespace {

struct ErrorCase {
    const char* what;
    std::string_view xml;
    ParseError expected;
};

// googletest finds this function by argument-dependent lookup and prints a failing parameter by
// its description instead of its raw bytes, so it has to stay in the namespace of ErrorCase.
void PrintTo(const ErrorCase& errorCase, std::ostream* out)
{
    *out << errorCase.what;
}

class ParserErrors : public testing::TestWithParam<ErrorCase> { };

TEST_P(ParserErrors, GiveTheirCode)
{
    ElementTrace trace;
    EXPECT_EQ(parseBytes(GetParam().xml, RecordEverything, &trace), GetParam().expected)
        << GetParam().xml << "\nread: " << trace.text;
}

// The place of a cut decides the code. Input that ends between tags, in a tag name, in an end tag
// or in text is accepted; input that ends among attributes or in a value is not well-formed; input
// that ends in a comment, a CDATA section, a document type or a declaration opener is a premature
// end. One line feed may stand between a name and its attributes, but two in a row are refused.
// The byte 0xFF at depth 0 counts as the end of the input, so the stray bracket after it is not
// seen.
const ErrorCase errorCases[] = {
    { "complete document", "<?xml version=\"1.0\"?>\n\n<a id=\"1\">\n\t<b/>\n</a>\n",
        ParseError::None },
    { "byte-order mark", "\xEF\xBB\xBF<a/>", ParseError::InvalidValue },
    { "text at depth 0", "hello<a/>", ParseError::InvalidValue },
    { "text in content without a text handler", "<a>hello</a>", ParseError::InvalidValue },
    { "blanks on both sides of the equals sign", "<a id = \"1\"/>", ParseError::NotWellFormed },
    { "unquoted value", "<a id=1/>", ParseError::NotWellFormed },
    { "one line feed inside a start tag", "<a\nid=\"1\"/>", ParseError::None },
    { "blank line inside a start tag", "<a\n\nid=\"1\"/>", ParseError::NotWellFormed },
    { "slash not followed by >", "<a id=\"1\"/ >", ParseError::NotWellFormed },
    { "question mark ending a start tag", "<a id=\"1\"?>", ParseError::NotWellFormed },
    { "blank inside an end tag", "<a></a >", ParseError::NotWellFormed },
    { "unknown <! construct", "<!x><a/>", ParseError::NotWellFormed },
    { "cut-off <! opener", "<a><!-", ParseError::PrematureEof },
    { "document type without ]>", "<!DOCTYPE a><a/>", ParseError::PrematureEof },
    { "document type with internal subset", "<!DOCTYPE a [<!ENTITY e \"x\">]><a/>",
        ParseError::None },
    { "unterminated comment", "<a/><!-- never closed", ParseError::PrematureEof },
    { "comment with two hyphens inside", "<!-- a -- b -- c --><a/>", ParseError::None },
    { "unterminated CDATA section", "<![CDATA[ x ]]", ParseError::PrematureEof },
    { "processing instruction cut in its attributes", "<?xml version=\"1.0\"",
        ParseError::NotWellFormed },
    { "processing instruction ended by >", "<?xml version=\"1.0\">", ParseError::NotWellFormed },
    { "start tag cut in its attributes", "<a id=\"1\"", ParseError::NotWellFormed },
    { "start tag cut in a value", "<a id=\"1", ParseError::NotWellFormed },
    { "cut off after complete tags", "<a id=\"1\"><b>", ParseError::None },
    { "cut off in an end tag", "<a><b></b></a", ParseError::None },
    { "cut off in a tag name", "<a><b", ParseError::None },
    { "cut off in text", "<a><b></b>\n\t ", ParseError::None },
    { "byte 0xFF ends the input", "<a/>\xFF garbage <", ParseError::None },
    { "end tag at depth 0 ends the reading", "<a/></x>trailing text", ParseError::None },
    { "attribute without a value before another", "<a class=\"YB\" broken type=\"1\"/>",
        ParseError::NotWellFormed },
    { "attribute without a value at the tag's end", "<a broken></a>", ParseError::NotWellFormed },
    { "attribute without a value before the empty tag's end", "<a broken/>",
        ParseError::NotWellFormed },
    { "attribute without a name", "<a =\"1\"/>", ParseError::NotWellFormed },
    { "attribute name across a line break", "<a id\n=\"1\"/>", ParseError::NotWellFormed },
    { "attribute given twice", "<a id=\"1\" id=\"2\"/>", ParseError::NotWellFormed },
    { "attribute given twice, once with a blank before =", "<a id=\"1\" id =\"2\"/>",
        ParseError::NotWellFormed },
    { "end tag naming another element", "<a><b></c></a>", ParseError::NotWellFormed },
    { "end tag naming the outer element", "<a><b></a>", ParseError::NotWellFormed },
    { "end tag naming a longer name", "<cable></cables>", ParseError::NotWellFormed },
    { "end tag without a name", "<a></>", ParseError::NotWellFormed },
};

INSTANTIATE_TEST_SUITE_P(Table, ParserErrors, testing::ValuesIn(errorCases));

/// Read with no table at all: every element is skipped.
class SkippedContent : public testing::TestWithParam<ErrorCase> { };

TEST_P(SkippedContent, FailsOnlyOnBrokenInput)
{
    EXPECT_EQ(parseBytes(GetParam().xml, nullptr), GetParam().expected) << GetParam().xml;
}

// Skipping differs from reading in two ways. A cut inside the skipped element is a premature end,
// even in a start tag, where reading gives NotWellFormed; and text needs no handler. Quotes,
// comments and CDATA sections are still recognised, so neither the bracket in a quoted value nor
// the end tag of s inside the CDATA section closes anything.
const ErrorCase skipCases[] = {
    { "children, text, comments and CDATA",
        "<s a=\"1\">text<c><d/>more</c><!-- <x> --><![CDATA[ </s> <y> ]]><?pi x?></s>",
        ParseError::None },
    { "a > inside a quoted value", "<s><c a=\">\"></c></s>", ParseError::None },
    { "the end of the input in the skipped element", "<s><c>", ParseError::PrematureEof },
    { "the end of the input in a skipped start tag", "<s><c a=\"1\"", ParseError::PrematureEof },
    { "the end of the input in a skipped comment", "<s><!-- ", ParseError::PrematureEof },
    { "a malformed attribute", "<s><c a=1></c></s>", ParseError::NotWellFormed },
    { "an unknown <! construct", "<s><!x></s>", ParseError::NotWellFormed },
    { "a blank inside an end tag", "<s></c ></s>", ParseError::NotWellFormed },
    { "an end tag naming another element", "<s><c><d/></e></s>", ParseError::NotWellFormed },
    { "an end tag of the skipped element naming another", "<s><c/></t>", ParseError::NotWellFormed },
    { "an attribute without a value", "<s><c a=\"1\" b></c></s>", ParseError::NotWellFormed },
    { "nested elements closed in order", "<s><c><d></d><d/></c><c></c></s>", ParseError::None },
};

INSTANTIATE_TEST_SUITE_P(Table, SkippedContent, testing::ValuesIn(skipCases));

// The inputs here share the code NotWellFormed, and the malformation tells them apart. Handling
// and skipping must agree on it, so the inner loop runs each input with both tables.
TEST(Parser, TellsWhatMadeATagNotWellFormed)
{
    using XML::Malformation;
    // Each read with every element handled, and with none (every element skipped).
    const struct {
        const char* what;
        std::string_view xml;
        Malformation expected;
    } cases[] = {
        { "an attribute without a value before another", "<a class=\"YB\" broken type=\"1\"/>",
            Malformation::AttributeWithoutValue },
        { "an attribute without a value at the tag's end", "<a><b broken></b></a>", Malformation::AttributeWithoutValue },
        { "an end tag naming another element", "<a><b></c></a>", Malformation::EndTagOfAnotherElement },
        { "an attribute without a name", "<a =\"1\"/>", Malformation::Other },
        { "a value without quotes", "<a><b id=1></b></a>", Malformation::Other },
        { "a blank inside an end tag", "<a><b></b ></a>", Malformation::Other },
        { "a byte that breaks UTF-8", "<a id=\"\xC3\x28\"/>", Malformation::Other },
    };
    for (const auto& c : cases) {
        for (const XML::HandlerEntry* table : { RecordEverything, static_cast<const XML::HandlerEntry*>(nullptr) }) {
            SCOPED_TRACE(std::string(c.what) + (table ? ", handled" : ", skipped"));
            ElementTrace trace;
            const std::optional<XML::ParseException> failure = parseFailure(c.xml, table, &trace);
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->code, ParseError::NotWellFormed);
            EXPECT_EQ(failure->malformation, c.expected);
        }
    }
    // An attribute given twice is found in the tags that are read.
    const std::optional<XML::ParseException> twice = parseFailure("<a id=\"1\" id =\"2\"/>", RecordEverything);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->malformation, Malformation::AttributeTwice);
}

// Does not call ParseContent, so the parser has to skip the element's content itself.
void readOnlyAttributes(XML::ElementContext& element, void* data)
{
    static_cast<ElementTrace*>(data)->text += "[" + std::string(element.Name()) + "]";
}

} // namespace

TEST(Parser, DecodesFiveFormsInAttributeValuesOnly)
{
    struct Case {
        std::string_view written;
        std::string_view decoded;
    };
    // The five forms are the entities amp, lt, gt and quot, and &#xA;, which becomes a carriage
    // return and a line feed. Matching is exact: lower-case &#xa;, &apos;, &#65; and an &amp
    // without its semicolon stay as written. Decoding is a single pass: in the fifth case the
    // second ampersand starts a form and becomes a plain one, and the "amp;" after it is not
    // joined to it and decoded again. Raw line feeds and tabs in a value are kept.
    const Case cases[] = {
        { "&amp;&lt;&gt;&quot;", "&<>\"" },
        { "a&#xA;b", "a\r\nb" },
        { "&#xa;", "&#xa;" },
        { "&apos;&#65;&amp", "&apos;&#65;&amp" },
        { "&&amp;amp;", "&&amp;" },
        { "line\nbreak\ttab\xD0\x90", "line\nbreak\ttab\xD0\x90" },
        { "", "" },
    };
    for (const Case& c : cases) {
        std::string value;
        const XML::HandlerEntry table[] = {
            XML::HandlerEntry(
                "a",
                [](XML::ElementContext& element, void* data) {
                    *static_cast<std::string*>(data) = element.Attribute("v", "?");
                },
                &value),
            XML::HandlerEntry::End,
        };
        const std::string xml = "<a v=\"" + std::string(c.written) + "\"/>";
        ASSERT_EQ(parseBytes(xml, table), ParseError::None) << xml;
        EXPECT_EQ(value, c.decoded) << xml;
    }
}

TEST(Parser, LooksUpAttributesByExactName)
{
    struct Found {
        std::vector<std::string> values;
    } found;
    const XML::HandlerEntry table[] = {
        XML::HandlerEntry(
            "a",
            [](XML::ElementContext& element, void* data) {
                auto& values = static_cast<Found*>(data)->values;
                // The blank before the equals sign belongs to the stored name, so the value is
                // found under "x " and not under "x". The attribute `single` shows that single
                // quotes may enclose double ones.
                for (const char* name : { "x", "x ", "single", "missing" })
                    values.push_back(element.Attribute(name, "<none>"));
            },
            &found),
        XML::HandlerEntry::End,
    };
    ASSERT_EQ(
        parseBytes("<a x =\"spaced\" single='say \"hi\"'/>", table), ParseError::None);
    EXPECT_EQ(found.values, (std::vector<std::string> { "<none>", "spaced", "say \"hi\"", "<none>" }));
}

TEST(Parser, SkipsWhatNoEntryClaims)
{
    ElementTrace trace;
    const XML::HandlerEntry rootTable[] = {
        XML::HandlerEntry("keep", &ElementTrace::Record, nullptr),
        XML::HandlerEntry("attributesOnly", &readOnlyAttributes, nullptr),
        XML::HandlerEntry::End,
    };
    // The handler of root reads its children with the table held in the trace, so it must be set
    // before parsing starts.
    trace.table = rootTable;
    const XML::HandlerEntry top[] = {
        XML::HandlerEntry("root", &ElementTrace::Record, nullptr),
        XML::HandlerEntry::End,
    };
    // The keep elements 0 and 2 must leave no trace: 0 sits in skip, which no entry claims, and 2
    // in attributesOnly, whose handler does not read its content. The text beside them would give
    // InvalidValue if it were read, as no entry takes text. The second root shows that more than
    // one element may stand at depth 0.
    const std::string_view xml
        = "<root>\r\n"
          "\t<skip a=\"1\"><keep id=\"0\"/>text<!-- c --><![CDATA[<keep/>]]></skip>\n"
          "\t<keep id=\"1\"/>\n"
          "\t<attributesOnly><keep id=\"2\"/>text</attributesOnly>\n"
          "\t<attributesOnly/>\n"
          "\t<keep id=\"3\"></keep>\n"
          "</root>\n"
          "<root id=\"second\"/>";
    ASSERT_EQ(parseBytes(xml, top, &trace), ParseError::None);
    EXPECT_EQ(trace.text,
        "<root><keep id=1></>[attributesOnly][attributesOnly]<keep id=3></></>"
        "<root id=second></>");
}

TEST(Parser, EndTagsNameTheElementTheyCloseAndOneAtDepthZeroEndsTheInput)
{
    ElementTrace trace;
    // The end tag of stop comes at depth 0, where no element is open. It ends the reading without
    // an error, so d never reaches the trace.
    ASSERT_EQ(parseBytes("<r><a></a><b/></r><c/></stop><d/>", RecordEverything, &trace),
        ParseError::None);
    EXPECT_EQ(trace.text, "<r><a></><b></></><c></>");

    // Refused where the wrong name ends, what came before read.
    ElementTrace wrong;
    const auto failure = parseFailure("<r>\n\t<cable id=\"К-1\">\n\t</cabel>\n</r>", RecordEverything, &wrong);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, ParseError::NotWellFormed);
    // On the third line the tab takes column 1, the wrong name columns 4 to 8, and the closing
    // bracket column 9, where the name is complete and can be compared.
    EXPECT_EQ(failure->line, 3);
    EXPECT_EQ(failure->column, 9);
    EXPECT_EQ(wrong.text, "<r><cable id=К-1>");
}

TEST(Parser, TellsTheColumnInCharacters)
{
    // Lines and columns start at 1, and a tab or a character of several bytes takes one column.
    // The first case is reported at the t of type, column 37, where a value should have followed
    // broken; the second at the equals sign after the repeated name, column 29; the third at the
    // first unquoted letter, column 11. In the last, the four-byte character takes only column 7,
    // so the 1 after w= is in column 12, where counting bytes would give 15.
    const struct {
        const char* what;
        std::string_view xml;
        std::int64_t line;
        std::int64_t column;
    } cases[] = {
        { "an attribute without a value after a Cyrillic value",
            "<r>\r\n\t<frame name=\"Рама ввода №1\" broken type=\"1\"/>\r\n</r>", 2, 37 },
        { "an attribute given twice after a Cyrillic value",
            "<r>\n<cable mark=\"КГН 3х2,5\" mark=\"КГН\"/></r>", 2, 29 },
        { "an unquoted value in a Cyrillic line", "<r>\n<ввод имя=ввод/></r>", 2, 11 },
        { "a character of four bytes before a bad value", "<r v=\"\xF0\x9F\x98\x80\" w=1/>", 1, 12 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ElementTrace trace;
        const auto failure = parseFailure(c.xml, RecordEverything, &trace);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, ParseError::NotWellFormed);
        EXPECT_EQ(failure->line, c.line);
        EXPECT_EQ(failure->column, c.column);
    }
}

TEST(Parser, EmptyElementTagHasNoContent)
{
    // If the empty tag left e open, f would show up inside it and the end marks would gather at
    // the end of the trace.
    ElementTrace trace;
    ASSERT_EQ(parseBytes("<r><e id=\"1\"/><f id=\"2\"/></r>", RecordEverything, &trace),
        ParseError::None);
    EXPECT_EQ(trace.text, "<r><e id=1></><f id=2></></>");
}

TEST(Parser, RecoversWhenAHandlerCatchesItsContentError)
{
    // The processing instruction ended by ">" fails the content of the first t.
    const std::string_view xml = "<r><t id=\"1\"><m id=\"a\"/><?pi a=\"1\"><m id=\"b\"/></t>"
                                 "<t id=\"2\"><m id=\"c\"/></t></r>";
    ElementTrace caught;
    // With this set, the handler of the first t catches the error, notes it after an exclamation
    // mark and returns as if its content had ended. The m with id b is then read as a child of r.
    // The end tag of t that follows it does not close r, since the second t still lands inside r.
    caught.catchContentErrors = true;
    ASSERT_EQ(parseBytes(xml, RecordEverything, &caught), ParseError::None);
    // The enclosing content goes on from where the failed reading stopped, with its own table.
    EXPECT_EQ(caught.text,
        "<r><t id=1><m id=a></>!not well-formed</><m id=b></><t id=2><m id=c></></></>");

    ElementTrace uncaught;
    EXPECT_EQ(parseBytes(xml, RecordEverything, &uncaught), ParseError::NotWellFormed);
    // Reading stops at once; what was read before the error stays read.
    EXPECT_EQ(uncaught.text, "<r><t id=1><m id=a></>");
}

namespace {

/// The calls that the text, CDATA and comment handlers received: a letter and a length each.
struct HandledText {
    std::string calls;
    std::string text;
    std::string cdata;
    std::string comments;

    // Notes the call, then appends the piece, so 2048 characters of text add "T2048 " to `calls`.
    // A call of length 0 leaves its mark there too, though it adds no text.
    void add(char kind, std::string& into, const char* piece, std::size_t length)
    {
        calls += kind + std::to_string(length) + " ";
        into.append(piece, length);
    }
};

} // namespace

TEST(Parser, PassesTextCDataAndCommentsInPieces)
{
    HandledText handled;
    XML::HandlerEntry content[4];
    content[0].kind = XML::HandlerEntry::Text;
    content[0].target.text = [](const char* piece, std::size_t length, void* data) {
        auto* h = static_cast<HandledText*>(data);
        h->add('T', h->text, piece, length);
    };
    content[1].kind = XML::HandlerEntry::CData;
    content[1].target.text = [](const char* piece, std::size_t length, void* data) {
        auto* h = static_cast<HandledText*>(data);
        h->add('C', h->cdata, piece, length);
    };
    content[2].kind = XML::HandlerEntry::Comment;
    content[2].target.text = [](const char* piece, std::size_t length, void* data) {
        auto* h = static_cast<HandledText*>(data);
        h->add('M', h->comments, piece, length);
    };
    const XML::HandlerEntry top[] = {
        XML::HandlerEntry(
            "r",
            [](XML::ElementContext& element, void* data) {
                auto* table = static_cast<const XML::HandlerEntry*>(data);
                element.ParseContent(table, nullptr);
            },
            content),
        XML::HandlerEntry::End,
    };
    const std::string text(5000, 'x');
    const std::string cdata(3000, 'c');
    const std::string xml
        = "<r>" + text + " <![CDATA[" + cdata + "]]><!--a -- b-->\n\tend &amp;</r>";
    for (XML::HandlerEntry& entry : content)
        entry.data.user = &handled;
    ASSERT_EQ(parseBytes(xml, top), ParseError::None);
    // Pieces hold at most 2048 bytes, and a call of length 0 ends each run. The 5000 x and the
    // blank after them make 5001 = 2048 + 2048 + 905, and the 3000 c make 2048 + 952. After the
    // comment come the tab on its own and then the 9 bytes of "end &amp;", whose entity is not
    // decoded.
    EXPECT_EQ(handled.calls, "T2048 T2048 T905 T0 C2048 C952 C0 M6 M0 T1 T9 T0 ");
    EXPECT_EQ(handled.text, text + " \tend &amp;"); // content text is passed as written
    EXPECT_EQ(handled.cdata, cdata);
    EXPECT_EQ(handled.comments, "a -- b");
}

namespace {

struct Inner {
    std::int32_t other = 0;
    std::int32_t number = 0;
};

// `before` and `inner.other` are expected to stay 0, as a wrong offset could write into them. The
// struct should stay standard-layout, which offsetof relies on.
struct Outer {
    std::int32_t before = 0;
    Inner inner;
    std::int32_t replacedCalls = 0;
    std::int32_t fallbackCalls = 0;
};

void countCall(XML::ElementContext&, void* data)
{
    ++*static_cast<std::int32_t*>(data);
}

} // namespace

TEST(Parser, SearchesNestedTablesWithTheirDataRules)
{
    Outer outer;
    XML::HandlerEntry innerTable[2];
    innerTable[0].name = "n";
    innerTable[0].kind = XML::HandlerEntry::Integer;
    innerTable[0].offset = offsetof(Inner, number); // stored relative to the data passed on
    const XML::HandlerEntry replacedTable[] = {
        XML::HandlerEntry("e", &countCall, nullptr),
        XML::HandlerEntry::End,
    };
    // For n, the place is the Outer given to parseBytes plus the offset of `inner` plus the offset
    // of `number`, so 42 lands in outer.inner.number. For e, the counter comes from the nested
    // entry's own data, while the entry inside replacedTable holds null. The nameless entry
    // matches any name and stands after both nested tables; the fourth entry stays
    // default-constructed and ends the table.
    XML::HandlerEntry table[4];
    table[0].kind = XML::HandlerEntry::Nested; // size set: the data is moved by the offset
    table[0].target.table = innerTable;
    table[0].size = 1;
    table[0].offset = offsetof(Outer, inner);
    table[1].kind = XML::HandlerEntry::Nested; // size 0: its own data replaces the call's
    table[1].target.table = replacedTable;
    table[1].data.user = &outer.replacedCalls;
    table[2] = XML::HandlerEntry(nullptr, &countCall, &outer.fallbackCalls);

    ASSERT_EQ(
        parseBytes("<n>42</n><e/><e></e><x/><y><n>7</n></y>", table, &outer), ParseError::None);
    EXPECT_EQ(outer.inner.number, 42);
    EXPECT_EQ(outer.inner.other, 0);
    EXPECT_EQ(outer.before, 0);
    EXPECT_EQ(outer.replacedCalls, 2);
    // The nameless entry serves x and y; y's content is skipped with the n inside it.
    EXPECT_EQ(outer.fallbackCalls, 2);
}

namespace {

// The starting values differ from what the input should store, so a field that was not written
// shows up: -1 for most numbers, 7 for flags, 9 for choices. flag3 and noChoice are expected to
// keep theirs.
struct Stored {
    std::int32_t integer = -1;
    std::int32_t bounded = -1;
    std::int32_t empty = -1;
    std::int32_t huge = -1;
    std::uint32_t unsignedInteger = 0;
    float real = -1;
    double number = -1;
    std::uint8_t flag1 = 7;
    std::uint16_t flag2 = 7;
    std::uint32_t flag4 = 7;
    std::uint32_t flag3 = 7;
    char characters[6] = "?????";
    std::uint16_t choice = 9;
    std::uint16_t noChoice = 9;
};

XML::HandlerEntry valueEntry(const char* name, std::uint32_t kind, void* place)
{
    XML::HandlerEntry entry;
    entry.name = name;
    entry.kind = kind;
    entry.target.place = place;
    return entry;
}

} // namespace

TEST(Parser, StoresElementTextByValueKind)
{
    using Kind = XML::HandlerEntry;
    Stored stored;
    const double lowest = 0;
    const double highest = 1000;
    static const char* const choices[] = { "zero", "one", "two" };
    std::vector<XML::HandlerEntry> table = {
        valueEntry("i", Kind::Integer, &stored.integer),
        valueEntry("bounded", Kind::Integer, &stored.bounded),
        valueEntry("empty", Kind::Integer, &stored.empty),
        valueEntry("huge", Kind::Integer, &stored.huge),
        valueEntry("u", Kind::UnsignedInteger, &stored.unsignedInteger),
        valueEntry("f", Kind::Float, &stored.real),
        valueEntry("d", Kind::Double, &stored.number),
        valueEntry("b1", Kind::Boolean, &stored.flag1),
        valueEntry("b2", Kind::Boolean, &stored.flag2),
        valueEntry("b4", Kind::Boolean, &stored.flag4),
        valueEntry("b3", Kind::Boolean, &stored.flag3),
        valueEntry("s", Kind::Characters, stored.characters),
        valueEntry("c", Kind::Choice, &stored.choice),
        valueEntry("nc", Kind::Choice, &stored.noChoice),
        XML::HandlerEntry::End,
    };
    // The name must be in the table, because the iterator found is dereferenced at once. The
    // closing entry has no name, hence the null test before the comparison.
    auto find = [&](std::string_view name) -> XML::HandlerEntry& {
        return *std::find_if(table.begin(), table.end(),
            [&](const XML::HandlerEntry& e) { return e.name && e.name == name; });
    };
    // Bounds clamp the value and do not refuse it: 150 becomes 100, 1.5 becomes 1 and 2.5e3
    // becomes 1000. Integer and float entries hold their bounds themselves, the lower in `data`
    // and the upper in `limit`. A double entry holds pointers to them, so `lowest` and `highest`
    // must outlive the parsing.
    find("bounded").data.integer = 0;
    find("bounded").limit.integer = 100;
    find("f").data.real = 0;
    find("f").limit.real = 1;
    find("d").data.bound = &lowest;
    find("d").limit.bound = &highest;
    find("b1").size = 1;
    find("b2").size = 2;
    find("b4").size = 4;
    find("b3").size = 3;
    // The count includes the terminating NUL, so a buffer of 6 keeps 5 of the 8 characters given.
    find("s").data.count = sizeof stored.characters;
    for (const char* name : { "c", "nc" }) {
        // What is stored is the index of the matching string, in 2 bytes to fit the uint16_t
        // fields: "two" gives 2. "three" matches none of the 3 strings, so its field stays 9.
        find(name).size = 2;
        find(name).data.strings = choices;
        find(name).limit.count = 3;
    }

    const std::string_view xml = "<i>  -42xyz</i><bounded>150</bounded><empty></empty>"
                                 "<huge>99999999999</huge><u>4000000000</u><f>1.5</f>"
                                 "<d>2.5e3</d><b1>true</b1><b2>True</b2><b4>1</b4><b3>true</b3>"
                                 "<s>abcdefgh</s><c>two</c><nc>three</nc>";
    ASSERT_EQ(parseBytes(xml, table.data()), ParseError::None);
    EXPECT_EQ(stored.integer, -42);
    EXPECT_EQ(stored.bounded, 100);
    EXPECT_EQ(stored.empty, 0);
    // No bounds are set for this entry; a number too large for the field is stored as the largest
    // 32-bit integer.
    EXPECT_EQ(stored.huge, 2147483647);
    EXPECT_EQ(stored.unsignedInteger, 4000000000u);
    EXPECT_EQ(stored.real, 1.0f);
    EXPECT_EQ(stored.number, 1000.0);
    EXPECT_EQ(stored.flag1, 1);
    EXPECT_EQ(stored.flag2, 1);
    EXPECT_EQ(stored.flag4, 0u); // only "True" and "true" are true
    EXPECT_EQ(stored.flag3, 7u); // a size other than 1, 2 or 4 stores nothing
    EXPECT_STREQ(stored.characters, "abcde"); // cut to the buffer, NUL-terminated
    EXPECT_EQ(stored.choice, 2);
    EXPECT_EQ(stored.noChoice, 9);

    // A stored value needs its end tag. The input ends in text here, which gives no error in
    // ordinary content but a premature end in a value.
    EXPECT_EQ(parseBytes("<i>12", table.data()), ParseError::PrematureEof);
}

TEST(Parser, HasNoFixedLimitsOnNamesValuesOrAttributeCounts)
{
    struct Seen {
        std::string name;
        std::size_t valueSize = 0;
        std::string last;
        int deepest = -1;
        const XML::HandlerEntry* table = nullptr;
    } seen;

    const std::string longName(300, 'n');
    const std::string longAttribute(100, 'a');
    std::string xml
        = "<" + longName + " " + longAttribute + "=\"" + std::string(100000, 'v') + "\"";
    for (int i = 0; i < 200; ++i)
        xml += " k" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    xml += "/>";
    const XML::HandlerEntry top[] = {
        XML::HandlerEntry(
            nullptr,
            [](XML::ElementContext& element, void* data) {
                auto* s = static_cast<Seen*>(data);
                s->name = element.Name();
                const char* value = element.Attribute(std::string(100, 'a'), "");
                s->valueSize = std::string_view(value).size();
                s->last = element.Attribute("k199", "");
            },
            nullptr),
        XML::HandlerEntry::End,
    };
    ASSERT_EQ(parseBytes(xml, top, &seen), ParseError::None);
    EXPECT_EQ(seen.name, longName);
    EXPECT_EQ(seen.valueSize, 100000u);
    EXPECT_EQ(seen.last, "199");

    // 50 open elements with 5 attributes each hold more records at once than the first pool.
    const XML::HandlerEntry deep[] = {
        XML::HandlerEntry(
            "d",
            [](XML::ElementContext& element, void* data) {
                auto* s = static_cast<Seen*>(data);
                // Each level overwrites the depth set by its parent before it reads its own
                // content, so the innermost, 49, stays. A record found damaged on the way back out
                // replaces it by -100, and no later step hides that.
                s->deepest = std::stoi(element.Attribute("id"));
                element.ParseContent(s->table, data);
                // The records of the outer elements are still their own.
                if (std::string_view(element.Attribute("e", "")) != "4")
                    s->deepest = -100;
            },
            nullptr),
        XML::HandlerEntry::End,
    };
    // The handler is a lambda without captures, so the table for its content has to reach it
    // through the data.
    seen.table = deep;
    std::string nested;
    // The elements are never closed; the input ends after a complete tag, which counts as no
    // error.
    for (int depth = 0; depth < 50; ++depth)
        nested += "<d a=\"1\" b=\"2\" c=\"3\" e=\"4\" id=\"" + std::to_string(depth) + "\">";
    ASSERT_EQ(parseBytes(nested, deep, &seen), ParseError::None);
    EXPECT_EQ(seen.deepest, 49);
}

namespace {

/// Every element's content is read, its text passed to a handler that drops it.
void readContentWithText(XML::ElementContext& element, void*);

// Text in content without a text handler gives InvalidValue, so a table for input with text needs
// this entry. It must stay defined above ContentWithText, which copies it, because the two are
// initialised in the order in which they stand.
const XML::HandlerEntry dropText = [] {
    XML::HandlerEntry entry;
    entry.kind = XML::HandlerEntry::Text;
    entry.target.text = [](const char*, std::size_t, void*) {};
    return entry;
}();

const XML::HandlerEntry ContentWithText[] = {
    XML::HandlerEntry(nullptr, &readContentWithText, nullptr),
    dropText,
    XML::HandlerEntry::End,
};

void readContentWithText(XML::ElementContext& element, void*)
{
    element.ParseContent(ContentWithText, nullptr);
}

} // namespace

TEST(Parser, RefusesBrokenUtf8AndNulAtTheByteThatBreaksIt)
{
    struct Case {
        const char* what;
        std::string_view xml;
        std::int64_t line;
        std::int64_t column;
    };
    // The column is that of the first byte that cannot belong to a valid sequence. C0, C1 and F5
    // are wrong by themselves and are reported in place. E0 can start a character, but 80 may not
    // follow it, so E0 takes column 7 and the error is in column 8; ED A0, F0 8F and F4 90 work
    // the same way. Inputs with a NUL need the sv suffix, since a view made from a plain literal
    // would end at the NUL.
    const Case cases[] = {
        { "overlong slash in a value", "<a v=\"/\xC0\xAF\"/>", 1, 8 },
        { "overlong two-byte form C1", "<a v=\"\xC1\xBF\"/>", 1, 7 },
        { "overlong three-byte slash", "<a>\n<b v=\"\xE0\x80\xAF\"/></a>", 2, 8 },
        { "after a value across lines", "<a v=\"x\ny\n\" w=\"\xC0\xAF\"/>", 3, 6 },
        { "overlong four-byte form", "<a v=\"\xF0\x8F\xBF\xBF\"/>", 1, 8 },
        { "surrogate half in text", "<a>x\xED\xA0\x80</a>", 1, 6 },
        { "above U+10FFFF", "<a v=\"\xF4\x90\x80\x80\"/>", 1, 8 },
        { "lead byte F5", "<a v=\"\xF5\x80\x80\x80\"/>", 1, 7 },
        { "stray continuation byte", "<a>\x80</a>", 1, 4 },
        { "sequence broken by a quote", "<a v=\"\xD0\"/>", 1, 8 },
        { "sequence broken by 0xFF", "<a v=\"\xD0\xFF\"/>", 1, 8 },
        { "input ends inside a character", "<a>\xD0\x9F\xD0", 1, 6 },
        { "in an element name", "<\xD0\x9F\x9F/>", 1, 3 },
        { "in a skipped element", "<a><s>\r\n\xC0\x80</s></a>", 2, 1 },
        { "NUL in a value", "<a v=\"x\0y\"/>"sv, 1, 8 },
        { "NUL in an element name", "<a\0/>"sv, 1, 3 },
        { "NUL in text", "<a>\n\0</a>"sv, 2, 1 },
    };
    // Claims a but reads its content with no table, so the s inside it is skipped.
    const XML::HandlerEntry skipping[] = {
        XML::HandlerEntry(
            "a",
            [](XML::ElementContext& element, void*) { element.ParseContent(nullptr, nullptr); },
            nullptr),
        dropText,
        XML::HandlerEntry::End,
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is chosen by the start of the description, so rewording "in a skipped element"
        // would change what that case runs.
        const auto failure = parseFailure(
            c.xml, std::string_view(c.what).starts_with("in a skipped") ? skipping : ContentWithText);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code, ParseError::NotWellFormed);
        EXPECT_EQ(failure->line, c.line);
        EXPECT_EQ(failure->column, c.column);
    }

    // The input is read in blocks of 2048 bytes: a character cut by the end of one is broken
    // by the first byte of the next.
    const std::string broken = "<a v=\"" + std::string(2041, 'x') + "\xD0\"/>";
    const auto failure = parseFailure(broken, ContentWithText);
    ASSERT_TRUE(failure);
    // The start of the tag takes 6 bytes and the x 2041, so D0 is byte 2048, the last of the first
    // block, and the quote that breaks it is byte 2049. No character before it has more than one
    // byte, so the column is the same number.
    EXPECT_EQ(failure->column, 2049);

    // Well-formed text of every length is read as written, across blocks too.
    std::string text = "Кабель №1 \xC2\x80\xEF\xBF\xBF \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF";
    // Each round adds characters of 2, 3 and 4 bytes. These 9 bytes do not divide 2048, so the
    // block ends fall at different points of a round. With the 33 bytes before them the text has
    // 6333 bytes, more than three blocks, and it is read twice, as a value and as content.
    for (int i = 0; i < 700; ++i)
        text += "ж\xE2\x84\x96\xF0\x9F\x98\x80";
    std::string value;
    const XML::HandlerEntry table[] = {
        XML::HandlerEntry(
            "a",
            [](XML::ElementContext& element, void* data) {
                *static_cast<std::string*>(data) = element.Attribute("v", "?");
                element.ParseContent(ContentWithText, nullptr);
            },
            &value),
        XML::HandlerEntry::End,
    };
    const std::string xml = "<a v=\"" + std::string(text) + "\">" + std::string(text) + "</a>";
    ASSERT_EQ(parseBytes(xml, table), ParseError::None);
    EXPECT_EQ(value, text);
}

TEST(Parser, RefusesNamesValuesAndTagsLongerThanItsBound)
{
    const std::size_t bound = XML::Parser::MaxValueBytes;
    std::int32_t number = 0;
    XML::HandlerEntry integer;
    integer.name = "i";
    integer.kind = XML::HandlerEntry::Integer;
    integer.target.place = &number;
    const XML::HandlerEntry table[] = { integer, ContentWithText[0], dropText, XML::HandlerEntry::End };

    std::string manyAttributes = "<a";
    // Stops as soon as the tag is longer than MaxStartTagBytes. Each value has 1000 bytes, far
    // fewer than the 100000 that an earlier test reads as one value, so it is the total that is
    // refused.
    for (int i = 0; manyAttributes.size() <= XML::Parser::MaxStartTagBytes; ++i)
        manyAttributes += " k" + std::to_string(i) + "=\"" + std::string(1000, 'v') + "\"";
    // The bound is inclusive: MaxValueBytes bytes pass, and one more is TooLong, for names as
    // well. An element's text is bounded where it is collected into a value, as for i; text that
    // is handed on in pieces may be longer.
    const struct {
        const char* what;
        std::string xml;
        ParseError expected;
    } cases[] = {
        { "value at the bound", "<a v=\"" + std::string(bound, 'v') + "\"/>", ParseError::None },
        { "value past the bound", "<a v=\"" + std::string(bound + 1, 'v') + "\"/>", ParseError::TooLong },
        { "attribute name past the bound", "<a " + std::string(bound + 1, 'n') + "=\"1\"/>", ParseError::TooLong },
        { "element name past the bound", "<" + std::string(bound + 1, 'n') + "/>", ParseError::TooLong },
        { "element value past the bound", "<i>" + std::string(bound + 1, '1') + "</i>", ParseError::TooLong },
        { "start tag past the bound", manyAttributes + "/>", ParseError::TooLong },
        { "blanks and text streamed past the bound",
            "<a>" + std::string(bound + 1, ' ') + std::string(bound + 1, 't') + "</a>", ParseError::None },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseBytes(c.xml, table), c.expected) << c.what;
}

TEST(ParseException, MessagesNameTheCode)
{
    const std::pair<ParseError, const char*> cases[] = {
        { ParseError::None, "no error" },
        { ParseError::NotWellFormed, "not well-formed" },
        { ParseError::InvalidValue, "invalid value" },
        { ParseError::PrematureEof, "premature eof" },
        { ParseError::TooLong, "value too long" },
    };
    // The other arguments are the same for each code, so the messages can differ only by the code.
    for (const auto& [code, message] : cases)
        EXPECT_STREQ(XML::ParseException(code, 1, 1, 0).Message(), message);
}

TEST(Parser, TellsWhetherAnElementWasClosed)
{
    struct Closed {
        std::string names;
        // Adds the name after reading the content, so children come before their parent and
        // IsClosed is asked when the outcome is known. An end tag or an empty tag gives +, and
        // input that ran out first gives -.
        static void Record(XML::ElementContext& element, void* data)
        {
            auto& closed = *static_cast<Closed*>(data);
            static const XML::HandlerEntry inner[] = {
                XML::HandlerEntry(nullptr, &Record, nullptr),
                XML::HandlerEntry::End,
            };
            element.ParseContent(inner, data);
            closed.names += std::string(element.Name()) + (element.IsClosed() ? "+" : "-");
        }
    };
    const XML::HandlerEntry table[] = {
        XML::HandlerEntry(nullptr, &Closed::Record, nullptr),
        XML::HandlerEntry::End,
    };
    // Input cut off after complete tags gives no error, so IsClosed is how a handler tells a
    // cut-off element from a whole one. In the second case a was closed before the end, while b
    // and r were not.
    const struct {
        const char* xml;
        const char* names;
    } cases[] = {
        { "<r><a></a><e/></r>", "a+e+r+" },
        { "<r><a></a><b>", "a+b-r-" },
        { "<r><a>\n", "a-r-" },
    };
    for (const auto& entry : cases) {
        Closed closed;
        ASSERT_EQ(parseBytes(entry.xml, table, &closed), ParseError::None) << entry.xml;
        EXPECT_EQ(closed.names, entry.names) << entry.xml;
    }
}
