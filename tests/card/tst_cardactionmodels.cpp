/*
 * Checks three things the card window works with. CardPrintText turns a list of CardPage into the
 * \r-separated text that is printed. CardSettings reads a CardDB's preferences and password into
 * what the settings sheet shows, and applyTo writes them back. RegisteredBoards keeps the list of
 * boards in gPrefS3, with its count in gPref[29]. init gives every test a fresh TestHome, resets
 * the shared globals, and points gPrefS[19] at a folder inside it.
 */
#include "card/CardDB.h"
#include "card/CardPrintText.h"
#include "card/CardSettings.h"
#include "card/RegisteredBoards.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"
#include "util/PasswordVerifier.h"

#include "TestHome.h"

#include <QTextDocument>
#include <QtTest>

using namespace Globals;

namespace {

// The page starts as the one InitPage makes, and then its kind, heading, weekday and body are
// overwritten. The body is stored in the styled form that gStyleGet makes from a plain-text
// document, and each line of it prints as its own line.
CardPage card(qint32 kind, const QString &heading, const QString &body, qint32 year = 2005, qint32 month = 3,
              qint32 day = 14, qint32 weekday = 0)
{
    CardDB db;
    db.InitPage(year, month, day);
    CardPage page = db.pPage.at(0);
    page.insert(CardPage::Kind, kind);
    page.insert(CardPage::Heading, heading);
    page.insert(CardPage::Weekday, weekday);
    QTextDocument doc;
    doc.setPlainText(body);
    page.insert(CardPage::Body, gStyleGet(doc));
    return page;
}

CardPage memo(const QString &heading, bool remind)
{
    // Kind 1 is the kind printed with the reminder mark when Reminder is 1.
    CardPage page = card(1, heading, QStringLiteral("メモ本文"));
    page.insert(CardPage::Reminder, remind ? 1 : 0);
    return page;
}

} // namespace

class TestCardActionModels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void printedText_data();
    void printedText();
    void headLine_data();
    void headLine();
    void settingsShown_data();
    void settingsShown();
    void settingsWritten_data();
    void settingsWritten();
    void settingsShownAsSaved_data();
    void settingsShownAsSaved();
    void registeringBoards();
    void boardNamesMustFitThePreferenceFile_data();
    void boardNamesMustFitThePreferenceFile();
    void editedBoardsReplaceTheList();

private:
    std::unique_ptr<TestHome> m_home;
};

void TestCardActionModels::init()
{
    m_home = std::make_unique<TestHome>();
    resetState();
    // Board paths are kept relative to gPrefS[19], and settingsShownAsSaved saves its document
    // there.
    gPrefS[19] = m_home->makeFolder(QStringLiteral("書類"));
}

// ---------------------------------------------------------------- printing

void TestCardActionModels::printedText_data()
{
    QTest::addColumn<QList<CardPage>>("pages");
    QTest::addColumn<QString>("text");
    // Each block is a head line, the heading and the body lines, each ending in \r. There is one
    // empty line between blocks and none before the first.
    QTest::newRow("one card, no empty line before it")
        << QList<CardPage>{card(0, QStringLiteral("会議"), QStringLiteral("議題"))}
        << QStringLiteral("ページ1  2005-03-14 (月)\r会議\r議題\r");
    // Only kind 0 prints the date and weekday. Kind 1 with Reminder set adds the reminder mark,
    // and kind 2 prints just the page number. An empty body still leaves its line.
    QTest::newRow("three kinds, one empty line between blocks")
        << QList<CardPage>{card(0, QStringLiteral("会議"), QStringLiteral("一行目\n二行目")), memo(QStringLiteral("買物"), true),
                           card(2, QStringLiteral("資料"), QString())}
        << QStringLiteral("ページ1  2005-03-14 (月)\r会議\r一行目\r二行目\r\rページ2  ＊リマインダに表示\r買物\rメモ本文\r\r"
                          "ページ3\r資料\r\r");
    // Kind 7 prints no block but still uses up a number, so the third page is numbered 3, and its
    // place leaves one more empty line.
    QTest::newRow("an unknown kind uses up its number")
        << QList<CardPage>{memo(QStringLiteral("甲"), false), card(7, QStringLiteral("乙"), QString()),
                           memo(QStringLiteral("丙"), false)}
        << QStringLiteral("ページ1\r甲\rメモ本文\r\r\rページ3\r丙\rメモ本文\r");
    QTest::newRow("empty heading and body keep their lines")
        << QList<CardPage>{card(1, QString(), QString())} << QStringLiteral("ページ1\r\r\r");
}

void TestCardActionModels::printedText()
{
    QFETCH(QList<CardPage>, pages);
    QFETCH(QString, text);
    QCOMPARE(CardPrintText::compose(pages), text);
}

void TestCardActionModels::headLine_data()
{
    QTest::addColumn<CardPage>("page");
    QTest::addColumn<QString>("line");
    QTest::newRow("event") << card(0, {}, {}, 2019, 12, 31) << QStringLiteral("ページ4  2019-12-31 (火)");
    // As the row names say, a day over 31 together with a weekday is resolved to a real date when
    // one exists, such as 2012-07-10 for the second Tuesday. When no such date exists, it is shown
    // by name, as the list shows it.
    QTest::newRow("second Tuesday resolved") << card(0, {}, {}, 2012, 7, 34, 2) << QStringLiteral("ページ4  2012-07-10 (火)");
    QTest::newRow("sixth Monday: as the list shows it")
        << card(0, {}, {}, 2012, 7, 38, 1) << QStringLiteral("ページ4  2012-07-第六月曜");
    QTest::newRow("year after the tables") << card(0, {}, {}, 2020, 1, 1) << QStringLiteral("ページ4  2020-01-01 (水)");
    QTest::newRow("memo without the reminder mark") << memo({}, false) << QStringLiteral("ページ4");
    QTest::newRow("link") << card(2, {}, {}) << QStringLiteral("ページ4");
}

void TestCardActionModels::headLine()
{
    QFETCH(CardPage, page);
    QFETCH(QString, line);
    QCOMPARE(CardPrintText::headLine(page, 4), line);
}

// ---------------------------------------------------------------- settings

void TestCardActionModels::settingsShown_data()
{
    QTest::addColumn<qint32>("toolbar");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("passAble");
    QTest::addColumn<bool>("appProtection");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("protectedShown");
    QTest::addColumn<bool>("editable");
    // Toolbar values map to a row and a small flag: 0 and unknown values such as 9 give row 0, 1
    // gives row 0 small, 3 gives row 1 small, and 4 gives row 2.
    QTest::newRow("0") << 0 << "no" << false << false << 0 << false << false << false;
    QTest::newRow("1 small") << 1 << "no" << false << true << 0 << true << false << true;
    // A document shows as protected when passAble is set and its password is not no. The password
    // can be edited when the application protects documents or the document is already protected.
    QTest::newRow("3 icons small") << 3 << "v" << true << false << 1 << true << true << true;
    QTest::newRow("4 captions") << 4 << "no" << false << false << 2 << false << false << false;
    QTest::newRow("9 unknown") << 9 << "no" << false << false << 0 << false << false << false;
    QTest::newRow("new, never saved") << 0 << "" << false << true << 0 << false << false << true;
}

void TestCardActionModels::settingsShown()
{
    QFETCH(qint32, toolbar);
    QFETCH(QString, password);
    QFETCH(bool, passAble);
    QFETCH(bool, appProtection);
    CardDB db;
    db.InitPref();
    db.pPref[6] = toolbar;
    // With index 4 and index 10 set to 1, the settings read as styled and scrambled.
    db.pPref[4] = 1;
    db.pPref[10] = 1;
    db.pPass = password;
    db.pPassAble = passAble;
    const CardSettings s = CardSettings::of(db, appProtection);
    QTEST(s.toolbarRow, "row");
    QTEST(s.smallToolbar, "small");
    QTEST(s.protectedByPassword, "protectedShown");
    QTEST(s.passwordEditable, "editable");
    QVERIFY(s.styled);
    QVERIFY(s.scrambled);
}

void TestCardActionModels::settingsWritten_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("protect");
    QTest::addColumn<qint32>("toolbar");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("password");
    // applyTo writes the row back as toolbar value 0, 1, 3 or 4, and the small flag is dropped for
    // the captions row.
    QTest::newRow("icons and captions") << 0 << false << false << 0 << "old" << "no";
    // Protecting keeps a stored password other than no; otherwise it takes the verifier passed to
    // applyTo. Leaving the document unprotected writes no.
    QTest::newRow("icons and captions small, own password kept") << 0 << true << true << 1 << "old" << "old";
    QTest::newRow("icons small") << 1 << true << false << 3 << "old" << "no";
    QTest::newRow("captions ignore small") << 2 << true << false << 4 << "old" << "no";
    QTest::newRow("protection ticked") << 0 << false << true << 0 << "no" << "verifier";
    QTest::newRow("left without password") << 0 << false << false << 0 << "no" << "no";
}

void TestCardActionModels::settingsWritten()
{
    QFETCH(int, row);
    QFETCH(bool, small);
    QFETCH(bool, protect);
    QFETCH(QString, before);
    CardDB db;
    db.InitPref();
    db.pPass = before;
    CardSettings s;
    s.toolbarRow = row;
    s.smallToolbar = small;
    s.protectedByPassword = protect;
    s.styled = true;
    s.applyTo(db, QStringLiteral("verifier"));
    QTEST(db.pPref[6], "toolbar");
    QTEST(db.pPass, "password");
    // Index 9 follows the protection, and index 10 ends as 0 while scrambled is not set here.
    // Index 4 stays 1 because styled is set, and pChanged marks the document changed.
    QCOMPARE(db.pPref[9], protect ? 1 : 0);
    QCOMPARE(db.pPref[10], 0);
    QCOMPARE(db.pPref[4], 1);
    QVERIFY(db.pChanged);
}

void TestCardActionModels::settingsShownAsSaved_data()
{
    QTest::addColumn<bool>("offered"); // the application password protects documents
    QTest::addColumn<bool>("ticked");  // the box ticked and set before the save
    QTest::addColumn<bool>("protectedShown");
    QTest::newRow("protection offered, left as shown") << true << false << false;
    QTest::newRow("protection offered, ticked") << true << true << true;
    QTest::newRow("no protection offered") << false << false << false;
}

void TestCardActionModels::settingsShownAsSaved()
{
    // A new document shows the protection it is saved with, before its first
    // save as after it.
    QFETCH(bool, offered);
    QFETCH(bool, ticked);
    // The application password is a verifier made from a test password. Without protection,
    // gPrefS[9] is empty and both flags are 0.
    const QString application = offered ? PasswordVerifier::make(QStringLiteral("Sakura2010")) : QString();
    gPrefS[9] = application;
    gPref[18] = offered ? 1 : 0;
    gPref[19] = offered ? 1 : 0;
    CardDB fresh;
    fresh.InitPref();
    fresh.InitPref2();
    fresh.InitPage(2010, 5, 1);
    CardSettings shown = CardSettings::of(fresh, offered);
    if (ticked) {
        shown.protectedByPassword = true;
        // Ticking the box only counts once applyTo has written it into the document. The document
        // must then show the same protection before saving, after reloading, and when read again.
        shown.applyTo(fresh, application);
    }
    QTEST(shown.protectedByPassword, "protectedShown");

    const QString path = gPrefS[19] + QStringLiteral("予定.qzc");
    QVERIFY(fresh.SaveContent(QStringLiteral("new"), path));
    CardDB reopened;
    QCOMPARE(reopened.LoadContent(path, true), 0);
    // The protection read from the reloaded file must match what the sheet showed before the first
    // save.
    QCOMPARE(CardSettings::of(reopened, offered).protectedByPassword, shown.protectedByPassword);
    QCOMPARE(CardSettings::of(fresh, offered).protectedByPassword, shown.protectedByPassword);
}

// ---------------------------------------------------------------- registered boards

void TestCardActionModels::registeringBoards()
{
    QVERIFY(RegisteredBoards::add(gPrefS[19] + QStringLiteral("2005/日記.qzb")));
    QVERIFY(RegisteredBoards::add(gPrefS[19] + QStringLiteral("家計.qzb")));
    QCOMPARE(gPref[29], 2);
    // Each board takes two entries: its file name, then its path relative to gPrefS[19]. The count
    // in gPref[29] counts pairs. absolutePath puts gPrefS[19] back in front and gives an empty
    // string past the last pair.
    QCOMPARE(gPrefS3, QStringList({"日記.qzb", "2005/日記.qzb", "家計.qzb", "家計.qzb"}));
    QCOMPARE(RegisteredBoards::names(), QStringList({"日記.qzb", "家計.qzb"}));
    QCOMPARE(RegisteredBoards::absolutePath(0), gPrefS[19] + QStringLiteral("2005/日記.qzb"));
    QCOMPARE(RegisteredBoards::absolutePath(2), QString());

    // A count beyond the stored pairs never reaches past them.
    gPref[29] = 5;
    // count() is capped at the pairs actually stored, so add appends after them and sets gPref[29]
    // to the new number of pairs, 3.
    QCOMPARE(RegisteredBoards::count(), 2);
    QVERIFY(RegisteredBoards::add(gPrefS[19] + QStringLiteral("三.qzb")));
    QCOMPARE(gPrefS3.size(), 6);
    QCOMPARE(gPref[29], 3);
}

void TestCardActionModels::boardNamesMustFitThePreferenceFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fits");
    QTest::newRow("Japanese") << QStringLiteral("日記.qzb") << true;
    QTest::newRow("colon") << QStringLiteral("a:b.qzb") << true;
    // A lone surrogate cannot be written to the preference file, so add refuses it and leaves the
    // list and the count untouched. An empty name never fits.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral(".qzb") << false;
}

void TestCardActionModels::boardNamesMustFitThePreferenceFile()
{
    QFETCH(QString, name);
    QFETCH(bool, fits);
    QCOMPARE(RegisteredBoards::add(gPrefS[19] + name), fits);
    QCOMPARE(gPref[29], fits ? 1 : 0);
    QCOMPARE(gPrefS3.size(), fits ? 2 : 0);
    QVERIFY(!RegisteredBoards::fitsPreferenceFile(QString()));
}

void TestCardActionModels::editedBoardsReplaceTheList()
{
    gPrefS3 = {"a", "a", "b", "b", "c", "c"};
    gPref[29] = 3;
    // replace keeps whole pairs in the given order, drops an unpaired last entry such as odd, and
    // sets the count to the number of pairs kept. An empty list clears everything.
    RegisteredBoards::replace({"c", "c", "a", "a", "odd"});
    QCOMPARE(gPrefS3, QStringList({"c", "c", "a", "a"}));
    QCOMPARE(gPref[29], 2);
    RegisteredBoards::replace({});
    QCOMPARE(gPref[29], 0);
    QVERIFY(RegisteredBoards::names().isEmpty());
}

QTEST_MAIN(TestCardActionModels)
#include "tst_cardactionmodels.moc"
