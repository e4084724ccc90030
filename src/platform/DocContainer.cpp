#include "DocContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

#include <sqlite3.h>

namespace {

constexpr qint64 kSqliteHeaderSize = 100;
constexpr int kApplicationIdOffset = 68;
const QByteArray kSqliteMagic("SQLite format 3\0", 16);

qint32 kindToId(const QByteArray &kind)
{
    const QByteArray k = kind.leftJustified(4, ' ', true);
    return qint32((quint32(uchar(k[0])) << 24) | (quint32(uchar(k[1])) << 16)
                  | (quint32(uchar(k[2])) << 8) | quint32(uchar(k[3])));
}

QByteArray idToKind(quint32 id)
{
    if (id == 0)
        return {};
    QByteArray k(4, '\0');
    k[0] = char(id >> 24);
    k[1] = char(id >> 16);
    k[2] = char(id >> 8);
    k[3] = char(id);
    return k;
}

// Statement wrapper that finalises itself.
class Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool valid() const { return m_stmt != nullptr; }
    void bindText(int i, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bindBlob(int i, const QByteArray &bytes)
    {
        // An empty member is stored as an empty blob, not as NULL.
        sqlite3_bind_blob(m_stmt, i, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()),
                          SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(m_stmt); }
    void reset() { sqlite3_reset(m_stmt); }
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
    QByteArray blob(int col) const
    {
        const void *data = sqlite3_column_blob(m_stmt, col);
        const int size = sqlite3_column_bytes(m_stmt, col);
        return data ? QByteArray(static_cast<const char *>(data), size) : QByteArray();
    }
    QString text(int col) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col)),
                                 sqlite3_column_bytes(m_stmt, col));
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace

DocContainer::~DocContainer()
{
    close();
}

bool DocContainer::fail(const QString &what)
{
    m_error = what;
    if (m_db)
        m_error += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

bool DocContainer::exec(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    m_error = QString::fromUtf8(message ? message : "SQLite error");
    sqlite3_free(message);
    return false;
}

bool DocContainer::open(const QString &path, bool writable)
{
    close();
    m_path = path;
    if (!QFileInfo(path).isFile())
        return fail(QStringLiteral("no such document"));
    // Opened read-write whenever the file allows it, so that SQLite can roll
    // back a save that a crash interrupted before anything is read.
    const int flags = QFileInfo(path).isWritable() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    m_writable = writable;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        fail(QStringLiteral("cannot open"));
        close();
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // A file that is not a database, or a damaged one, fails here instead of
    // at the first member read.
    Statement check(m_db, "SELECT count(*) FROM member");
    if (!check.valid() || check.step() != SQLITE_ROW) {
        fail(QStringLiteral("not a document container"));
        close();
        return false;
    }
    if (writable && !(exec("PRAGMA journal_mode=DELETE") && exec("PRAGMA synchronous=FULL"))) {
        close();
        return false;
    }
    return true;
}

void DocContainer::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

QByteArray DocContainer::kindOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(kSqliteHeaderSize);
    if (header.size() < kSqliteHeaderSize || !header.startsWith(kSqliteMagic))
        return {};
    const auto *p = reinterpret_cast<const uchar *>(header.constData() + kApplicationIdOffset);
    return idToKind((quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3]);
}

QByteArray DocContainer::kind() const
{
    if (!m_db)
        return {};
    Statement st(m_db, "PRAGMA application_id");
    if (!st.valid() || st.step() != SQLITE_ROW)
        return {};
    return idToKind(quint32(st.integer(0)));
}

QByteArray DocContainer::metaValue(const char *key) const
{
    if (!m_db)
        return {};
    Statement st(m_db, "SELECT value FROM meta WHERE key = ?1");
    if (!st.valid())
        return {};
    st.bindText(1, QString::fromLatin1(key));
    return st.step() == SQLITE_ROW ? st.blob(0) : QByteArray();
}

QByteArray DocContainer::creator() const
{
    return metaValue("creator");
}

QDateTime DocContainer::creationDate() const
{
    return QDateTime::fromString(QString::fromLatin1(metaValue("created")), Qt::ISODateWithMs);
}

QStringList DocContainer::memberNames() const
{
    QStringList names;
    if (!m_db)
        return names;
    Statement st(m_db, "SELECT name FROM member ORDER BY name");
    while (st.valid() && st.step() == SQLITE_ROW)
        names << st.text(0);
    return names;
}

bool DocContainer::hasMember(const QString &name) const
{
    return member(name).has_value();
}

std::optional<QByteArray> DocContainer::member(const QString &name) const
{
    if (!m_db)
        return std::nullopt;
    Statement st(m_db, "SELECT data FROM member WHERE name = ?1");
    if (!st.valid())
        return std::nullopt;
    st.bindText(1, name);
    if (st.step() != SQLITE_ROW)
        return std::nullopt;
    return st.blob(0);
}

bool DocContainer::writeMembers(const QList<Member> &members)
{
    if (!m_db || !m_writable)
        return fail(QStringLiteral("document is not open for writing"));
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    Statement st(m_db, "INSERT OR REPLACE INTO member(name, data) VALUES(?1, ?2)");
    bool ok = st.valid();
    for (const Member &m : members) {
        if (!ok)
            break;
        st.bindText(1, m.first);
        st.bindBlob(2, m.second);
        ok = st.step() == SQLITE_DONE;
        st.reset();
    }
    if (!ok) {
        fail(QStringLiteral("cannot write members"));
        exec("ROLLBACK");
        return false;
    }
    return exec("COMMIT");
}

bool DocContainer::writeNew(const QString &path, const QByteArray &kind, const QByteArray &creator,
                            const QDateTime &created, const QList<Member> &members, QString *error)
{
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                        + QStringLiteral(".XXXXXX"));
    auto report = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (!temp.open())
        return report(QStringLiteral("cannot create a temporary file"));
    temp.close();

    {
        DocContainer doc;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(temp.fileName()).constData(), &db,
                            SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK) {
            sqlite3_close_v2(db);
            return report(QStringLiteral("cannot create the document"));
        }
        doc.m_db = db;
        doc.m_writable = true;
        const QByteArray setup =
            "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA application_id="
            + QByteArray::number(kindToId(kind))
            + "; CREATE TABLE member(name TEXT PRIMARY KEY, data BLOB NOT NULL);"
              " CREATE TABLE meta(key TEXT PRIMARY KEY, value BLOB);";
        if (!doc.exec(setup.constData()))
            return report(doc.m_error);
        Statement meta(db, "INSERT INTO meta(key, value) VALUES(?1, ?2)");
        const QList<Member> metaRows = {
            {QStringLiteral("creator"), creator},
            {QStringLiteral("created"), created.toString(Qt::ISODateWithMs).toLatin1()}};
        for (const Member &row : metaRows) {
            meta.bindText(1, row.first);
            meta.bindBlob(2, row.second);
            if (meta.step() != SQLITE_DONE)
                return report(QStringLiteral("cannot write the document"));
            meta.reset();
        }
        if (!doc.writeMembers(members))
            return report(doc.m_error);
    }
    // The complete new file replaces the old one in a single rename.
    if (::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return report(QStringLiteral("cannot move the document into place"));
    temp.setAutoRemove(false);
    return true;
}
