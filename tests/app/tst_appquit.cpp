/*
 * Tests the application's quit and start-up: the first-start wizard, writing the preference and
 * text-colour files, storing tool-window frames, and putting away card documents whose finished
 * cards are posted into the diary board. Before each CloseApp the tests set the globals that drive
 * these steps: gPrefS for folders and names, gPref for modes, and gCtoB for the transfer list.
 * CardTransferJournal keeps the transfer list on disk. InjectedFault makes a named file step fail
 * or stop the quit as if killed, and newApp plays the next start against the same test home.
 * postedOnDisk then reads the board back to prove that each card is posted exactly once.
 */
#include "app/App.h"
#include "board/DayMap.h"
#include "card/CardDB.h"
#include "card/CardTransferJournal.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/DocContainer.h"
#include "platform/FaultPoint.h"
#include "seams/Menu.h"
#include "services/ColorTables.h"
#include "services/PrefFile.h"
#include "services/PrefStore.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"
#include "shared/GlobalsWindow.h"

#include "AppFixture.h"
#include "FileSizeLimit.h"
#include "InjectedFault.h"
#include "JournalBytes.h"
#include "SavedPrefs.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace Globals;

namespace {

// A document window that refuses to close while it has unsaved changes.
class UnsavedWindow : public QMainWindow
{
public:
    // When true, closeEvent rejects the close. The quit treats that as cancelled and ends nothing.
    bool cancel = false;

protected:
    void closeEvent(QCloseEvent *event) override { event->setAccepted(!cancel); }
};

// Returns an empty array when the file is missing or cannot be opened. A missing file therefore
// compares equal to an expected empty QByteArray.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The preference file as the next start reads it.
struct ReadBack {
    // The lists are sized to the store's counts so PrefFile::read can fill them by index. Any
    // value the file lacks stays 0 or empty.
    QList<qint32> pref = QList<qint32>(PrefStore::kNumericCount, 0);
    QList<QString> prefS = QList<QString>(PrefStore::kStringCount);
    QStringList boards;
};

ReadBack readPrefs()
{
    ReadBack back;
    // The result of read is not checked, so a preference file that is missing or unreadable yields
    // all zeros, not a failure.
    PrefFile::read(fileBytes(AppPaths::preferenceFolder() + PrefFile::fileName()), PrefFile::Form::Current,
                   {back.pref, back.prefS, back.boards});
    return back;
}

// Clicks the set-up wizard through with its proposed names as soon as it is
// shown; counts how often it came.
class WizardDriver : public QObject
{
public:
    // Goes up by one on each poll tick that finds the wizard. Because step clicks the wizard
    // through on that tick, the count matches how often the wizard appeared.
    int shown = 0;

    WizardDriver()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { step(); });
        // Polls every 10 ms. The timer keeps firing while the wizard's own modal loop runs, and
        // that is where step finds it.
        m_poll.start(10);
    }

private:
    void step()
    {
        QWidget *wizard = QApplication::activeModalWidget();
        // Any other modal widget, and any tick with no modal widget, is ignored.
        if (!wizard || wizard->objectName() != QLatin1String("SetUpWizd"))
            return;
        ++shown;
        auto *next = wizard->findChild<QPushButton *>(QStringLiteral("BevelButton2"));
        auto *finish = wizard->findChild<QPushButton *>(QStringLiteral("PushButton2"));
        // Clicks next until the finish button shows, at most six times, so a wizard that never
        // shows finish cannot loop forever.
        for (int i = 0; i < 6 && !finish->isVisible(); ++i)
            next->click();
        finish->click();
    }

    QTimer m_poll;
};

// What happens to the quit at one of its steps.
enum class QuitCut {
    None,
    KilledWithBoardInPlace,   // the board renamed into place, its folder not synced
    BoardFolderSyncFails,     // the board is in place, but its save reports a failure
    KilledBeforeJournalGoes,  // the board saved, the journal not yet removed
    // The journal's remove step reports a failure, and the quit is not killed.
    JournalRemovalFails,
    KilledWithJournalGone,    // the journal removed, its folder not synced
};

// The diary board at the first quit.
enum class Diary { Saved, Missing, Refused, WriteFails };

// How often heading is posted on 2010-05-03 in the board on disk.
qsizetype postedOnDisk(const QString &board, const QString &heading)
{
    // Loads the board fresh from its file, not from any open window. It returns -1 when the board
    // cannot be loaded, so an unloadable board is not counted as 0 postings.
    BoardDB saved;
    saved.pIdxPath = board;
    if (!saved.InitAppBclass(false))
        return -1;
    qsizetype count = 0;
    // Counts, on each record for 2010-05-03, the lines of every styled run that equal heading
    // exactly. A run whose text is "会議" followed by gCR and "会議" counts 2.
    for (const DayRecord &record : std::as_const(saved.pRItem)) {
        if (!record.isOn(2010, 5, 3))
            continue;
        for (const StyledText::Run &run : gStyleSet(record.text).runs)
            count += run.text.split(gCR).count(heading);
    }
    return count;
}

// A diary board at its limit of day records: the first on 2010-05-03, all
// others on 2010-01-01.
bool writeFullBoard(const QString &path)
{
    BoardDB board;
    board.InitPref();
    board.InitPref2();
    board.InitPref3();
    DayRecord record;
    record.year = 2010;
    record.month = 1;
    record.day = 1;
    // Entry 0 is left default. Real records run from index 1 to kMaxRecords, which is why pRIcnt
    // is kMaxRecords + 1.
    board.pRItem = QList<DayRecord>(1);
    board.pRItem.append(QList<DayRecord>(BoardDB::kMaxRecords, record));
    // Only record 1 is moved to May 3. All the others stay on 2010-01-01.
    board.pRItem[1].month = 5;
    board.pRItem[1].day = 3;
    board.pRIcnt = BoardDB::kMaxRecords + 1;
    int row, slot;
    // Links the May 3 day cell to record 1 and the Jan 1 cell to record 2, so the board on disk is
    // consistent and loadable.
    DayMap::locate(2010, 5, 3, &row, &slot);
    board.pCflg.setLink(row, slot, 1);
    DayMap::locate(2010, 1, 1, &row, &slot);
    board.pCflg.setLink(row, slot, 2);
    board.pDoc = path;
    // Writes the board to pDoc. Returns false if the save fails, and each caller checks this with
    // QVERIFY.
    return board.SaveContent(QStringLiteral("new"));
}

} // namespace

// Registers both enums with Qt's metatype system so they can serve as QTest columns and be read
// with QFETCH.
Q_DECLARE_METATYPE(QuitCut)
Q_DECLARE_METATYPE(Diary)

class TestAppQuit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartRunsSetUpWizard();
    void quitWritesPreferencesUnlessCancelled();
    void quitTellsWhatCannotBeKept_data();
    void quitTellsWhatCannotBeKept();
    void toolWindowFrames_data();
    void toolWindowFrames();
    void toolWindowFramesForPlacing();
    void prefDlgRefresh();
    void moveCard_data();
    void moveCard();
    void moveCardWithoutUnusedFolder();
    void trashFailureAtQuitKeepsCards_data();
    void trashFailureAtQuitKeepsCards();
    void unreadableCardDocumentTold();
    void moveAtQuitNotKeptIsUndone();
    void finishedCardsPosted_data();
    void finishedCardsPosted();
    void cardsNotPostedStay_data();
    void cardsNotPostedStay();
    void cardsTheBoardCannotTakeStay_data();
    void cardsTheBoardCannotTakeStay();
    void postedExactlyOnce_data();
    void postedExactlyOnce();
    void unreadableJournalOutlivesTheQuit_data();
    void unreadableJournalOutlivesTheQuit();
    void postedCardsAreNotToldMissing_data();
    void postedCardsAreNotToldMissing();
    void journalWithoutIdsPostedOnce_data();
    void journalWithoutIdsPostedOnce();

private:
    // A folder inside the test home, so every test's documents vanish with the home.
    QString documents() const { return m_fx.home->file(QStringLiteral("Documents/Quorvane personal/")); }
    QString makeCardFile(const QString &name) const;
    // A card document with one event card per entry, posted to the board or not.
    QString writeCardFile(const QString &name, const QList<bool> &posted) const;
    // A diary board and the card document 予定.qzc of one posted card on
    // the transfer list, to be deleted at quit; the document's path.
    QString listPostedCard() const;
    // The settings of the quit's posting into 日記.qzb.
    void setUpPosting() const;

    AppFixture m_fx;
};

void TestAppQuit::init()
{
    m_fx.start();
    // A start without a journal: none held from an earlier test.
    CardTransferJournal::restore();
}

void TestAppQuit::cleanup()
{
    m_fx.stop();
}

QString TestAppQuit::makeCardFile(const QString &name) const
{
    QDir().mkpath(documents());
    // Writes a minimal card document straight through makeDocument, with no pages set up here. It
    // is used where only the document's path and existence matter.
    return makeDocument(documents() + name, "Crd3", QStringLiteral("card:none:none"), QStringLiteral("no"));
}

QString TestAppQuit::writeCardFile(const QString &name, const QList<bool> &posted) const
{
    QDir().mkpath(documents());
    CardDB card;
    card.InitPref();
    card.InitPref2();
    // InitPage builds a template page, and each entry of posted gets a copy of it. A finished
    // entry gets Done 1 and Forward 2, and an unfinished one gets 0 for both. For example, {true,
    // false} writes two 会議 pages, and only the first is finished.
    card.InitPage(2010, 5, 1);
    const CardPage first = card.pPage.first();
    card.pPage.clear();
    for (const bool done : posted) {
        CardPage page = first;
        page.insert(CardPage::Done, done ? 1 : 0);
        page.insert(CardPage::Forward, done ? 2 : 0);
        page.insert(CardPage::Heading, QStringLiteral("会議"));
        card.pPage << page;
    }
    card.pInitPage = 0;
    const QString path = documents() + name;
    // Returns an empty path when the save fails. Callers either QVERIFY the result or compare
    // files derived from it.
    return card.SaveContent(QStringLiteral("new"), path) ? path : QString();
}

void TestAppQuit::firstStartRunsSetUpWizard()
{
    WizardDriver wizard;
    // With an empty home, a launch with no arguments brings up the set-up wizard, which the driver
    // clicks through with its proposed names.
    m_fx.app->launch({});
    QCOMPARE(wizard.shown, 1);
    QVERIFY(!m_fx.app->ended());
    QCOMPARE(gPref[3], 1);
    // The wizard creates the backup and 未使用 folders inside the documents folder.
    QVERIFY(QFileInfo(documents() + QStringLiteral("backup")).isDir());
    QVERIFY(QFileInfo(documents() + QStringLiteral("未使用")).isDir());

    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileQuit")));
    QVERIFY(m_fx.app->ended());
    QVERIFY(QFileInfo(AppPaths::preferenceFolder() + PrefFile::fileName()).isFile());

    // The next start reads what the first one set up and asks nothing.
    m_fx.newApp();
    m_fx.app->launch({});
    // The driver is still polling, but the count stays 1, so the second start showed no wizard.
    QCOMPARE(wizard.shown, 1);
    QCOMPARE(gPref[3], 1);
    // The documents folder is compared by canonical path, so a difference only in how the path is
    // written does not matter.
    QCOMPARE(QDir(gPrefS[19]).canonicalPath(), QDir(documents()).canonicalPath());
    QCOMPARE(gPrefS[12], QStringLiteral("backup/"));
    QCOMPARE(gPrefS[16], QStringLiteral("未使用/"));
    QCOMPARE(m_fx.ui->unanswered(), QStringList());
}

void TestAppQuit::quitWritesPreferencesUnlessCancelled()
{
    // Writes a baseline preference file, so before holds real bytes and the cancelled quit can be
    // shown to leave them unchanged.
    QVERIFY(SavedPrefs::save());
    m_fx.app->launch({});
    const QString prefFile = AppPaths::preferenceFolder() + PrefFile::fileName();
    const QString colourFile = AppPaths::preferenceFolder() + ColorTables::fileName();
    const QByteArray before = fileBytes(prefFile);
    gPref[60] = 7;
    gClrTxt[1] = QColor(0x12, 0x34, 0x56);

    UnsavedWindow window;
    // The window refuses to close, so the quit is cancelled before anything is written. The
    // preference bytes stay the same and no colour file appears.
    window.cancel = true;
    window.show();
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileQuit")));
    QVERIFY(!m_fx.app->ended());
    QCOMPARE(fileBytes(prefFile), before);
    QVERIFY(!QFileInfo::exists(colourFile));

    // Now the window closes, the quit ends, and both files are written with the changed values.
    window.cancel = false;
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileQuit")));
    QVERIFY(m_fx.app->ended());
    QCOMPARE(readPrefs().pref[60], 7);
    QVERIFY(QFileInfo(colourFile).isFile());
}

void TestAppQuit::quitTellsWhatCannotBeKept_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("told");
    QTest::newRow("preferences") << PrefFile::fileName() << QStringLiteral("初期設定ファイル「pref2」を保存できませんでした。");
    QTest::newRow("text colours") << ColorTables::fileName() << QStringLiteral("文字色のファイル「txtclr」を保存できませんでした。");
}

void TestAppQuit::quitTellsWhatCannotBeKept()
{
    QFETCH(QString, file);
    QFETCH(QString, told);
    // A folder in the file's place cannot be replaced by the new file.
    QVERIFY(QDir().mkpath(AppPaths::preferenceFolder() + file + QStringLiteral("/kept")));
    // Calls CloseApp directly rather than the menu item. Only the file blocked by a non-empty
    // folder fails.
    m_fx.app->CloseApp();
    QCOMPARE(m_fx.ui->messages().filter(told).size(), 1);
    // The other file is written without a message, so exactly one message appears: the one naming
    // the blocked file.
    QCOMPARE(m_fx.ui->messages().size(), 1);
}

void TestAppQuit::toolWindowFrames_data()
{
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<QList<qint32>>("navigator"); // gPref(41) to gPref(44)
    // With the toolbar shown, the stored frame reaches 40 higher than the window: y 100 becomes 60
    // and height 300 becomes 340. With it hidden, the geometry is stored as set.
    QTest::newRow("toolbar shown") << true << QList<qint32>{10, 60, 250, 340};
    QTest::newRow("toolbar hidden") << false << QList<qint32>{10, 100, 250, 300};
}

void TestAppQuit::toolWindowFrames()
{
    QFETCH(bool, toolbar);
    QFETCH(QList<qint32>, navigator);
    gPrefS[19] = m_fx.home->makeFolder(QStringLiteral("Documents"));
    QWidget navi;
    // The children are found by object name. The list's columnWidths property is stored as
    // prefS[8].
    auto *bar = new QWidget(&navi);
    bar->setObjectName(QStringLiteral("ToolbarNavi1"));
    bar->setVisible(toolbar);
    auto *list = new QWidget(&navi);
    list->setObjectName(QStringLiteral("FolderList"));
    list->setProperty("columnWidths", QStringLiteral("1*,200,0,0"));
    QWidget almanac;
    // Each factory returns a widget that lives on this test's stack.
    m_fx.app->setToolWindow(App::ToolWin::Navi, [&] { return &navi; });
    m_fx.app->setToolWindow(App::ToolWin::Today, [&] { return &almanac; });
    m_fx.app->ShowNaviWin();
    m_fx.app->ShowTodayWin();
    navi.setGeometry(10, 100, 250, 300);
    almanac.setGeometry(30, 40, 120, 80);
    // The preference folder must exist for the quit's write to succeed.
    QVERIFY(QDir().mkpath(AppPaths::preferenceFolder()));

    // The frames are taken at quit, before the quit closes the windows.
    QVERIFY(m_fx.app->handleMenuAction(QStringLiteral("FileQuit")));
    QVERIFY(m_fx.app->ended());
    const ReadBack back = readPrefs();
    QCOMPARE(back.pref.mid(41, 4), navigator);
    QCOMPARE(back.prefS[8], QStringLiteral("1*,200,0,0"));
    // For the almanac only the position is kept, 30 and 40, not its size.
    QCOMPARE(back.pref.mid(45, 2), (QList<qint32>{30, 40}));
    // Windows that are not open keep what they stored when they closed.
    QCOMPARE(back.pref.mid(69, 4), (QList<qint32>{0, 0, 0, 0}));
}

void TestAppQuit::toolWindowFramesForPlacing()
{
    // No window is registered yet, so the frame for 4 is empty.
    QCOMPARE(gToolWindowFrame(4), QRect());
    QWidget navi;
    QWidget phrases;
    m_fx.app->setToolWindow(App::ToolWin::Navi, [&] { return &navi; });
    m_fx.app->setToolWindow(App::ToolWin::Smsg, [&] { return &phrases; });
    navi.setGeometry(500, 43, 250, 300);
    phrases.setGeometry(500, 400, 250, 200);
    // Frames are read from the registered widgets' geometry, although neither widget was shown. An
    // index with no registered window still gives an empty rect.
    QCOMPARE(gToolWindowFrame(4), QRect(500, 43, 250, 300));
    QCOMPARE(gToolWindowFrame(5), QRect(500, 400, 250, 200));
    QCOMPARE(gToolWindowFrame(1), QRect());
}

namespace {

// A tool window that counts how often it was laid out again.
class RefreshedWindow : public QWidget
{
    Q_OBJECT

public:
    int laidOut = 0;
    // Q_INVOKABLE lets both be called through Qt's meta-object system. Either call counts as one
    // layout.
    Q_INVOKABLE void InitApp() { ++laidOut; }
    Q_INVOKABLE void InitWin() { ++laidOut; }
};

} // namespace

void TestAppQuit::prefDlgRefresh()
{
    gPrefS[19] = m_fx.home->makeFolder(QStringLiteral("Documents"));
    RefreshedWindow navi;
    RefreshedWindow assistant;
    m_fx.app->setToolWindow(App::ToolWin::Navi, [&] { return &navi; });
    m_fx.app->setToolWindow(App::ToolWin::Anime, [&] { return &assistant; });
    m_fx.app->GenPrefDlgRefresh();
    // With no tool window shown, the refresh lays out neither one.
    QCOMPARE(navi.laidOut + assistant.laidOut, 0);

    m_fx.app->ShowNaviWin();
    m_fx.app->ShowAnimeWin();
    // With the windows shown, one refresh lays out each of them exactly once. The card base window
    // is gathered once as well.
    m_fx.app->ShowCardBaseWin();
    m_fx.app->GenPrefDlgRefresh();
    QCOMPARE(navi.laidOut, 1);
    QCOMPARE(assistant.laidOut, 1);
    QCOMPARE(fake(gBwin)->gathered, 1);
}

void TestAppQuit::moveCard_data()
{
    QTest::addColumn<int>("what");
    QTest::addColumn<bool>("posting");
    QTest::addColumn<bool>("trash");
    // Where the posted document went: empty = it stayed, "-" = deleted for good.
    QTest::addColumn<QString>("goneTo");
    // Queued only in the rows where the trash is blocked, since only then is the user asked.
    QTest::addColumn<int>("answer"); // to the question whether to delete it for good
    QTest::addColumn<QStringList>("messages");
    const QString off = QStringLiteral("完了したカードをボードに記録しない設定のため、"
                                       "それらのカード書類は削除・移動せずにそのまま残しました。");
    const QString noTrash = QStringLiteral("「予定.qzc」をゴミ箱に移せませんでした。完全に削除しますか？");
    // what 0 keeps posted documents, 1 moves them into the trash, and 2 moves them into the unused
    // folder.
    QTest::newRow("kept") << 0 << true << true << QString() << 0 << QStringList();
    QTest::newRow("deleted into the trash") << 1 << true << true << QStringLiteral("Trash") << 0 << QStringList();
    QTest::newRow("without a trash, deleted for good")
        << 1 << true << false << QStringLiteral("-") << int(Ui::Main) << QStringList{noTrash};
    QTest::newRow("without a trash, kept") << 1 << true << false << QString() << int(Ui::Cancel)
                                           << QStringList{noTrash};
    // 未使用/予定.qzc already exists, so the moved document is named 予定 2.qzc beside it, and the
    // namesake stays byte for byte.
    QTest::newRow("moved beside a namesake") << 2 << true << true << QStringLiteral("未使用/予定 2.qzc") << 0
                                             << QStringList();
    // With posting off, even what 1 keeps the document, and the user is told why.
    QTest::newRow("posting switched off") << 1 << false << true << QString() << 0 << QStringList{off};
}

void TestAppQuit::moveCard()
{
    QFETCH(int, what);
    QFETCH(bool, posting);
    QFETCH(bool, trash);
    QFETCH(QString, goneTo);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    if (!trash)
        m_fx.ui->answerCaution(answer);
    QDir().mkpath(documents() + QStringLiteral("未使用"));
    const QString board = documents() + QStringLiteral("日記.qzb");
    QVERIFY(BoardDB().GenBoardFile(board, QString()));
    // Two posted cards of one document; one posted card of a document that
    // also holds a card not finished.
    const QString a = writeCardFile(QStringLiteral("予定.qzc"), {true, true});
    const QString b = writeCardFile(QStringLiteral("買い物.qzc"), {true, false});
    // An unfinished card already sitting in the unused folder under the same name.
    const QString namesake = writeCardFile(QStringLiteral("未使用/予定.qzc"), {false});
    const QByteArray namesakeBytes = fileBytes(namesake);
    // The trash follows the freedesktop layout: files go into files/ and their records into info/.
    const QString trashFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash";
    if (!trash) {
        // A plain file at the trash folder's path makes moving anything there fail.
        QFile blocker(trashFolder); // a file where the trash would be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    gPrefS[19] = documents();
    gPrefS[15] = QStringLiteral("日記.qzb");
    gPrefS[16] = QStringLiteral("未使用/");
    gPref[25] = what;
    gPref[27] = posting ? 1 : 0;
    // The first element is the entry count as a string. Each entry that follows has five fields:
    // year, month, day, heading and document path. Here "3" covers two entries from a and one from
    // b.
    gCtoB = QStringList{QStringLiteral("3"), "2010", "5", "1", "会議", a, "2010", "5", "2", "歯医者", a,
                        "2010", "5", "3", "牛乳", b};
    const QByteArray before = fileBytes(a);
    m_fx.app->CloseApp();
    // The document a is gone in every row except those where goneTo is empty.
    QCOMPARE(QFileInfo::exists(a), goneTo.isEmpty());
    // b also holds an unfinished card, so it is never put away.
    QVERIFY(QFileInfo::exists(b));
    QCOMPARE(fileBytes(namesake), namesakeBytes);
    // A document moved into the trash or the unused folder keeps the bytes it had before the quit.
    if (goneTo == QStringLiteral("Trash"))
        QCOMPARE(fileBytes(trashFolder + QStringLiteral("/files/予定.qzc")), before);
    else if (!goneTo.isEmpty() && goneTo != QStringLiteral("-"))
        QCOMPARE(fileBytes(documents() + goneTo), before);
    QCOMPARE(m_fx.ui->messages(), messages);
}

void TestAppQuit::moveCardWithoutUnusedFolder()
{
    // No 未使用 folder is created, so moving into it cannot work.
    const QString a = makeCardFile(QStringLiteral("予定.qzc"));
    gPrefS[19] = documents();
    gPrefS[16] = QStringLiteral("未使用/");
    gPref[25] = 2;
    gCtoB = QStringList{QStringLiteral("2"), "2010", "5", "1", "会議", a, "2010", "5", "2", "歯医者", a};
    m_fx.ui->answerCaution(Ui::Main);
    // MoveCard is called directly. The missing folder leaves the document in place and produces
    // only the folder message.
    m_fx.app->MoveCard({a});
    QVERIFY(QFileInfo::exists(a));
    QCOMPARE(m_fx.ui->messages(), QStringList{"フォルダが存在しません。"});
}

QString TestAppQuit::listPostedCard() const
{
    QDir().mkpath(documents());
    const QString board = documents() + QStringLiteral("日記.qzb");
    if (!BoardDB().GenBoardFile(board, QString()))
        return {};
    const QString card = writeCardFile(QStringLiteral("予定.qzc"), {true});
    gPrefS[19] = documents();
    gPrefS[15] = QStringLiteral("日記.qzb");
    gPref[25] = 1;
    gPref[27] = 1;
    // One entry, so the count is "1", pointing at the single finished card in 予定.qzc.
    gCtoB = QStringList{QStringLiteral("1"), "2010", "5", "1", "会議", card};
    return card;
}

void TestAppQuit::trashFailureAtQuitKeepsCards_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("part");
    // Each row names a step and the path piece where InjectedFault makes that step fail: writing
    // or syncing the trash info entry, renaming the document, or syncing the trash's files folder.
    QTest::newRow("info cannot be written") << QStringLiteral("write") << QStringLiteral("Trash/info/");
    QTest::newRow("info cannot be synced") << QStringLiteral("file sync") << QStringLiteral("Trash/info/");
    QTest::newRow("cannot be moved") << QStringLiteral("rename") << QStringLiteral("予定.qzc");
    QTest::newRow("trash cannot be synced") << QStringLiteral("folder sync") << QStringLiteral("Trash/files/");
}

void TestAppQuit::trashFailureAtQuitKeepsCards()
{
    QFETCH(QString, point);
    QFETCH(QString, part);
    const QString card = listPostedCard();
    QVERIFY(!card.isEmpty());
    const QByteArray before = fileBytes(card);
    // Answers the follow-up question with Cancel, so the document is not deleted for good either.
    m_fx.ui->answerCaution(Ui::Cancel);
    {
        // The fault is scoped to the quit, so the checks afterwards run without it.
        InjectedFault fault(point, part);
        m_fx.app->CloseApp();
    }
    QCOMPARE(fileBytes(card), before);
    QCOMPARE(m_fx.ui->messages(),
             QStringList{QStringLiteral("「予定.qzc」をゴミ箱に移せませんでした。完全に削除しますか？")});
    // The rest of the quit goes on.
    QVERIFY(QFileInfo(AppPaths::preferenceFolder() + PrefFile::fileName()).isFile());
    QVERIFY(QFileInfo(AppPaths::preferenceFolder() + ColorTables::fileName()).isFile());
}

void TestAppQuit::unreadableCardDocumentTold()
{
    const QString card = listPostedCard();
    QVERIFY(!card.isEmpty());
    QFile damaged(card);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Overwrites the card document with 4096 'x' bytes so it cannot be read as a card document.
    // The quit must leave these bytes as they are.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    m_fx.app->CloseApp();
    QCOMPARE(fileBytes(card), QByteArray(4096, 'x'));
    QCOMPARE(m_fx.ui->messages().size(), 1);
    QVERIFY2(m_fx.ui->messages().first().startsWith(
                 QStringLiteral("カード書類「予定.qzc」を読み込めなかったため、完了したカードがボードに記録済みか"
                                "確かめられず、削除・移動せずにそのまま残しました。")),
             qPrintable(m_fx.ui->messages().first()));
}

void TestAppQuit::moveAtQuitNotKeptIsUndone()
{
    const QString card = listPostedCard();
    QVERIFY(!card.isEmpty());
    QDir().mkpath(documents() + QStringLiteral("未使用"));
    gPrefS[16] = QStringLiteral("未使用/");
    gPref[25] = 2;
    const QByteArray before = fileBytes(card);
    {
        // The move into the unused folder goes through, but its folder sync fails. The move is
        // then undone: the document is back with the same bytes and no copy is left behind.
        InjectedFault fault(QStringLiteral("folder sync"), QStringLiteral("未使用/予定.qzc"));
        m_fx.app->CloseApp();
    }
    QCOMPARE(fileBytes(card), before);
    QVERIFY(!QFileInfo::exists(documents() + QStringLiteral("未使用/予定.qzc")));
    QCOMPARE(m_fx.ui->messages(),
             QStringList{QStringLiteral("次のカード書類を片付けられなかったため、そのまま残しました。\n「予定.qzc」")});
}

void TestAppQuit::finishedCardsPosted_data()
{
    QTest::addColumn<bool>("boardOpen");
    QTest::addColumn<bool>("posting");
    QTest::newRow("diary board open") << true << true;
    QTest::newRow("diary board opened for it") << false << true;
    QTest::newRow("posting switched off") << false << false;
}

void TestAppQuit::finishedCardsPosted()
{
    QFETCH(bool, boardOpen);
    QFETCH(bool, posting);
    QDir().mkpath(documents());
    const QString board = documents() + QStringLiteral("日記.qzb");
    QVERIFY(BoardDB().GenBoardFile(board, QString()));
    gPrefS[19] = documents();
    gPrefS[15] = QStringLiteral("日記.qzb");
    gPref[27] = posting ? 1 : 0;
    // When the board is already open the quit posts into that window. Otherwise it opens the board
    // for the posting.
    if (boardOpen)
        m_fx.app->GenWinBoard(board, QString(), 0, 0);
    gCtoB = QStringList{QStringLiteral("1"), "2010", "5", "3", "会議", documents() + QStringLiteral("予定.qzc")};
    m_fx.app->CloseApp();
    // The log names the board once when it was open or posting is on. With posting off and the
    // board closed, nothing opens it.
    QCOMPARE(m_fx.log, (boardOpen || posting) ? QStringList{"board:日記.qzb"} : QStringList());
    if (!posting)
        return;
    QCOMPARE(gIcnt, 1);
    // The headings are in the board on disk before any card document goes.
    BoardDB saved;
    saved.pIdxPath = board;
    QVERIFY(saved.InitAppBclass(false));
    QVERIFY(std::any_of(saved.pRItem.begin(), saved.pRItem.end(),
                        [](const DayRecord &record) { return record.isOn(2010, 5, 3); }));
    // The board window's document is not left marked as changed after the quit saved it.
    QVERIFY(!fake(gIwin.value(1))->document.pChanged2);
    QCOMPARE(m_fx.ui->messages(), QStringList());
}

void TestAppQuit::cardsNotPostedStay_data()
{
    QTest::addColumn<QString>("diaryBoard");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QStringList>("messages");
    const QString told = QStringLiteral("完了したカードをボードに記録できなかったため、"
                                        "それらのカード書類は削除・移動せずにそのまま残しました。");
    QTest::newRow("no diary board set") << QString() << false << QStringList{told};
    QTest::newRow("diary board missing") << QStringLiteral("消えた.qzb") << false << QStringList{told};
    QTest::newRow("three wrong passwords")
        << QStringLiteral("日記.qzb") << true << QStringList{"パスワードが一致しないので、開けません。", told};
}

void TestAppQuit::cardsNotPostedStay()
{
    QFETCH(QString, diaryBoard);
    QFETCH(bool, locked);
    QFETCH(QStringList, messages);
    QDir().mkpath(documents() + QStringLiteral("未使用"));
    // The locked board takes the password "secret". The three queued "wrong" answers are refused,
    // and then the board is given up.
    makeDocument(documents() + QStringLiteral("日記.qzb"), "Brd3", QStringLiteral("board:none:none"),
                 locked ? QStringLiteral("secret") : QStringLiteral("no"));
    const QString card = makeCardFile(QStringLiteral("予定.qzc"));
    gPrefS[19] = documents();
    gPrefS[15] = diaryBoard;
    gPrefS[16] = QStringLiteral("未使用/");
    gPref[27] = 1;
    gCtoB = QStringList{QStringLiteral("1"), "2010", "5", "3", "会議", card};
    // Both ways of putting documents away are tried. Each pass gets a new ScriptedUi, so its
    // messages and queued answers start empty.
    for (int what : {1, 2}) {
        m_fx.ui = std::make_unique<ScriptedUi>();
        for (int i = 0; i < 3; ++i)
            m_fx.ui->answerPassword(QStringLiteral("wrong"));
        // Queued in case the quit asks a question. The card document must stay whatever the answer
        // is.
        m_fx.ui->answerCaution(Ui::Main);
        gPref[25] = what;
        m_fx.app->CloseApp();
        QVERIFY(QFileInfo::exists(card));
        QVERIFY(!QFileInfo::exists(documents() + QStringLiteral("未使用/予定.qzc")));
        QCOMPARE(m_fx.ui->messages(), messages);
    }
}

void TestAppQuit::cardsTheBoardCannotTakeStay_data()
{
    QTest::addColumn<bool>("full");     // the board is full, else the second card's day lies after its years
    QTest::addColumn<QString>("fault"); // at the journal's rewrite: none, "fails", "killed"
    // Builds six rows, two boards by three faults, named for example "board full, journal's
    // rewrite fails".
    for (const bool full : {true, false}) {
        for (const QString &fault : {QString(), QStringLiteral("fails"), QStringLiteral("killed")}) {
            QTest::addRow("%s%s", full ? "board full" : "day after the board's years",
                          fault.isEmpty() ? "" : qPrintable(QStringLiteral(", journal's rewrite ") + fault))
                << full << fault;
        }
    }
}

// The cards the board takes are posted and their documents go; a card it
// cannot take stays in the list and in the journal, its document stays, and
// the user is told which. No card is posted twice, whatever becomes of the
// journal.
void TestAppQuit::cardsTheBoardCannotTakeStay()
{
    QFETCH(bool, full);
    QFETCH(QString, fault);
    QDir().mkpath(documents() + QStringLiteral("未使用"));
    const QString board = documents() + QStringLiteral("日記.qzb");
    // A board is full when it holds its limit of records. Otherwise it is a new board, whose years
    // the 2026 card lies after.
    QVERIFY(full ? writeFullBoard(board) : BoardDB().GenBoardFile(board, QString()));
    const QString taken = writeCardFile(QStringLiteral("会議.qzc"), {true});
    const QString refused = writeCardFile(QStringLiteral("出張.qzc"), {true});
    auto setUp = [&] {
        gPrefS[19] = documents();
        gPrefS[15] = QStringLiteral("日記.qzb");
        gPrefS[16] = QStringLiteral("未使用/");
        gPref[27] = 1;
        gPref[25] = 2;
    };
    setUp();
    const QString year = full ? QStringLiteral("2010") : QStringLiteral("2026");
    const QStringList first = {"2010", "5", "3", "会議", taken};
    const QStringList left = {year, "5", "4", "出張", refused};
    // Journals both entries with an empty save. The first card fits the board and the second does
    // not.
    QVERIFY(CardTransferJournal::append(first + left, QString()));
    const QString journal = QFileInfo(CardTransferJournal::path()).fileName();
    auto quit = [&] { m_fx.app->CloseApp(); };
    // The quit stops at the journal's rename, as if the process were killed there. By then the
    // board has already taken the first card.
    if (fault == QLatin1String("killed")) {
        QVERIFY(InjectedFault::killedAt(QStringLiteral("rename"), journal, quit));
    } else {
        std::optional<InjectedFault> failing;
        if (fault == QLatin1String("fails"))
            failing.emplace(QStringLiteral("rename"), journal);
        quit();
        // Only the card the board refused stays in the running list, so the count is "1".
        QCOMPARE(gCtoB, QStringList{"1"} + left);
        // A full board says so itself first.
        QStringList told;
        if (full)
            told << QStringLiteral("このボードにはこれ以上記録を追加できません（65535件まで）。");
        told << QStringLiteral("次の完了したカードは、ボードの記録がいっぱいか日付がボードの範囲外のため、"
                               "ボードに記録できませんでした。これらは転記リストに残し、"
                               "そのカード書類も削除・移動せずに残しました。\n%1年5月4日「出張」")
                    .arg(year);
        if (failing)
            told << QStringLiteral("完了したカードの転記リスト「%1」を書き換えられませんでした。"
                                   "ボードに記録したカードが二度記録されることはありません。"
                                   "ボードに記録したカードのカード書類は、次の終了時まで削除・移動せずに残します。")
                        .arg(journal);
        QCOMPARE(m_fx.ui->messages(), told);
    }
    QCOMPARE(postedOnDisk(board, QStringLiteral("会議")), 1);
    // A document goes only once the journal no longer names its posted card.
    QCOMPARE(QFileInfo::exists(taken), !fault.isEmpty());
    QVERIFY(QFileInfo::exists(refused));

    // The next start finds the card that was not posted; one that was
    // posted comes back only with a journal that could not be rewritten,
    // and is not posted again.
    m_fx.newApp();
    setUp();
    CardTransferJournal::restore();
    // With no fault the rewritten journal holds only the refused card. After a failed or killed
    // rewrite it still holds both, "2" followed by both entries, and the quit below must not post
    // the first card again.
    QCOMPARE(gCtoB, (fault.isEmpty() ? QStringList{"1"} : QStringList{"2"} + first) + left);
    m_fx.app->CloseApp();
    QCOMPARE(postedOnDisk(board, QStringLiteral("会議")), 1);
    QVERIFY(!QFileInfo::exists(taken));
    // gPref[25] is 2, so the taken card's document goes into the unused folder once the journal
    // has forgotten it.
    QVERIFY(QFileInfo::exists(documents() + QStringLiteral("未使用/会議.qzc")));
    QVERIFY(QFileInfo::exists(refused));
    QCOMPARE(gCtoB, QStringList{"1"} + left);
}

void TestAppQuit::postedExactlyOnce_data()
{
    QTest::addColumn<QuitCut>("cut");
    QTest::addColumn<Diary>("diary");
    QTest::addColumn<bool>("cancelled"); // the quit is cancelled and chosen again
    QTest::addColumn<qint32>("listed");  // entries left in the running program's list
    QTest::addColumn<qint32>("pending"); // entries the next start finds in the journal
    const QList<std::pair<QuitCut, const char *>> cuts = {
        {QuitCut::None, "quit"},
        {QuitCut::KilledWithBoardInPlace, "killed with the board in place"},
        {QuitCut::BoardFolderSyncFails, "board's folder cannot be synced"},
        {QuitCut::KilledBeforeJournalGoes, "killed before the journal goes"},
        {QuitCut::JournalRemovalFails, "journal cannot be removed"},
        {QuitCut::KilledWithJournalGone, "killed with the journal gone"},
    };
    const QList<std::pair<Diary, const char *>> diaries = {
        {Diary::Saved, "board saved"},
        {Diary::Missing, "board missing"},
        {Diary::Refused, "board's password refused"},
        {Diary::WriteFails, "board cannot be written"},
    };
    // Six cuts, four diaries and two cancel settings give 48 rows. For example, a cut of None with
    // a saved board gives listed 0 and pending 0. Killed before the journal goes with a saved
    // board gives listed 0 and pending 1. A missing board gives 1 and 1.
    for (const auto &[cut, cutName] : cuts) {
        for (const auto &[diary, diaryName] : diaries) {
            // Only a posted list leaves the journal, and only once it is removed.
            const bool posted = diary == Diary::Saved && cut != QuitCut::BoardFolderSyncFails;
            const bool removed = cut == QuitCut::None || cut == QuitCut::KilledWithJournalGone;
            const qint32 pending = posted && removed ? 0 : 1;
            for (const bool cancelled : {false, true}) {
                QTest::addRow("%s, %s%s", cutName, diaryName, cancelled ? ", quit cancelled" : "")
                    << cut << diary << cancelled << (posted ? 0 : 1) << pending;
            }
        }
    }
}

void TestAppQuit::postedExactlyOnce()
{
    QFETCH(QuitCut, cut);
    QFETCH(Diary, diary);
    QFETCH(bool, cancelled);
    QFETCH(qint32, listed);
    QFETCH(qint32, pending);
    const QString card = makeCardFile(QStringLiteral("予定.qzc"));
    const QString board = documents() + QStringLiteral("日記.qzb");
    const QString journal = QFileInfo(CardTransferJournal::path()).fileName();
    auto setUp = [&] {
        gPrefS[19] = documents();
        gPrefS[15] = QStringLiteral("日記.qzb");
        gPref[27] = 1;
    };
    setUp();
    if (diary == Diary::Refused)
        makeDocument(board, "Brd3", QStringLiteral("board:none:none"), QStringLiteral("secret"));
    else if (diary != Diary::Missing)
        QVERIFY(BoardDB().GenBoardFile(board, QString()));
    QVERIFY(CardTransferJournal::append({"2010", "5", "3", "会議", card}, QString()));
    // Six wrong answers cover three refused password tries for each of the two quits that a
    // cancelled row runs.
    for (int i = 0; i < 6; ++i)
        m_fx.ui->answerPassword(QStringLiteral("wrong"));

    // For a cancelled row CloseApp runs twice, as a quit chosen again.
    auto quit = [&] {
        m_fx.app->CloseApp();
        if (cancelled)
            m_fx.app->CloseApp();
    };
    bool quitHere = true;
    auto killedAt = [&](const QString &point, const QString &file) {
        // Only a quit that posts reaches these steps; otherwise it runs to
        // its end.
        QCOMPARE(InjectedFault::killedAt(point, file, quit), diary == Diary::Saved);
        // After a kill the running program's list is not checked, because the quit never reached
        // its end.
        quitHere = false;
    };
    {
        // The board is far larger than the preference and colour files.
        std::optional<FileSizeLimit> limit;
        if (diary == Diary::WriteFails) {
            QVERIFY(QFileInfo(board).size() > 8192);
            limit.emplace(8192);
        }
        // Each case runs the quit once with its own cut. The kill and fault objects apply only
        // while the quit runs.
        switch (cut) {
        case QuitCut::None:
            quit();
            break;
        case QuitCut::KilledWithBoardInPlace:
            killedAt(QStringLiteral("folder sync"), QStringLiteral("日記.qzb"));
            break;
        case QuitCut::BoardFolderSyncFails: {
            const InjectedFault fault(QStringLiteral("folder sync"), QStringLiteral("日記.qzb"));
            quit();
            break;
        }
        case QuitCut::KilledBeforeJournalGoes:
            killedAt(QStringLiteral("remove"), journal);
            break;
        case QuitCut::JournalRemovalFails: {
            const InjectedFault fault(QStringLiteral("remove"), journal);
            quit();
            const QString told = QStringLiteral("完了したカードの転記リスト「%1」を削除できませんでした。").arg(journal);
            // Each quit that finds the journal still there says so.
            const qsizetype quits = cancelled ? 2 : 1;
            QCOMPARE(m_fx.ui->messages().filter(told).size(), diary == Diary::Saved ? quits : 0);
            break;
        }
        case QuitCut::KilledWithJournalGone:
            killedAt(QStringLiteral("folder sync"), journal);
            break;
        }
    }
    // Only a quit that ran to its end leaves a list to compare. Its first element is the count
    // that remains listed.
    if (quitHere)
        QCOMPARE(gCtoB.value(0).toInt(), listed);

    // The next start, with the diary board as it should be.
    m_fx.newApp();
    setUp();
    CardTransferJournal::restore();
    QCOMPARE(gCtoB.value(0).toInt(), pending);
    // A missing or refused board is replaced by a new unlocked one, so this start's quit can post
    // the journalled card.
    if (diary == Diary::Missing || diary == Diary::Refused) {
        QFile::remove(board);
        QVERIFY(BoardDB().GenBoardFile(board, QString()));
    }
    m_fx.app->CloseApp();
    QCOMPARE(postedOnDisk(board, QStringLiteral("会議")), 1);
    // After this quit the list is empty and the journal file is gone, whatever happened at the
    // first quit.
    QCOMPARE(gCtoB, QStringList{"0"});
    QVERIFY(!QFile::exists(CardTransferJournal::path()));
}

void TestAppQuit::setUpPosting() const
{
    gPrefS[19] = documents();
    gPrefS[15] = QStringLiteral("日記.qzb");
    gPrefS[16] = QStringLiteral("未使用/");
    gPref[27] = 1;
}

void TestAppQuit::unreadableJournalOutlivesTheQuit_data()
{
    QTest::addColumn<bool>("cut"); // the journal is cut short, else it cannot be opened once
    QTest::addColumn<QString>("told");
    QTest::newRow("cannot be opened once") << false << QStringLiteral("を読み込めませんでした。");
    QTest::newRow("cut short") << true << QStringLiteral("が壊れていたため");
}

// The start cannot read the journal: it says so, and its quit leaves the
// journal's bytes where they are. A journal that could not be opened once
// gives its card at the next start, posted once.
void TestAppQuit::unreadableJournalOutlivesTheQuit()
{
    QFETCH(bool, cut);
    QFETCH(QString, told);
    QDir().mkpath(documents());
    const QString board = documents() + QStringLiteral("日記.qzb");
    QVERIFY(BoardDB().GenBoardFile(board, QString()));
    const QString card = writeCardFile(QStringLiteral("予定.qzc"), {true});
    setUpPosting();
    QVERIFY(CardTransferJournal::append({"2010", "5", "3", "会議", card}, QString()));
    QByteArray bytes = fileBytes(CardTransferJournal::path());
    if (cut) {
        // Keeps the first half of the journal's bytes, rounding down. A 101-byte journal keeps 51,
        // because 50 are chopped.
        bytes.chop(bytes.size() / 2);
        QVERIFY(JournalBytes::write(bytes));
    }
    // A cut journal is set aside under its own name plus （破損）. A journal that only failed to open
    // stays at its path.
    const QString kept = cut ? CardTransferJournal::path() + QStringLiteral("（破損）") : CardTransferJournal::path();

    m_fx.newApp();
    setUpPosting();
    int opened = 0;
    if (!cut) {
        // Fails only the first open of the journal path, because opened++ == 0 is true once. Later
        // opens, such as the next start's, succeed.
        FaultPoint::install([&](const QString &point, const QString &path) {
            return point == QStringLiteral("open") && path == CardTransferJournal::path() && opened++ == 0;
        });
    }
    // InitVal reads the journal at start. The fault point is removed before the message and the
    // quit, so neither of them sees it.
    m_fx.app->InitVal();
    FaultPoint::remove();
    // Shows the message that the start could not read the journal.
    m_fx.app->TellGoneCards();
    QCOMPARE(m_fx.ui->messages().size(), 1);
    QVERIFY2(m_fx.ui->messages().first().contains(told), qPrintable(m_fx.ui->messages().first()));
    m_fx.app->CloseApp();
    // The quit leaves the journal bytes exactly as they were, and it posts nothing.
    QCOMPARE(fileBytes(kept), bytes);
    QCOMPARE(postedOnDisk(board, QStringLiteral("会議")), 0);

    m_fx.newApp();
    setUpPosting();
    m_fx.app->InitVal();
    // A cut journal was set aside, so the next start lists nothing. A journal that opens now gives
    // its one entry.
    QCOMPARE(gCtoB.value(0), cut ? QStringLiteral("0") : QStringLiteral("1"));
    m_fx.app->CloseApp();
    QCOMPARE(postedOnDisk(board, QStringLiteral("会議")), cut ? 0 : 1);
    // For the uncut journal no （破損） file exists, and fileBytes then returns empty.
    QCOMPARE(fileBytes(CardTransferJournal::path() + QStringLiteral("（破損）")), cut ? bytes : QByteArray());
    QVERIFY(!QFile::exists(CardTransferJournal::path()));
}

void TestAppQuit::postedCardsAreNotToldMissing_data()
{
    QTest::addColumn<int>("what");     // 1 into the trash, 2 into the unused folder
    QTest::addColumn<QString>("point"); // killed at, or (with "-" before it) failing
    QTest::addColumn<QString>("part");
    QTest::newRow("killed moving into the trash") << 1 << QStringLiteral("folder sync") << QStringLiteral("Trash/files/");
    QTest::newRow("killed moving into the unused folder")
        << 2 << QStringLiteral("folder sync") << QStringLiteral("未使用/予定.qzc");
    QTest::newRow("journal cannot be removed") << 1 << QStringLiteral("-remove")
                                               << QStringLiteral("完了カード転記リスト");
}

// The quit posts a card and puts its document away, and ends before the
// journal forgets the card, or cannot remove the journal: the next start
// names no document as missing, and the card is posted once.
void TestAppQuit::postedCardsAreNotToldMissing()
{
    QFETCH(int, what);
    QFETCH(QString, point);
    QFETCH(QString, part);
    QDir().mkpath(documents() + QStringLiteral("未使用"));
    const QString board = documents() + QStringLiteral("日記.qzb");
    QVERIFY(BoardDB().GenBoardFile(board, QString()));
    const QString card = writeCardFile(QStringLiteral("予定.qzc"), {true});
    setUpPosting();
    gPref[25] = what;
    // The document holds the save that collected the card, as after a save.
    const QString save = CardTransferJournal::newSave();
    // The journal entry carries the save id, and the card document gets the same id under the
    // journal's saves member.
    QVERIFY(CardTransferJournal::append({"2010", "5", "3", "会議", card}, save));
    QVERIFY(DocContainer::rewrite(card, {{CardTransferJournal::savesMember(), save.toUtf8()}}));
    // A leading '-' marks a failing step rather than a kill. mid(1) strips it, so "-remove" makes
    // the journal's removal fail.
    if (point.startsWith(QLatin1Char('-'))) {
        const InjectedFault failing(point.mid(1), part);
        m_fx.app->CloseApp();
        QVERIFY(QFileInfo::exists(card));
    } else {
        QVERIFY(InjectedFault::killedAt(point, part, [&] { m_fx.app->CloseApp(); }));
    }
    QCOMPARE(postedOnDisk(board, QStringLiteral("会議")), 1);

    m_fx.newApp();
    setUpPosting();
    gPref[25] = what;
    // An empty result from restore: this start names no card document as missing.
    QCOMPARE(CardTransferJournal::restore(), QString());
    m_fx.app->CloseApp();
    QCOMPARE(postedOnDisk(board, QStringLiteral("会議")), 1);
    // This quit finishes putting the document away without posting the card a second time.
    QVERIFY(!QFileInfo::exists(card));
    QVERIFY(!QFile::exists(CardTransferJournal::path()));
}

void TestAppQuit::journalWithoutIdsPostedOnce_data()
{
    QTest::addColumn<QByteArray>("postings"); // after the list
    QTest::newRow("written before entries had postings") << QByteArray();
    // Four raw bytes placed after the list, so the postings cannot be read as sound ids.
    QTest::newRow("damaged postings") << QByteArray("\0\0\0\x7f", 4);
    QTest::newRow("an empty id") << JournalBytes::blocks({QString(), QString()});
}

// A journal whose entry has no sound id, and a quit killed after the board
// took the card, before the journal forgot it: the next quit does not post
// the card again.
void TestAppQuit::journalWithoutIdsPostedOnce()
{
    QFETCH(QByteArray, postings);
    const QString card = makeCardFile(QStringLiteral("予定.qzc"));
    const QString board = documents() + QStringLiteral("日記.qzb");
    QVERIFY(BoardDB().GenBoardFile(board, QString()));
    setUpPosting();
    // Writes the journal bytes directly: the counted list with one entry, followed by the row's
    // postings bytes.
    QVERIFY(JournalBytes::write(JournalBytes::counted({"1", "2010", "5", "3", "会議", card}) + postings));
    CardTransferJournal::restore();
    const QString journal = QFileInfo(CardTransferJournal::path()).fileName();
    // The quit is killed at the journal's removal, after the board has already taken the card.
    QVERIFY(InjectedFault::killedAt(QStringLiteral("remove"), journal, [&] { m_fx.app->CloseApp(); }));
    QCOMPARE(postedOnDisk(board, QStringLiteral("会議")), 1);

    m_fx.newApp();
    setUpPosting();
    CardTransferJournal::restore();
    // The next start still finds the entry. Its quit must see that the card was already posted and
    // must not post it again.
    QCOMPARE(gCtoB.value(0), QStringLiteral("1"));
    m_fx.app->CloseApp();
    QCOMPARE(postedOnDisk(board, QStringLiteral("会議")), 1);
    QVERIFY(!QFile::exists(CardTransferJournal::path()));
}

QTEST_MAIN(TestAppQuit)
#include "tst_appquit.moc"
