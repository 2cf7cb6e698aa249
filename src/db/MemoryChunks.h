#ifndef KVX_DB_MEMORYCHUNKS_H
#define KVX_DB_MEMORYCHUNKS_H

#include <cstddef>
#include <memory>

/// Pieces of memory of one size, handed back here when they are freed and taken again by
/// the next user, up to a bound (16 MiB). The rows a recordset reads are kept in them:
/// memory the process has not touched yet costs a page fault per page, which costs many
/// times the copying of the values into it, and the allocator gives the memory of large
/// reads back to the system as soon as they are freed. Thread-safe.
namespace MemoryChunks {

constexpr std::size_t chunkSize = 64 * 1024;

struct Return {
    std::size_t size;
    void operator()(std::byte* chunk) const;
};
using Chunk = std::unique_ptr<std::byte[], Return>;

/// A chunk of at least `size` bytes (chunkSize unless more is asked), aligned for any value.
Chunk take(std::size_t size = chunkSize);

} // namespace MemoryChunks

#endif
