#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

// The single-file container of named members in which board and card
// documents are stored: one SQLite database with a table of members, the
// document's kind as the database's application id (four characters such as
// "Brd3"), and a meta table with the creator and the creation date.
//
// Every write is one transaction, so a crash leaves either the old or the new
// document on disk. A new document is written to a temporary file beside the
// target and renamed into place.
class DocContainer
{
public:
    using Member = QPair<QString, QByteArray>;

    DocContainer() = default;
    ~DocContainer();
    DocContainer(const DocContainer &) = delete;
    DocContainer &operator=(const DocContainer &) = delete;

    // Writes a complete new document at path (replacing any file there only
    // once the new one is complete). Returns false and leaves path untouched
    // on failure.
    static bool writeNew(const QString &path, const QByteArray &kind, const QByteArray &creator,
                         const QDateTime &created, const QList<Member> &members,
                         QString *error = nullptr);

    // The kind of the container at path, or an empty array when path is not a
    // readable container. Cheap: reads only the database header.
    static QByteArray kindOf(const QString &path);

    bool open(const QString &path, bool writable = false);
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
    bool writeMembers(const QList<Member> &members);

private:
    bool exec(const char *sql);
    bool fail(const QString &what);
    QByteArray metaValue(const char *key) const;

    sqlite3 *m_db = nullptr;
    bool m_writable = false;
    QString m_path;
    mutable QString m_error;
};
