#ifndef KVX_CAD_TEXT_RFONT_H
#define KVX_CAD_TEXT_RFONT_H

#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RShapeContainer.h"
#include "cad/shapes/RVector.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// A stroke font file (".cxf"): 8-bit text, LF or CR LF line ends.
//
//     #LetterSpacing: 3          header line "#key: value" (keys compared in lower case)
//     [A]                        glyph header: the key is one character, or
//     [00E9] e acute             four or more characters up to "]", kept in upper case
//     L 0,0,4.5,9                line from (0, 0) to (4.5, 9)
//     A 4.5,4.5,4.5,0,180        arc: centre, radius, start and end angle in degrees
//     AR 4.5,4.5,4.5,180,0       the same, clockwise
//                                an empty line ends the glyph
//
// Units: a glyph 9 units high is as high as the text; the baseline is y = 0.

/// One stroke font. The file is read on the first glyph request, once, from whichever thread
/// asks first; afterwards the font is only read.
class RFont {
public:
    using GlyphMap = std::map<std::string, std::shared_ptr<RShapeContainer>>;

    /// Stores the path of the font file; reads nothing.
    explicit RFont(std::string fileName);
    virtual ~RFont();
    RFont(const RFont&) = delete;
    RFont& operator=(const RFont&) = delete;

    /// Reads the file unless that has been done. False for an empty file name or a file that
    /// cannot be opened (then "RFont::load: Cannot open font file: <path>" goes to stderr and
    /// the next call tries again). Safe to call from several threads at once.
    bool load();
    /// Fills the font from the contents of a font file instead of the file, unless the font
    /// is loaded already; true once the font is loaded.
    bool loadFromText(std::string_view text);

    /// Appends clones of the glyph's shapes, moved by `offset`, to `target` and returns the
    /// glyph's box in font units before the offset. Loads the font first when needed. A key
    /// the font lacks reports a failed check, adds nothing and returns the invalid box.
    RBoundingBox addGlyph(const std::string& key, RShapeContainer& target, const RVector& offset);

    bool isLoaded() const { return m_loaded.load(std::memory_order_acquire); }
    const std::string& fileName() const { return m_fileName; }
    // The fields below are complete once the font is loaded.
    const GlyphMap& glyphs() const { return m_glyphs; }
    bool hasGlyph(const std::string& key) const { return m_glyphs.count(key) != 0; }
    const std::string& encoding() const { return m_encoding; }
    const std::vector<std::string>& names() const { return m_names; }
    const std::vector<std::string>& authors() const { return m_authors; }
    double letterSpacing() const { return m_letterSpacing; }
    double wordSpacing() const { return m_wordSpacing; }
    double lineSpacingFactor() const { return m_lineSpacingFactor; }

private:
    void parse(std::string_view text);
    void applyHeaderLine(std::string_view line);

    GlyphMap m_glyphs;
    std::string m_fileName;
    std::string m_encoding;
    std::vector<std::string> m_names;
    std::vector<std::string> m_authors;
    std::atomic<bool> m_loaded{false};
    std::mutex m_loadMutex;
    double m_letterSpacing = 3.0;
    double m_wordSpacing = 6.75;
    double m_lineSpacingFactor = 1.0;
};

/// Splits `text` at `separator`: every piece before a separator is trimmed of white space and
/// kept when not empty; the last piece is kept untrimmed when not empty.
/// `SplitAtChar(',', ", 1, 2,,3 ")` gives "1", "2", "3 ".
std::vector<std::string> SplitAtChar(char separator, std::string_view text);

#endif
