/*
 * Drives the application shell through AppFixture. Each test starts from a fresh application
 * object, a temporary home and a fixed today. It stores preferences with SavedPrefs, queues
 * answers on the scripted UI, then calls a start-up, menu or window entry point. Finally it checks
 * the messages shown, the fake windows' log and the shared globals. The start-up tests cover the
 * year check, the reminder-only start, password prompts, hand-over of documents and the opening
 * window; later groups cover window menu numbering and limits, document passwords, refusal of
 * wrong or damaged documents, and quitting.
 */
#include "app/App.h"
#include "app/Window1.h"
#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "card/CardTransferJournal.h"
#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "platform/Clock.h"
#include "platform/DocContainer.h"
#include "platform/ImageBuffer.h"
#include "platform/SingleInstance.h"
#include "platform/Ticks.h"
#include "seams/DocWindowFactory.h"
#include "seams/Menu.h"
#include "shared/Globals.h"
#include "util/Enigma.h"
#include "util/PasswordVerifier.h"
#include "windows/OpeningWin.h"
#include "windows/Reminder.h"

#include "AppFixture.h"
#include "ModalDriver.h"
#include "SavedPrefs.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <sodium.h>

using namespace Globals;

namespace {

// A verifier as the program stores it, made at libsodium's lowest cost so that
// the tests stay fast (verifying reads the cost from the string itself).
QString cheapVerifier(const QString &password)
{
    // Case-folds before hashing, so the verifier for "Secret" also matches "sECRET", as the
    // startupPassword rows expect.
    const QByteArray text = password.toCaseFolded().toUtf8();
    // crypto_pwhash_STRBYTES is the fixed size libsodium needs for the encoded string, including
    // its terminating zero.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, text.constData(), quint64(text.size()), crypto_pwhash_OPSLIMIT_MIN,
                          crypto_pwhash_MEMLIMIT_MIN) != 0)
        return {};
    // The encoded string is ASCII, so converting it from Latin-1 keeps it unchanged.
    return QString::fromLatin1(out);
}

} // namespace

// Each private slot is a Qt Test function; a slot with a _data twin runs once per row of that
// table.
class TestApp : public QObject
{
    Q_OBJECT

private slots:
    // libsodium must be initialised before any crypto_pwhash call; a negative result means it
    // could not be.
    void initTestCase() { QVERIFY(sodium_init() >= 0); }
    void init();
    void cleanup();

    void yearBefore1995Refuses_data();
    void yearBefore1995Refuses();
    void reminderOnlyStart_data();
    void reminderOnlyStart();
    void startupPassword_data();
    void startupPassword();
    void launchDocumentsOpenInOrder();
    void handedOverLaterOpensAtOnce();
    void foreignFileRefused();
    void secondStartHandsOver();
    void missingDocumentNamed_data();
    void missingDocumentNamed();

    void launchLoadsDataFiles();
    void openingWindowShowsWordOfDay();
    void startTellsCardsOfAGoneDocument_data();
    void startTellsCardsOfAGoneDocument();
    void birthdayMovie_data();
    void birthdayMovie();
    void openingWindowTexts();
    void openingWindowPause();
    void toolWindowToggle();
    void navigatorNeedsDocumentsFolder();

    void windowMenuAddCheckRemove();
    void windowMenuResetWhenEmpty();
    void windowMenuEnabling();
    void windowMenuEntryGivenBackOnce();
    void windowMenuFullRefusesWindows();
    void chkWinOpen();
    void openDocumentTwiceBringsItForward();
    void openDocumentThroughALink();
    void newDocuments();

    void documentPassword_data();
    void documentPassword();
    void olderFormatChecks();
    void fileOpenOffersOlderDocuments();
    void wrongKindRefused_data();
    void wrongKindRefused();
    void unreadableDocumentSaysWhy_data();
    void unreadableDocumentSaysWhy();

    void quitClosesWindows();

private:

    // Rebuilt around every test by init and cleanup, so no application object, window, clock
    // override or temporary folder carries over.
    AppFixture m_fx;
};

void TestApp::init()
{
    m_fx.start();
}

void TestApp::cleanup()
{
    m_fx.stop();
}

void TestApp::yearBefore1995Refuses_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("refused");
    // The boundary cases: 1994 is refused, 1995 is accepted, and 2031 checks that later years also
    // pass.
    QTest::newRow("1994") << 1994 << true;
    QTest::newRow("1995") << 1995 << false;
    QTest::newRow("2031") << 2031 << false;
}

void TestApp::yearBefore1995Refuses()
{
    QFETCH(int, year);
    QFETCH(bool, refused);
    Clock::set(QDateTime(QDate(year, 12, 31), QTime(23, 0)));
    QVERIFY(SavedPrefs::save([] { gPref[21] = 1; }));
    // The almanac tool window becomes a fake board, so whether it appeared can be checked.
    m_fx.app->setToolWindow(App::ToolWin::Today, [this] { return fake(m_fx.windows.newBoardWin()); });
    const QString board = makeDocument(m_fx.home->file(QStringLiteral("日記.qzb")), "Brd3", "board:none:none", "no");
    m_fx.app->launch({board});
    QCOMPARE(m_fx.app->ended(), refused);
    QCOMPARE(m_fx.ui->messages().contains(
                 QStringLiteral("年の設定が1995年以前では動作しません。プログラムを終了します。")),
             refused);
    // gDstat follows the almanac: false when the start was refused.
    QCOMPARE(gDstat, !refused);
    // A refused start opens no document, so the handed-over board never reaches the log.
    QCOMPARE(m_fx.log.isEmpty(), refused);
    QCOMPARE(m_fx.app->defaultWindow()->isVisible(), !refused);
}

void TestApp::reminderOnlyStart_data()
{
    QTest::addColumn<int>("pref12");
    QTest::addColumn<int>("pref13");
    QTest::addColumn<bool>("option");
    QTest::addColumn<int>("closing"); // 0 nothing due, 1 the window's timer, 2 its button
    QTest::addColumn<bool>("quits");
    // The start quits only when both prefs are 1, Option is up and the reminder had nothing due or
    // closed by its own timer; any pref12 value other than 1 counts as off.
    QTest::newRow("reminder-only start") << 1 << 1 << false << 1 << true;
    QTest::newRow("nothing to remind") << 1 << 1 << false << 0 << true;
    QTest::newRow("option held") << 1 << 1 << true << 1 << false;
    QTest::newRow("closed with its button") << 1 << 1 << false << 2 << false;
    QTest::newRow("reminders off") << 1 << 0 << false << 1 << false;
    QTest::newRow("not reminder-only") << 0 << 1 << false << 1 << false;
    QTest::newRow("any other value is off") << 2 << 1 << false << 1 << false;
}

void TestApp::reminderOnlyStart()
{
    QFETCH(int, pref12);
    QFETCH(int, pref13);
    QFETCH(bool, option);
    QFETCH(int, closing);
    QFETCH(bool, quits);
    const QString documents = m_fx.home->makeFolder(QStringLiteral("書類"));
    CardDB card;
    card.InitPref();
    card.InitPref2();
    // June 20 is a month after today, so the closing-0 row has nothing due; May 20 makes the
    // heading below due today.
    card.InitPage(2010, closing == 0 ? 6 : 5, 20); // the fixture's today is 20 May 2010
    card.pPage[0].insert(CardPage::Heading, QStringLiteral("歯医者"));
    QVERIFY(card.SaveContent(QStringLiteral("new"), documents + QStringLiteral("予定.qzc")));
    QVERIFY(SavedPrefs::save([&] {
        gPref[12] = pref12;
        gPref[13] = pref13;
        gPref[21] = 1;
        gPref[8] = 1;
        gPref[9] = 300;
        gPrefS[19] = documents;
    }));
    m_fx.option = option;
    m_fx.app->setToolWindow(App::ToolWin::Today, [this] { return fake(m_fx.windows.newBoardWin()); });
    // Runs the callback for each Reminder shown modally and counts them: a button click dismisses
    // it by hand, while setCloseAfter(0) lets its timer close it.
    ModalDriver<Reminder> driver([closing](Reminder *window) {
        if (closing == 2)
            window->PushButton1->click();
        else
            window->setCloseAfter(0); // its five minutes, passed at once
    });
    m_fx.app->Event_Open();
    // The reminder appears only when reminders are on and something is due.
    QCOMPARE(driver.shown(), pref13 == 1 && closing != 0 ? 1 : 0);
    // pQuit can be set even when the application keeps running: in the "reminders off" row pQuit
    // is true but quits is false.
    QCOMPARE(m_fx.app->pQuit, !option && closing != 2);
    QCOMPARE(m_fx.app->ended(), quits);
    // The almanac stays shown exactly when the application keeps running.
    QCOMPARE(gDstat, !quits);
}

void TestApp::startupPassword_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("quits");
    // Three tries are allowed; "Secret " with a trailing space and the empty answer both count as
    // wrong, so the third failure quits.
    QTest::newRow("right at once") << QStringList{"Secret"} << false;
    QTest::newRow("letter case ignored") << QStringList{"sECRET"} << false;
    QTest::newRow("right on the third try") << QStringList{"a", "b", "Secret"} << false;
    QTest::newRow("three wrong") << QStringList{"a", "Secret ", ""} << true;
}

void TestApp::startupPassword()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, quits);
    QVERIFY(SavedPrefs::save([] {
        gPref[18] = 1;
        gPrefS[9] = cheapVerifier(QStringLiteral("Secret"));
    }));
    for (const QString &text : typed)
        m_fx.ui->answerPassword(text);
    m_fx.app->Event_Open();
    QCOMPARE(m_fx.app->ended(), quits);
    // All answers used up shows that the prompt came as many times as answers were queued, e.g.
    // three for the third-try row.
    QCOMPARE(m_fx.ui->answersLeft(), 0);
    QCOMPARE(m_fx.ui->messages().contains(QStringLiteral("パスワードが正しくないので、終了します。")), quits);
    // A right password gives no message at all; a wrong one gives just the quit notice.
    QCOMPARE(m_fx.ui->messages().size(), quits ? 1 : 0);
}

void TestApp::launchDocumentsOpenInOrder()
{
    QVERIFY(SavedPrefs::save([] {
        gPref[21] = 1; // the almanac window at start-up
        gPref[26] = 1; // the default board, which handed-over documents replace
    }));
    m_fx.app->setToolWindow(App::ToolWin::Today, [this] {
        m_fx.log << QStringLiteral("almanac");
        return fake(m_fx.windows.newBoardWin());
    });
    const QString a = makeDocument(m_fx.home->file(QStringLiteral("a.qzb")), "Brd3", "board:none:none", "no");
    const QString b = makeDocument(m_fx.home->file(QStringLiteral("b.qzb")), "Brd3", "board:none:none", "no");
    const QString c = makeDocument(m_fx.home->file(QStringLiteral("c.qzc")), "Crd3", "card:none:none", "no");
    m_fx.app->launch({a, b, c});
    QVERIFY(!m_fx.app->ended());
    // The almanac opens first, then the documents in the order given, boards and cards alike.
    QCOMPARE(m_fx.log, (QStringList{"almanac", "board:a.qzb", "board:b.qzb", "card:c.qzc"}));
    QVERIFY(m_fx.ui->messages().isEmpty());
    QCOMPARE(gOpnPath.size(), 1);
    QVERIFY(gOpnFlg2);
}

void TestApp::handedOverLaterOpensAtOnce()
{
    QVERIFY(SavedPrefs::save());
    m_fx.app->launch({});
    QVERIFY(m_fx.log.isEmpty());
    const QString a = makeDocument(m_fx.home->file(QStringLiteral("a.qzb")), "Brd3", "board:none:none", "no");
    // After start-up, a handed-over document opens at once instead of waiting for a later start.
    m_fx.app->Event_OpenDocument(a);
    QCOMPARE(m_fx.log, QStringList{"board:a.qzb"});
}

void TestApp::foreignFileRefused()
{
    QVERIFY(SavedPrefs::save());
    m_fx.app->launch({});
    // An older board without the extension is refused like any other file.
    const QString old = makeDocument(m_fx.home->file(QStringLiteral("old board")), "Bord", "board:none:none", "no");
    QFile text(m_fx.home->file(QStringLiteral("memo.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("memo");
    text.close();
    m_fx.app->Event_OpenDocument(old);
    m_fx.app->Event_OpenDocument(text.fileName());
    // Each refused file gives its own message, so two refusals give two identical lines.
    QCOMPARE(m_fx.ui->messages(), (QStringList{"未登録のファイルタイプです。", "未登録のファイルタイプです。"}));
    QVERIFY(m_fx.log.isEmpty());
}

void TestApp::secondStartHandsOver()
{
    const QString name = m_fx.home->file(QStringLiteral("run/test.socket"));
    SingleInstance running(name);
    QVERIFY(running.listen());
    // Documents received on this listener reach the application as a hand-over.
    connect(&running, &SingleInstance::documentsReceived, m_fx.app.get(), &App::receiveHandOver);
    QVERIFY(SavedPrefs::save());
    m_fx.app->launch({});
    const QString card = makeDocument(m_fx.home->file(QStringLiteral("予定.qzc")), "Crd3", "card:none:none", "no");
    QVERIFY(SingleInstance(name).handOver({card}));
    // The hand-over arrives through the event loop, so the log is polled until the card appears.
    QTRY_COMPARE(m_fx.log, QStringList{"card:予定.qzc"});

    // A second start without documents brings the running copy forward and
    // starts nothing of its own: it cannot listen while this copy runs.
    QMainWindow other;
    // Another window is activated and then hidden, so the later check sees focus move to the card
    // window rather than merely stay there.
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&other));
    other.hide();
    SingleInstance second(name);
    QVERIFY(second.handOver({}));
    // The name is already held by the running listener, so the second copy cannot listen.
    QVERIFY(!second.listen());
    // The empty hand-over brings forward the open card window, gCw's entry 1.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(fake(gCw.value(1))));
    QCOMPARE(m_fx.log, QStringList{"card:予定.qzc"});
    QCOMPARE(m_fx.ui->messages(), QStringList());
}

void TestApp::missingDocumentNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing board") << QStringLiteral("消えた日記.qzb");
    QTest::newRow("missing card") << QStringLiteral("予定.qzc");
    QTest::newRow("missing, no extension") << QStringLiteral("board");
}

void TestApp::missingDocumentNamed()
{
    QFETCH(QString, name);
    const QString path = m_fx.home->file(name);
    QVERIFY(SavedPrefs::save());
    m_fx.app->launch({path});
    m_fx.app->receiveHandOver({path});
    const QString told =
        QStringLiteral("書類「%1」を開けません。ファイルが見つからないか、読み込みが許可されていません。").arg(path);
    // The launch path and the later hand-over each report the same message with the full path,
    // whatever the extension.
    QCOMPARE(m_fx.ui->messages(), QStringList(2, told));
    QCOMPARE(m_fx.log, QStringList());
}

void TestApp::launchLoadsDataFiles()
{
    QVERIFY(SavedPrefs::save());
    m_fx.app->launch({});
    // Each data-file flag is set once its file has loaded during launch.
    QVERIFY(gADBflg && gNDBflg && gHDBflg && gFDBflg && gTagFlg);
    QVERIFY(gExpl);
    QVERIFY(!gDBver.contains(QStringLiteral("不明")));
    QVERIFY(gPref[30] > 0);
    QCOMPARE(gPrefS2.value(0), QStringLiteral("未分類"));
    // 2010-05-03 (a holiday, 憲法記念日) is marked in the day-flag table.
    QVERIFY(gDayWord(2010, 5, 3) != 0);
    // Paths are still split at "/" after the start-up.
    QCOMPARE(gSp, QStringLiteral("/"));
    // Mac font names kept in documents draw with the installed Japanese family.
    QVERIFY(QFont::substitutes(QStringLiteral("Osaka"))
                .contains(QStringLiteral("Noto Sans CJK JP"), Qt::CaseInsensitive));
    QCOMPARE(m_fx.ui->messages(), QStringList());
}

void TestApp::openingWindowShowsWordOfDay()
{
    QVERIFY(SavedPrefs::save([] { gPref[15] = 1; }));
    // Follows the start-up order: values, defaults, then saved preferences, so that gPref[15] is
    // read before the window fills its word.
    m_fx.app->InitVal();
    m_fx.app->InitPref();
    m_fx.app->OpenPref();
    m_fx.app->GenOpeningWin();
    // With gPref[15] set, TWord1 holds the saying rather than either welcome line, and TWord2
    // holds the author.
    const QString word = m_fx.app->pOwin->TWord1->text();
    QVERIFY(!word.isEmpty());
    QVERIFY(word != QStringLiteral("ようこそQuorvane IIへ..."));
    QVERIFY(word != QStringLiteral("ようこそQuorvaneへ..."));
    QVERIFY(!m_fx.app->pOwin->TWord2->text().isEmpty());
    // The day's word is kept for the day.
    QCOMPARE(QDate(gPref[34], gPref[35], gPref[36]), QDate(2010, 5, 20));
    m_fx.app->GenOpeningWinClose();
}

// A finished card waits in the journal for a document that someone else
// took away: the start tells the user which card it is, after the start-up
// password, so that keys typed for the password do not close the notice
// unread; a wrong password quits before the notice, and the journal keeps
// the card for the next start.
void TestApp::startTellsCardsOfAGoneDocument_data()
{
    QTest::addColumn<bool>("password");
    QTest::addColumn<QString>("typed");
    QTest::newRow("no start-up password") << false << QString();
    QTest::newRow("after the start-up password") << true << QStringLiteral("Secret");
    QTest::newRow("wrong password: not told yet") << true << QStringLiteral("wrong");
}

void TestApp::startTellsCardsOfAGoneDocument()
{
    QFETCH(bool, password);
    QFETCH(QString, typed);
    // Its folder is there: the document is gone, not away with a drive.
    const QString gone = m_fx.home->makeFolder(QStringLiteral("書類")) + QStringLiteral("予定.qzc");
    // The document exists while its card is journalled and is removed afterwards, so the start
    // finds the entry but not the file.
    QFile document(gone);
    QVERIFY(document.open(QIODevice::WriteOnly));
    gCtoB = {QStringLiteral("0")};
    QVERIFY(CardTransferJournal::append({"2010", "3", "4", "会議", gone}, CardTransferJournal::newSave()));
    QVERIFY(document.remove());
    // Reset again after journalling, so the final comparison shows the start added nothing from
    // the journal.
    gCtoB = {QStringLiteral("0")};
    QVERIFY(SavedPrefs::save([&] {
        gPref[18] = password ? 1 : 0;
        gPrefS[9] = cheapVerifier(QStringLiteral("Secret"));
    }));
    const bool right = !password || typed == QStringLiteral("Secret");
    // A right password is typed once; a wrong one is answered three times before the start gives
    // up.
    const int prompts = !password ? 0 : right ? 1 : 3;
    for (int i = 0; i < prompts; ++i)
        m_fx.ui->answerPassword(typed);
    m_fx.app->Event_Open();
    const QString told = QStringLiteral("message: 次の完了したカードのカード書類が見つかりません。"
                                        "これらのカードはボードに記録せず、転記リストから外しました。"
                                        "ボードにまだないものは書き写してください。\n"
                                        "「予定.qzc」の2010年3月4日「会議」");
    // The password prompts and the notice, in the order they came.
    QStringList asked;
    // Keeps only prompts and the notice from everything asked, so other questions cannot disturb
    // the order check.
    for (const QString &question : m_fx.ui->asked()) {
        if (question.startsWith(QStringLiteral("password: ")))
            asked << QStringLiteral("password");
        else if (question == told)
            asked << told;
    }
    QStringList expected(prompts, QStringLiteral("password"));
    if (right)
        expected << told;
    QCOMPARE(asked, expected);
    QCOMPARE(m_fx.app->ended(), !right);
    // When the user was told, the card is not in gCtoB; when the start quit first, the journal
    // still holds it.
    if (right)
        QCOMPARE(gCtoB, QStringList{"0"});
    else
        QVERIFY(!CardTransferJournal::restore().isEmpty());
}

void TestApp::birthdayMovie_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<bool>("shown");
    // The movie plays on the day that gPref[32] and gPref[33] name, and not when documents were
    // handed over at launch.
    QTest::newRow("birthday") << 5 << 20 << false << true;
    QTest::newRow("another day") << 5 << 21 << false << false;
    QTest::newRow("birthday, documents handed over") << 5 << 20 << true << false;
}

void TestApp::birthdayMovie()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, handedOver);
    QFETCH(bool, shown);
    QVERIFY(SavedPrefs::save([&] {
        gPref[32] = month;
        gPref[33] = day;
    }));
    QStringList modal;
    QTimer closer;
    // Every 10 ms, a modal dialog on screen is recorded by class name and hidden, which ends its
    // modal wait so launch can go on.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget *window = QApplication::activeModalWidget()) {
            modal << QString::fromLatin1(window->metaObject()->className());
            window->hide();
        }
    });
    closer.start(10);
    QStringList documents;
    if (handedOver)
        documents << makeDocument(m_fx.home->file(QStringLiteral("a.qzb")), "Brd3", "board:none:none", "no");
    m_fx.app->launch(documents);
    QCOMPARE(modal.contains(QStringLiteral("MovieDlg")), shown);
}

void TestApp::openingWindowTexts()
{
    // Text set before the window exists is dropped: the status line is empty once the window is
    // made.
    m_fx.app->GenOpeningWinText(QStringLiteral("dropped"));
    m_fx.app->GenOpeningWin();
    QVERIFY(m_fx.app->pOwin);
    QCOMPARE(m_fx.app->pOwin->StaticText1->text(), QStringLiteral("Ver. 2.6.2"));
    QCOMPARE(m_fx.app->pOwin->StaticText5->text(), QString());
    // Without saved preferences, the word of the day is off, so TWord1 shows the welcome line and
    // TWord2 stays empty.
    QCOMPARE(m_fx.app->pOwin->TWord1->text(), QStringLiteral("ようこそQuorvane IIへ..."));
    QCOMPARE(m_fx.app->pOwin->TWord2->text(), QString());
    m_fx.app->GenOpeningWinText(QStringLiteral("Days File 読み込み中..."));
    QCOMPARE(m_fx.app->pOwin->StaticText5->text(), QStringLiteral("Days File 読み込み中..."));
    // save returns false if the window's picture could not be written into the temporary home.
    QVERIFY(m_fx.app->pOwin->grab().save(m_fx.home->file(QStringLiteral("opening.png"))));
    m_fx.app->GenOpeningWinClose();
    // pOwin is cleared after the close call returns, so it is polled.
    QTRY_VERIFY(!m_fx.app->pOwin);
}

void TestApp::openingWindowPause()
{
    // With a 180 ms pause, the 100 ms probe must find the status line already empty while the
    // window is still visible: the close clears the text first and keeps events running while it
    // waits.
    m_fx.app->setOpeningPause(180);
    m_fx.app->GenOpeningWin();
    m_fx.app->GenOpeningWinText(QStringLiteral("Expl File 読み込み中..."));
    QPointer<OpeningWin> window = m_fx.app->pOwin;
    bool clearedWhileWaiting = false;
    bool eventsRanWhileWaiting = false;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
        if (window && window->isVisible()) {
            clearedWhileWaiting = window->StaticText5->text().isEmpty();
            eventsRanWhileWaiting = true;
        }
    });
    probe.start(100);
    const qint64 start = Ticks::now();
    m_fx.app->GenOpeningWinClose();
    // More than the 180 ms pause must pass inside the close call.
    QVERIFY(Ticks::now() - start > 180);
    QVERIFY(eventsRanWhileWaiting);
    QVERIFY(clearedWhileWaiting);
}

void TestApp::toolWindowToggle()
{
    QPointer<QMainWindow> almanac;
    // Makes the almanac once and returns the same window on later calls, so the toggle acts on one
    // window.
    m_fx.app->setToolWindow(App::ToolWin::Today, [&] {
        if (!almanac)
            almanac = fake(m_fx.windows.newBoardWin());
        return almanac.data();
    });
    QAction *item = Menu::instance().item(QStringLiteral("WinToday"));
    // The first action shows the window and checks the item; the second hides it and unchecks the
    // item, with gDstat following each time.
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("WinToday")));
    QVERIFY(gDstat);
    QVERIFY(item->isChecked());
    QVERIFY(almanac->isVisible());
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("WinToday")));
    QVERIFY(!gDstat);
    QVERIFY(!item->isChecked());
    QVERIFY(!almanac->isVisible());
}

void TestApp::navigatorNeedsDocumentsFolder()
{
    bool made = false;
    m_fx.app->setToolWindow(App::ToolWin::Navi, [&] {
        made = true;
        return fake(m_fx.windows.newBoardWin());
    });
    // With no documents folder set, the navigator is never made, its state stays off and its item
    // stays unchecked; only the message appears.
    m_fx.app->ShowNaviWin();
    QVERIFY(!made);
    QVERIFY(!gNstat);
    QCOMPARE(m_fx.ui->messages(), QStringList{"書類フォルダが指定されていないので、表示できません。\n"
                                           "「初期設定−フォルダ」タブで書類フォルダを指定して下さい。"});
    QVERIFY(!Menu::instance().item(QStringLiteral("WinNavi"))->isChecked());
}

namespace {

// Lists the visible window menu entries, marking the checked one with "*": one untitled board
// gives {"ボード：名称未設定*"}.
QStringList visibleEntries()
{
    QStringList entries;
    for (int i = 0; i < Menu::instance().docEntryCount(); ++i) {
        QAction *entry = Menu::instance().docEntry(i);
        if (entry->isVisible())
            entries << entry->text() + (entry->isChecked() ? QStringLiteral("*") : QString());
    }
    return entries;
}

} // namespace

void TestApp::windowMenuAddCheckRemove()
{
    // The first window takes entry 0 and becomes the checked entry.
    m_fx.app->GenWinBoard(QString(), QString(), 0, 0);
    QCOMPARE(visibleEntries(), QStringList{"ボード：名称未設定*"});
    QCOMPARE(gMenuStat[0][0], 1);
    QCOMPARE(gMenuStat[0][1], 1);
    m_fx.app->GenWinCard(QString(), true, 0, -1, 0, 0);
    QCOMPARE(visibleEntries(), (QStringList{"ボード：名称未設定", "カード：名称未設定*"}));
    QCOMPARE(gMenuStat[1][0], 1);
    QCOMPARE(gMenuStat[1][1], 2);

    m_fx.app->MenuCheckDoc(0);
    QCOMPARE(visibleEntries(), (QStringList{"ボード：名称未設定*", "カード：名称未設定"}));

    // Closing entry 0's window hides it; the next window takes number 2.
    m_fx.app->MenuDelDoc(0);
    QCOMPARE(visibleEntries(), QStringList{"カード：名称未設定"});
    QCOMPARE(gMenuStat[0][1], 0);
    QCOMPARE(gMenuStat[0][0], 1);
    m_fx.app->GenWinBoard(QString(), QString(), 0, 0);
    // pWcnt keeps counting every window made (3), while pWEcnt counts only the entries still
    // listed (2).
    QCOMPARE(fake(gIwin.value(2))->values.pNo, 2);
    QCOMPARE(m_fx.app->pWcnt, 3);
    QCOMPARE(m_fx.app->pWEcnt, 2);

    // Choosing an entry checks it and brings its window forward.
    m_fx.windows.made.front()->hide();
    Menu::instance().updateItems();
    // Entry 1 belongs to the card; triggering it checks it and leaves the card window visible.
    Menu::instance().docEntry(1)->trigger();
    QCOMPARE(visibleEntries(), (QStringList{"カード：名称未設定*", "ボード：名称未設定"}));
    QVERIFY(fake(gCw.value(1))->isVisible());
}

void TestApp::windowMenuResetWhenEmpty()
{
    m_fx.app->GenWinBoard(QString(), QString(), 0, 0);
    m_fx.app->GenWinCard(QString(), true, 0, -1, 0, 0);
    // A save or load made the memory for whole documents.
    ImageBuffer::giveBack(ImageBuffer::take(64 * 1024));
    m_fx.app->MenuDelDoc(0);
    QVERIFY(ImageBuffer::capacity() > 0);
    // The last document closed frees it.
    m_fx.app->MenuDelDoc(1);
    // Closing the last document frees the shared buffer entirely.
    QCOMPARE(ImageBuffer::capacity(), 0);
    // An empty menu falls back to one placeholder entry and both counters return to 0, so the next
    // board takes number 0 again.
    QCOMPARE(Menu::instance().docEntryCount(), 1);
    QCOMPARE(visibleEntries(), QStringList{"＜なし＞"});
    QCOMPARE(m_fx.app->pWcnt, 0);
    QCOMPARE(m_fx.app->pWEcnt, 0);
    QCOMPARE(gMenuStat[0][0], 0);
    m_fx.app->GenWinBoard(QString(), QString(), 0, 0);
    QCOMPARE(fake(gIwin.value(gIcnt))->values.pNo, 0);
    QCOMPARE(visibleEntries(), QStringList{"ボード：名称未設定*"});
}

void TestApp::windowMenuEnabling()
{
    Menu &menu = Menu::instance();
    menu.updateItems();
    // With no windows, the placeholder entry is disabled and the help item stays hidden while
    // Option is up.
    QVERIFY(!menu.docEntry(0)->isEnabled());
    QVERIFY(menu.item(QStringLiteral("WinCbase"))->isEnabled());
    QVERIFY(menu.item(QStringLiteral("FileOpen"))->isEnabled());
    QVERIFY(!menu.item(QStringLiteral("HelpOpenBrowser"))->isVisible());

    gPrefS[19] = m_fx.home->makeFolder(QStringLiteral("Documents"));
    m_fx.app->ShowCardBaseWin();
    QVERIFY(gBstat);
    QCOMPARE(fake(gBwin)->values.pWinStat, QStringLiteral("CardBase"));
    QCOMPARE(fake(gBwin)->windowTitle(), QStringLiteral("カード情報"));
    // With the card base window open and Option held, entry 0 is that window and is enabled, its
    // menu item is disabled, and the help item appears enabled.
    m_fx.option = true;
    menu.updateItems();
    QVERIFY(menu.docEntry(0)->isEnabled());
    QCOMPARE(menu.docEntry(0)->text(), QStringLiteral("カード情報"));
    QVERIFY(!menu.item(QStringLiteral("WinCbase"))->isEnabled());
    QVERIFY(menu.item(QStringLiteral("HelpOpenBrowser"))->isVisible());
    QVERIFY(menu.item(QStringLiteral("HelpOpenBrowser"))->isEnabled());

    // Closing the card base window and releasing Option re-enables its item and hides the help
    // item again.
    m_fx.app->MenuDelDoc(fake(gBwin)->values.pNo);
    m_fx.option = false;
    menu.updateItems();
    QVERIFY(menu.item(QStringLiteral("WinCbase"))->isEnabled());
    QVERIFY(!menu.item(QStringLiteral("HelpOpenBrowser"))->isVisible());
}

void TestApp::windowMenuEntryGivenBackOnce()
{
    const QString a = makeDocument(m_fx.home->file(QStringLiteral("a.qzb")), "Brd3", "board:none:none", "no");
    m_fx.app->GenWinBoard(a, QString(), 0, 0);
    m_fx.app->GenWinCard(QString(), true, 0, -1, 0, 0);
    // The card window closes twice; numbers never handed out come back.
    m_fx.app->MenuDelDoc(1);
    m_fx.app->MenuDelDoc(1);
    m_fx.app->MenuDelDoc(2);
    m_fx.app->MenuDelDoc(-1);
    m_fx.app->MenuDelDoc(101);
    QCOMPARE(m_fx.app->pWEcnt, 1);
    QCOMPARE(m_fx.app->pWcnt, 2);
    QCOMPARE(visibleEntries(), QStringList{"a.qzb"});
    // The board still answers as open at entry 1, and opening it again adds no window.
    QCOMPARE(m_fx.app->ChkWinBOpen(a), 1);
    m_fx.app->GenWinBoard(a, QString(), 0, 0);
    QCOMPARE(gIcnt, 1);
}

void TestApp::windowMenuFullRefusesWindows()
{
    const QString a = makeDocument(m_fx.home->file(QStringLiteral("a.qzb")), "Brd3", "board:none:none", "no");
    m_fx.app->GenWinBoard(a, QString(), 0, 0);
    // The board plus 100 cards fill numbers 0 to 100, the whole list, without any message.
    for (int i = 1; i < 101; ++i)
        m_fx.app->GenWinCard(QString(), true, 0, -1, 0, 0);
    QCOMPARE(m_fx.app->pWcnt, 101);
    QCOMPARE(m_fx.ui->messages(), QStringList());

    const qsizetype made = m_fx.windows.made.size();
    gPrefS[19] = m_fx.home->makeFolder(QStringLiteral("Documents"));
    // A new board, a new card and the card base window are each refused with the full-list
    // message; no window is made and the card base state stays off.
    m_fx.app->GenWinBoard(QString(), QString(), 0, 0);
    m_fx.app->GenWinCard(QString(), true, 0, -1, 0, 0);
    m_fx.app->ShowCardBaseWin();
    QCOMPARE(qsizetype(m_fx.windows.made.size()), made);
    QVERIFY(!gBstat);
    const QString full = QStringLiteral("ウインドウの一覧がいっぱいのため、新しいウインドウを開けません。"
                                        "開いているウインドウをすべて閉じてから、もう一度お試し下さい。");
    QCOMPARE(m_fx.ui->messages(), QStringList(3, full));
    QCOMPARE(m_fx.app->pWcnt, 101);
    QCOMPARE(m_fx.app->pWEcnt, 101);

    // The open board is still found, and not opened a second time.
    m_fx.app->GenWinBoard(a, QString(), 0, 0);
    QCOMPARE(gIcnt, 1);
    QCOMPARE(m_fx.app->ChkWinBOpen(a), 1);
    QCOMPARE(m_fx.ui->messages().size(), 3);
}

void TestApp::chkWinOpen()
{
    const QString a = makeDocument(m_fx.home->file(QStringLiteral("a.qzb")), "Brd3", "board:none:none", "no");
    const QString b = makeDocument(m_fx.home->file(QStringLiteral("b.qzb")), "Brd3", "board:none:none", "no");
    // -1 means not open; an empty path is never found.
    QCOMPARE(m_fx.app->ChkWinBOpen(QString()), -1);
    m_fx.app->GenWinBoard(a, QString(), 0, 0);
    m_fx.app->GenWinBoard(b, QString(), 0, 0);
    // Returns the window number; a board's path is not found among the cards.
    QCOMPARE(m_fx.app->ChkWinBOpen(b), 2);
    QCOMPARE(m_fx.app->ChkWinCOpen(b), -1);
    // Closing b's entry frees it, while a stays found at 1.
    m_fx.app->MenuDelDoc(fake(gIwin.value(2))->values.pNo);
    QCOMPARE(m_fx.app->ChkWinBOpen(b), -1);
    QCOMPARE(m_fx.app->ChkWinBOpen(a), 1);
}

void TestApp::openDocumentTwiceBringsItForward()
{
    const QString a = makeDocument(m_fx.home->file(QStringLiteral("a.qzb")), "Brd3", "board:none:none", "no");
    m_fx.app->GenWinBoard(a, QString(), 0, 0);
    // An opened board is titled with its file name.
    QCOMPARE(fake(gIwin.value(1))->windowTitle(), QStringLiteral("a.qzb"));
    // A second open brings the same window forward and passes the find text to it instead of
    // making another window.
    m_fx.app->GenWinBoard(a, QStringLiteral("2010-05-20"), 3, 4);
    QCOMPARE(gIcnt, 1);
    QCOMPARE(m_fx.app->pWcnt, 1);
    QCOMPARE(fake(gIwin.value(1))->found, QStringLiteral("2010-05-20"));
}

void TestApp::openDocumentThroughALink()
{
    // The documents folder reached through a link names the same documents.
    const QString folder = m_fx.home->makeFolder(QStringLiteral("書類"));
    const QString linked = m_fx.home->file(QStringLiteral("link"));
    // Opening a document through this link and then directly must name the same document.
    QVERIFY(QFile::link(folder, linked));
    const QString board = makeDocument(folder + QStringLiteral("a.qzb"), "Brd3", "board:none:none", "no");
    const QString card = makeDocument(folder + QStringLiteral("c.qzc"), "Crd3", "card:none:none", "no");
    m_fx.app->GenWinBoard(linked + QStringLiteral("/a.qzb"), QString(), 0, 0);
    m_fx.app->GenWinCard(linked + QStringLiteral("/c.qzc"), true, -1, -1, 0, 0);
    m_fx.app->GenWinBoard(board, QString(), 0, 0);
    m_fx.app->GenWinCard(card, true, -1, -1, 0, 0);
    QCOMPARE(gIcnt, 1);
    QCOMPARE(gCcnt, 1);
    QCOMPARE(m_fx.app->pWcnt, 2);
    // The path is matched after normalising, so "./" inside it still finds window 1.
    QCOMPARE(m_fx.app->ChkWinBOpen(folder + QStringLiteral("./a.qzb")), 1);
}

void TestApp::newDocuments()
{
    // Sets the picked date that the third card, made with false, opens on; the menu's new card
    // opens on today instead.
    gYYt = 2009;
    gMMt = 2;
    gDDt = 3;
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileNewBoard")));
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileNewCard")));
    m_fx.app->GenWinCard(QString(), false, 0, -1, 0, 0);
    const BoardWinSetup &board = fake(gIwin.value(1))->values;
    // A new board has no path, opens in Record mode, has no password flag and no date.
    QCOMPARE(board.pIdxPath0, QString());
    QCOMPARE(board.pWinStat, QStringLiteral("Record"));
    QVERIFY(!board.pPassAble0);
    QVERIFY(!board.pDateM0.isValid());
    const CardWinSetup &today = fake(gCw.value(1))->values;
    QCOMPARE(today.pInitPage0, 0);
    QCOMPARE(QDate(today.pYY, today.pMM, today.pDD), QDate(gYY, gMM, gDD));
    const CardWinSetup &picked = fake(gCw.value(2))->values;
    QCOMPARE(QDate(picked.pYY, picked.pMM, picked.pDD), QDate(2009, 2, 3));
    QCOMPARE(m_fx.app->pWcnt, 3);
}

void TestApp::documentPassword_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("application");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("result");
    const QString verifier = cheapVerifier(QStringLiteral("pass"));
    // result 0: the document has no password; 1: opened with pPassAble0 set; -1: refused after
    // three wrong answers. A verifier or older plain password matching the application's opens
    // without asking.
    QTest::newRow("no password") << QByteArray("Brd3") << "no" << verifier << QStringList() << 0;
    QTest::newRow("same verifier as the application")
        << QByteArray("Crd3") << verifier << verifier << QStringList() << 1;
    QTest::newRow("older plain password, the application's")
        << QByteArray("Brd3") << "PASS" << verifier << QStringList() << 1;
    QTest::newRow("another password, right on the second try")
        << QByteArray("Brd3") << cheapVerifier(QStringLiteral("other")) << verifier
        << QStringList{"pass", "OTHER"} << 1;
    QTest::newRow("older plain password typed")
        << QByteArray("Crd3") << "old" << QString() << QStringList{"old"} << 1;
    QTest::newRow("three wrong tries")
        << QByteArray("Brd3") << cheapVerifier(QStringLiteral("other")) << verifier
        << QStringList{"pass", "other ", ""} << -1;
    QTest::newRow("older board, typed") << QByteArray("Bord") << "old" << QString() << QStringList{"old"} << 1;
    QTest::newRow("older card, three wrong")
        << QByteArray("Crd2") << "old" << QString() << QStringList{"a", "b", "c"} << -1;
}

void TestApp::documentPassword()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, stored);
    QFETCH(QString, application);
    QFETCH(QStringList, typed);
    QFETCH(int, result);
    // Brd3 and Bord are boards; every other type opens as a card.
    const bool board = type == "Brd3" || type == "Bord";
    const QString kind = board ? QStringLiteral("board:pass:none") : QStringLiteral("card:pass:none");
    const QString path = makeDocument(m_fx.home->file(QStringLiteral("doc")), type, kind, stored);
    gPrefS[9] = application;
    for (const QString &text : typed)
        m_fx.ui->answerPassword(text);
    // A refusal asks one more question, answered here so that none is left unanswered.
    if (result == -1)
        m_fx.ui->answerCaution(Ui::Main);
    if (board)
        m_fx.app->GenWinBoard(path, QString(), 0, 0);
    else
        m_fx.app->GenWinCard(path, true, -1, -1, 0, 0);
    // No answer left over and no question unanswered shows the prompts matched the row exactly.
    QCOMPARE(m_fx.ui->answersLeft(), 0);
    QCOMPARE(m_fx.ui->unanswered(), QStringList());
    if (result == -1) {
        QCOMPARE(m_fx.ui->messages(), QStringList{"パスワードが一致しないので、開けません。"});
        QVERIFY(m_fx.log.isEmpty());
        QCOMPARE(m_fx.app->pWcnt, 0);
        return;
    }
    QVERIFY(m_fx.ui->messages().isEmpty());
    QCOMPARE(m_fx.log.size(), 1);
    const bool flag = board ? fake(gIwin.value(1))->values.pPassAble0 : fake(gCw.value(1))->values.pPassAble0;
    // pPassAble0 is set only when a password was checked, never for result 0.
    QCOMPARE(flag, result == 1);
}

void TestApp::fileOpenOffersOlderDocuments()
{
    const QString folder = m_fx.home->makeFolder(QStringLiteral("Documents"));
    gPrefS[19] = folder;
    // Older documents without extensions sit beside newer ones and a plain text file, so the
    // dialog's document test is tried on each.
    const QString oldBoard = makeDocument(folder + QStringLiteral("日記"), "Bord", "board:none:none", "no");
    const QString oldCard = makeDocument(folder + QStringLiteral("予定"), "Crd2", "card:none:none", "no");
    const QString board = makeDocument(folder + QStringLiteral("新.qzb"), "Brd3", "board:none:none", "no");
    const QString card = makeDocument(folder + QStringLiteral("新.qzc"), "Crd3", "card:none:none", "no");
    QFile text(folder + QStringLiteral("メモ"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("ただのメモ\n");
    text.close();

    m_fx.ui->answerPath(oldBoard);
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileOpen")));
    QCOMPARE(m_fx.ui->asked().value(0), QStringLiteral("open: 開く (ボード・カード)"));
    // The filter handed to the open dialog: it must accept all four documents and reject the text
    // file.
    const auto &isDocument = m_fx.ui->documentTest();
    QVERIFY(isDocument);
    for (const QString &path : {oldBoard, oldCard, board, card})
        QVERIFY2(isDocument(path), qPrintable(path));
    QVERIFY(!isDocument(text.fileName()));
    // The chosen older board opens under its bare name.
    QCOMPARE(m_fx.log, QStringList{"board:日記"});
}

void TestApp::olderFormatChecks()
{
    const QString board = makeDocument(m_fx.home->file(QStringLiteral("old board")), "Bord", "board:pass:none", "old");
    const QString card = makeDocument(m_fx.home->file(QStringLiteral("old card")), "Crd2", "card:pass:none", "old");
    const QString free = makeDocument(m_fx.home->file(QStringLiteral("old free")), "Crd2", "card:none:none", "no");
    m_fx.ui->answerPassword(QStringLiteral("OLD"));
    // Returns 1 after a right answer, with case ignored ("OLD" for "old"), -1 after three wrong
    // ones, and 0 when the document has no password.
    QCOMPARE(m_fx.app->GenWinBPassOld(board), 1);
    m_fx.ui->answerPassword(QStringLiteral("x")).answerPassword(QStringLiteral("y")).answerPassword(QStringLiteral("z"));
    m_fx.ui->answerCaution(Ui::Main);
    QCOMPARE(m_fx.app->GenWinCPassOld(card), -1);
    QCOMPARE(m_fx.app->GenWinCPassOld(free), 0);
    QCOMPARE(m_fx.ui->messages(), QStringList{"パスワードが一致しないので、開けません。"});
    QCOMPARE(m_fx.ui->answersLeft(), 0);
}

void TestApp::wrongKindRefused_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("suffix");
    // Each refusal names the document and ends with the suffix of the check that refused it; an
    // older board of the wrong kind gives (B2) like a newer one.
    QTest::newRow("card given as board") << QByteArray("Crd3") << "card:pass:none" << "(B2)";
    QTest::newRow("board given as card") << QByteArray("Brd3") << "board:none:none" << "(C2)";
    QTest::newRow("older board of another kind") << QByteArray("Bord") << "cards" << "(B2)";
    QTest::newRow("older card of another kind") << QByteArray("Crd2") << "board" << "(C2O)";
    QTest::newRow("not a document") << QByteArray("Text") << "" << "(C2)";
}

void TestApp::wrongKindRefused()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, kind);
    QFETCH(QString, suffix);
    QString path = m_fx.home->file(QStringLiteral("doc"));
    if (type == "Text") {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a document");
    } else {
        makeDocument(path, type, kind, QStringLiteral("secret"));
    }
    // The refusal is followed by one caution, answered here.
    m_fx.ui->answerCaution(Ui::Main);
    if (type == "Bord")
        QCOMPARE(m_fx.app->GenWinBPassOld(path), -1);
    else if (type == "Crd2")
        QCOMPARE(m_fx.app->GenWinCPassOld(path), -1);
    else if (suffix == QLatin1String("(B2)"))
        m_fx.app->GenWinBoard(path, QString(), 0, 0);
    else
        m_fx.app->GenWinCard(path, true, -1, -1, 0, 0);
    QCOMPARE(m_fx.ui->messages(), QStringList{"「doc」：書類の形式が正しくないので、開けません。" + suffix});
    // The kind is checked before any password prompt, so none is asked even though these documents
    // carry a password.
    QVERIFY(!m_fx.ui->asked().join(QString()).contains(QStringLiteral("password")));
    QVERIFY(m_fx.log.isEmpty());
}

void TestApp::unreadableDocumentSaysWhy_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("board gone") << "gone" << "（書類のファイルが見つかりません";
    QTest::newRow("board damaged") << "damaged" << "（書類が壊れています";
    QTest::newRow("board without header") << "headless" << "（書類の見出しの部分がありません）";
    QTest::newRow("board with a cut header") << "cut" << "（書類の見出しを読み取れません）";
    QTest::newRow("older board gone") << "old gone" << "（ファイルがありません）";
}

// Each document that cannot be read is named, with its own cause.
void TestApp::unreadableDocumentSaysWhy()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    const QString path = m_fx.home->file(QStringLiteral("日記.qzb"));
    // Overwrites 8 KB at offset 4096, inside the 20000-byte items member, so the container no
    // longer reads back.
    if (damage == "damaged") {
        DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime::currentDateTime(),
                               {{QStringLiteral("header"), QByteArray("\x05board")}, {QStringLiteral("items"), QByteArray(20000, 'a')}});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(4096));
        file.write(QByteArray(8192, 'x'));
    } else if (damage == "headless" || damage == "cut") {
        // "cut" keeps a header member that cannot be read; "headless" names the member otherwise,
        // so no header is found.
        const QList<DocContainer::Member> members = {{damage == "cut" ? QStringLiteral("header") : QStringLiteral("pref"), "\x05bo"}};
        QVERIFY(DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime::currentDateTime(), members));
    }
    // The older check covers the older-format case; "gone" writes no file at all. Each case must
    // give -1 and exactly one message.
    const qint32 check = damage == "old gone" ? m_fx.app->GenWinBPassOld(path) : m_fx.app->GenWinBPass(path);
    QCOMPARE(check, -1);
    QCOMPARE(m_fx.ui->messages().size(), 1);
    const QString message = m_fx.ui->messages().first();
    QVERIFY2(message.startsWith(QStringLiteral("書類「日記.qzb」を開けません。")), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
}

namespace {

// A document window that asks about its unsaved changes when it closes.
class UnsavedWindow : public QMainWindow
{
public:
    // When set, the window ignores the close, as a cancelled save prompt would.
    bool cancel = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (cancel)
            event->ignore();
        else
            event->accept();
    }
};

} // namespace

void TestApp::quitClosesWindows()
{
    QVERIFY(SavedPrefs::save());
    m_fx.app->launch({});
    UnsavedWindow window;
    window.cancel = true;
    window.show();
    // A window that refuses to close stops the quit: the application keeps running and the window
    // stays shown.
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileQuit")));
    QVERIFY(!m_fx.app->ended());
    QVERIFY(window.isVisible());
    window.cancel = false;
    // Once the window accepts, the quit closes it and ends the application.
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileQuit")));
    QVERIFY(m_fx.app->ended());
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
