// Saves a card document of 5,000 pages in every mode, loads it, and prints
// the times next to a floor measured in the same run: writing the same
// number of bytes to a new file with fsync and rename (save), and reading
// them back (load). Next to each time are the minor page faults of the
// operation and of its floor. Each save and load runs after other work (a
// load of another card document, which stays open meanwhile) has used and
// freed memory, as it always has for a user. Last, the check that the container is whole, which a save in
// place makes first.
#include "CheckCost.h"
#include "PairedCost.h"

#include "card/CardDB.h"
#include "platform/DocContainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kPages = 5000;
constexpr int kRounds = 9;

CardDB makeCards()
{
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.pInitPage = 0;
    card.pPage.clear();
    for (int i = 0; i < kPages; ++i) {
        card.InitPage(1995 + i % 25, 1 + i % 12, 1 + i % 28);
        CardPage page = card.pPage[0];
        page.insert(CardPage::Heading, QStringLiteral("打ち合わせ %1").arg(i));
        page.insert(CardPage::Body, QStringLiteral("本社三階の会議室で定例の打ち合わせ。資料を持参すること。%1").arg(i).toUtf8());
        page.insert(CardPage::Repeat, i % 8);
        page.insert(CardPage::KeywordCount, 2);
        page.insert(CardPage::FirstKeyword, QStringLiteral("会議"));
        page.insert(CardPage::FirstKeyword + 1, QStringLiteral("本社"));
        card.pPage.append(page);
    }
    card.pPage.removeFirst();
    return card;
}

// The least a durable save can cost: the bytes into a new file, fsync, rename.
void durableWrite(const QByteArray &bytes, const QString &path)
{
    const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".tmp"));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != ssize_t(bytes.size())
        || ::fsync(fd) != 0)
        std::fprintf(stderr, "floor write failed\n");
    ::close(fd);
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0)
        std::fprintf(stderr, "floor rename failed\n");
}

QByteArray plainRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The work a user does between saves: loads the card document at path into
// other, in place of the document it held, which is dropped. The document
// loaded stays open while the next operation runs, as a user's other
// documents do.
void otherWork(std::optional<CardDB> &other, const QString &path)
{
    other.reset();
    other.emplace();
    if (other->LoadContent(path, true) != 0)
        std::fprintf(stderr, "load of the other document failed\n");
}

// Times work and its floor in alternate rounds and prints the minimum and
// the median of each time, the ratio of the medians and the median minor
// faults of each. setup runs untimed before each round of work.
void report(const char *what, const char *floorName, const std::function<void()> &work,
            const std::function<void()> &floor, const std::function<void()> &setup)
{
    const PairedCost c = PairedCost::measure(kRounds, work, floor, setup);
    std::printf("%s: median %.2f ms (min %.2f), %.0f minor faults; floor, %s: median %.2f ms (min %.2f), "
                "%.0f minor faults; ratio %.1f\n",
                what, c.ms, c.fastestMs, c.faults, floorName, c.floorMs, c.fastestFloorMs, c.floorFaults,
                c.ms / c.floorMs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Beside the build, so that the timings are those of the disk the
    // documents live on (a temporary folder may be held in memory).
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/card_bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("bench.qzc"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.qzc"));
    const QString otherPath = dir.filePath(QStringLiteral("other.qzc"));

    CardDB card = makeCards();
    card.pDoc = path;
    auto save = [&](const QString &mode, const QString &file) {
        if (!card.SaveContent(mode, file))
            std::fprintf(stderr, "%s save failed: %s\n", qPrintable(mode), qPrintable(card.errorString()));
    };
    save(QStringLiteral("new"), otherPath);
    save(QStringLiteral("new"), path);
    std::optional<CardDB> otherCards;
    auto other = [&] { otherWork(otherCards, otherPath); };
    // The floors handle exactly the bytes the document file holds; the
    // load floor reads the document itself, warm as the load finds it.
    const QByteArray bytes = plainRead(path);
    std::printf("card document of %d pages, %lld bytes\n", kPages, qint64(bytes.size()));
    auto saveFloor = [&] { durableWrite(bytes, floorPath); };
    for (const char *mode : {"new", "open", "repeat", "openPref"}) {
        const QByteArray what = QByteArray("save \"") + mode + '"';
        report(what.constData(), "write + fsync + rename", [&] { save(QString::fromLatin1(mode), path); }, saveFloor,
               other);
    }
    // The document loaded into is made before and dropped after the timing.
    std::optional<CardDB> read;
    auto load = [&] {
        if (read->LoadContent(path, true) != 0 || read->pPage.size() != kPages)
            std::fprintf(stderr, "load failed\n");
    };
    auto loadFloor = [&] {
        if (plainRead(path).size() != bytes.size())
            std::fprintf(stderr, "floor read failed\n");
    };
    report("load", "plain read", load, loadFloor, [&] {
        read.reset();
        other();
        read.emplace();
    });
    // What any load pays before a page is parsed: the container opened and
    // checked, the members the load reads taken out whole, and closed.
    auto containerAlone = [&] {
        DocContainer doc;
        qint64 total = 0;
        if (doc.open(path)) {
            for (const char *name : {"header", "pref", "pref2", "items", "items2", "fcard"})
                total += doc.member(QLatin1String(name)).value_or(QByteArray()).size();
        }
        if (total == 0)
            std::fprintf(stderr, "container read failed\n");
    };
    report("container alone", "plain read", containerAlone, loadFloor, other);
    reportCheckCost(path, kRounds);
    return 0;
}
