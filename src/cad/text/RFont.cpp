/*
 * Turns the text of a stroke font into glyphs made of line and arc shapes, and copies them into a
 * target on request. Both loading paths take the same mutex, run parse and then set the loaded
 * flag, so a thread that sees the flag also sees the filled fields. parse cuts the text with
 * LineReader and sends "#" lines to applyHeaderLine and the lines under a glyph header to
 * RecordShape. addGlyph triggers the load itself; the plain getters do not, so their callers must
 * load first.
 */
#include "cad/text/RFont.h"

#include "cad/shapes/RArc.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RShape.h"
#include "platform/InternalCheck.h"
#include "platform/NumberText.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr double kDegreesPerRadian = 57.29577951308232;

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

std::string AsciiCase(std::string_view text, bool upper)
{
    std::string result(text);
    for (char& c : result) {
        if (upper && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

// Decimal number at the start of `text` after white space; reading stops at the first
// character that does not fit. Text without a leading number, or a number out of range,
// reads as 0.
double LeadingNumber(std::string_view text)
{
    const auto number = NumberText::leadingDouble(text);
    return number && !number->outOfRange ? number->value : 0.0;
}

// The shape of one glyph record line (already trimmed and not empty), or null for a record
// of another kind or with too few numbers.
std::shared_ptr<RShape> RecordShape(std::string_view record)
{
    // The cut after two characters serves both "L 0,0,4.5,9" and "AR 4.5,...", whose leftover
    // space is trimmed later. The size test keeps substr from throwing on a one-character record.
    // Empty fields are dropped, not read as 0, so "L 1,,2,3" has three numbers and gives null.
    const std::vector<std::string> fields =
        record.size() > 2 ? SplitAtChar(',', record.substr(2)) : std::vector<std::string>();
    std::vector<double> numbers;
    for (const std::string& field : fields)
        numbers.push_back(LeadingNumber(field));
    if (record.front() == 'L' && numbers.size() >= 4)
        return std::make_shared<RLine>(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (record.front() == 'A' && numbers.size() >= 5) {
        const bool reversed = record.size() > 1 && record[1] == 'R';
        return std::make_shared<RArc>(numbers[0], numbers[1], numbers[2],
            numbers[3] / kDegreesPerRadian, numbers[4] / kDegreesPerRadian, reversed);
    }
    return nullptr;
}

// Hands out the lines of a text without their LF or CR LF ends.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    bool next(std::string_view& line)
    {
        if (m_position >= m_text.size())
            return false;
        auto end = m_text.find('\n', m_position);
        if (end == std::string_view::npos)
            end = m_text.size();
        line = m_text.substr(m_position, end - m_position);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // After a last line without LF this lies one past the end of the text, which is why the
        // test above uses >=. A text ending in LF yields no extra empty line.
        m_position = end + 1;
        return true;
    }

private:
    // A view, not a copy: the text has to outlive the reader and the lines it hands out.
    std::string_view m_text;
    std::size_t m_position = 0;
};

// The key of a glyph header line (starting with "["); empty when the header defines no glyph.
std::string GlyphKey(std::string_view header)
{
    const auto close = header.find(']');
    // In "[A]" the bracket is at 2 and the key is "A", its case kept so that "[a]" is another
    // glyph. In "[]]" it is found at 1 and the key is still "]". A lone "[" gives the empty key.
    if (close == std::string_view::npos || close <= 2)
        return std::string(header.substr(1, 1));
    std::string key = AsciiCase(header.substr(1, close - 1), true);
    // At least two characters are present here, so front is valid. A longer key starting with "#"
    // is refused, while "[#]" has returned above.
    return key.front() == '#' ? std::string() : key;
}

} // namespace

RFont::RFont(std::string fileName) : m_fileName(std::move(fileName)) {}

RFont::~RFont() = default;

bool RFont::load()
{
    if (isLoaded())
        return true;
    const std::lock_guard<std::mutex> lock(m_loadMutex);
    // Another thread may have finished loading while this one waited for the lock; parsing again
    // would append the names and authors twice.
    if (isLoaded())
        return true;
    if (m_fileName.empty())
        return false;
    std::ifstream file(m_fileName, std::ios::binary);
    if (!file) {
        std::cerr << "RFont::load: Cannot open font file: " << m_fileName << std::flush;
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    parse(contents.str());
    // Must come after parse: the release store pairs with the acquire load in isLoaded, which lets
    // other threads read the fields without the lock.
    m_loaded.store(true, std::memory_order_release);
    return true;
}

bool RFont::loadFromText(std::string_view text)
{
    const std::lock_guard<std::mutex> lock(m_loadMutex);
    if (!isLoaded()) {
        parse(text);
        m_loaded.store(true, std::memory_order_release);
    }
    return true;
}

void RFont::parse(std::string_view text)
{
    LineReader reader(text);
    std::string_view line;
    while (reader.next(line)) {
        if (line.empty())
            continue;
        if (line.front() == '#') {
            applyHeaderLine(line);
            continue;
        }
        if (line.front() != '[')
            continue;
        const std::string key = GlyphKey(line);
        if (key.empty())
            continue;
        // A key defined before keeps its first glyph: the later records fill a dropped one.
        const auto glyph = std::make_shared<RShapeContainer>();
        m_glyphs.emplace(key, glyph);
        // Runs until a blank line, white space alone included, so a "[" or "#" line before it is
        // taken as a record and not as a header.
        while (reader.next(line)) {
            const std::string_view record = Trimmed(line);
            if (record.empty())
                break;
            glyph->AddShape(RecordShape(record));
        }
    }
}

void RFont::applyHeaderLine(std::string_view line)
{
    const auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return;
    // The line starts with "#", so colon is at least 1 and the length cannot wrap. Spacings and
    // encoding keep the last value given, while authors and names collect.
    const std::string key = AsciiCase(Trimmed(line.substr(1, colon - 1)), false);
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (key == "letterspacing")
        m_letterSpacing = LeadingNumber(value);
    else if (key == "wordspacing")
        m_wordSpacing = LeadingNumber(value);
    else if (key == "linespacingfactor")
        m_lineSpacingFactor = LeadingNumber(value);
    else if (key == "author")
        m_authors.emplace_back(value);
    else if (key == "name")
        m_names.emplace_back(value);
    else if (key == "encoding")
        m_encoding = std::string(value);
}

RBoundingBox RFont::addGlyph(
    const std::string& key, RShapeContainer& target, const RVector& offset)
{
    const bool loaded = load();
    const auto found = loaded ? m_glyphs.find(key) : m_glyphs.end();
    if (!KVX_CHECK(loaded && found != m_glyphs.end()))
        return RBoundingBox();
    RBoundingBox box;
    for (const auto& shape : found->second->GetShapes()) {
        std::shared_ptr<RShape> clone = shape->Clone();
        // Measured before the move, so the box stays relative to the glyph's own origin. Working
        // on clones leaves the shared glyph unchanged for the next caller.
        box.ExtendBy(clone->ComputeBounds());
        clone->Translate(offset);
        target.AddShape(clone);
    }
    return box;
}

std::vector<std::string> SplitAtChar(char separator, std::string_view text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != separator)
            continue;
        const std::string_view piece = Trimmed(text.substr(start, i - start));
        if (!piece.empty())
            pieces.emplace_back(piece);
        start = i + 1;
    }
    if (start < text.size())
        pieces.emplace_back(text.substr(start));
    return pieces;
}
