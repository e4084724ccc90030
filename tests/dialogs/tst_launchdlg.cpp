/*
 * Tests the LaunchDlg notice through its static showWhile entry. The caller's work runs exactly
 * once while the notice is the active modal widget. The call returns only after Timer1's 300 ms
 * and after the notice has gone, even when the work blocks the event loop longer than that. One
 * test also checks the fixed layout and saves a screenshot.
 */
#include "dialogs/LaunchDlg.h"

#include "Screenshot.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QtTest>

// The opening notice: up while the caller's work runs, gone by itself.
class TestLaunchDlg : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void workRunsWhileShownAndNoticeCloses();
    void slowWorkKeepsNoticeUntilDone();
};

void TestLaunchDlg::layout()
{
    LaunchDlg notice;
    QCOMPARE(notice.windowTitle(), QStringLiteral("ファイルをオープン中"));
    QCOMPARE(notice.size(), QSize(300, 50));
    QCOMPARE(notice.StaticText1->text(), QStringLiteral("暫くお待ちください…"));
    QVERIFY(notice.StaticText1->alignment() & Qt::AlignHCenter);
    QCOMPARE(notice.Timer1->interval(), 300);
    // A freshly built notice has not started its 300 ms timer.
    QVERIFY(!notice.Timer1->isActive());
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    QVERIFY(saveScreenshot(notice, QStringLiteral("launchdlg.png")));
}

void TestLaunchDlg::workRunsWhileShownAndNoticeCloses()
{
    bool shownDuringWork = false;
    int runs = 0;
    QElapsedTimer clock;
    clock.start();
    LaunchDlg::showWhile(nullptr, [&] {
        ++runs;
        // The work finds the notice as the application's active modal widget, so showWhile has
        // shown it modally before calling the work.
        auto *notice = qobject_cast<LaunchDlg *>(QApplication::activeModalWidget());
        shownDuringWork = notice && notice->isVisible();
    });
    QCOMPARE(runs, 1);
    QVERIFY(shownDuringWork);
    // Even instant work takes at least the timer's 300 ms, because showWhile returns only once the
    // notice closes.
    QVERIFY(clock.elapsed() >= 300);
    // No modal widget is left, so the notice is closed before showWhile returns.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestLaunchDlg::slowWorkKeepsNoticeUntilDone()
{
    bool done = false;
    LaunchDlg::showWhile(nullptr, [&] {
        QElapsedTimer busy;
        busy.start();
        // Busy longer than the notice's own 300 ms, without running the event loop.
        while (busy.elapsed() < 400) {
        }
        done = true;
    });
    // The 400 ms busy loop starves the event loop past the timer's interval, yet the work
    // completes and the notice is still gone afterwards.
    QVERIFY(done);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestLaunchDlg)
#include "tst_launchdlg.moc"
