#include "shared/FolderWalk.h"

#include "HeldRead.h"
#include "TestHome.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

class TestWalkAtQuit : public QObject
{
    Q_OBJECT

private slots:
    void quitStopsTheWalk();
};

void TestWalkAtQuit::quitStopsTheWalk()
{
    // The application quits while the walk waits for the read of its first
    // file, a read that takes until the test lets it go (five seconds at
    // most). The walk stops at once, cancelled, and nothing is visited.
    TestHome home;
    const QString folder = home.makeFolder(QStringLiteral("書類"));
    for (const QString &name : {QStringLiteral("1.txt"), QStringLiteral("2.txt"), QStringLiteral("3.txt")}) {
        QFile file(folder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    HeldRead held;
    FolderWalk walk(folder, {});
    const QStringList files = walk.files([](const QString &) { return true; });
    QCOMPARE(files.size(), 3);
    bool finished = true;
    bool readRanOn = false;
    QStringList taken;
    held.whenStarted(qApp, [] { QCoreApplication::exit(0); });
    QTimer::singleShot(0, qApp, [&] {
        finished = walk.visitRead<int>(files, held.read(), [&taken](const QString &path, int) { taken << path; });
        readRanOn = !held.finished();
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!finished);
    QVERIFY(walk.wasCancelled());
    QVERIFY(taken.isEmpty());
    QVERIFY(readRanOn);
}

QTEST_MAIN(TestWalkAtQuit)
#include "tst_walkatquit.moc"
