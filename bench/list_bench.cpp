// Opens a board window on the 25-year diary (9,131 styled records) and
// switches it to the record list: prints the time of the list's first fill
// until the window has painted it, and its minor page faults, against the
// same first fill of a board with one record, which pays what any first list
// costs (fonts, the view's set-up) and is the floor of the diary's. Each fill
// runs in a fresh process of its own, as the program's first list does;
// floor and diary take turns, so that both see the same load on the machine.
#include "DiaryBoard.h"
#include "OperationCost.h"

#include "BoardFixture.h"

#include "board/window/BoardWin.h"
#include "controls/ToolButton.h"
#include "platform/AppStyle.h"
#include "shared/MacFonts.h"

#include <QApplication>
#include <QProcess>
#include <QTreeWidget>

#include <cstdio>
#include <malloc.h>
#include <optional>

namespace {

constexpr int kRounds = 15;
const char *const kFillOption = "--fill";

// The CPU time the process has used, in milliseconds.
double cpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// Counts the paints of a widget.
class PaintCount : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void showList(BoardWin &window)
{
    window.ToolbarBoard1_Action(
        ToolButton{ToolButton::Kind::ToggleButton, {}, QStringLiteral("List"), {}, false});
}

// What one first fill cost, as a child process reports it.
struct Fill {
    double ms = 0;
    double cpuMs = 0;
    double faults = 0;
    double heapMiB = 0;
    int rows = 0;
};

// In the child: opens the board at path in a shown window, switches it to
// its list, waits for the list's paint and reports what that cost.
int fillOnce(const QString &path)
{
    // The fonts and the style of the program.
    QApplication::setStyle(new AppStyle);
    MacFonts::installInterfaceFont();
    MacFonts::installSubstitutes();
    BoardFixture fixture(QDateTime::currentDateTimeUtc());
    fixture.prepareWindows();
    BoardWin window;
    window.pWinStat = QStringLiteral("Record");
    window.pIdxPath0 = path;
    window.pNo = 1;
    window.a_InitApp(QString(), 0, 0);
    window.show();
    QApplication::processEvents();
    PaintCount painted;
    window.ItemList->viewport()->installEventFilter(&painted);
    const double heap = heapBytes();
    const double cpu = cpuMs();
    const OperationCost fill = OperationCost::of([&] {
        showList(window);
        while (painted.paints == 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Whatever the fill posted, its repaints included, is done.
        QApplication::processEvents();
    });
    const double cpuUsed = cpuMs() - cpu;
    std::printf("%f %f %f %f %d\n", fill.ms, cpuUsed, fill.faults, (heapBytes() - heap) / (1024 * 1024),
                window.ItemList->topLevelItemCount());
    return 0;
}

std::optional<Fill> fillInChild(const QString &path)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFillOption), path});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 5)
        return std::nullopt;
    return Fill{fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble(),
                fields[4].toInt()};
}

double medianOf(const QList<Fill> &fills, double Fill::*field)
{
    QList<double> values;
    for (const Fill &fill : fills)
        values << fill.*field;
    return OperationCost::median(values);
}

void print(const char *name, const QList<Fill> &fills)
{
    const double faults = medianOf(fills, &Fill::faults);
    std::printf("%-16s list fill %7.1f ms (CPU %6.1f ms)   %6.0f minor faults (%5.1f MiB)   heap held %6.1f MiB   "
                "%d rows\n",
                name, medianOf(fills, &Fill::ms), medianOf(fills, &Fill::cpuMs), faults, faults * 4 / 1024,
                fills.last().heapMiB, fills.last().rows);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kFillOption) == 0)
        return fillOnce(QString::fromLocal8Bit(argv[2]));
    BoardFixture fixture(QDateTime::currentDateTimeUtc());
    const QString diary = fixture.docs() + QStringLiteral("diary.qzb");
    const QString small = fixture.makeBoard(QStringLiteral("small.qzb"), [](BoardDB &board) {
        BoardFixture::addText(board, 2005, 3, 15, QStringLiteral("花見"));
    });
    BoardDB board = diaryBoard();
    board.pDoc = diary;
    if (!board.SaveContent(QStringLiteral("new"))) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(board.errorString()));
        return 1;
    }
    QList<Fill> floors, diaries;
    for (int round = 0; round < kRounds; ++round) {
        const std::optional<Fill> floor = fillInChild(small);
        const std::optional<Fill> fill = fillInChild(diary);
        if (!floor || !fill) {
            std::fprintf(stderr, "a fill failed\n");
            return 1;
        }
        floors << *floor;
        diaries << *fill;
    }
    std::printf("each a first fill in a fresh process, medians of %d rounds\n", kRounds);
    print("one record", floors);
    print("25-year diary", diaries);
    std::printf("diary / floor: time %.2f, CPU %.2f, minor faults %.2f\n",
                medianOf(diaries, &Fill::ms) / medianOf(floors, &Fill::ms),
                medianOf(diaries, &Fill::cpuMs) / medianOf(floors, &Fill::cpuMs),
                medianOf(diaries, &Fill::faults) / medianOf(floors, &Fill::faults));
    return 0;
}
