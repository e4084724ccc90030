#include "search/FindWinPos.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"

#include <QDir>

namespace {

const QByteArray kName = "findWin";
constexpr qint32 kValues = 6;
// More values than the six are read and passed over, up to this many.
constexpr qint32 kMaxValues = 1000;
constexpr qint32 kMaxExtent = 32000;
constexpr qint32 kMinWidth = 402;
constexpr qint32 kMinHeight = 320;

bool within(qint32 value, qint32 low, qint32 high)
{
    return value >= low && value <= high;
}

} // namespace

QString FindWinPos::path()
{
    return QDir(AppPaths::preferenceFolder()).filePath(QString::fromLatin1(kName));
}

std::optional<FindWinPos> FindWinPos::read(const QString &path)
{
    BinaryStream in = BinaryStream::fromFile(path);
    in.readPStringView();
    const qint32 count = in.readInt32();
    if (!in.ok() || count < kValues || count > kMaxValues || in.bytesLeft() < qint64(count) * 4)
        return std::nullopt;
    qint32 v[kValues];
    for (qint32 &value : v)
        value = in.readInt32();
    FindWinPos pos{QRect(v[0], v[1], v[2], v[3]), v[4], v[5]};
    const bool sound = in.ok() && within(v[0], -kMaxExtent, kMaxExtent) && within(v[1], -kMaxExtent, kMaxExtent)
                       && within(v[2], kMinWidth, kMaxExtent) && within(v[3], kMinHeight, kMaxExtent)
                       && within(pos.sep1Top, 0, v[3]) && within(pos.sep2Top, pos.sep1Top, v[3]);
    return sound ? std::optional(pos) : std::nullopt;
}

bool FindWinPos::write(const QString &path) const
{
    BinaryStream out;
    out.writePString(kName);
    out.writeInt32(kValues);
    for (const qint32 value : {frame.left(), frame.top(), frame.width(), frame.height(), sep1Top, sep2Top})
        out.writeInt32(value);
    return out.saveToFile(path);
}
