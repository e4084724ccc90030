/*
 * Runs the program's own loaders on the generated data files and checks a few known values in
 * their results, so that the loaders and the files agree. Each test sets up its own home, and the
 * files are found through the same environment variable as in the calendar test.
 */
#include "services/DataFiles.h"
#include "services/ExplFile.h"
#include "shared/Globals.h"
#include "shared/GlobalsDayFlag.h"

#include "TestHome.h"

#include <QtTest>

// The program's own start-up loaders read the generated data files whole.
class TestDataLoading : public QObject
{
    Q_OBJECT

private slots:
    void daysAndAlmanac();
    void dayTables();
    void explanationFile();
};

namespace {

QString dataFile(const char *name)
{
    return qEnvironmentVariable("QUORVANE_DATA_DIR") + "/" + QLatin1String(name);
}

qint32 word(const Globals::DayFlagTable &table, int year, int month, int day)
{
    // The table's first row is 1995, and each year has 31 slots per month, as in the days file.
    return table[year - 1995][(month - 1) * 31 + day - 1];
}

} // namespace

void TestDataLoading::daysAndAlmanac()
{
    TestHome home;
    auto table = std::make_unique<Globals::DayFlagTable>();
    // The table starts zeroed, so every bit in it comes from the two loaders.
    for (auto &row : *table)
        row.fill(0);
    DataFiles::openDays(dataFile("days"), *table);
    QString version;
    // The list starts with one placeholder, so after the 31 loaded names an almanac field value n
    // indexes names[n] directly.
    QStringList names{"なし"};
    QVERIFY(DataFiles::openADB(dataFile("almanacDB"), version, names, *table));
    QVERIFY(!version.isEmpty());
    QCOMPARE(names.size(), 32);
    QCOMPARE(names.first(), QStringLiteral("なし"));

    // These read the same fields the calendar test reads with shifts: holiday at bit 16, weekday
    // at 11, almanac item at 21, and month start, month number and leap flag at 0, 6 and 10.
    QCOMPARE(Globals::gBitR(word(*table, 2019, 8, 12), 16, 5), 16);
    QCOMPARE(Globals::gBitR(word(*table, 2015, 9, 22), 16, 5), 7);
    QCOMPARE(Globals::gBitR(word(*table, 2019, 8, 12), 11, 3), 1);
    const qint32 solstice = word(*table, 2019, 12, 22);
    QCOMPARE(names.value(Globals::gBitR(solstice, 21, 5)), QStringLiteral("冬至"));
    const qint32 newYear = word(*table, 2019, 2, 5);
    QCOMPARE(Globals::gBitR(newYear, 0, 6), 1);
    QCOMPARE(Globals::gBitR(newYear, 6, 4), 1);
    QCOMPARE(Globals::gBitR(newYear, 10, 1), 0);
}

void TestDataLoading::dayTables()
{
    TestHome home;
    QString version;
    // One extra entry plus subspan(1) keeps index 0 unused, so the loader's entries land at
    // positions 1 and up.
    QList<QString> days(DataFiles::kNdbDays + 1);
    QStringList rules;
    QVERIFY(DataFiles::openNDB(dataFile("anniversaryDB"), version, std::span(days).subspan(1), rules));
    QVERIFY(!rules.isEmpty());
    QVERIFY(std::any_of(days.begin(), days.end(), [](const QString &t) { return t.contains("時の記念日"); }));
    for (const char *name : {"historyDB", "foreignDB"}) {
        QList<QString> events(DataFiles::kEventDays + 1);
        QVERIFY(DataFiles::openEventDB(dataFile(name), version, std::span(events).subspan(1)));
        // More than 20 filled entries counts as loaded.
        QVERIFY(std::count_if(events.begin(), events.end(), [](const QString &t) { return !t.isEmpty(); }) > 20);
    }
}

void TestDataLoading::explanationFile()
{
    QFile file(dataFile("expl"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // parse takes the whole file's bytes and returns nothing when they cannot be parsed.
    const std::optional<ExplFile::Content> content = ExplFile::parse(file.readAll());
    QVERIFY(content.has_value());
    QVERIFY(!content->joke);
    QVERIFY(content->frames.size() >= 5);
    // The first frame must be 100 by 100; help needs more than 86 entries, with entry 57 filled.
    QCOMPARE(content->frames.first().size(), QSize(100, 100));
    QVERIFY(content->help.size() > 86);
    QVERIFY(!content->help.at(57).isEmpty());
    QVERIFY(!content->title.isEmpty());
}

QTEST_MAIN(TestDataLoading)
#include "tst_dataloading.moc"
