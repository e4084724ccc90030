#include "ContainerImage.h"

#include "ContainerFormat.h"
#include "MemberBuffers.h"

#include <cstring>

namespace {

constexpr qint64 kHeaderSize = 100;
const char kMagic[] = "SQLite format 3";
// SQLite's own limit on the depth of a tree: a deeper one is damaged.
constexpr int kMaxDepth = 20;
constexpr unsigned char kTableInterior = 5;
constexpr unsigned char kTableLeaf = 13;
// A record with more columns than any table of ours is not one of ours.
constexpr int kMaxColumns = 8;

quint32 be16(const unsigned char *p)
{
    return (quint32(p[0]) << 8) | p[1];
}

quint32 be32(const unsigned char *p)
{
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
}

// Reads a variable-length integer of SQLite's records at p, before end;
// false when it runs past end.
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
    return readHeader() && checkSchema() && readMembers();
}

void ContainerImage::clear()
{
    m_bytes = nullptr;
    m_rows.clear();
    m_pages = 0;
    m_memberRoot = 0;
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
    bool met[kRows] = {};
    int count = 0;
    QList<Field> columns;
    const bool walked = walkTable(1, [&](const Cell &cell) {
        if (++count > kRows || !fields(cell, columns) || columns.size() != 5)
            return false;
        const std::optional<QByteArray> name = bytesOf(cell, columns[1]);
        for (int i = 0; i < kRows && name; ++i) {
            const ContainerFormat::SchemaRow &expected = kSchema[i];
            if (met[i] || *name != expected.name)
                continue;
            const bool sqlMatches = expected.sql ? isText(columns[4].type) && bytesOf(cell, columns[4]) == expected.sql
                                                 : columns[4].type == 0;
            if (!isText(columns[0].type) || !isText(columns[2].type) || !sqlMatches
                || bytesOf(cell, columns[0]) != expected.type || bytesOf(cell, columns[2]) != expected.table)
                return false;
            met[i] = true;
            const std::optional<qint64> root = integerOf(cell, columns[3]);
            if (i == 0 && root && *root >= 2 && *root <= m_pages)
                m_memberRoot = quint32(*root);
            return root.has_value();
        }
        return false;
    });
    return walked && count == kRows && m_memberRoot != 0;
}

bool ContainerImage::readMembers()
{
    QList<Field> columns;
    return walkTable(m_memberRoot, [&](const Cell &cell) {
        // A name is text, the data a blob (never NULL): anything else was
        // not written by us.
        if (!fields(cell, columns) || columns.size() != 2 || !isText(columns[0].type) || !isBlob(columns[1].type)
            || columns[1].size > ContainerFormat::kMaxMemberBytes)
            return false;
        std::optional<QByteArray> name = bytesOf(cell, columns[0]);
        if (!name)
            return false;
        // Names are unique in a sound container.
        for (const Row &row : std::as_const(m_rows)) {
            if (row.name == *name)
                return false;
        }
        m_rows.append({std::move(*name), cell, columns[1]});
        return true;
    });
}

bool ContainerImage::walkTable(quint32 root, const Visit &visit)
{
    m_visited = 0;
    m_anyRow = false;
    return walkPage(root, 0, visit);
}

bool ContainerImage::walkPage(quint32 number, int depth, const Visit &visit)
{
    // A tree that comes back to a page is stopped by the count of pages
    // and by the row ids, which only rise along a sound tree.
    const unsigned char *p = page(number);
    if (!p || depth > kMaxDepth || ++m_visited > m_pages)
        return false;
    const qint64 start = number == 1 ? kHeaderSize : 0;
    const unsigned char type = p[start];
    if (type != kTableLeaf && type != kTableInterior)
        return false;
    const bool leaf = type == kTableLeaf;
    const qint64 cells = be16(p + start + 3);
    const qint64 pointers = start + (leaf ? 8 : 12);
    const qint64 contentStart = pointers + 2 * cells;
    if (contentStart > m_usable)
        return false;
    for (qint64 i = 0; i < cells; ++i) {
        const qint64 offset = be16(p + pointers + 2 * i);
        if (offset < contentStart || offset + 4 > m_usable)
            return false;
        if (leaf) {
            Cell cell;
            if (!leafCell(p, offset, cell) || !visit(cell))
                return false;
        } else if (!walkPage(be32(p + offset), depth + 1, visit)) {
            return false;
        }
    }
    return leaf || walkPage(be32(p + start + 8), depth + 1, visit);
}

bool ContainerImage::leafCell(const unsigned char *page, qint64 offset, Cell &cell)
{
    const unsigned char *p = page + offset;
    const unsigned char *end = page + m_usable;
    quint64 size = 0;
    quint64 rowid = 0;
    if (!varint(p, end, size) || !varint(p, end, rowid) || size > quint64(ContainerFormat::kMaxMemberBytes) * 2)
        return false;
    if (m_anyRow && qint64(rowid) <= m_lastRowid)
        return false;
    m_anyRow = true;
    m_lastRowid = qint64(rowid);
    // How much of the payload stays in the page, as SQLite decides it.
    const qint64 payload = qint64(size);
    const qint64 most = m_usable - 35;
    const qint64 least = (m_usable - 12) * 32 / 255 - 23;
    const qint64 spilled = least + (payload - least) % (m_usable - 4);
    cell.size = payload;
    cell.localSize = payload <= most ? payload : spilled <= most ? spilled : least;
    cell.local = p;
    const bool overflows = cell.localSize < payload;
    if (p + cell.localSize + (overflows ? 4 : 0) > end)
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
    if (!varint(p, end, headerSize) || headerSize > quint64(cell.localSize))
        return false;
    const unsigned char *headerEnd = cell.local + headerSize;
    qint64 offset = qint64(headerSize);
    while (p < headerEnd) {
        quint64 type = 0;
        if (out.size() == kMaxColumns || !varint(p, headerEnd, type) || serialSize(type) < 0
            || serialSize(type) > cell.size)
            return false;
        out.append({offset, serialSize(type), type});
        offset += serialSize(type);
        if (offset > cell.size)
            return false;
    }
    return p == headerEnd;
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

std::optional<QByteArray> ContainerImage::member(QByteArrayView name) const
{
    for (const Row &row : m_rows) {
        if (row.name == name)
            return bytesOf(row.cell, row.data);
    }
    return std::nullopt;
}
