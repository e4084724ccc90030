#include "shared/ReaderPool.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

class TestReaderPool : public QObject
{
    Q_OBJECT

private slots:
    void quitLeavesReadsRunning();
};

void TestReaderPool::quitLeavesReadsRunning()
{
    // A read left running, as by a walk cancelled just before the quit,
    // holds up neither the end of the event loop nor the quit: it only
    // reads, and is let go.
    int argc = 1;
    char name[] = "tst_readerpool";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    struct Gate {
        QSemaphore open;
        std::atomic<bool> done = false;
    };
    const auto gate = std::make_shared<Gate>();
    ReaderPool::start([gate] {
        gate->open.tryAcquire(1, 5000);
        gate->done = true;
    });
    QTimer::singleShot(0, &app, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    QVERIFY(!gate->done);
    gate->open.release();
    ReaderPool::get().waitForDone();
    QVERIFY(gate->done);
}

QTEST_APPLESS_MAIN(TestReaderPool)
#include "tst_readerpool.moc"
