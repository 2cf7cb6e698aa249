/*
 * Checks that text cut into chunks of limited size keeps its characters and escapes whole and
 * loses no byte.
 */
#include "cad/dxf/DxfTextChunks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& chunks)
{
    std::string text;
    for (const std::string& chunk : chunks)
        text += chunk;
    return text;
}

TEST(DxfTextChunks, PiecesEndBetweenWholeCharactersAndEscapes)
{
    // Sizes count bytes of UTF-8: the letter after "abcdefg" takes two, so with a limit of 8 the
    // first chunk stops at 7 and the second holds 3. Empty text still gives one empty chunk.
    const struct {
        const char* name;
        std::string text;
        std::size_t limit;
        std::vector<std::size_t> sizes;
    } cases[] = {
        { "empty", "", 250, { 0 } },
        { "plain ASCII", std::string(520, 'x'), 250, { 250, 250, 20 } },
        { "an escape across the limit moves whole", "abcd\\U+0416ef", 8, { 4, 8, 1 } },
        { "a code's backslash stays with its letter", "abcdefg\\Pxy", 8, { 7, 4 } },
        { "a Cyrillic letter is never cut", "abcdefgЖx", 8, { 7, 3 } },
        { "escapes back to back", "\\U+0416\\U+0436\\U+0401", 15, { 14, 7 } },
        { "a stray backslash at the end", "ab\\", 2, { 2, 1 } },
    };
    for (const auto& c : cases) {
        const std::vector<std::string> chunks = DxfTextChunks(c.text, c.limit);
        std::vector<std::size_t> sizes;
        for (const std::string& chunk : chunks)
            sizes.push_back(chunk.size());
        // Right sizes alone could hide changed or swapped bytes, so the chunks are also joined and
        // compared with the text.
        EXPECT_EQ(sizes, c.sizes) << c.name;
        EXPECT_EQ(joined(chunks), c.text) << c.name;
    }
}

} // namespace
