#include "platform/ContainerFormat.h"
#include "platform/ContainerImage.h"
#include "platform/ContainerSnapshot.h"
#include "platform/DocContainer.h"

#include "AddressSpaceLimit.h"
#include "DamagedFile.h"
#include "SqlFile.h"
#include "TableLeaf.h"
#include "TestHome.h"

#include <QtTest>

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

QTEST_GUILESS_MAIN(TestContainerImage)
#include "tst_containerimage.moc"
