/*
 * Reads and rewrites single 4096-byte b-tree pages of a SQLite file by hand. load splits each cell
 * of a table leaf into its size varint, rowid varint, in-page payload and overflow pointer. A test
 * edits those cells, and save lays them out again from the page's end. leaves walks interior pages
 * down from a root to list the leaf pages, and the varint helpers build or read the size fields a
 * test substitutes.
 */
#include "TableLeaf.h"

#include <QFile>

namespace {

// Page n starts at (n - 1) * 4096; the file is assumed to use this page size.
constexpr qint64 kPageSize = 4096;
constexpr char kTableLeaf = 13;
constexpr char kTableInterior = 5;

// Takes seven bits from each byte while its top bit is set, and all eight bits of a ninth byte; at
// is left after the last byte read. Example: 0x82 0x2C gives 2 * 128 + 44 = 300. Reading also
// stops at the end of page.
quint64 readVarint(const QByteArray &page, qsizetype &at)
{
    quint64 value = 0;
    for (int i = 0; i < 9 && at < page.size(); ++i) {
        const auto byte = uchar(page.at(at++));
        if (i == 8)
            return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            break;
    }
    return value;
}

// The part of a table row's payload in its page, as SQLite lays it out.
qint64 localSize(qint64 payload)
{
    // With 4096 usable bytes, most = 4061 and least = 489. A 5000-byte payload keeps 489 + (5000 -
    // 489) % 4092 = 908 bytes in the page, and the rest goes to overflow pages.
    const qint64 usable = kPageSize;
    const qint64 most = usable - 35;
    const qint64 least = (usable - 12) * 32 / 255 - 23;
    if (payload <= most)
        return payload;
    const qint64 spilled = least + (payload - least) % (usable - 4);
    return spilled <= most ? spilled : least;
}

quint32 be16(const QByteArray &bytes, qsizetype at)
{
    return (quint32(uchar(bytes.at(at))) << 8) | uchar(bytes.at(at + 1));
}

void putBe16(QByteArray &bytes, qsizetype at, quint32 value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value);
}

quint32 be32(const QByteArray &bytes, qsizetype at)
{
    return (be16(bytes, at) << 16) | be16(bytes, at + 2);
}

// Adds the leaf pages below page number to out; false when one cannot be read.
bool collectLeaves(QFile &file, qint64 number, QList<qint64> &out)
{
    // Page numbers below 2 count as unreadable, because page 1's tree header follows the file
    // header instead of starting at offset 0.
    const QByteArray page = number >= 2 && file.seek((number - 1) * kPageSize) ? file.read(kPageSize) : QByteArray();
    if (page.size() != kPageSize)
        return false;
    if (page.at(0) == kTableLeaf) {
        out.append(number);
        return true;
    }
    if (page.at(0) != kTableInterior)
        return false;
    // Each cell starts with the page number of its child; the rightmost
    // child is named in the page's header.
    for (quint32 i = 0; i < be16(page, 3); ++i) {
        // The cell pointer array follows the interior page's 12-byte header, and the cell count
        // sits at offset 3.
        if (!collectLeaves(file, be32(page, be16(page, 12 + 2 * i)), out))
            return false;
    }
    // The rightmost child, at header offset 8, is visited last, so leaves come out left to right.
    return collectLeaves(file, be32(page, 8), out);
}

} // namespace

bool TableLeaf::load(const QString &path, qint64 number)
{
    m_path = path;
    m_number = number;
    // Path and number are kept even when loading then fails, but cells is emptied first, so a
    // failed load leaves no cells.
    cells.clear();
    QFile file(path);
    if (number < 2 || !file.open(QIODevice::ReadOnly) || !file.seek((number - 1) * kPageSize))
        return false;
    const QByteArray page = file.read(kPageSize);
    if (page.size() != kPageSize || page.at(0) != kTableLeaf)
        return false;
    const quint32 count = be16(page, 3);
    for (quint32 i = 0; i < count; ++i) {
        // A leaf header is 8 bytes, so the pointer array starts at offset 8; each pointer is a
        // cell's offset in the page.
        qsizetype at = be16(page, 8 + 2 * i);
        const qsizetype start = at;
        const qint64 payload = qint64(readVarint(page, at));
        const qsizetype sizeEnd = at;
        readVarint(page, at);
        const qint64 local = localSize(payload);
        // mid clips at the page end, so a cell near the end yields shorter pieces instead of a
        // read past it; an overflow number is taken only when part of the payload is not local.
        cells.append({page.mid(start, sizeEnd - start), page.mid(sizeEnd, at - sizeEnd), page.mid(at, local),
                      local < payload ? page.mid(at + local, 4) : QByteArray()});
    }
    return true;
}

bool TableLeaf::save() const
{
    // Starting from zeros leaves the freeblock offset and fragmented byte count at zero, so the
    // page has no free blocks.
    QByteArray page(kPageSize, '\0');
    page[0] = kTableLeaf;
    putBe16(page, 3, quint32(cells.size()));
    qsizetype end = kPageSize;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const Cell &c = cells.at(i);
        const QByteArray bytes = c.size + c.rowid + c.local + c.overflow;
        end -= bytes.size();
        // Fails once cell content would reach the pointer array, which ends at 8 + 2 * count.
        // Example: two 100-byte cells land at 3996 and 3896, and 3896 is then written as the
        // content start.
        if (end < 8 + 2 * cells.size())
            return false;
        page.replace(end, bytes.size(), bytes);
        putBe16(page, 8 + 2 * i, quint32(end));
    }
    putBe16(page, 5, quint32(end));
    QFile file(m_path);
    return file.open(QIODevice::ReadWrite) && file.seek((m_number - 1) * kPageSize) && file.write(page) == kPageSize;
}

QList<qint64> TableLeaf::leaves(const QString &path, qint64 root)
{
    QFile file(path);
    QList<qint64> found;
    // One unreadable page of the tree makes the whole list empty, not partial.
    if (!file.open(QIODevice::ReadOnly) || !collectLeaves(file, root, found))
        return {};
    return found;
}

qsizetype TableLeaf::find(const QByteArray &text) const
{
    // A record header of one byte, then the first column's serial type.
    const QByteArray type = varint(quint64(13 + 2 * text.size()));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QByteArray &local = cells.at(i).local;
        // Example: "abc" gives serial type 13 + 6 = 19, one byte. A cell matches when byte 1 of
        // its record header is 19 and the three bytes after the header are "abc"; an empty local
        // part never matches.
        const qsizetype headerSize = local.isEmpty() ? 0 : uchar(local.at(0));
        if (local.mid(1, type.size()) == type && local.mid(headerSize, text.size()) == text)
            return i;
    }
    return -1;
}

QByteArray TableLeaf::varint(quint64 value)
{
    // Seven bits per byte, high bits first, with the continuation bit on all but the last.
    // Example: 300 gives 0x82 0x2C.
    QByteArray bytes(1, char(value & 0x7f));
    for (value >>= 7; value != 0; value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7f)));
    return bytes;
}

QByteArray TableLeaf::nineByteSize(quint32 value, bool ninthHighBit)
{
    QByteArray bytes;
    // Each of the first eight bytes has its top bit set and carries seven bits of value shifted
    // down by 56, 49 and so on to 7. For value 5 all eight are 0x80, followed by 0x05, or by 0x85
    // with ninthHighBit.
    for (int i = 0; i < 8; ++i)
        bytes.append(char(0x80 | ((quint64(value) >> (56 - 7 * i)) & 0x7f)));
    bytes.append(char((ninthHighBit ? 0x80 : 0) | (value & 0x7f)));
    return bytes;
}

quint64 TableLeaf::sizeOf(const QByteArray &varint)
{
    qsizetype at = 0;
    return readVarint(varint, at);
}
