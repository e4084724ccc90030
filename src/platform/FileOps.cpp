#include "FileOps.h"

#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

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

} // namespace

bool FileOps::fail(const QString &message)
{
    lastError() = message;
    return false;
}

QString FileOps::errorString()
{
    return lastError();
}

bool FileOps::isValidName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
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

bool FileOps::prepareTarget(const QString &source, const QString &target, bool replace)
{
    const QString src = cleanAbsolute(source);
    const QString dst = cleanAbsolute(target);
    if (src == dst || isBelow(dst, src))
        return fail(QStringLiteral("cannot copy or move an item into itself"));
    if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink())
        return true;
    if (!replace)
        return fail(QStringLiteral("an item of that name exists already"));
    return remove(target);
}

bool FileOps::copyTree(const QString &source, const QString &target)
{
    const QFileInfo info(source);
    if (info.isSymLink() || !info.isDir()) {
        if (!QFile::copy(source, target))
            return fail(QStringLiteral("cannot copy ") + source);
        return true;
    }
    if (!QDir().mkdir(target))
        return fail(QStringLiteral("cannot create ") + target);
    const QDir dir(source);
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!copyTree(entry.filePath(), target + QLatin1Char('/') + entry.fileName()))
            return false;
    }
    return true;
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

bool FileOps::copy(const QString &source, const QString &destFolder, const QString &newName, bool replace)
{
    const QString name = newName.isEmpty() ? QFileInfo(source).fileName() : newName;
    const QString target = checkedTarget(source, QFileInfo::exists(source), destFolder, name, replace);
    if (target.isEmpty())
        return false;
    if (copyTree(source, target))
        return true;
    // Leave no half-made copy behind.
    const QString error = errorString();
    if (QFileInfo(target).isDir())
        QDir(target).removeRecursively();
    else
        QFile::remove(target);
    return fail(error);
}

bool FileOps::move(const QString &source, const QString &destFolder, bool replace)
{
    // A link is moved as it is, also one whose target is gone.
    const bool present = QFileInfo::exists(source) || QFileInfo(source).isSymLink();
    const QString target = checkedTarget(source, present, destFolder, QFileInfo(source).fileName(), replace);
    if (target.isEmpty())
        return false;
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (errno != EXDEV)
        return fail(QStringLiteral("cannot move ") + source);
    // Another device: copy, and remove the original only once the copy is whole.
    if (!copy(source, destFolder, QString(), false))
        return false;
    const QFileInfo info(source);
    const bool removed = info.isDir() && !info.isSymLink() ? QDir(source).removeRecursively()
                                                           : QFile::remove(source);
    return removed || fail(QStringLiteral("copied, but cannot remove ") + source);
}

bool FileOps::rename(const QString &path, const QString &newName)
{
    if (!isValidName(newName))
        return fail(QStringLiteral("invalid name"));
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return fail(QStringLiteral("no such item: ") + path);
    const QString target = AppPaths::asFolder(info.absolutePath()) + newName;
    if (target == info.absoluteFilePath())
        return true;
    // A name that differs only in case is the same item on some file systems,
    // but never an item of its own to protect.
    const bool caseOnly = QString::compare(target, info.absoluteFilePath(), Qt::CaseInsensitive) == 0;
    if (!caseOnly && (QFileInfo::exists(target) || QFileInfo(target).isSymLink()))
        return fail(QStringLiteral("an item of that name exists already"));
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(QStringLiteral("cannot rename ") + path);
    return true;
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
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return fail(QStringLiteral("no such item: ") + path);
    if (!isValidName(info.fileName()) || !allowed)
        return fail(refusal + path);
    const bool removed = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively()
                                                           : QFile::remove(path);
    return removed || fail(QStringLiteral("cannot delete ") + path);
}
