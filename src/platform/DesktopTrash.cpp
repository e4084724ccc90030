#include "DesktopTrash.h"

#include "AppPaths.h"
#include "DiskSync.h"
#include "FaultPoint.h"
#include "FreeNameRename.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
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

QString DesktopTrash::reserve(const QString &trash, const QString &name, int *fd)
{
    // The info file is created exclusively: the name it takes is ours alone.
    for (int n = 1; n <= kMaxNames; ++n) {
        const QString candidate = trashName(name, n);
        const QString info = trash + QStringLiteral("info/") + candidate + kInfoSuffix;
        *fd = ::open(encoded(info).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (*fd < 0 && errno == EEXIST)
            continue;
        if (*fd < 0)
            return {};
        if (!present(trash + QStringLiteral("files/") + candidate))
            return candidate;
        ::close(*fd);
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

bool DesktopTrash::writeInfo(int fd, const QString &infoPath, const QByteArray &text)
{
    bool written = !FaultPoint::fails(QStringLiteral("write"), infoPath);
    for (qsizetype done = 0; written && done < text.size();) {
        const ssize_t count = ::write(fd, text.constData() + done, size_t(text.size() - done));
        written = count > 0 || (count < 0 && errno == EINTR);
        done += qMax<ssize_t>(count, 0);
    }
    const bool synced = written && DiskSync::syncFileAt(fd, infoPath);
    const bool closed = ::close(fd) == 0;
    return synced && closed && DiskSync::syncFolderOf(infoPath);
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

bool DesktopTrash::put(const QString &path)
{
    const QString source = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (!present(source))
        return false;
    const QString trash = folderFor(source);
    if (trash.isEmpty())
        return false;
    int fd = -1;
    const QString name = reserve(trash, QFileInfo(source).fileName(), &fd);
    if (name.isEmpty())
        return false;
    const QString info = trash + QStringLiteral("info/") + name + kInfoSuffix;
    const QString target = trash + QStringLiteral("files/") + name;
    const Placed placed = writeInfo(fd, info, infoText(source)) ? moveIn(source, target) : Placed::Outside;
    if (placed == Placed::Kept)
        return true;
    // An item that could not go back keeps the info that lets the desktop
    // restore it.
    if (placed == Placed::Stranded)
        return false;
    // The info file was made by this call alone (created exclusively).
    ::unlink(encoded(info).constData());
    DiskSync::syncFolderOf(info);
    return false;
}
