#ifndef KVX_UI_CONTROLS_CPPHTMLDRAWER_H
#define KVX_UI_CONTROLS_CPPHTMLDRAWER_H

#include "ui/controls/CPPDrawManager.h"
#include "ui/controls/ColorRef.h"
#include "ui/controls/HtmlImage.h"
#include "ui/controls/HtmlLine.h"
#include "ui/controls/HtmlStyle.h"
#include "ui/controls/HtmlTable.h"

#include <QCursor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QFontMetrics;
class QPainter;
class QWidget;

/// Measures and paints a short text written in a small subset of HTML (the hints of the
/// project tree's tooltip): bold, italic, underline and strike-out, fonts and colours,
/// alignment, style-sheet tags, links, rules, line breaks and tabs, wrapped at `SetMaxWidth`,
/// tables of rows and cells with spans, borders and backgrounds, nested in cells, and images:
/// the program's own pictures (HtmlPictures) and picture files, scaled, masked, with effects
/// and shadows, and cells of picture strips, animated by AdvanceAnimations().
///
/// Every output takes two passes over the same text: MeasureHtml() prepares the text,
/// records its lines and returns the size; DrawHtml() replays the recorded lines into a
/// rectangle at least that large. Each pass leaves the painter's font, pen, background and
/// background mode as it found them. Markup is outside input: malformed or hostile markup
/// is read without a message, and no value in it makes a pass loop endlessly or overflow.
class CPPHtmlDrawer {
public:
    /// One area of the painted text that a link covers.
    struct HtmlLinkArea {
        QRect area; ///< edges included
        int linkKind = 0; ///< 1 "href", 2 "msg"
        int linkNumber = 0; ///< number of the link in the pass
        QString linkTarget;
    };
    /// One animated image strip.
    struct HtmlAnimation {
        int frame = 0;
        int frameCount = 0;
        int ticks = 0;
        int speed = 0; ///< ticks per frame
    };
    /// A tag of the tag table: its number and canonical name (empty for an object tag).
    struct HtmlTag {
        int number = 0;
        QString canonicalName;
    };

    CPPHtmlDrawer();
    virtual ~CPPHtmlDrawer();
    CPPHtmlDrawer(const CPPHtmlDrawer&) = delete;
    CPPHtmlDrawer& operator=(const CPPHtmlDrawer&) = delete;

    // Entries.
    /// Prepares `text` and measures it with `painter`'s device; keeps the text for DrawHtml().
    /// An empty text gives (0, 0); a layout of no size gives (1, 1) and empties the kept text.
    /// The width is at most the maximum width, when one is set; both sides are one larger than
    /// the layout.
    QSize MeasureHtml(QPainter& painter, const QString& text);
    /// Paints the text of the last MeasureHtml() into `rect`; nothing when that text is empty.
    void DrawHtml(QPainter& painter, const QRect& rect);
    /// Width at which lines wrap, in pixels; 0 (the default) never wraps.
    void SetMaxWidth(int maxWidth) { m_maxWidth = maxWidth; }
    int GetMaxWidth() const { return m_maxWidth; }
    /// Line feeds become line breaks and tabs tab stops (the only setting).
    void SetNewlinesAsTags() { m_newlinesAsTags = true; }
    CPPDrawManager& GetDrawManager() { return m_drawManager; }

    // Tables.
    void AddEntity(const QString& entity, const QString& replacement);
    void AddTag(const QString& name, int number, const QString& canonicalName);
    void AddColorName(const QString& name, ColorRef colour);
    /// The number of the tag `text` names (0 for none), its canonical name, and whether the
    /// text starts with "/" (a closing tag). Names are compared exactly.
    int LookUpTag(const QString& text, QString& canonicalName, bool& closing) const;
    /// The colour named `name` (exactly), `fallback` when there is none; the disabled colour
    /// while colours are disabled.
    ColorRef LookUpColorName(const QString& name, ColorRef fallback) const;
    /// With false, every colour that markup or style texts name becomes the disabled colour.
    void EnableColors(bool enable) { m_enabled = enable; }
    void SetDisabledColor(ColorRef colour) { m_disabledColor = colour; }
    /// Replaces the entities of the text (in the order of their names, so "&amp;" first),
    /// removes carriage returns, and turns line feeds into "<br>" and tabs into "<t>".
    void PrepareText();
    /// The prepared text of the last MeasureHtml().
    const QString& GetHtmlText() const { return m_htmlText; }

    // Style sheets.
    /// Replaces the style sheet with the rules of `text` ("selector { declarations }"); a null
    /// text loads the default sheet.
    void SetStyleSheet(const QString& text);
    void LoadDefaultStyleSheet();
    const QString& GetStyleSheetText() const { return m_styleSheetText; }
    /// The declarations stored for `selector` (compared in lower case); none when absent.
    std::optional<QString> FindStyle(const QString& selector) const;
    void AddStyle(const QString& selector, const QString& styleText);
    /// Applies every declaration of `styleText` to `style`.
    void ApplyStyleText(const QString& styleText, HtmlStyle& style) const;
    /// Applies the rule of `selector`; nothing when there is none.
    void ApplyNamedStyle(const QString& selector, HtmlStyle& style) const;
    /// The current style back to its defaults (its width and height kept).
    void ResetStyle();
    const HtmlStyle& GetCurrentStyle() const { return m_curStyle; }
    /// A length in pixels: "px", "em", "ex", "in", "cm", "mm", "pt", "pc" or a percentage of
    /// `current`; an empty value gives `current`. In font-size mode a plain number from 1 to 7
    /// is an HTML font size (8, 10, 12, 14, 18, 24, 36 px).
    int ParseLength(const QString& value, int current, bool fontSizeMode) const;
    /// "#rrggbb", a number taken as the colour value itself, or a colour name.
    ColorRef ParseColor(const QString& value, ColorRef current) const;
    /// A colour that markup or a style text names: ParseColor(), or the disabled colour while
    /// colours are disabled.
    ColorRef ParseNamedColor(const QString& value, ColorRef current) const;
    /// A text background: "transparent" (or disabled colours) makes it transparent, a colour
    /// opaque in that colour.
    void ParseBackground(const QString& value, HtmlStyle& style) const;
    /// "thin", "medium", "thick" relative to `current`, else a length.
    int ParseBorderWidth(const QString& value, int current) const;

    // Tables.
    /// The (colspan, rowspan) of a table, row or cell tag's parameter text (each 1 to 1000),
    /// and its other attributes applied to `style`; `table` for the table's own tag. An empty
    /// text gives (1, 1) and changes nothing.
    std::pair<int, int> ParseTableAttributes(const QString& parameters, HtmlStyle& style, bool table) const;
    /// The (columns, rows) of a table text: its rows, and the widest row's column spans added up
    /// (at most 1000); row spans are not counted.
    QSize CountTableCells(const QString& table) const;
    /// A background effect: a name of CPPDrawManager::Background in lower case ("3hgradient"
    /// and "3vgradient" for the three-colour ones, "transparent" -1), else a number; an empty
    /// value gives `current`.
    int ParseBackgroundEffect(const QString& value, int current) const;
    /// Tiles the picture that `source` names ("idres:" and the number of one of the program's
    /// own pictures, or "file:" and a path) over `rect`; nothing while colours are disabled or
    /// for a source that names no picture.
    void DrawBackgroundImage(QPainter& painter, const QRect& rect, const QString& source);
    /// The layouts of the last MeasureHtml()'s tables, in the order their tags start.
    const std::vector<HtmlTable>& GetTables() const { return m_tables; }

    // Images.
    /// Applies the attributes of an image tag's parameter text to `image`.
    void ParseImageAttributes(const QString& parameters, HtmlImage& image) const;
    /// The effect flags of image style letters: "g" grey, "d" darker, "l" lighter, "s" the
    /// shadow of the image-shadow settings (none while both its offsets are 0).
    int ParseImageStyle(const QString& letters) const;
    /// The image-shadow settings back to their defaults: a soft shadow 4 pixels to the right
    /// and below, blurred over 7 x 7, grey.
    void SetImageShadow();

    // Links and animation.
    /// The index of the first link area that holds `point`, or -1.
    int HitTestLink(const QPoint& point) const;
    /// Opens the target of an "href" link area, hands that of a "msg" one to the message
    /// notification; nothing for an empty target.
    void ActivateLink(int index);
    void ClickAt(const QPoint& point);
    /// Follows the link under `point`: notifies a change of the link under the mouse (its
    /// number, or -2 when it leaves every link). True when the hand cursor applies (a link
    /// with a target); `widget`, when given, then shows it and otherwise its own cursor.
    bool UpdateLinkCursor(const QPoint& point, QWidget* widget = nullptr);
    /// Called with the new link number (-2 for none) whenever the link under the mouse changes.
    void SetHotLinkNotify(std::function<void(int)> notify) { m_hotLinkNotify = std::move(notify); }
    /// Called with the target of a clicked "msg" link.
    void SetMsgLinkNotify(std::function<void(const QString&)> notify) { m_msgLinkNotify = std::move(notify); }
    /// Asks the desktop to open `target`; false when it cannot.
    static bool OpenLink(const QString& target);
    /// One timer tick: true when some strip showed its next frame.
    bool AdvanceAnimations();
    int GetHotLink() const { return m_hotLink; }
    const std::vector<HtmlLinkArea>& GetLinkAreas() const { return m_linkAreas; }
    const std::vector<HtmlLine>& GetLines() const { return m_lines; }
    void LoadHandCursor();
    const std::optional<QCursor>& GetHandCursor() const { return m_handCursor; }

protected:
    /// One record per animated image strip of the measured text.
    std::vector<HtmlAnimation> m_animations;
    HtmlImageShadow m_imageShadow;

private:
    /// The pen and line state of the flow being laid out.
    struct FlowState {
        QPoint pen; ///< y is the top of the open line
        int lineStart = 0; ///< x at which the open line started
        int restWidth = 0; ///< draw pass: width of the open line not yet drawn
        int restBreaks = 0; ///< draw pass: blanks of the open line not yet drawn
    };

    /// Where the draw pass puts a table's cells: the left edge of each column, the top of each
    /// row, and one past the last.
    struct CellGrid {
        std::vector<int> columnLefts;
        std::vector<int> rowTops;
    };

    void FillEntities();
    void FillTags();
    void FillColorNames();

    // Markup.
    QSize RenderMarkup(QRect rect);
    /// Renders the flows of `text` and the tables between them, one below the other from the
    /// top of `rect`; returns the widest one's width and their heights added up.
    QSize RenderBlocks(const QString& text, QRect rect);
    QSize RenderFlow(QString flow, const QRect& rect);
    QSize DrawTable(const QString& table, const QRect& rect);
    void DrawTableRow(const QString& row, const CellGrid& grid, HtmlTable& table, int rowIndex);
    void DrawTableCell(const QString& text, const QRect& rect, HtmlTableCell& cell);
    void PaintTableBox(const QRect& rect, const HtmlStyle& style, bool sunk);
    size_t OpenTableElement(const QString& tagName);
    void CloseTableElement(size_t depth);
    void HandleTag(const QString& name, const QString& parameters, QSize& size);
    void ApplyContainerTag(int number, const QString& parameters);
    void ApplyFontAttributes(const QString& parameters);
    void ApplyLinkTag(const QString& parameters);
    bool PushOrPopStyle(bool closing);
    void SelectStyleFont();
    QFontMetrics Metrics() const;

    // Layout.
    int BeginLine(int x);
    void EndLine(int count, QSize& size);
    int PlaceTextVertically(int top, int height);
    int PlaceObjectVertically(int top, int height);
    void AdvanceTabs(int count);
    void RecordLinkArea(int left, int top, int right, int bottom);
    void PlaceText(QString run, QSize& size);
    QString CutToFit(QString& run, int available, int& width) const;
    void PlaceRule(const QString& parameters);
    void PlaceString(const QString& parameters);
    /// Places the image of tag `number` ("bmp", "icon" or "ilst"); an image that cannot be
    /// loaded takes no room.
    void PlaceImage(int number, const QString& parameters, QSize& size);
    /// Paints on a copy of what lies under `area`, which then goes back in place.
    void PaintImage(const QRect& area, const std::function<void(QImage&)>& paint);
    void DrawRun(const QString& piece, int left, int y, int width, int height);
    int TextWidth(const QString& text) const;
    void SetTextJustification(int extra, int breaks);
    int JustificationOf(int breaks) const;
    int Right() const { return m_drawRect.x() + m_drawRect.width(); }

    std::function<void(int)> m_hotLinkNotify;
    std::function<void(const QString&)> m_msgLinkNotify;
    HtmlStyle m_curStyle;
    HtmlLine m_curLine;
    CPPDrawManager m_drawManager;
    std::optional<QCursor> m_handCursor;
    bool m_enabled = true;
    ColorRef m_disabledColor = 0;
    QRect m_drawRect;
    QPainter* m_painter = nullptr; ///< target of the pass running; not owned
    QString m_htmlText;
    bool m_measuring = true;
    int m_tabSize = 32;
    int m_maxWidth = 0;
    int m_lineIndex = 0;
    int m_hotLink = -2;
    int m_linkCounter = -1;
    int m_animCounter = -1;
    int m_tableCounter = -1;
    bool m_newlinesAsTags = true;
    QFont m_font; ///< built from the current style
    int m_justifyExtra = 0; ///< draw pass: pixels spread over the blanks of the next pieces
    int m_justifyBreaks = 0;
    FlowState m_flow;
    QString m_styleSheetText;
    std::vector<HtmlLine> m_lines;
    std::vector<HtmlStyle> m_styleStack;
    std::vector<HtmlLinkArea> m_linkAreas;
    std::vector<HtmlTable> m_tables;
    std::map<QString, ColorRef> m_colorNames;
    std::map<QString, QString> m_styleSheet;
    std::map<QString, QString> m_entities;
    std::map<QString, HtmlTag> m_tags;
};

#endif
