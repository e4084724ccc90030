/*
 * Reads the generated "days" file into 25 years of 372 words each (twelve 31-slot months, unused
 * slots zero), and "almanacDB" into a version and a list of items. Both are read once in
 * initTestCase, and every test checks those copies. Tests read a day's word with shifts: bits 0–5
 * equal 1 on an old-calendar month's first day, bits 6–9 give that month's number and bit 10 its
 * leap flag. Bits 11–13 hold the weekday, 16–20 the holiday number and 21–25 the almanac item on
 * that day.
 */
#include "platform/BinaryStream.h"

#include "TestHome.h"

#include <QtTest>

// Checks the generated calendar files "days" and "almanacDB" against facts
// written down here from published calendars, independently of the generator.
class TestCalendarData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void daysLayoutAndWeekdays();
    void holidaysOfWholeYears_data();
    void holidaysOfWholeYears();
    void holidaysOfSingleDays_data();
    void holidaysOfSingleDays();
    void equinoxHolidays();
    void leapMonths();
    void oldCalendarNewYear();
    void oldMonthsHaveLunarLengths();
    void almanacLayout();
    void almanacDays_data();
    void almanacDays();
    void almanacFieldsMatchDays();

private:
    // The word of date d; d must lie in 1995–2019.
    quint32 word(const QDate &d) const;
    int holiday(const QDate &d) const { return int((word(d) >> 16) & 0x1F); }
    // Example: 12 August gives 7 * 31 + 11 = 228, and 30 February gives 60, a slot no date uses.
    static int slot(const QDate &d) { return (d.month() - 1) * 31 + d.day() - 1; }

    // One almanac entry: its month, and its day in that month for each year, indexed from 1995.
    struct Item
    {
        QString name;
        int month = 0;
        QList<int> days;
    };
    QList<quint32> m_words;
    QString m_version;
    QList<Item> m_items;
};

namespace {

// The years both files cover; index 0 of every per-year list is 1995.
constexpr int kFirstYear = 1995;
constexpr int kLastYear = 2019;
constexpr int kYears = kLastYear - kFirstYear + 1;

QString dataFile(const char *name)
{
    // A path in the folder the environment variable names; when it is unset, this reads from "/" +
    // name.
    return qEnvironmentVariable("QUORVANE_DATA_DIR") + "/" + QLatin1String(name);
}

} // namespace

void TestCalendarData::initTestCase()
{
    // The home lasts only while the files are read and ends with this function.
    TestHome home;
    BinaryStream days = BinaryStream::fromFile(dataFile("days"));
    QVERIFY(days.ok());
    // 25 years * 372 slots * 4 bytes = 37200 bytes; any other size fails here.
    QCOMPARE(days.bytesLeft(), qint64(kYears) * 372 * 4);
    while (!days.atEnd())
        m_words.append(days.readUInt32());

    BinaryStream adb = BinaryStream::fromFile(dataFile("almanacDB"));
    QVERIFY(adb.ok());
    m_version = QString::fromUtf8(adb.readPString());
    // Records are read until the end or until a read fails, and the check after the loop fails the
    // test when a read did.
    while (adb.ok() && !adb.atEnd()) {
        Item item;
        item.name = QString::fromUtf8(adb.readPString());
        // A record is a name, a month, then one day per year.
        item.month = adb.readInt16();
        for (int i = 0; i < kYears; ++i)
            item.days.append(adb.readInt16());
        m_items.append(item);
    }
    QVERIFY(adb.ok());
}

quint32 TestCalendarData::word(const QDate &d) const
{
    // Example: 12 August 2019 is word 24 * 372 + 228 = 9156.
    return m_words.at((d.year() - kFirstYear) * 372 + slot(d));
}

void TestCalendarData::daysLayoutAndWeekdays()
{
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        for (int s = 0; s < 372; ++s) {
            // Slot s maps back to month s / 31 + 1 and day s % 31 + 1, so slots that name no date,
            // such as 31 April, must hold 0.
            const QDate d(year, s / 31 + 1, s % 31 + 1);
            const quint32 w = m_words.at((year - kFirstYear) * 372 + s);
            if (!d.isValid()) {
                QCOMPARE(w, 0u);
                continue;
            }
            // dayOfWeek gives 1 for Monday through 7 for Sunday; % 7 turns Sunday into 0, so the
            // field counts from Sunday.
            QCOMPARE(int((w >> 11) & 7), d.dayOfWeek() % 7);
            // Bits 26 and up are unused and must be zero.
            QCOMPARE(w >> 26, 0u);
        }
    }
    QCOMPARE(int((word(QDate(2019, 8, 12)) >> 11) & 7), 1); // a Monday
}

void TestCalendarData::holidaysOfWholeYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("expected");
    // Each entry is MMdd:holiday number, in date order; 16 is the number the single-day rows give
    // substitute days.
    QTest::newRow("1996") << 1996
        << QStringList{"0101:1", "0115:2", "0211:3", "0212:16", "0320:4", "0429:5", "0503:6", "0504:7",
                       "0505:8", "0506:16", "0720:9", "0915:10", "0916:16", "0923:11", "1010:12", "1103:13",
                       "1104:16", "1123:14", "1223:15"};
    QTest::newRow("2007") << 2007
        << QStringList{"0101:1", "0108:2", "0211:3", "0212:16", "0321:4", "0429:17", "0430:16", "0503:6",
                       "0504:18", "0505:8", "0716:9", "0917:10", "0923:11", "0924:16", "1008:12", "1103:13",
                       "1123:14", "1223:15", "1224:16"};
    QTest::newRow("2019") << 2019
        << QStringList{"0101:1", "0114:2", "0211:3", "0321:4", "0429:17", "0430:7", "0501:7", "0502:7",
                       "0503:6", "0504:18", "0505:8", "0506:16", "0715:9", "0811:19", "0812:16", "0916:10",
                       "0923:11", "1014:12", "1022:7", "1103:13", "1104:16", "1123:14"};
}

void TestCalendarData::holidaysOfWholeYears()
{
    QFETCH(int, year);
    QFETCH(QStringList, expected);
    QStringList found;
    // The loop ends when addDays moves past 31 December into the next year.
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
        if (holiday(d) != 0)
            found << d.toString("MMdd") + ":" + QString::number(holiday(d));
    }
    // A missing, extra or renumbered holiday shows up as a list mismatch.
    QCOMPARE(found, expected);
}

void TestCalendarData::holidaysOfSingleDays_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("number");
    // Each row gives a date and the holiday number its word must carry; 0 means no holiday.
    QTest::newRow("new year on Sunday, 1995") << QDate(1995, 1, 2) << 16;
    QTest::newRow("coming of age on Sunday, 1995") << QDate(1995, 1, 16) << 16;
    QTest::newRow("sea day not yet, 1995") << QDate(1995, 7, 20) << 0;
    QTest::newRow("May 4 on Sunday, old law") << QDate(1997, 5, 4) << 0;
    QTest::newRow("May 4 after Sunday, old law") << QDate(1998, 5, 4) << 16;
    QTest::newRow("coming of age, Monday rule") << QDate(2000, 1, 10) << 2;
    QTest::newRow("sports day, Monday rule") << QDate(2000, 10, 9) << 12;
    QTest::newRow("old sports day date, 2000") << QDate(2000, 10, 10) << 0;
    QTest::newRow("sea day, Monday rule") << QDate(2003, 7, 21) << 9;
    QTest::newRow("aged day, Monday rule") << QDate(2003, 9, 15) << 10;
    QTest::newRow("May 4 between holidays, 2006") << QDate(2006, 5, 4) << 7;
    QTest::newRow("substitute moves past holidays") << QDate(2008, 5, 6) << 16;
    QTest::newRow("silver week 2009") << QDate(2009, 9, 22) << 7;
    QTest::newRow("silver week 2015") << QDate(2015, 9, 22) << 7;
    QTest::newRow("mountain day 2016") << QDate(2016, 8, 11) << 19;
    QTest::newRow("mountain day not yet, 2015") << QDate(2015, 8, 11) << 0;
    QTest::newRow("emperor's birthday 2018") << QDate(2018, 12, 23) << 15;
    QTest::newRow("no emperor's birthday 2019") << QDate(2019, 12, 23) << 0;
    QTest::newRow("autumn equinox 2012") << QDate(2012, 9, 22) << 11;
}

void TestCalendarData::holidaysOfSingleDays()
{
    QFETCH(QDate, date);
    QFETCH(int, number);
    QCOMPARE(holiday(date), number);
}

void TestCalendarData::equinoxHolidays()
{
    // Day of March and of September of the equinox holidays, 1995 to 2019.
    const int spring[kYears] = {21, 20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21, 21,
                                20, 20, 21, 21, 20, 20, 21, 21, 20, 20, 21, 21};
    const int autumn[kYears] = {23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
                                23, 23, 23, 23, 22, 23, 23, 23, 22, 23, 23, 23};
    // Index i is year 1995 + i; 4 and 11 are the spring and autumn equinox numbers, as in the
    // whole-year rows.
    for (int i = 0; i < kYears; ++i) {
        QCOMPARE(holiday(QDate(kFirstYear + i, 3, spring[i])), 4);
        QCOMPARE(holiday(QDate(kFirstYear + i, 9, autumn[i])), 11);
    }
}

void TestCalendarData::leapMonths()
{
    // Year -> leap month of the old calendar; other years have none.
    const QMap<int, int> expected{{1995, 8}, {1998, 5}, {2001, 4}, {2004, 2}, {2006, 7},
                                  {2009, 5}, {2012, 3}, {2014, 9}, {2017, 5}};
    QMap<int, int> found;
    for (QDate d(kFirstYear, 1, 1); d.year() <= kLastYear; d = d.addDays(1)) {
        const quint32 w = word(d);
        // A leap month is found by its first day, where bits 0–5 equal 1 and bit 10 is set; the
        // month number of that start is recorded.
        if ((w & 0x3F) == 1 && (w >> 10 & 1)) {
            // A second leap month in one year fails the test and names the date.
            QVERIFY2(!found.contains(d.year()), qPrintable(d.toString(Qt::ISODate)));
            found.insert(d.year(), int(w >> 6 & 0xF));
        }
    }
    QCOMPARE(found, expected);
}

void TestCalendarData::oldCalendarNewYear()
{
    const QList<QDate> newYears{
        {1995, 1, 31}, {1996, 2, 19}, {1997, 2, 8},  {1998, 1, 28}, {1999, 2, 16}, {2000, 2, 5},  {2001, 1, 24},
        {2002, 2, 12}, {2003, 2, 1},  {2004, 1, 22}, {2005, 2, 9},  {2006, 1, 29}, {2007, 2, 18}, {2008, 2, 7},
        {2009, 1, 26}, {2010, 2, 14}, {2011, 2, 3},  {2012, 1, 23}, {2013, 2, 10}, {2014, 1, 31}, {2015, 2, 19},
        {2016, 2, 8},  {2017, 1, 28}, {2018, 2, 16}, {2019, 2, 5}};
    QList<QDate> found;
    for (QDate d(kFirstYear, 1, 1); d.year() <= kLastYear; d = d.addDays(1)) {
        const quint32 w = word(d);
        // Old-calendar New Year is the first day of month 1 when that month is not a leap month.
        if ((w & 0x3F) == 1 && (w >> 6 & 0xF) == 1 && !(w >> 10 & 1))
            found << d;
    }
    // Compared as lists, so order and count matter: exactly one per year.
    QCOMPARE(found, newYears);
}

void TestCalendarData::oldMonthsHaveLunarLengths()
{
    QDate previous;
    int previousNumber = 0;
    for (QDate d(kFirstYear, 1, 1); d.year() <= kLastYear; d = d.addDays(1)) {
        const quint32 w = word(d);
        // Only month starts are looked at.
        if ((w & 0x3F) != 1)
            continue;
        const int number = int(w >> 6 & 0xF);
        const bool leap = w >> 10 & 1;
        QVERIFY(number >= 1 && number <= 12);
        // The first start in 1995 has no predecessor, so only its number range is checked.
        if (previous.isValid()) {
            // Days since the previous month start, which is the previous month's length.
            const qint64 length = previous.daysTo(d);
            QVERIFY2(length == 29 || length == 30, qPrintable(d.toString(Qt::ISODate)));
            // After a leap month start the number repeats; otherwise it advances, with 12 wrapping
            // to 12 % 12 + 1 = 1.
            QCOMPARE(number, leap ? previousNumber : previousNumber % 12 + 1);
        }
        previous = d;
        previousNumber = number;
    }
}

void TestCalendarData::almanacLayout()
{
    QVERIFY(!m_version.isEmpty());
    // 31 items; the loading test's name list adds one placeholder in front, making 32.
    QCOMPARE(m_items.size(), 31);
    for (const Item &item : m_items) {
        QVERIFY(!item.name.isEmpty());
        QVERIFY(item.month >= 1 && item.month <= 12);
        // Each item's day must be a real date in every year, so no 31 in a 30-day month.
        for (int year = kFirstYear; year <= kLastYear; ++year)
            QVERIFY(QDate(year, item.month, item.days[year - kFirstYear]).isValid());
    }
    QCOMPARE(m_items.first().name, QStringLiteral("小寒"));
    QCOMPARE(m_items.last().name, QStringLiteral("冬至"));
}

void TestCalendarData::almanacDays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");
    QTest::newRow("winter solstice 2012") << "冬至" << QDate(2012, 12, 21);
    QTest::newRow("winter solstice 2016") << "冬至" << QDate(2016, 12, 21);
    QTest::newRow("winter solstice 2019") << "冬至" << QDate(2019, 12, 22);
    QTest::newRow("summer solstice 2018") << "夏至" << QDate(2018, 6, 21);
    QTest::newRow("summer solstice 2019") << "夏至" << QDate(2019, 6, 22);
    QTest::newRow("spring equinox 2016") << "春分" << QDate(2016, 3, 20);
    QTest::newRow("autumn equinox 2012") << "秋分" << QDate(2012, 9, 22);
    QTest::newRow("start of spring 1995") << "立春" << QDate(1995, 2, 4);
    QTest::newRow("start of spring 2019") << "立春" << QDate(2019, 2, 4);
    QTest::newRow("eve of spring 2007") << "節分" << QDate(2007, 2, 3);
    QTest::newRow("88th night, leap year") << "八十八夜" << QDate(2016, 5, 1);
    QTest::newRow("88th night, common year") << "八十八夜" << QDate(2017, 5, 2);
}

void TestCalendarData::almanacDays()
{
    QFETCH(QString, name);
    QFETCH(QDate, date);
    // Items are found by name, and the first with that name wins.
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const Item &i) { return i.name == name; });
    QVERIFY(it != m_items.end());
    QCOMPARE(it->month, date.month());
    // days is indexed by years since 1995.
    QCOMPARE(it->days[date.year() - kFirstYear], date.day());
}

void TestCalendarData::almanacFieldsMatchDays()
{
    // Every item keeps its own day, so no item hides another when loaded.
    for (int year = kFirstYear; year <= kLastYear; ++year) {
        // Slots are unique within a year, so a repeated slot means two items fell on one day.
        QSet<int> taken;
        for (int n = 0; n < m_items.size(); ++n) {
            const QDate d(year, m_items[n].month, m_items[n].days[year - kFirstYear]);
            QVERIFY(!taken.contains(slot(d)));
            taken.insert(slot(d));
            // Bits 21–25 hold the item's position in the file plus one, leaving 0 for days without
            // an item; five bits fit up to 31 items.
            QCOMPARE(int(word(d) >> 21 & 0x1F), n + 1);
        }
        int marked = 0;
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
            marked += (word(d) >> 21 & 0x1F) != 0;
        // Counting every marked day of the year catches marks on days no item names.
        QCOMPARE(marked, m_items.size());
    }
}

QTEST_GUILESS_MAIN(TestCalendarData)
#include "tst_calendardata.moc"
