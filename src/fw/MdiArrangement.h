#ifndef KVX_FW_MDIARRANGEMENT_H
#define KVX_FW_MDIARRANGEMENT_H

#include <QList>
#include <QRect>

/// Where the windows of an MDI client go when they are arranged, all inside the client area
/// `area`, whatever their own minimum sizes.
namespace MdiArrangement {

/// `count` rectangles side by side without overlap, together covering `area`: as many rows as
/// the square root of the count allows, the windows in columns of equal width, a column with
/// fewer windows giving them more height. Empty for a count below 1.
QList<QRect> tiled(const QRect& area, int count);

/// `count` rectangles of one size, each `step` pixels right of and below the one before, so
/// that the title bars (`step` high) of those beneath stay in view; at least half the area
/// large, they start again at the top-left corner when the next would leave the area.
QList<QRect> cascaded(const QRect& area, int count, int step);

/// The place of a window shown in its normal size for the first time, the `index`-th (from
/// 0) of the windows in `area`: where one of a few cascaded windows goes (cascaded()), so that
/// it fills the area but for the room of a few title bars and the next window's title bar
/// stands clear of it.
QRect firstNormalPlace(const QRect& area, int index, int step);

/// `place` moved, and shrunk where it is larger, so that it lies inside `area`.
QRect fittedInto(const QRect& area, const QRect& place);

} // namespace MdiArrangement

#endif
