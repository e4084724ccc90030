#include "shared/FolderWalk.h"

#include "platform/AppPaths.h"
#include "platform/KeptModified.h"
#include "shared/Globals.h"
#include "shared/GlobalsPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One entry of a folder: its name as the program shows it, its name as the
// file system holds it (bytes), and where it leads.
struct Entry {
    QString name;
    QByteArray nativeName;
    struct stat status;
};

using OpenFolder = std::unique_ptr<DIR, void (*)(DIR *)>;

std::pair<quint64, quint64> idOf(const struct stat &status)
{
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

// Where a path leads; none when it leads nowhere.
std::optional<std::pair<quint64, quint64>> idAt(const QString &path)
{
    struct stat status;
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return idOf(status);
}

// Opens the folder named in the folder open as at (or by a full path), where
// a link leads; -1 when it cannot be opened.
int openFolder(int at, const char *name)
{
    return openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The entries of a folder that a walk looks at, in the order of QDir::Name:
// their names compared as text, case counting. Hidden entries are left out,
// and so are those that lead nowhere (a dangling link) or to something that
// is neither a file nor a folder.
QList<Entry> entriesOf(DIR *folder)
{
    QList<Entry> entries;
    while (const dirent *found = readdir(folder)) {
        if (found->d_name[0] == '.')
            continue;
        Entry entry{QFile::decodeName(found->d_name), QByteArray(found->d_name), {}};
        if (fstatat(dirfd(folder), found->d_name, &entry.status, 0) == 0
            && (S_ISREG(entry.status.st_mode) || S_ISDIR(entry.status.st_mode)))
            entries << std::move(entry);
    }
    // Names that differ only in bytes the text cannot show keep one order.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int byName = a.name.compare(b.name);
        return byName != 0 ? byName < 0 : a.nativeName < b.nativeName;
    });
    return entries;
}

// Whether the entry may be read, and a folder searched as well. The owner's
// permission bits decide for the owner, as access() has them; anyone else
// (groups, access lists, the superuser) asks the file system.
bool mayRead(int folderFd, const Entry &entry)
{
    const bool folder = S_ISDIR(entry.status.st_mode);
    static const uid_t user = getuid();
    if (user != 0 && entry.status.st_uid == user) {
        const mode_t needed = folder ? S_IRUSR | S_IXUSR : S_IRUSR;
        return (entry.status.st_mode & needed) == needed;
    }
    return faccessat(folderFd, entry.nativeName.constData(), folder ? R_OK | X_OK : R_OK, 0) == 0;
}

} // namespace

FolderWalk::FolderWalk(const QString &folder, const QStringList &skippedFolders, Cancelled cancelled)
    : m_folder(folder.isEmpty() ? QString() : AppPaths::asFolder(QFileInfo(folder).absoluteFilePath()))
    , m_skippedFolders(skippedFolders)
    , m_cancelled(std::move(cancelled))
{
}

FolderWalk FolderWalk::cardDocuments(Cancelled cancelled)
{
    const QString documents = Globals::gPrefS.value(19);
    if (documents.isEmpty())
        return FolderWalk(QString(), {}, std::move(cancelled));
    // An empty setting names the documents folder itself, which is walked.
    QStringList skipped;
    for (const int setting : {12, 16}) {
        if (!Globals::gPrefS.value(setting).isEmpty())
            skipped << QDir(documents).filePath(Globals::gPrefS.value(setting));
    }
    return FolderWalk(documents, skipped, std::move(cancelled));
}

bool FolderWalk::isCardDocument(const QString &path)
{
    return Globals::gFileMatch(path, "Wv7q", "Crd3");
}

QStringList FolderWalk::files(const Accept &accept)
{
    QStringList found;
    m_seen.clear();
    m_skipped.clear();
    for (const QString &skipped : std::as_const(m_skippedFolders)) {
        if (const auto id = idAt(skipped))
            m_skipped.insert(*id);
    }
    const auto id = m_folder.isEmpty() ? std::nullopt : idAt(m_folder);
    const int folderFd = id ? openFolder(AT_FDCWD, QFile::encodeName(m_folder).constData()) : -1;
    m_folderUnopened = folderFd < 0 && !m_folder.isEmpty();
    if (folderFd < 0)
        return found;
    m_seen.insert(*id);
    collect(m_folder, folderFd, accept, found);
    return found;
}

void FolderWalk::collect(const QString &folder, int folderFd, const Accept &accept, QStringList &found)
{
    const OpenFolder open(fdopendir(folderFd), [](DIR *folder) { closedir(folder); });
    if (!open) {
        close(folderFd);
        return;
    }
    for (const Entry &entry : entriesOf(open.get())) {
        if (cancelled())
            return;
        const FileId id = idOf(entry.status);
        if (m_seen.contains(id) || m_skipped.contains(id))
            continue;
        m_seen.insert(id);
        if (!mayRead(folderFd, entry)) {
            ++m_unreadable;
            continue;
        }
        const QString path = folder + entry.name;
        if (S_ISDIR(entry.status.st_mode)) {
            const int subFolderFd = openFolder(folderFd, entry.nativeName.constData());
            if (subFolderFd >= 0)
                collect(AppPaths::asFolder(path), subFolderFd, accept, found);
        } else if (accept(path)) {
            found << path;
        }
    }
}

bool FolderWalk::visit(const QStringList &files, const std::function<void(const QString &)> &visit)
{
    return each(files, [&visit](const QString &file) {
        const KeptModified kept(file);
        visit(file);
    });
}

bool FolderWalk::each(const QStringList &files, const std::function<void(const QString &)> &step)
{
    for (const QString &file : files) {
        if (cancelled())
            return false;
        step(file);
    }
    // A walk cancelled while it listed its files is not finished, even when
    // it found none to visit.
    return !m_wasCancelled;
}

bool FolderWalk::visitCardDocuments(const std::function<void(const QString &)> &visitFile)
{
    return visit(files(isCardDocument), visitFile);
}

bool FolderWalk::cancelled()
{
    if (!m_wasCancelled && m_cancelled && m_cancelled())
        m_wasCancelled = true;
    return m_wasCancelled;
}
