/*
 * Checks the platform layer's lookups against a fresh TestHome: the preference, support, documents
 * and resource folders it resolves, an override that replaces the platform lookup until it is
 * cleared, mounted volumes read from an environment variable, a clock that can be pinned and
 * released, and a tick counter that moves forward. The expected folder strings are appended
 * directly to home.path(), and every folder the lookups return ends with a slash.
 */
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Ticks.h"

#include "TestHome.h"

#include <QtTest>

class TestAppPaths : public QObject
{
    Q_OBJECT

private slots:
    void foldersFollowTheHome();
    void overrideWins();
    void volumesFromEnvironment();
    void clockCanBeSet();
    void ticksAdvance();
};

void TestAppPaths::foldersFollowTheHome()
{
    TestHome home;
    AppPaths::clearOverrides(); // use the platform's own lookup under the test home
    QCOMPARE(AppPaths::preferenceFolder(), home.path() + QStringLiteral(".config/Quorvane初期設定/"));
    QCOMPARE(AppPaths::supportFolder(), home.path() + QStringLiteral(".local/share/Quorvane II/"));
    QVERIFY(AppPaths::documentsFolder().startsWith(home.path()));
    QVERIFY(AppPaths::documentsFolder().endsWith(QLatin1Char('/')));
    QVERIFY(AppPaths::resourceFolder().endsWith(QLatin1Char('/')));
}

void TestAppPaths::overrideWins()
{
    TestHome home;
    // The override is given without a trailing slash, and the lookup adds one, as the compare
    // below expects.
    AppPaths::setOverride(AppPaths::Folder::Documents, home.path() + QStringLiteral("書類"));
    QCOMPARE(AppPaths::documentsFolder(), home.path() + QStringLiteral("書類/"));
    AppPaths::clearOverrides();
    // Once overrides are cleared, the platform lookup applies again and no longer yields the
    // overridden path.
    QVERIFY(AppPaths::documentsFolder() != home.path() + QStringLiteral("書類/"));
}

void TestAppPaths::volumesFromEnvironment()
{
    TestHome home;
    const QString ipod = home.makeFolder(QStringLiteral("Volumes/iPod"));
    // Two paths are joined by a double colon. The second is never created, yet it is still
    // expected back with a slash added, and the root is expected even though it is not listed.
    qputenv("QUORVANE_VOLUMES", (ipod + QStringLiteral("::") + home.path() + QStringLiteral("Volumes/USB")).toUtf8());
    const QStringList volumes = AppPaths::mountedVolumes();
    // Unset right away, so the injected volumes cannot leak into later tests.
    qunsetenv("QUORVANE_VOLUMES");
    QVERIFY(volumes.contains(ipod));
    QVERIFY(volumes.contains(home.path() + QStringLiteral("Volumes/USB/")));
    QVERIFY(volumes.contains(QStringLiteral("/")));
}

void TestAppPaths::clockCanBeSet()
{
    const QDateTime fixed(QDate(2019, 12, 31), QTime(23, 0));
    Clock::set(fixed);
    QCOMPARE(Clock::now(), fixed);
    QCOMPARE(Clock::today(), QDate(2019, 12, 31));
    // After reset the real clock applies, so today must lie well after the pinned value.
    Clock::reset();
    QVERIFY(Clock::today() >= QDate(2024, 1, 1));
}

void TestAppPaths::ticksAdvance()
{
    const qint64 start = Ticks::now();
    // QTRY_VERIFY polls, processing events, until the condition holds or its default timeout
    // passes, so a counter stuck below start + 2 fails the test.
    QTRY_VERIFY(Ticks::now() >= start + 2);
}

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
