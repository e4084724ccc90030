// Composes a month of a board that holds five styled Japanese records a day
// and prints the time per month and per cell, against the floor of filling
// the grid picture and copying its 42 cells once, measured in the same run.
#include "BestOf.h"
#include "board/BoardDB.h"
#include "board/grid/CalendarGrid.h"
#include "services/ColorTables.h"
#include "shared/Globals.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTextDocument>

#include <cstdio>

namespace {

// Each of the kRecordsPerDay records of a day is chained to the next, so one cell holds five
// styled records.
constexpr int kRecordsPerDay = 5;
constexpr int kRounds = 50;

// Builds two runs, a bold red 12-point title that carries the day and record number and a 10-point
// body whose two lines are split by a carriage return, then turns them into a QTextDocument and
// returns what Globals::gStyleGet makes of it.
QByteArray styledText(int day, int n)
{
    StyledText text;
    StyledText::Run title, body;
    title.bold = true;
    title.size = 12;
    title.color = QColor(0xCC0000);
    title.font = QStringLiteral("Osaka");
    title.text = QStringLiteral("%1日の予定%2：").arg(day).arg(n);
    body.size = 10;
    body.font = QStringLiteral("Osaka");
    body.text = QStringLiteral("打ち合わせと買い物、夕方から雨\r帰りに本屋へ寄る");
    text.runs = {title, body};
    QTextDocument doc;
    text.toDocument(doc);
    return Globals::gStyleGet(doc);
}

// Indexes start at 1 because pRItem is first resized to one slot, so a previous of 0 means no
// record yet on that day. On the first day the cell at row and slot links to record 1, and records
// 1 to 4 point on to 2 to 5.
void fillBoard(BoardDB &board, int year, int month)
{
    board.InitPref();
    board.pPref[49] = 1; // records with their own styles
    board.pRItem.resize(1);
    for (int day = 1; day <= Globals::gDayCount(year, month); ++day) {
        int row, slot;
        DayMap::locate(year, month, day, &row, &slot);
        qint32 previous = 0;
        for (int n = 1; n <= kRecordsPerDay; ++n) {
            DayRecord record;
            record.year = year;
            record.month = month;
            record.day = day;
            record.text = styledText(day, n);
            record.styleData = "own style";
            record.backColor = 0xFFFFC6;
            // The new record's index is the list's size before the append.
            const qint32 index = qint32(board.pRItem.size());
            board.pRItem.append(record);
            if (previous == 0)
                board.pCflg.setLink(row, slot, index);
            else
                board.pRItem[previous].next = index;
            previous = index;
        }
    }
    // The count includes slot 0: for November's 30 days it is 1 + 5 × 30 = 151.
    board.pRIcnt = qint32(board.pRItem.size());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ColorTables::initColor(Globals::gClr);
    Globals::gYY = 2015;
    Globals::gMM = 11;
    Globals::gDD = 18;
    BoardDB board;
    fillBoard(board, 2015, 11);
    CalendarGrid grid(&board, CalendarGrid::kRecord);
    grid.setCanvasSize(QSize(700, 540));
    grid.setRulerSize(QSize(24, 540));
    grid.pYYt = 2015;
    grid.pMMt = 11;
    grid.c_InitCal();
    grid.c_DrawCal(); // fonts loaded before timing

    const double month = bestOf(kRounds, [&] { grid.c_DrawCal(); });
    // The floor copies each cell at its own size from the top left of pPic. Cell i sits in column
    // i % 7 and row i / 7; for example, i = 9 is column 2, row 1.
    const double floor = bestOf(kRounds, [&] {
        grid.pPicC.fill(Qt::white);
        QPainter g(&grid.pPicC);
        for (int i = 0; i < CalendarGrid::kCells; ++i)
            g.drawImage(grid.cellRect(i % 7, i / 7, grid.pPicC.size()), grid.pPic,
                        QRect(QPoint(0, 0), grid.cellRect(i % 7, i / 7, grid.pPicC.size()).size()));
    });
    std::printf("month of %d styled records on a 700 x 540 grid, best of %d\n",
                kRecordsPerDay * Globals::gDayCount(2015, 11), kRounds);
    // Per-cell time is the month's milliseconds times 1000 over 42 cells, in microseconds.
    std::printf("compose %.2f ms per month, %.1f us per cell\n", month, month * 1000 / CalendarGrid::kCells);
    std::printf("floor (fill and copy 42 cells) %.3f ms, ratio %.1f\n", floor, month / floor);
    return 0;
}
