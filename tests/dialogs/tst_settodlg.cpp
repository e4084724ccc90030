/*
 * Tests the shared SetToDlg instance through choose, which shows it modally for a title and a
 * proposed PostingDate and returns the date picked, or nothing on cancel. The answer helper queues
 * a zero-delay timer that runs inside that modal loop, sets the Day and DoW rows and presses a
 * button, so it must be called before each choose. Day rows 0 to 30 give days 1 to 31 and rows 31
 * to 43 give codes 32 to 44, and the weekday box is enabled only for those codes. Because the
 * instance persists, each test sees the rows the previous one left.
 */
#include "dialogs/SetToDlg.h"


#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestSetToDlg : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void chosenDate_data();
    void chosenDate();
    void cancelGivesNothing();
    void keepsTheWeekdayBetweenUses();
    void screenshot();

private:
    // Answers the next modal showing of the dialog with its current rows
    // changed as asked, then presses a button.
    static void answer(int dayRow, int weekday, bool post)
    {
        // A zero delay makes the lambda run at the first pass of the event loop that choose starts
        // for the modal dialog.
        QTimer::singleShot(0, [=] {
            SetToDlg &dialog = SetToDlg::instance();
            QVERIFY(dialog.isVisible());
            // A negative row leaves the value that choose put there from the proposal.
            if (dayRow >= 0)
                dialog.Day->setCurrentIndex(dayRow);
            if (weekday >= 0)
                dialog.DoW->setCurrentIndex(weekday);
            // PushButton1 accepts and returns a date; PushButton2 cancels.
            QTest::mouseClick(post ? dialog.PushButton1 : dialog.PushButton2, Qt::LeftButton);
        });
    }
};

void TestSetToDlg::layout()
{
    SetToDlg &dialog = SetToDlg::instance();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("転記日を指定"));
    QCOMPARE(dialog.Year->count(), 25);
    QCOMPARE(dialog.Year->itemText(0), QStringLiteral("1995年"));
    QCOMPARE(dialog.Day->count(), 44);
    QCOMPARE(dialog.Day->itemText(32), QStringLiteral("第一"));
    QCOMPARE(dialog.Day->itemText(43), QStringLiteral("第六週"));
    QVERIFY(!dialog.DoW->isEnabled());
    QVERIFY(dialog.PushButton1->isDefault());
}

void TestSetToDlg::chosenDate_data()
{
    QTest::addColumn<qint32>("day");
    QTest::addColumn<int>("dayRow");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<qint32>("chosenDay");
    // Rows are day minus one: in "another day" row 30 gives 31, and in "last code" row 43 gives
    // code 44 with weekday 6.
    QTest::newRow("proposed day") << 4 << -1 << -1 << 4;
    QTest::newRow("another day") << 4 << 30 << -1 << 31;
    // "proposed code" keeps 34 and reads back the weekday the helper set to 2.
    QTest::newRow("proposed code") << 34 << -1 << 2 << 34;
    QTest::newRow("last code") << 4 << 43 << 6 << 44;
}

void TestSetToDlg::chosenDate()
{
    QFETCH(qint32, day);
    QFETCH(int, dayRow);
    QFETCH(int, weekday);
    QFETCH(qint32, chosenDay);
    answer(dayRow, weekday, true);
    const std::optional<Ui::PostingDate> chosen =
        SetToDlg::instance().choose(QStringLiteral("会議"), {2010, 3, day, 0});
    QVERIFY(chosen);
    QCOMPARE(chosen->year, 2010);
    QCOMPARE(chosen->month, 3);
    QCOMPARE(chosen->day, chosenDay);
    // The weekday box follows the chosen day, enabled only above 31.
    QCOMPARE(SetToDlg::instance().DoW->isEnabled(), chosenDay > 31);
    if (weekday >= 0)
        QCOMPARE(chosen->weekday, weekday);
}

void TestSetToDlg::cancelGivesNothing()
{
    answer(-1, -1, false);
    QVERIFY(!SetToDlg::instance().choose(QStringLiteral("会議"), {2030, 3, 4, 0}));
    // A year after the pop-up's last starts at its last row.
    QCOMPARE(SetToDlg::instance().Year->currentText(), QStringLiteral("2019年"));
}

void TestSetToDlg::keepsTheWeekdayBetweenUses()
{
    answer(33, 4, true);
    // The first use leaves weekday 4 selected for code 33.
    QVERIFY(SetToDlg::instance().choose(QStringLiteral("一"), {2010, 3, 4, 0}));
    answer(-1, -1, true);
    // The proposal's fourth value is 0, yet the unanswered dialog returns 4, so choose keeps the
    // previous weekday rather than taking the proposal's.
    const std::optional<Ui::PostingDate> chosen = SetToDlg::instance().choose(QStringLiteral("二"), {2010, 3, 35, 0});
    QVERIFY(chosen);
    QCOMPARE(chosen->weekday, 4);
}

void TestSetToDlg::screenshot()
{
    SetToDlg &dialog = SetToDlg::instance();
    dialog.StaticText2->setText(QStringLiteral("定例会議（本社三階）"));
    // Row 15 of Year is 2010, counting from 1995; Day row 33 is code 34.
    dialog.Year->setCurrentIndex(15);
    dialog.Month->setCurrentIndex(5);
    dialog.Day->setCurrentIndex(33);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(dialog.grab().save(folder + QStringLiteral("/settodlg.png")));
    // Hiding it again keeps the shared instance from staying visible for later uses.
    dialog.hide();
}

QTEST_MAIN(TestSetToDlg)
#include "tst_settodlg.moc"
