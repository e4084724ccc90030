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
// Where the window's separators can lie: the upper one below this top, the
// lower one this far below the upper one and this far above the window's
// bottom, so that every pane keeps a height of its own.
constexpr qint32 kSep1Above = 100;
constexpr qint32 kSepApart = 37;
constexpr qint32 kSep2Below = 60;

bool within(qint32 value, qint32 low, qint32 high)
{
    return value >= low && value <= high;
}

// The six values make a frame on the screen and separators inside it; each
// is checked before any arithmetic is done with it.
bool fits(const qint32 (&v)[kValues])
{
    const auto [left, top, width, height, sep1, sep2] = v;
    return within(left, -kMaxExtent, kMaxExtent) && within(top, -kMaxExtent, kMaxExtent)
           && within(width, kMinWidth, kMaxExtent) && within(height, kMinHeight, kMaxExtent)
           && within(sep1, kSep1Above + 1, height) && within(sep2, sep1 + kSepApart, height - kSep2Below);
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
    if (!in.ok() || !fits(v))
        return std::nullopt;
    return FindWinPos{QRect(v[0], v[1], v[2], v[3]), v[4], v[5]};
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
