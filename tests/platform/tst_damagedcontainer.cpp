/*
 * Tests that writing members to a DocContainer whose index and rows disagree rebuilds it as a new
 * file, while a whole container is updated in place. makeDoc builds a three-member container, a
 * DamagedFile call damages it, and found reads every listed member back so contents before and
 * after a write can be compared. A rebuild must keep the kind, creator and creation date, leave
 * the object closed and keep a symbolic link as a link. Inode numbers show whether the file itself
 * was replaced.
 */
#include "platform/DocContainer.h"

#include "DamagedFile.h"
#include "TestHome.h"

#include <QtTest>

#include <functional>
#include <map>
#include <sys/stat.h>

namespace {

using Damage = std::function<bool(const QString &)>;
// What a load finds in a container: each member the index lists, read through it.
using Found = std::map<QString, QByteArray>;

const QString kA = QStringLiteral("alpha");
const QString kB = QStringLiteral("bravo");
const QString kC = QStringLiteral("charlie");
const QByteArray kBigData = QByteArray("large member ").repeated(20000);

// A failed open yields an empty map, and members whose read gives no value are left out, so only
// members readable through the index appear.
Found found(const QString &path)
{
    Found members;
    DocContainer doc;
    if (!doc.open(path))
        return members;
    const QStringList names = doc.memberNames();
    for (const QString &name : names) {
        if (const std::optional<QByteArray> data = doc.member(name))
            members[name] = *data;
    }
    return members;
}

ino_t inode(const QString &path)
{
    struct stat st {};
    // A failed stat gives 0, so two failed lookups compare equal.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

// Registering Damage lets a lambda be carried in a QTest data column.
Q_DECLARE_METATYPE(Damage)

class TestDamagedContainer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void damagedContainerIsWrittenAnew_data();
    void damagedContainerIsWrittenAnew();
    void wholeContainerIsWrittenInPlace();
    void linkStaysWhenWrittenAnew();

private:
    QString makeDoc(const QString &name);

    std::unique_ptr<TestHome> m_home;
};

// Runs before each test and each data row, so every case starts in its own fresh TestHome.
void TestDamagedContainer::init()
{
    m_home = std::make_unique<TestHome>();
}

QString TestDamagedContainer::makeDoc(const QString &name)
{
    const QString path = m_home->file(name);
    const QDateTime created(QDate(2010, 4, 1), QTime(9, 30));
    // kB holds 260000 bytes (13 × 20000). An empty path signals that writeNew failed.
    return DocContainer::writeNew(path, "Crd3", "Wv7q", created, {{kA, "1"}, {kB, kBigData}, {kC, "3"}}) ? path
                                                                                                         : QString();
}

void TestDamagedContainer::damagedContainerIsWrittenAnew_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::newRow("index entry missing") << Damage([](const QString &p) { return DamagedFile::dropIndexEntry(p, kC); });
    QTest::newRow("index entry without row")
        << Damage([](const QString &p) { return DamagedFile::orphanIndexEntry(p, kC); });
    QTest::newRow("row with a wrong name")
        << Damage([](const QString &p) { return DamagedFile::renameRow(p, kB, "x"); });
    QTest::newRow("index key changed in its page")
        << Damage([](const QString &p) { return DamagedFile::changeIndexKey(p, kC, "charlix"); });
}

void TestDamagedContainer::damagedContainerIsWrittenAnew()
{
    QFETCH(Damage, damage);
    const QString path = makeDoc(QStringLiteral("壊れた.qzc"));
    QVERIFY(damage(path));
    // The expected map is read after the damage, so the rebuild must keep exactly what the damaged
    // index still reaches. For example, with kC's entry dropped only kA and kB remain.
    Found expected = found(path);
    QVERIFY(!expected.empty());
    {
        DocContainer doc;
        QVERIFY2(doc.open(path, true), qPrintable(doc.errorString()));
        QVERIFY(!doc.isWhole());
        QVERIFY2(doc.writeMembers({{kA, "new"}}), qPrintable(doc.errorString()));
        // After a rebuild the object is left closed, unlike the in-place case where it stays open.
        QVERIFY(doc.wasRebuilt());
        QVERIFY(!doc.isOpen());
    }
    expected[kA] = "new";
    QCOMPARE(found(path), expected);
    DocContainer doc;
    QVERIFY(doc.open(path, true));
    QVERIFY(doc.isWhole());
    QCOMPARE(doc.kind(), QByteArray("Crd3"));
    QCOMPARE(doc.creator(), QByteArray("Wv7q"));
    QCOMPARE(doc.creationDate(), QDateTime(QDate(2010, 4, 1), QTime(9, 30)));
}

void TestDamagedContainer::wholeContainerIsWrittenInPlace()
{
    const QString path = makeDoc(QStringLiteral("無事.qzc"));
    const ino_t before = inode(path);
    DocContainer doc;
    QVERIFY(doc.open(path, true));
    QVERIFY(doc.isWhole());
    QVERIFY(doc.writeMembers({{kA, "new"}}));
    QVERIFY(!doc.wasRebuilt());
    QVERIFY(doc.isOpen());
    doc.close();
    // An unchanged inode shows the same file was rewritten rather than replaced.
    QCOMPARE(inode(path), before);
    QCOMPARE(found(path), (Found{{kA, "new"}, {kB, kBigData}, {kC, "3"}}));
}

void TestDamagedContainer::linkStaysWhenWrittenAnew()
{
    const QString target = makeDoc(QStringLiteral("本体.qzc"));
    const QString link = m_home->file(QStringLiteral("リンク.qzc"));
    QVERIFY(QFile::link(target, link));
    QVERIFY(DamagedFile::dropIndexEntry(target, kC));
    DocContainer doc;
    QVERIFY(doc.open(link, true));
    QVERIFY(doc.writeMembers({{kA, "new"}}));
    QVERIFY(doc.wasRebuilt());
    QVERIFY(QFileInfo(link).isSymLink());
    // kC, dropped from the index before the write, does not come back in the rebuilt file.
    QCOMPARE(found(link), (Found{{kA, "new"}, {kB, kBigData}}));
}

QTEST_GUILESS_MAIN(TestDamagedContainer)
#include "tst_damagedcontainer.moc"
