/*
 * Checks that the data files the build produces load without complaint through the application's
 * own loaders. `init` gives each test a fresh `TestHome`, resets the globals and loads preferences
 * and resources. It stops at once when the "days" file is missing from the data folder. Each test
 * then calls one loader and inspects the global tables and flags it fills, or reads a file
 * directly (the wizard questions, the movie).
 */
#include "dialogs/DaysWizardFile.h"
#include "dialogs/MovieDlg.h"
#include "services/DataFiles.h"
#include "services/ExplFile.h"
#include "services/MessageTable.h"
#include "services/PrefStore.h"
#include "services/WordOfDay.h"

#include "platform/AppPaths.h"
#include "ScriptedUi.h"
#include "shared/Globals.h"
#include "shared/GlobalsFiles.h"
#include "TestHome.h"

#include <QtTest>

// The data files that the build generates load without complaint.
class TestShippedData : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dayFlags();
    void categoriesAndTags();
    void tables();
    void word();
    void explanation();
    void diaryWizardQuestions();
    void birthdayMovie();

private:
    std::unique_ptr<TestHome> m_home;
};

namespace {

// Passes its arguments straight to `gBitR`, in the order the checks below use.
qint32 field(qint32 word, int first, int width)
{
    return Globals::gBitR(word, first, width);
}

} // namespace

void TestShippedData::init()
{
    m_home = std::make_unique<TestHome>();
    Globals::resetState();
    PrefStore::InitPref();
    MessageTable::InitRscs();
    // Without the data folder every later check would fail for that one reason, so it is named
    // here.
    QVERIFY2(QFileInfo(Globals::gGetDataFolder(QStringLiteral("days"))).isFile(), "the build's data folder");
}

void TestShippedData::dayFlags()
{
    DataFiles::OpenDays();
    DataFiles::OpenADB();
    QVERIFY(Globals::gADBflg);
    QVERIFY(Globals::gADB.size() > 1 && Globals::gADB.size() <= 32);
    QCOMPARE(Globals::gADB.first(), QStringLiteral("なし"));
    // 1 January 2000 was a Saturday, and this field gives 6 for it.
    QCOMPARE(field(Globals::gDayWord(2000, 1, 1), 11, 3), 6); // a Saturday
    QCOMPARE(field(Globals::gDayWord(2019, 1, 1), 16, 5), 1); // 元日
    QCOMPARE(field(Globals::gDayWord(2019, 8, 12), 16, 5), 16);
    int almanacDays = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 28; ++day)
            almanacDays += field(Globals::gDayWord(2010, month, day), 21, 5) != 0;
    }
    // Counts the days 1 to 28 of each month of 2010, 336 days in all, that have a non-zero value
    // in bits 21 to 25; at least 24 of them must.
    QVERIFY(almanacDays >= 24);
}

void TestShippedData::categoriesAndTags()
{
    DataFiles::OpenCkid();
    QVERIFY(Globals::gPrefS2.size() > 1);
    // The count in `gPref[30]` is one less than the number of names, leaving the last name out of
    // it.
    QCOMPARE(Globals::gPref[30], Globals::gPrefS2.size() - 1); // the last name is a spare
    for (const QString &name : Globals::gPrefS2)
        QVERIFY(!name.isEmpty());
    DataFiles::OpenBtag();
    QVERIFY(Globals::gTagFlg);
    int pictures = 0;
    for (const Globals::Tag &tag : Globals::gTag) {
        QVERIFY(tag.kind == QLatin1String("text") || tag.kind == QLatin1String("pict"));
        if (tag.kind == QLatin1String("pict")) {
            QVERIFY(!tag.pict.isNull());
            ++pictures;
        }
    }
    QVERIFY(pictures > 0);
}

void TestShippedData::tables()
{
    DataFiles::OpenNDB();
    DataFiles::OpenHDB();
    DataFiles::OpenFDB();
    QVERIFY(Globals::gNDBflg);
    QVERIFY(Globals::gHDBflg);
    QVERIFY(Globals::gFDBflg);
    // Exact sizes: any change to these tables must change these numbers too.
    QCOMPARE(Globals::gNDB.size(), 398);
    QCOMPARE(Globals::gHDB.size(), 367);
    for (int i = 0; i <= 3; ++i)
        QVERIFY(Globals::gDBver[i] != QStringLiteral("不明"));
}

void TestShippedData::word()
{
    // A fixed date, so the entry looked up is the same on every run.
    Globals::gYY = 2026;
    Globals::gMM = 12;
    Globals::gDD = 13;
    const QString entry = WordOfDay::OpenWord();
    QVERIFY(entry != WordOfDay::welcome());
    QVERIFY(!WordOfDay::text(entry).isEmpty());
    QVERIFY(!WordOfDay::author(entry).isEmpty());
}

void TestShippedData::explanation()
{
    // Collects the messages shown while it lives; the explanation file must load without producing
    // any.
    ScriptedUi ui;
    ExplFile::OpenExpl();
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(Globals::gExpl);
    QVERIFY(!Globals::gAPic.value(0).isNull());
    QVERIFY(!Globals::gHelp.value(0).isEmpty() || !Globals::gHelp.value(1).isEmpty());
}

void TestShippedData::diaryWizardQuestions()
{
    const auto questions = DaysWizardFile::read(Globals::gGetDataFolder(QStringLiteral("wizd")));
    QVERIFY(questions);
    QVERIFY(!questions->isEmpty());
    bool japanese = false;
    for (const DaysWizardFile::Question &question : *questions) {
        QVERIFY(!question.quest.isEmpty());
        QVERIFY(!question.choices.isEmpty());
        for (const DaysWizardFile::Choice &choice : question.choices) {
            QVERIFY(!choice.disp.isEmpty());
            QVERIFY(!choice.ans.isEmpty());
            QVERIFY(!choice.ans.contains(QChar::ReplacementCharacter));
        }
        // Shift-JIS texts arrive as Japanese, not as bytes taken for UTF-8.
        japanese = japanese || question.quest.contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30FF}]")));
    }
    QVERIFY(japanese);
}

void TestShippedData::birthdayMovie()
{
    MovieDlg dialog;
    QVERIFY(dialog.InitApp());
    // More than one frame shows the file was decoded as an animation and is not just a still
    // image.
    QVERIFY(dialog.pMv->frameCount() > 1);
}

QTEST_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
