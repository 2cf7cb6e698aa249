#ifndef KVX_UI_VIEWS_CPICTURESCACHE_H
#define KVX_UI_VIEWS_CPICTURESCACHE_H

#include <QImage>
#include <QString>

#include <map>

class CJpegDrawing;
class QRect;

/// The pictures of one screen sheet already scaled, and turned, to their size on the screen
/// at the current zoom, so that drawing a picture is a single copy. Keys name the picture,
/// its special position and its angle; the sheet empties the cache when the zoom changes.
/// UI thread only.
class CPicturesCache {
public:
    CPicturesCache() = default;
    virtual ~CPicturesCache() = default;
    CPicturesCache(const CPicturesCache&) = delete;
    CPicturesCache& operator=(const CPicturesCache&) = delete;

    /// The bitmap stored under `key`; null when none is.
    const QImage* Select(const QString& key) const;
    /// Makes the bitmap of `picture` for the device rectangle `deviceRect` (its size in
    /// pixels), drawn stretched when `angle` is 0 and turned by `angle` degrees otherwise,
    /// black where the picture leaves it, and stores it under `key`.
    const QImage* Create(
        const QString& key, const QRect& deviceRect, double angle, const CJpegDrawing& picture);
    /// Forgets every bitmap.
    void Clear() { m_bitmaps.clear(); }
    /// The number of bitmaps stored.
    int Count() const { return static_cast<int>(m_bitmaps.size()); }

private:
    std::map<QString, QImage> m_bitmaps;
};

#endif
