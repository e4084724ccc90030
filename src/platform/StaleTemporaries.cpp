#include "StaleTemporaries.h"

#include "FreeNameRename.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far longer than any save takes between its temporary file's last write
// and the rename, and than a copy rests between two writes into its
// staging item.
constexpr qint64 kStaleSeconds = 10 * 60;
// Put between the name of the file a save replaces and the random part of
// its temporary's name: no name a user gives a file.
const QString kMarker = QStringLiteral(".~Quorvane保存中~");
// The random part QTemporaryFile puts in place of "XXXXXX".
constexpr qsizetype kRandomLength = 6;
// Folders within folders a marked folder is looked into at most, each
// holding a descriptor open; one deeper is left as it is.
constexpr int kDeepest = 256;

QString randomPart()
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString random;
    for (qsizetype i = 0; i < kRandomLength; ++i)
        random += letters.at(QRandomGenerator::global()->bounded(int(letters.size())));
    return random;
}

// A temporary's name: "." + the replaced file's name + the marker + random,
// the name shortened where the whole would pass the file system's limit.
QString markedName(const QString &name, const QString &random)
{
    const QString tail = kMarker + random;
    const qsizetype room = NAME_MAX - QFile::encodeName(QLatin1Char('.') + tail).size();
    QString kept = name;
    while (QFile::encodeName(kept).size() > room)
        kept.chop(kept.size() > 1 && kept.at(kept.size() - 1).isLowSurrogate() ? 2 : 1);
    return QLatin1Char('.') + kept + tail;
}

// An item the user's own run of the program may have made, left untouched
// long enough to belong to no save or copy under way. The real time, not the
// program's clock, which may be set to a date of the calendar.
bool isOwnAndStale(const struct stat &item)
{
    return item.st_uid == ::geteuid() && QDateTime::currentSecsSinceEpoch() - item.st_mtim.tv_sec > kStaleSeconds;
}

// The names in the folder open as fd, "." and ".." left out; nothing when it
// cannot be read to its end. fd stays open.
std::optional<QList<QByteArray>> namesIn(int fd)
{
    // The folder is read through a descriptor of its own, from its start.
    const int own = ::dup(fd);
    DIR *folder = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!folder) {
        if (own >= 0)
            ::close(own);
        return std::nullopt;
    }
    ::rewinddir(folder);
    QList<QByteArray> names;
    errno = 0;
    while (const dirent *entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names << QByteArray(entry->d_name);
    }
    const bool whole = errno == 0;
    ::closedir(folder);
    return whole ? std::optional(names) : std::nullopt;
}

// The inner folder name of the folder open as fd, opened without following a
// link; -1 when it cannot be, or lies too deep.
int openInner(int fd, const QByteArray &name, int depth)
{
    return depth < kDeepest ? ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
}

// True when everything the folder open as fd holds is what a copy makes,
// of the user's own and stale: files, folders and links, no link followed.
bool holdsOnlyStaleCopy(int fd, int depth)
{
    const std::optional<QList<QByteArray>> names = namesIn(fd);
    if (!names)
        return false;
    for (const QByteArray &name : *names) {
        struct stat item {};
        if (::fstatat(fd, name.constData(), &item, AT_SYMLINK_NOFOLLOW) != 0 || !isOwnAndStale(item))
            return false;
        if (S_ISDIR(item.st_mode)) {
            const int inner = openInner(fd, name, depth);
            const bool stale = inner >= 0 && holdsOnlyStaleCopy(inner, depth + 1);
            if (inner >= 0)
                ::close(inner);
            if (!stale)
                return false;
        } else if (!S_ISREG(item.st_mode) && !S_ISLNK(item.st_mode)) {
            return false;
        }
    }
    return true;
}

// Removes everything the folder open as fd holds, an inner folder after what
// it holds, a link as itself; true when the folder is left empty.
bool emptied(int fd, int depth)
{
    const std::optional<QList<QByteArray>> names = namesIn(fd);
    if (!names)
        return false;
    bool all = true;
    for (const QByteArray &name : *names) {
        struct stat item {};
        if (::fstatat(fd, name.constData(), &item, AT_SYMLINK_NOFOLLOW) != 0) {
            all = false;
        } else if (S_ISDIR(item.st_mode)) {
            const int inner = openInner(fd, name, depth);
            const bool empty = inner >= 0 && emptied(inner, depth + 1);
            if (inner >= 0)
                ::close(inner);
            all = empty && ::unlinkat(fd, name.constData(), AT_REMOVEDIR) == 0 && all;
        } else {
            all = ::unlinkat(fd, name.constData(), 0) == 0 && all;
        }
    }
    return all;
}

bool isSameItem(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the marked folder name in the folder open as folderFd (whose path
// is folderPath) when all of it is a stale copy's.
void removeStaleFolder(int folderFd, const QString &folderPath, const QString &name)
{
    const QByteArray encoded = QFile::encodeName(name);
    const int fd = ::openat(folderFd, encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat folder {}, moved {};
    if (::fstat(fd, &folder) == 0 && isOwnAndStale(folder) && holdsOnlyStaleCopy(fd, 0)) {
        // Out of reach of a copy that was only held up, under a marked name
        // that a later sweep takes should this one be cut short too; what is
        // removed is what was looked at, wherever its name went meanwhile.
        const QString taken = name.left(name.size() - kRandomLength) + randomPart();
        if (FreeNameRename::rename(folderPath + name, folderPath + taken)
            && ::fstatat(folderFd, QFile::encodeName(taken).constData(), &moved, AT_SYMLINK_NOFOLLOW) == 0
            && isSameItem(folder, moved) && emptied(fd, 0))
            ::unlinkat(folderFd, QFile::encodeName(taken).constData(), AT_REMOVEDIR);
    }
    ::close(fd);
}

} // namespace

QString StaleTemporaries::templateFor(const QString &path)
{
    const QFileInfo target(path);
    return target.absolutePath() + QLatin1Char('/') + markedName(target.fileName(), QStringLiteral("XXXXXX"));
}

QString StaleTemporaries::freshPathFor(const QString &path)
{
    const QFileInfo target(path);
    return target.absolutePath() + QLatin1Char('/') + markedName(target.fileName(), randomPart());
}

bool StaleTemporaries::isMarked(const QString &name)
{
    // "." and at least one character of the replaced file's name come first.
    const qsizetype markerStart = name.size() - kRandomLength - kMarker.size();
    if (markerStart < 2 || !name.startsWith(QLatin1Char('.')) || QStringView(name).mid(markerStart, kMarker.size()) != kMarker)
        return false;
    const QStringView random = QStringView(name).right(kRandomLength);
    return std::all_of(random.begin(), random.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; });
}

void StaleTemporaries::removeBeside(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return;
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        struct stat item {};
        if (!isMarked(name) || ::fstatat(folderFd, QFile::encodeName(name).constData(), &item, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // A file or a link (as itself, never what it leads to) goes in one
        // step; a save or copy still holding it finds it gone.
        if ((S_ISREG(item.st_mode) || S_ISLNK(item.st_mode)) && isOwnAndStale(item))
            ::unlinkat(folderFd, QFile::encodeName(name).constData(), 0);
        else if (S_ISDIR(item.st_mode))
            removeStaleFolder(folderFd, folder, name);
    }
    ::close(folderFd);
}
