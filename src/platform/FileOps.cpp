#include "FileOps.h"

#include "AppPaths.h"
#include "DiskSync.h"
#include "FaultPoint.h"
#include "FreeNameRename.h"
#include "StaleTemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList &rootsStore()
{
    static QStringList roots;
    return roots;
}

QString &lastError()
{
    static QString error;
    return error;
}

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// True when inner lies strictly below outer (both cleaned absolute paths).
bool isBelow(const QString &inner, const QString &outer)
{
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner.startsWith(prefix) && inner.size() > prefix.size();
}

// The item a delete of path would remove: a link itself, anything else
// resolved, so that a path through a link cannot reach outside a root.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? cleanAbsolute(path) : info.canonicalFilePath();
}

// True when both paths name one item on disk (links not followed), as two
// spellings of a name do on a file system that ignores letter case.
bool sameItem(const QString &a, const QString &b)
{
    struct stat first {}, second {};
    return ::lstat(QFile::encodeName(a).constData(), &first) == 0
           && ::lstat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}

// What a link holds, as written: a relative link stays relative when copied.
QByteArray linkText(const QString &path)
{
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), buffer.data(), buffer.size());
    return length > 0 && length < buffer.size() ? buffer.left(length) : QByteArray();
}

// A control character, or a separator that ends a line or paragraph in a
// text area.
bool isControlOrSeparator(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line
           || category == QChar::Separator_Paragraph;
}

// The bytes of a file copy, per read and write.
constexpr qint64 kCopyChunk = 64 * 1024;

// Renames source to landing, as a move within one drive does; a test makes
// it fail as it fails between two drives.
bool renameOnOneDrive(const QString &source, const QString &landing)
{
    if (FaultPoint::fails(QStringLiteral("other drive"), source)) {
        errno = EXDEV;
        return false;
    }
    return FreeNameRename::rename(source, landing);
}

} // namespace

bool FileOps::fail(const QString &message)
{
    lastError() = message;
    return false;
}

FileOps::Outcome FileOps::failed(const QString &message)
{
    fail(message);
    return Outcome::Failed;
}

FileOps::Outcome FileOps::failedAfterUndo(bool undone, const QString &message)
{
    fail(message);
    return undone ? Outcome::Failed : Outcome::NotKept;
}

QString FileOps::errorString()
{
    return lastError();
}

bool FileOps::isValidName(const QString &name)
{
    // The length limit is the file system's, counted in the bytes of the
    // name as it is written to disk.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0))
           && QFile::encodeName(name).size() <= NAME_MAX;
}

QString FileOps::newNameRefusal(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("この名前は使えません。名前を入力して下さい。");
    if (!isValidName(name))
        return QStringLiteral("この名前は使えません。「.」「..」、「/」を含む名前、長すぎる名前は付けられません。");
    if (std::any_of(name.cbegin(), name.cend(), isControlOrSeparator))
        return QStringLiteral("この名前は使えません。改行やタブなどの制御文字を含む名前は付けられません。");
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("この名前は使えません。「.」で始まる名前の項目は隠され、一覧に表示されなくなります。");
    return {};
}

void FileOps::setDeletableRoots(const QStringList &roots)
{
    rootsStore() = roots;
}

QStringList FileOps::deletableRoots()
{
    if (!rootsStore().isEmpty())
        return rootsStore();
    return {AppPaths::documentsFolder(), AppPaths::preferenceFolder()};
}

bool FileOps::isDeletable(const QString &path)
{
    const QString target = resolvedTarget(path);
    if (target.isEmpty())
        return false;
    for (const QString &root : deletableRoots()) {
        const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
        if (!canonicalRoot.isEmpty() && isBelow(target, canonicalRoot))
            return true;
    }
    return false;
}

QString FileOps::resolvedPlace(const QString &path)
{
    // Taken apart as text, never cleaned first: cleaning takes ".." away
    // with the folder before it, which a link there makes wrong.
    QString item = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    while (item.size() > 1 && item.endsWith(QLatin1Char('/')))
        item.chop(1);
    const qsizetype slash = item.lastIndexOf(QLatin1Char('/'));
    const QString name = item.mid(slash + 1);
    // "." and ".." are resolved as any folder.
    const bool dots = name == QLatin1String(".") || name == QLatin1String("..");
    const QString folder = QFileInfo(dots ? item : slash <= 0 ? QStringLiteral("/") : item.left(slash)).canonicalFilePath();
    if (folder.isEmpty())
        return cleanAbsolute(item);
    return dots ? folder : AppPaths::asFolder(folder) + name;
}

bool FileOps::prepareTarget(const QString &source, const QString &target, bool replace)
{
    // Spelled through a link, the destination could lie in the source all
    // the same, and a copy would go on copying its own copy.
    const QString src = resolvedPlace(source);
    const QString dst = resolvedPlace(target);
    if (src == dst || isBelow(dst, src))
        return fail(QStringLiteral("cannot copy or move an item into itself"));
    if (!isPresent(target))
        return true;
    if (!replace)
        return fail(QStringLiteral("an item of that name exists already"));
    // The old item goes only once its replacement is whole (see replaceWith).
    return isDeletable(target)
           || fail(QStringLiteral("refusing to delete outside the program's folders: ") + target);
}

bool FileOps::isPresent(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool FileOps::removeItem(const QString &path)
{
    if (FaultPoint::fails(QStringLiteral("remove"), path))
        return false;
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return QFile::remove(path);
    bool emptied = true;
    const auto entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        emptied = removeItem(entry.filePath()) && emptied;
    return emptied && QDir().rmdir(path);
}

QString FileOps::stagingName(const QString &target)
{
    for (;;) {
        const QString candidate = StaleTemporaries::freshPathFor(target);
        if (!isPresent(candidate))
            return candidate;
    }
}

QString FileOps::asideName(const QString &target)
{
    const QFileInfo info(target);
    for (int n = 1;; ++n) {
        const QString candidate = AppPaths::asFolder(info.absolutePath()) + QLatin1Char('.') + info.fileName()
                                  + QStringLiteral(".~") + QString::number(n);
        if (!isPresent(candidate))
            return candidate;
    }
}

bool FileOps::replaceWith(const QString &staged, const QString &target)
{
    // The old item steps aside rather than being deleted first, so that it can
    // come back if the new one cannot take its name.
    const QString aside = asideName(target);
    if (!FreeNameRename::rename(target, aside))
        return fail(QStringLiteral("cannot replace ") + target);
    if (!FreeNameRename::rename(staged, target)) {
        FreeNameRename::rename(aside, target);
        return fail(QStringLiteral("cannot replace ") + target);
    }
    // The old item is deleted only once the new one is known to keep its name.
    if (!synced(target)) {
        const QString error = errorString();
        FreeNameRename::rename(target, staged);
        FreeNameRename::rename(aside, target);
        DiskSync::syncFolderOf(target);
        return fail(error);
    }
    return remove(aside) || fail(QStringLiteral("replaced, but cannot delete the old item kept as ") + aside);
}

bool FileOps::copyWhole(const QString &source, const QString &target)
{
    if (copyTree(source, target))
        return true;
    // Leave no half-made copy behind.
    const QString error = errorString();
    removeItem(target);
    return fail(error);
}

bool FileOps::copyLink(const QString &source, const QString &target)
{
    const QByteArray text = linkText(source);
    // A test makes the link fail as a drive that makes none (FAT, exFAT) does.
    if (text.isEmpty() || FaultPoint::fails(QStringLiteral("symlink"), target)
        || ::symlink(text.constData(), QFile::encodeName(target).constData()) != 0)
        return fail(QStringLiteral("cannot copy ") + source);
    return true;
}

bool FileOps::copyTree(const QString &source, const QString &target)
{
    const QFileInfo info(source);
    if (info.isSymLink())
        return copyLink(source, target);
    if (!info.isDir())
        return copyFile(source, target);
    // A folder that cannot be listed would otherwise be copied as empty.
    if (!info.isReadable() || !info.isExecutable())
        return fail(QStringLiteral("cannot read ") + source);
    if (!QDir().mkdir(target))
        return fail(QStringLiteral("cannot create ") + target);
    const QDir dir(source);
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!copyTree(entry.filePath(), target + QLatin1Char('/') + entry.fileName()))
            return false;
    }
    return DiskSync::syncFolderItself(target) || fail(QStringLiteral("cannot sync ") + target);
}

bool FileOps::copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("cannot read ") + source);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("cannot create ") + target);
    out.setPermissions(in.permissions());
    char buffer[kCopyChunk];
    for (qint64 count = in.read(buffer, kCopyChunk); count != 0; count = in.read(buffer, kCopyChunk)) {
        if (count < 0)
            return fail(QStringLiteral("cannot read ") + source);
        if (FaultPoint::fails(QStringLiteral("write"), target) || out.write(buffer, count) != count)
            return fail(QStringLiteral("cannot write ") + target);
    }
    // A copy is made only once its bytes are on the disk.
    if (!DiskSync::syncFileAt(out.handle(), target))
        return fail(QStringLiteral("cannot sync ") + target);
    out.close();
    return out.error() == QFileDevice::NoError || fail(QStringLiteral("cannot write ") + target);
}

bool FileOps::synced(const QString &path)
{
    return DiskSync::syncFolderOf(path) || fail(QStringLiteral("cannot sync the folder of ") + path);
}

QString FileOps::checkedTarget(const QString &source, bool present, const QString &destFolder, const QString &name,
                               bool replace)
{
    QString refusal;
    if (!isValidName(name))
        refusal = QStringLiteral("invalid name");
    else if (!present)
        refusal = QStringLiteral("no such item: ") + source;
    else if (!QFileInfo(destFolder).isDir())
        refusal = QStringLiteral("no such folder: ") + destFolder;
    if (!refusal.isEmpty()) {
        fail(refusal);
        return {};
    }
    const QString target = AppPaths::asFolder(destFolder) + name;
    return prepareTarget(source, target, replace) ? target : QString();
}

FileOps::Outcome FileOps::placeCopy(const QString &source, const QString &target)
{
    // The copy is made whole and synced under a hidden name first, so that
    // no half-made copy ever bears the name.
    const QString staged = stagingName(target);
    if (!copyWhole(source, staged))
        return Outcome::Failed;
    if (isPresent(target)) {
        if (!replaceWith(staged, target)) {
            const QString error = errorString();
            removeItem(staged);
            return failed(error);
        }
    } else if (!FreeNameRename::rename(staged, target)) {
        removeItem(staged);
        return failed(QStringLiteral("cannot copy to ") + target);
    } else if (!synced(target)) {
        // A copy whose name may not be kept is not reported made, nor left.
        const QString error = errorString();
        return failedAfterUndo(removeItem(target), error);
    }
    // What copies and saves cut short left in the folder goes once this copy
    // is in place, as after a save.
    StaleTemporaries::removeBeside(target);
    return Outcome::Done;
}

FileOps::Result FileOps::copy(const QString &source, const QString &destFolder, const QString &newName,
                              bool replace)
{
    const QString name = newName.isEmpty() ? QFileInfo(source).fileName() : newName;
    const QString target = checkedTarget(source, isPresent(source), destFolder, name, replace);
    return target.isEmpty() ? Outcome::Failed : placeCopy(source, target);
}

FileOps::Result FileOps::move(const QString &source, const QString &destFolder, bool replace, const QString &newName)
{
    // A link is moved as it is, also one whose target is gone.
    const QString name = newName.isEmpty() ? QFileInfo(source).fileName() : newName;
    const QString target = checkedTarget(source, isPresent(source), destFolder, name, replace);
    if (target.isEmpty())
        return Outcome::Failed;
    // An item being replaced stays until the moved one has arrived beside it.
    const QString landing = isPresent(target) ? asideName(target) : target;
    if (renameOnOneDrive(source, landing)) {
        if ((landing == target ? synced(target) : replaceWith(landing, target)) && synced(source))
            return Outcome::Done;
        // Not known to be kept: the item goes back where it was, as far as
        // it can (a replaced item is gone already).
        const QString error = errorString();
        const bool back = FreeNameRename::rename(isPresent(landing) ? landing : target, source);
        DiskSync::syncFolderOf(source);
        return failedAfterUndo(back, error);
    }
    if (errno != EXDEV)
        return failed(QStringLiteral("cannot move ") + source);
    // Another drive: copy, and remove the original only once the copy is
    // kept. A copy that could be neither kept nor removed stands beside the
    // original, which is untouched.
    switch (placeCopy(source, target)) {
    case Outcome::Done:
        break;
    case Outcome::NotKept:
        return Outcome::CopyNotKept;
    default:
        return Outcome::Failed;
    }
    // The copy is whole and kept; of a folder whose removal stopped part of
    // the way, the copy is all there is.
    if (!removeItem(source)) {
        fail(QStringLiteral("copied, but cannot remove the whole of ") + source);
        return Outcome::OriginalLeft;
    }
    // Should the disk not keep the removal, a crash could at worst bring the
    // original back beside its copy, so the move is done.
    DiskSync::syncFolderOf(source);
    return Outcome::Done;
}

FileOps::Result FileOps::rename(const QString &path, const QString &newName)
{
    if (!isValidName(newName))
        return failed(QStringLiteral("invalid name"));
    if (!isPresent(path))
        return failed(QStringLiteral("no such item: ") + path);
    const QFileInfo info(path);
    const QString target = AppPaths::asFolder(info.absolutePath()) + newName;
    if (target == info.absoluteFilePath())
        return Outcome::Done;
    // On a file system that ignores letter case, a name differing only in case
    // is the item itself; anywhere else it is an item of its own to protect.
    const bool caseOnly = QString::compare(target, info.absoluteFilePath(), Qt::CaseInsensitive) == 0;
    const bool itself = caseOnly && sameItem(path, target);
    if (!itself && isPresent(target))
        return failed(QStringLiteral("an item of that name exists already"));
    // Not known to be kept, the item takes its old name back, unless that
    // has been taken since.
    const FreeNameRename::Kept kept = FreeNameRename::renameKept(path, target, itself);
    if (kept == FreeNameRename::Kept::Kept)
        return Outcome::Done;
    if (kept == FreeNameRename::Kept::NotRenamed)
        return failed(QStringLiteral("cannot rename ") + path);
    return failedAfterUndo(kept == FreeNameRename::Kept::Undone, QStringLiteral("cannot sync the folder of ") + target);
}

bool FileOps::removeWithin(const QString &path, const QString &root)
{
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const bool below = !canonicalRoot.isEmpty() && isBelow(resolvedTarget(path), canonicalRoot);
    return removeChecked(path, below, QStringLiteral("refusing to delete outside ") + root + QStringLiteral(": "));
}

bool FileOps::remove(const QString &path)
{
    return removeChecked(path, isDeletable(path),
                         QStringLiteral("refusing to delete outside the program's folders: "));
}

bool FileOps::removeChecked(const QString &path, bool allowed, const QString &refusal)
{
    if (!isPresent(path))
        return fail(QStringLiteral("no such item: ") + path);
    if (!isValidName(QFileInfo(path).fileName()) || !allowed)
        return fail(refusal + path);
    return removeItem(path) || fail(QStringLiteral("cannot delete ") + path);
}
