/*
 * Keeps freed chunks in one pool for the whole process, guarded by a mutex: take hands them out
 * again, and the deleter of each Chunk brings them back.
 */
#include "db/MemoryChunks.h"

#include <mutex>
#include <vector>

namespace MemoryChunks {

namespace {

constexpr std::size_t maxKept = 256;

struct Kept {
    std::mutex mutex;
    std::vector<std::byte*> chunks;
};

Kept& kept()
{
    // Never destroyed: chunks may come back while the program ends.
    static Kept* const instance = new Kept;
    return *instance;
}

} // namespace

void Return::operator()(std::byte* chunk) const
{
    // Larger pieces bypass the pool, so every pooled chunk has exactly chunkSize bytes and take
    // can hand out whichever is last.
    if (size == chunkSize) {
        Kept& pool = kept();
        const std::lock_guard lock(pool.mutex);
        if (pool.chunks.size() < maxKept) {
            pool.chunks.push_back(chunk);
            return;
        }
    }
    delete[] chunk;
}

Chunk take(std::size_t size)
{
    if (size <= chunkSize) {
        Kept& pool = kept();
        const std::lock_guard lock(pool.mutex);
        if (!pool.chunks.empty()) {
            std::byte* chunk = pool.chunks.back();
            pool.chunks.pop_back();
            return Chunk(chunk, Return{chunkSize});
        }
        // Rounded up so that the deleter recognises the chunk as one to keep.
        size = chunkSize;
    }
    return Chunk(new std::byte[size], Return{size});
}

} // namespace MemoryChunks
