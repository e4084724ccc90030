/*
 * Tests the card window's actions by driving a CardWin inside a BoardFixture: the send menu that
 * posts a card to registered boards or sends it to a player volume, the keyword and link menus,
 * printing, phrase capture and the settings dialog. Each test saves a document with makeDocument,
 * opens it with openWindow, and answers dialogs through the fixture's scripted UI or through a
 * ModalDriver that works a dialog when it opens. CardWin's static hooks and the per-window
 * boardForPosting are replaced with recorders, so launches, phrases and posts are observed rather
 * than carried out. cleanup deletes the windows and sets the hooks back to null.
 */
#include "app/App.h"
#include "board/BoardDB.h"
#include "board/window/BoardWindowFactory.h"
#include "card/CardDB.h"
#include "card/window/CardWin.h"
#include "card/window/CardWindowFactory.h"
#include "card/window/CardWinPref.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/TextFieldJP2.h"
#include "controls/ToolbarBoard.h"
#include "dialogs/DataEditDlg.h"
#include "dialogs/DataPopDlg.h"
#include "dialogs/KeyNewName.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "print/PrintTarget.h"
#include "seams/Menu.h"
#include "services/MessageTable.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"
#include "shared/MacFonts.h"
#include "util/PasswordVerifier.h"

#include "BoardFixture.h"
#include "ModalDriver.h"
#include "PdfTarget.h"
#include "Screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace Globals;

namespace {

// Starts from the page InitPage makes for the given date, so every default key is present. It then
// sets the kind, the heading, the body in the styled form gStyleGet makes from plain text, and the
// keyword count, with the keywords at consecutive keys from FirstKeyword.
CardPage makeCard(qint32 kind, const QString &heading, const QString &body, const QStringList &keywords = {})
{
    CardDB db;
    db.InitPage(2012, 7, 7);
    CardPage page = db.pPage.at(0);
    page.insert(CardPage::Kind, kind);
    page.insert(CardPage::Heading, heading);
    QTextDocument doc;
    doc.setPlainText(body);
    page.insert(CardPage::Body, gStyleGet(doc));
    page.insert(CardPage::KeywordCount, qint32(keywords.size()));
    for (qsizetype k = 0; k < keywords.size(); ++k)
        page.insert(CardPage::FirstKeyword + qint32(k), keywords.at(k));
    return page;
}

// Separators come out as "-", so each expected menu can be written as a plain string list.
QStringList rowTexts(const QMenu *menu)
{
    QStringList rows;
    for (const QAction *row : menu->actions())
        rows << (row->isSeparator() ? QStringLiteral("-") : row->text());
    return rows;
}

} // namespace

class TestCardActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sendMenuRows_data();
    void sendMenuRows();
    void sendMenuChoices_data();
    void sendMenuChoices();
    void registeringAndEditingBoards();
    void postingThroughTheDateDialog_data();
    void postingThroughTheDateDialog();
    void postingOpensTheBoardOnce();
    void keywordRows_data();
    void keywordRows();
    void keywordRowsWithoutKeywordWindow();
    void linkChosen();
    void linkActions_data();
    void linkActions();
    void linkToAProgramAsksFirst_data();
    void linkToAProgramAsksFirst();
    void printingCards();
    void phraseFromBody_data();
    void phraseFromBody();
    void settingsDialog_data();
    void settingsDialog();
    void settingsKeepTheDocumentsPassword_data();
    void settingsKeepTheDocumentsPassword();
    void everyControlActsOrIsDisabled();
    void screenshots();

private:
    QString makeDocument(const QList<CardPage> &pages);
    CardWin *openWindow(const QString &path);
    // A volume folder with a player's serial number, and its calendar folder.
    QString makePlayer(bool calendars = true);

    std::unique_ptr<BoardFixture> m_fx;
    // Guarded pointers, so cleanup passes null for any window already destroyed instead of
    // deleting it twice.
    QList<QPointer<CardWin>> m_windows;
    QStringList m_posted; // the board files asked for, with "+" when opened
    // The board boardForPosting hands out once a request has asked to open it. init sets its
    // record count to 1, so one post shows as 2.
    BoardDB m_board;
    // Once any request asks to open the board, it stays open for every later request in the same
    // test.
    bool m_boardOpen = false;
    // Each launch, as the program and its arguments joined by spaces.
    QStringList m_started;
    // Makes the startProgram hook report that the start failed.
    bool m_startFails = false;
};

void TestCardActions::init()
{
    m_fx = std::make_unique<BoardFixture>(QDateTime::currentDateTimeUtc());
    m_fx->prepareWindows();
    MessageTable::InitRscs();
    gPrefS[19] = m_fx->docs();
    // makePlayer points this variable at a volume; clearing it keeps each test without a player
    // unless the test makes one.
    qunsetenv("QUORVANE_VOLUMES");
    m_posted.clear();
    m_board = BoardDB();
    m_board.pRIcnt = 1;
    m_board.InitPref();
    m_board.InitPref2();
    m_board.InitPref3();
    m_boardOpen = false;
    m_started.clear();
    m_startFails = false;
    // Records launches instead of running them; the returned value tells the window whether the
    // start succeeded.
    CardWin::startProgram = [this](const QString &program, const QStringList &arguments) {
        m_started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return !m_startFails;
    };
}

void TestCardActions::cleanup()
{
    // Windows go first, then the hooks that may capture this test object are reset to null, and
    // the fixture they use is destroyed last.
    for (const QPointer<CardWin> &window : std::as_const(m_windows))
        delete window.data();
    m_windows.clear();
    CardWin::startProgram = nullptr;
    CardWin::addToPhraseList = nullptr;
    CardWin::openKeywordWindow = nullptr;
    PrintTarget::install(nullptr);
    qunsetenv("QUORVANE_VOLUMES");
    m_fx.reset();
}

QString TestCardActions::makeDocument(const QList<CardPage> &pages)
{
    CardDB db;
    db.InitPref();
    db.InitPref2();
    db.pPage = pages;
    db.pDoc = m_fx->docs() + QStringLiteral("予定.qzc");
    // Every call writes the same file name in the documents folder. It returns that path, or an
    // empty string when saving fails.
    return db.SaveFileClass() ? db.pDoc : QString();
}

CardWin *TestCardActions::openWindow(const QString &path)
{
    auto *window = new CardWin;
    // The window is recorded before InitApp, so cleanup deletes it even if a check fails during
    // setup.
    m_windows << window;
    window->pPath0 = path;
    window->pInitPage0 = 0;
    // Logs each request's file name, with "+" when open was asked, and returns m_board only once
    // some request has opened it; before that it returns null.
    window->boardForPosting = [this](const QString &board, bool open) -> BoardDB * {
        m_posted << QFileInfo(board).fileName() + (open ? QStringLiteral("+") : QString());
        m_boardOpen = m_boardOpen || open;
        return m_boardOpen ? &m_board : nullptr;
    };
    window->InitApp(-1, 0, 0);
    window->setWindowTitle(QFileInfo(path).fileName());
    return window;
}

QString TestCardActions::makePlayer(bool calendars)
{
    // Builds a player volume: a device info file with a hardware name and serial number and, when
    // calendars is true, a Calendars folder, which is where sendMenuChoices expects the calendar
    // file. Returns an empty string if the info file cannot be written.
    const QString volume = m_fx->home().makeFolder(QStringLiteral("volumes/IPOD"));
    m_fx->home().makeFolder(QStringLiteral("volumes/IPOD/iPod_Control/Device"));
    QFile info(volume + QStringLiteral("iPod_Control/Device/SysInfo"));
    if (!info.open(QIODevice::WriteOnly))
        return {};
    info.write("boardHwName: iPod\npszSerialNumber: 8K1234ABCD\n");
    info.close();
    if (calendars)
        m_fx->home().makeFolder(QStringLiteral("volumes/IPOD/Calendars"));
    qputenv("QUORVANE_VOLUMES", volume.toUtf8());
    return volume;
}

// ---------------------------------------------------------------- the send menu

void TestCardActions::sendMenuRows_data()
{
    // Only event cards (kind 0) get the fixed rows for choosing, registering and editing boards,
    // then one row per registered board and, behind a separator when boards exist, the player row.
    // Memo cards (kind 1) get only the player row, and the button is hidden when there is nothing
    // to list. Link cards (kind 2) hide it even with a player.
    QTest::addColumn<qint32>("kind");
    QTest::addColumn<int>("boards");
    QTest::addColumn<bool>("player");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("shown");
    const QStringList fixed{"転記先を指定...", "追加...", "編集...", "-"};
    QTest::newRow("event") << 0 << 0 << false << fixed << true;
    QTest::newRow("event, player") << 0 << 0 << true << fixed + QStringList{"iPod"} << true;
    QTest::newRow("event, two boards") << 0 << 2 << false << fixed + QStringList{"日記.qzb", "家計.qzb"} << true;
    QTest::newRow("event, two boards, player")
        << 0 << 2 << true << fixed + QStringList{"日記.qzb", "家計.qzb", "-", "iPod"} << true;
    QTest::newRow("memo, player") << 1 << 2 << true << QStringList{"iPod"} << true;
    QTest::newRow("memo") << 1 << 2 << false << QStringList{} << false;
    QTest::newRow("link, player") << 2 << 2 << true << QStringList{} << false;
}

void TestCardActions::sendMenuRows()
{
    QFETCH(qint32, kind);
    QFETCH(int, boards);
    QFETCH(bool, player);
    QFETCH(QStringList, rows);
    // gPrefS3 holds a name and a path for each board, so mid(0, 2 * boards) keeps the first
    // boards; gPref[29] is the board count.
    gPrefS3 = QStringList{"日記.qzb", "日記.qzb", "家計.qzb", "2005/家計.qzb"}.mid(0, 2 * boards);
    gPref[29] = boards;
    if (player)
        QVERIFY(!makePlayer().isEmpty());
    CardWin *w = openWindow(makeDocument({makeCard(0, "会議", "本文")}));
    w->SetKindBtn(kind);
    // isVisibleTo measures visibility relative to the window, which this test never shows.
    QTEST(w->SetRecord->isVisibleTo(w), "shown");
    if (!rows.isEmpty())
        QCOMPARE(rowTexts(w->SetRecord->menu()), rows);
}

void TestCardActions::sendMenuChoices_data()
{
    // Rows 0 to 3 are fixed (choose, register, edit, separator), the boards follow from row 4,
    // then a separator and the player row. With two boards, row 7 is the player; with none, row 4
    // is. A board post makes three requests: "日記.qzb" without opening, "日記.qzb+" which opens it,
    // then "日記.qzb" again, which now gets the board.
    QTest::addColumn<int>("boards");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("posted");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("sent");
    QTest::newRow("first board") << 2 << 4 << QStringList{"日記.qzb", "日記.qzb+", "日記.qzb"}
                                 << "posting date: 会議 2012.7.7" << false;
    QTest::newRow("second board") << 2 << 5 << QStringList{"家計.qzb", "家計.qzb+", "家計.qzb"}
                                  << "posting date: 会議 2012.7.7" << false;
    QTest::newRow("separator") << 2 << 6 << QStringList{} << QString() << false;
    QTest::newRow("player after two boards") << 2 << 7 << QStringList{} << QString() << true;
    QTest::newRow("player without boards") << 0 << 4 << QStringList{} << QString() << true;
    QTest::newRow("choose a board") << 0 << 0 << QStringList{} << "open: 転記先ボードファイルを選択して下さい。 (ボード)" << false;
    QTest::newRow("register a board") << 0 << 1 << QStringList{} << "open: 追加する転記先ボードファイルを選択して下さい。 (ボード)"
                                      << false;
}

void TestCardActions::sendMenuChoices()
{
    QFETCH(int, boards);
    QFETCH(int, row);
    QFETCH(QString, asked);
    gPrefS3 = QStringList{"日記.qzb", "日記.qzb", "家計.qzb", "家計.qzb"}.mid(0, 2 * boards);
    gPref[29] = boards;
    for (const char *name : {"日記.qzb", "家計.qzb"})
        QVERIFY(!m_fx->makeBoard(QString::fromUtf8(name)).isEmpty());
    const QString volume = makePlayer();
    CardWin *w = openWindow(makeDocument({makeCard(0, "会議", "本文")}));
    m_fx->ui().answerPostingDate(Ui::PostingDate{2012, 7, 7, 0});
    w->SetRecord_Action(row);
    QTEST(m_posted, "posted");
    // value(0) is empty when nothing was asked, which matches the rows that ask no question.
    QCOMPARE(m_fx->ui().asked().value(0), asked);
    QTEST(QFileInfo::exists(volume + QStringLiteral("Calendars/quorvane.ics")), "sent");
    // A completed post adds one record to m_board, taking pRIcnt from 1 to 2.
    QCOMPARE(m_board.pRIcnt, m_posted.isEmpty() ? 1 : 2);
}

void TestCardActions::registeringAndEditingBoards()
{
    const QString diary = m_fx->makeBoard(QStringLiteral("日記.qzb"));
    m_fx->home().makeFolder(QStringLiteral("書類/2005"));
    QVERIFY(!diary.isEmpty());
    makePlayer();
    CardWin *w = openWindow(makeDocument({makeCard(0, "会議", "本文")}));
    QCOMPARE(rowTexts(w->SetRecord->menu()).last(), QStringLiteral("iPod"));

    // The first board goes before the player's row, behind a separator.
    m_fx->ui().answerPath(diary);
    // Row 1 registers the file the scripted file dialog answers with, storing it as a name and
    // path pair.
    w->SetRecord_Action(1);
    QCOMPARE(rowTexts(w->SetRecord->menu()).mid(4), QStringList({"日記.qzb", "-", "iPod"}));
    QCOMPARE(gPrefS3, QStringList({"日記.qzb", "日記.qzb"}));
    m_fx->ui().answerPath(diary);
    // The same file registered again still counts as a second board.
    w->SetRecord_Action(1);
    QCOMPARE(gPref[29], 2);

    // Deleting the first in the list editor keeps each path with its name.
    gPrefS3[3] = QStringLiteral("2005/日記.qzb");
    // Runs when the editor opens: selects the first row, deletes it with Backspace, and saves.
    ModalDriver<DataEditDlg> driver([](DataEditDlg *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("転記先の編集"));
        dialog->FolderList->setCurrentItem(dialog->FolderList->topLevelItem(0));
        QTest::keyClick(dialog->FolderList, Qt::Key_Backspace);
        dialog->Save->click();
    });
    w->SetRecord_Action(2);
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(gPref[29], 1);
    QCOMPARE(gPrefS3, QStringList({"日記.qzb", "2005/日記.qzb"}));
    QCOMPARE(rowTexts(w->SetRecord->menu()).mid(4), QStringList({"日記.qzb", "-", "iPod"}));

    // A board whose file is gone is told of, and nothing is posted.
    w->SetRecord_Action(4);
    QCOMPARE(m_fx->ui().messages(), QStringList({gDialog.value(49)}));
    QVERIFY(m_posted.isEmpty());

    // An empty heading posts nothing.
    w->HeadField->clear();
    w->SetRecord_Action(0);
    QCOMPARE(m_fx->ui().messages().last(), gDialog.value(48));
}

void TestCardActions::postingThroughTheDateDialog_data()
{
    // Codes 1 to 31 are plain days. The rows show 33 to 38 as the first to sixth occurrence of the
    // weekday in the month, and 39 to 44 as that weekday in the first to sixth calendar week. July
    // 2012 starts on a Sunday, so code 34 with Tuesday is the 10th, and code 43 with Tuesday falls
    // in the fifth week, the 31st. July has no sixth week, but September does, so code 44 with
    // Sunday gives 30 September. A date that cannot exist, like 31 April, is refused.
    QTest::addColumn<qint32>("month");
    QTest::addColumn<qint32>("code");
    QTest::addColumn<qint32>("weekday");
    QTest::addColumn<qint32>("day"); // 0: refused
    QTest::newRow("7 July") << 7 << 7 << 0 << 7;
    QTest::newRow("31 April") << 4 << 31 << 0 << 0;
    QTest::newRow("first Sunday, code 33") << 7 << 33 << 0 << 1;
    QTest::newRow("second Tuesday, code 34") << 7 << 34 << 2 << 10;
    QTest::newRow("fifth Monday, code 37") << 7 << 37 << 1 << 30;
    QTest::newRow("sixth Monday, code 38: not in July") << 7 << 38 << 1 << 0;
    QTest::newRow("Saturday of the first week, code 39") << 7 << 39 << 6 << 7;
    QTest::newRow("Tuesday of the fifth week, code 43") << 7 << 43 << 2 << 31;
    QTest::newRow("Sunday of the sixth week, code 44: not in July") << 7 << 44 << 0 << 0;
    QTest::newRow("Sunday of the sixth week, code 44, September") << 9 << 44 << 0 << 30;
}

void TestCardActions::postingThroughTheDateDialog()
{
    QFETCH(qint32, month);
    QFETCH(qint32, code);
    QFETCH(qint32, weekday);
    QFETCH(qint32, day);
    QVERIFY(!m_fx->makeBoard(QStringLiteral("日記.qzb")).isEmpty());
    gPrefS3 = {"日記.qzb", "日記.qzb"};
    gPref[29] = 1;
    // The board is open from the start, so the first request already returns m_board.
    m_boardOpen = true;
    CardWin *w = openWindow(makeDocument({makeCard(0, "会議", "本文")}));
    m_fx->ui().answerPostingDate(Ui::PostingDate{2012, month, code, weekday});
    w->SetRecord_Action(4);
    QCOMPARE(m_fx->ui().asked().value(0), QStringLiteral("posting date: 会議 2012.7.7"));
    if (day == 0) {
        QCOMPARE(m_fx->ui().messages().size(), 1);
        QCOMPARE(m_board.pRIcnt, 1);
        QVERIFY(!m_board.pChanged);
        return;
    }
    QVERIFY(m_fx->ui().messages().isEmpty());
    int row, slot;
    // DayMap::locate turns the date into the board's row and slot; that slot must link to record
    // 1, the one just posted.
    QVERIFY(DayMap::locate(2012, month, day, &row, &slot));
    QCOMPARE(m_board.pCflg.link(row, slot), 1);
    QCOMPARE(gStyleText(m_board.pRItem[1].text), QStringLiteral("会議"));
    // The card is left as it was.
    QVERIFY(!w->pCrd->pChanged);
}

void TestCardActions::postingOpensTheBoardOnce()
{
    // Uses the real App and window factories instead of the boardForPosting hook, so posting opens
    // an actual board window. Posting twice must reuse that window, and both posts go into the
    // same day's record, which becomes the heading twice joined by a carriage return.
    const QString board = m_fx->makeBoard(QStringLiteral("日記.qzb"));
    gPrefS3 = {"日記.qzb", "日記.qzb"};
    gPref[29] = 1;
    const QString document = makeDocument({makeCard(0, "会議", "本文")});
    {
        App app;
        app.setOpeningPause(0);
        BoardWindowFactory boards(app);
        CardWindowFactory windows(app, boards);
        app.setDocWindowFactory(&windows);
        app.GenWinCard(document, true, 0, -1, 0, 0);
        CardWin *w = gCw.value(1);
        QVERIFY(w);
        for (int i = 0; i < 2; ++i) {
            m_fx->ui().answerPostingDate(Ui::PostingDate{2012, 7, 7, 0});
            w->SetRecord_Action(4);
        }
        QCOMPARE(gIwin.size(), 2); // slot 0 and one board window
        const qint32 open = app.ChkWinBOpen(board);
        QVERIFY(open > 0);
        BoardDB *posted = windows.pBrd(gIwin.value(open));
        int row, slot;
        QVERIFY(DayMap::locate(2012, 7, 7, &row, &slot));
        const qint32 record = posted->pCflg.link(row, slot);
        QVERIFY(record > 0);
        QCOMPARE(gStyleText(posted->pRItem[record].text), QStringLiteral("会議\r会議"));
        QVERIFY(posted->pChanged);
        // Both windows are deleted while the App still exists. After the block, the document
        // entries added to the shared menu are removed.
        delete windows.widget(gIwin.value(open));
        delete w;
    }
    Menu::instance().removeDocEntriesAfterFirst();
}

// ---------------------------------------------------------------- keywords

void TestCardActions::keywordRows_data()
{
    // Typed names are trimmed, and a blank one is refused with a message. A body selection over
    // two lines becomes one keyword with a space for the break. The index row adds the popup's
    // second entry, 家族. The edit row drops the first keyword.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("input"); // typed, selected or "cancel"
    QTest::addColumn<QStringList>("keywords");
    QTest::addColumn<int>("messages");
    QTest::newRow("new") << 0 << " 温泉\n" << QStringList{"旅行", "仕事", "温泉"} << 0;
    QTest::newRow("new, empty refused") << 0 << "  " << QStringList{"旅行", "仕事"} << 1;
    QTest::newRow("new, cancelled") << 0 << "cancel" << QStringList{"旅行", "仕事"} << 0;
    QTest::newRow("from body") << 1 << "一行目\n二行目" << QStringList{"旅行", "仕事", "一行目 二行目"} << 0;
    QTest::newRow("from body, no selection") << 1 << "" << QStringList{"旅行", "仕事"} << 0;
    QTest::newRow("from the index") << 2 << "" << QStringList{"旅行", "仕事", "家族"} << 0;
    QTest::newRow("from a missing index") << 2 << "missing" << QStringList{"旅行", "仕事"} << 1;
    QTest::newRow("from a damaged index") << 2 << "damaged" << QStringList{"旅行", "仕事"} << 1;
    QTest::newRow("edit: remove the first") << 3 << "" << QStringList{"仕事"} << 0;
    QTest::newRow("edit: cancelled") << 3 << "cancel" << QStringList{"旅行", "仕事"} << 0;
    QTest::newRow("separator") << 4 << "" << QStringList{"旅行", "仕事"} << 0;
}

void TestCardActions::keywordRows()
{
    QFETCH(int, row);
    QFETCH(QString, input);
    QFETCH(QStringList, keywords);
    // For every row except "missing", the keyword index is written into the preferences folder.
    if (input != QLatin1String("missing")) {
        QFile index(AppPaths::preferenceFolder() + QStringLiteral("keyref"));
        QVERIFY(QDir().mkpath(AppPaths::preferenceFolder()));
        QVERIFY(index.open(QIODevice::WriteOnly));
        // A damaged file (it ends after the keywords) counts as missing.
        const QByteArray whole = "keyref\n2\n仕事\n家族\n0\n3\n6\n2\n0\n0\n2\n0\n0\n1\n/書類/a.qzc\n";
        index.write(input == QLatin1String("damaged") ? whole.left(whole.indexOf("0\n3\n")) : whole);
    }
    CardWin *w = openWindow(makeDocument({makeCard(0, "会議", "一行目\n二行目\n三行目", {"旅行", "仕事"})}));
    const bool cancel = input == QLatin1String("cancel");
    // For the body row, selects from the start of the body as many characters as the input has;
    // the body's line breaks match those in the input.
    if (row == 1 && !input.isEmpty()) {
        QTextCursor cursor = w->bodyArea()->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(int(input.size()), QTextCursor::KeepAnchor);
        w->bodyArea()->setTextCursor(cursor);
    }
    // The three drivers each wait for the dialog the chosen row may open; input "cancel" presses
    // the cancel-side button in both the name dialog and the editor.
    ModalDriver<KeyNewName> name([&](KeyNewName *dialog) {
        QCOMPARE(dialog->StaticText1->text(), QStringLiteral("キーワードを入力して下さい。"));
        dialog->EditField1->setText(input);
        (cancel ? dialog->PushButton1 : dialog->PushButton2)->click();
    });
    ModalDriver<DataPopDlg> pop([](DataPopDlg *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("既存キーワードから追加"));
        QCOMPARE(dialog->PopupMenu1->currentIndex(), 0);
        dialog->PopupMenu1->setCurrentIndex(1);
        dialog->PushButton2->click();
    });
    ModalDriver<DataEditDlg> edit([&](DataEditDlg *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("キーワードの編集"));
        dialog->FolderList->setCurrentItem(dialog->FolderList->topLevelItem(0));
        QTest::keyClick(dialog->FolderList, Qt::Key_Backspace);
        (cancel ? dialog->Cancel : dialog->Save)->click();
    });
    QMenu *menu = w->Keyword->menu();
    menu->actions().at(row)->trigger();
    QCOMPARE(w->keywords(), keywords);
    QTEST(int(m_fx->ui().messages().size()), "messages");
    // The five fixed rows are unchanged after the action, whatever it did.
    QCOMPARE(rowTexts(menu).mid(0, 5), QStringList({"新規...", "本文から追加", "既存から追加...", "編集...", "-"}));

    // The commit writes the rows into the page, and drops keys left over.
    w->SavePage();
    const CardPage &page = w->pCrd->pPage.at(0);
    QCOMPARE(page.num(CardPage::KeywordCount), keywords.size());
    for (qsizetype k = 0; k < keywords.size(); ++k)
        QCOMPARE(page.text(CardPage::FirstKeyword + qint32(k)), keywords.at(k));
    QVERIFY(!page.contains(CardPage::FirstKeyword + qint32(keywords.size())));
    // pChanged is set only when the final list differs from the card's original two keywords.
    QCOMPARE(w->pCrd->pChanged, keywords != QStringList({"旅行", "仕事"}));
}

void TestCardActions::keywordRowsWithoutKeywordWindow()
{
    CardWin *w = openWindow(makeDocument({makeCard(0, "会議", "本文", {"旅行"})}));
    // Row 5, after the separator, opens a keyword window; it stays disabled until
    // openKeywordWindow is set and SetControl refreshes the controls. Triggering it then passes
    // the card's keyword to the hook.
    QVERIFY(!w->Keyword->menu()->actions().at(5)->isEnabled());
    QStringList opened;
    CardWin::openKeywordWindow = [&](const QString &keyword) { opened << keyword; };
    w->SetControl(0);
    QAction *row = w->Keyword->menu()->actions().at(5);
    QVERIFY(row->isEnabled());
    row->trigger();
    QCOMPARE(opened, QStringList({"旅行"}));
}

// ---------------------------------------------------------------- links

void TestCardActions::linkChosen()
{
    // An empty file-dialog answer leaves pLpath unset. A chosen file is stored, shown as the body
    // text, and written by SavePage into the page's Link key.
    const QString file = m_fx->docs() + QStringLiteral("資料.pdf");
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    CardWin *w = openWindow(makeDocument({makeCard(2, "資料", QString())}));
    m_fx->ui().answerPath(QString());
    w->LinkBtn->click();
    QCOMPARE(w->pLpath, QString());
    m_fx->ui().answerPath(file);
    w->LinkBtn->click();
    QCOMPARE(w->pLpath, file);
    QCOMPARE(w->bodyArea()->toPlainText(), file);
    w->SavePage();
    QCOMPARE(w->pCrd->pPage.at(0).text(CardPage::Link), file);
}

void TestCardActions::linkActions_data()
{
    // Row 0 opens the file, row 1 picks a program and starts it, row 2 is a separator, and row 3
    // exists only while pLaunch is set and starts the stored program after asking. Row 3 is named
    // after the program's file name: a program that starts replaces the stored one there, while a
    // cancelled pick or a failed start keeps the stored name.
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("stored");   // the card's own program
    QTest::addColumn<QString>("program");  // chosen in row 1
    QTest::addColumn<int>("confirm");      // answer to the question before a stored program, -1 none
    QTest::addColumn<bool>("startFails");
    QTest::addColumn<int>("opened");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QString>("launchRow");
    QTest::addColumn<int>("messages");
    QTest::newRow("open") << 0 << true << "" << "" << -1 << false << 1 << QStringList{} << "" << 0;
    QTest::newRow("open a missing file") << 0 << false << "" << "" << -1 << false << 0 << QStringList{} << "" << 1;
    QTest::newRow("open with") << 1 << true << "/opt/a/viewer" << "/usr/bin/editor" << -1 << false << 0
                               << QStringList{"/usr/bin/editor FILE"} << "editorで開く" << 0;
    QTest::newRow("open with, cancelled") << 1 << true << "/opt/a/viewer" << "" << -1 << false << 0 << QStringList{}
                                          << "viewerで開く" << 0;
    QTest::newRow("open with, start fails") << 1 << true << "/opt/a/viewer" << "/usr/bin/broken" << -1 << true << 0
                                            << QStringList{"/usr/bin/broken FILE"} << "viewerで開く" << 1;
    QTest::newRow("stored program confirmed") << 3 << true << "/opt/b/viewer" << "" << int(Ui::Main) << false << 0
                                              << QStringList{"/opt/b/viewer FILE"} << "viewerで開く" << 1;
    QTest::newRow("stored program declined") << 3 << true << "/opt/c/viewer" << "" << int(Ui::Cancel) << false << 0
                                             << QStringList{} << "viewerで開く" << 1;
    QTest::newRow("separator") << 2 << true << "" << "" << -1 << false << 0 << QStringList{} << "" << 0;
}

void TestCardActions::linkActions()
{
    QFETCH(int, row);
    QFETCH(bool, exists);
    QFETCH(QString, stored);
    QFETCH(QString, program);
    QFETCH(int, confirm);
    QFETCH(QStringList, started);
    const QString file = m_fx->docs() + QStringLiteral("資料 1.pdf");
    if (exists)
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    CardPage page = makeCard(2, "資料", QString());
    page.insert(CardPage::Link, file);
    page.insert(CardPage::OpenWith, stored);
    CardWin *w = openWindow(makeDocument({page}));
    QFETCH(bool, startFails);
    m_startFails = startFails;
    if (row == 1)
        m_fx->ui().answerPath(program);
    if (confirm >= 0)
        m_fx->ui().answerCaution(confirm);
    w->LinkAction->menu()->actions().at(row)->trigger();
    QTEST(int(m_fx->ui().opened().size()), "opened");
    // FILE in the expected launches stands for the linked file's path.
    started.replaceInStrings(QStringLiteral("FILE"), file);
    QCOMPARE(m_started, started);
    const QStringList rows = rowTexts(w->LinkAction->menu());
    QTEST(rows.value(3), "launchRow");
    // The menu has three rows without a launch program and four with one.
    QCOMPARE(rows.size(), w->pLaunch.isEmpty() ? 3 : 4);
    QTEST(int(m_fx->ui().messages().size()), "messages");
    // No scripted answer may be left over, so each expected question was really asked.
    QCOMPARE(m_fx->ui().answersLeft(), 0);
}

void TestCardActions::linkToAProgramAsksFirst_data()
{
    // Executable files and desktop launchers, recognized by suffix or by content alone, make
    // opening ask first. A plain document and a folder open without a question.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<int>("answer"); // to the question before opening; -1 none asked
    const QByteArray launcher = "[Desktop Entry]\nType=Application\nName=整理\nExec=true\n";
    QTest::newRow("program, agreed") << QStringLiteral("整理") << QByteArray("#!/bin/sh\n") << true << int(Ui::Main);
    QTest::newRow("program, declined") << QStringLiteral("消去.sh") << QByteArray("#!/bin/sh\n") << true
                                       << int(Ui::Cancel);
    QTest::newRow("launcher, declined") << QStringLiteral("起動.desktop") << launcher << false << int(Ui::Cancel);
    QTest::newRow("launcher by its content") << QStringLiteral("起動") << launcher << false << int(Ui::Main);
    QTest::newRow("document") << QStringLiteral("資料.pdf") << QByteArray("%PDF-1.4\n") << false << -1;
    QTest::newRow("folder") << QStringLiteral("資料集") << QByteArray() << false << -1;
}

void TestCardActions::linkToAProgramAsksFirst()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(int, answer);
    const QString target = m_fx->docs() + name;
    if (name == QStringLiteral("資料集")) {
        QVERIFY(QDir().mkdir(target));
    } else {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        file.close();
        if (executable)
            QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }
    CardPage page = makeCard(2, "道具", QString());
    page.insert(CardPage::Link, target);
    CardWin *w = openWindow(makeDocument({page}));
    if (answer >= 0)
        m_fx->ui().answerCaution(answer);
    w->LinkAction->menu()->actions().at(0)->trigger();
    // Opening proceeds when no question is asked or when the answer is Main.
    const bool agreed = answer < 0 || answer == Ui::Main;
    QCOMPARE(m_fx->ui().opened().size(), agreed ? 1 : 0);
    QCOMPARE(m_fx->ui().asked().size(), answer >= 0 ? 1 : 0);
    if (answer >= 0)
        QVERIFY2(m_fx->ui().asked().first().contains(target), qPrintable(m_fx->ui().asked().first()));
    QCOMPARE(m_fx->ui().answersLeft(), 0);
    QVERIFY(m_started.isEmpty());
    if (answer != Ui::Main)
        return;
    // Once agreed, as for the card's own program, it is not asked again in this run.
    w->LinkAction->menu()->actions().at(0)->trigger();
    QCOMPARE(m_fx->ui().opened().size(), 2);
    QCOMPARE(m_fx->ui().asked().size(), 1);
}

// ---------------------------------------------------------------- printing, phrases

void TestCardActions::printingCards()
{
    // Printing goes into a PdfTarget installed as the print target, whose text is then read back.
    // Three cards, one of each kind, print on one page.
    MacFonts::installSubstitutes();
    PdfTarget pdf;
    pdf.path = m_fx->home().file(QStringLiteral("cards.pdf"));
    PrintTarget::install(&pdf);
    CardPage memo = makeCard(1, "買い物", "牛乳\n卵");
    // The reminder flag adds the reminder line to the memo's print.
    memo.insert(CardPage::Reminder, 1);
    CardWin *w = openWindow(makeDocument({makeCard(0, "会議", "議題：予算"), memo, makeCard(2, "資料", QString())}));
    // An edit not committed yet is printed.
    w->HeadField->setText(QStringLiteral("定例会議"));
    // The print item is disabled first, so the next check proves Event_EnableMenuItems turns it
    // on.
    Menu::instance().item(QStringLiteral("FilePrint"))->setEnabled(false);
    w->Event_EnableMenuItems();
    QVERIFY(Menu::instance().item(QStringLiteral("FilePrint"))->isEnabled());
    QVERIFY(w->handleMenuAction(QStringLiteral("FilePrint")));
    const QString text = pdf.text();
    // With the program's font substitutes the text reader loses the
    // digits (they are drawn, as the picture shows); the head lines' exact
    // form is the printable text's own test.
    // Three head lines and the one page's footer, all in Japanese.
    QCOMPARE(text.count(QStringLiteral("ページ")), 4);
    QVERIFY(!text.contains(QStringLiteral("page"), Qt::CaseInsensitive));
    for (const char *line : {"(土)", "定例会議", "議題:予算", "*リマインダに表示", "牛乳", "資料"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
    QVERIFY(!pdf.render(screenshotFolder() + QStringLiteral("cardprint.png")).isNull());

    // A cancelled print writes no file and shows no message.
    pdf.cancel = true;
    QFile::remove(pdf.path);
    QVERIFY(w->handleMenuAction(QStringLiteral("FilePrint")));
    QVERIFY(!QFileInfo::exists(pdf.path));
    QVERIFY(m_fx->ui().messages().isEmpty());
}

void TestCardActions::phraseFromBody_data()
{
    // Eleven characters cover the whole three-line body, and only its first line becomes the
    // phrase. With the phrase list closed (gSstat false), nothing is added and a message is shown.
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<int>("messages");
    QTest::newRow("first of three lines") << true << 11 << QStringList{"一行目"} << 0;
    QTest::newRow("no selection") << true << 0 << QStringList{} << 0;
    QTest::newRow("phrase list closed") << false << 11 << QStringList{} << 1;
}

void TestCardActions::phraseFromBody()
{
    QFETCH(bool, listShown);
    QFETCH(int, selected);
    QStringList phrases;
    CardWin::addToPhraseList = [&](const QString &phrase) { phrases << phrase; };
    gSstat = listShown;
    CardWin *w = openWindow(makeDocument({makeCard(0, "会議", "一行目\n二行目\n三行目")}));
    QTextCursor cursor = w->bodyArea()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(selected, QTextCursor::KeepAnchor);
    w->bodyArea()->setTextCursor(cursor);
    QAction *item = Menu::instance().item(QStringLiteral("OpAddmsg"));
    // Disabled first; Event_EnableMenuItems enables it only when there is a selection.
    item->setEnabled(false);
    w->Event_EnableMenuItems();
    QCOMPARE(item->isEnabled(), selected > 0);
    QVERIFY(w->handleMenuAction(QStringLiteral("OpAddmsg")));
    QTEST(phrases, "phrases");
    QTEST(int(m_fx->ui().messages().size()), "messages");
    // Capturing a phrase never marks the card as changed.
    QVERIFY(!w->pCrd->pChanged);
}

// ---------------------------------------------------------------- settings

void TestCardActions::settingsDialog_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("設定") << true;
    QTest::newRow("キャンセル") << false;
}

void TestCardActions::settingsDialog()
{
    QFETCH(bool, save);
    // An application password (gPref[19] on, its verifier in gPrefS[9]) enables the password box.
    gPref[19] = 1;
    gPrefS[9] = QStringLiteral("$argon2id$verifier");
    CardWin *w = openWindow(makeDocument({makeCard(0, "会議", "本文の文章")}));
    QCOMPARE(w->bodyArea(), w->TextArea1[0]);
    ModalDriver<CardWinPref> driver([&](CardWinPref *dialog) {
        QCOMPARE(dialog->TabPanel1->tabText(0), QStringLiteral("一般"));
        QVERIFY(!dialog->ChkPass->isChecked());
        QVERIFY(dialog->ChkPass->isEnabled());
        QCOMPARE(dialog->PopupMenu1->currentIndex(), 0);
        QVERIFY(!dialog->CheckStyle->isChecked());
        dialog->ChkPass->setChecked(true);
        dialog->PopupMenu1->setCurrentIndex(1);
        dialog->CheckBox1->setChecked(true);
        dialog->CheckStyle->setChecked(true);
        (save ? dialog->PrefSave : dialog->PrefCancel)->click();
    });
    // The settings dialog is reached through the toolbar handler by the button's name.
    ToolButton settings;
    settings.Name = QStringLiteral("ToolItem5");
    w->ToolbarCard1_Action(settings);
    QCOMPARE(driver.shown(), 1);
    // On save, popup index 1 is stored as pPref[6] 3 (index 2 gives 4 in the next test), the
    // ticked box copies the application's verifier into pPass, and the style box sets pPref[4]. On
    // cancel, pPass stays "no".
    QCOMPARE(w->pCrd->pChanged, save);
    QCOMPARE(w->pCrd->pPref[6], save ? 3 : 0);
    QCOMPARE(w->pCrd->pPref[9], save ? 1 : 0);
    QCOMPARE(w->pCrd->pPass, save ? gPrefS[9] : QStringLiteral("no"));
    QCOMPARE(w->pCrd->pPref[4], save ? 1 : 0);
    // The shown body moves into the styled area at once.
    QCOMPARE(w->bodyArea(), w->TextArea1[save ? 1 : 0]);
    QCOMPARE(w->bodyArea()->toPlainText(), QStringLiteral("本文の文章"));
}

void TestCardActions::settingsKeepTheDocumentsPassword_data()
{
    // A document's own password is kept when the box is left alone, even if the application's
    // password differs. Clearing the box asks first and removes the password only when agreed.
    // Ticking adopts the application's password; ticking with none set leaves the document
    // unprotected and shows a message.
    QTest::addColumn<QString>("own");         // the document's password, "no" for none
    QTest::addColumn<QString>("application"); // the application's password, empty for none
    QTest::addColumn<int>("box");             // -1 left as shown, 0 cleared, 1 ticked
    QTest::addColumn<int>("answer");          // to the question before removing; -1 none asked
    QTest::addColumn<QString>("saved");       // the password the saved file opens with, "no" for none
    QTest::addColumn<int>("messages");
    const QString own = QStringLiteral("家の鍵");
    const QString app = QStringLiteral("アプリの鍵");
    QTest::newRow("toolbar only, no application password") << own << QString() << -1 << -1 << own << 0;
    QTest::newRow("toolbar only, another application password") << own << app << -1 << -1 << own << 0;
    QTest::newRow("cleared, agreed") << own << app << 0 << int(Ui::Main) << QStringLiteral("no") << 1;
    QTest::newRow("cleared, declined") << own << QString() << 0 << int(Ui::Cancel) << own << 1;
    QTest::newRow("ticked") << QStringLiteral("no") << app << 1 << -1 << app << 0;
    QTest::newRow("ticked without application password") << QStringLiteral("no") << QString() << 1 << -1
                                                         << QStringLiteral("no") << 1;
    QTest::newRow("left cleared") << QStringLiteral("no") << app << -1 << -1 << QStringLiteral("no") << 0;
}

void TestCardActions::settingsKeepTheDocumentsPassword()
{
    QFETCH(QString, own);
    QFETCH(QString, application);
    QFETCH(int, box);
    QFETCH(int, answer);
    QFETCH(QString, saved);
    // "no" is the stored value for no password and is kept as it is; any other password is turned
    // into a verifier.
    const auto verifierOf = [](const QString &password) {
        return password == QStringLiteral("no") ? password : PasswordVerifier::make(password);
    };
    // The document was protected while its password was the application's.
    gPref[19] = own == QStringLiteral("no") ? 0 : 1;
    gPrefS[9] = verifierOf(own);
    CardDB db;
    db.InitPref();
    db.InitPref2();
    db.pPage = {makeCard(0, "会議", "本文")};
    db.pPref[9] = own == QStringLiteral("no") ? 0 : 1;
    db.pPass = gPrefS[9];
    db.pDoc = m_fx->docs() + QStringLiteral("鍵.qzc");
    QVERIFY(db.SaveFileClass());
    // From here on the application's password is the one given by the row, not the document's.
    gPrefS[9] = application.isEmpty() ? QString() : verifierOf(application);
    // The box is enabled for a ticking test even without an application password.
    gPref[19] = application.isEmpty() && box != 1 ? 0 : 1;

    CardWin *w = openWindow(db.pDoc);
    w->pCrd->pPassAble = own != QStringLiteral("no");
    if (answer >= 0)
        m_fx->ui().answerCaution(answer);
    ModalDriver<CardWinPref> driver([&](CardWinPref *dialog) {
        QVERIFY(dialog->ChkPass->isEnabled());
        QCOMPARE(dialog->ChkPass->isChecked(), own != QStringLiteral("no"));
        if (box >= 0)
            dialog->ChkPass->setChecked(box == 1);
        // Popup index 2 is stored as pPref[6] 4.
        dialog->PopupMenu1->setCurrentIndex(2);
        dialog->PrefSave->click();
    });
    ToolButton settings;
    settings.Name = QStringLiteral("ToolItem5");
    w->ToolbarCard1_Action(settings);
    QCOMPARE(driver.shown(), 1);
    QTEST(int(m_fx->ui().messages().size()), "messages");
    QCOMPARE(m_fx->ui().answersLeft(), 0);
    QCOMPARE(w->pCrd->pPref[6], 4);
    QCOMPARE(w->pCrd->pPref[9], saved == QStringLiteral("no") ? 0 : 1);
    // Writes the document, so reopening it shows the password that was actually saved.
    w->SaveFile();

    CardDB back;
    back.pPath = db.pDoc;
    QVERIFY(back.InitAppClass(false, false));
    if (saved == QStringLiteral("no")) {
        QCOMPARE(back.pPass, saved);
        return;
    }
    QVERIFY(PasswordVerifier::isVerifier(back.pPass));
    QVERIFY(PasswordVerifier::matches(saved, back.pPass));
    // When the application had a different password, the saved verifier must not match it, which
    // shows the document kept its own.
    if (saved != application && !application.isEmpty())
        QVERIFY(!PasswordVerifier::matches(application, back.pPass));
}

// ---------------------------------------------------------------- the whole window

void TestCardActions::everyControlActsOrIsDisabled()
{
    // On a link card the link checkbox is disabled, while the settings item and the link button
    // stay enabled.
    CardWin *w = openWindow(makeDocument({makeCard(2, "資料", QString())}));
    QVERIFY(!w->ChkLink->isEnabled());
    QAction *settings = w->ToolbarCard1->findChild<QAction *>(QStringLiteral("ToolItem5"));
    QVERIFY(settings && settings->isEnabled());
    QVERIFY(w->LinkBtn->isEnabled());
    // Each button's rows act: a link row asks for nothing when the file is missing but says so.
    w->LinkAction->menu()->actions().at(0)->trigger();
    QCOMPARE(m_fx->ui().messages().size(), 1);
    m_fx->ui().answerPath(QString());
    w->LinkBtn->click();
    QCOMPARE(m_fx->ui().asked().last(), QStringLiteral("open: リンクするファイルを選択して下さい。"));
}

void TestCardActions::screenshots()
{
    // Two boards, a player and three keywords give the pictures full menus. Each menu is popped up
    // under its button and waited for before it is captured.
    gPrefS3 = {"日記.qzb", "日記.qzb", "家計簿 2005.qzb", "2005/家計簿 2005.qzb"};
    gPref[29] = 2;
    makePlayer();
    CardWin *w = openWindow(makeDocument({makeCard(0, "会議", "本文", {"北海道旅行", "家族", "仕事の予定"})}));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(saveScreenshot(*w, QStringLiteral("card_actions_window.png")));
    for (QPushButton *button : {w->SetRecord, w->Keyword}) {
        QMenu *menu = button->menu();
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(saveScreenshot(*menu, button == w->SetRecord ? QStringLiteral("card_sendmenu.png")
                                                             : QStringLiteral("card_keywordmenu.png")));
        menu->hide();
    }
    // Captures the toolbar tab, then the general tab, then cancels.
    ModalDriver<CardWinPref> driver([](CardWinPref *dialog) {
        dialog->TabPanel1->setCurrentIndex(1);
        QVERIFY(saveScreenshot(*dialog, QStringLiteral("cardwinpref_toolbar.png")));
        dialog->TabPanel1->setCurrentIndex(0);
        QVERIFY(saveScreenshot(*dialog, QStringLiteral("cardwinpref.png")));
        dialog->PrefCancel->click();
    });
    w->ShowPrefDlg();
    QCOMPARE(driver.shown(), 1);
}

QTEST_MAIN(TestCardActions)
#include "tst_cardactions.moc"
