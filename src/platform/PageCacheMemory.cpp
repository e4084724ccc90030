#include "PageCacheMemory.h"

#include <cstdlib>
#include <mutex>

#include <sqlite3.h>

namespace {

// The page size of every document the program writes.
constexpr int kPageSize = 4096;
// Pages held: as many as SQLite's own cache of a connection holds by
// default, through which a check of a document cycles. SQLite links every
// page of this memory into its free list at its start, so all of it is
// touched then and stays resident for the session.
constexpr int kPages = 512;

void handOver()
{
    int header = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header) != SQLITE_OK)
        return;
    // Aligned as SQLite asks (a multiple of 8).
    const int slot = (kPageSize + header + 7) & ~7;
    void *memory = std::malloc(size_t(slot) * kPages);
    if (memory && sqlite3_config(SQLITE_CONFIG_PAGECACHE, memory, slot, kPages) != SQLITE_OK) {
        std::free(memory);
        return;
    }
    // SQLite uses the memory until the program ends.
}

} // namespace

namespace PageCacheMemory {

void provide()
{
    static std::once_flag once;
    std::call_once(once, handOver);
}

} // namespace PageCacheMemory
