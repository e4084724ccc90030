// Times the start of the real program with preferences that open a 25-year
// diary (one styled Japanese record of 200 to 600 characters on each of its
// 9,131 days) as the default board: from starting the process until the
// board window's calendar has painted and the event loop is idle, and the
// resident memory at that moment. Runs with the opening window's prescribed
// pause and without it, and prints each time as a ratio against a floor
// measured in the same rounds: starting a process that does nothing and a
// plain read of the board file. Then times the same start with 1,000 card
// documents (none with a repeat that is due) in the documents folder against
// the start without them, in the same rounds, with the minor page faults of
// each, and checks that the start left every card document's bytes and date
// as they were.
#include "CardDocuments.h"
#include "DiaryBoard.h"
#include "OperationCost.h"
#include "ProgramStart.h"

#include "platform/AppPaths.h"
#include "services/PrefFile.h"
#include "services/PrefStore.h"
#include "shared/Globals.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <optional>
#include <utility>

namespace {

constexpr int kRounds = 5;
constexpr int kPauseTicks = 180; // the opening window's prescribed pause
constexpr double kTargetMs = 330;
// Resident memory allowed besides the open documents' file sizes.
constexpr double kTargetMiB = 64;
constexpr double kTargetCardsMs = 200; // the card documents' cost at start-up

// The preferences of a start from home, kept in its own preference folder.
bool savePrefs(const QString &home, bool reminders)
{
    AppPaths::setOverride(AppPaths::Folder::Preferences, home + QStringLiteral(".config/Quorvane初期設定/"));
    return saveStartPrefs(home + QStringLiteral("Documents/"), reminders);
}

// A home of the program's own with the board in its documents folder.
bool prepareHome(const QString &home)
{
    makeStartHome(home);
    const QString documents = home + QStringLiteral("Documents/");
    BoardDB board = diaryBoard();
    board.pDoc = documents + QStringLiteral("日記.qzb");
    // A diary written with styles is kept as a styled board, shown styled in
    // the calendar.
    board.pPref[48] = 1;
    board.pPref[49] = 1;
    return board.SaveBDBclass() && savePrefs(home, true);
}

double floorMs(const QString &boardPath)
{
    QElapsedTimer timer;
    timer.start();
    QProcess nothing;
    nothing.start(QStringLiteral("true"), {});
    nothing.waitForFinished();
    QFile file(boardPath);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
        std::fprintf(stderr, "floor read failed\n");
    return timer.nsecsElapsed() / 1e6;
}

bool measure(const char *what, const QString &program, const QString &home, int pauseTicks)
{
    QList<double> times, floors, memory;
    const QString board = home + QStringLiteral("Documents/日記.qzb");
    for (int i = 0; i < kRounds; ++i) {
        floors.append(floorMs(board));
        const std::optional<Start> start = startOnce(program, startEnvironment(home, pauseTicks));
        if (!start) {
            std::fprintf(stderr, "%s: the program did not report its board window\n", what);
            return false;
        }
        times.append(start->ms);
        memory.append(start->residentMiB);
    }
    const double t = OperationCost::median(times);
    const double f = OperationCost::median(floors);
    std::printf("  %-18s %8.1f ms   floor %6.1f ms   ratio %6.2f   resident %6.1f MiB\n", what, t, f, t / f,
                OperationCost::median(memory));
    return true;
}

// Each card document's modification date (nanoseconds) and a hash of its bytes.
std::map<QString, std::pair<qint64, QByteArray>> cardStates(const QString &documents)
{
    std::map<QString, std::pair<qint64, QByteArray>> states;
    QDirIterator it(documents, {QStringLiteral("*.qzc")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const qint64 modified = file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
        states[path] = {modified, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)};
    }
    return states;
}

struct Series {
    QList<double> ms;
    QList<double> faults;
};

void printSeries(const char *what, const Series &series, double floor)
{
    const double t = OperationCost::median(series.ms);
    std::printf("  %-28s %8.1f ms   ratio %6.2f   minor faults %8.0f\n", what, t, t / floor,
                OperationCost::median(series.faults));
}

// The start without card documents (plain) and with them (cards), round by
// round against the same floor, with the start-up reminders on or off.
bool measureCards(const QString &program, const QString &plain, const QString &cards, bool reminders)
{
    if (!savePrefs(plain, reminders) || !savePrefs(cards, reminders))
        return false;
    const QString documents = cards + QStringLiteral("Documents/");
    const auto before = cardStates(documents);
    QList<double> floors;
    Series without, with;
    for (int i = 0; i < kRounds; ++i) {
        floors.append(floorMs(plain + QStringLiteral("Documents/日記.qzb")));
        for (auto [home, series] : {std::pair{plain, &without}, std::pair{cards, &with}}) {
            const std::optional<Start> start = startOnce(program, startEnvironment(home, 0));
            if (!start) {
                std::fprintf(stderr, "the program did not report its board window\n");
                return false;
            }
            series->ms.append(start->ms);
            series->faults.append(double(start->minorFaults));
        }
    }
    const double floor = OperationCost::median(floors);
    std::printf("start-up with %d card documents of %d pages (none due) against none, reminders %s (%d rounds, "
                "medians)\n",
                CardDocuments::kDocuments, CardDocuments::kPages, reminders ? "on" : "off", kRounds);
    std::printf("  floor %.1f ms\n", floor);
    printSeries("without card documents", without, floor);
    printSeries("with the card documents", with, floor);
    const double cost = OperationCost::median(with.ms) - OperationCost::median(without.ms);
    std::printf("  the card documents' cost: %.1f ms (target: under %.0f ms)\n", cost, kTargetCardsMs);
    const bool unchanged = cardStates(documents) == before;
    std::printf("  card documents' bytes and dates after the starts: %s (%zu documents)\n",
                unchanged ? "unchanged" : "CHANGED", before.size());
    return unchanged;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString program = programPath();
    // "--prepare FOLDER" only prepares a home there, for starting the program
    // under a profiler with the environment this benchmark gives it;
    // "--prepare-cards FOLDER" the home with the card documents.
    const QStringList args = QCoreApplication::arguments();
    const bool withCards = args.value(1) == QLatin1String("--prepare-cards");
    if (args.size() == 3 && (args.at(1) == QLatin1String("--prepare") || withCards)) {
        const QString home = AppPaths::asFolder(QDir(args.at(2)).absolutePath());
        qputenv("HOME", home.toUtf8());
        const bool ready = prepareHome(home) && (!withCards || CardDocuments::write(home + QStringLiteral("Documents/")));
        return ready ? 0 : 1;
    }
    QTemporaryDir dir;
    QTemporaryDir cardsDir;
    const QString home = AppPaths::asFolder(dir.path());
    const QString cardsHome = AppPaths::asFolder(cardsDir.path());
    // The home with card documents is prepared first: the benchmark's own
    // folders then stay those of the plain home.
    qputenv("HOME", cardsHome.toUtf8());
    const bool cardsReady = prepareHome(cardsHome) && CardDocuments::write(cardsHome + QStringLiteral("Documents/"));
    qputenv("HOME", home.toUtf8());
    if (!QFileInfo(program).isExecutable() || !prepareHome(home) || !cardsReady) {
        std::fprintf(stderr, "cannot start %s with a prepared home\n", qPrintable(program));
        return 1;
    }
    std::printf("start-up with a 25-year diary as the default board (%d rounds, medians)\n", kRounds);
    const bool ok = measure("without the pause", program, home, 0)
                    && measure("with the pause", program, home, kPauseTicks);
    std::printf("  the opening window's pause: %d ticks = %.0f ms\n", kPauseTicks, kPauseTicks * 1000.0 / 60);
    const double diaryMiB = QFileInfo(home + QStringLiteral("Documents/日記.qzb")).size() / (1024.0 * 1024.0);
    std::printf("  targets without the pause: under %.0f ms, and under %.0f MiB + the diary's %.1f MiB = %.1f MiB "
                "resident\n",
                kTargetMs, kTargetMiB, diaryMiB, kTargetMiB + diaryMiB);
    const bool cardsOk = measureCards(program, home, cardsHome, true) && measureCards(program, home, cardsHome, false);
    return ok && cardsOk ? 0 : 1;
}
