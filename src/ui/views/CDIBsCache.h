#ifndef KVX_UI_VIEWS_CDIBSCACHE_H
#define KVX_UI_VIEWS_CDIBSCACHE_H

#include <QString>

#include <map>
#include <memory>

class CJpegDrawing;

/// The decoded pictures of the packing-plan sheets, kept for the whole run and shared by
/// every sheet of every project, so that each picture file is decoded once. UI thread only.
class CDIBsCache {
public:
    CDIBsCache();
    virtual ~CDIBsCache();
    CDIBsCache(const CDIBsCache&) = delete;
    CDIBsCache& operator=(const CDIBsCache&) = delete;

    /// The application's one cache.
    static CDIBsCache& Instance();

    /// The picture stored under `key`; null when none is.
    const CJpegDrawing* Find(const QString& key) const;
    /// Decodes the JPEG file `path` and stores it under `key`; null, storing nothing, when the
    /// file cannot be read or decoded.
    const CJpegDrawing* Load(const QString& key, const QString& path);
    /// The number of pictures stored.
    int Count() const { return static_cast<int>(m_pictures.size()); }

private:
    std::map<QString, std::unique_ptr<CJpegDrawing>> m_pictures;
};

#endif
