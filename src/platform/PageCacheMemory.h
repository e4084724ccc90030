#pragma once

// The memory in which SQLite caches the pages of the documents it reads and
// writes, allocated once for the session and handed to SQLite before its
// first use. SQLite takes a page's memory from it and puts it back at once
// when it drops the page, so the pages touched by one save are those the
// next one uses: made with the C library, the cache of every save and check
// would be fresh memory, given back to the system in between. Pages beyond
// it come from the C library.
namespace PageCacheMemory {

// Pages held: those of a document being built for a save, through which a
// check of a document opened to be written also cycles. SQLite links every
// page of this memory into its free list at its start, so all of it is
// touched then and stays resident for the session: no more is kept than a
// save uses.
inline constexpr int kPages = 32;

// Hands the memory to SQLite, and turns off SQLite's count of the memory it
// takes (a lock shared by every thread at each allocation); does nothing
// after the first call, or when SQLite has already been started by other
// code.
void provide();

} // namespace PageCacheMemory
