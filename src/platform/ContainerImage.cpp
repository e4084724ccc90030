#include "ContainerImage.h"

#include "ContainerFormat.h"
#include "MemberBuffers.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

constexpr qint64 kHeaderSize = 100;
const char kMagic[] = "SQLite format 3";
// SQLite's own limit on the depth of a tree: a deeper one is damaged.
constexpr int kMaxDepth = 20;
constexpr unsigned char kIndexInterior = 2;
constexpr unsigned char kTableInterior = 5;
constexpr unsigned char kIndexLeaf = 10;
constexpr unsigned char kTableLeaf = 13;
// A record with more columns than any table of ours is not one of ours.
constexpr int kMaxColumns = 8;
// The rows of the schema that the member table and its index stand in.
constexpr int kMemberTable = 0;
constexpr int kMemberIndex = 2;
static_assert(std::string_view(ContainerFormat::kSchema[kMemberTable].name) == "member");
static_assert(std::string_view(ContainerFormat::kSchema[kMemberIndex].name) == "sqlite_autoindex_member_1");

quint32 be16(const unsigned char *p)
{
    return (quint32(p[0]) << 8) | p[1];
}

quint32 be32(const unsigned char *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

// Reads a variable-length integer of SQLite's at p, before end: seven bits
// from each of the first eight bytes and all eight of a ninth. False when it
// runs past end.
bool varint(const unsigned char *&p, const unsigned char *end, quint64 &value)
{
    value = 0;
    for (int i = 0; i < 8; ++i) {
        if (p >= end)
            return false;
        const unsigned char byte = *p++;
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            return true;
    }
    if (p >= end)
        return false;
    value = (value << 8) | *p++;
    return true;
}

// A record's header size or serial type, which SQLite reads as a varint
// and keeps to 32 bits, a larger value becoming the largest.
bool varint32(const unsigned char *&p, const unsigned char *end, quint64 &value)
{
    if (!varint(p, end, value))
        return false;
    value = qMin<quint64>(value, 0xffffffffu);
    return true;
}

// The size of a cell's payload, as SQLite reads it: seven bits from each of
// up to nine bytes, the ninth included, kept to 32 bits. False as well for a
// ninth byte with its high bit set: SQLite's search for a row skips a size
// while its bytes have that bit, and would take that byte for part of it
// where a walk through the rows does not.
bool payloadSize(const unsigned char *&p, const unsigned char *end, quint32 &value)
{
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= end)
            return false;
        const unsigned char byte = *p++;
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

// The bytes a column of serial type takes in a record; -1 for the types
// that do not exist.
qint64 serialSize(quint64 type)
{
    static constexpr qint64 kFixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, -1, -1};
    return type < 12 ? kFixed[type] : qint64((type - 12) / 2);
}

bool isText(quint64 type)
{
    return type >= 13 && type % 2 == 1;
}

bool isBlob(quint64 type)
{
    return type >= 12 && type % 2 == 0;
}

// An integer as an index stores a row id.
bool isInteger(quint64 type)
{
    return (type >= 1 && type <= 6) || type == 8 || type == 9;
}

// The walk of the schema's tree for schemaClaimsTooMuch().
struct SchemaWalk {
    const ContainerImage::Read &read;
    qint64 pageSize = 0;
    qint64 usable = 0;
    // The pages that lie in the file whole, and the bytes of all the
    // pages SQLite counts in it, the last one cut short included.
    qint64 pages = 0;
    qint64 most = 0;
    qint64 visited = 0;

    // Whether a row in the tree below page number claims more than most.
    // A page that cannot be read as SQLite reads it ends the walk of its
    // part of the tree, and a walk that comes back to pages ends when it
    // has read as many pages as the file holds.
    bool claimsTooMuch(quint32 number, int depth);
};

bool SchemaWalk::claimsTooMuch(quint32 number, int depth)
{
    if (number < 1 || number > pages || depth > kMaxDepth || ++visited > pages)
        return false;
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[size_t(pageSize)]);
    if (!read(qint64(number - 1) * pageSize, pageSize, bytes.get()))
        return false;
    const unsigned char *p = bytes.get();
    const qint64 start = number == 1 ? kHeaderSize : 0;
    const bool leaf = p[start] == kTableLeaf;
    if (!leaf && p[start] != kTableInterior)
        return false;
    const qint64 cells = be16(p + start + 3);
    const qint64 pointers = start + (leaf ? 8 : 12);
    const qint64 contentStart = pointers + 2 * cells;
    if (contentStart > usable)
        return false;
    for (qint64 i = 0; i < cells; ++i) {
        const qint64 offset = be16(p + pointers + 2 * i);
        if (offset < contentStart || offset + 4 > usable)
            return false;
        const unsigned char *cell = p + offset;
        if (!leaf) {
            if (claimsTooMuch(be32(cell), depth + 1))
                return true;
            continue;
        }
        quint32 size = 0;
        if (!payloadSize(cell, p + usable, size))
            return false;
        if (size > most)
            return true;
    }
    return !leaf && claimsTooMuch(be32(p + start + 8), depth + 1);
}

} // namespace

bool ContainerImage::parse(const unsigned char *bytes, qint64 size)
{
    clear();
    m_bytes = bytes;
    if (!bytes || size < kHeaderSize || std::memcmp(bytes, kMagic, sizeof kMagic) != 0)
        return false;
    const quint32 pageField = be16(bytes + 16);
    m_pageSize = pageField == 1 ? 65536 : pageField;
    // Pages are a power of two from 512 to 65536 bytes, and the file is whole pages.
    if (m_pageSize < 512 || m_pageSize > 65536 || (m_pageSize & (m_pageSize - 1)) != 0 || size % m_pageSize != 0)
        return false;
    m_pages = quint32(size / m_pageSize);
    if (readHeader() && checkSchema() && readRows() && readIndex())
        return true;
    clear();
    return false;
}

void ContainerImage::clear()
{
    m_bytes = nullptr;
    m_rows.clear();
    m_byName.clear();
    m_pages = 0;
    m_memberRoot = 0;
    m_indexRoot = 0;
}

bool ContainerImage::readHeader()
{
    const unsigned char *h = m_bytes;
    m_usable = m_pageSize - h[20];
    // A rollback journal (no write-ahead log), the payload fractions SQLite
    // fixes, text in UTF-8 and a schema format SQLite still writes.
    const bool ours = h[18] == 1 && h[19] == 1 && h[21] == 64 && h[22] == 32 && h[23] == 32 && m_usable >= 480
                      && be32(h + 56) == 1 && be32(h + 44) >= 1 && be32(h + 44) <= 4;
    if (!ours)
        return false;
    // Where the header's page count is valid, pages beyond it are not part
    // of the database.
    const quint32 counted = be32(h + 28);
    if (counted != 0 && be32(h + 24) == be32(h + 92)) {
        if (counted > m_pages)
            return false;
        m_pages = counted;
    }
    return true;
}

bool ContainerImage::checkSchema()
{
    using ContainerFormat::kSchema;
    constexpr int kRows = int(std::size(kSchema));
    quint32 roots[kRows] = {};
    int count = 0;
    QList<Field> columns;
    const bool walked = walkTree(1, Tree::Table, [&](const Cell &cell) {
        if (++count > kRows || !fields(cell, columns) || columns.size() != 5)
            return false;
        const std::optional<QByteArray> name = bytesOf(cell, columns[1]);
        for (int i = 0; i < kRows && name; ++i) {
            const ContainerFormat::SchemaRow &expected = kSchema[i];
            if (roots[i] != 0 || *name != expected.name)
                continue;
            const bool sqlMatches = expected.sql ? isText(columns[4].type) && bytesOf(cell, columns[4]) == expected.sql
                                                 : columns[4].type == 0;
            const std::optional<qint64> root = integerOf(cell, columns[3]);
            if (!isText(columns[0].type) || !isText(columns[2].type) || !sqlMatches
                || bytesOf(cell, columns[0]) != expected.type || bytesOf(cell, columns[2]) != expected.table
                || !root || *root < 2 || *root > m_pages)
                return false;
            roots[i] = quint32(*root);
            return true;
        }
        return false;
    });
    m_memberRoot = roots[kMemberTable];
    m_indexRoot = roots[kMemberIndex];
    return walked && count == kRows;
}

bool ContainerImage::readRows()
{
    QList<Field> columns;
    return walkTree(m_memberRoot, Tree::Table, [&](const Cell &cell) {
        // A name is text, the data a blob (never NULL): anything else was
        // not written by us.
        if (m_rows.size() == ContainerFormat::kMaxMembers || !fields(cell, columns) || columns.size() != 2
            || !isBlob(columns[1].type) || columns[1].size > ContainerFormat::kMaxMemberBytes)
            return false;
        const std::optional<QByteArrayView> name = nameOf(cell, columns[0]);
        if (!name)
            return false;
        m_rows.append({*name, cell, columns[1]});
        return true;
    });
}

bool ContainerImage::readIndex()
{
    // SQLite finds a member through the index and reads the row it names:
    // the index must name each row once, under the row's own name. Its keys
    // must rise strictly, so that no name is there twice and SQLite's search
    // down the tree finds each key where the walk finds it.
    QList<Field> columns;
    const bool walked = walkTree(m_indexRoot, Tree::Index, [&](const Cell &cell) {
        // A key is the name and the row id, in a record whose header's
        // size takes one byte, as SQLite's comparison of names expects.
        if (m_byName.size() == m_rows.size() || cell.localSize < 1 || cell.local[0] >= 0x80
            || !fields(cell, columns) || columns.size() != 2 || !isInteger(columns[1].type))
            return false;
        const std::optional<QByteArrayView> name = nameOf(cell, columns[0]);
        const std::optional<qint64> rowid = integerOf(cell, columns[1]);
        const qsizetype row = name && rowid ? rowAt(*rowid) : -1;
        if (row < 0 || m_rows.at(row).name != *name
            || (!m_byName.isEmpty() && m_rows.at(m_byName.constLast()).name >= *name))
            return false;
        m_byName.append(row);
        return true;
    });
    return walked && m_byName.size() == m_rows.size();
}

bool ContainerImage::walkTree(quint32 root, Tree tree, const Visit &visit)
{
    m_visited = 0;
    m_anyRow = false;
    return walkPage(root, 0, tree, visit);
}

bool ContainerImage::walkPage(quint32 number, int depth, Tree tree, const Visit &visit)
{
    // A tree that comes back to a page is stopped by the count of pages,
    // and in a table by the row ids, which only rise along a sound tree.
    const unsigned char *p = page(number);
    if (!p || depth > kMaxDepth || ++m_visited > m_pages)
        return false;
    const qint64 start = number == 1 ? kHeaderSize : 0;
    const unsigned char type = p[start];
    const bool leaf = type == (tree == Tree::Table ? kTableLeaf : kIndexLeaf);
    if (!leaf && type != (tree == Tree::Table ? kTableInterior : kIndexInterior))
        return false;
    const qint64 cells = be16(p + start + 3);
    // Only the root of an empty tree has no cell.
    if (cells == 0 && (depth > 0 || !leaf))
        return false;
    const qint64 pointers = start + (leaf ? 8 : 12);
    const qint64 contentStart = pointers + 2 * cells;
    if (contentStart > m_usable)
        return false;
    const unsigned char *end = p + m_usable;
    for (qint64 i = 0; i < cells; ++i) {
        const qint64 offset = be16(p + pointers + 2 * i);
        if (offset < contentStart || offset + 4 > m_usable)
            return false;
        const unsigned char *c = p + offset;
        if (!leaf && !walkPage(be32(c), depth + 1, tree, visit))
            return false;
        // A table's interior cell holds a key only; an index's holds an entry.
        if (!leaf && tree == Tree::Table) {
            if (!dividerKey(c + 4, end))
                return false;
            continue;
        }
        Cell cell;
        if (!readCell(leaf ? c : c + 4, end, tree, cell) || !visit(cell))
            return false;
    }
    return leaf || walkPage(be32(p + start + 8), depth + 1, tree, visit);
}

bool ContainerImage::dividerKey(const unsigned char *p, const unsigned char *end)
{
    // SQLite looks a row id up in the child before the first key not below
    // it: every row of that child lies at or below the key, every later
    // row above it.
    quint64 key = 0;
    if (!varint(p, end, key) || !m_anyRow || m_lastRowid > qint64(key))
        return false;
    m_lastRowid = qint64(key);
    return true;
}

bool ContainerImage::readCell(const unsigned char *p, const unsigned char *end, Tree tree, Cell &cell)
{
    quint32 size = 0;
    if (!payloadSize(p, end, size))
        return false;
    if (tree == Tree::Table) {
        quint64 rowid = 0;
        if (!varint(p, end, rowid) || (m_anyRow && qint64(rowid) <= m_lastRowid))
            return false;
        m_anyRow = true;
        m_lastRowid = cell.rowid = qint64(rowid);
    }
    // How much of the payload stays in the page, as SQLite decides it.
    const qint64 payload = size;
    const qint64 most = tree == Tree::Table ? m_usable - 35 : (m_usable - 12) * 64 / 255 - 23;
    const qint64 least = (m_usable - 12) * 32 / 255 - 23;
    const qint64 chunk = m_usable - 4;
    const qint64 spilled = payload <= most ? payload : least + (payload - least) % chunk;
    cell.size = payload;
    cell.localSize = spilled <= most ? spilled : least;
    cell.local = p;
    // The rest lies in overflow pages of chunk bytes each: a payload that
    // would need more pages than the file has is not there to be read.
    const bool overflows = cell.localSize < payload;
    if (p + cell.localSize + (overflows ? 4 : 0) > end || payload - cell.localSize > qint64(m_pages) * chunk)
        return false;
    cell.overflow = overflows ? be32(p + cell.localSize) : 0;
    return true;
}

const unsigned char *ContainerImage::page(quint32 number) const
{
    return number >= 1 && number <= m_pages ? m_bytes + qint64(number - 1) * m_pageSize : nullptr;
}

bool ContainerImage::fields(const Cell &cell, QList<Field> &out) const
{
    out.clear();
    // The record's header is read from the page; ours are a few bytes long.
    const unsigned char *p = cell.local;
    const unsigned char *end = cell.local + cell.localSize;
    quint64 headerSize = 0;
    if (!varint32(p, end, headerSize) || headerSize > quint64(cell.localSize))
        return false;
    const unsigned char *headerEnd = cell.local + headerSize;
    qint64 offset = qint64(headerSize);
    while (p < headerEnd) {
        quint64 type = 0;
        if (out.size() == kMaxColumns || !varint32(p, headerEnd, type) || serialSize(type) < 0
            || serialSize(type) > cell.size)
            return false;
        out.append({offset, serialSize(type), type});
        offset += serialSize(type);
        if (offset > cell.size)
            return false;
    }
    // SQLite takes a record whose columns end before its payload does for
    // damage.
    return p == headerEnd && offset == cell.size;
}

bool ContainerImage::copy(const Cell &cell, qint64 from, qint64 size, char *out) const
{
    if (from < 0 || size < 0 || from + size > cell.size)
        return false;
    if (from < cell.localSize) {
        const qint64 n = qMin(size, cell.localSize - from);
        std::memcpy(out, cell.local + from, size_t(n));
        out += n;
        from += n;
        size -= n;
    }
    // The rest comes from the chain of overflow pages, each holding a link
    // to the next and usable - 4 bytes of the payload.
    const qint64 chunk = m_usable - 4;
    qint64 pagesLeft = (cell.size - cell.localSize + chunk - 1) / chunk;
    qint64 position = cell.localSize;
    quint32 next = cell.overflow;
    while (size > 0) {
        const unsigned char *p = next >= 2 ? page(next) : nullptr;
        if (!p || pagesLeft-- <= 0)
            return false;
        if (from < position + chunk) {
            const qint64 n = qMin(size, position + chunk - from);
            std::memcpy(out, p + 4 + (from - position), size_t(n));
            out += n;
            from += n;
            size -= n;
        }
        position += chunk;
        next = be32(p);
    }
    return true;
}

std::optional<QByteArray> ContainerImage::bytesOf(const Cell &cell, const Field &field) const
{
    QByteArray bytes = MemberBuffers::take(field.size);
    if (bytes.size() != field.size || !copy(cell, field.offset, field.size, bytes.data()))
        return std::nullopt;
    MemberBuffers::keep(bytes);
    return bytes;
}

std::optional<qint64> ContainerImage::integerOf(const Cell &cell, const Field &field) const
{
    if (field.type == 8 || field.type == 9)
        return qint64(field.type - 8);
    unsigned char bytes[8];
    if (field.type < 1 || field.type > 6 || !copy(cell, field.offset, field.size, reinterpret_cast<char *>(bytes)))
        return std::nullopt;
    // Big-endian two's complement of 1 to 8 bytes.
    qint64 value = (bytes[0] & 0x80) ? -1 : 0;
    for (qint64 i = 0; i < field.size; ++i)
        value = qint64((quint64(value) << 8) | bytes[i]);
    return value;
}

std::optional<QByteArrayView> ContainerImage::nameOf(const Cell &cell, const Field &field) const
{
    if (!isText(field.type) || field.size > ContainerFormat::kMaxNameBytes || field.offset + field.size > cell.localSize)
        return std::nullopt;
    return QByteArrayView(cell.local + field.offset, field.size);
}

qsizetype ContainerImage::rowAt(qint64 rowid) const
{
    const auto at = std::lower_bound(m_rows.cbegin(), m_rows.cend(), rowid,
                                     [](const Row &row, qint64 id) { return row.cell.rowid < id; });
    return at != m_rows.cend() && at->cell.rowid == rowid ? at - m_rows.cbegin() : -1;
}

std::optional<QByteArray> ContainerImage::member(QByteArrayView name) const
{
    const auto at = std::lower_bound(m_byName.cbegin(), m_byName.cend(), name,
                                     [this](qsizetype row, QByteArrayView key) { return m_rows.at(row).name < key; });
    if (at == m_byName.cend() || m_rows.at(*at).name != name)
        return std::nullopt;
    const Row &row = m_rows.at(*at);
    return bytesOf(row.cell, row.data);
}

bool ContainerImage::schemaClaimsTooMuch(qint64 fileBytes, const Read &read)
{
    // A payload's size is 32 bits wide as SQLite reads it: a file of 4 GiB
    // or more has room for any.
    unsigned char header[kHeaderSize];
    if (fileBytes < kHeaderSize || fileBytes >= (qint64(1) << 32) || !read(0, kHeaderSize, header)
        || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return false;
    const quint32 pageField = be16(header + 16);
    const qint64 pageSize = pageField == 1 ? 65536 : pageField;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0 || pageSize - header[20] < 480)
        return false;
    // A payload lies in its row's page and a chain of other pages, each
    // page of the file once: all of them hold less than the pages' bytes.
    const qint64 counted = (fileBytes + pageSize - 1) / pageSize;
    SchemaWalk walk{read, pageSize, pageSize - header[20], fileBytes / pageSize, counted * pageSize};
    return walk.claimsTooMuch(1, 0);
}
