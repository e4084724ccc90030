#include "shared/ReaderPool.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

class TestReaderPool : public QObject
{
    Q_OBJECT

private slots:
    void quitWaitsForReadsLeftRunning();
};

void TestReaderPool::quitWaitsForReadsLeftRunning()
{
    // A read left running, as by a walk cancelled just before the quit, is
    // done by the time the event loop has ended: the windows and the
    // application it may still use are there until it ends.
    int argc = 1;
    char name[] = "tst_readerpool";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    std::atomic<bool> done = false;
    ReaderPool::get().start(QRunnable::create([&done] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        done = true;
    }));
    QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    QVERIFY(done);
}

QTEST_APPLESS_MAIN(TestReaderPool)
#include "tst_readerpool.moc"
