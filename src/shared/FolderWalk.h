#pragma once

#include "shared/OrderedWork.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// The one walk over a folder tree that every folder-wide step uses (repeat
// cards at start-up, the card-base list, the reminder scan). It lists the
// files below its folder in name order, each file once: a link is followed
// unless it leads to a folder or file already met, so no link loop is walked;
// hidden entries (sidecars such as "._name" hold no document) and the
// folders it is told to skip are passed over; an entry that cannot be read is
// passed over and counted. A file read by the walk gets its modification
// date back after the read, so that reading never changes it. The walk asks
// its cancel check between entries and stops when it answers true. A
// folder is read once, each entry looked at once: a folder or file is known
// by its device and inode where links lead, not by its path.
class FolderWalk
{
public:
    using Cancelled = std::function<bool()>;
    using Accept = std::function<bool(const QString &path)>;

    FolderWalk(const QString &folder, const QStringList &skippedFolders, Cancelled cancelled = {});

    // The card documents below the documents folder (string preference 19),
    // the backup (12) and unused (16) folders left out; no folder when the
    // documents folder is not set.
    static FolderWalk cardDocuments(Cancelled cancelled = {});
    static bool isCardDocument(const QString &path);

    void setCancelled(Cancelled cancelled) { m_cancelled = std::move(cancelled); }

    // The files below the folder that accept takes, as paths through the
    // folders as walked (links not resolved), in name order within each
    // folder, a sub-folder's files at the sub-folder's place.
    QStringList files(const Accept &accept);
    // Calls visit with each file in turn, which reads it without running
    // the event loop, then gives the file back its modification date to the
    // nanosecond; false when the walk was cancelled, while it listed its
    // files or before a file.
    bool visit(const QStringList &files, const std::function<void(const QString &)> &visit);
    // Calls read with the index of each of files on a few worker threads, a
    // bounded number of files ahead of the visit (read owns what it uses,
    // touches nothing but its file and keeps its date, as ContainerSnapshot
    // does), then hands each file in turn to take with what was read; false
    // when the walk was cancelled first. While a file is being read the
    // cancel check is asked with the event loop running: a cancel is heard
    // however long the file takes, and the read is left to finish on its
    // own. The walk keeps no date across the wait nor across take, which may
    // run the event loop: a save made meanwhile keeps its own date.
    template<typename T>
    bool visitRead(const QStringList &files, const std::function<T(qsizetype)> &read,
                   const std::function<void(const QString &, T)> &take)
    {
        OrderedWork<T> work(files.size(), read);
        qsizetype next = 0;
        // A cancel heard while waiting (or the application's quit) stops the
        // walk before the next file.
        return each(files, [&](const QString &file) {
            if (std::optional<T> result = work.take(next++, [this] { return cancelled(); }))
                take(file, std::move(*result));
            else
                m_wasCancelled = true;
        });
    }
    // Card documents below the folder, visited in order.
    bool visitCardDocuments(const std::function<void(const QString &)> &visit);

    // Asks the cancel check, for a caller whose own work on one file is
    // long; once it answered true, true without asking again.
    bool cancelled();

    qint32 unreadable() const { return m_unreadable; }
    // Whether the last files() found nothing because the folder itself is
    // missing or could not be opened; false without a folder.
    bool folderUnopened() const { return m_folderUnopened; }
    bool wasCancelled() const { return m_wasCancelled; }

private:
    // A file or folder as the file system knows it: device and inode.
    using FileId = std::pair<quint64, quint64>;

    // Walks the folder open as folderFd (the walk closes it).
    void collect(const QString &folder, int folderFd, const Accept &accept, QStringList &found);
    // Calls step with each file in turn; false when the walk was cancelled,
    // while it listed its files or before a file.
    bool each(const QStringList &files, const std::function<void(const QString &)> &step);

    QString m_folder;
    QStringList m_skippedFolders;
    QSet<FileId> m_skipped;
    QSet<FileId> m_seen;
    Cancelled m_cancelled;
    qint32 m_unreadable = 0;
    bool m_folderUnopened = false;
    bool m_wasCancelled = false;
};
