/*
 * Keeps decoded JPEG pictures by key and hands out plain pointers to pictures it still owns; a
 * pointer stays good until Load decodes a picture for the same key again, which replaces the old
 * one.
 */
#include "ui/views/CDIBsCache.h"

#include "picture/CJpegDrawing.h"

CDIBsCache::CDIBsCache() = default;

CDIBsCache::~CDIBsCache() = default;

CDIBsCache& CDIBsCache::Instance()
{
    static CDIBsCache cache;
    return cache;
}

const CJpegDrawing* CDIBsCache::Find(const QString& key) const
{
    const auto found = m_pictures.find(key);
    return found == m_pictures.end() ? nullptr : found->second.get();
}

const CJpegDrawing* CDIBsCache::Load(const QString& key, const QString& path)
{
    auto picture = std::make_unique<CJpegDrawing>();
    if (!picture->LoadFile(path))
        return nullptr;
    const CJpegDrawing* loaded = picture.get();
    m_pictures[key] = std::move(picture);
    return loaded;
}
