/*
 * Checks that Ui calls made from a thread other than the main one are counted by
 * Ui::callsOffMainThread and show nothing. Each test reads the count first and expects exactly one
 * more call after its work: a progress step on a worker opens no progress dialog, and a caution
 * asked on a worker answers Cancel without moving the assistant. The last test shows that
 * UiThreadCheck, when it goes out of scope, waits for a read that ReaderPool still runs.
 */
#include "platform/Ui.h"
#include "platform/WalkProgress.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/ReaderPool.h"

#include "UiThreadCheck.h"

#include <QApplication>
#include <QProgressDialog>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace Globals;

namespace {

// Runs work on a thread of its own and waits for it.
void onWorker(const std::function<void()> &work)
{
    std::thread worker(work);
    worker.join();
}

} // namespace

class TestUiThreadCheck : public QObject
{
    Q_OBJECT

private slots:
    void progressOffMainThreadIsCounted();
    void cautionOffMainThreadLeavesTheAssistant();
    void checkWaitsForReadsLeftRunning();
};

void TestUiThreadCheck::progressOffMainThreadIsCounted()
{
    const int before = Ui::callsOffMainThread();
    // A delay of zero makes the first step one that would show the dialog; the guard puts back the
    // 500 other tests expect.
    WalkProgress::setShowAfter(0);
    const auto restore = qScopeGuard([] { WalkProgress::setShowAfter(500); });
    onWorker([] {
        WalkProgress progress(nullptr);
        progress.step();
    });
    QCOMPARE(Ui::callsOffMainThread(), before + 1);
    // No top-level QProgressDialog may exist after the worker has ended.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QProgressDialog *>(widget));
}

void TestUiThreadCheck::cautionOffMainThreadLeavesTheAssistant()
{
    const int before = Ui::callsOffMainThread();
    std::atomic<int> poses = 0;
    gAstat = true;
    // gAnimeCounter is given a lambda without captures, so the counter is reached through a static
    // pointer set just before.
    static std::atomic<int> *s_poses = nullptr;
    s_poses = &poses;
    gAnimeCounter = [](qint32) { ++*s_poses; };
    const auto restore = qScopeGuard([] {
        gAstat = false;
        gAnimeCounter = nullptr;
    });
    std::atomic<qint32> answer = -1;
    onWorker([&answer] { answer = gCautionDlg(nullptr, 1, QString(), QString(), QString(), QStringLiteral("確認")); });
    // The worker gets Cancel as its answer, and the assistant counter stays at zero.
    QCOMPARE(int(answer), int(Ui::Cancel));
    QCOMPARE(int(poses), 0);
    QCOMPARE(Ui::callsOffMainThread(), before + 1);
}

void TestUiThreadCheck::checkWaitsForReadsLeftRunning()
{
    // A read a walk left running calls the Ui after the test's own work has
    // ended: the check still counts it.
    QSemaphore started;
    std::atomic<bool> called = false;
    {
        UiThreadCheck check;
        ReaderPool::start([&started, &called] {
            started.release();
            QThread::msleep(100);
            called = true;
        });
        // Waits until the read is running, so the check goes out of scope while the read still
        // sleeps.
        started.acquire();
    }
    // The read sets the flag only after its 100 ms sleep, so it is set here only if leaving the
    // check's scope waited for it.
    QVERIFY(called);
}

QTEST_MAIN(TestUiThreadCheck)
#include "tst_uithreadcheck.moc"
