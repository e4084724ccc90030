/*
 * Finds a file's resource fork in the AppleDouble sidecar beside it and indexes its resources.
 * forFile reads the sidecar, fromAppleDouble cuts out the fork entry, and parse checks the header,
 * map, type list, reference lists and data blocks before recording only where each block starts.
 * resource() and numbers() later read the kept fork bytes, relying on those checks.
 */
#include "ResourceFork.h"

#include "platform/BinaryStream.h"
#include "util/DecimalText.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr quint32 kAppleDoubleMagic = 0x00051607;
constexpr quint32 kResourceForkEntry = 2;
constexpr qint64 kHeaderBytes = 16;
constexpr qint64 kMapHeaderBytes = 28;
constexpr qint64 kTypeEntryBytes = 8;
constexpr qint64 kReferenceBytes = 12;

// A stretch [begin, end) of the fork's bytes.
struct Span
{
    qint64 begin;
    qint64 end;

    // Sums are taken in qint64, so offsets and lengths read as 32-bit values cannot wrap.
    bool holds(qint64 from, qint64 length) const { return from >= begin && length >= 0 && from + length <= end; }
};

// True when no two spans share a byte.
bool disjoint(QList<Span> spans)
{
    // After sorting by begin, any overlap also shows between neighbours: if span j overlaps an
    // earlier span i, span i + 1 begins no later than j and so before i ends.
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.begin < b.begin; });
    for (qsizetype i = 1; i < spans.size(); ++i)
        if (spans[i].begin < spans[i - 1].end)
            return false;
    return true;
}

} // namespace

std::optional<ResourceFork> ResourceFork::forFile(const QString &path, bool *damaged)
{
    if (damaged)
        *damaged = false;
    const QFileInfo info(path);
    BinaryStream sidecar =
        BinaryStream::fromFile(info.absolutePath() + QStringLiteral("/._") + info.fileName());
    if (!sidecar.ok())
        return std::nullopt;
    bool badEntry = false;
    const QByteArray fork = fromAppleDouble(sidecar.data(), &badEntry);
    // An empty fork, absent or of zero length, counts as none without being damaged.
    std::optional<ResourceFork> parsed = fork.isEmpty() ? std::nullopt : parse(fork);
    if (damaged)
        *damaged = badEntry || (!fork.isEmpty() && !parsed);
    return parsed;
}

QByteArray ResourceFork::fromAppleDouble(const QByteArray &appleDouble, bool *damaged)
{
    BinaryStream in(appleDouble);
    if (in.readUInt32() != kAppleDoubleMagic)
        return {};
    // The header is the magic, a 4-byte version and 16 filler bytes, then the entry count; each
    // entry after it takes 12 bytes.
    in.readBytes(4 + 16); // version, filler
    const quint16 entries = in.readUInt16();
    for (quint16 i = 0; i < entries && in.ok(); ++i) {
        const quint32 id = in.readUInt32();
        const quint32 offset = in.readUInt32();
        const quint32 length = in.readUInt32();
        if (!in.ok() || id != kResourceForkEntry)
            continue;
        // The first resource-fork entry decides: inside the file its bytes are returned, otherwise
        // the search ends as damaged.
        if (qint64(offset) + length <= appleDouble.size())
            return appleDouble.mid(offset, length);
        if (damaged)
            *damaged = true;
        return {};
    }
    return {};
}

std::optional<ResourceFork> ResourceFork::parse(const QByteArray &fork)
{
    BinaryStream header(fork);
    const qint64 dataOffset = header.readUInt32();
    const qint64 mapOffset = header.readUInt32();
    const qint64 dataLength = header.readUInt32();
    const qint64 mapLength = header.readUInt32();
    const Span whole{kHeaderBytes, fork.size()};
    // Both areas must lie past the 16-byte header and inside the fork, and the map must hold its
    // 28-byte header plus the 2-byte type count.
    if (!header.ok() || !whole.holds(dataOffset, dataLength) || !whole.holds(mapOffset, mapLength)
        || mapLength < kMapHeaderBytes + 2)
        return std::nullopt;
    const Span dataArea{dataOffset, dataOffset + dataLength};
    const Span mapArea{mapOffset, mapOffset + mapLength};

    BinaryStream in(fork);
    in.seek(mapOffset + 24);
    // The word at map offset 24 gives the type list's place relative to the map.
    const qint64 typeList = mapOffset + in.readUInt16();
    if (!in.ok() || !mapArea.holds(typeList, 2) || !in.seek(typeList))
        return std::nullopt;
    // Counts are stored less one: 0xFFFF types means none.
    const qint64 types = (in.readUInt16() + 1) & 0xFFFF;
    if (!mapArea.holds(typeList + 2, types * kTypeEntryBytes))
        return std::nullopt;
    struct TypeEntry
    {
        QByteArray type;
        Span references;
    };
    QList<TypeEntry> entries;
    QList<Span> lists;
    for (qint64 t = 0; t < types; ++t) {
        const QByteArray type = in.readBytes(4);
        // A type entry holds the type, its reference count less one and its list's offset from the
        // type list; this count is not masked, so 0xFFFF means 65536 references.
        const qint64 count = qint64(in.readUInt16()) + 1;
        const qint64 list = typeList + in.readUInt16();
        if (!mapArea.holds(list, count * kReferenceBytes))
            return std::nullopt;
        entries.append({type, {list, list + count * kReferenceBytes}});
        lists.append(entries.last().references);
    }
    // Every reference takes bytes of the map of its own, so the fork's size
    // bounds the number of resources.
    if (!disjoint(lists))
        return std::nullopt;

    ResourceFork result;
    for (const TypeEntry &entry : entries) {
        QHash<qint16, qint64> &byId = result.m_resources[entry.type];
        BinaryStream refs(fork);
        refs.seek(entry.references.begin);
        while (refs.ok() && refs.position() < entry.references.end) {
            const qint16 id = refs.readInt16();
            refs.readBytes(2); // name offset
            // A reference holds the ID, a name offset, the data offset in the low 24 bits of the
            // next word, and a handle.
            const qint64 block = dataOffset + (refs.readUInt32() & 0x00FFFFFF);
            refs.readBytes(4); // handle
            BinaryStream length(fork);
            // The block's 4-byte length must lie in the data area before the bytes it counts are
            // checked against it.
            if (!dataArea.holds(block, 4) || !length.seek(block)
                || !dataArea.holds(block + 4, length.readUInt32()))
                return std::nullopt;
            // A repeated type merges into the same hash, and a repeated ID keeps its last block.
            byId.insert(id, block);
        }
    }
    result.m_fork = fork;
    return result;
}

bool ResourceFork::hasType(const QByteArray &type) const
{
    return !m_resources.value(type).isEmpty();
}

std::optional<QByteArray> ResourceFork::resource(const QByteArray &type, qint16 id) const
{
    const auto byType = m_resources.find(type);
    if (byType == m_resources.end() || !byType->contains(id))
        return std::nullopt;
    BinaryStream in(m_fork);
    in.seek(byType->value(id));
    return in.readBlock();
}

QList<qint32> ResourceFork::numbers(const QByteArray &type, qint16 id) const
{
    QList<qint32> values;
    const std::optional<QByteArray> text = resource(type, id);
    if (!text || text->isEmpty())
        return values;
    for (const QByteArray &field : text->split('\t'))
        values << DecimalText::leadingNumber(field);
    return values;
}
