/*
 * Checks the generated data files in the folder named by QUORVANE_DATA_DIR against their layouts.
 * Four files are sequences of P-strings coded with Enigma and kFileKey. pairCodedFiles checks the
 * coding itself, while decodedStrings hands the decoded texts to the slots that check categories,
 * tags with their pictures, words and wizard questions. The anniversary and event files are a
 * header P-string followed by blocks that dayText indexes by day of year in the leap year 2000.
 * The time zone reference is a comma-separated text file.
 */
#include "platform/BinaryStream.h"
#include "util/Enigma.h"
#include "util/TextEnco.h"

#include "TestHome.h"

#include <QtTest>

// Checks the generated list and table files against their byte layouts.
class TestTableData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pairCodedFiles_data();
    void pairCodedFiles();
    void categories();
    void tagsAndPictures();
    void words();
    void wizardQuestions();
    void anniversaries();
    void eventTables_data();
    void eventTables();
    void timeZones();
};

namespace {

QString dataFile(const QString &name)
{
    return qEnvironmentVariable("QUORVANE_DATA_DIR") + "/" + name;
}

// Every P-string of a pair-coded file, decoded; fails the test on a damaged file.
QList<QByteArray> decodedStrings(const QString &name)
{
    QList<QByteArray> texts;
    BinaryStream in = BinaryStream::fromFile(dataFile(name));
    // Reads until the end or the first failed read; any failure discards what was read and returns
    // an empty list, which the callers' size checks then reject.
    while (in.ok() && !in.atEnd()) {
        const QByteArray stored = in.readPString();
        texts << Enigma::Decode(stored, Enigma::kFileKey);
    }
    return in.ok() ? texts : QList<QByteArray>();
}

QByteArray dayText(const QList<QByteArray> &blocks, int month, int day)
{
    // Indexing uses day of year in 2000, a leap year, so 29 February has its own slot: 10 June is
    // day 162 and reads blocks[161], 1 March is day 61 and reads blocks[60].
    return blocks.at(QDate(2000, month, day).dayOfYear() - 1);
}

} // namespace

void TestTableData::initTestCase()
{
    // Run once before wizardQuestions converts text with gEncText.
    TextEnco::gEncInit();
}

void TestTableData::pairCodedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("ckid") << "ckid" << QByteArray("ckid");
    QTest::newRow("btag") << "btag" << QByteArray("btag");
    QTest::newRow("word") << "word" << QByteArray("word");
    QTest::newRow("wizd") << "wizd" << QByteArray("wizd");
}

void TestTableData::pairCodedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, header);
    BinaryStream in = BinaryStream::fromFile(dataFile(name));
    QVERIFY(in.ok());
    int count = 0;
    while (!in.atEnd()) {
        const QByteArray stored = in.readPString();
        QVERIFY(in.ok());
        // Every stored string must have even length and hold only ASCII letters and digits, and
        // re-encoding its decoded text must give back the same bytes.
        QCOMPARE(stored.size() % 2, 0);
        QVERIFY(std::all_of(stored.begin(), stored.end(), [](char c) { return std::isalnum(uchar(c)); }));
        QCOMPARE(Enigma::Encode(Enigma::Decode(stored, Enigma::kFileKey), Enigma::kFileKey), stored);
        // Only the first string is compared with the expected header, e.g. "ckid" for the ckid
        // file.
        if (count++ == 0)
            QCOMPARE(Enigma::Decode(stored, Enigma::kFileKey), header);
    }
    // At least three strings are needed, the header plus two more.
    QVERIFY(count > 2);
}

void TestTableData::categories()
{
    const QList<QByteArray> texts = decodedStrings("ckid");
    QVERIFY(texts.size() >= 8);
    // Index 0 holds the file's header, so the first category name sits at index 1.
    QCOMPARE(QString::fromUtf8(texts.at(1)), QStringLiteral("未分類"));
    for (const QByteArray &t : texts)
        QVERIFY(!t.isEmpty());
}

void TestTableData::tagsAndPictures()
{
    const QList<QByteArray> texts = decodedStrings("btag");
    QVERIFY(texts.size() > 1);
    int pictures = 0;
    for (qsizetype i = 1; i < texts.size(); ++i) {
        // Only empty entries after the header call for a picture: the n-th empty entry, counting
        // from 0, needs btag.(129+n).png, so the first needs btag.129.png.
        if (!texts[i].isEmpty())
            continue;
        QImage image(dataFile(QStringLiteral("btag.%1.png").arg(129 + pictures++)));
        QCOMPARE(image.size(), QSize(16, 16));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QVERIFY(qAlpha(image.pixel(8, 8)) > 128);
    }
    QVERIFY(pictures > 0);
    // No picture may exist past the last empty entry: with three empty entries, btag.132.png must
    // be absent.
    QVERIFY(!QFile::exists(dataFile(QStringLiteral("btag.%1.png").arg(129 + pictures))));
}

void TestTableData::words()
{
    const QList<QByteArray> texts = decodedStrings("word");
    QVERIFY(texts.size() > 10);
    for (qsizetype i = 1; i < texts.size(); ++i) {
        // Each entry after the header must be exactly two non-empty parts split by one tab.
        const QList<QByteArray> parts = texts[i].split('\t');
        QCOMPARE(parts.size(), 2);
        QVERIFY(!parts[0].isEmpty() && !parts[1].isEmpty());
        QVERIFY(!QString::fromUtf8(parts[0]).contains(QChar::ReplacementCharacter));
    }
}

void TestTableData::wizardQuestions()
{
    QList<QString> texts;
    for (const QByteArray &t : decodedStrings("wizd"))
        texts << QString::fromUtf8(TextEnco::gEncText(t, "Shift-JIS", "UTF-8"));
    QVERIFY(texts.size() > 2);
    QCOMPARE(texts[0], QStringLiteral("wizd"));
    // at walks a flat list: a question count, then per question its text ending in "？" and a
    // choice count, then per choice a label and a text ending in "。". One question with two
    // choices gives the header, "1", the question, "2" and four choice strings, eight entries in
    // all, so at ends at 8.
    qsizetype at = 1;
    const int questions = texts[at++].toInt();
    QVERIFY(questions > 0);
    for (int q = 0; q < questions; ++q) {
        // Checked before each pair of reads so that both at and at + 1 stay inside the list.
        QVERIFY(at + 1 < texts.size());
        QVERIFY(texts[at++].endsWith(QStringLiteral("？")));
        const int choices = texts[at++].toInt();
        QVERIFY(choices > 0);
        for (int c = 0; c < choices; ++c) {
            QVERIFY(at + 1 < texts.size());
            QVERIFY(!texts[at++].isEmpty());
            QVERIFY(texts[at++].endsWith(QStringLiteral("。")));
        }
    }
    // Nothing may follow the last choice.
    QCOMPARE(at, texts.size());
}

void TestTableData::anniversaries()
{
    BinaryStream in = BinaryStream::fromFile(dataFile("anniversaryDB"));
    QVERIFY(!in.readPString().isEmpty());
    QList<QByteArray> days;
    // dayText only reaches the first 366 of the 397 blocks read here; all of them are read so the
    // rule count that follows lines up.
    for (int i = 0; i < 397; ++i)
        days << in.readBlock();
    const qint32 rules = in.readInt32();
    QVERIFY(rules > 0);
    QList<QByteArray> ruleTexts;
    for (qint32 i = 0; i < rules; ++i)
        ruleTexts << in.readBlock();
    QVERIFY(in.ok());
    QVERIFY(in.atEnd());

    QCOMPARE(dayText(days, 6, 10), QByteArray("時の記念日\r"));
    QCOMPARE(dayText(days, 12, 1), QByteArray("映画の日\r世界エイズデー\r"));
    QVERIFY(ruleTexts.contains(QByteArray("0520\t母の日\r")));
    QVERIFY(ruleTexts.contains(QByteArray("0630\t父の日\r")));
    for (const QByteArray &rule : ruleTexts)
        QVERIFY(QRegularExpression("^\\d\\d[1-5][0-6]\t.+\r$").match(QString::fromUtf8(rule)).hasMatch());
}

void TestTableData::eventTables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("part");
    QTest::newRow("historyDB") << "historyDB" << QDate(2000, 3, 11) << "東日本大震災";
    // An empty part means the day's block must be empty; 1 March is the slot right after 29
    // February.
    QTest::newRow("historyDB, leap day neighbour") << "historyDB" << QDate(2000, 3, 1) << "";
    QTest::newRow("foreignDB") << "foreignDB" << QDate(2000, 7, 20) << "アポロ11号";
}

void TestTableData::eventTables()
{
    QFETCH(QString, name);
    QFETCH(QDate, date);
    QFETCH(QString, part);
    BinaryStream in = BinaryStream::fromFile(dataFile(name));
    QVERIFY(!in.readPString().isEmpty());
    QList<QByteArray> days;
    for (int i = 0; i < 366; ++i)
        days << in.readBlock();
    QVERIFY(in.ok());
    QVERIFY(in.atEnd());
    const QString text = QString::fromUtf8(dayText(days, date.month(), date.day()));
    if (part.isEmpty())
        QVERIFY(text.isEmpty());
    else
        QVERIFY2(text.contains(part) && text.endsWith('\r'), qPrintable(text));
}

void TestTableData::timeZones()
{
    QFile file(dataFile("reference/tzone"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Empty lines are dropped and lines starting with // skipped; every other line needs four
    // comma-separated fields: a name, an offset from -12 to 14, a period or nothing, and a flag.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const QRegularExpression part("^(\\d{1,2})/([1-5]|l)/([0-6])$");
    int zones = 0;
    for (const QString &line : lines) {
        if (line.startsWith("//"))
            continue;
        const QStringList f = line.split(',');
        QCOMPARE(f.size(), 4);
        QVERIFY(!f[0].isEmpty());
        bool ok = false;
        const int offset = f[1].toInt(&ok);
        QVERIFY(ok && offset >= -12 && offset <= 14);
        // The first zone line must be 日本 with offset 9.
        if (zones++ == 0)
            QCOMPARE(f[0] + "," + f[1], QStringLiteral("日本,9"));
        // With no period the flag must be 0; with a period it must be 1.
        if (f[2].isEmpty()) {
            QCOMPARE(f[3], QStringLiteral("0"));
            continue;
        }
        // A period is start-end, each part a one- or two-digit month, a value 1–5 or l, and a
        // value 0–6: "3/2/0-11/1/0" passes, while "10/1/0-3/5/0" fails the month order below.
        const QStringList startEnd = f[2].split('-');
        QCOMPARE(startEnd.size(), 2);
        const auto start = part.match(startEnd[0]);
        const auto end = part.match(startEnd[1]);
        QVERIFY(start.hasMatch() && end.hasMatch());
        // Periods that run over the turn of the year are not read as daylight time.
        QVERIFY(start.captured(1).toInt() < end.captured(1).toInt());
        QCOMPARE(f[3], QStringLiteral("1"));
    }
    // More than ten zone lines are required.
    QVERIFY(zones > 10);
}

QTEST_GUILESS_MAIN(TestTableData)
#include "tst_tabledata.moc"
