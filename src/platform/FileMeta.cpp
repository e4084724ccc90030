#include "FileMeta.h"

#include "BinaryStream.h"
#include "DocContainer.h"

#include "util/Enigma.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The creator of every document the program wrote, older single files included.
constexpr char kOldCreator[] = "Wv7q";
constexpr quint32 kAppleDoubleMagic = 0x00051607;
constexpr quint32 kFinderInfoEntry = 9;

// Type and creator from the Finder information of the AppleDouble sidecar
// "._name" that copies from a Mac carry; empty when there is none.
QByteArray sidecarFinderInfo(const QString &path)
{
    const QFileInfo info(path);
    QFile file(info.path() + QStringLiteral("/._") + info.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.read(64 * 1024);
    BinaryStream in(data);
    if (in.readUInt32() != kAppleDoubleMagic)
        return {};
    in.readBytes(20); // version and filler
    const quint16 entries = in.readUInt16();
    for (quint16 i = 0; i < entries && in.ok(); ++i) {
        const quint32 id = in.readUInt32();
        const quint32 offset = in.readUInt32();
        const quint32 length = in.readUInt32();
        if (in.ok() && id == kFinderInfoEntry && length >= 8 && quint64(offset) + 8 <= quint64(data.size()))
            return data.mid(offset, 8);
    }
    return {};
}

// Older boards and card documents are single files whose data begins with
// the two scrambled strings of the document header: the kind ("board" or
// "card", then ":"-separated flags) and the password. Both card types share
// that layout; only the Finder type of a sidecar tells the oldest "Card" apart.
QByteArray oldDocumentType(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    BinaryStream in(file.read(2 * 256));
    const QByteArray header = Enigma::nDecode(in.readPString(), Enigma::kDocumentKey);
    in.readPString(); // the password
    if (!in.ok())
        return {};
    const qsizetype colon = header.indexOf(':');
    const QByteArray kind = colon < 0 ? header : header.left(colon);
    if (kind == "board")
        return "Bord";
    if (kind != "card")
        return {};
    return sidecarFinderInfo(path).startsWith("Card") ? "Card" : "Crd2";
}

} // namespace

QByteArray FileMeta::macType(const QString &path)
{
    const QByteArray kind = DocContainer::kindOf(path);
    return kind.isEmpty() ? oldDocumentType(path) : kind;
}

QByteArray FileMeta::macCreator(const QString &path)
{
    if (DocContainer::kindOf(path).isEmpty()) {
        if (oldDocumentType(path).isEmpty())
            return {};
        const QByteArray finderInfo = sidecarFinderInfo(path);
        return finderInfo.isEmpty() ? QByteArray(kOldCreator) : finderInfo.mid(4, 4);
    }
    const std::optional<DocContainer::Meta> meta = DocContainer::metaOf(path);
    return meta ? meta->creator : QByteArray();
}

QDateTime FileMeta::created(const QString &path)
{
    if (!DocContainer::kindOf(path).isEmpty()) {
        const std::optional<DocContainer::Meta> meta = DocContainer::metaOf(path);
        if (meta && meta->created.isValid())
            return meta->created;
    }
    const QFileInfo info(path);
    const QDateTime birth = info.birthTime();
    return birth.isValid() ? birth : info.lastModified();
}

QDateTime FileMeta::modified(const QString &path)
{
    return QFileInfo(path).lastModified();
}

bool FileMeta::setModified(const QString &path, const QDateTime &when)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    return file.setFileTime(when, QFileDevice::FileModificationTime);
}
