#include "OldFiles.h"

#include "platform/BinaryStream.h"
#include "util/Enigma.h"
#include "util/TextEnco.h"

#include <QMap>

namespace OldFiles {

QByteArray sjis(const QString &text)
{
    return TextEnco::gEncText(text.toUtf8(), QStringLiteral("UTF-8"), QStringLiteral("Shift-JIS"));
}

QByteArray documentStart(const QByteArray &header, const QByteArray &password)
{
    BinaryStream out;
    out.writePString(Enigma::nEncode(header, Enigma::kDocumentKey));
    out.writePString(Enigma::nEncode(password, Enigma::kDocumentKey));
    out.writeInt32(3);
    return out.data();
}

QByteArray resourceFork(const QList<Resource> &resources)
{
    BinaryStream data;
    QMap<QByteArray, QList<std::pair<qint16, quint32>>> byType;
    for (const Resource &r : resources) {
        byType[r.type].append({r.id, quint32(data.data().size())});
        data.writeBlock(r.data);
    }
    BinaryStream typeList;
    BinaryStream refs;
    const int typeListSize = 2 + 8 * int(byType.size());
    typeList.writeUInt16(quint16(byType.size() - 1));
    for (auto it = byType.begin(); it != byType.end(); ++it) {
        typeList.writeBytes(it.key());
        typeList.writeUInt16(quint16(it->size() - 1));
        typeList.writeUInt16(quint16(typeListSize + refs.data().size()));
        for (const auto &[id, offset] : *it) {
            refs.writeInt16(id);
            refs.writeUInt16(0xFFFF);
            refs.writeUInt32(offset);
            refs.writeUInt32(0);
        }
    }
    const quint32 dataOffset = 256;
    const quint32 mapOffset = dataOffset + quint32(data.data().size());
    BinaryStream map;
    map.writeBytes(QByteArray(16 + 4 + 2 + 2, '\0'));
    map.writeUInt16(28);
    map.writeUInt16(0);
    map.writeBytes(typeList.data() + refs.data());
    BinaryStream fork;
    fork.writeUInt32(dataOffset);
    fork.writeUInt32(mapOffset);
    fork.writeUInt32(quint32(data.data().size()));
    fork.writeUInt32(quint32(map.data().size()));
    fork.writeBytes(QByteArray(dataOffset - 16, '\0'));
    fork.writeBytes(data.data() + map.data());
    return fork.data();
}

QByteArray appleDouble(const QByteArray &fork)
{
    BinaryStream out;
    out.writeUInt32(0x00051607);
    out.writeUInt32(0x00020000);
    out.writeBytes(QByteArray(16, '\0'));
    out.writeUInt16(1);
    out.writeUInt32(2);
    out.writeUInt32(26 + 12);
    out.writeUInt32(quint32(fork.size()));
    out.writeBytes(fork);
    return out.data();
}

} // namespace OldFiles
