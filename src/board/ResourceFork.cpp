#include "ResourceFork.h"

#include "platform/BinaryStream.h"
#include "util/DecimalText.h"

#include <QFileInfo>

namespace {

constexpr quint32 kAppleDoubleMagic = 0x00051607;
constexpr quint32 kResourceForkEntry = 2;

} // namespace

std::optional<ResourceFork> ResourceFork::forFile(const QString &path)
{
    const QFileInfo info(path);
    BinaryStream sidecar =
        BinaryStream::fromFile(info.absolutePath() + QStringLiteral("/._") + info.fileName());
    if (!sidecar.ok())
        return std::nullopt;
    const QByteArray fork = fromAppleDouble(sidecar.data());
    return fork.isEmpty() ? std::nullopt : parse(fork);
}

QByteArray ResourceFork::fromAppleDouble(const QByteArray &appleDouble)
{
    BinaryStream in(appleDouble);
    if (in.readUInt32() != kAppleDoubleMagic)
        return {};
    in.readBytes(4 + 16); // version, filler
    const quint16 entries = in.readUInt16();
    for (quint16 i = 0; i < entries && in.ok(); ++i) {
        const quint32 id = in.readUInt32();
        const quint32 offset = in.readUInt32();
        const quint32 length = in.readUInt32();
        if (in.ok() && id == kResourceForkEntry && qint64(offset) + length <= appleDouble.size())
            return appleDouble.mid(offset, length);
    }
    return {};
}

std::optional<ResourceFork> ResourceFork::parse(const QByteArray &fork)
{
    BinaryStream header(fork);
    const quint32 dataOffset = header.readUInt32();
    const quint32 mapOffset = header.readUInt32();
    if (!header.ok() || mapOffset + 30 > quint64(fork.size()))
        return std::nullopt;
    BinaryStream map(fork);
    map.seek(mapOffset + 24);
    const quint16 typeListOffset = map.readUInt16();
    const qint64 typeList = qint64(mapOffset) + typeListOffset;
    if (!map.ok() || !map.seek(typeList))
        return std::nullopt;
    const int types = map.readUInt16() + 1;
    ResourceFork result;
    for (int t = 0; t < types && map.ok(); ++t) {
        const QByteArray type = map.readBytes(4);
        const int count = map.readUInt16() + 1;
        const quint16 refOffset = map.readUInt16();
        BinaryStream refs(fork);
        if (!map.ok() || !refs.seek(typeList + refOffset))
            return std::nullopt;
        for (int r = 0; r < count; ++r) {
            const qint16 id = refs.readInt16();
            refs.readBytes(2); // name offset
            const quint32 location = refs.readUInt32() & 0x00FFFFFF;
            refs.readBytes(4); // handle
            BinaryStream data(fork);
            if (!refs.ok() || !data.seek(qint64(dataOffset) + location))
                return std::nullopt;
            const QByteArray bytes = data.readBlock();
            if (!data.ok())
                return std::nullopt;
            result.m_resources[type].insert(id, bytes);
        }
    }
    if (!map.ok())
        return std::nullopt;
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
    return byType->value(id);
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
