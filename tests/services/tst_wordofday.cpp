/*
 * Tests WordOfDay::openWord, which returns one line of an encoded word file and records the choice
 * in m_pref: 34 to 36 as year, month and day, and 37 as the 1-based word number. On the same date
 * a stored number inside 1..count is reused. Another date, or a stored number outside that range,
 * triggers a new random choice. A missing or wordless file gives a fixed greeting, and afterwards
 * pref[34] is 0.
 */
#include "services/WordOfDay.h"

#include "platform/BinaryStream.h"
#include "TestHome.h"
#include "util/Enigma.h"

#include <QtTest>

class TestWordOfDay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sameWordAllDay();
    void newDayChoosesAgain();
    void storedNumberBeyondFile_data();
    void storedNumberBeyondFile();
    void choiceStaysInRange();
    void noWords_data();
    void noWords();
    void parts();

private:
    TestHome m_home;
    QString m_path = m_home.file("word");
    // Members are initialised in declaration order, so m_path can use m_home.
    QList<qint32> m_pref = QList<qint32>(101);
};

namespace {

// A header text is followed by count lines "言葉i\t作者i" for i from 1, so a returned line tells which
// number was chosen.
QByteArray wordFile(int count)
{
    BinaryStream out;
    out.writePString(Enigma::Encode("word", "9j"));
    for (int i = 1; i <= count; ++i)
        out.writePString(Enigma::Encode(QStringLiteral("言葉%1\t作者%1").arg(i).toUtf8(), "9j"));
    return out.data();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A fixed date keeps the stored-date checks independent of the real clock.
const QDate kToday(2026, 12, 13);

} // namespace

void TestWordOfDay::init()
{
    QFile::remove(m_path);
    m_pref = QList<qint32>(101);
}

void TestWordOfDay::sameWordAllDay()
{
    writeFile(m_path, wordFile(50));
    const QString first = WordOfDay::openWord(m_path, m_pref, kToday);
    QVERIFY(first.startsWith(QStringLiteral("言葉")));
    QCOMPARE((QList<qint32>{m_pref[34], m_pref[35], m_pref[36]}), (QList<qint32>{2026, 12, 13}));
    // 37 must name the line that was returned.
    QCOMPARE(first, QStringLiteral("言葉%1\t作者%1").arg(m_pref[37]));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(WordOfDay::openWord(m_path, m_pref, kToday), first);
}

void TestWordOfDay::newDayChoosesAgain()
{
    writeFile(m_path, wordFile(1000));
    m_pref[34] = 2026;
    m_pref[35] = 12;
    m_pref[36] = 12;
    m_pref[37] = 0; // not a word number: a new choice is made even on the same day
    QSet<qint32> chosen;
    for (int i = 0; i < 20; ++i) {
        // Setting the day back to 12 each round forces a new choice. Twenty draws from 1000 words
        // will almost surely differ at least once.
        m_pref[36] = 12;
        WordOfDay::openWord(m_path, m_pref, kToday);
        QCOMPARE(m_pref[36], 13);
        chosen << m_pref[37];
    }
    QVERIFY(chosen.size() > 1);
}

void TestWordOfDay::storedNumberBeyondFile_data()
{
    QTest::addColumn<qint32>("stored");
    QTest::newRow("beyond") << 6;
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -3;
}

void TestWordOfDay::storedNumberBeyondFile()
{
    QFETCH(qint32, stored);
    writeFile(m_path, wordFile(5));
    m_pref[34] = 2026;
    m_pref[35] = 12;
    m_pref[36] = 13;
    m_pref[37] = stored;
    const QString word = WordOfDay::openWord(m_path, m_pref, kToday);
    // 6, 0 and -3 are all outside 1..5, so a stored number is not reused even though the date
    // matches.
    QVERIFY(m_pref[37] >= 1 && m_pref[37] <= 5);
    QCOMPARE(word, QStringLiteral("言葉%1\t作者%1").arg(m_pref[37]));
}

void TestWordOfDay::choiceStaysInRange()
{
    writeFile(m_path, wordFile(5));
    QSet<qint32> chosen;
    for (int i = 0; i < 200; ++i) {
        // Clearing the year breaks the date match each round. 200 draws from 5 words should reach
        // all 5.
        m_pref[34] = 0;
        WordOfDay::openWord(m_path, m_pref, kToday);
        QVERIFY(m_pref[37] >= 1 && m_pref[37] <= 5);
        chosen << m_pref[37];
    }
    QCOMPARE(chosen.size(), 5);
}

void TestWordOfDay::noWords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("header only") << wordFile(0) << true;
    QTest::newRow("empty file") << QByteArray() << true;
}

void TestWordOfDay::noWords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    if (exists)
        writeFile(m_path, bytes);
    // The stored 1 is ignored because there is no word to return.
    m_pref[37] = 1;
    QCOMPARE(WordOfDay::openWord(m_path, m_pref, kToday), QStringLiteral("ようこそQuorvaneへ..."));
    QCOMPARE(m_pref[34], 0);
}

void TestWordOfDay::parts()
{
    // Text is the part before the first tab, and author is the part between the first and second
    // tabs. Without a tab, author is empty.
    QCOMPARE(WordOfDay::text(QStringLiteral("a\tb\tc")), QStringLiteral("a"));
    QCOMPARE(WordOfDay::author(QStringLiteral("a\tb\tc")), QStringLiteral("b"));
    QCOMPARE(WordOfDay::text(QStringLiteral("no tab")), QStringLiteral("no tab"));
    QCOMPARE(WordOfDay::author(QStringLiteral("no tab")), QString());
}

QTEST_GUILESS_MAIN(TestWordOfDay)
#include "tst_wordofday.moc"
