// The HTML drawer's images: the attributes of the image tags, their place in a flow and their
// painting, the image shadow, and the tiled background picture of a table.
#include "ui/controls/CPPHtmlDrawer.h"

#include "ui/controls/HtmlNumbers_p.h"
#include "ui/controls/HtmlPictures.h"
#include "ui/controls/HtmlTextScanning.h"

#include <QPainter>

#include <algorithm>

using namespace HtmlNumbers;

namespace {

// PlaceImage() tells the image tags apart by these two numbers and lays out any other number as a
// picture strip.
constexpr int kBitmapTag = 17;
constexpr int kIconTag = 18;
/// The desktop's icon size, of which an icon's percentages are taken.
constexpr int kIconSize = 32;
/// Images are drawn at most this many pixels wide and high: no markup makes a tip allocate more.
constexpr int kImageSideLimit = 2048;
// The mask colour that bitmaps and strips start with before their attributes are read.
constexpr ColorRef kMagenta = 0xFF00FF;

/// A drawn side: `value` percent of `natural`, or `value` pixels.
int drawnSide(int value, bool percent, int natural)
{
    // 50 percent of a natural 64 gives 32; 3000 pixels are cut to 2048 and a negative size becomes
    // 0. The clamp works in 64 bits, before the result is narrowed to int.
    return std::clamp<std::int64_t>(percent ? mulDiv(natural, value, 100) : value, 0, kImageSideLimit);
}

/// The cell of a strip: the attributes, a square of the picture's smaller side when both are
/// 0, the other side when one is.
QSize stripCell(const HtmlImage& image, const QSize& picture)
{
    // A 96 x 16 picture without cell attributes is thus read as six cells of 16 x 16.
    if (image.cellWidth == 0 && image.cellHeight == 0)
        return QSize(std::min(picture.width(), picture.height()), std::min(picture.width(), picture.height()));
    if (image.cellWidth == 0)
        return QSize(image.cellHeight, image.cellHeight);
    if (image.cellHeight == 0)
        return QSize(image.cellWidth, image.cellWidth);
    // Negative sides pass through here; PlaceImage() rejects them before it divides by the cell
    // size.
    return QSize(image.cellWidth, image.cellHeight);
}

/// The picture an image tag names: one of the program's own, else a file. Pictures of other
/// modules and raw handles name nothing on this desktop.
QImage imageSource(const HtmlImage& image)
{
    if (image.resourceId != 0)
        return HtmlPictures::Resource(image.resourceId);
    return HtmlPictures::FromFile(image.imageFile);
}

} // namespace

void CPPHtmlDrawer::SetImageShadow()
{
    m_imageShadow = HtmlImageShadow();
    const int grey = int(mulDiv(255, 50, 100));
    // The same value goes into all three channels, which makes the colour a neutral grey.
    m_imageShadow.shadowColor = ColorRef(grey) | ColorRef(grey) << 8 | ColorRef(grey) << 16;
}

void CPPHtmlDrawer::ParseImageAttributes(const QString& parameters, HtmlImage& image) const
{
    // These attributes share one path: each is read as a length relative to the value already in
    // its field, so an empty value leaves the field as it was.
    static const std::pair<const char16_t*, int HtmlImage::*> numbers[] = {
        {u"index", &HtmlImage::imageIndex},  {u"idres", &HtmlImage::resourceId}, {u"iddll", &HtmlImage::moduleResourceId},
        {u"handle", &HtmlImage::imageHandle}, {u"cx", &HtmlImage::cellWidth},     {u"cy", &HtmlImage::cellHeight},
        {u"speed", &HtmlImage::animSpeed},
    };
    qsizetype pos = 0;
    while (pos < parameters.size()) {
        QString attribute;
        const QString value = NextAttribute(parameters, pos, attribute);
        const auto number = std::find_if(std::begin(numbers), std::end(numbers),
                                         [&](const auto& entry) { return attribute == QStringView(entry.first); });
        if (number != std::end(numbers)) {
            image.*(number->second) = ParseLength(value, image.*(number->second), false);
        } else if (attribute == u"width") {
            // ParseLength() returns a bare number, so the percent sign is noted separately;
            // drawnSide() needs it to choose between a share of the natural side and plain pixels.
            image.widthIsPercent = value.endsWith(u'%') ? 1 : 0;
            image.imageWidth = ParseLength(value, image.imageWidth, false);
        } else if (attribute == u"height") {
            image.heightIsPercent = value.endsWith(u'%') ? 1 : 0;
            image.imageHeight = ParseLength(value, image.imageHeight, false);
        } else if (attribute == u"mask") {
            image.maskColor = ParseColor(value, image.maskColor);
            image.useMask = 1;
        } else if (attribute == u"style") {
            image.imageStyle = ParseImageStyle(value);
            // "style" also sets the look under the mouse, so a "hotstyle" has an effect only when
            // it comes after "style" in the tag.
            image.hotImageStyle = image.imageStyle;
        } else if (attribute == u"hotstyle") {
            image.hotImageStyle = ParseImageStyle(value);
        } else if (attribute == u"file") {
            if (!value.isEmpty())
                image.imageFile = value;
        } else if (attribute == u"srcdll") {
            if (!value.isEmpty())
                image.sourceDll = value;
        }
    }
}

int CPPHtmlDrawer::ParseImageStyle(const QString& letters) const
{
    int flags = 0;
    // Letters add up in any order and unknown ones are ignored: "gs" with a soft shadow gives
    // 0x0001 | 0x0200 = 0x0201.
    for (const QChar letter : letters) {
        if (letter == u'd')
            flags |= CPPDrawManager::DarkerEffect;
        else if (letter == u'g')
            flags |= CPPDrawManager::GreyEffect;
        else if (letter == u'l')
            flags |= CPPDrawManager::LighterEffect;
        else if (letter == u's' && (m_imageShadow.shadowOffsetX != 0 || m_imageShadow.shadowOffsetY != 0))
            flags |= m_imageShadow.shadowGradient ? CPPDrawManager::SoftShadowEffect : CPPDrawManager::HardShadowEffect;
    }
    return flags;
}

void CPPHtmlDrawer::DrawBackgroundImage(QPainter& painter, const QRect& rect, const QString& source)
{
    // "file:" and a single character already make six.
    if (!m_enabled || source.size() < 6)
        return;
    qsizetype pos = 0;
    if (!SkipToWord(source, pos))
        return;
    const qsizetype kindStart = pos;
    if (FindAnyOf(source, pos, QStringLiteral(" :")).isNull())
        return;
    // The search has moved pos to the separator: for "idres:12" it stops at 5, which leaves
    // "idres" as the kind.
    const QString kind = source.mid(kindStart, pos - kindStart);
    const QString value = ReadPropertyValue(source, pos, QStringLiteral(";"));
    QImage tile;
    if (kind == u"idres")
        tile = HtmlPictures::Resource(int(std::clamp<std::int64_t>(leadingNumber(value), 0, kHtmlLengthLimit)));
    else if (kind == u"file")
        tile = HtmlPictures::FromFile(value);
    // An unknown kind arrives here with a null tile, so TileCopy() has to accept one.
    CPPDrawManager::TileCopy(painter, rect, tile);
}

// Runs once per image tag in each pass. Both passes must take the same early returns and line
// breaks, or the drawn images no longer match the measured lines and animation records.
void CPPHtmlDrawer::PlaceImage(int number, const QString& parameters, QSize& size)
{
    HtmlImage image;
    if (number != kIconTag)
        image.maskColor = kMagenta;
    ParseImageAttributes(parameters, image);
    QImage picture = imageSource(image);
    if (picture.isNull())
        return;
    QSize drawn;
    QSize cell;
    int frame = -1;
    if (number == kIconTag) {
        // An icon is loaded at the size asked for and then takes the size it has.
        picture = picture.scaled(drawnSide(image.imageWidth, image.widthIsPercent, kIconSize),
                                 drawnSide(image.imageHeight, image.heightIsPercent, kIconSize),
                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (picture.isNull())
            return;
        drawn = picture.size();
    } else if (number == kBitmapTag) {
        drawn = QSize(drawnSide(image.imageWidth, image.widthIsPercent, picture.width()),
                      drawnSide(image.imageHeight, image.heightIsPercent, picture.height()));
    } else {
        cell = stripCell(image, picture.size());
        if (cell.width() <= 0 || cell.height() <= 0)
            return;
        // Whole cells only: a picture of 100 x 32 with cells of 32 x 32 has three, and the 4
        // columns of pixels left over are ignored. Valid indexes are then 0 to 2.
        const int cells = (picture.width() / cell.width()) * (picture.height() / cell.height());
        frame = image.imageIndex;
        if (frame < 0 || frame >= cells)
            return;
        if (image.animSpeed != 0) {
            if (m_measuring) {
                // The record starts at the tag's own index, and AdvanceAnimations() moves it on
                // between draws.
                m_animations.push_back(HtmlAnimation{frame, cells, 0, image.animSpeed});
            } else if (size_t(++m_animCounter) < m_animations.size()) {
                // Strips are matched to their records by order alone, so m_animCounter must be
                // back at -1 when a draw pass starts. The picture is fetched anew in each pass;
                // the clamp keeps the frame inside the one at hand.
                frame = std::clamp(m_animations[size_t(m_animCounter)].frame, 0, cells - 1);
            }
        }
        drawn = QSize(drawnSide(image.imageWidth, image.widthIsPercent, cell.width()),
                      drawnSide(image.imageHeight, image.heightIsPercent, cell.height()));
    }

    const bool shadow = HasImageShadow(image);
    QSize box = drawn;
    // The shadow's offset takes room in the line: 32 x 32 with a shadow 4 right and 4 below needs
    // 36 x 36. The blur adds nothing, and an empty picture gets no room for a shadow.
    if (shadow && !drawn.isEmpty())
        box += QSize(m_imageShadow.shadowOffsetX, m_imageShadow.shadowOffsetY);
    // With the right edge at 200 and the pen at 180, a box 32 wide starts a new line. This is
    // tried once; a box wider than the whole line is then placed anyway.
    if (m_maxWidth != 0 && box.width() > Right() - m_flow.pen.x() && m_drawRect.width() != 0) {
        m_curLine.justify = 1;
        EndLine(1, size);
    }
    // This follows the possible line break, so alignment and remaining width are booked on the
    // line that really holds the image.
    if (m_measuring)
        m_curLine.lineAlign = m_curStyle.horzAlign;
    else
        m_flow.restWidth -= box.width();
    // A strip counts its shadow in the height it asks for, a bitmap or icon only the picture
    // itself.
    const int y = PlaceObjectVertically(m_flow.pen.y(), frame >= 0 ? box.height() : drawn.height());
    if (!m_measuring && !drawn.isEmpty()) {
        RecordLinkArea(m_flow.pen.x(), y, m_flow.pen.x() + box.width(), y + box.height());
        // The hot look applies while the link around the image has the number that
        // UpdateLinkCursor() last stored in m_hotLink.
        unsigned flags = unsigned(m_curStyle.linkKind != 0 && m_linkCounter == m_hotLink ? image.hotImageStyle
                                                                                          : image.imageStyle);
        // The mask keeps the shadow and negative flags and drops grey, darker and lighter, so
        // 0x0201 becomes 0x0208.
        if (!m_enabled)
            flags = (flags & 0xFF00) | CPPDrawManager::OneColourEffect;
        // An icon is painted without a mask even when its tag names a mask colour.
        const bool useMask = number != kIconTag && image.useMask != 0;
        // The target holds just the box, shadow included, so the picture goes to (0, 0) in it.
        // PaintImage() calls the function before it returns, which is why capturing locals by
        // reference works.
        PaintImage(QRect(QPoint(m_flow.pen.x(), y), box), [&](QImage& target) {
            const QColor mask = colorFromColorRef(image.maskColor);
            // With colours disabled, the picture's single colour and its shadow both use the
            // disabled colour.
            const QColor colour = colorFromColorRef(m_enabled ? m_imageShadow.shadowColor : m_disabledColor);
            const HtmlImageShadow& s = m_imageShadow;
            if (frame >= 0)
                m_drawManager.PaintStripCell(target, 0, 0, drawn.width(), drawn.height(), picture, frame, cell.width(),
                                             cell.height(), useMask, mask, flags, shadow, s.shadowOffsetX,
                                             s.shadowOffsetY, s.shadowBlurX, s.shadowBlurY, colour);
            else
                m_drawManager.PaintBitmap(target, 0, 0, drawn.width(), drawn.height(), picture, useMask, mask, flags,
                                          shadow, s.shadowOffsetX, s.shadowOffsetY, s.shadowBlurX, s.shadowBlurY,
                                          colour);
        });
    }
    // The pen moves in both passes, also past an image that was not painted because one side is 0.
    m_flow.pen.setX(addClamped(m_flow.pen.x(), box.width()));
}

void CPPHtmlDrawer::PaintImage(const QRect& area, const std::function<void(QImage&)>& paint)
{
    // The draw manager combines pictures with the pixels under them: it works on a copy of
    // what the painter's picture holds there, which then goes back in place. Other devices
    // get the picture combined with white.
    QPainter& painter = *m_painter;
    const QTransform transform = painter.deviceTransform();
    QImage under;
    // Copying pixels one to one works only while the painter does no more than shift: under a
    // shift of (10, 20), an area at (5, 5) is read from (15, 25). A scaled or rotated painter
    // takes the white ground below. The device type is tested first because the cast depends on
    // it.
    if (painter.device()->devType() == QInternal::Image && transform.type() <= QTransform::TxTranslate)
        under = static_cast<const QImage*>(painter.device())->copy(transform.mapRect(area));
    if (under.isNull()) {
        under = QImage(area.size(), QImage::Format_ARGB32);
        under.fill(Qt::white);
    }
    // The image's own format may differ, while the draw manager works on 0xAARRGGBB pixels.
    under = under.convertToFormat(QImage::Format_ARGB32);
    paint(under);
    // Drawn in the painter's own coordinates, not the mapped ones, since the painter applies its
    // shift again here.
    painter.drawImage(area.topLeft(), under);
}
