/*
 * Tests the almanac window (DaysWin) against the shipped day tables that init loads through
 * DataFiles, with a fixed today held in gYY, gMM and gDD. open puts the day to show into gYYt,
 * gMMt and gDDt before showing the shared window, which fills its first tab from that day. The
 * table rows compare the old-calendar date, the six-day name, the moon caption and the moon
 * picture. The other tests cover a day past the table, an odd moon age, short rule lines, the help
 * zones over the tab strip, and the one-second hover timer that forwards a help index to gPopExpl.
 */
#include "windows/DaysWin.h"

#include "platform/Clock.h"
#include "platform/PictureFile.h"
#include "Screenshot.h"
#include "services/DataFiles.h"
#include "services/PrefStore.h"
#include "shared/Globals.h"
#include "shared/GlobalsWindow.h"
#include "TestHome.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace Globals;

// The almanac window's first tab (old calendar, six-day cycle, moon age) and
// its hover help, with the shipped day table.
class TstDaysWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstTab_data();
    void firstTab();
    void realClockLeavesTheFieldsEmpty();
    void moonOfAnOddDayKeepsThePicture();
    void shortWeekdayRuleIsSkipped();
    void helpZones_data();
    void helpZones();
    void hoverReachesTheBalloonAfterASecond();
    void hoverIgnoredWhenBalloonsAreOff();

private:
    DaysWin *open(const QDate &date);

    std::unique_ptr<TestHome> m_home;
    QPointer<DaysWin> m_window;
};

namespace {

QImage picture(const QLabel *label)
{
    // Converted to one format so the comparison sees only pixels.
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void setToday(const QDate &today)
{
    // Today lives in gYY, gMM and gDD, apart from the day shown, which open sets in gYYt, gMMt and
    // gDDt.
    gYY = today.year();
    gMM = today.month();
    gDD = today.day();
}

} // namespace

void TstDaysWin::init()
{
    m_home = std::make_unique<TestHome>();
    resetState();
    PrefStore::InitPref();
    DataFiles::OpenDays();
    DataFiles::OpenADB();
    DataFiles::OpenNDB();
    DataFiles::OpenHDB();
    DataFiles::OpenFDB();
    // gADBflg reports that the almanac table was read; the first-tab rows depend on it.
    QVERIFY(gADBflg);
    setToday(QDate(2012, 9, 30));
}

void TstDaysWin::cleanup()
{
    delete m_window.data();
    // Returns the clock to real time for the next test.
    Clock::reset();
    m_home.reset();
}

DaysWin *TstDaysWin::open(const QDate &date)
{
    gYYt = date.year();
    gMMt = date.month();
    gDDt = date.day();
    m_window = DaysWin::shared();
    m_window->show();
    // Wrapped in a lambda because QVERIFY returns from its function, and open must return a
    // pointer.
    [&] { QVERIFY(QTest::qWaitForWindowExposed(m_window)); }();
    return m_window;
}

void TstDaysWin::firstTab_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("oldDate");
    QTest::addColumn<QString>("sixDay");
    QTest::addColumn<QString>("moon");
    QTest::addColumn<QString>("moonName");
    QTest::addColumn<QString>("shot");
    QTest::newRow("harvest moon 2012") << QDate(2012, 9, 30) << "8月15日" << "仏滅" << "m15" << "満月"
                                       << "dayswin_2012.png";
    QTest::newRow("leap month") << QDate(2012, 5, 8) << "閏3月18日" << "友引" << "m18" << "居待月"
                                << "dayswin_leapmonth.png";
    // Early January still belongs to the old calendar's twelfth month of the year before.
    QTest::newRow("old month from the year before") << QDate(2012, 1, 10) << "12月17日" << "仏滅" << "m17"
                                                    << "立待月" << "";
    QTest::newRow("new moon") << QDate(2012, 1, 23) << "1月1日" << "先勝" << "m01" << "新月" << "";
}

void TstDaysWin::firstTab()
{
    QFETCH(QDate, date);
    QFETCH(QString, oldDate);
    QFETCH(QString, sixDay);
    QFETCH(QString, moon);
    QFETCH(QString, moonName);
    QFETCH(QString, shot);
    DaysWin *w = open(date);
    QCOMPARE(w->OldCal->text(), oldDate);
    QCOMPARE(w->Dow6->text(), sixDay);
    QCOMPARE(w->MAgeCap->text(), moonName);
    QCOMPARE(w->MoonAge->size(), QSize(46, 46));
    const QImage expected = PictureFile::named(moon);
    QVERIFY(!expected.isNull());
    QCOMPARE(picture(w->MoonAge), expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    QVERIFY(!w->Almanac->text().isEmpty());
    QCOMPARE(w->TabPanel1->currentIndex(), 0);
    // Only rows that name a file save a screenshot.
    if (!shot.isEmpty())
        QVERIFY(saveScreenshot(*w, shot));
}

void TstDaysWin::realClockLeavesTheFieldsEmpty()
{
    // Today lies after the day table: nothing is read for it, nothing shown.
    Clock::reset();
    const QDate today = Clock::today();
    // The real today has to lie past the table's last year for this test to mean anything.
    QVERIFY(today.year() > 2019);
    setToday(today);
    DaysWin *w = open(QDate(2012, 9, 30));
    // The first fill leaves a picture, so its clearing below shows SetInfo resets it.
    QVERIFY(!w->MoonAge->pixmap().isNull());
    gYYt = today.year();
    gMMt = today.month();
    gDDt = today.day();
    // Refills from the new day; with no table entry every field and the moon picture are emptied.
    w->SetInfo();
    QCOMPARE(w->windowTitle(), QStringLiteral("今日(%1月%2日)はどんな日？").arg(today.month()).arg(today.day()));
    for (const QLabel *field : {w->OldCal, w->Dow6, w->MAgeCap, w->Almanac})
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    QVERIFY(w->MoonAge->pixmap().isNull());
    QVERIFY(saveScreenshot(*w, QStringLiteral("dayswin_today.png")));
}

void TstDaysWin::moonOfAnOddDayKeepsThePicture()
{
    DaysWin *w = open(QDate(2012, 9, 30));
    const QImage full = picture(w->MoonAge);
    // Age 31 gives no caption, and the picture already shown stays.
    w->MoonPict(31);
    QVERIFY(w->MAgeCap->text().isEmpty());
    QCOMPARE(picture(w->MoonAge), full);
    // Month 0 with day 31 still yields a six-day name.
    w->Calc6Dow(0, 31);
    QCOMPARE(w->Dow6->text(), QStringLiteral("赤口"));
}

void TstDaysWin::shortWeekdayRuleIsSkipped()
{
    // gNDB is empty, so only gNDB2 supplies rules; the empty line and the two short ones are
    // passed over and only the full-length rule reaches the anniversary field.
    gNDB = QStringList(398);
    gNDB2 = QStringList{QString(), QStringLiteral("052"), QStringLiteral("05\t短い"), QStringLiteral("0520\t母の日")};
    DaysWin *w = open(QDate(2005, 5, 8));
    QCOMPARE(w->Anniversary->text(), QStringLiteral("母の日"));
}

void TstDaysWin::helpZones_data()
{
    // Offsets from the tab panel's top left corner.
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("index");
    // Zone bounds are exclusive: x 10 and 50 fall outside the first tab, 11 inside.
    QTest::newRow("on the left bound") << 10 << 10 << -1;
    QTest::newRow("first tab") << 11 << 10 << 14;
    QTest::newRow("first tab, right bound") << 50 << 10 << -1;
    QTest::newRow("second tab") << 61 << 1 << 15;
    QTest::newRow("third tab") << 199 << 24 << 16;
    QTest::newRow("fourth tab") << 284 << 12 << 17;
    // x 300 lies past the fourth tab.
    QTest::newRow("fifth tab") << 300 << 12 << -1;
    // Only rows from y 1 to 24 lie on the strip; 0 and 25 give -1.
    QTest::newRow("top edge") << 30 << 0 << -1;
    QTest::newRow("below the strip") << 30 << 25 << -1;
}

void TstDaysWin::helpZones()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, index);
    DaysWin *w = open(QDate(2012, 9, 30));
    QCOMPARE(w->helpIndexAt(w->TabPanel1->x() + dx, w->TabPanel1->y() + dy), index);
}

void TstDaysWin::hoverReachesTheBalloonAfterASecond()
{
    gExpl = true;
    gPref[10] = 1;
    // Static so the lambda, which captures nothing, can still collect the indices.
    static QList<qint32> shown;
    shown.clear();
    // gAstat on, as with an open assistant window, so reports are forwarded.
    gAstat = true;
    gPopExpl = [](qint32 index) { shown << index; };
    DaysWin *w = open(QDate(2012, 9, 30));
    QCursor::setPos(w->geometry().center());
    const QPoint onSecondTab = w->TabPanel1->pos() + QPoint(80, 10);
    // Moving over the tab bar starts the single-shot Timer1 and stores the point in window
    // coordinates as pX and pY; nothing is sent yet.
    QTest::mouseMove(w->TabPanel1->tabBar(), w->TabPanel1->tabBar()->mapFrom(w, onSecondTab));
    QVERIFY(w->Timer1->isActive());
    QVERIFY(w->Timer1->isSingleShot());
    QCOMPARE(w->Timer1->interval(), 1000);
    QCOMPARE(QPoint(w->pX, w->pY), onSecondTab);
    QVERIFY(shown.isEmpty());
    // Once the second has passed, index 15 for the second tab is sent.
    QTRY_COMPARE(shown, QList<qint32>{15});
    QCOMPARE(gPopStats, 15);
    // A pointer resting outside the window changes nothing.
    QCursor::setPos(w->geometry().bottomRight() + QPoint(50, 50));
    w->GenPopExpl(20, 10);
    QCOMPARE(gPopStats, 15);
    QCursor::setPos(w->geometry().center());
    // Negative coordinates are ignored as well.
    w->GenPopExpl(-2, -2);
    QCOMPARE(gPopStats, 15);
    // Past the last tab -1 is sent, which hides the balloon.
    w->GenPopExpl(w->TabPanel1->x() + 300, w->TabPanel1->y() + 10);
    QCOMPARE(shown, (QList<qint32>{15, -1}));
    gPopExpl = nullptr;
}

void TstDaysWin::hoverIgnoredWhenBalloonsAreOff()
{
    DaysWin *w = open(QDate(2012, 9, 30));
    QCursor::setPos(w->geometry().center());
    const qint32 x = w->TabPanel1->x() + 20;
    const qint32 y = w->TabPanel1->y() + 10;
    gExpl = true;
    // Either gPref[10] at 0 or gExpl false alone blocks the report; gPopStats stays 0 until both
    // are on.
    gPref[10] = 0;
    w->GenPopExpl(x, y);
    QCOMPARE(gPopStats, 0);
    gPref[10] = 1;
    gExpl = false;
    w->GenPopExpl(x, y);
    QCOMPARE(gPopStats, 0);
    gExpl = true;
    w->GenPopExpl(x, y);
    QCOMPARE(gPopStats, 14);
}

QTEST_MAIN(TstDaysWin)
#include "tst_dayswin.moc"
