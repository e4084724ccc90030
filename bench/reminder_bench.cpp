// Times the reminder scan over a documents folder of 1,000 card documents of
// 50 pages each (ten folders of 100), as a ratio against a floor measured in
// the same rounds: reading every one of those files once. Prints the minor
// page faults of each. Then times the filling of the reminder window with
// the lines of many such scans, against setting the same text into its text
// area at once. Then times the start of the real program, with an empty
// diary board as its default board, with the start-up reminders on (the
// window closing itself at once) and off.
#include "CardDocuments.h"
#include "DiaryBoard.h"
#include "OperationCost.h"
#include "PairedCost.h"
#include "ProgramStart.h"

#include "platform/AppPaths.h"
#include "reminders/ReminderScan.h"
#include "shared/FolderWalk.h"
#include "shared/Globals.h"
#include "windows/Reminder.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using CardDocuments::kPages;
constexpr int kRounds = 5;
constexpr int kStartRounds = 5;
constexpr double kTargetRatio = 3;
constexpr double kTargetStartMs = 500;
// The lines of a list as long as a documents folder of 20,000 card documents
// gives, each reminding of one or two things.
constexpr int kListLines = 30000;

bool prepareHome(const QString &home, const QString &documents)
{
    makeStartHome(home);
    BoardDB board = emptyBoard();
    board.pDoc = documents + QStringLiteral("日記.qzb");
    return board.SaveBDBclass() && CardDocuments::write(documents);
}

void scanRounds(const QString &documents)
{
    Globals::gPrefS[19] = documents;
    Globals::gPrefS[12] = QStringLiteral("Backup/");
    const QStringList files = FolderWalk::cardDocuments().files(FolderWalk::isCardDocument);
    qsizetype items = 0;
    const PairedCost cost = PairedCost::measure(
        kRounds,
        [&items] {
            ReminderScan reminders(QDate(2019, 12, 20));
            FolderWalk walk = FolderWalk::cardDocuments();
            reminders.run(walk);
            items = reminders.items().size();
        },
        [&files] { CardDocuments::readEach(files); }, [] {});
    const double ratio = cost.ms / cost.floorMs;
    std::printf("reminder scan of %lld card documents of %d pages (%d rounds, medians)\n",
                qlonglong(files.size()), kPages, kRounds);
    std::printf("  scan                 %8.1f ms   minor faults %8.0f   items %lld\n", cost.ms, cost.faults,
                qlonglong(items));
    std::printf("  floor: read each once %7.1f ms   minor faults %8.0f\n", cost.floorMs, cost.floorFaults);
    std::printf("  ratio %.2f (target within %.0fx)\n", ratio, kTargetRatio);
}

QList<ReminderLines::Line> listLines()
{
    QList<ReminderLines::Line> lines;
    for (int i = 0; i < kListLines; ++i) {
        const QString text = i % 3 == 0 ? QStringLiteral("打ち合わせ資料の提出\r会議室Ｂ") : QStringLiteral("歯医者の予約");
        lines.append({text + QStringLiteral("まで、あと%1日です。 ").arg(i % 7 + 1), i});
    }
    return lines;
}

void listRounds()
{
    const QList<ReminderLines::Line> lines = listLines();
    const QString text = ReminderLines::text(lines).replace(Globals::gCR, QStringLiteral("\n"));
    QList<OperationCost> fills, floors;
    for (int round = 0; round < kRounds; ++round) {
        Reminder filled, floor;
        floors << OperationCost::of([&floor, &text] { floor.RContent->setPlainText(text); });
        fills << OperationCost::of([&filled, &lines] { filled.appendLines(lines); });
    }
    const auto median = [](const QList<OperationCost> &costs, double OperationCost::*member) {
        QList<double> values;
        for (const OperationCost &cost : costs)
            values << cost.*member;
        return OperationCost::median(values);
    };
    const double ms = median(fills, &OperationCost::ms);
    const double floorMs = median(floors, &OperationCost::ms);
    std::printf("reminder window filled with %d lines (%d rounds, medians)\n", kListLines, kRounds);
    std::printf("  fill                 %8.1f ms   minor faults %8.0f\n", ms, median(fills, &OperationCost::faults));
    std::printf("  floor: the same text set at once %6.1f ms   minor faults %8.0f\n", floorMs,
                median(floors, &OperationCost::faults));
    std::printf("  ratio %.2f\n", ms / floorMs);
}

bool startRounds(const QString &home, const QString &documents)
{
    const QString program = programPath();
    double ms[2] = {0, 0};
    for (const bool reminders : {false, true}) {
        if (!saveStartPrefs(documents, reminders))
            return false;
        QList<double> times;
        for (int round = 0; round < kStartRounds; ++round) {
            const std::optional<Start> start = startOnce(program, startEnvironment(home, 0));
            if (!start) {
                std::fprintf(stderr, "the program did not report its board window\n");
                return false;
            }
            times << start->ms;
        }
        ms[reminders] = OperationCost::median(times);
    }
    std::printf("start-up with the diary board open and these card documents (%d rounds, medians)\n", kStartRounds);
    std::printf("  reminders off %8.1f ms\n  reminders on  %8.1f ms   difference %.1f ms (target under %.0f ms)\n",
                ms[0], ms[1], ms[1] - ms[0], kTargetStartMs);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString home = AppPaths::asFolder(dir.path());
    const QString documents = home + QStringLiteral("Documents/");
    qputenv("HOME", home.toUtf8());
    if (!prepareHome(home, documents)) {
        std::fprintf(stderr, "cannot prepare the documents folder\n");
        return 1;
    }
    scanRounds(documents);
    listRounds();
    return startRounds(home, documents) ? 0 : 1;
}
