#include "shared/FolderWalk.h"

#include "platform/AppPaths.h"
#include "platform/FileMeta.h"
#include "shared/Globals.h"
#include "shared/GlobalsPath.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The form under which a folder or file is met only once: where links lead.
QString canonical(const QString &path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : resolved;
}

} // namespace

FolderWalk::FolderWalk(const QString &folder, const QStringList &skippedFolders, Cancelled cancelled)
    : m_folder(folder.isEmpty() ? QString() : AppPaths::asFolder(QFileInfo(folder).absoluteFilePath()))
    , m_cancelled(std::move(cancelled))
{
    for (const QString &skipped : skippedFolders)
        m_skipped.insert(canonical(skipped));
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
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        return found;
    m_seen.insert(canonical(m_folder));
    collect(m_folder, accept, found);
    return found;
}

void FolderWalk::collect(const QString &folder, const Accept &accept, QStringList &found)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (cancelled())
            return;
        const QString path = entry.absoluteFilePath();
        const QString key = canonical(path);
        if (m_seen.contains(key) || m_skipped.contains(key) || !entry.exists())
            continue;
        m_seen.insert(key);
        if (!entry.isReadable() || (entry.isDir() && !entry.isExecutable())) {
            ++m_unreadable;
            continue;
        }
        if (entry.isDir())
            collect(AppPaths::asFolder(path), accept, found);
        else if (entry.isFile() && accept(path))
            found << path;
    }
}

bool FolderWalk::visit(const QStringList &files, const std::function<void(const QString &)> &visit)
{
    for (const QString &file : files) {
        if (cancelled())
            return false;
        const QDateTime modified = FileMeta::modified(file);
        visit(file);
        if (FileMeta::modified(file) != modified)
            FileMeta::setModified(file, modified);
    }
    return true;
}

bool FolderWalk::visitCardDocuments(const std::function<void(const QString &)> &visitFile)
{
    const QStringList found = files(isCardDocument);
    return !m_wasCancelled && visit(found, visitFile);
}

bool FolderWalk::cancelled()
{
    if (!m_wasCancelled && m_cancelled && m_cancelled())
        m_wasCancelled = true;
    return m_wasCancelled;
}
