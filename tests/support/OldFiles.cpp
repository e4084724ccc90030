/*
 * Assembles byte images of older-generation files by hand: texts turned into Shift-JIS, card pages
 * written in a fixed field order through one MemberStream and its BinaryStream, and resource forks
 * wrapped in an AppleDouble sidecar whose single entry points at them.
 */
#include "OldFiles.h"

#include "board/MemberStream.h"
#include "platform/BinaryStream.h"
#include "util/Enigma.h"
#include "util/TextEnco.h"

#include <QMap>

namespace OldFiles {

QByteArray sjis(const QString &text)
{
    return TextEnco::gEncText(text.toUtf8(), QStringLiteral("UTF-8"), QStringLiteral("Shift-JIS"));
}

QByteArray oldCard(const QList<OldPage> &pages, const QByteArray &header,
                   const QString &password)
{
    // Only the page bodies are scrambled, with the file key; header, password and keywords stay
    // plain Shift-JIS.
    const bool enigma = header.endsWith(":enigma");
    MemberStream out;
    out.writeString(header);
    out.writeString(sjis(password));
    BinaryStream &bin = out.binary();
    bin.writeInt32(51);
    // Of the 51 values, the second is 1 and the third the page count; the rest are 0.
    for (int i = 0; i < 51; ++i)
        bin.writeInt32(i == 2 ? qint32(pages.size()) : (i == 1 ? 1 : 0));
    for (const OldPage &p : pages) {
        bin.writeInt32(99);
        bin.writeInt32(p.kind);
        bin.writeInt32(3);
        // The date uses MemberStream's number form, unlike the raw integers around it.
        for (qint32 v : {p.year, p.month, p.day})
            out.writeNumber(v);
        for (qint32 v : {0, 0, 0, p.done, 1, 0, 2, 1})
            bin.writeInt32(v);
        bin.writeBlock({});
        bin.writeBlock({});
        const QByteArray body = sjis(p.body);
        bin.writeBlock(enigma ? Enigma::nEncode(body, Enigma::kFileKey) : body);
        bin.writePString("2004.7.1 / 8:0:0");
        bin.writePString("");
        bin.writeInt32(qint32(p.keywords.size()));
        for (const QString &k : p.keywords)
            out.writeString(sjis(k));
        const QList<qint32> &notes = p.notes.isEmpty() ? kSixNotes : p.notes;
        bin.writeInt32(qint32(notes.size()));
        for (qint32 v : notes)
            bin.writeInt32(v);
    }
    return out.data();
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
        // Offsets count from the start of the data area, taken before each resource's block is
        // written; QMap groups resources by type and orders the types by their bytes.
        byType[r.type].append({r.id, quint32(data.data().size())});
        data.writeBlock(r.data);
    }
    BinaryStream typeList;
    BinaryStream refs;
    // Two bytes of count, then eight per type, which fits four-byte type codes; with two types the
    // first reference list starts at offset 18.
    const int typeListSize = 2 + 8 * int(byType.size());
    typeList.writeUInt16(quint16(byType.size() - 1));
    for (auto it = byType.begin(); it != byType.end(); ++it) {
        typeList.writeBytes(it.key());
        typeList.writeUInt16(quint16(it->size() - 1));
        // Counts are stored less one; each reference takes 12 bytes, so a first type with one
        // resource puts the second type's list 12 bytes further on.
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
    // Pads the 16-byte header out to dataOffset, so the data starts at byte 256 and the map right
    // after it.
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
    // The fork starts at 38: 26 header bytes (4+4+16+2) and one 12-byte entry.
    out.writeUInt32(26 + 12);
    out.writeUInt32(quint32(fork.size()));
    out.writeBytes(fork);
    return out.data();
}

} // namespace OldFiles
