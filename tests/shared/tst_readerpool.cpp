#include "shared/ReaderPool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QtTest>

#include <atomic>
#include <functional>
#include <future>
#include <memory>

class TestReaderPool : public QObject
{
    Q_OBJECT

private slots:
    void quitLeavesReadsRunning();
    void readsShareLetGoBeforeQtFreesTheString();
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

void TestReaderPool::readsShareLetGoBeforeQtFreesTheString()
{
    // A read takes a copy of a path the caller also keeps in a variant (as a
    // window keeps a hit's path in its list), answers, and lets its copy go
    // on its own thread afterwards. The caller's last share then goes inside
    // Qt's library. Under ThreadSanitizer the read's letting go must not be
    // reported as a race with Qt's free, which orders after it through a
    // count the sanitizer cannot see in Qt.
    QVariant kept;
    const auto answer = std::make_shared<std::promise<qsizetype>>();
    std::future<qsizetype> answered = answer->get_future();
    std::function<void()> read;
    {
        const QString path = QStringLiteral("予定/打ち合わせ%1.qzc").arg(7);
        kept = path;
        read = [path, answer] { answer->set_value(path.size()); };
    }
    // Started once the caller's own copy has gone: the read's is then the
    // last share the sanitizer sees let go.
    ReaderPool::start(std::move(read));
    QCOMPARE(answered.get(), 13);
    // Waits for the read's copy to go with a look at the count that orders
    // nothing, as nothing orders the caller's later work after it.
    const auto *share = static_cast<const QString *>(kept.constData());
    const QDeadlineTimer deadline(5000);
    while (!share->isDetached() && !deadline.hasExpired())
        QThread::msleep(1);
    QVERIFY(share->isDetached());
    kept = QVariant();
}

QTEST_APPLESS_MAIN(TestReaderPool)
#include "tst_readerpool.moc"
