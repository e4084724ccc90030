#include "DesktopTrash.h"

#include "AppPaths.h"
#include "DiskSync.h"
#include "FaultPoint.h"
#include "FreeNameRename.h"
#include "StaleTemporaries.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kInfoSuffix = QStringLiteral(".trashinfo");
// Enough fresh names for any trash; a trash that has them all taken is refused.
constexpr int kMaxNames = 100000;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool lstatOf(const QString &path, struct stat *info)
{
    return ::lstat(encoded(path).constData(), info) == 0;
}

bool present(const QString &path)
{
    struct stat info {};
    return lstatOf(path, &info);
}

// Removes a file, a step a test can make fail.
bool removeFile(const QString &path)
{
    return !FaultPoint::fails(QStringLiteral("remove"), path) && ::unlink(encoded(path).constData()) == 0;
}

// Gives the file at path a second name, never one that is taken; a step a
// test can make fail.
bool linkTo(const QString &path, const QString &name)
{
    if (FaultPoint::fails(QStringLiteral("link"), name)) {
        errno = EIO;
        return false;
    }
    return ::link(encoded(path).constData(), encoded(name).constData()) == 0;
}

// Writes text into the file open as fd and syncs it; the file is closed.
bool writeSynced(int fd, const QString &path, const QByteArray &text)
{
    bool written = !FaultPoint::fails(QStringLiteral("write"), path);
    for (qsizetype done = 0; written && done < text.size();) {
        const ssize_t count = ::write(fd, text.constData() + done, size_t(text.size() - done));
        written = count > 0 || (count < 0 && errno == EINTR);
        done += qMax<ssize_t>(count, 0);
    }
    const bool synced = written && DiskSync::syncFileAt(fd, path);
    return ::close(fd) == 0 && synced;
}

// Takes the trash's info folder for this process alone, so that no other
// copy of the program (another session on the same home) settles a put
// this one has under way, nor the other way round; the lock goes with the
// returned descriptor, also when the process is killed. -1 when it cannot
// be taken.
int lockInfoFolder(const QString &trash)
{
    const int fd = ::open(encoded(trash + QStringLiteral("info")).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Whether a rename can take the item at path into folder.
bool sameVolume(const QString &path, const QString &folder)
{
    struct stat item {}, trash {};
    return lstatOf(path, &item) && ::stat(encoded(folder).constData(), &trash) == 0 && item.st_dev == trash.st_dev;
}

// folder, or the nearest of its parents that exists.
QString nearestFolder(const QString &folder)
{
    QString existing = QDir::cleanPath(folder);
    while (!QFileInfo(existing).isDir() && existing != QDir::rootPath())
        existing = QFileInfo(existing).absolutePath();
    return existing;
}

// Whether the folder is missing, or a real folder of this user: on a volume
// others share, someone else could have made it, or a link there.
bool ownFolderOrNone(const QString &folder)
{
    struct stat info {};
    if (!lstatOf(QDir::cleanPath(folder), &info))
        return errno == ENOENT;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

bool makeOwnFolder(const QString &folder)
{
    return QFileInfo(folder).isDir() || ::mkdir(encoded(folder).constData(), 0700) == 0;
}

// The name under which the nth item called name is kept in the trash: the
// name itself first, then numbered before its extension. A name that would
// leave no room for the info file's suffix is replaced by a plain one: the
// info file keeps the real name.
QString trashName(const QString &name, int n)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString body = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString candidate = n == 1 ? name : QStringLiteral("%1.%2%3").arg(body).arg(n).arg(extension);
    if (encoded(candidate + kInfoSuffix).size() <= NAME_MAX)
        return candidate;
    return QStringLiteral("item.%1").arg(n);
}

} // namespace

QString DesktopTrash::homeTrash()
{
    // A relative data folder in the environment is not valid: it would put
    // the trash wherever the program was started. The default stands then.
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (QDir::isRelativePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return AppPaths::asFolder(data) + QStringLiteral("Trash/");
}

QString DesktopTrash::volumeTrash(const QString &path)
{
    const QString top = QStorageInfo(QFileInfo(path).absolutePath()).rootPath();
    if (top.isEmpty())
        return {};
    const QString uid = QString::number(::getuid());
    // The administrator's shared trash counts only when it is a real,
    // sticky folder; a link there could lead anywhere.
    const QString shared = AppPaths::asFolder(top) + QStringLiteral(".Trash");
    struct stat info {};
    QStringList candidates;
    if (lstatOf(shared, &info) && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX))
        candidates << shared + QLatin1Char('/') + uid + QLatin1Char('/');
    candidates << AppPaths::asFolder(top) + QStringLiteral(".Trash-") + uid + QLatin1Char('/');
    for (const QString &candidate : candidates) {
        if (ownFolderOrNone(candidate) && ready(candidate) && sameVolume(path, candidate))
            return candidate;
    }
    return {};
}

bool DesktopTrash::ready(const QString &folder)
{
    const QString parent = QFileInfo(QDir::cleanPath(folder)).absolutePath();
    return QDir().mkpath(parent) && makeOwnFolder(folder) && makeOwnFolder(folder + QStringLiteral("files"))
           && makeOwnFolder(folder + QStringLiteral("info"));
}

QString DesktopTrash::folderFor(const QString &path)
{
    // An item of the home trash's volume goes there or nowhere: another
    // volume's trash is only for the items of that volume.
    const QString home = homeTrash();
    if (!sameVolume(path, nearestFolder(home)))
        return volumeTrash(path);
    return ready(home) ? home : QString();
}

QString DesktopTrash::reserve(const QString &trash, const QString &name, const QByteArray &text)
{
    for (;;) {
        const QString reservation = StaleTemporaries::freshPathFor(trash + QStringLiteral("info/") + name);
        const int fd = ::open(encoded(reservation).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return {};
        if (writeSynced(fd, reservation, text))
            return reservation;
        // Not linked to any info file yet: the reservation stands for nothing.
        removeFile(reservation);
        return {};
    }
}

QString DesktopTrash::claim(const QString &trash, const QString &name, const QString &reservation)
{
    // A link is never made over a name that is taken: the name it takes is ours alone.
    for (int n = 1; n <= kMaxNames; ++n) {
        const QString candidate = trashName(name, n);
        const QString info = trash + QStringLiteral("info/") + candidate + kInfoSuffix;
        if (!linkTo(reservation, info)) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        if (!present(trash + QStringLiteral("files/") + candidate))
            return candidate;
        ::unlink(encoded(info).constData());
    }
    return {};
}

QByteArray DesktopTrash::infoText(const QString &path)
{
    return QByteArrayLiteral("[Trash Info]\nPath=") + QUrl::toPercentEncoding(encoded(path), "/")
           + QByteArrayLiteral("\nDeletionDate=")
           + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + '\n';
}

DesktopTrash::Placed DesktopTrash::moveIn(const QString &path, const QString &target)
{
    if (!FreeNameRename::rename(path, target))
        return Placed::Outside;
    if (DiskSync::syncFolderOf(target) && DiskSync::syncFolderOf(path))
        return Placed::Kept;
    // Not known to be kept: the item goes back where the user left it,
    // unless that name has been taken since.
    if (!FreeNameRename::rename(target, path))
        return Placed::Stranded;
    DiskSync::syncFolderOf(path);
    return Placed::Outside;
}

DesktopTrash::Placed DesktopTrash::put(const QString &path)
{
    const QString source = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!present(source))
        return Placed::Outside;
    const QString trash = folderFor(source);
    if (trash.isEmpty())
        return Placed::Outside;
    const int lock = lockInfoFolder(trash);
    if (lock >= 0)
        sweep(trash);
    const Placed placed = putInto(trash, source);
    if (lock >= 0)
        ::close(lock);
    return placed;
}

DesktopTrash::Placed DesktopTrash::putInto(const QString &trash, const QString &source)
{
    const QString itemName = QFileInfo(source).fileName();
    const QString reservation = reserve(trash, itemName, infoText(source));
    if (reservation.isEmpty())
        return Placed::Outside;
    const QString name = claim(trash, itemName, reservation);
    const QString info = trash + QStringLiteral("info/") + name + kInfoSuffix;
    const bool infoKept = !name.isEmpty() && DiskSync::syncFolderOf(info);
    const Placed placed = infoKept ? moveIn(source, trash + QStringLiteral("files/") + name) : Placed::Outside;
    // The reservation stays as long as it may be needed to tell the info
    // file as this program's: while the item's move is not known to be kept,
    // or while an info file without its item may be left.
    bool settled = placed == Placed::Kept;
    if (placed == Placed::Outside)
        settled = name.isEmpty() || (removeFile(info) && DiskSync::syncFolderOf(info));
    if (settled)
        removeFile(reservation);
    return placed;
}

void DesktopTrash::sweep(const QString &trash)
{
    QDirIterator entries(trash + QStringLiteral("info"), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString reservation = entries.next();
        struct stat info {};
        if (!StaleTemporaries::isMarked(entries.fileName()) || !lstatOf(reservation, &info) || !S_ISREG(info.st_mode))
            continue;
        const QString linked = info.st_nlink > 1 ? infoLinkedTo(trash, info) : QString();
        if (linked.isEmpty() || settle(trash, linked))
            removeFile(reservation);
    }
}

QString DesktopTrash::infoLinkedTo(const QString &trash, const struct stat &reservation)
{
    QDirIterator entries(trash + QStringLiteral("info"), {QStringLiteral("*") + kInfoSuffix},
                         QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString info = entries.next();
        struct stat linked {};
        if (lstatOf(info, &linked) && linked.st_dev == reservation.st_dev && linked.st_ino == reservation.st_ino)
            return info;
    }
    return {};
}

bool DesktopTrash::settle(const QString &trash, const QString &info)
{
    const QString name = QFileInfo(info).fileName().chopped(kInfoSuffix.size());
    const QString item = trash + QStringLiteral("files/") + name;
    if (present(item))
        return DiskSync::syncFolderOf(item);
    return removeFile(info) && DiskSync::syncFolderOf(info);
}
