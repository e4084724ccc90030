#include "platform/ContainerFormat.h"
#include "platform/ContainerImage.h"
#include "platform/ContainerSnapshot.h"
#include "platform/DocContainer.h"

#include "AddressSpaceLimit.h"
#include "DamagedFile.h"
#include "SqlFile.h"
#include "TableLeaf.h"
#include "TestHome.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

#include <sqlite3.h>
#include <sys/resource.h>

namespace {

using Members = QList<DocContainer::Member>;

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the direct reader takes the file at path.
bool parses(const QString &path)
{
    const QByteArray bytes = contents(path);
    ContainerImage image;
    return image.parse(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size());
}

// Whether every check SQLite makes of the member table and its index passes.
bool sqliteFindsItWhole(const QString &path)
{
    DocContainer doc;
    return doc.open(path) && doc.isWhole();
}

// Member count more members named "m1", "m2"... added by SQLite.
bool addMembers(const QString &path, int count)
{
    const QByteArray sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                           + QByteArray::number(count) + ") INSERT INTO member SELECT 'm' || i, zeroblob(i % 50) FROM n;";
    return SqlFile::run(path, sql.constData());
}

// The first touches of fresh pages that work made.
long faultsOf(const std::function<void()> &work)
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const long before = usage.ru_minflt;
    work();
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt - before;
}

const QString kClaimTooLarge = QStringLiteral("書類が壊れています：書類の目録に、ファイル全体より大きいと記された項目があります");

// More tables than the first of pages of 512 bytes lists.
const QByteArray kSchemaOfPages = "CREATE TABLE extra1(a TEXT); CREATE TABLE extra2(a TEXT); CREATE TABLE extra3(a TEXT);"
                                  " CREATE TABLE extra4(a TEXT); CREATE TABLE extra5(a TEXT); CREATE TABLE extra6(a TEXT);"
                                  " PRAGMA page_size=512; VACUUM;";

// Whether the schema check refuses the file whose bytes are bytes; reads
// counts the reads it made.
bool checkRefuses(const QByteArray &bytes, int *reads = nullptr)
{
    int count = 0;
    const bool refused = ContainerImage::schemaClaimsTooMuch(
        bytes.size(), [&bytes, &count](qint64 offset, qint64 size, unsigned char *out) {
            ++count;
            if (offset < 0 || size < 0 || offset + size > bytes.size())
                return false;
            std::memcpy(out, bytes.constData() + offset, size_t(size));
            return true;
        });
    if (reads)
        *reads = count;
    return refused;
}

// Whether SQLite itself, with none of the program's guards, opens the file
// at path and finds every page of it sound.
bool sqliteChecksItWhole(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    const bool whole =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW
        && QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) == "ok"
        && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return whole;
}

quint32 be(const QByteArray &bytes, qint64 at, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | uchar(bytes.at(at + i));
    return value;
}

qint64 pageSizeOf(const QByteArray &bytes)
{
    const quint32 field = be(bytes, 16, 2);
    return field == 1 ? 65536 : field;
}

// Where in bytes the first row of the schema's last leaf page lies: page 1,
// or the page its rightmost pointers lead to.
qint64 lastSchemaLeafRow(const QByteArray &bytes)
{
    const qint64 pageSize = pageSizeOf(bytes);
    qint64 page = 0;
    qint64 header = 100;
    while (bytes.at(page + header) == 5) {
        page = (be(bytes, page + header + 8, 4) - 1) * pageSize;
        header = 0;
    }
    return bytes.at(page + header) == 13 ? page + be(bytes, page + header + 8, 2) : -1;
}

// The size of that row's payload written as claim in five bytes over the
// first bytes of its cell, as damage in a few bytes leaves it.
QByteArray claimInSchema(QByteArray bytes, quint64 claim)
{
    const qint64 at = lastSchemaLeafRow(bytes);
    for (int i = 0; at >= 0 && i < 5; ++i)
        bytes[at + i] = char(((claim >> (7 * (4 - i))) & 0x7f) | (i < 4 ? 0x80 : 0));
    return bytes;
}

} // namespace

class TestContainerImage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void damageAgreesWithSqlite_data();
    void damageAgreesWithSqlite();
    void nineByteSizeIsReadAsSqliteReadsIt_data();
    void nineByteSizeIsReadAsSqliteReadsIt();
    void oddSoundFilesAreReadDirectly_data();
    void oddSoundFilesAreReadDirectly();
    void namesNoDocumentHoldsAreLeftToSqlite_data();
    void namesNoDocumentHoldsAreLeftToSqlite();
    void namesSharingOneChainAreRefusedInLittleMemory();
    void membersUpToTheLimitAreReadDirectly();
    void manyMembersAreLeftToSqlite();
    void sizeBeyondTheFileIsNeverAllocated();
    void schemaWithinTheFileIsLeftToSqlite_data();
    void schemaWithinTheFileIsLeftToSqlite();
    void schemaClaimBeyondTheFileIsRefused_data();
    void schemaClaimBeyondTheFileIsRefused();
    void schemaClaimBeyondTheFileIsToldOnEveryOpen_data();
    void schemaClaimBeyondTheFileIsToldOnEveryOpen();
    void schemaCheckRefusesNoFileSqliteReadsWhole();

private:
    QString makeDoc(const Members &members);
    // The members called names as SQLite finds them, and as a search's
    // snapshot finds them.
    static void compareWithSqlite(const QString &path, const QStringList &names);

    std::unique_ptr<TestHome> m_home;
};

void TestContainerImage::init()
{
    m_home = std::make_unique<TestHome>();
}

QString TestContainerImage::makeDoc(const Members &members)
{
    const QString path = m_home->file(QStringLiteral("日記.qzb"));
    return DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime(QDate(2010, 4, 1), QTime(9, 30)), members)
               ? path
               : QString();
}

void TestContainerImage::compareWithSqlite(const QString &path, const QStringList &names)
{
    // The editor's load where the editor opens the document, SQLite's
    // reading of a search where it refuses it.
    DocContainer sqlite;
    QVERIFY(sqlite.open(path) || sqlite.openToSearch(path));
    ContainerSnapshot snapshot;
    QVERIFY(snapshot.open(path));
    for (const QString &name : names)
        QCOMPARE(snapshot.member(name), sqlite.member(name));
}

void TestContainerImage::damageAgreesWithSqlite_data()
{
    QTest::addColumn<std::function<bool(const QString &)>>("damage");
    QTest::newRow("index entry missing")
        << std::function([](const QString &p) { return DamagedFile::dropIndexEntry(p, QStringLiteral("items")); });
    QTest::newRow("row renamed behind its index") << std::function([](const QString &p) {
        return DamagedFile::renameRow(p, QStringLiteral("items"), QStringLiteral("itemz"));
    });
    QTest::newRow("index key renamed") << std::function([](const QString &p) {
        return DamagedFile::changeIndexKey(p, QStringLiteral("items"), QStringLiteral("itemz"));
    });
    QTest::newRow("row deleted behind its index")
        << std::function([](const QString &p) { return DamagedFile::orphanIndexEntry(p, QStringLiteral("pref")); });
    QTest::newRow("payload longer than its columns") << std::function([](const QString &p) {
        TableLeaf leaf;
        if (!leaf.load(p, SqlFile::rootPage(p, "member")) || leaf.find("items") < 0)
            return false;
        TableLeaf::Cell &cell = leaf.cells[leaf.find("items")];
        cell.local += "tail";
        cell.size = TableLeaf::varint(quint64(cell.local.size()));
        return leaf.save();
    });
}

void TestContainerImage::damageAgreesWithSqlite()
{
    QFETCH(std::function<bool(const QString &)>, damage);
    const QString path = makeDoc({{QStringLiteral("header"), "h"},
                                  {QStringLiteral("items"), QByteArray(300, 'i')},
                                  {QStringLiteral("pref"), QByteArray(50, 'p')},
                                  {QStringLiteral("pref2"), "2"}});
    QVERIFY(parses(path));
    QVERIFY(damage(path));
    // Each name the document had or the damage made.
    compareWithSqlite(path, {"header", "items", "itemz", "pref", "pref2"});
    QVERIFY(!parses(path));
}

void TestContainerImage::nineByteSizeIsReadAsSqliteReadsIt_data()
{
    QTest::addColumn<bool>("ninthHighBit");
    QTest::addColumn<bool>("direct");
    QTest::newRow("ninth byte plain") << false << true;
    // Read one way by SQLite's walk through the rows, another by its search.
    QTest::newRow("ninth byte with its high bit") << true << false;
}

void TestContainerImage::nineByteSizeIsReadAsSqliteReadsIt()
{
    QFETCH(bool, ninthHighBit);
    QFETCH(bool, direct);
    // "items" spills into an overflow page; the row after it in the page
    // leaves room for another reading of its size to look plausible.
    QByteArray items(5000, '\0');
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = char(i * 7);
    const QString path = makeDoc({{QStringLiteral("header"), "h"},
                                  {QStringLiteral("pref"), QByteArray(1500, 'p')},
                                  {QStringLiteral("items"), items}});
    TableLeaf leaf;
    QVERIFY(leaf.load(path, SqlFile::rootPage(path, "member")));
    const qsizetype at = leaf.find("items");
    QVERIFY(at >= 0);
    TableLeaf::Cell &cell = leaf.cells[at];
    cell.size = TableLeaf::nineByteSize(quint32(TableLeaf::sizeOf(cell.size)), ninthHighBit);
    QVERIFY(leaf.save());
    QVERIFY(sqliteFindsItWhole(path));
    compareWithSqlite(path, {"header", "pref", "items"});
    QCOMPARE(parses(path), direct);
    ContainerSnapshot snapshot;
    QVERIFY(snapshot.open(path));
    QCOMPARE(snapshot.isDirect(), direct);
    QCOMPARE(snapshot.member(QStringLiteral("items")), direct ? std::optional<QByteArray>(items) : std::nullopt);
}

void TestContainerImage::oddSoundFilesAreReadDirectly_data()
{
    // Rows that SQLite itself writes in its longer forms.
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("negative and largest row ids")
        << QByteArray("INSERT INTO member(rowid, name, data) VALUES(-5, 'neg', x'01'),"
                      " (9223372036854775807, 'max', x'02'), (-9223372036854775808, 'min', x'03')")
        << QStringList{"neg", "max", "min", "header"};
    QTest::newRow("names that sort by their bytes")
        << QByteArray("INSERT INTO member VALUES('a', x'01'), ('B', x'02'), ('é', x'03'), ('日', x'04'), ('', x'05')")
        << QStringList{"a", "B", "é", "日", "", "header"};
}

void TestContainerImage::oddSoundFilesAreReadDirectly()
{
    QFETCH(QByteArray, sql);
    QFETCH(QStringList, names);
    const QString path = makeDoc({{QStringLiteral("header"), "h"}});
    QVERIFY(SqlFile::run(path, sql.constData()));
    QVERIFY(sqliteFindsItWhole(path));
    QVERIFY(parses(path));
    compareWithSqlite(path, names << QStringLiteral("absent"));
}

void TestContainerImage::namesNoDocumentHoldsAreLeftToSqlite_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("one byte longer than ours")
        << QString(ContainerFormat::kMaxNameBytes + 1, QLatin1Char('n'));
    // Long enough to spill out of the index's page.
    QTest::newRow("running on beyond the index's page") << QStringLiteral("長い名前").repeated(100);
}

void TestContainerImage::namesNoDocumentHoldsAreLeftToSqlite()
{
    QFETCH(QString, name);
    const QString path = makeDoc({{QStringLiteral("header"), "h"}});
    const QString sql = QStringLiteral("INSERT INTO member VALUES('%1', x'0405'), ('%1+', zeroblob(9000))").arg(name);
    QVERIFY(SqlFile::run(path, sql.toUtf8().constData()));
    QVERIFY(sqliteFindsItWhole(path));
    QVERIFY(!parses(path));
    compareWithSqlite(path, {name, name + QLatin1Char('+'), QStringLiteral("header"), QStringLiteral("absent")});
}

void TestContainerImage::namesSharingOneChainAreRefusedInLittleMemory()
{
    // A thousand rows of long names, each made to claim one chain of
    // overflow pages as its name: nearly two megabytes, read a thousand
    // times over by a reader that copies names.
    const QString path = makeDoc({{QStringLiteral("header"), "h"}});
    QVERIFY(SqlFile::run(path, "INSERT INTO member VALUES('chain', randomblob(1900000))"));
    const QByteArray rows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                            + QByteArray::number(ContainerFormat::kMaxMembers - 2)
                            + ") INSERT INTO member SELECT printf('m%04d', i) || hex(zeroblob(250)), x'00' FROM n;";
    QVERIFY(SqlFile::run(path, rows.constData()));
    QVERIFY(DamagedFile::shareNameChain(path, QStringLiteral("chain")));
    const QByteArray bytes = contents(path);
    QVERIFY(bytes.size() < 4 * 1024 * 1024);
    {
        // A reader that copies names finds its memory run out before
        // the index refuses the file; a sound one touches hardly any.
        const AddressSpaceLimit limit(256 * 1024 * 1024);
        const long faults = faultsOf([&bytes] {
            ContainerImage image;
            QVERIFY(!image.parse(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size()));
        });
        QVERIFY2(faults < bytes.size() / 4096, qPrintable(QString::number(faults)));
    }
    // The file is left to SQLite, which answers for it.
    ContainerSnapshot snapshot;
    QVERIFY(snapshot.open(path));
    QVERIFY(!snapshot.isDirect());
    compareWithSqlite(path, {"header", "chain", "m0001" + QString(500, QLatin1Char('0')), "absent"});
}

void TestContainerImage::membersUpToTheLimitAreReadDirectly()
{
    const QString path = makeDoc({{QStringLiteral("header"), "h"}});
    QVERIFY(addMembers(path, ContainerFormat::kMaxMembers - 1));
    QStringList names = {QStringLiteral("header")};
    for (int i = 1; i < ContainerFormat::kMaxMembers; i += 97)
        names << QStringLiteral("m%1").arg(i);
    QVERIFY(parses(path));
    compareWithSqlite(path, names);
    // One more than a document of ours ever holds.
    QVERIFY(SqlFile::run(path, "INSERT INTO member VALUES('extra', x'00')"));
    QVERIFY(!parses(path));
    compareWithSqlite(path, names << QStringLiteral("extra"));
}

void TestContainerImage::manyMembersAreLeftToSqlite()
{
    // Many small members, as SQLite packs them: a few megabytes.
    const QString path = makeDoc({{QStringLiteral("header"), "h"}, {QStringLiteral("items"), "i"}});
    QVERIFY(addMembers(path, 40000));
    QVERIFY(sqliteFindsItWhole(path));
    QVERIFY(!parses(path));
    ContainerSnapshot snapshot;
    QVERIFY(snapshot.open(path));
    QVERIFY(!snapshot.isDirect());
    compareWithSqlite(path, {"header", "items", "m1", "m20000", "m40000", "m40001"});
}

void TestContainerImage::sizeBeyondTheFileIsNeverAllocated()
{
    const QString path = makeDoc({{QStringLiteral("header"), "h"},
                                  {QStringLiteral("items"), QByteArray(300, 'i')},
                                  {QStringLiteral("pref"), "p"}});
    QVERIFY(DamagedFile::claimHugeMember(path, QStringLiteral("items"), 200 * 1024 * 1024));
    QVERIFY(contents(path).size() < 64 * 1024);
    // Far less room than the member claims.
    const AddressSpaceLimit limit(64 * 1024 * 1024);
    ContainerSnapshot snapshot;
    QVERIFY(snapshot.open(path));
    QCOMPARE(snapshot.member(QStringLiteral("items")), std::nullopt);
    QCOMPARE(snapshot.member(QStringLiteral("header")), std::optional<QByteArray>("h"));
    DocContainer search;
    QVERIFY(search.openToSearch(path));
    QCOMPARE(search.member(QStringLiteral("items")), std::nullopt);
    QCOMPARE(search.member(QStringLiteral("pref")), std::optional<QByteArray>("p"));
    QVERIFY(!parses(path));
}

void TestContainerImage::schemaWithinTheFileIsLeftToSqlite_data()
{
    // Documents as the program writes them, and as SQLite may write them.
    QTest::addColumn<Members>("members");
    QTest::addColumn<QByteArray>("sql");
    QTest::newRow("no member") << Members{} << QByteArray();
    QTest::newRow("small") << Members{{QStringLiteral("header"), "h"}, {QStringLiteral("items"), "i"}} << QByteArray();
    QTest::newRow("large member") << Members{{QStringLiteral("items"), QByteArray(3 * 1024 * 1024, 'i')}}
                                  << QByteArray();
    Members many;
    for (int i = 0; i < 400; ++i)
        many.append({QStringLiteral("部分%1").arg(i), QByteArray(300 + 23 * i, char('a' + i % 26))});
    QTest::newRow("many members") << many << QByteArray();
    const Members some{{QStringLiteral("header"), "h"}, {QStringLiteral("items"), QByteArray(70000, 'i')}};
    for (const int size : {512, 1024, 65536})
        QTest::addRow("pages of %d bytes", size) << some << QByteArray("PRAGMA page_size=" + QByteArray::number(size) + "; VACUUM;");
    QTest::newRow("schema of several pages") << some << kSchemaOfPages;
    // A row of the schema whose payload is nearly the whole file: its view
    // has no pages of its own.
    QTest::newRow("schema row of almost the whole file")
        << Members{} << QByteArray("DROP TABLE member; DROP TABLE meta; CREATE VIEW v AS SELECT 1 /*" + QByteArray(40000, '-') + "*/; VACUUM;");
}

void TestContainerImage::schemaWithinTheFileIsLeftToSqlite()
{
    QFETCH(Members, members);
    QFETCH(QByteArray, sql);
    const QString path = makeDoc(members);
    QVERIFY(!path.isEmpty());
    QVERIFY(sql.isEmpty() || SqlFile::run(path, sql.constData()));
    QVERIFY(sqliteChecksItWhole(path));
    const QByteArray bytes = contents(path);
    int reads = 0;
    QVERIFY(!checkRefuses(bytes, &reads));
    // The header, and no page more than once.
    QVERIFY(reads >= 2 && reads <= 1 + bytes.size() / pageSizeOf(bytes));
}

void TestContainerImage::schemaClaimBeyondTheFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<bool>("treeOfPages");
    QTest::addColumn<qint64>("beyond");
    QTest::addColumn<bool>("refused");
    // Claims as damage left them in files of a few pages, and around the
    // bytes of all the file's pages: a size of 33 bits, of which SQLite
    // reads the lower 32, still claims more than the file.
    for (const qint64 gigabytes : {3, 5}) {
        QTest::addRow("%lld GB", gigabytes) << QByteArray() << false << gigabytes * 1000 * 1000 * 1000 << true;
        QTest::addRow("%lld GB in a tree of pages", gigabytes)
            << kSchemaOfPages << true << gigabytes * 1000 * 1000 * 1000 << true;
    }
    QTest::newRow("one byte beyond the pages") << QByteArray() << false << qint64(1) << true;
    QTest::newRow("all the pages") << QByteArray() << false << qint64(0) << false;
}

void TestContainerImage::schemaClaimBeyondTheFileIsRefused()
{
    QFETCH(QByteArray, sql);
    QFETCH(bool, treeOfPages);
    QFETCH(qint64, beyond);
    QFETCH(bool, refused);
    const QString path = makeDoc({{QStringLiteral("header"), "h"}, {QStringLiteral("items"), QByteArray(20000, 'i')}});
    QVERIFY(sql.isEmpty() || SqlFile::run(path, sql.constData()));
    const QByteArray sound = contents(path);
    // The schema's tree is more than its first page where it should be.
    QCOMPARE(sound.at(100) == 5, treeOfPages);
    const qint64 claim = beyond < 1000 ? sound.size() + beyond : beyond;
    int reads = 0;
    QCOMPARE(checkRefuses(claimInSchema(sound, quint64(claim)), &reads), refused);
    // Refused on the pages of the tree read once, long before SQLite would
    // follow the claim.
    QVERIFY(reads <= 1 + sound.size() / pageSizeOf(sound));
}

void TestContainerImage::schemaClaimBeyondTheFileIsToldOnEveryOpen_data()
{
    QTest::addColumn<qint64>("claim");
    QTest::newRow("3 GB") << qint64(3) * 1000 * 1000 * 1000;
    QTest::newRow("5.7 GB") << qint64(5700) * 1000 * 1000;
    QTest::newRow("one byte beyond the pages") << qint64(-1);
}

void TestContainerImage::schemaClaimBeyondTheFileIsToldOnEveryOpen()
{
    QFETCH(qint64, claim);
    const QString path = makeDoc({{QStringLiteral("header"), "h"}, {QStringLiteral("items"), QByteArray(20000, 'i')}});
    const QByteArray damaged = claimInSchema(contents(path), quint64(claim < 0 ? contents(path).size() + 1 : claim));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(damaged), damaged.size());
    file.close();
    // Refused in words by the check, before SQLite reads the schema, on
    // every way a document is opened.
    for (const bool writable : {false, true}) {
        DocContainer doc;
        QVERIFY(!doc.open(path, writable));
        QCOMPARE(doc.errorString(), kClaimTooLarge);
    }
    DocContainer image;
    QVERIFY(!image.openImage(reinterpret_cast<const unsigned char *>(damaged.constData()), damaged.size()));
    QCOMPARE(image.errorString(), kClaimTooLarge);
    QString error;
    QVERIFY(!DocContainer::rewrite(path, {{QStringLiteral("items"), "new"}}, &error));
    QCOMPARE(error, kClaimTooLarge);
    QCOMPARE(contents(path), damaged);
    QVERIFY(!DocContainer::metaOf(path));
    ContainerSnapshot snapshot;
    QVERIFY(!snapshot.open(path));
}

void TestContainerImage::schemaCheckRefusesNoFileSqliteReadsWhole()
{
    // Damaged copies as the snapshot's tests make them, and copies whose
    // schema rows' sizes run on over several bytes.
    Members members;
    for (int i = 0; i < 60; ++i)
        members.append({QStringLiteral("部分%1").arg(i), QByteArray(100 + 397 * i, char('a' + i % 26))});
    const QByteArray bytes = contents(makeDoc(members));
    const qint64 rows = be(bytes, 103, 2);
    QVERIFY(rows > 0);
    const QString copy = m_home->file(QStringLiteral("copy.qzb"));
    QRandomGenerator random(20261215);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = bytes;
        for (int k = 0; k < 1 + round % 3; ++k) {
            const qsizetype at = round % 2 ? random.bounded(damaged.size()) : random.bounded(4096);
            damaged[at] = char(random.bounded(256));
        }
        if (round % 3 == 0) {
            const qint64 row = be(bytes, 108 + 2 * random.bounded(int(rows)), 2);
            for (int i = 0; i < 3; ++i)
                damaged[row + i] = char(0x80 | random.bounded(128));
        }
        if (!checkRefuses(damaged))
            continue;
        ++refused;
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(damaged), damaged.size());
        file.close();
        QVERIFY2(!sqliteChecksItWhole(copy), qPrintable(QStringLiteral("round %1").arg(round)));
    }
    QVERIFY(refused > 0);
}

QTEST_GUILESS_MAIN(TestContainerImage)
#include "tst_containerimage.moc"
