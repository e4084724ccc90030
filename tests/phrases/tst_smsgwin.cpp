#include "app/App.h"
#include "app/Menu.h"
#include "app/PrefFile.h"
#include "app/PrefStore.h"
#include "phrases/PhraseFile.h"
#include "phrases/SmsgWin.h"
#include "platform/AppPaths.h"
#include "shared/Globals.h"
#include "shared/GlobalsWindow.h"

#include "../app/AppFixture.h"
#include "FileSizeLimit.h"
#include "Screenshot.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

using namespace Globals;

namespace {

QAction *winSmsg()
{
    return Menu::instance().item(QStringLiteral("WinSmsg"));
}

QList<qint32> storedFrame()
{
    return gPref.mid(69, 4);
}

} // namespace

class TestSmsgWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void toggledThroughShell();
    void userCloseStoresFrame();
    void placing_data();
    void placing();
    void quitStoresFrame();
    void undoAndRedoFromToolbar();
    void reopenReadsList();
    void badListNameUsesDefault();
    void failedSaveIsTold();
    void screenshot();

private:
    SmsgWin *showThroughShell();

    AppFixture m_fx;
};

void TestSmsgWin::init()
{
    m_fx.start();
    m_fx.app->setToolWindow(App::ToolWin::Smsg, [] { return SmsgWin::shared(); });
    gPrefS[21] = PhraseFile::defaultName();
}

void TestSmsgWin::cleanup()
{
    delete SmsgWin::current();
    m_fx.stop();
}

SmsgWin *TestSmsgWin::showThroughShell()
{
    m_fx.app->ShowSmsgWin();
    SmsgWin *window = SmsgWin::current();
    if (window)
        [&] { QVERIFY(QTest::qWaitForWindowExposed(window)); }();
    return window;
}

void TestSmsgWin::toggledThroughShell()
{
    QVERIFY(!gSstat);
    SmsgWin *window = showThroughShell();
    QVERIFY(window && window->isVisible());
    QVERIFY(gSstat);
    QVERIFY(winSmsg()->isChecked());
    QVERIFY(window->findChild<QToolBar *>(QStringLiteral("ToolbarSmsg1"))->isVisible());
    window->setGeometry(120, 300, 320, 260);
    QTRY_COMPARE(window->geometry(), QRect(120, 300, 320, 260));

    QPointer<SmsgWin> closed(window);
    m_fx.app->ShowSmsgWin();
    QVERIFY(!gSstat);
    QVERIFY(!winSmsg()->isChecked());
    QTRY_VERIFY(!closed);
    QVERIFY(!SmsgWin::current());
    // The frame takes in the toolbar's band of 40 pixels.
    QCOMPARE(storedFrame(), (QList<qint32>{120, 260, 320, 300}));

    // Shown again, the window comes back where it was.
    window = showThroughShell();
    QVERIFY(window);
    QVERIFY(gSstat);
    QVERIFY(winSmsg()->isChecked());
    QCOMPARE(window->geometry(), QRect(120, 300, 320, 260));
}

void TestSmsgWin::userCloseStoresFrame()
{
    SmsgWin *window = showThroughShell();
    window->setGeometry(50, 400, 280, 200);
    QTRY_COMPARE(window->geometry(), QRect(50, 400, 280, 200));
    window->close();
    QVERIFY(!gSstat);
    QVERIFY(!winSmsg()->isChecked());
    QCOMPARE(storedFrame(), (QList<qint32>{50, 360, 280, 240}));
    // The next toggle shows it again rather than closing a closed window.
    QVERIFY(showThroughShell());
    QVERIFY(gSstat);
}

void TestSmsgWin::placing_data()
{
    QTest::addColumn<QList<qint32>>("stored");
    QTest::addColumn<int>("around");  // gPref(65): windows placed around the screen
    QTest::addColumn<bool>("aligned"); // gPref(73), with the navigator shown
    QTest::addColumn<QRect>("frame");

    qint32 top = 0, left = 0, bottom = 0, right = 0;
    gGetAvailableBounds(top, left, bottom, right);
    QTest::newRow("stored frame") << QList<qint32>{100, 200, 320, 400} << 0 << false << QRect(100, 240, 320, 360);
    QTest::newRow("damaged small height") << QList<qint32>{100, 200, 320, 30} << 0 << false << QRect(100, 240, 320, 150);
    // Without a stored frame the window keeps its size and goes to the right
    // edge, below the navigator (none is open here: 25 from the top).
    QTest::newRow("nothing stored") << QList<qint32>{0, 0, 0, 0} << 0 << false
                                    << QRect(right - 300 - 8, 25, 300, 340);
    QTest::newRow("placed around") << QList<qint32>{100, 200, 320, 400} << 1 << false
                                   << QRect(right - 320 - 8, 25 + 40, 320, 360);
    QTest::newRow("under the navigator") << QList<qint32>{100, 200, 320, 400} << 1 << true
                                         << QRect(700, 43 + 300 + 25, 260, 360);
}

void TestSmsgWin::placing()
{
    QFETCH(QList<qint32>, stored);
    QFETCH(int, around);
    QFETCH(bool, aligned);
    QFETCH(QRect, frame);
    for (int i = 0; i < 4; ++i)
        gPref[69 + i] = stored.at(i);
    gPref[65] = around;
    gPref[73] = aligned ? 1 : 0;
    QWidget navigator;
    if (aligned) {
        gPrefS[19] = m_fx.home->makeFolder(QStringLiteral("書類"));
        m_fx.app->setToolWindow(App::ToolWin::Navi, [&] { return &navigator; });
        m_fx.app->ShowNaviWin();
        navigator.setGeometry(700, 43, 260, 300);
        QTRY_COMPARE(navigator.geometry(), QRect(700, 43, 260, 300));
    }
    SmsgWin *window = showThroughShell();
    QVERIFY(window);
    QCOMPARE(window->geometry(), frame);
    if (aligned)
        m_fx.app->ShowNaviWin();
}

void TestSmsgWin::quitStoresFrame()
{
    SmsgWin *window = showThroughShell();
    window->setGeometry(400, 100, 300, 500);
    QTRY_COMPARE(window->geometry(), QRect(400, 100, 300, 500));
    QVERIFY(QDir().mkpath(AppPaths::preferenceFolder()));
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileQuit")));
    QVERIFY(m_fx.app->ended());
    QFile file(AppPaths::preferenceFolder() + PrefFile::fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<qint32> pref(PrefStore::kNumericCount, 0);
    QList<QString> prefS(PrefStore::kStringCount);
    QStringList boards;
    PrefFile::read(file.readAll(), PrefFile::Form::Current, {pref, prefS, boards});
    QCOMPARE(pref.mid(69, 4), (QList<qint32>{400, 60, 300, 540}));
}

void TestSmsgWin::undoAndRedoFromToolbar()
{
    SmsgWin *window = showThroughShell();
    auto *undo = window->findChild<QAction *>(QStringLiteral("SmsgUndo"));
    auto *redo = window->findChild<QAction *>(QStringLiteral("SmsgRedo"));
    QVERIFY(undo && redo);
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    window->AddSmsg(window->ListCount(), QStringLiteral("午後から雨の予報"), QStringLiteral("天気"), false);
    window->AddSmsg(0, QStringLiteral("午前中は晴れ"), QStringLiteral("天気"), false);
    QCOMPARE(window->Listbox1->model()->rowCount(), 1);
    QCOMPARE(window->Listbox1->model()->index(0, 0).data().toString(), QStringLiteral("午前中は晴れ"));
    QCOMPARE(window->Listbox1->model()->index(0, 1).data().toString(), QStringLiteral("天気"));
    QVERIFY(undo->isEnabled());

    undo->trigger();
    QCOMPARE(window->Listbox1->model()->index(0, 0).data().toString(), QStringLiteral("午後から雨の予報"));
    QVERIFY(redo->isEnabled());
    undo->trigger();
    QCOMPARE(window->ListCount(), 0);
    QVERIFY(!undo->isEnabled());
    redo->trigger();
    redo->trigger();
    QCOMPARE(window->Listbox1->model()->index(0, 0).data().toString(), QStringLiteral("午前中は晴れ"));
    QVERIFY(!redo->isEnabled());
}

void TestSmsgWin::reopenReadsList()
{
    SmsgWin *window = showThroughShell();
    window->AddSmsg(0, QStringLiteral("いつもお世話になっております。"), QStringLiteral("挨拶"), false);
    m_fx.app->ShowSmsgWin();
    window = showThroughShell();
    QCOMPARE(window->list().rows(),
             QList<Phrase>({{QStringLiteral("いつもお世話になっております。"), QStringLiteral("挨拶")}}));
    QVERIFY(!window->list().undoStack().canUndo());
    // Another current list is another file.
    m_fx.app->ShowSmsgWin();
    gPrefS[21] = QStringLiteral("仕事用");
    window = showThroughShell();
    QCOMPARE(window->ListCount(), 0);
    QCOMPARE(window->list().path(), AppPaths::supportFolder() + QStringLiteral("Smsg/仕事用"));
}

void TestSmsgWin::badListNameUsesDefault()
{
    gPrefS[21] = QStringLiteral("../../書類/日記.qzb");
    SmsgWin *window = showThroughShell();
    QCOMPARE(window->list().path(), PhraseFile::pathOf(PhraseFile::defaultName()));
    QCOMPARE(gPrefS[21], PhraseFile::defaultName());
}

void TestSmsgWin::failedSaveIsTold()
{
    SmsgWin *window = showThroughShell();
    {
        FileSizeLimit limit(4);
        window->AddSmsg(0, QStringLiteral("書き込めない短文"), QString(), false);
    }
    QCOMPARE(m_fx.ui->messages(),
             QStringList{QStringLiteral("短文リスト「SmsgDefault」を保存できませんでした。"
                                        "ディスクの空きと書き込みの権限を確かめて下さい。")});
    QCOMPARE(window->ListCount(), 1);
}

void TestSmsgWin::screenshot()
{
    gPref[69] = 200;
    gPref[70] = 100;
    gPref[71] = 340;
    gPref[72] = 380;
    SmsgWin *window = showThroughShell();
    const QList<Phrase> phrases = {
        {QStringLiteral("いつもお世話になっております。"), QStringLiteral("挨拶")},
        {QStringLiteral("本日の打ち合わせは午後三時からです。"), QStringLiteral("仕事")},
        {QStringLiteral("今日は朝から快晴、気温は二十三度。"), QStringLiteral("天気")},
        {QStringLiteral("夕方から小雨。傘を持って出かけた。"), QStringLiteral("天気")},
        {QStringLiteral("通院（歯科）"), QStringLiteral("予定")},
        {QStringLiteral("よろしくお願いいたします。"), QString()},
    };
    for (const Phrase &row : phrases)
        window->AddSmsg(window->ListCount(), row.phrase, row.tag, false);
    window->Listbox1->setCurrentIndex(window->list().index(2, 0));
    QVERIFY(saveScreenshot(*window, QStringLiteral("smsgwin.png")));
}

QTEST_MAIN(TestSmsgWin)
#include "tst_smsgwin.moc"
