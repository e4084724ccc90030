/*
 * Builds and reads alias records for linked files and folders. gAlsPath_dc writes the item's
 * absolute path and, for items under the documents folder, its relative path as well. When the
 * record would pass the pair code's limit, it drops the relative entry. gAbsPath_dc passes a plain
 * absolute path straight through and parses anything else as a record. It tries the absolute path,
 * then the relative one under the current documents folder. If both miss, it either returns the
 * last absolute path silently or asks the user to choose the item again.
 */
#include "AliasPath.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "platform/Ui.h"
#include "shared/GlobalsPath.h"
#include "util/Enigma.h"
#include "util/TextEnco.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace AliasPath {

namespace {

// Record layout: the magic, a version, then entries of a 16-bit tag, a 16-bit
// length and that many bytes. The absolute path comes first, as tag 2 with
// its length, where older readers of alias records look for the full path.
constexpr char kMagic[] = "QvAl";
constexpr quint16 kVersion = 1;
constexpr quint16 kAbsoluteTag = 2;
constexpr quint16 kRelativeTag = 3;

struct Record {
    QString absolute;
    std::optional<QString> relative;
};

QByteArray entry(quint16 tag, const QString &value)
{
    const QByteArray bytes = value.toUtf8();
    BinaryStream out;
    out.writeUInt16(tag);
    // A length over 65535 would wrap here; such a record is longer than the pair-code limit, and
    // gAlsPath_dc drops it.
    out.writeUInt16(quint16(bytes.size()));
    out.writeBytes(bytes);
    return out.data();
}

QByteArray recordBytes(const Record &record)
{
    // The version goes in as the raw bytes 0 and 1, which readUInt16 in parseRecord must read back
    // as kVersion.
    QByteArray bytes = QByteArray(kMagic) + QByteArray("\0\1", 2) + entry(kAbsoluteTag, record.absolute);
    if (record.relative)
        bytes += entry(kRelativeTag, *record.relative);
    return bytes;
}

std::optional<Record> parseRecord(const QByteArray &bytes)
{
    BinaryStream in(bytes);
    if (in.readBytes(4) != kMagic || in.readUInt16() != kVersion)
        return std::nullopt;
    Record record;
    bool hasAbsolute = false;
    // Entries with unknown tags are read by their length and skipped. The loop stops as soon as
    // the stream reports a failed read.
    while (in.ok() && !in.atEnd()) {
        const quint16 tag = in.readUInt16();
        const QString value = QString::fromUtf8(in.readBytes(in.readUInt16()));
        if (tag == kAbsoluteTag) {
            record.absolute = value;
            hasAbsolute = true;
        } else if (tag == kRelativeTag) {
            record.relative = value;
        }
    }
    // Text that was cut short inside an entry, or that holds no absolute entry, counts as no
    // record.
    if (!in.ok() || !hasAbsolute)
        return std::nullopt;
    return record;
}

// The path of an existing item, a folder's ending in "/"; empty when nothing is there.
QString existingItem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return info.isDir() ? AppPaths::asFolder(path) : path;
}

QString resolve(const Record &record)
{
    // The absolute path wins while it exists. The relative path is tried only after it fails,
    // appended to the documents folder as it is now.
    QString found = existingItem(record.absolute);
    if (found.isEmpty() && record.relative)
        found = existingItem(AppPaths::documentsFolder() + *record.relative);
    return found;
}

// The last known path to show when an item is lost.
QString lostName(const QByteArray &stored, const std::optional<Record> &record)
{
    if (record)
        return record->absolute;
    // Text that is no record is shown through Globals::gAbsPath_ex, read as Shift_JIS, so the
    // message still names something.
    const QByteArray recorded = Globals::gAbsPath_ex(stored);
    return QString::fromUtf8(TextEnco::gEncUTF8alt(recorded, "Shift_JIS"));
}

QString chooseAgain(const QString &name, bool chooseFile)
{
    Ui::get().messageBox(QStringLiteral("「") + name + QStringLiteral("」が見つかりません。再指定して下さい。"));
    // The dialog opens in the lost item's folder when that folder still exists, else in the
    // documents folder.
    const QString lastFolder = QFileInfo(name).path();
    const QString start = QFileInfo(lastFolder).isDir() ? lastFolder : AppPaths::documentsFolder();
    if (chooseFile) {
        return Ui::get().openFile(QStringLiteral("ファイルを再指定"), start,
                                  {QStringLiteral("すべてのファイル (*)")});
    }
    const QString folder = Ui::get().chooseFolder(QStringLiteral("フォルダを再指定"), start);
    // A cancelled folder dialog gives the empty string unchanged; a chosen folder gets its
    // trailing "/".
    return folder.isEmpty() ? folder : AppPaths::asFolder(folder);
}

} // namespace

QByteArray gAlsPath_dc(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    Record record;
    record.absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString documents = AppPaths::documentsFolder();
    const QString asFolder = AppPaths::asFolder(record.absolute);
    // Only items inside the documents folder get a relative entry. It is stored without the
    // documents prefix, so resolve can append it to the folder's new place.
    if (asFolder.startsWith(documents))
        record.relative = QDir::cleanPath(asFolder.mid(documents.size()));
    // Stored pair-coded in the preference file: keep within the pair code's limit.
    QByteArray bytes = recordBytes(record);
    if (bytes.size() > Enigma::kPairPositionLimit) {
        record.relative.reset();
        bytes = recordBytes(record);
    }
    // Even without the relative entry the record may still be too long, and then no alias is
    // stored at all.
    return bytes.size() > Enigma::kPairPositionLimit ? QByteArray() : bytes;
}

QString gAbsPath_dc(const QByteArray &stored, bool chooseFile, Asking asking)
{
    if (stored.isEmpty())
        return {};
    // Text starting with "/" is taken as a plain absolute path and returned with no check that it
    // exists.
    if (stored.startsWith('/'))
        return QString::fromUtf8(stored);
    const std::optional<Record> record = parseRecord(stored);
    const QString found = record ? resolve(*record) : QString();
    if (!found.isEmpty())
        return found;
    if (asking == Asking::Silent)
        return record ? record->absolute : QString();
    return chooseAgain(lostName(stored, record), chooseFile);
}

} // namespace AliasPath
