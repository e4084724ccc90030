/*
 * Builds the benchmark boards the same way on every run. diaryBoard walks each day from 1995
 * through 2019. For each day, diaryRecord builds a record from diaryText's random text, and
 * addRecord links it in. One random state, seeded with 1, is passed by reference through every
 * call, so the contents depend on the order of the calls. appendRun and styleData encode the style
 * runs and their table with BinaryStream.
 */
#include "DiaryBoard.h"

#include "platform/BinaryStream.h"

#include <QDate>

namespace {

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
    // Arithmetic on quint32 wraps modulo 2^32. The shift drops the eight low bits, which repeat
    // with short periods in this kind of generator, and leaves a value below 2^24.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

QString diaryText(quint32 &state)
{
    // Gives a length from 200 to 600 characters.
    const int length = 200 + int(nextRandom(state) % 401);
    QString text;
    // Adds whole sentences until the length is reached, with a carriage return after about one
    // sentence in four, then cuts the text to exactly that length.
    while (text.size() < length) {
        text += kSentences[nextRandom(state) % kSentences.size()];
        if (nextRandom(state) % 4 == 0)
            text += QLatin1Char('\r');
    }
    return text.left(length);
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
    // Splits the text into four runs: for 300 characters, cut1 = 112 and cut2 = 212, so the runs
    // are 0–12, 12–112, 112–212 and 212–300.
    const qsizetype cut1 = 12 + text.size() / 3;
    const qsizetype cut2 = cut1 + text.size() / 3;
    appendRun(r.text, true, 14, 0x993300, "Osaka", text.left(12));
    appendRun(r.text, false, 12, 0x000000, "Osaka", text.mid(12, cut1 - 12));
    appendRun(r.text, false, 12, 0x003399, "Hiragino Kaku Gothic Pro", text.mid(cut1, cut2 - cut1));
    appendRun(r.text, false, 12, 0x000000, "Osaka", text.mid(cut2));
    // Gives the run starts as character indices times two: 0, 24, 224 and 424 for the
    // 300-character example.
    r.styleData = styleData({0, 24, quint32(cut1 * 2), quint32(cut2 * 2)});
    // About one record in ten gets a tag.
    if (nextRandom(state) % 10 == 0)
        r.tag = QStringLiteral("仕事");
    return r;
}

} // namespace

void appendRun(QByteArray &style, bool bold, qint16 size, quint32 rgb, const QByteArray &font, const QString &text)
{
    BinaryStream out;
    out.writeUInt8(bold ? 1 : 0);
    out.writeUInt8(0);
    out.writeUInt8(0);
    out.writeInt16(size);
    // Keeps only the low 24 bits of the colour.
    out.writeUInt32(rgb & 0xFFFFFF);
    // Ends the font name and the UTF-8 text each with a NUL byte.
    out.writeBytes(font + '\0' + text.toUtf8() + '\0');
    style += out.data();
}

QByteArray styleData(const QList<quint32> &starts)
{
    BinaryStream out;
    out.writeUInt16(quint16(starts.size()));
    for (quint32 start : starts) {
        out.writeUInt32(start);
        out.writeInt16(15);
        out.writeInt16(12);
        out.writeInt16(16384);
        // The run at offset 0 gets flag 1 and zero colour components; every other run gets 0x3333
        // for each.
        out.writeUInt8(start == 0 ? 1 : 0);
        out.writeUInt8(0);
        out.writeInt16(12);
        for (int c = 0; c < 3; ++c)
            out.writeUInt16(start == 0 ? 0 : 0x3333);
    }
    return out.data();
}

BoardDB emptyBoard()
{
    BoardDB board;
    board.InitPref();
    board.InitPref2();
    board.InitPref3();
    // Holds the index the next record gets, so a board's record count is pRIcnt - 1.
    board.pRIcnt = 1;
    return board;
}

void addRecord(BoardDB &board, DayRecord record)
{
    int row, slot;
    DayMap::locate(record.year, record.month, record.day, &row, &slot);
    // The new record points at the day's former head. The slot then takes the new record's index,
    // so each chain runs from newest to oldest.
    record.next = board.pCflg.link(row, slot);
    board.pRItem.append(record);
    board.pCflg.setLink(row, slot, board.pRIcnt++);
}

BoardDB diaryBoard()
{
    BoardDB board = emptyBoard();
    quint32 state = 1;
    // Covers 9,131 days: 25 years of 365 days plus six leap days.
    for (QDate d(1995, 1, 1); d.year() <= 2019; d = d.addDays(1))
        addRecord(board, diaryRecord(d, state));
    return board;
}

