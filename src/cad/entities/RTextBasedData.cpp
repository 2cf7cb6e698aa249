/*
 * Turns a text string into positioned glyph shapes and keeps the result until something changes.
 * Setters and transformations only alter the defining values and call update(), which marks the
 * layout as stale. The next query for shapes, box, line count or width runs layout(), which
 * fetches the font, lets GlyphLayout build the lines, then applies vertical alignment and
 * rotation. Any new code that changes a value the layout depends on must call update() too, or
 * queries keep returning the old glyphs.
 */
#include "cad/entities/RTextBasedData.h"

#include "cad/document/RDocument.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/text/RFontRegistry.h"
#include "cad/variant/RTextHelpers.h"
#include "platform/InternalCheck.h"

#include <cmath>
#include <string_view>

namespace {

// Font units: a glyph this high is as high as the text.
constexpr double kGlyphHeight = 9.0;
// Lines lie 9 × 1.6 × line spacing factor font units apart.
constexpr double kLinePitch = 9.0 * 1.6;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Lays one text out: glyphs gather into the word, whole words into the line, and each ended
// line is aligned, scaled to the text height, moved to the position and appended to the
// output. The pen is the origin of the next glyph, in font units, relative to the line.
class GlyphLayout {
public:
    // Takes the spacing metrics from the font at construction, so the font must already be loaded.
    GlyphLayout(RFont& font, const RTextBasedData& data, RShapeContainer& output)
        : m_font(font)
        , m_output(output)
        , m_position(data.getPosition())
        , m_height(data.getHeight())
        , m_width(data.getWidth())
        , m_horizontalAlignment(data.getHorizontalAlignment())
        , m_letterSpacing(font.letterSpacing(), 0, 0)
        , m_wordSpacing(font.wordSpacing(), 0, 0)
        , m_lineSpacingFactor(font.lineSpacingFactor())
    {
    }

    // Reads the text byte by byte, passing spaces and backslash escapes to their own handlers. A
    // lone backslash at the very end is dropped.
    void run(std::string_view text)
    {
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i++];
            if (c == ' ')
                space();
            else if (c != '\\')
                placeGlyph(std::string(1, c));
            else if (i < text.size())
                escape(text, i);
        }
        // The last word has no space after it, so it must be moved into the line before the line
        // is finished.
        endWord();
        endLine();
    }

    int lineCount() const { return m_lineCount; }

private:
    // The escape whose backslash precedes `i`; `i` moves past it, never past the text.
    void escape(std::string_view text, std::size_t& i)
    {
        const char code = text[i++];
        if (code == 'P') {
            endWord();
            endLine();
        } else if (code == '~') {
            space();
        } else if (code == 'U') {
            if (i < text.size() && text[i] == '+')
                ++i;
            // substr stops at the end of the text, and advancing by the length actually obtained
            // keeps `i` within it even for a cut-off code.
            const std::string_view hex = text.substr(i, 4);
            i += hex.size();
            if (hex == "0020")
                space();
            else
                placeGlyph(std::string(hex));
        }
    }

    // Consecutive spaces each widen the gap, because endWord does nothing when the word is empty.
    void space()
    {
        endWord();
        m_pen.Add(m_wordSpacing);
    }

    void placeGlyph(const std::string& key)
    {
        // Codes of several characters are upper-cased so that 00e9 and 00E9 give the same key; a
        // single character keeps its case, as `a` and `A` are different glyphs.
        const RBoundingBox box =
            m_font.addGlyph(key.size() > 1 ? UpperCaseCopy(key) : key, m_word, m_pen);
        // The advance is the glyph's own box width plus the letter spacing, so the pen already
        // includes one letter spacing after the last glyph.
        m_pen.Add(RVector(box.GetWidth(), 0, 0).Plus(m_letterSpacing));
    }

    // Appends the word to the line; a word that would make the line reach the wrapping width
    // starts a new line instead, unless it is the line's first.
    void endWord()
    {
        if (m_word.GetShapes().empty())
            return;
        const double wordWidth = m_word.ComputeBounds().GetWidth();
        const double lineWidth = m_line.ComputeBounds().GetWidth();
        const double widthNeeded = (m_wordSpacing.GetX() + lineWidth + wordWidth
                                       + m_letterSpacing.GetX())
            * m_height / kGlyphHeight;
        if (!m_line.GetShapes().empty() && m_width > 0 && widthNeeded >= m_width) {
            // The word and the pen move back together, so the next word keeps its spacing.
            const RVector shift =
                RVector(-lineWidth, 0, 0).Minus(m_wordSpacing).Minus(m_letterSpacing);
            // Worked out before endLine, which resets the pen to the origin. In the example above
            // the word began at 40 + 3 + 6 = 49, and the shift of -49 brings it to the start of
            // the new line.
            const RVector pen = m_pen.Plus(shift);
            endLine();
            m_word.TranslateAll(shift);
            m_pen = pen;
        }
        // Glyphs were placed at the pen in line coordinates, so the word joins the line without
        // another move.
        m_line.AppendShapesOf(m_word);
        m_word.Clear();
    }

    // Finishes the line in font units first and converts to drawing units last. A line without
    // shapes is skipped and not counted, so it takes up no height.
    void endLine()
    {
        if (m_line.GetShapes().empty())
            return;
        // The line count is still the index of this line here. With a factor of 1 the first line
        // moves down by 9 and the second by 14.4 + 9 = 23.4, which puts the top of a full-height
        // first line at the text position.
        m_line.TranslateAll(
            RVector(0, -kLinePitch * m_lineSpacingFactor * m_lineCount - kGlyphHeight, 0));
        // Measured before scaling, as the alignment shifts are in font units as well.
        const double lineWidth = m_line.ComputeBounds().GetWidth();
        if (m_horizontalAlignment == RTextBasedData::HAlignCenter)
            m_line.TranslateAll(RVector(-lineWidth / 2, 0, 0));
        else if (m_horizontalAlignment == RTextBasedData::HAlignRight)
            m_line.TranslateAll(RVector(-lineWidth, 0, 0));
        ++m_lineCount;
        const double scale = m_height / kGlyphHeight;
        // Scaling about the origin has to precede the move to the position, or the position would
        // be scaled too.
        m_line.ScaleAll(RVector(scale, scale, 0), RVector::Null);
        m_line.TranslateAll(m_position);
        m_output.AppendShapesOf(m_line);
        m_line.Clear();
        m_pen = RVector::Null;
    }

    RFont& m_font;
    RShapeContainer& m_output;
    const RVector m_position;
    const double m_height;
    const double m_width;
    const int m_horizontalAlignment;
    const RVector m_letterSpacing;
    const RVector m_wordSpacing;
    const double m_lineSpacingFactor;
    RShapeContainer m_word;
    RShapeContainer m_line;
    RVector m_pen = RVector::Null;
    // Serves both as the number of finished lines and as the index of the next one.
    int m_lineCount = 0;
};

// The text angle in radians: a value of 2π or more is taken as degrees.
double AngleInRadians(double angle)
{
    // A stored 90 becomes about 1.571, while 3 is below 2π and stays 3 radians.
    return angle < kTwoPi ? angle : angle * kRadiansPerDegree;
}

void SwapAlignment(int& alignment, int first, int second)
{
    // The two tests must exclude each other, or the second would undo the first.
    if (alignment == first)
        alignment = second;
    else if (alignment == second)
        alignment = first;
}

} // namespace

RTextBasedData::RTextBasedData(RDocument* document) : REntityData(document) {}

RTextBasedData::RTextBasedData(RDocument* document, const RTextBasedData& other)
    : RTextBasedData(other)
{
    setDocument(document);
    // Without a document there is no by-layer linetype to look up, so the copied linetype id
    // stays.
    if (document != nullptr)
        setLinetypeId(document->GetLinetypeId("BYLAYER"));
}

RTextBasedData::RTextBasedData(const RVector& position, const RVector& alignmentPoint,
    double height, double width, int verticalAlignment, int horizontalAlignment,
    int drawingDirection, int lineSpacingStyle, double lineSpacingFactor, const std::string& text,
    const std::string& fontName, bool bold, bool italic, double angle, bool simple,
    bool underlined)
    : REntityData(nullptr)
    , m_position(position)
    , m_alignmentPoint(alignmentPoint)
    , m_height(height)
    , m_width(width)
    , m_verticalAlignment(verticalAlignment)
    , m_horizontalAlignment(horizontalAlignment)
    , m_drawingDirection(drawingDirection)
    , m_lineSpacingStyle(lineSpacingStyle)
    , m_bold(bold)
    , m_italic(italic)
    , m_angle(angle)
    , m_simple(simple)
    , m_underlined(underlined)
    , m_lineSpacingFactor(lineSpacingFactor)
    , m_fontName(fontName)
{
    // Going through setText also marks the new object as needing layout.
    setText(text);
}

RShapeList RTextBasedData::getShapes(const RBoundingBox&, bool) const
{
    layout();
    return m_glyphShapes.GetShapes();
}

RBoundingBox RTextBasedData::getBoundingBox(bool entityBoxFlag) const
{
    layout();
    // layout() stores a box only when the glyphs were not moved after measuring; otherwise the box
    // is computed here on first request and kept until the next layout.
    if (!m_glyphBox)
        m_glyphBox = REntityData::getBoundingBox(entityBoxFlag);
    return *m_glyphBox;
}

std::vector<RVector> RTextBasedData::getReferencePoints(int) const
{
    // The alignment point is the single grip, although moveReferencePoint also accepts the
    // position.
    return { m_alignmentPoint };
}

RVector RTextBasedData::getPointOnEntity() const
{
    return RVector::Null;
}

std::vector<RVector> RTextBasedData::getEndPoints(const RBoundingBox&) const
{
    return {};
}

std::vector<RVector> RTextBasedData::getMiddlePoints(const RBoundingBox&) const
{
    return {};
}

std::vector<RVector> RTextBasedData::getPointsAtDistanceFromEnds(
    double, int, const RBoundingBox&) const
{
    return {};
}

// Text offers no closest point, and the invalid vector tells callers so; the neighbouring queries
// likewise return empty results.
RVector RTextBasedData::getClosestPointOnEntity(const RVector&, double, bool) const
{
    return RVector::Invalid;
}

bool RTextBasedData::intersectsWith(const RShape&) const
{
    return false;
}

bool RTextBasedData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    bool moved = false;
    // Both points are tested, so when they coincide a single grip drag moves them together.
    for (RVector* point : { &m_position, &m_alignmentPoint }) {
        if (referencePoint.AlmostEquals(*point, 1e-9)) {
            *point = targetPoint;
            update();
            moved = true;
        }
    }
    return moved;
}

bool RTextBasedData::move(const RVector& offset)
{
    m_position.Translate(offset);
    m_alignmentPoint.Translate(offset);
    update();
    return true;
}

bool RTextBasedData::rotate(double angle, const RVector& centre)
{
    m_position.RotateAround(angle, centre);
    m_alignmentPoint.RotateAround(angle, centre);
    // Conversion comes before the addition, so the stored angle is in radians from then on: 90
    // turned by 0.5 gives about 2.071.
    m_angle = NormalizeAngle(AngleInRadians(m_angle) + angle);
    update();
    return true;
}

bool RTextBasedData::scale(const RVector& factors, const RVector& centre)
{
    m_position.ScaleAround(factors, centre);
    m_alignmentPoint.ScaleAround(factors, centre);
    // Width and height both follow the x factor, so the letters keep their proportions: factors
    // (2, 3) double the height, while the two points scale by both factors.
    m_width *= factors.GetX();
    m_height *= factors.GetX();
    update();
    return true;
}

bool RTextBasedData::mirror(const RLine& axis)
{
    m_position.MirrorAcross(axis);
    m_alignmentPoint.MirrorAcross(axis);
    // Readability is judged on the angle before mirroring, so this has to run before m_angle is
    // overwritten.
    const bool readable = IsReadableAngle(AngleInRadians(m_angle), 0.01);
    RVector direction;
    direction.AssignPolar(1.0, AngleInRadians(m_angle));
    // A direction has no location, so it is mirrored about a line through the origin parallel to
    // the axis. Across a vertical axis an angle of 0 becomes π.
    direction.MirrorAbout(RVector::Null, axis.EndPoint().Minus(axis.StartPoint()));
    bool turned = false;
    m_angle = NormalizeAngle(ReadableTextAngle(direction.DirectionAngle(), readable, &turned));
    // Left and right, or top and base, trade places; the middle values stay.
    if (turned)
        SwapAlignment(m_horizontalAlignment, HAlignLeft, HAlignRight);
    else
        SwapAlignment(m_verticalAlignment, VAlignTop, VAlignBase);
    update();
    return true;
}

void RTextBasedData::update()
{
    // Nothing is recomputed here, so several changes in a row cost one layout at the next query.
    m_dirty = true;
}

std::vector<RVector> RTextBasedData::getExtraPoints() const
{
    return {};
}

std::string RTextBasedData::getFormattedText() const
{
    // Underlined `abc` comes out as `{\Labc}`; simple text is returned without the formatting
    // code.
    return m_underlined && !m_simple ? "{\\L" + m_text + "}" : m_text;
}

void RTextBasedData::setText(const std::string& text)
{
    // Passing the stored text itself skips the copy but still forces a new layout.
    if (&text != &m_text)
        m_text = text;
    update();
}

// Rebuilds the cached glyphs, box, width and line count if they are stale. Though const, it
// rewrites cached members and even the font name, which it turns to lower case before the registry
// lookup.
void RTextBasedData::layout() const
{
    if (!m_dirty)
        return;
    m_glyphShapes.Clear();
    m_glyphBox.reset();
    m_laidOutWidth = 0;
    m_fontName = ToLowerCase(m_fontName);
    const std::shared_ptr<RFont> font = RFontRegistry::GetFont(m_fontName);
    // Returning with m_dirty still set makes the next query try again; until a font is found there
    // are no glyphs and the width is 0.
    if (!KVX_CHECK(font != nullptr))
        return;
    // The metrics below come from the file: read it before they are taken.
    font->load();
    // From here on the member holds the font's factor, the same one GlyphLayout uses, whatever the
    // constructor was given.
    m_lineSpacingFactor = font->lineSpacingFactor();

    GlyphLayout glyphLayout(*font, *this, m_glyphShapes);
    glyphLayout.run(m_text);
    m_lineCount = glyphLayout.lineCount();

    const RBoundingBox box = m_glyphShapes.ComputeBounds();
    // Taken before rotation, so this is the extent along the text and not that of the turned box.
    m_laidOutWidth = box.GetWidth();
    // The glyphs' box is the one just taken unless the alignment or the angle moves them.
    bool movedAfterBox = true;
    // Lines hang down from the position, so middle raises them by half the height and bottom by
    // all of it: a block 10 high moves up 5 or 10. This must precede the rotation, since the shift
    // is along the unrotated y axis.
    if (m_verticalAlignment == VAlignMiddle)
        m_glyphShapes.TranslateAll(RVector(0, box.GetHeight() / 2, 0));
    else if (m_verticalAlignment == VAlignBottom)
        m_glyphShapes.TranslateAll(RVector(0, box.GetHeight(), 0));
    else
        movedAfterBox = false;
    if (std::fabs(m_angle) >= 1e-9) {
        // The pivot is the text position, which therefore stays fixed at any angle.
        m_glyphShapes.RotateAll(m_position, AngleInRadians(m_angle));
        movedAfterBox = true;
    }
    if (!movedAfterBox)
        m_glyphBox = box;
    // Cleared last, so that only a completed layout counts as current.
    m_dirty = false;
}

int RTextBasedData::getLineCount() const
{
    // The count is known only after wrapping, so even this query may trigger a full layout.
    layout();
    return m_lineCount;
}

double RTextBasedData::getLaidOutWidth() const
{
    layout();
    return m_laidOutWidth;
}
