// The entity, tag and colour-name tables of the HTML drawer.
#include "ui/controls/CPPHtmlDrawer.h"

#include <QGuiApplication>
#include <QPalette>

// Fills the drawer's tables of entities, tags and colour names and looks up tags and colours in
// them. The Fill methods pass their lists entry by entry to the Add methods, which write to
// m_entities, m_tags and m_colorNames. Adding a key again replaces its entry, so the later one
// wins. A lookup finds only what was added before it, and text that is not in the table gives 0
// for a tag and the caller's fallback for a colour.
void CPPHtmlDrawer::AddEntity(const QString& entity, const QString& replacement)
{
    m_entities[entity] = replacement;
}

void CPPHtmlDrawer::AddTag(const QString& name, int number, const QString& canonicalName)
{
    m_tags[name] = HtmlTag{number, canonicalName};
}

void CPPHtmlDrawer::AddColorName(const QString& name, ColorRef colour)
{
    m_colorNames[name] = colour;
}

// Finds "/b" under "b" and reports the slash through `closing`. An unknown tag gives 0 and an
// empty canonical name, yet `closing` is set all the same, so the number has to be tested first.
int CPPHtmlDrawer::LookUpTag(const QString& text, QString& canonicalName, bool& closing) const
{
    canonicalName.clear();
    closing = text.startsWith(u'/');
    const auto found = m_tags.find(closing ? text.mid(1) : text);
    if (found == m_tags.end())
        return 0;
    canonicalName = found->second.canonicalName;
    return found->second.number;
}

// A disabled drawer answers with its one disabled colour for known and unknown names alike; not
// even the fallback gets through.
ColorRef CPPHtmlDrawer::LookUpColorName(const QString& name, ColorRef fallback) const
{
    if (!m_enabled)
        return m_disabledColor;
    const auto found = m_colorNames.find(name);
    return found == m_colorNames.end() ? fallback : found->second;
}

void CPPHtmlDrawer::FillEntities()
{
    // The replacements are UTF-16 because the bullet, the euro and the trademark sign lie outside
    // Latin-1. The keys include the ampersand and the semicolon.
    const std::pair<const char*, const char16_t*> entities[] = {
        {"&amp;", u"&"},    {"&bull;", u"\u2022"}, {"&copy;", u"\u00A9"}, {"&euro;", u"\u20AC"},
        {"&gt;", u">"},     {"&iquest;", u"\u00BF"}, {"&lt;", u"<<"},     {"&nbsp;", u" "},
        {"&para;", u"\u00B6"}, {"&pound;", u"\u00A3"}, {"&quot;", u"\""},  {"&reg;", u"\u00AE"},
        {"&trade;", u"\u2122"},
    };
    for (const auto& [entity, replacement] : entities)
        AddEntity(QString::fromLatin1(entity), QString::fromUtf16(replacement));
}

void CPPHtmlDrawer::FillTags()
{
    const struct {
        // Must not be 0, which LookUpTag returns for an unknown tag.
        int number;
        // Names that share the number, separated by exactly one space: a second space would
        // register an empty name. Newline and tab are names here like any other, as only spaces
        // split the list.
        const char* names;
        const char* canonical; ///< nullptr: each name is its own canonical name
    } tags[] = {
        {1, "b", "bold"},
        {2, "i em", "italic"},
        {3, "u", "underline"},
        {4, "s strike", "strikeout"},
        {5, "font", "font"},
        {6, "hr", ""},
        {7, "br \n", ""},
        {8, "t \t", ""},
        {9, "left", "left"},
        {10, "center", "center"},
        {11, "right", "right"},
        {12, "justify", "justify"},
        {13, "baseline", "baseline"},
        {14, "top", "top"},
        {15, "vcenter middle", "vcenter"},
        {16, "bottom", "vcenter"},
        {17, "bmp", ""},
        {18, "icon", ""},
        {19, "ilst", ""},
        {20, "string", ""},
        {21, "body h1 h2 h3 h4 h5 h6 code pre big small sub sup", nullptr},
        {22, "span", "span"},
        {23, "a", "link"},
    };
    // "i em" yields two entries, both with number 2 and canonical name "italic". In the group
    // without a canonical name, "h1" stays "h1", so its members can still be told apart although
    // they share a number.
    for (const auto& tag : tags) {
        for (const QString& name : QString::fromLatin1(tag.names).split(u' '))
            AddTag(name, tag.number, tag.canonical ? QString::fromLatin1(tag.canonical) : name);
    }
}

// Enters the web colours first and the desktop's colours after them. It reads the application's
// palette, so it belongs after the creation of the QGuiApplication.
void CPPHtmlDrawer::FillColorNames()
{
    // The web palette, with one spelling of each grey and darkseagreen as the drawer has
    // always drawn it.
    const QStringList excluded{QStringLiteral("transparent"),   QStringLiteral("darkgrey"),
                               QStringLiteral("darkslategrey"), QStringLiteral("dimgrey"),
                               QStringLiteral("grey"),          QStringLiteral("lightslategrey"),
                               QStringLiteral("slategrey"),     QStringLiteral("lightgray")};
    for (const QString& name : QColor::colorNames()) {
        // An excluded name is unknown to LookUpColorName, which then gives its fallback. Of the
        // greys the "gray" spelling stays, except that "lightgrey" is kept and "lightgray" left
        // out.
        if (!excluded.contains(name))
            AddColorName(name, colorRefOf(QColor::fromString(name)));
    }
    // Replaces the entry that the loop has just made and therefore has to follow it.
    AddColorName(QStringLiteral("darkseagreen"), colorRefOf(QColor(143, 188, 139)));

    // The desktop's colours of the moment, by the roles that play the same parts.
    const QPalette palette = QGuiApplication::palette();
    const struct {
        const char* name;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    } systemColours[] = {
        {"activeborder", QPalette::Active, QPalette::Window},
        {"activecaption", QPalette::Active, QPalette::Highlight},
        {"appworkspace", QPalette::Active, QPalette::Mid},
        {"background", QPalette::Active, QPalette::Dark},
        {"buttonface", QPalette::Active, QPalette::Button},
        {"buttonhighlight", QPalette::Active, QPalette::Light},
        {"buttonshadow", QPalette::Active, QPalette::Dark},
        {"buttontext", QPalette::Active, QPalette::ButtonText},
        {"captiontext", QPalette::Active, QPalette::HighlightedText},
        {"graytext", QPalette::Disabled, QPalette::Text},
        {"highlight", QPalette::Active, QPalette::Highlight},
        {"highlighttext", QPalette::Active, QPalette::HighlightedText},
        {"inactiveborder", QPalette::Inactive, QPalette::Window},
        {"inactivecaption", QPalette::Inactive, QPalette::Highlight},
        {"inactivecaptiontext", QPalette::Inactive, QPalette::HighlightedText},
        {"infobackground", QPalette::Active, QPalette::ToolTipBase},
        {"infotext", QPalette::Active, QPalette::ToolTipText},
        {"menu", QPalette::Active, QPalette::Window},
        {"menutext", QPalette::Active, QPalette::WindowText},
        {"scrollbar", QPalette::Active, QPalette::Midlight},
        {"threeddarkshadow", QPalette::Active, QPalette::Shadow},
        {"threedface", QPalette::Active, QPalette::Button},
        {"threedhighlight", QPalette::Active, QPalette::Light},
        {"threedlightshadow", QPalette::Active, QPalette::Midlight},
        {"threedshadow", QPalette::Active, QPalette::Dark},
        {"window", QPalette::Active, QPalette::Base},
        {"windowframe", QPalette::Active, QPalette::Shadow},
        {"windowtext", QPalette::Active, QPalette::Text},
    };
    // Stores the colours as they are now: a later change of the palette reaches the table only
    // when this method runs again.
    for (const auto& colour : systemColours)
        AddColorName(QString::fromLatin1(colour.name), colorRefOf(palette.color(colour.group, colour.role)));
}
