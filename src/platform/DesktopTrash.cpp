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
#include <optional>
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
// test can make fail, with the error a drive gives (EPERM where it makes no
// links at all), or else EIO.
bool linkTo(const QString &path, const QString &name)
{
    errno = EIO;
    if (FaultPoint::fails(QStringLiteral("link"), name))
        return false;
    return ::link(encoded(path).constData(), encoded(name).constData()) == 0;
}

// Whether a failed link says that the drive makes no links at all (FAT and
// exFAT answer EPERM), rather than that this one could not be made.
bool linksRefused(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// Writes text over what the file open as fd holds and syncs it.
bool writeOver(int fd, const QString &path, const QByteArray &text)
{
    if (FaultPoint::fails(QStringLiteral("write"), path) || ::ftruncate(fd, 0) != 0)
        return false;
    for (qsizetype done = 0; done < text.size();) {
        const ssize_t count = ::pwrite(fd, text.constData() + done, size_t(text.size() - done), off_t(done));
        if (count <= 0 && !(count < 0 && errno == EINTR))
            return false;
        done += qMax<ssize_t>(count, 0);
    }
    return DiskSync::syncFileAt(fd, path);
}

// A new file of the program's own in the trash's info folder, marked as
// its temporaries are and named after the item; -1 when none can be made.
int createMarked(const QString &trash, const QString &name, QString *path)
{
    for (;;) {
        *path = StaleTemporaries::freshPathFor(trash + QStringLiteral("info/") + name);
        const int fd = ::open(encoded(*path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

// A marked file in the trash holding text, written and synced; empty when
// none could be made.
QString writeMarked(const QString &trash, const QString &name, const QByteArray &text)
{
    QString path;
    const int fd = createMarked(trash, name, &path);
    if (fd < 0)
        return {};
    const bool written = writeOver(fd, path, text);
    if (::close(fd) == 0 && written)
        return path;
    removeFile(path);
    return {};
}

// The contents of the regular file at path when it has exactly size bytes;
// *differs is set when it is no such file, left alone when it cannot be read.
std::optional<QByteArray> readSized(const QString &path, qint64 size, bool *differs)
{
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != size) {
        *differs = fd >= 0 || errno == ELOOP || errno == ENOENT;
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    QByteArray data(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t count = ::read(fd, data.data() + done, size_t(size - done));
        if (count <= 0 && !(count < 0 && errno == EINTR))
            break;
        done += qMax<ssize_t>(count, 0);
    }
    ::close(fd);
    if (done != size)
        return std::nullopt;
    return data;
}

// Takes the trash's info folder for this process alone, so that no other
// copy of the program (another session on the same home) settles a put
// this one has under way, nor the other way round; the lock goes with the
// returned descriptor, also when the process is killed. -1 when it cannot
// be taken.
int lockInfoFolder(const QString &trash)
{
    const int fd = ::open(encoded(trash + QStringLiteral("info")).constData(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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

// Whether folder is a real folder of this user, made when missing: a link
// there could lead the trash anywhere, into a folder of documents too.
bool makeOwnRealFolder(const QString &folder)
{
    const QByteArray path = encoded(QDir::cleanPath(folder));
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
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

// What a reservation of this version begins with; one of an older version
// holds the info file's text alone, and is linked to it.
const QByteArray kRecordHeader = QByteArrayLiteral("[Quorvane Trash Reservation]\n");
// Far more than a record of the longest path takes.
constexpr qint64 kMaxRecord = 64 * 1024;

// The item as the reservation tells it: device and inode, then its kind,
// size and time of change, which stay with it where inode numbers do not
// last (FAT, exFAT give new ones once the drive is mounted again).
QByteArray itemIdentity(const struct stat &item)
{
    const QList<qint64> fields{qint64(item.st_dev),  qint64(item.st_ino),         qint64(item.st_mode & S_IFMT),
                               qint64(item.st_size), qint64(item.st_mtim.tv_sec), qint64(item.st_mtim.tv_nsec)};
    QByteArrayList text;
    for (qint64 field : fields)
        text << QByteArray::number(field);
    return text.join(' ');
}

// A reservation that records the info file infoName, made for item, and
// the text it holds.
QByteArray recordFor(const QString &infoName, const QByteArray &item, const QByteArray &text)
{
    return kRecordHeader + QByteArrayLiteral("Info=") + QUrl::toPercentEncoding(encoded(infoName))
           + QByteArrayLiteral("\nItem=") + item + QByteArrayLiteral("\n\n") + text;
}

// A reservation's record read back.
struct Record
{
    QString info;         // the info file's name
    QByteArrayList item;  // itemIdentity's fields
    QByteArray text;      // the info file's text
};

std::optional<Record> recordIn(const QByteArray &data)
{
    if (!data.startsWith(kRecordHeader))
        return std::nullopt;
    const qsizetype end = data.indexOf("\n\n", kRecordHeader.size());
    const QByteArrayList lines = data.mid(kRecordHeader.size(), end - kRecordHeader.size()).split('\n');
    if (end < 0 || lines.size() != 2 || !lines.at(0).startsWith("Info=") || !lines.at(1).startsWith("Item="))
        return std::nullopt;
    Record record{QFile::decodeName(QByteArray::fromPercentEncoding(lines.at(0).mid(5))), lines.at(1).mid(5).split(' '),
                  data.mid(end + 2)};
    // Only a name in the info folder, as this program gives them.
    if (!record.info.endsWith(kInfoSuffix) || record.info.size() == kInfoSuffix.size()
        || record.info.contains(QLatin1Char('/')) || record.item.size() != 6)
        return std::nullopt;
    return record;
}

// The path an info file's text says its item came from.
QString pathIn(const QByteArray &text)
{
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith("Path="))
            return QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(5)));
    }
    return {};
}

// Whether the item at path is the one the record tells.
bool isRecordedItem(const QString &path, const Record &record)
{
    struct stat now {};
    if (!lstatOf(path, &now))
        return false;
    const QByteArrayList is = itemIdentity(now).split(' ');
    if (is.mid(0, 3) == record.item.mid(0, 3))
        return true;
    // The drive gave the item another inode number: the same kind, size and
    // time tell it, when it has left the place it came from.
    const QString from = pathIn(record.text);
    return is.mid(2) == record.item.mid(2) && !from.isEmpty() && !present(from);
}

// Makes the info file at info from the marked file temp holding its text: a
// link where the drive makes them, else a rename, which takes temp's name
// away. Neither takes a name that is taken (errno EEXIST then).
bool makeInfo(const QString &temp, const QString &info, bool *renamed)
{
    if (linkTo(temp, info)) {
        *renamed = false;
        return true;
    }
    if (!linksRefused(errno))
        return false;
    *renamed = FreeNameRename::rename(temp, info);
    return *renamed;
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
    return QDir().mkpath(parent) && makeOwnFolder(folder) && makeOwnRealFolder(folder + QStringLiteral("files"))
           && makeOwnRealFolder(folder + QStringLiteral("info"));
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

QString DesktopTrash::claim(const QString &trash, const QString &name, const QString &reservation, int fd,
                           const QByteArray &item, const QByteArray &text, bool *infoLeft)
{
    QString temp;
    bool recorded = false;
    for (int n = 1; n <= kMaxNames; ++n) {
        const QString candidate = trashName(name, n);
        const QString info = trash + QStringLiteral("info/") + candidate + kInfoSuffix;
        if (present(info))
            continue;
        if (temp.isEmpty())
            temp = writeMarked(trash, name + kInfoSuffix, text);
        // The reservation names the info file before it can exist: whatever
        // a crash leaves, the sweep can tell this program's info file.
        if (temp.isEmpty() || !writeOver(fd, reservation, recordFor(candidate + kInfoSuffix, item, text))
            || (!recorded && !DiskSync::syncFolderOf(reservation)))
            break;
        recorded = true;
        bool renamed = false;
        if (!makeInfo(temp, info, &renamed)) {
            if (errno == EEXIST)
                continue;
            break;
        }
        if (renamed)
            temp.clear();
        if (!present(trash + QStringLiteral("files/") + candidate)) {
            if (!temp.isEmpty())
                removeFile(temp);
            return candidate;
        }
        // Another's item holds the name: the info file goes at once, or the
        // reservation stays so that the next use removes it.
        if (!removeFile(info) || !DiskSync::syncFolderOf(info)) {
            *infoLeft = true;
            break;
        }
    }
    if (!temp.isEmpty())
        removeFile(temp);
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
    // Not known to be kept, the item goes back where the user left it,
    // unless that name has been taken since.
    switch (FreeNameRename::renameKept(path, target)) {
    case FreeNameRename::Kept::Kept:
        return Placed::Kept;
    case FreeNameRename::Kept::Stranded:
        return Placed::Stranded;
    default:
        return Placed::Outside;
    }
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
    struct stat item {};
    if (!lstatOf(source, &item))
        return Placed::Outside;
    const QString itemName = QFileInfo(source).fileName();
    QString reservation;
    const int fd = createMarked(trash, itemName, &reservation);
    if (fd < 0)
        return Placed::Outside;
    bool infoLeft = false;
    const QString name = claim(trash, itemName, reservation, fd, itemIdentity(item), infoText(source), &infoLeft);
    ::close(fd);
    const QString info = trash + QStringLiteral("info/") + name + kInfoSuffix;
    const bool infoKept = !name.isEmpty() && DiskSync::syncFolderOf(info);
    const Placed placed = infoKept ? moveIn(source, trash + QStringLiteral("files/") + name) : Placed::Outside;
    // The reservation stays as long as it may be needed to tell the info
    // file as this program's: while the item's move is not known to be kept,
    // or while an info file without its item may be left.
    bool settled = placed == Placed::Kept;
    if (placed == Placed::Outside)
        settled = name.isEmpty() ? !infoLeft : removeFile(info) && DiskSync::syncFolderOf(info);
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
        // An older version's reservation holds the info file's text alone,
        // and is linked to it; so is the copy of the text this version links.
        bool older = info.st_size > kMaxRecord;
        bool settled = false;
        bool differs = false;
        if (!older) {
            const std::optional<QByteArray> record = readSized(reservation, info.st_size, &differs);
            older = record && !record->startsWith(kRecordHeader);
            settled = record && !older && settleRecorded(trash, *record);
        }
        if (older) {
            const QString linked = info.st_nlink > 1 ? infoLinkedTo(trash, info) : QString();
            settled = linked.isEmpty() || settle(trash, linked);
        }
        if (settled)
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

bool DesktopTrash::settleRecorded(const QString &trash, const QByteArray &data)
{
    const std::optional<Record> record = recordIn(data);
    // A record cut short names no info file made after it.
    if (!record)
        return true;
    const QString info = trash + QStringLiteral("info/") + record->info;
    // An info file that is not the one recorded (the name was taken by
    // another, or never made) is not this program's.
    bool differs = false;
    const std::optional<QByteArray> written = readSized(info, record->text.size(), &differs);
    if (!written)
        return differs;
    if (*written != record->text)
        return true;
    const QString item = trash + QStringLiteral("files/") + record->info.chopped(kInfoSuffix.size());
    if (isRecordedItem(item, *record))
        return DiskSync::syncFolderOf(item);
    return removeFile(info) && DiskSync::syncFolderOf(info);
}
