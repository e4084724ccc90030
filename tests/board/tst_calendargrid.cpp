// The calendar grid's arithmetic and navigation: cell dates, grid starts,
// week moves and their limits, scroll values, line positions, hit tests and
// keeping the pop-ups and the main month in step.
#include "FakeCalendarView.h"
#include "board/BoardDB.h"
#include "board/grid/CalendarGrid.h"
#include "shared/Globals.h"

#include <QDate>
#include <QTest>

namespace {

// Reads the grid's first cell date from its three start fields.
QDate firstDate(const CalendarGrid &grid)
{
    return QDate(grid.pYY1, grid.pMM1, grid.pDD1);
}

// Date of a cell, 0 to 41, as the grid itself converts it, so the checks compare the grid's own
// arithmetic with QDate.
QDate cellDate(const CalendarGrid &grid, int cell)
{
    qint32 y, m, d;
    grid.cc_ConvRowCol(cell, y, m, d);
    return QDate(y, m, d);
}

// The grid start of a month worked out with QDate: the last day on or before
// the 1st that falls on the week's first weekday.
QDate expectedStart(int year, int month, int weekStart)
{
    const QDate first(year, month, 1);
    // dayOfWeek gives 1 for Monday to 7 for Sunday; the modulo turns Sunday into 0 so the value
    // lines up with the week-start preference.
    const int weekday = first.dayOfWeek() % 7; // 0 = Sunday
    // Example: October 2015 begins on a Thursday (4), so a Sunday start steps back (4 - 0 + 7) % 7
    // = 4 days to September 27, the start knownGrids expects.
    return first.addDays(-((weekday - weekStart + 7) % 7));
}

} // namespace

class TestCalendarGrid : public QObject
{
    Q_OBJECT

private:
    // The grid keeps the addresses of m_board and m_view, so both live in the fixture and the grid
    // is rebuilt in init after they are reset.
    BoardDB m_board;
    FakeCalendarView m_view;
    std::unique_ptr<CalendarGrid> m_grid;

    // Week start goes through preference 2 of the board the grid points at, so changing it on the
    // built grid affects its next computation; 0 is Sunday and 1 is Monday.
    CalendarGrid &grid(int weekStart)
    {
        m_board.pPref[2] = weekStart;
        return *m_grid;
    }
    // Places the first cell directly, skipping the month-to-start conversion, and rebuilds the day
    // map so cell lookups match the new start.
    void startAt(CalendarGrid &g, const QDate &date)
    {
        g.pYY1 = date.year();
        g.pMM1 = date.month();
        g.pDD1 = date.day();
        g.cc_MakeDayMap();
    }

private slots:
    void init()
    {
        Globals::resetState();
        // Today is fixed at 2026-12-13, later than the last month the grid can show, so moves to
        // today here land on December 2019.
        Globals::gYY = 2026;
        Globals::gMM = 12;
        Globals::gDD = 13;
        // Board and view are reset before the grid is made, because the grid takes their addresses
        // when it is constructed.
        m_board = BoardDB();
        m_board.InitPref();
        m_view = FakeCalendarView();
        m_grid = std::make_unique<CalendarGrid>(&m_board, CalendarGrid::kRecord, &m_view);
        // A 350 by 240 canvas gives 50-pixel columns and 40-pixel rows, the sizes hitTests relies
        // on.
        m_grid->setCanvasSize(QSize(350, 240));
    }

    void gridStart_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("weekStart");
        // Months whose 1st falls on each weekday, Sunday to Saturday.
        const int months[7][2] = {{2019, 9}, {2016, 8}, {2016, 3}, {2015, 7}, {2015, 10}, {2019, 11}, {2016, 10}};
        // Each of the seven months runs with both week starts, fourteen rows in all.
        for (int weekStart = 0; weekStart <= 1; ++weekStart)
            for (const auto &ym : months)
                QTest::addRow("%d-%02d %s", ym[0], ym[1], weekStart ? "Monday" : "Sunday")
                    << ym[0] << ym[1] << weekStart;
        // The first month of the range, whose Monday grid opens in December 1994, and a month past
        // the scroll range, which the plain conversion still lays out.
        QTest::newRow("January 1995 Monday") << 1995 << 1 << 1;
        QTest::newRow("January 2020 Sunday") << 2020 << 1 << 0;
    }
    void gridStart()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, weekStart);
        CalendarGrid &g = grid(weekStart);
        g.pYYt = year;
        g.pMMt = month;
        // cc_ConvTto1 turns the target year and month into the first cell date.
        g.cc_ConvTto1();
        const QDate start = expectedStart(year, month, weekStart);
        QCOMPARE(firstDate(g), start);
        // All kCells cells must be consecutive days counted from the start.
        for (int cell = 0; cell < CalendarGrid::kCells; ++cell)
            QCOMPARE(cellDate(g, cell), start.addDays(cell));
        // cc_ConvRowColR maps a date back to its cell, so the 1st must sit at its offset from the
        // start.
        QCOMPARE(g.cc_ConvRowColR(year, month, 1), int(start.daysTo(QDate(year, month, 1))));
    }

    void knownGrids()
    {
        CalendarGrid &g = grid(0);
        g.pYYt = 2015;
        g.pMMt = 10;
        g.cc_ConvTto1();
        QCOMPARE(firstDate(g), QDate(2015, 9, 27));
        // Cell 41, the last of the 42, is 41 days after September 27.
        QCOMPARE(cellDate(g, 41), QDate(2015, 11, 7));
        qint32 y, m;
        g.cc_GetMainYM(y, m);
        QCOMPARE(y * 100 + m, 201510);
        // A day just outside either end of the grid has no cell and gives -1.
        QCOMPARE(g.cc_ConvRowColR(2015, 9, 26), -1);
        QCOMPARE(g.cc_ConvRowColR(2015, 11, 8), -1);
        // Each day map entry packs a date as year * 512 + month * 32 + day.
        QCOMPARE(g.pDmap[41], 2015 * 512 + 11 * 32 + 7);
    }

    void mainMonthTies_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("main");
        // Both two-month starts split the 42 cells 21 and 21, so these rows pin down how a tie is
        // settled; from 2015-01-25 February fills 28 cells while January and March get 7 each.
        QTest::newRow("December and January") << QDate(2016, 12, 11) << 201701;
        QTest::newRow("October and November") << QDate(2015, 10, 11) << 201510;
        QTest::newRow("three months") << QDate(2015, 1, 25) << 201502;
    }
    void mainMonthTies()
    {
        QFETCH(QDate, start);
        QFETCH(int, main);
        CalendarGrid &g = grid(0);
        startAt(g, start);
        qint32 y, m;
        g.cc_GetMainYM(y, m);
        QCOMPARE(y * 100 + m, main);
    }

    void weekMoves_data()
    {
        QTest::addColumn<int>("weekStart");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<int>("beeps");
        // The earliest start is the grid of January 1995, 1995-01-01 for Sunday and 1994-12-26 for
        // Monday; a step back from it keeps the start and beeps once.
        QTest::newRow("back from the first Sunday") << 0 << QDate(1995, 1, 1) << -1 << QDate(1995, 1, 1) << 1;
        QTest::newRow("back from the first Monday") << 1 << QDate(1994, 12, 26) << -1 << QDate(1994, 12, 26) << 1;
        QTest::newRow("back to the first Sunday") << 0 << QDate(1995, 1, 8) << -1 << QDate(1995, 1, 1) << 0;
        QTest::newRow("back over a month") << 0 << QDate(2015, 3, 1) << -1 << QDate(2015, 2, 22) << 0;
        QTest::newRow("back over a year") << 1 << QDate(2016, 1, 4) << -1 << QDate(2015, 12, 28) << 0;
        // The latest start is the grid of December 2019, 2019-12-01 for Sunday and 2019-11-25 for
        // Monday.
        QTest::newRow("forward to the last Sunday") << 0 << QDate(2019, 11, 24) << 1 << QDate(2019, 12, 1) << 0;
        QTest::newRow("forward from the last Sunday") << 0 << QDate(2019, 12, 1) << 1 << QDate(2019, 12, 1) << 1;
        QTest::newRow("forward to the last Monday") << 1 << QDate(2019, 11, 18) << 1 << QDate(2019, 11, 25) << 0;
        QTest::newRow("forward from the last Monday") << 1 << QDate(2019, 11, 25) << 1 << QDate(2019, 11, 25) << 1;
        // A start already past the limit is pulled back to the last start, with a beep.
        QTest::newRow("forward from January 2020") << 0 << QDate(2019, 12, 29) << 1 << QDate(2019, 12, 1) << 1;
        QTest::newRow("forward over a month") << 1 << QDate(2019, 1, 28) << 1 << QDate(2019, 2, 4) << 0;
    }
    void weekMoves()
    {
        QFETCH(int, weekStart);
        QFETCH(QDate, start);
        QFETCH(int, direction);
        QFETCH(QDate, expected);
        QFETCH(int, beeps);
        CalendarGrid &g = grid(weekStart);
        startAt(g, start);
        // Moves the start by 7 days in the given direction, held within the two limits.
        g.cc_Get1stCol(direction, 7);
        QCOMPARE(firstDate(g), expected);
        // Cell 41 shows that the day map was rebuilt after the move.
        QCOMPARE(cellDate(g, 41), expected.addDays(41));
        QCOMPARE(m_view.beeps, beeps);
    }

    void scrollValues_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("weekStart");
        QTest::addColumn<int>("value");
        // The value counts weeks from the earliest start: February 1995's Sunday grid opens
        // 1995-01-29, 28 days after 1995-01-01, so 4; December 2019's opens 9100 days after it, so
        // 1300.
        QTest::newRow("January 1995") << 1995 << 1 << 0 << 0;
        QTest::newRow("February 1995") << 1995 << 2 << 0 << 4;
        QTest::newRow("December 2019") << 2019 << 12 << 0 << 1300;
        // Monday grids give the same values because both end starts move six days earlier alike.
        QTest::newRow("January 1995 Monday") << 1995 << 1 << 1 << 0;
        QTest::newRow("December 2019 Monday") << 2019 << 12 << 1 << 1300;
    }
    void scrollValues()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, weekStart);
        QFETCH(int, value);
        CalendarGrid &g = grid(weekStart);
        g.pYYt = year;
        g.pMMt = month;
        // cc_Get1stColSbarR reads the target month from pYYt and pMMt.
        QCOMPARE(g.cc_Get1stColSbarR(), value);
    }

    void scrollRoundTrip_data()
    {
        QTest::addColumn<int>("weekStart");
        QTest::newRow("Sunday") << 0;
        QTest::newRow("Monday") << 1;
    }
    void scrollRoundTrip()
    {
        QFETCH(int, weekStart);
        CalendarGrid &g = grid(weekStart);
        // Every month of 1995 to 2019 must give a value in range that maps back to its own grid
        // start.
        for (int year = 1995; year <= 2019; ++year) {
            for (int month = 1; month <= 12; ++month) {
                g.pYYt = year;
                g.pMMt = month;
                const qint32 value = g.cc_Get1stColSbarR();
                QVERIFY(value >= 0 && value <= CalendarGrid::kScrollMax);
                // cc_Get1stColSbar goes the other way, setting the first cell from a scroll value.
                g.cc_Get1stColSbar(value);
                QCOMPARE(firstDate(g), expectedStart(year, month, weekStart));
            }
        }
    }

    void scrollValueToDate()
    {
        CalendarGrid &g = grid(1);
        // Value 0 is the Monday limit 1994-12-26, and each step adds a week.
        g.cc_Get1stColSbar(0);
        QCOMPARE(firstDate(g), QDate(1994, 12, 26));
        g.cc_Get1stColSbar(1);
        QCOMPARE(firstDate(g), QDate(1995, 1, 2));
        // 1287 is 13 weeks below the top value 1300, so 91 days before 2019-11-25.
        g.cc_Get1stColSbar(1287);
        QCOMPARE(firstDate(g), QDate(2019, 8, 26));
        // Values past the top are clamped to the last start.
        g.cc_Get1stColSbar(5000);
        QCOMPARE(firstDate(g), QDate(2019, 11, 25));
        CalendarGrid &s = grid(0);
        // Sunday grids count the same way: 1299 is one week before 2019-12-01.
        s.cc_Get1stColSbar(1299);
        QCOMPARE(firstDate(s), QDate(2019, 11, 24));
    }

    void linePositions_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<qint32>>("columns");
        QTest::addColumn<QList<qint32>>("rows");
        // Line i sits at i * width / 7 and i * height / 6 rounded down: for 352 wide, 4 * 352 / 7
        // = 201.1 gives 201; for 245 high, 2 * 245 / 6 = 81.7 gives 81.
        QTest::newRow("350 x 240") << QSize(350, 240) << QList<qint32>{0, 50, 100, 150, 200, 250, 300}
                                   << QList<qint32>{0, 40, 80, 120, 160, 200};
        QTest::newRow("352 x 245") << QSize(352, 245) << QList<qint32>{0, 50, 100, 150, 201, 251, 301}
                                   << QList<qint32>{0, 40, 81, 122, 163, 204};
    }
    void linePositions()
    {
        QFETCH(QSize, size);
        QFETCH(QList<qint32>, columns);
        QFETCH(QList<qint32>, rows);
        m_grid->setCanvasSize(size);
        QCOMPARE(QList<qint32>(m_grid->pPosX.begin(), m_grid->pPosX.end()), columns);
        QCOMPARE(QList<qint32>(m_grid->pPosY.begin(), m_grid->pPosY.end()), rows);
        // pPic is one cell plus 20 pixels each way; pPicC covers the whole canvas.
        QCOMPARE(m_grid->pPic.size(), QSize(size.width() / 7 + 20, size.height() / 6 + 20));
        QCOMPARE(m_grid->pPicC.size(), size);
    }

    void hitTests_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("cell");
        // With 50 by 40 cells, a point on a line belongs to the cell left of or above it, and
        // points outside the canvas clamp to the nearest edge cell.
        QTest::newRow("inside the first cell") << 25 << 20 << 0;
        QTest::newRow("on the first column line") << 50 << 20 << 0;
        QTest::newRow("past the first column line") << 51 << 20 << 1;
        // x 120 is in column 2 (100 to 150) and y 40 is still row 0, giving cell 2; one pixel
        // lower is row 1, cell 9.
        QTest::newRow("on a row line") << 120 << 40 << 2;
        QTest::newRow("past a row line") << 120 << 41 << 9;
        QTest::newRow("left of the canvas") << -5 << -5 << 0;
        // x 300 is the line closing column 5 and y 230 is in row 5, giving cell 5 * 7 + 5 = 40.
        QTest::newRow("on the last column line") << 300 << 230 << 40;
        QTest::newRow("past the last column line") << 301 << 230 << 41;
        QTest::newRow("right of and below the canvas") << 1000 << 1000 << 41;
    }
    void hitTests()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, cell);
        // cellAt must agree with the separate column and row lookups, cell = row * 7 + column.
        QCOMPARE(m_grid->cellAt(x, y), cell);
        QCOMPARE(m_grid->ccc_GetColPos(x), cell % 7);
        QCOMPARE(m_grid->ccc_GetRowPos(y), cell / 7);
    }

    void setUpLaysOutTheCurrentMonth()
    {
        m_view.grid = m_grid.get();
        m_grid->pYYt = 2010;
        m_grid->pMMt = 5;
        m_grid->pDDt = 20;
        // c_InitCal lays out the target month, fills in the main month and pushes year, month and
        // scroll positions to the view; its argument ends up in pSCItem.
        m_grid->c_InitCal(2);
        QCOMPARE(firstDate(*m_grid), expectedStart(2010, 5, 0));
        QCOMPARE(m_grid->pYYm * 100 + m_grid->pMMm, 201005);
        QCOMPARE(m_grid->pYYt * 100 + m_grid->pMMt, 201005);
        // The view's year index counts from 1995 and its month index from 0.
        QCOMPARE(m_view.yearIndex, 15);
        QCOMPARE(m_view.monthIndex, 4);
        m_grid->pYYt = 2010;
        m_grid->pMMt = 5;
        QCOMPARE(m_view.scrollValue, m_grid->cc_Get1stColSbarR());
        QCOMPARE(m_grid->pSCItem, 2);
        // pCol -1 means no column is selected; pER and Globals::gEP both end up set.
        QCOMPARE(m_grid->pCol, -1);
        QVERIFY(m_grid->pER);
        QVERIFY(Globals::gEP);
    }

    void setUpAfterTheRangeOpensOnItsLastMonth()
    {
        m_view.grid = m_grid.get();
        m_grid->pYYt = 2026;
        m_grid->pMMt = 12;
        m_grid->pDDt = 13;
        m_grid->c_InitCal();
        // The 2026 target is clamped to December 2019: its Sunday grid, main month, view indexes
        // 24 and 11, and the top scroll value 1300.
        QCOMPARE(firstDate(*m_grid), QDate(2019, 12, 1));
        QCOMPARE(m_grid->pYYm * 100 + m_grid->pMMm, 201912);
        QCOMPARE(m_view.yearIndex, 24);
        QCOMPARE(m_view.monthIndex, 11);
        QCOMPARE(m_view.scrollValue, 1300);
    }

    void monthNavigation_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("beeps");
        // Type 1 is the previous month, 2 the next and 3 today, which here is clamped to December
        // 2019.
        QTest::newRow("previous from March 2019") << 201903 << 1 << 201902 << 0;
        QTest::newRow("next from March 2019") << 201903 << 2 << 201904 << 0;
        // At either end of the range the move beeps and changes nothing.
        QTest::newRow("previous from January 1995") << 199501 << 1 << 199501 << 1;
        QTest::newRow("next from December 2019") << 201912 << 2 << 201912 << 1;
        QTest::newRow("today past the range") << 200506 << 3 << 201912 << 0;
    }
    void monthNavigation()
    {
        QFETCH(int, from);
        QFETCH(int, type);
        QFETCH(int, to);
        QFETCH(int, beeps);
        m_view.grid = m_grid.get();
        m_grid->pYYt = from / 100;
        m_grid->pMMt = from % 100;
        m_grid->pDDt = 15;
        m_grid->c_InitCal();
        // A selected column is set so the test can see whether the move clears it.
        m_grid->pCol = 3;
        const int scroll = m_view.scrollValue;
        m_grid->c_RedrawCal(type);
        QCOMPARE(m_view.beeps, beeps);
        QCOMPARE(m_grid->pYYm * 100 + m_grid->pMMm, to);
        QCOMPARE(m_grid->pYYt * 100 + m_grid->pMMt, to);
        // Year index * 100 + month index + 1 must equal (year - 1995) * 100 + month, so both view
        // indexes follow the month reached.
        QCOMPARE(m_view.yearIndex * 100 + m_view.monthIndex + 1, (to / 100 - 1995) * 100 + to % 100);
        QCOMPARE(firstDate(*m_grid), expectedStart(to / 100, to % 100, 0));
        // A refused move keeps the selection and scroll value; an accepted one clears the
        // selection, syncs the scroll value and closes the editor once.
        if (beeps) {
            QCOMPARE(m_grid->pCol, 3);
            QCOMPARE(m_view.scrollValue, scroll);
        } else {
            QCOMPARE(m_grid->pCol, -1);
            QCOMPARE(m_view.scrollValue, m_grid->cc_Get1stColSbarR());
            QCOMPARE(m_view.editorCloses, 1);
        }
    }

    void todayInTheThreePaneView()
    {
        m_view.grid = m_grid.get();
        // Mode 4 is the three-pane view, and today is the leap day 2012-02-29.
        m_view.mode = 4;
        Globals::gYY = 2012;
        Globals::gMM = 2;
        Globals::gDD = 29;
        m_grid->pYYt = 2001;
        m_grid->pMMt = 7;
        m_grid->pDDt = 4;
        m_grid->c_InitCal();
        // Going to today here asks the view for that day's memos, moves the target day and the
        // global target date to it, and leaves the almanac unrefreshed.
        m_grid->c_RedrawCal(3);
        QCOMPARE(m_view.memos, (QList<QList<qint32>>{{2012, 2, 29}}));
        QCOMPARE(m_grid->pDDt, 29);
        QCOMPARE(Globals::gYYt * 10000 + Globals::gMMt * 100 + Globals::gDDt, 20120229);
        QCOMPARE(m_view.almanacRefreshes, 0);
    }

    void weekArrowKeepsPopupsInTheSameMonth()
    {
        m_view.grid = m_grid.get();
        m_grid->pYYt = 2015;
        m_grid->pMMt = 10;
        m_grid->pDDt = 1;
        m_grid->c_InitCal();
        m_grid->pCol = 2;
        const int repaints = m_view.repaints;
        m_grid->c_RedrawCalArrow(1);
        // October 2015's grid opens 2015-09-27, so one week on is 2015-10-04; October still fills
        // 28 cells, so the main month and view month index stay put.
        QCOMPARE(firstDate(*m_grid), QDate(2015, 10, 4));
        QCOMPARE(m_grid->pMMm, 10);
        QCOMPARE(m_view.monthIndex, 9);
        // The move clears the selection and repaints exactly once.
        QCOMPARE(m_grid->pCol, -1);
        QCOMPARE(m_view.repaints, repaints + 1);
    }

    void weekArrowIntoAShorterMonthKeepsTheDay()
    {
        m_view.grid = m_grid.get();
        m_grid->pYYt = 2019;
        m_grid->pMMt = 1;
        m_grid->pDDt = 31;
        m_grid->c_InitCal();
        const int scroll = m_view.scrollValue;
        // January 2019's grid opens 2018-12-30; three weeks on it opens 2019-01-20, where February
        // fills 28 cells and becomes the main month.
        for (int i = 0; i < 3; ++i)
            m_grid->c_RedrawCalArrow(1);
        QCOMPARE(m_grid->pMMt, 2);
        QCOMPARE(m_grid->pMMm, 2);
        // The target day stays 31 although February has no such day, and the arrow moves leave the
        // view's scroll value untouched.
        QCOMPARE(m_grid->pDDt, 31);
        QCOMPARE(m_view.monthIndex, 1);
        QCOMPARE(m_view.scrollValue, scroll);
    }

    void scrollBarFollowsMonthAndYear()
    {
        m_view.grid = m_grid.get();
        m_grid->pYYt = 2016;
        m_grid->pMMt = 11;
        m_grid->pDDt = 1;
        m_grid->c_InitCal();
        // Setting the view's scroll value drives the grid through m_view.grid: six weeks after
        // 2016-10-30 is 2016-12-11, whose main month is January 2017, so year index 22 and month
        // index 0.
        m_view.setScrollValue(m_view.scrollValue + 6);
        QCOMPARE(m_grid->pYYt * 100 + m_grid->pMMt, 201701);
        QCOMPARE(m_grid->pYYm * 100 + m_grid->pMMm, 201701);
        QCOMPARE(m_view.yearIndex, 22);
        QCOMPARE(m_view.monthIndex, 0);
    }

    void placingTheCurrentDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("weekStart");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        // col and row are the target day's place in the grid: 2019-09-30 is 29 days after
        // 2019-09-01, so row 4, column 1.
        QTest::newRow("2019-09-30 Sunday") << QDate(2019, 9, 30) << 0 << QDate(2019, 9, 1) << 1 << 4;
        QTest::newRow("2019-09-01 Monday") << QDate(2019, 9, 1) << 1 << QDate(2019, 8, 26) << 6 << 0;
        // January 2020 lies past the scroll range, yet c_InitCalCurrent still opens its own grid
        // start.
        QTest::newRow("2020-01-05 Sunday") << QDate(2020, 1, 5) << 0 << QDate(2019, 12, 29) << 0 << 1;
        // The invalid date February 31 still lays out February but places no column.
        QTest::newRow("2019-02-31 Sunday") << QDate() << 0 << QDate(2019, 1, 27) << -1 << 0;
    }
    void placingTheCurrentDate()
    {
        QFETCH(QDate, date);
        QFETCH(int, weekStart);
        QFETCH(QDate, start);
        QFETCH(int, col);
        QFETCH(int, row);
        CalendarGrid &g = grid(weekStart);
        m_view.grid = &g;
        // A first setup on January 2000 leaves a different layout for c_InitCalCurrent to replace.
        g.pYYt = 2000;
        g.pMMt = 1;
        g.c_InitCal();
        if (date.isValid()) {
            g.pYYt = date.year();
            g.pMMt = date.month();
            g.pDDt = date.day();
        } else {
            g.pYYt = 2019;
            g.pMMt = 2;
            g.pDDt = 31;
        }
        g.c_InitCalCurrent();
        QCOMPARE(firstDate(g), start);
        QCOMPARE(g.pCol, col);
        QCOMPARE(g.pRow, row);
        QCOMPARE(g.pYYm * 100 + g.pMMm, g.pYYt * 100 + g.pMMt);
        if (date.isValid())
            QCOMPARE(QDate(g.pYYt, g.pMMt, g.pDDt), date);
    }
};

QTEST_MAIN(TestCalendarGrid)
#include "tst_calendargrid.moc"
