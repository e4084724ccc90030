#include "DocContainer.h"

#include "ContainerFormat.h"
#include "ContainerImage.h"
#include "ImageBuffer.h"
#include "LockedRead.h"
#include "MemberBuffers.h"
#include "PageCacheMemory.h"
#include "SavedFile.h"
#include "StaleTemporaries.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

namespace {

constexpr qint64 kSqliteHeaderSize = 100;
constexpr int kApplicationIdOffset = 68;
constexpr int kWriteVersionOffset = 18;
const QByteArray kSqliteMagic("SQLite format 3\0", 16);
// Room in a new document's pages beyond its members: the header, the schema,
// the tables' own pages and the meta rows.
constexpr qint64 kImageMargin = 64 * 1024;
// A cache of the pages whose memory the session keeps for SQLite.
const QByteArray kKeptPagesCache = "PRAGMA cache_size=" + QByteArray::number(PageCacheMemory::kPages);
// The pages of a document being built held in memory besides its image:
// those whose memory the session keeps.
constexpr int kBuildCachePages = PageCacheMemory::kPages;

// The work one statement may do, in steps of a thousand instructions: enough
// for every statement of ours, an end for one that a document makes endless.
constexpr int kProgressInterval = 1000;
constexpr int kProgressSteps = 10000;
using ContainerFormat::kMaxImageBytes;
using ContainerFormat::kPageSize;
using ContainerFormat::kMaxMemberBytes;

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

// The database header of the file at path, empty when it has none. Read
// through SQLite's own file layer, which leaves the locks of the process's
// connections to the file as they are.
QByteArray sqliteHeader(const QString &path)
{
    const QByteArray header = LockedRead::head(path, kSqliteHeaderSize);
    return header.startsWith(kSqliteMagic) ? header : QByteArray();
}

// Containers are always written with a rollback journal: a file in any
// other journal mode is not one of ours, and opening it would create files
// beside it.
bool hasRollbackJournal(const QByteArray &header)
{
    return header[kWriteVersionOffset] == 1 && header[kWriteVersionOffset + 1] == 1;
}

QSet<QString> namesOf(const QList<DocContainer::Member> &members)
{
    QSet<QString> names;
    for (const DocContainer::Member &m : members)
        names.insert(m.first);
    return names;
}

// What an SQLite result code means to the user.
QString sqliteReason(int code)
{
    switch (code & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("ディスクがいっぱいです");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("書き込みが許されていません");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("ほかのプログラムが書類を使っています");
    case SQLITE_IOERR:
        return QStringLiteral("ディスクの読み書きに失敗しました");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return QStringLiteral("書類が壊れています");
    case SQLITE_CANTOPEN:
        return QStringLiteral("ファイルを開けません");
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG:
        return QStringLiteral("メモリが足りないか、書類が大きすぎます");
    case SQLITE_INTERRUPT:
        return QStringLiteral("書類の処理が長すぎるため打ち切りました");
    default:
        return QStringLiteral("データベースのエラー %1").arg(code);
    }
}

int onProgress(void *stepsLeft)
{
    return --*static_cast<int *>(stepsLeft) < 0 ? 1 : 0;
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
        // An empty member is stored as an empty blob, not as NULL. The bytes
        // outlive the step that writes them, so SQLite need not copy them.
        sqlite3_bind_blob(m_stmt, i, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()),
                          SQLITE_STATIC);
    }
    void bindInteger(int i, qint64 value) { sqlite3_bind_int64(m_stmt, i, value); }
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
    bool isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace

DocContainer::DocContainer()
{
    PageCacheMemory::provide();
}

DocContainer::~DocContainer()
{
    close();
}

bool DocContainer::fail(const QString &what)
{
    m_error = what;
    if (m_db && sqlite3_errcode(m_db) != SQLITE_OK)
        m_error += QStringLiteral("：") + sqliteReason(sqlite3_errcode(m_db));
    return false;
}

bool DocContainer::exec(const char *sql)
{
    m_stepsLeft = kProgressSteps;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    m_error = sqliteReason(sqlite3_errcode(m_db));
    return false;
}

bool DocContainer::open(const QString &path, bool writable)
{
    m_writable = writable;
    if (!openChecked(path) || !passesQuickCheck()) {
        close();
        return false;
    }
    if (writable && !(exec("PRAGMA journal_mode=DELETE") && exec("PRAGMA synchronous=FULL"))) {
        close();
        return false;
    }
    return true;
}

bool DocContainer::openToSearch(const QString &path)
{
    m_writable = false;
    if (openChecked(path))
        return true;
    close();
    return false;
}

bool DocContainer::openImage(const unsigned char *bytes, qint64 size)
{
    close();
    m_writable = false;
    m_path.clear();
    // SQLite reads the bytes where they are and, told so, neither writes nor frees them.
    const bool taken =
        sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK
        && sqlite3_deserialize(m_db, "main", const_cast<unsigned char *>(bytes), size, size,
                               SQLITE_DESERIALIZE_READONLY)
               == SQLITE_OK;
    if (taken)
        guardAgainstHostileContent();
    const bool ready = taken ? claimsFitTheFile() && mapFile(size) && hasOwnSchema() && passesQuickCheck()
                             : fail(QStringLiteral("書類を読み取れません"));
    if (!ready)
        close();
    return ready;
}

bool DocContainer::openChecked(const QString &path)
{
    close();
    if (!openFile(path))
        return false;
    // A document opened for reading is read as one snapshot that a save in
    // place cannot change half-way: it is copied whole, or, when it is too
    // large for that, keeps SQLite's shared lock, taken once, for as long as
    // it is open. One opened to be written reads its pages into a cache no
    // larger than the memory the session keeps for SQLite's pages (a
    // mapping of the file would be fresh pages at every save).
    // Each way looks at what the schema claims before SQLite reads the
    // schema, which even setting its cache or mapping makes it do. A file to
    // be written is looked at under a read of its own, ended before the
    // first write takes its lock.
    const qint64 size = QFileInfo(path).size();
    const bool ready = m_writable ? beginRead() && claimsFitTheFile() && exec("COMMIT")
                                        && (exec(kKeptPagesCache.constData()) || fail(QStringLiteral("書類を開けません")))
                       : size <= kMaxImageBytes ? readWhole()
                                                : beginRead() && claimsFitTheFile() && mapFile(size);
    // A file that is not a container of ours fails here instead of at the
    // first member read.
    return ready && hasOwnSchema();
}

bool DocContainer::beginRead()
{
    // The first read takes SQLite's shared lock on the file, after rolling
    // back a save that a crash cut short, and a transaction holds it.
    return (exec("BEGIN") && exec("PRAGMA schema_version")) || fail(QStringLiteral("書類を読み取れません"));
}

bool DocContainer::claimsFitTheFile()
{
    // Read before SQLite reads the schema, through the connection's own
    // file (or image), under its read.
    sqlite3_file *file = mainFile();
    const auto read = [file](qint64 offset, qint64 size, unsigned char *out) {
        return file->pMethods->xRead(file, out, int(size), offset) == SQLITE_OK;
    };
    if (!file || !ContainerImage::schemaClaimsTooMuch(databaseBytes(), read))
        return true;
    m_error = QStringLiteral("書類が壊れています：書類の目録に、ファイル全体より大きいと記された項目があります");
    return false;
}

bool DocContainer::openFile(const QString &path)
{
    m_path = path;
    const QFileInfo info(path);
    if (!info.isFile())
        return fail(QStringLiteral("書類のファイルが見つかりません。移動されたか、削除されたか、入っていたフォルダがなくなっています"));
    const QByteArray header = sqliteHeader(path);
    if (header.isEmpty() || !hasRollbackJournal(header))
        return fail(QStringLiteral("Quorvane IIの書類の形式ではありません"));
    // Opened read-write whenever the file allows it, so that SQLite can roll
    // back a save that a crash interrupted before anything is read.
    const int flags = info.isWritable() ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK)
        return fail(QStringLiteral("書類を開けません"));
    sqlite3_busy_timeout(m_db, 2000);
    guardAgainstHostileContent();
    return true;
}

bool DocContainer::mapFile(qint64 size)
{
    // Pages are read where the file's mapping holds them: page-by-page reads
    // cost a call and a copy per page, and a member of many megabytes spans
    // thousands of pages. A save replaces the file by renaming a new one over
    // it, or writes it in place under SQLite's locks, so the mapped file is
    // never cut short while it is read.
    return exec(QByteArray("PRAGMA mmap_size=" + QByteArray::number(size)).constData())
           || fail(QStringLiteral("書類を開けません"));
}

bool DocContainer::readWhole()
{
    // The lock is held until the bytes are in memory. Checks and member
    // reads then cost no call and no page fault per page.
    if (!beginRead())
        return false;
    sqlite3 *image = nullptr;
    if (sqlite3_open_v2(":memory:", &image, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(image);
        return fail(QStringLiteral("書類を読み取れません"));
    }
    // Read through the connection's own file: a descriptor of our own,
    // once closed, would take with it every lock this process holds on the
    // file, another connection's included.
    sqlite3_file *file = mainFile();
    const qint64 size = databaseBytes();
    unsigned char *bytes = size > 0 && size <= kMaxImageBytes ? takeImage(size) : nullptr;
    const bool read = bytes && file->pMethods->xRead(file, bytes, int(size), 0) == SQLITE_OK;
    if (!read)
        giveBackImage(bytes);
    const bool taken = read && deserialize(image, bytes, size, size, SQLITE_DESERIALIZE_READONLY);
    // Closing the file's connection ends its read and releases the lock.
    sqlite3_close_v2(m_db);
    m_db = image;
    if (!taken)
        return fail(QStringLiteral("書類を読み取れません"));
    guardAgainstHostileContent();
    // Pages are read where the image holds them, not copied into a cache of
    // SQLite's own, which would be fresh memory at every load.
    return claimsFitTheFile() && mapFile(size);
}

void DocContainer::guardAgainstHostileContent()
{
    // A document is a file anyone can hand the user: nothing it holds may
    // run SQL of its own, reach outside it or make a read endless.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    const std::pair<int, int> limits[] = {
        {SQLITE_LIMIT_LENGTH, kMaxMemberBytes}, {SQLITE_LIMIT_SQL_LENGTH, 100000},
        {SQLITE_LIMIT_COLUMN, 100},             {SQLITE_LIMIT_EXPR_DEPTH, 10},
        {SQLITE_LIMIT_COMPOUND_SELECT, 3},      {SQLITE_LIMIT_VDBE_OP, 25000},
        {SQLITE_LIMIT_FUNCTION_ARG, 8},         {SQLITE_LIMIT_ATTACHED, 0},
        {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 50}, {SQLITE_LIMIT_VARIABLE_NUMBER, 10},
        {SQLITE_LIMIT_TRIGGER_DEPTH, 1}};
    for (const auto &[limit, value] : limits)
        sqlite3_limit(m_db, limit, value);
    sqlite3_progress_handler(m_db, kProgressInterval, onProgress, &m_stepsLeft);
    exec("PRAGMA cell_size_check=ON");
}

bool DocContainer::hasOwnSchema()
{
    m_stepsLeft = kProgressSteps;
    Statement st(m_db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name");
    for (const ContainerFormat::SchemaRow &expected : ContainerFormat::kSchema) {
        if (!st.valid() || st.step() != SQLITE_ROW || st.text(0) != QLatin1String(expected.type)
            || st.text(1) != QLatin1String(expected.name)
            || st.text(2) != QLatin1String(expected.table)
            || st.isNull(3) != (expected.sql == nullptr)
            || (expected.sql && st.text(3) != QLatin1String(expected.sql)))
            return fail(QStringLiteral("Quorvane IIの書類の形式ではありません"));
    }
    if (st.step() != SQLITE_DONE)
        return fail(QStringLiteral("Quorvane IIの書類の形式ではありません"));
    return true;
}

bool DocContainer::passesQuickCheck()
{
    m_stepsLeft = kProgressSteps;
    Statement st(m_db, "PRAGMA quick_check(1)");
    const int result = st.valid() ? st.step() : SQLITE_ERROR;
    if (result == SQLITE_ROW && st.text(0) == QLatin1String("ok"))
        return true;
    // Any other row is the first fault the check met, in SQLite's English
    // terms: the user hears what it means for the document. A check that
    // could not finish says why.
    m_error = result == SQLITE_ROW ? QStringLiteral("書類が壊れています：書類の内部の構造が損なわれています")
                                   : sqliteReason(sqlite3_errcode(m_db));
    return false;
}

void DocContainer::close()
{
    sqlite3_finalize(m_rowidQuery);
    m_rowidQuery = nullptr;
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
    giveBackImage(nullptr);
}

QByteArray DocContainer::kindOf(const QString &path)
{
    const QByteArray header = sqliteHeader(path);
    if (header.isEmpty())
        return {};
    const auto *p = reinterpret_cast<const uchar *>(header.constData() + kApplicationIdOffset);
    return idToKind((quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3]);
}

std::optional<DocContainer::Meta> DocContainer::metaOf(const QString &path)
{
    // Read under SQLite's shared lock, taken once for the schema and both
    // rows and released when the connection closes: a save in place waits
    // only for these few pages.
    DocContainer doc;
    if (!doc.openFile(path) || !doc.beginRead() || !doc.claimsFitTheFile() || !doc.hasOwnSchema())
        return std::nullopt;
    return Meta{doc.creator(), doc.creationDate()};
}

QByteArray DocContainer::kind() const
{
    if (!m_db)
        return {};
    m_stepsLeft = kProgressSteps;
    Statement st(m_db, "PRAGMA application_id");
    if (!st.valid() || st.step() != SQLITE_ROW)
        return {};
    return idToKind(quint32(st.integer(0)));
}

QByteArray DocContainer::metaValue(const char *key) const
{
    if (!m_db)
        return {};
    m_stepsLeft = kProgressSteps;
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
    m_stepsLeft = kProgressSteps;
    Statement st(m_db, "SELECT name FROM member ORDER BY name");
    while (st.valid() && st.step() == SQLITE_ROW)
        names << st.text(0);
    return names;
}

bool DocContainer::hasMember(const QString &name) const
{
    return memberRowid(name) != 0;
}

qint64 DocContainer::memberRowid(const QString &name) const
{
    if (!m_db)
        return 0;
    m_stepsLeft = kProgressSteps;
    // Prepared once: a load looks up one member after another.
    if (!m_rowidQuery
        && sqlite3_prepare_v2(m_db, "SELECT rowid FROM member WHERE name = ?1", -1, &m_rowidQuery, nullptr)
               != SQLITE_OK)
        return 0;
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(m_rowidQuery, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    const qint64 rowid = sqlite3_step(m_rowidQuery) == SQLITE_ROW ? sqlite3_column_int64(m_rowidQuery, 0) : 0;
    sqlite3_reset(m_rowidQuery);
    return rowid;
}

std::optional<QByteArray> DocContainer::member(const QString &name) const
{
    const qint64 rowid = memberRowid(name);
    if (rowid == 0)
        return std::nullopt;
    // Read straight into the array that is handed out: a board's day records
    // are one member of many megabytes.
    sqlite3_blob *blob = nullptr;
    if (sqlite3_blob_open(m_db, "main", "member", "data", rowid, 0, &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return std::nullopt;
    }
    // The size comes from the row's record: memory is taken for it only
    // when the file could hold that many bytes.
    const int size = sqlite3_blob_bytes(blob);
    std::optional<QByteArray> bytes;
    if (size <= kMaxMemberBytes && size <= databaseBytes()) {
        bytes.emplace(MemberBuffers::take(size));
        if (bytes->size() != size || sqlite3_blob_read(blob, bytes->data(), size, 0) != SQLITE_OK)
            bytes.reset();
        else
            MemberBuffers::keep(*bytes);
    }
    sqlite3_blob_close(blob);
    return bytes;
}

sqlite3_file *DocContainer::mainFile() const
{
    sqlite3_file *file = nullptr;
    const bool open = m_db && sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK;
    return open && file && file->pMethods ? file : nullptr;
}

qint64 DocContainer::databaseBytes() const
{
    sqlite3_file *file = mainFile();
    sqlite3_int64 size = 0;
    return file && file->pMethods->xFileSize(file, &size) == SQLITE_OK ? size : 0;
}

bool DocContainer::insertRows(const char *sql, const QList<Member> &rows)
{
    m_stepsLeft = kProgressSteps;
    Statement st(m_db, sql);
    bool ok = st.valid();
    for (const Member &row : rows) {
        if (!ok)
            break;
        st.bindText(1, row.first);
        st.bindBlob(2, row.second);
        ok = st.step() == SQLITE_DONE;
        st.reset();
    }
    return ok || fail(QStringLiteral("書類の内容を書き込めません"));
}

bool DocContainer::writeMembers(const QList<Member> &members)
{
    if (!m_db || !m_writable)
        return fail(QStringLiteral("書類が書き込み用に開かれていません"));
    // The whole save stays in memory until its commit: a cache that spilled
    // pages into the file half-way would cost a sync of the journal each time.
    holdTransactionInMemory(members);
    m_rebuilt = false;
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    // Checked under the write lock, so that no other save comes in between.
    if (!isWhole()) {
        exec("ROLLBACK");
        return writeAnew(members);
    }
    if (!insertRows("INSERT OR REPLACE INTO member(name, data) VALUES(?1, ?2)", members)) {
        const QString error = m_error;
        exec("ROLLBACK");
        m_error = error;
        return false;
    }
    if (!exec("COMMIT"))
        return false;
    // What saves cut short left is cleared once a save succeeded: a load,
    // which may be one of many, leaves the folder alone.
    StaleTemporaries::removeBeside(m_path);
    return true;
}

bool DocContainer::isWhole()
{
    // The quick check at open leaves out whether the index holds exactly the
    // rows of the table. An index that does not leads a write in place to the
    // wrong rows, and a document that opened would not open again.
    m_stepsLeft = kProgressSteps;
    Statement st(m_db, "PRAGMA integrity_check(member)");
    return st.valid() && st.step() == SQLITE_ROW && st.text(0) == QLatin1String("ok");
}

bool DocContainer::writeAnew(const QList<Member> &members)
{
    // A load finds the members the index lists, each read through it: a
    // name whose row is gone was missing to the load and stays missing.
    QList<Member> all = members;
    const QSet<QString> given = namesOf(members);
    const QStringList names = memberNames();
    for (const QString &name : names) {
        if (given.contains(name))
            continue;
        if (const std::optional<QByteArray> kept = member(name))
            all.append({name, *kept});
    }
    const QByteArray kind = this->kind();
    const QList<Member> meta = metaRows();
    const QString file = m_path;
    close();
    QString error;
    if (!writeFile(file, kind, meta, all, {}, &error)) {
        m_error = error;
        return false;
    }
    m_rebuilt = true;
    return true;
}

void DocContainer::holdTransactionInMemory(const QList<Member> &members)
{
    qint64 bytes = 0;
    for (const Member &m : members)
        bytes += m.second.size();
    // In KiB (a negative cache size): room for the pages written and for
    // those they replace, with a margin for the tables' own pages.
    const qint64 kib = 2 * bytes / 1024 + 4096;
    exec(QByteArray("PRAGMA cache_size=-" + QByteArray::number(kib) + "; PRAGMA cache_spill=OFF").constData());
}

QList<DocContainer::Member> DocContainer::metaRows() const
{
    QList<Member> rows;
    m_stepsLeft = kProgressSteps;
    Statement st(m_db, "SELECT key, value FROM meta ORDER BY key");
    while (st.valid() && st.step() == SQLITE_ROW)
        rows.append({st.text(0), st.blob(1)});
    return rows;
}

unsigned char *DocContainer::takeImage(qint64 size)
{
    m_image = ImageBuffer::take(size);
    return m_image ? m_image : static_cast<unsigned char *>(sqlite3_malloc64(quint64(size)));
}

void DocContainer::giveBackImage(unsigned char *bytes)
{
    if (bytes != m_image)
        sqlite3_free(bytes);
    ImageBuffer::giveBack(m_image);
    m_image = nullptr;
}

bool DocContainer::deserialize(sqlite3 *db, unsigned char *bytes, qint64 size, qint64 room, unsigned flags)
{
    // The session's buffer stays ours and goes back at the close; memory of
    // its own SQLite owns once it is handed over, also when taking it fails.
    if (bytes != m_image)
        flags |= SQLITE_DESERIALIZE_FREEONCLOSE;
    return sqlite3_deserialize(db, "main", bytes, size, room, flags) == SQLITE_OK;
}

bool DocContainer::buildImage(const QByteArray &kind, const QList<Member> &meta, const QList<Member> &members,
                              const Sources &sources, QByteArray *image)
{
    // The document is built in memory, as one array of pages sized for it
    // from the start, and written to its file in one go: a page-by-page write
    // costs a call per page. The array never grows: room for each member's
    // name, its bytes, the links of its overflow pages, and two pages it may
    // fill only in part (its row's page of the table and its last overflow
    // page). Room that is not written costs no memory that is touched.
    qint64 capacity = kImageMargin;
    for (const Member &m : members) {
        const auto source = sources.constFind(m.first);
        const qint64 size = source == sources.cend() ? m.second.size() : source->size;
        capacity += m.first.size() * 4 + size + size / (kPageSize / 4) + 2 * kPageSize;
    }
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr)
        != SQLITE_OK)
        return fail(QStringLiteral("書類を組み立てられません"));
    unsigned char *pages = takeImage(capacity);
    if (!pages || !deserialize(m_db, pages, 0, capacity, 0))
        return fail(QStringLiteral("書類を組み立てられません"));
    m_writable = true;
    // Pages go from a small cache straight into the image, which the session
    // keeps: a cache holding the whole document until the commit would be as
    // large as the document, and fresh memory at every save. Writing a page
    // out and reading it back is a copy in memory; the image needs no
    // journal, since a build that fails is thrown away whole.
    const QByteArray setup = "PRAGMA page_size=" + QByteArray::number(kPageSize)
                             + "; PRAGMA journal_mode=OFF; PRAGMA cache_size=" + QByteArray::number(kBuildCachePages)
                             + "; BEGIN; PRAGMA application_id=" + QByteArray::number(kindToId(kind))
                             + "; CREATE TABLE member(name TEXT PRIMARY KEY, data BLOB NOT NULL);"
                               " CREATE TABLE meta(key TEXT PRIMARY KEY, value BLOB);";
    if (!(exec(setup.constData()) && insertRows("INSERT INTO meta(key, value) VALUES(?1, ?2)", meta)
          && insertMembersInPlace(members, sources) && exec("COMMIT")))
        return false;
    sqlite3_int64 size = 0;
    const unsigned char *bytes = sqlite3_serialize(m_db, "main", &size, SQLITE_SERIALIZE_NOCOPY);
    if (!bytes)
        return fail(QStringLiteral("書類を組み立てられません"));
    *image = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(size));
    return true;
}

bool DocContainer::insertMembersInPlace(const QList<Member> &members, const Sources &sources)
{
    // Each member's bytes are copied straight into their pages: bound to the
    // statement, they would first be copied whole into a record. A member
    // with a source is written there piece by piece as it is made.
    m_stepsLeft = kProgressSteps;
    Statement st(m_db, "INSERT INTO member(name, data) VALUES(?1, zeroblob(?2))");
    for (const Member &m : members) {
        const auto found = sources.constFind(m.first);
        const MemberSource source = found != sources.cend()
                                        ? *found
                                        : MemberSource{m.second.size(), [&m](const MemberSource::Put &put) {
                                              return m.second.isEmpty() || put(m.second);
                                          }};
        st.bindText(1, m.first);
        st.bindInteger(2, source.size);
        const bool ok = st.valid() && st.step() == SQLITE_DONE && writeSource(source);
        st.reset();
        if (!ok)
            return fail(QStringLiteral("書類の内容を書き込めません"));
    }
    return true;
}

bool DocContainer::writeSource(const MemberSource &source)
{
    sqlite3_blob *blob = nullptr;
    qint64 written = 0;
    const bool ok =
        sqlite3_blob_open(m_db, "main", "member", "data", sqlite3_last_insert_rowid(m_db), 1, &blob) == SQLITE_OK
        && source.write([&](QByteArrayView piece) {
               // A source that makes more than it said fails the save instead
               // of storing a member cut short.
               if (piece.size() > source.size - written)
                   return false;
               if (!piece.isEmpty()
                   && sqlite3_blob_write(blob, piece.constData(), int(piece.size()), int(written)) != SQLITE_OK)
                   return false;
               written += piece.size();
               return true;
           })
        && written == source.size;
    sqlite3_blob_close(blob);
    return ok;
}

bool DocContainer::writeNew(const QString &path, const QByteArray &kind, const QByteArray &creator,
                            const QDateTime &created, const QList<Member> &members, QString *error,
                            const Sources &sources)
{
    const QList<Member> meta = {{QStringLiteral("creator"), creator},
                                {QStringLiteral("created"), created.toString(Qt::ISODateWithMs).toLatin1()}};
    return writeFile(path, kind, meta, members, sources, error);
}

bool DocContainer::writeFile(const QString &path, const QByteArray &kind, const QList<Member> &meta,
                             const QList<Member> &members, const Sources &sources, QString *error)
{
    DocContainer doc; // holds the image's pages
    QByteArray image;
    if (!doc.buildImage(kind, meta, members, sources, &image)) {
        if (error)
            *error = doc.m_error;
        return false;
    }
    return SavedFile::write(path, image, error);
}

bool DocContainer::rewrite(const QString &path, const QList<Member> &members, QString *error, bool *repaired,
                           const Sources &sources)
{
    // Only the meta rows and the members kept are read: the pages of those
    // replaced are left alone, so the old file is not checked whole.
    DocContainer old;
    QString failure;
    if (!old.openChecked(path))
        failure = old.errorString();
    else if (!QFileInfo(path).isWritable())
        failure = QStringLiteral("書類が読み出し専用です");
    QList<Member> all = members;
    const QSet<QString> replaced = namesOf(members);
    const QStringList names = failure.isEmpty() ? old.memberNames() : QStringList();
    for (const QString &name : names) {
        if (replaced.contains(name))
            continue;
        const std::optional<QByteArray> kept = old.member(name);
        if (!kept) {
            failure = QStringLiteral("書類の「%1」の部分を読み取れません").arg(name);
            break;
        }
        all.append({name, *kept});
    }
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    const QByteArray kind = old.kind();
    const QList<Member> meta = old.metaRows();
    if (repaired)
        *repaired = !old.isWhole();
    old.close();
    return writeFile(path, kind, meta, all, sources, error);
}
