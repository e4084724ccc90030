/*
 * Checks that KeptModified puts a file's modification time back to the time it had when the file
 * was read, but only when that same file was changed in place. A file renamed over the path in the
 * meantime keeps its own date. Both cases are data rows, each carrying the expected seconds and
 * nanoseconds after the KeptModified is destroyed.
 */
#include "platform/KeptModified.h"

#include "TestHome.h"

#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The two dates differ in both seconds and nanoseconds, so a restored date cannot be mistaken for
// a kept one.
const timespec kRead = {1230865445, 123456789};
const timespec kSaved = {1262304000, 987654321};

bool write(const QString &path, const QByteArray &bytes, const timespec &dated)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    // UTIME_OMIT leaves the access time as it is; the second entry sets only the modification
    // time.
    const timespec times[2] = {{0, UTIME_OMIT}, dated};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

timespec modified(const QString &path)
{
    struct stat status;
    // A failed stat gives a zeroed time, which matches neither expected date, so the comparison
    // fails.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mtim : timespec{};
}

} // namespace

class TestKeptModified : public QObject
{
    Q_OBJECT

private slots:
    void dateGoesBackOnlyToTheFileRead_data();
    void dateGoesBackOnlyToTheFileRead();
};

void TestKeptModified::dateGoesBackOnlyToTheFileRead_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<qint64>("expectedSeconds");
    QTest::addColumn<qint64>("expectedNanoseconds");
    // Changed where it lies, as SQLite rolls back a save in the file.
    QTest::newRow("changed in place") << false << qint64(kRead.tv_sec) << qint64(kRead.tv_nsec);
    // Written anew beside it and renamed into its place, as a save does.
    QTest::newRow("replaced") << true << qint64(kSaved.tv_sec) << qint64(kSaved.tv_nsec);
}

void TestKeptModified::dateGoesBackOnlyToTheFileRead()
{
    QFETCH(bool, replaced);
    QFETCH(qint64, expectedSeconds);
    QFETCH(qint64, expectedNanoseconds);
    TestHome home;
    const QString path = home.file(QStringLiteral("予定.qzc"));
    QVERIFY(write(path, "read", kRead));
    // Without nanosecond precision the nanosecond comparison would fail whatever KeptModified did,
    // so the test is skipped.
    if (modified(path).tv_nsec != kRead.tv_nsec)
        QSKIP("the file system keeps no nanoseconds");
    {
        // The block ends here so that kept is destroyed, and its date handling runs, before the
        // checks below.
        const KeptModified kept(path);
        if (replaced) {
            const QString beside = path + QStringLiteral(".new");
            QVERIFY(write(beside, "saved", kSaved));
            // The rename puts a different file at the path, so the date checked afterwards belongs
            // to the saved file.
            QCOMPARE(std::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()), 0);
        } else {
            QVERIFY(write(path, "rolled back", kSaved));
        }
    }
    QCOMPARE(qint64(modified(path).tv_sec), expectedSeconds);
    QCOMPARE(qint64(modified(path).tv_nsec), expectedNanoseconds);
}

QTEST_MAIN(TestKeptModified)
#include "tst_keptmodified.moc"
