#include "DamagedFile.h"

#include "SqlFile.h"
#include "TableLeaf.h"

#include <QFile>
#include <QFileInfo>

namespace DamagedFile {

namespace {

const char kIndex[] = "sqlite_autoindex_member_1";
const char kTable[] = "CREATE TABLE member(name TEXT PRIMARY KEY, data BLOB NOT NULL)";
const char kTableWithoutKey[] = "CREATE TABLE member(name TEXT, data BLOB NOT NULL)";

// The first page of the member table's index, 0 when it cannot be read.
qint64 indexPage(const QString &path)
{
    return SqlFile::rootPage(path, kIndex);
}

// Runs sql on the member table while the schema hides its index from
// SQLite, so that the index keeps what it held.
bool behindIndex(const QString &path, const QString &sql)
{
    const qint64 page = indexPage(path);
    const QString hide = QStringLiteral("PRAGMA writable_schema=ON;"
                                        " UPDATE sqlite_schema SET sql='%1' WHERE name='member';"
                                        " DELETE FROM sqlite_schema WHERE name='%2';")
                             .arg(QLatin1String(kTableWithoutKey), QLatin1String(kIndex));
    const QString restore = QStringLiteral("PRAGMA writable_schema=ON;"
                                           " UPDATE sqlite_schema SET sql='%1' WHERE name='member';"
                                           " INSERT INTO sqlite_schema VALUES('index', '%2', 'member', %3, NULL);")
                                .arg(QLatin1String(kTable), QLatin1String(kIndex))
                                .arg(page);
    return page > 0 && SqlFile::run(path, hide.toUtf8().constData()) && SqlFile::run(path, sql.toUtf8().constData())
           && SqlFile::run(path, restore.toUtf8().constData());
}

// Replaces the first occurrence of from in the file's bytes from offset on,
// up to length bytes, by to.
bool replaceBytes(const QString &path, const QByteArray &from, const QByteArray &to, qint64 offset, qint64 length)
{
    QFile file(path);
    if (from.size() != to.size() || !file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray bytes = file.readAll().mid(offset, length);
    const qint64 at = bytes.indexOf(from);
    return at >= 0 && file.seek(offset + at) && file.write(to) == to.size();
}

constexpr qint64 kUsable = 4096;
// The bytes of a payload each overflow page holds.
constexpr qint64 kChunk = kUsable - 4;
// The least part of a spilling payload that SQLite keeps in a table's page.
constexpr qint64 kLeast = (kUsable - 12) * 32 / 255 - 23;

QByteArray pageNumber(quint32 number)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(number >> (24 - 8 * i));
    return bytes;
}

// A record of a text and a blob of the given serial types whose part in
// its page, kLeast bytes, starts with text.
QByteArray pagePart(const QByteArray &textType, const QByteArray &blobType, const QByteArray &text)
{
    const char headerSize = char(1 + textType.size() + blobType.size());
    return (headerSize + textType + blobType + text).leftJustified(kLeast, 'x', true);
}

// The row of table keyed key made to claim size bytes of data (rounded
// to whole overflow pages), its chain starting at firstPage.
bool claimChain(const QString &path, const char *table, const QString &key, quint32 size, quint32 firstPage)
{
    // A row whose part in the page is the least SQLite keeps there, and
    // whose chain would have to run on for size bytes.
    const qint64 payload = kLeast + size / kChunk * kChunk;
    const QByteArray text = key.toUtf8();
    TableLeaf leaf;
    if (!leaf.load(path, SqlFile::rootPage(path, table)))
        return false;
    const qsizetype at = leaf.find(text);
    if (at < 0)
        return false;
    const QByteArray nameType = TableLeaf::varint(quint64(13 + 2 * text.size()));
    const qint64 headerSize = 1 + nameType.size() + TableLeaf::varint(quint64(12 + 2 * payload)).size();
    const QByteArray dataType = TableLeaf::varint(quint64(12 + 2 * (payload - headerSize - text.size())));
    TableLeaf::Cell &cell = leaf.cells[at];
    cell.size = TableLeaf::varint(quint64(payload));
    cell.local = pagePart(nameType, dataType, text);
    cell.overflow = pageNumber(firstPage);
    return leaf.save();
}

} // namespace

bool dropIndexEntry(const QString &path, const QString &name)
{
    // The index is made partial for as long as it is rebuilt.
    const QString partial = QStringLiteral("PRAGMA writable_schema=ON;"
                                           " UPDATE sqlite_schema SET sql='%1' WHERE name='member';"
                                           " UPDATE sqlite_schema SET sql='CREATE UNIQUE INDEX %2 ON member(name)"
                                           " WHERE name <> ''%3''' WHERE name='%2';")
                                .arg(QLatin1String(kTableWithoutKey), QLatin1String(kIndex), name);
    const QString restore = QStringLiteral("PRAGMA writable_schema=ON;"
                                           " UPDATE sqlite_schema SET sql='%1' WHERE name='member';"
                                           " UPDATE sqlite_schema SET sql=NULL WHERE name='%2';")
                                .arg(QLatin1String(kTable), QLatin1String(kIndex));
    return SqlFile::run(path, partial.toUtf8().constData())
           && SqlFile::run(path, QByteArray("REINDEX ") + kIndex)
           && SqlFile::run(path, restore.toUtf8().constData());
}

bool orphanIndexEntry(const QString &path, const QString &name)
{
    return behindIndex(path, QStringLiteral("DELETE FROM member WHERE name = '%1'").arg(name));
}

bool renameRow(const QString &path, const QString &name, const QString &newName)
{
    return behindIndex(path, QStringLiteral("UPDATE member SET name = '%1' WHERE name = '%2'").arg(newName, name));
}

bool changeIndexKey(const QString &path, const QString &name, const QString &newName)
{
    const qint64 page = indexPage(path);
    constexpr qint64 kPageSize = 4096;
    return page > 0 && replaceBytes(path, name.toUtf8(), newName.toUtf8(), (page - 1) * kPageSize, kPageSize);
}

bool changeDataByte(const QString &path, const QByteArray &data)
{
    QByteArray changed = data;
    changed[0] = char(changed[0] ^ 0x01);
    return !data.isEmpty() && replaceBytes(path, data, changed, 0, -1);
}


bool claimHugeMember(const QString &path, const QString &name, quint32 size)
{
    // The chain starts at the second page, whatever it holds.
    return claimChain(path, "member", name, size, 2);
}

bool runRowOutside(const QString &path, const char *table, const QString &key)
{
    return claimChain(path, table, key, quint32(kChunk), quint32(QFileInfo(path).size() / kUsable + 1));
}

bool shareNameChain(const QString &path, const QString &chainOf)
{
    const QList<qint64> leaves = TableLeaf::leaves(path, SqlFile::rootPage(path, "member"));
    // The chain and its length, from the row of chainOf.
    QByteArray first;
    qint64 pages = 0;
    for (const qint64 number : leaves) {
        TableLeaf leaf;
        const qsizetype at = leaf.load(path, number) ? leaf.find(chainOf.toUtf8()) : -1;
        if (at >= 0) {
            const TableLeaf::Cell &cell = leaf.cells.at(at);
            first = cell.overflow;
            pages = (qint64(TableLeaf::sizeOf(cell.size)) - cell.local.size()) / kChunk;
        }
    }
    // A name of the whole chain but its last byte, which is the data.
    const qint64 payload = kLeast + pages * kChunk;
    const QByteArray blobType = TableLeaf::varint(14);
    const QByteArray textType = TableLeaf::varint(quint64(13 + 2 * payload));
    const qint64 nameBytes = payload - (1 + textType.size() + blobType.size()) - 1;
    if (first.isEmpty() || TableLeaf::varint(quint64(13 + 2 * nameBytes)).size() != textType.size())
        return false;
    for (const qint64 number : leaves) {
        TableLeaf leaf;
        if (!leaf.load(path, number))
            return false;
        for (TableLeaf::Cell &cell : leaf.cells) {
            if (cell.local.size() < kLeast)
                continue;
            // The name keeps its first bytes, so that each row's differs.
            const QByteArray text = cell.local.mid(uchar(cell.local.at(0)));
            cell.size = TableLeaf::varint(quint64(payload));
            cell.local = pagePart(TableLeaf::varint(quint64(13 + 2 * nameBytes)), blobType, text);
            cell.overflow = first;
        }
        if (!leaf.save())
            return false;
    }
    return !leaves.isEmpty();
}

} // namespace DamagedFile
