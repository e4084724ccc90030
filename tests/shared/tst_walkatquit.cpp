#include "shared/FolderWalk.h"

#include "TestHome.h"

#include <QApplication>
#include <QFile>
#include <QSemaphore>
#include <QtTest>

#include <atomic>
#include <memory>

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
    struct Gate {
        QSemaphore open;
        std::atomic<bool> started = false;
        std::atomic<bool> finished = false;
    };
    const auto gate = std::make_shared<Gate>();
    const auto release = qScopeGuard([gate] { gate->open.release(); });
    FolderWalk walk(folder, {});
    const QStringList files = walk.files([](const QString &) { return true; });
    QCOMPARE(files.size(), 3);
    bool finished = true;
    bool readRanOn = false;
    QStringList taken;
    // Looked for from this thread: the read only says it has begun.
    QTimer quit;
    quit.setInterval(5);
    QObject::connect(&quit, &QTimer::timeout, qApp, [gate] {
        if (gate->started)
            QCoreApplication::exit(0);
    });
    quit.start();
    QTimer::singleShot(0, qApp, [&] {
        finished = walk.visitRead<int>(
            files,
            [gate](qsizetype) {
                gate->started = true;
                gate->open.tryAcquire(1, 5000);
                gate->finished = true;
                return 1;
            },
            [&taken](const QString &path, int) { taken << path; });
        readRanOn = !gate->finished;
        gate->open.release(files.size());
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!finished);
    QVERIFY(walk.wasCancelled());
    QVERIFY(taken.isEmpty());
    QVERIFY(readRanOn);
}

QTEST_MAIN(TestWalkAtQuit)
#include "tst_walkatquit.moc"
