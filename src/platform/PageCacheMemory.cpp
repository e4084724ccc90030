#include "PageCacheMemory.h"

#include "ContainerFormat.h"

#include <cstdlib>
#include <mutex>

#include <sqlite3.h>

namespace {

void handOver()
{
    // SQLite counts no memory it takes: the count is one lock for every
    // thread, taken at each of its allocations, which the readers of a walk
    // would queue on. Nothing in the program asks for that count.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    int header = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header) != SQLITE_OK)
        return;
    // Aligned as SQLite asks (a multiple of 8).
    const int slot = (ContainerFormat::kPageSize + header + 7) & ~7;
    void *memory = std::malloc(size_t(slot) * PageCacheMemory::kPages);
    if (memory && sqlite3_config(SQLITE_CONFIG_PAGECACHE, memory, slot, PageCacheMemory::kPages) != SQLITE_OK) {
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
