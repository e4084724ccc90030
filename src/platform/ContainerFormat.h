#pragma once

// What every container of board and card documents holds, for the code that
// writes it through SQLite and the code that reads its file directly.
namespace ContainerFormat {

// One row of the schema: sqlite_schema lists exactly these, in any order.
struct SchemaRow {
    const char *type;
    const char *name;
    const char *table;
    const char *sql; // nullptr for the indexes SQLite makes itself
};
inline constexpr SchemaRow kSchema[] = {
    {"table", "member", "member", "CREATE TABLE member(name TEXT PRIMARY KEY, data BLOB NOT NULL)"},
    {"table", "meta", "meta", "CREATE TABLE meta(key TEXT PRIMARY KEY, value BLOB)"},
    {"index", "sqlite_autoindex_member_1", "member", nullptr},
    {"index", "sqlite_autoindex_meta_1", "meta", nullptr},
};

// The size of the pages of every container the program writes.
inline constexpr int kPageSize = 4096;

// The largest member a document may hold: far above any board or card
// document, far below what would exhaust the memory of a reader.
inline constexpr int kMaxMemberBytes = 256 * 1024 * 1024;

// The longest member name a container of ours holds: the program's names
// are a word long, so a longer one was not written by it, and the direct
// reader leaves the file to SQLite without copying the name.
inline constexpr int kMaxNameBytes = 64;

// The most members a container may hold for its file to be read straight
// from its bytes: a document of ours holds fewer than ten, so a file with
// more was not written by this program and is left to SQLite.
inline constexpr int kMaxMembers = 1024;

// Documents up to this size are read into memory whole to be read; a larger
// file, far larger than any board or card document, is read through a
// mapping of it, so that no allocation grows with what a file claims to be.
inline constexpr long long kMaxImageBytes = 1024LL * 1024 * 1024;

} // namespace ContainerFormat
