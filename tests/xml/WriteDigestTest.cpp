/*
 * Checks a digest that takes the place of an output stream: a Writer writes into it, and take
 * returns a value for what was written since the start or the last take. Equal writes must give
 * equal values, and a table of small variations on one element must give values that differ from
 * the first and from each other. The writing functions are passed around as values, so the same
 * write can be run again on a fresh writer.
 */
#include "xml/WriteDigest.h"

#include "xml/Writer.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Write = std::function<void(XML::Writer&)>;

XML::WriteDigest::Value digestOf(const Write& write, std::vector<std::string_view> openNames = {})
{
    XML::WriteDigest digest;
    XML::Writer writer(digest, std::move(openNames));
    write(writer);
    return digest.take();
}

/// An element as the state file writes them, with `change` applied before its end tag.
Write element(const std::function<void(XML::Writer&)>& change = [](XML::Writer&) {})
{
    // change is captured by value, since the default argument and the lambdas in the table are
    // temporaries that are gone when the returned function runs.
    return [change](XML::Writer& writer) {
        writer.StartElement("module");
        writer.WriteAttribute("id", std::int32_t { 53 });
        writer.WriteAttribute("name", QStringView(u"М 60"));
        writer.WriteAttribute("x", 12.5);
        writer.WriteAttribute("img", std::string_view("m60.jpg"));
        change(writer);
        writer.EndStartTag();
        writer.EndElement();
    };
}

} // namespace

TEST(WriteDigest, SameWritesGiveTheSameDigestAndAnyDifferenceAnother)
{
    const XML::WriteDigest::Value base = digestOf(element());
    EXPECT_EQ(digestOf(element()), base);
    const QString longText(5000, QLatin1Char('a'));
    // Differs from longText only in the last of 5000 characters, so a digest that skipped the tail
    // would fail.
    const QString longTextChangedAtItsEnd = QString(4999, QLatin1Char('a')) + QLatin1Char('b');
    const struct {
        const char* difference;
        Write write;
        std::vector<std::string_view> openNames;
    } others[] = {
        { "a value", element([](XML::Writer& w) { w.WriteAttribute("n", std::int32_t { 1 }); }), {} },
        { "the value's kind", element([](XML::Writer& w) { w.WriteAttribute("n", 1.0); }), {} },
        { "a zero", element([](XML::Writer& w) { w.WriteAttribute("n", 0.0); }), {} },
        { "a zero's sign", element([](XML::Writer& w) { w.WriteAttribute("n", -0.0); }), {} },
        { "a name", element([](XML::Writer& w) { w.WriteAttribute("m", std::int32_t { 0 }); }), {} },
        { "texts split elsewhere",
            element([](XML::Writer& w) {
                w.WriteAttribute("a", QStringView(u"bc"));
                w.WriteAttribute("ab", QStringView(u"c"));
            }),
            {} },
        { "a line break", element([](XML::Writer& w) { w.WriteLineBreak(); }), {} },
        { "a child element",
            element([](XML::Writer& w) {
                // The child stays open: the end calls in element then close cable, and the digest
                // is taken with module still open.
                w.EndStartTag();
                w.StartElement("cable");
            }),
            {} },
        { "a long text", element([&](XML::Writer& w) { w.WriteAttribute("notes", QStringView(longText)); }), {} },
        { "the end of a long text",
            element([&](XML::Writer& w) { w.WriteAttribute("notes", QStringView(longTextChangedAtItsEnd)); }), {} },
        { "the element it begins in", element(), { "project" } },
        { "nothing written", [](XML::Writer&) {}, {} },
    };
    std::vector<XML::WriteDigest::Value> digests { base };
    for (const auto& [difference, write, openNames] : others) {
        const XML::WriteDigest::Value digest = digestOf(write, openNames);
        // Comparing with each earlier digest, not just the base, covers all 78 pairs of the 13
        // values. The message names only the later of the two.
        for (const XML::WriteDigest::Value& earlier : digests)
            EXPECT_FALSE(digest == earlier) << difference;
        digests.push_back(digest);
    }
}

TEST(WriteDigest, TakeStartsTheNextDigestAfresh)
{
    XML::WriteDigest digest;
    XML::Writer writer(digest);
    element()(writer);
    const XML::WriteDigest::Value first = digest.take();
    // The first run closed its element, so the reused writer starts from the same depth, and
    // leftovers in the digest would show up as another value.
    element()(writer);
    EXPECT_EQ(digest.take(), first);
}
