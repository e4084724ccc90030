// Saves and loads a card document of 5,000 pages and prints the times next
// to a floor measured in the same run: writing the same number of bytes to a
// new file with fsync and rename (save), and reading them back (load).
#include "card/CardDB.h"

#include "BestOf.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kPages = 5000;
constexpr int kRounds = 5;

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
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0)
        std::fprintf(stderr, "floor write failed\n");
    ::close(fd);
    ::rename(temporary.constData(), QFile::encodeName(path).constData());
}

QByteArray plainRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.qzc"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.qzc"));

    CardDB card = makeCards();
    card.pDoc = path;
    const double save = bestOf(kRounds, [&] { card.SaveContent(QStringLiteral("new"), path); });
    const double load = bestOf(kRounds, [&] {
        CardDB read;
        if (read.LoadContent(path, true) != 0 || read.pPage.size() != kPages)
            std::fprintf(stderr, "load failed\n");
    });
    const QByteArray bytes = plainRead(path);
    const double saveFloor = bestOf(kRounds, [&] { durableWrite(bytes, floorPath); });
    const double loadFloor = bestOf(kRounds, [&] {
        if (plainRead(floorPath).size() != bytes.size())
            std::fprintf(stderr, "floor read failed\n");
    });
    std::printf("card document of %d pages, %lld bytes\n", kPages, qint64(bytes.size()));
    std::printf("save %.1f ms, floor (write + fsync + rename) %.1f ms, ratio %.1f\n", save, saveFloor,
                save / saveFloor);
    std::printf("load %.1f ms, floor (plain read) %.1f ms, ratio %.1f\n", load, loadFloor, load / loadFloor);
    return 0;
}
