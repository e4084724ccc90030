// Times the navigator listing a folder of 2,000 documents (half boards, half
// card documents, Japanese names) when its row is expanded, as a ratio against
// listing the folder's entries with their dates (QDir::entryInfoList), the
// least any listing has to do; target within 3x. Then expands and collapses
// 20 such folders a few times over and shows that memory stays flat: the
// resident size and the minor page faults of each round (getrusage).
#include "BestOf.h"
#include "ResidentMemory.h"

#include "navigator/NaviFolderModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kDocuments = 2000;
constexpr int kFolders = 20;
constexpr int kRounds = 7;
constexpr int kMemoryRounds = 5;
constexpr double kTargetRatio = 3.0;
constexpr double kFlatMiB = 1.0;

bool makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < kDocuments; ++i) {
        const QString extension = i % 2 ? QStringLiteral(".qzc") : QStringLiteral(".qzb");
        QFile file(folder + QStringLiteral("/日記%1").arg(i, 4, 10, QLatin1Char('0')) + extension);
        if (!file.open(QIODevice::WriteOnly) || file.write("x") != 1)
            return false;
    }
    return true;
}

long minorFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void expandAndCollapseAll(NaviFolderModel &model)
{
    const QModelIndex root = model.rootRow();
    for (int row = 0; row < model.rowCount(root); ++row) {
        const QModelIndex folder = model.index(row, 0, root);
        model.expand(folder);
        model.collapse(folder);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir home;
    const QString documents = home.path() + QStringLiteral("/書類/");
    for (int i = 0; i < kFolders; ++i) {
        if (!makeFolder(documents + QStringLiteral("フォルダ%1").arg(i, 2, 10, QLatin1Char('0')))) {
            std::fprintf(stderr, "cannot write the documents\n");
            return 2;
        }
    }
    NaviFolderModel model;
    model.setFolders(documents, {}, {});
    const QModelIndex first = model.index(0, 0, model.rootRow());
    const QString firstPath = model.pathOf(first);

    qsizetype listed = 0;
    const double floorMs = bestOf(kRounds, [&] {
        const QFileInfoList entries = QDir(firstPath).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        qint64 stamp = 0;
        for (const QFileInfo &entry : entries)
            stamp += entry.lastModified().toSecsSinceEpoch();
        listed = entries.size() + (stamp == 0 ? 1 : 0);
    });
    const double expandMs = bestOf(kRounds, [&] {
        model.collapse(first);
        model.expand(first);
    });
    const double ratio = expandMs / floorMs;
    std::printf("entries listed             %lld\n", static_cast<long long>(listed));
    std::printf("rows after expanding       %d\n", model.rowCount(first));
    std::printf("entryInfoList with dates   %8.2f ms\n", floorMs);
    std::printf("expanding the folder row   %8.2f ms  (%.2fx, target within %.0fx)\n", expandMs, ratio,
                kTargetRatio);
    model.collapse(first);

    expandAndCollapseAll(model); // warm
    double firstMiB = 0;
    double lastMiB = 0;
    for (int round = 0; round < kMemoryRounds; ++round) {
        const long faults = minorFaults();
        expandAndCollapseAll(model);
        lastMiB = ResidentMemory::kib() / 1024.0;
        if (round == 0)
            firstMiB = lastMiB;
        std::printf("round %d: %d folders expanded and collapsed, resident %.1f MiB, %ld minor faults\n",
                    round + 1, kFolders, lastMiB, minorFaults() - faults);
    }
    const bool flat = lastMiB - firstMiB < kFlatMiB;
    std::printf("memory %s (%+.1f MiB from the first round to the last)\n", flat ? "flat" : "GROWS",
                lastMiB - firstMiB);
    return ratio <= kTargetRatio && flat ? 0 : 1;
}
