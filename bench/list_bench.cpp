// Opens a board window on the 25-year diary (9,131 styled records) and
// switches it to the record list: prints the time of the list's first fill
// until the window has shown it, its minor page faults and the heap the list
// holds afterwards, after the same first fill of a board with one record,
// which pays what any first list costs (fonts, the view's set-up) and is the
// floor of the diary's.
#include "DiaryBoard.h"
#include "OperationCost.h"

#include "BoardFixture.h"

#include "board/window/BoardWin.h"
#include "controls/ToolButton.h"

#include <QApplication>
#include <QTreeWidget>

#include <cstdio>
#include <malloc.h>

namespace {

double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

void showList(BoardWin &window, bool list)
{
    window.ToolbarBoard1_Action(ToolButton{ToolButton::Kind::ToggleButton, {},
                                           list ? QStringLiteral("List") : QStringLiteral("Calendar"), {}, !list});
    QApplication::processEvents();
}

// Opens the board at path in a shown window, switches it to its list and
// prints what that first fill cost.
void benchFill(const char *name, const QString &path)
{
    BoardWin window;
    window.pWinStat = QStringLiteral("Record");
    window.pIdxPath0 = path;
    window.pNo = 1;
    window.a_InitApp(QString(), 0, 0);
    window.show();
    QApplication::processEvents();
    const double heap = heapBytes();
    const OperationCost fill = OperationCost::of([&] { showList(window, true); });
    std::printf("%-16s list fill %7.1f ms   %6.0f minor faults (%5.1f MiB)   heap held %6.1f MiB   %d rows\n",
                name, fill.ms, fill.faults, fill.faults * 4 / 1024, (heapBytes() - heap) / (1024 * 1024),
                window.ItemList->topLevelItemCount());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BoardFixture fixture(QDateTime::currentDateTimeUtc());
    fixture.prepareWindows();
    const QString diary = fixture.docs() + QStringLiteral("diary.qzb");
    const QString small = fixture.makeBoard(QStringLiteral("small.qzb"), [](BoardDB &board) {
        BoardFixture::addText(board, 2005, 3, 15, QStringLiteral("花見"));
    });
    BoardDB board = diaryBoard();
    board.pDoc = diary;
    if (!board.SaveContent(QStringLiteral("new")))
        std::fprintf(stderr, "save failed: %s\n", qPrintable(board.errorString()));
    benchFill("one record", small);
    benchFill("25-year diary", diary);
    return 0;
}
