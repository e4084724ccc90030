// Times every way a board is saved, and its load, on two boards: a realistic
// 25-year diary (one styled Japanese record of 200 to 600 characters on each
// day from 1995 to 2019) and a board of 20,000 short records in day chains.
// Each time is printed as a ratio against the floor measured in the same
// rounds: for a save, writing the same bytes to a new file, fsync and rename;
// for a load, a plain read of the file. Last, loads of boards of 20,000 and
// 40,000 records show how the load time grows with the records.
#include "board/BoardDB.h"
#include "platform/BinaryStream.h"
#include "shared/Globals.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

constexpr int kRounds = 7;

const QStringList kSentences = {
    QStringLiteral("朝から雨が降っていたので、駅まで歩くのをやめてバスに乗った。"),
    QStringLiteral("午後は図書館で資料を調べ、夕方には原稿の下書きを三枚ほど書き上げた。"),
    QStringLiteral("久しぶりに母から電話があり、庭の梅がもうすぐ咲きそうだと話していた。"),
    QStringLiteral("会議は予定より一時間も長引き、結論は来週に持ち越しとなった。"),
    QStringLiteral("夜、近所の商店街で焼き鳥を買って帰り、家族と野球中継を見ながら食べた。"),
    QStringLiteral("新しい万年筆の書き味がとても良く、つい日記を長く書いてしまう。"),
    QStringLiteral("風が冷たく、冬の訪れを感じる一日だった。明日は早起きして散歩に出よう。"),
    QStringLiteral("子どもの運動会。リレーで二人抜きをして、クラスの皆から拍手をもらっていた。"),
};

// A small deterministic generator, so that every run times the same board.
quint32 nextRandom(quint32 &state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

QString diaryText(quint32 &state)
{
    const int length = 200 + int(nextRandom(state) % 401);
    QString text;
    while (text.size() < length) {
        text += kSentences[nextRandom(state) % kSentences.size()];
        if (nextRandom(state) % 4 == 0)
            text += QLatin1Char('\r');
    }
    return text.left(length);
}

// One run of a style string: bold, italic, underline, size, colour, font and text.
void appendRun(QByteArray &style, bool bold, qint16 size, quint32 rgb, const QByteArray &font, const QString &text)
{
    BinaryStream out;
    out.writeUInt8(bold ? 1 : 0);
    out.writeUInt8(0);
    out.writeUInt8(0);
    out.writeInt16(size);
    out.writeUInt32(rgb & 0xFFFFFF);
    out.writeBytes(font + '\0' + text.toUtf8() + '\0');
    style += out.data();
}

// The style data of runs starting at the given byte offsets.
QByteArray styleData(const QList<quint32> &starts)
{
    BinaryStream out;
    out.writeUInt16(quint16(starts.size()));
    for (quint32 start : starts) {
        out.writeUInt32(start);
        out.writeInt16(15);
        out.writeInt16(12);
        out.writeInt16(16384);
        out.writeUInt8(start == 0 ? 1 : 0);
        out.writeUInt8(0);
        out.writeInt16(12);
        for (int c = 0; c < 3; ++c)
            out.writeUInt16(start == 0 ? 0 : 0x3333);
    }
    return out.data();
}

DayRecord diaryRecord(const QDate &date, quint32 &state)
{
    DayRecord r;
    r.year = date.year();
    r.month = date.month();
    r.day = date.day();
    r.textColor = 0x000000;
    r.backColor = 0xFFFFFF;
    const QString text = diaryText(state);
    const qsizetype cut1 = 12 + text.size() / 3;
    const qsizetype cut2 = cut1 + text.size() / 3;
    appendRun(r.text, true, 14, 0x993300, "Osaka", text.left(12));
    appendRun(r.text, false, 12, 0x000000, "Osaka", text.mid(12, cut1 - 12));
    appendRun(r.text, false, 12, 0x003399, "Hiragino Kaku Gothic Pro", text.mid(cut1, cut2 - cut1));
    appendRun(r.text, false, 12, 0x000000, "Osaka", text.mid(cut2));
    r.styleData = styleData({0, 24, quint32(cut1 * 2), quint32(cut2 * 2)});
    if (nextRandom(state) % 10 == 0)
        r.tag = QStringLiteral("仕事");
    return r;
}

BoardDB emptyBoard()
{
    BoardDB board;
    board.InitPref();
    board.InitPref2();
    board.InitPref3();
    board.pRIcnt = 1;
    return board;
}

// Appends record as the head of its day's chain.
void addRecord(BoardDB &board, DayRecord record)
{
    int row, slot;
    DayMap::locate(record.year, record.month, record.day, &row, &slot);
    record.next = board.pCflg.link(row, slot);
    board.pRItem.append(record);
    board.pCflg.setLink(row, slot, board.pRIcnt++);
}

BoardDB diaryBoard()
{
    BoardDB board = emptyBoard();
    quint32 state = 1;
    for (QDate d(1995, 1, 1); d.year() <= 2019; d = d.addDays(1))
        addRecord(board, diaryRecord(d, state));
    return board;
}

// A board of count short records in day chains.
BoardDB shortRecordBoard(int count)
{
    BoardDB board = emptyBoard();
    const QDate first(1995, 1, 1);
    const int days = int(first.daysTo(QDate(2019, 12, 31))) + 1;
    for (int i = 1; i <= count; ++i) {
        const QDate d = first.addDays(i % days);
        DayRecord r;
        r.year = d.year();
        r.month = d.month();
        r.day = d.day();
        appendRun(r.text, false, 12, 0, "Osaka", QStringLiteral("今日の記録 %1。晴れのち曇り。").arg(i));
        r.styleData = styleData({0});
        addRecord(board, r);
    }
    return board;
}

double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Writes bytes to a new file beside path, syncs it and renames it over path.
void durableWrite(const QString &path, const QByteArray &bytes)
{
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".floor"));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != ssize_t(bytes.size())
        || ::fsync(fd) != 0)
        std::fprintf(stderr, "floor write failed\n");
    ::close(fd);
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0)
        std::fprintf(stderr, "floor rename failed\n");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Times work and its floor in alternate rounds, so that both see the same
// load on the machine, and prints the medians and their ratio. setup runs
// untimed before each round of work.
void report(const char *what, const std::function<void()> &work, const std::function<void()> &floor,
            const std::function<void()> &setup = [] {})
{
    QList<double> times, floors;
    for (int i = 0; i < kRounds; ++i) {
        floors.append(elapsedMs(floor));
        setup();
        times.append(elapsedMs(work));
    }
    const double t = median(times);
    const double f = median(floors);
    std::printf("  %-22s %8.1f ms   floor %7.1f ms   ratio %5.2f\n", what, t, f, t / f);
}

void benchBoard(const char *name, BoardDB board, const QString &folder)
{
    const QString path = folder + QStringLiteral("/board.qzb");
    const QString copy = folder + QStringLiteral("/class.qzb");
    const QString floorPath = folder + QStringLiteral("/floor.qzb");
    const qint32 records = board.pRIcnt - 1;
    board.pDoc = path;
    if (!board.SaveContent(QStringLiteral("new")))
        std::fprintf(stderr, "save failed: %s\n", qPrintable(board.errorString()));
    const QByteArray bytes = readAll(path);
    std::printf("%s: %d records, %lld bytes\n", name, records, qint64(bytes.size()));
    auto saveFloor = [&] { durableWrite(floorPath, bytes); };

    auto save = [&](const QString &mode, const QString &file) {
        board.pDoc = file;
        if (!board.SaveContent(mode))
            std::fprintf(stderr, "%s save failed: %s\n", qPrintable(mode), qPrintable(board.errorString()));
    };
    report("save \"new\" (Save As)", [&] { QFile::remove(copy); save(QStringLiteral("new"), copy); }, saveFloor);
    report("class save (replace)", [&] { save(QStringLiteral("new"), copy); }, saveFloor);
    report("save \"open\" (Save)", [&] { save(QStringLiteral("open"), path); }, saveFloor);
    report("save \"openPref\"", [&] { save(QStringLiteral("openPref"), path); }, saveFloor);

    // The board loaded into is made before and dropped after the timing.
    std::optional<BoardDB> read;
    auto fresh = [&] {
        read.emplace(emptyBoard());
        read->pIdxPath = path;
    };
    auto load = [&] {
        if (read->LoadContent(true) != 0 || read->pRIcnt != records + 1)
            std::fprintf(stderr, "load failed: %s\n", qPrintable(read->errorString()));
    };
    auto loadFloor = [&] {
        if (readAll(path).size() != bytes.size())
            std::fprintf(stderr, "floor read failed\n");
    };
    report("load", load, loadFloor, fresh);
}

// The time of a load of the board at path, which holds records records.
double loadTime(const QString &path, qint32 records)
{
    BoardDB board = emptyBoard();
    board.pIdxPath = path;
    return elapsedMs([&] {
        if (board.LoadContent(true) != 0 || board.pRIcnt != records + 1)
            std::fprintf(stderr, "load failed: %s\n", qPrintable(board.errorString()));
    });
}

// Loads of a board of n short records and one of 2n, in alternate rounds:
// a load that grows linearly with the records takes about twice as long.
void benchGrowth(int n, const QString &folder)
{
    QStringList paths;
    for (int count : {n, 2 * n}) {
        BoardDB board = shortRecordBoard(count);
        board.pDoc = folder + QStringLiteral("/growth-%1.qzb").arg(count);
        if (!board.SaveContent(QStringLiteral("new")))
            std::fprintf(stderr, "save failed: %s\n", qPrintable(board.errorString()));
        paths.append(board.pDoc);
    }
    QList<double> single, twice;
    for (int i = 0; i < kRounds; ++i) {
        single.append(loadTime(paths[0], n));
        twice.append(loadTime(paths[1], 2 * n));
    }
    std::printf("load growth: %d records %.1f ms (%.2f us each), %d records %.1f ms (%.2f us each), "
                "ratio %.2f (2.00 is linear)\n",
                n, median(single), median(single) * 1000 / n, 2 * n, median(twice), median(twice) * 1000 / (2 * n),
                median(twice) / median(single));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Globals::gTagFlg = true;
    // Beside the build, so that the timings are those of the disk the
    // documents live on (a temporary folder may be held in memory).
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/board_bench-XXXXXX"));
    benchBoard("25-year diary", diaryBoard(), dir.path());
    benchBoard("20,000 records", shortRecordBoard(20000), dir.path());
    benchGrowth(20000, dir.path());
    return 0;
}
