// Times the keyword index build over a documents folder of 1,000 card
// documents of 50 pages each (ten folders of 100; two pages in three carry
// one or two of 120 keywords), against a floor measured in the same rounds:
// reading every one of those files once. Prints the minor page faults of
// each, and the resident memory while one walk reads the documents.
#include "CardDocuments.h"
#include "PairedCost.h"
#include "ResidentMemory.h"

#include "platform/AppPaths.h"
#include "search/KeywordIndexBuilder.h"
#include "search/KeywordIndexFile.h"
#include "shared/FolderWalk.h"
#include "shared/Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The target is only printed beside the ratio; nothing checks it.
constexpr int kRounds = 5;
constexpr double kTargetMs = 1000;

// Builds 24 words times 5 kinds, or 120 keywords, grouped by kind and then word. The empty kind
// gives each bare word.
QStringList keywordPool()
{
    const QStringList words{"仕事", "会議", "旅行", "家族", "健康", "買い物", "読書", "映画",
                            "料理", "庭仕事", "散歩", "音楽", "学校", "病院", "銀行", "引っ越し",
                            "誕生日", "記念日", "年賀状", "大掃除", "温泉", "京都", "出張", "研修"};
    const QStringList kinds{"", "・計画", "・記録", "・反省", "・準備"};
    QStringList pool;
    for (const QString &kind : kinds) {
        for (const QString &word : words)
            pool << word + kind;
    }
    return pool;
}

// A page k with k % 3 == 0 gets two keywords, k % 3 == 1 gets one, and k % 3 == 2 gets none.
// Keyword i is taken at (k / 3 × 7 + i × 31) % 120, so k = 3 takes 7 and 38, and k = 4 takes 7.
void addKeywords(CardPage &page, int k)
{
    static const QStringList pool = keywordPool();
    const int count = (k % 3 == 0) ? 2 : (k % 3 == 1 ? 1 : 0);
    page.insert(CardPage::KeywordCount, count);
    for (int i = 0; i < count; ++i)
        page.insert(CardPage::FirstKeyword + i, pool.at((k / 3 * 7 + i * 31) % pool.size()));
}


void buildRounds()
{
    // The build and its floor work on the same list of indexed files.
    const QStringList files = FolderWalk::cardDocuments().files(KeywordIndexBuilder::isIndexed);
    qsizetype entries = 0;
    const PairedCost cost = PairedCost::measure(
        kRounds,
        [&entries] {
            KeywordIndexBuilder builder;
            if (builder.make(KeywordIndexFile::path(), nullptr, {}) != KeywordIndexBuilder::Outcome::Written)
                std::fprintf(stderr, "the index was not written\n");
            // Only the last round's entry count is kept for the report.
            entries = builder.entries().size();
        },
        [&files] { CardDocuments::readEach(files); }, [] {});
    // Reads the written index back; if the read fails, the keyword count prints as 0.
    const std::optional<QStringList> keywords = KeywordIndexFile::read(KeywordIndexFile::path());
    std::printf("keyword index of %lld card documents of %d pages (%d rounds, medians)\n", qlonglong(files.size()),
                CardDocuments::kPages, kRounds);
    std::printf("  build, file written   %8.1f ms   minor faults %8.0f   entries %lld, keywords %lld\n",
                cost.ms, cost.faults, qlonglong(entries), qlonglong(keywords ? keywords->size() : 0));
    std::printf("  floor: read each once %8.1f ms   minor faults %8.0f\n", cost.floorMs, cost.floorFaults);
    std::printf("  ratio %.2f; target under %.0f ms\n", cost.ms / cost.floorMs, kTargetMs);
}

// The resident memory after every tenth of the documents that one walk reads.
void memoryDuringWalk()
{
    FolderWalk walk = FolderWalk::cardDocuments();
    const QStringList files = walk.files(KeywordIndexBuilder::isIndexed);
    KeywordIndexBuilder builder;
    QList<long> resident;
    int read = 0;
    const long before = ResidentMemory::kib();
    walk.visit(files, [&](const QString &path) {
        builder.addDocument(path);
        // A sample is taken after every kDocuments / 10 documents, which for 1,000 documents means
        // ten samples, one per 100.
        if (++read % (CardDocuments::kDocuments / 10) == 0)
            resident << ResidentMemory::kib();
    });
    std::printf("  resident memory during a walk: before %ld KB, after each tenth:", before);
    for (const long kb : resident)
        std::printf(" %ld", kb);
    std::printf(" KB (%lld entries held)\n", qlonglong(builder.entries().size()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString home = AppPaths::asFolder(dir.path());
    const QString documents = home + QStringLiteral("Documents/");
    AppPaths::setOverride(AppPaths::Folder::Preferences, home + QStringLiteral("Quorvane初期設定/"));
    QDir().mkpath(AppPaths::preferenceFolder());
    // Creates 41 empty entries, so that indexes 19 and 12 exist before they are assigned.
    Globals::gPrefS = QStringList(QList<QString>(41));
    Globals::gPrefS[19] = documents;
    Globals::gPrefS[12] = QStringLiteral("Backup/");
    // Every page passes through addKeywords. If writing fails, the program exits with 1 before any
    // timing.
    if (!CardDocuments::write(documents, addKeywords)) {
        std::fprintf(stderr, "cannot prepare the documents folder\n");
        return 1;
    }
    buildRounds();
    memoryDuringWalk();
    return 0;
}
