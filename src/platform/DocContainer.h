#pragma once

#include "platform/MemberSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_file;

// The single-file container of named members in which board and card
// documents are stored: one SQLite database with a table of members, the
// document's kind as the database's application id (four characters such as
// "Brd3"), and a meta table with the creator and the creation date.
//
// Every write is one transaction, so a crash leaves either the old or the new
// document on disk. A new document is written to a temporary file beside the
// target, synced and renamed into place, and the folder is synced after.
//
// A document opened for reading is read as one snapshot: a save in place
// (under SQLite's locks) never shows half-way through a load.
//
// A document is a file anyone can hand the user, so open() trusts nothing in
// it: it refuses a file whose schema is not exactly the container's, that
// fails a quick integrity check or whose reads would run away.
class DocContainer
{
public:
    using Member = QPair<QString, QByteArray>;
    // Members whose bytes are made as they are written, by name: such a
    // member stands in the list of members, without bytes, where it goes.
    using Sources = QHash<QString, MemberSource>;

    DocContainer();
    ~DocContainer();
    DocContainer(const DocContainer &) = delete;
    DocContainer &operator=(const DocContainer &) = delete;

    // Writes a complete new document at path (replacing any file there only
    // once the new one is complete, with that file's permissions). Returns
    // false and leaves path untouched, and nothing beside it, on failure.
    static bool writeNew(const QString &path, const QByteArray &kind, const QByteArray &creator,
                         const QDateTime &created, const QList<Member> &members,
                         QString *error = nullptr, const Sources &sources = {});
    // Writes the document at path anew with the given members replaced or
    // added, keeping its kind, creator, creation date and other members.
    // The members kept are those a load finds; repaired (when given) says
    // whether the old document's member table and index disagreed, so that
    // some of what they held may be gone.
    static bool rewrite(const QString &path, const QList<Member> &members, QString *error = nullptr,
                        bool *repaired = nullptr, const Sources &sources = {});

    // The kind of the container at path, or an empty array when path is not a
    // readable container. Cheap: reads only the database header.
    static QByteArray kindOf(const QString &path);

    struct Meta {
        QByteArray creator;
        QDateTime created;
    };
    // The creator and creation date of the container at path (empty where
    // its meta table lacks or cannot give them), nothing when path is not a
    // container. Cheap enough to ask of every document in a folder: only the
    // pages of the schema and the meta table are read, and the rest of the
    // document is neither read nor checked.
    static std::optional<Meta> metaOf(const QString &path);

    bool open(const QString &path, bool writable = false);
    // Opens the container at path to read a few of its members once, as a
    // search does: with every guard of open() against hostile content (its
    // schema checked, each read bounded, a damaged page an error) but
    // without the check of every page first, which finds only damage that a
    // read of the members runs into anyway and costs more than the read.
    bool openToSearch(const QString &path);
    // Opens the container whose file's bytes are held at bytes (which must
    // outlive it), read only and not copied, with every guard and check of
    // open(): for a reader that has read the file whole already.
    bool openImage(const unsigned char *bytes, qint64 size);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }

    QByteArray kind() const;
    QByteArray creator() const;
    QDateTime creationDate() const;

    QStringList memberNames() const;
    bool hasMember(const QString &name) const;
    std::optional<QByteArray> member(const QString &name) const;

    // Replaces the given members (and creates missing ones) in one transaction.
    // A container whose member table and index disagree is never written in
    // place, where the write would damage it further: the document is
    // written anew instead, from the given members and the others as a load
    // finds them, the container is closed, and wasRebuilt() says so.
    bool writeMembers(const QList<Member> &members);
    // Whether the last writeMembers wrote the document anew.
    bool wasRebuilt() const { return m_rebuilt; }
    // Whether the member table and its index agree row for row, and both are
    // sound: a check of those two alone, which reads no member's bytes.
    bool isWhole();

private:
    bool exec(const char *sql);
    bool fail(const QString &what);
    QByteArray metaValue(const char *key) const;
    // Opens the container at path and checks that its schema is exactly ours.
    bool openChecked(const QString &path);
    // Opens the database of the container file at path, with the guards
    // against hostile content, reading nothing from it but its header.
    bool openFile(const QString &path);
    // Reads the file's pages through a mapping of size bytes.
    bool mapFile(qint64 size);
    // Reads the whole file under SQLite's lock and goes on with that copy.
    bool readWhole();
    // Starts a read of the file under SQLite's shared lock, held until the
    // transaction ends.
    bool beginRead();
    // Whether the schema's rows claim no more than the file holds: a file
    // whose rows do is refused as damaged before SQLite reads its schema.
    bool claimsFitTheFile();
    void guardAgainstHostileContent();
    bool hasOwnSchema();
    bool passesQuickCheck();
    // The file of the database the members are read from, nullptr when none.
    sqlite3_file *mainFile() const;
    // The bytes of the database the members are read from, 0 when unknown.
    qint64 databaseBytes() const;
    // The row of a member, 0 when there is none.
    qint64 memberRowid(const QString &name) const;
    bool insertRows(const char *sql, const QList<Member> &rows);
    bool insertMembersInPlace(const QList<Member> &members, const Sources &sources);
    // Writes the bytes of source into the blob of size bytes just inserted.
    bool writeSource(const MemberSource &source);
    // Writes the document anew from members and the other members as a load
    // finds them, and closes the container.
    bool writeAnew(const QList<Member> &members);
    // Sizes the page cache so that writing members spills nothing before the commit.
    void holdTransactionInMemory(const QList<Member> &members);
    // Memory for a whole container of size bytes: the session's image
    // buffer when no other container holds it, else memory of its own.
    unsigned char *takeImage(qint64 size);
    // Gives back bytes from takeImage() that SQLite was not handed.
    void giveBackImage(unsigned char *bytes);
    // Opens bytes from takeImage(), size of them in use and room in all, as
    // the database of db.
    bool deserialize(sqlite3 *db, unsigned char *bytes, qint64 size, qint64 room, unsigned flags);
    // Builds a whole container in memory in one transaction; image holds
    // its bytes for as long as this object stays open.
    bool buildImage(const QByteArray &kind, const QList<Member> &meta, const QList<Member> &members,
                    const Sources &sources, QByteArray *image);
    // Every row of the meta table, as stored.
    QList<Member> metaRows() const;
    static bool writeFile(const QString &path, const QByteArray &kind, const QList<Member> &meta,
                          const QList<Member> &members, const Sources &sources, QString *error);

    sqlite3 *m_db = nullptr;
    mutable sqlite3_stmt *m_rowidQuery = nullptr;
    // What the statement under way may still do (see the progress handler).
    mutable int m_stepsLeft = 0;
    // The session's image buffer while this container holds it.
    unsigned char *m_image = nullptr;
    bool m_writable = false;
    bool m_rebuilt = false;
    QString m_path;
    mutable QString m_error;
};
