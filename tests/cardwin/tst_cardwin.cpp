/*
 * Exercises the card document window with Qt Test. Each slot writes documents under a temporary
 * home, then opens them in one of two ways: directly through a CardWin, or through the App shell
 * and its window factories. It then drives controls and handlers and checks window state, the
 * questions the scripted UI answered, and what was written back to disk. init resets globals and
 * preferences and pins the clock before each slot; cleanup deletes the windows newWindow recorded
 * and restores the clock. The anonymous-namespace helpers encode page bodies with the style codec,
 * while makeDocument and storedPage write and reread documents through CardDB so a test can
 * compare what reached the file.
 */
#include "app/App.h"
#include "board/BoardDB.h"
#include "board/window/BoardWin.h"
#include "board/window/BoardWindowFactory.h"
#include "card/CardDB.h"
#include "card/window/CardLayout.h"
#include "card/window/CardWin.h"
#include "card/window/CardWindowFactory.h"
#include "controls/TextAreaJP2Undo.h"
#include "controls/TextFieldJP2.h"
#include "controls/ToolbarBoard.h"
#include "platform/Clock.h"
#include "seams/Menu.h"
#include "services/MessageTable.h"
#include "shared/Globals.h"
#include "shared/GlobalsBackup.h"
#include "shared/GlobalsStyle.h"

#include "Screenshot.h"
#include "ScriptedUi.h"
#include "TestHome.h"
#include "Today.h"
#include "WalkPasses.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace Globals;

namespace {

// Encodes the text as a body in the document's default style, by loading it into a QTextDocument
// and reading it back through gStyleGet; the tests store and compare these bytes as page bodies.
QByteArray styleOf(const QString &text)
{
    QTextDocument doc;
    doc.setPlainText(text);
    return gStyleGet(doc);
}

// A body whose second part is bold: two runs that differ in style.
QByteArray mixedStyle(const QString &plain, const QString &bold)
{
    // The plain part goes in with the document's default format and the second part with only the
    // weight changed, so gStyleGet sees two runs unless plain is empty.
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(plain);
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    cursor.insertText(bold, format);
    return gStyleGet(doc);
}

// A body in one style throughout, bold.
QByteArray boldStyle(const QString &text)
{
    // An empty plain part inserts nothing, so only the bold run is left: boldStyle("全部太字") yields
    // a single bold run, which styleWarning expects not to count as a styled body.
    return mixedStyle(QString(), text);
}

// Starts from the page CardDB::InitPage fills in for the given year and March 14, then overwrites
// kind, heading and body; a kind 2 page also stores the body text as its link, so a link page
// shows its target path in the body.
CardPage makePage(qint32 kind, const QString &heading, const QString &body, qint32 year = 2005)
{
    CardDB db;
    db.InitPage(year, 3, 14);
    CardPage page = db.pPage.at(0);
    page.insert(CardPage::Kind, kind);
    page.insert(CardPage::Heading, heading);
    page.insert(CardPage::Body, styleOf(body));
    if (kind == 2)
        page.insert(CardPage::Link, body);
    return page;
}

} // namespace

// Qt Test runs the private slots in declared order, calling init before and cleanup after each
// one, and feeds each test one row at a time from the _data slot of the same name.
class TestCardWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newDocumentOpens();
    void shellOpensCardWindows();
    void findHitSelectedInItsField_data();
    void findHitSelectedInItsField();
    void documentWithoutPagesOpensSafely_data();
    void documentWithoutPagesOpensSafely();
    void emptyPaneNamesTheToolbarButton();
    void untouchedPageIsNotCommitted();
    void yearBeyondTheTablesKept();
    void newPageTakesTheFirstPagesDate_data();
    void newPageTakesTheFirstPagesDate();
    void editCommittedOnRowChange();
    void commitQuestion_data();
    void commitQuestion();
    void dayFitsMonth_data();
    void dayFitsMonth();
    void sortingKeepsStoredOrder();
    void deleteKeyKeepsLastRow();
    void draggedOrderIsSaved();
    void closeMatrix_data();
    void closeMatrix();
    void kindLayout_data();
    void kindLayout();
    void windowFollowsLayout();
    void storedFrameFitsTheScreen_data();
    void storedFrameFitsTheScreen();
    void releaseWithoutDragKeepsSplitter();
    void splitterDrag();
    void splitterMouseEvents_data();
    void splitterMouseEvents();
    void hoverOverControlArmsHelp();
    void helpIndex_data();
    void helpIndex();
    void walksYieldAfterEachRow_data();
    void walksYieldAfterEachRow();
    void activationTicksWindowMenu();
    void saveMarksAndRenames();
    void saveOntoOpenDocumentRefused_data();
    void saveAsKeepsPasswordUntilCopyExists_data();
    void saveAsKeepsPasswordUntilCopyExists();
    void saveOntoOpenDocumentRefused();
    void pasteFitStyleEnabling_data();
    void pasteFitStyleEnabling();
    void pasteFitStyleTakesInsertionStyle();
    void styleWarning_data();
    void styleWarning();
    void screenshots();

private:
    // frame: the window frame the document stores (left, top, width and
    // height); none when it is empty.
    QString makeDocument(const QString &name, const QList<CardPage> &pages, qint32 styled = 0,
                         const QList<qint32> &frame = {});
    // Creates a small file in the documents folder so that a link page has a real target; returns
    // an empty string when the file cannot be opened.
    QString makeFile(const QString &name);
    // A window set up to open path, before its opening sequence.
    CardWin *newWindow(const QString &path, qint32 initialPage = -1);
    // Like newWindow, but also runs the opening sequence, so the window is loaded when this
    // returns.
    CardWin *openWindow(const QString &path, qint32 initialPage = -1);
    // Rereads the document from disk through a fresh CardDB. It returns an empty page when the
    // file cannot be read or has no page at index, so comparing its heading to an edit is false
    // when nothing was written.
    CardPage storedPage(const QString &path, qint32 index);
    // Runs body with the application shell opening card windows.
    static void withShell(const std::function<void(App &)> &body);

    // Temporary home holding the documents folder; it is released last in cleanup, after the
    // windows that used it.
    std::unique_ptr<TestHome> m_home;
    // Holds the queued answers to cautions and save dialogs, and records what was asked, so a test
    // can check both the questions and that every answer was used.
    std::unique_ptr<ScriptedUi> m_ui;
    // Documents folder path; file names are appended to it directly, and it is also set as the
    // documents preference.
    QString m_docs;
    // QPointer entries turn null when a window deletes itself on close, so cleanup's delete of
    // such an entry is a no-op.
    QList<QPointer<CardWin>> m_windows;
    // Window numbers passed to MenuDelDoc, one per close that got as far as removing the window's
    // menu entry.
    QList<qint32> m_removed;
};

void TestCardWin::init()
{
    // A fresh home and scripted UI for each slot, so files and queued answers from one test never
    // reach the next.
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    // Called before the preference assignments below, so these values, and not ones left by an
    // earlier slot, are what the window reads.
    resetState();
    setBackupsDisabled(false);
    MessageTable::InitRscs();
    // Backup folder sits inside the documents folder; gPrefS[12] below names it relative to that
    // folder.
    m_docs = m_home->makeFolder(QStringLiteral("書類"));
    m_home->makeFolder(QStringLiteral("書類/Backup"));
    gPrefS[19] = m_docs;
    gPrefS[12] = QStringLiteral("Backup/");
    // Three category names; newDocumentOpens expects the category popup to offer exactly these
    // three.
    gPrefS2 = QStringList{QStringLiteral("仕事"), QStringLiteral("家庭"), QStringLiteral("趣味")};
    gPref[30] = 3;
    // The clock and the global date are both pinned to 7 March 2005, so a new page is dated
    // 2005-03-07 unless a test resets the clock.
    Clock::set(QDateTime(QDate(2005, 3, 7), QTime(10, 0), Qt::UTC));
    gYY = 2005;
    gMM = 3;
    gDD = 7;
    m_removed.clear();
}

void TestCardWin::cleanup()
{
    // Deletes the windows a test left open; entries that closed themselves are null by now.
    for (const QPointer<CardWin> &window : std::as_const(m_windows))
        delete window.data();
    m_windows.clear();
    // Restores the real clock so the pinned date of one slot does not leak into the next.
    Clock::reset();
    m_ui.reset();
    m_home.reset();
}

QString TestCardWin::makeDocument(const QString &name, const QList<CardPage> &pages, qint32 styled,
                                  const QList<qint32> &frame)
{
    // Writes a document with default preferences plus the styled-bodies setting in pPref[4] and
    // the optional frame. It returns the saved path, or an empty string when SaveFileClass fails.
    CardDB db;
    db.InitPref();
    db.InitPref2();
    db.pPref[4] = styled;
    // The frame fills pPref2 from index 1: {40, 50, 30000, 20000} sets pPref2[1] to 40 and
    // pPref2[4] to 20000, and an empty frame leaves the defaults.
    for (qsizetype i = 0; i < frame.size(); ++i)
        db.pPref2[i + 1] = frame.at(i);
    db.pPage = pages;
    db.pDoc = m_docs + name;
    return db.SaveFileClass() ? db.pDoc : QString();
}

QString TestCardWin::makeFile(const QString &name)
{
    QFile file(m_docs + name);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Only the file's existence matters to the link tests; these bytes just make it non-empty.
    file.write("%PDF");
    return file.fileName();
}

CardWin *TestCardWin::newWindow(const QString &path, qint32 initialPage)
{
    // Window is created but not opened, so walksYieldAfterEachRow can measure the opening sequence
    // itself.
    auto *window = new CardWin;
    m_windows << window;
    window->pPath0 = path;
    window->pInitPage0 = initialPage;
    // Fixed window number 2, which is why a closed window shows up as {2} in m_removed.
    window->pNo = 2;
    // Replaces the menu removal with a recorder, so tests can count how many closes completed.
    window->MenuDelDoc = [this](qint32 n) { m_removed << n; };
    return window;
}

CardWin *TestCardWin::openWindow(const QString &path, qint32 initialPage)
{
    CardWin *window = newWindow(path, initialPage);
    // Opening sequence that reads pPath0 and selects pInitPage0.
    window->InitApp(-1, 0, 0);
    // Only a saved document takes its file name as the title; an untitled one keeps the caption
    // the window gave it.
    if (!path.isEmpty())
        window->setWindowTitle(QFileInfo(path).fileName());
    return window;
}

CardPage TestCardWin::storedPage(const QString &path, qint32 index)
{
    // A CardDB separate from any window, so what is compared is the file on disk and not a
    // window's memory.
    CardDB db;
    db.pPath = path;
    if (!db.InitAppClass(false, false) || index >= db.pPage.size())
        return {};
    return db.pPage.at(index);
}

void TestCardWin::withShell(const std::function<void(App &)> &body)
{
    {
        // App and factories live in this inner scope, so they are destroyed before the menu is
        // trimmed below; the card factory is declared after the board factory it refers to, so it
        // goes first.
        App app;
        // No opening pause, so GenWinCard returns with the window already opened.
        app.setOpeningPause(0);
        BoardWindowFactory boards(app);
        CardWindowFactory windows(app, boards);
        app.setDocWindowFactory(&windows);
        body(app);
    }
    // Drops the document entries the shell added, keeping the first one, so the next slot starts
    // with the same menu.
    Menu::instance().removeDocEntriesAfterFirst();
}

// ---------------------------------------------------------------- opening

void TestCardWin::newDocumentOpens()
{
    // Empty path opens an untitled document with initial page 0.
    CardWin *w = openWindow(QString(), 0);
    QCOMPARE(w->documentTitle(), QStringLiteral("カード：名称未設定"));
    QCOMPARE(w->PageList->topLevelItemCount(), 1);
    QCOMPARE(w->PageList->topLevelItem(0)->text(3), QStringLiteral("2005-03-07"));
    QCOMPARE(w->pCrtIdx, 0);
    QCOMPARE(w->panelPage(), 0);
    // Day lists more than the days of a month. Entry 34 is an ordinal one, and dayFitsMonth shows
    // that such an entry enables the weekday popup.
    QCOMPARE(w->Day->count(), 44);
    QCOMPARE(w->Day->itemText(34), QStringLiteral("第三"));
    QCOMPARE(w->PopCatgy->count(), 3);
    // Opening a new document counts as no change and raises no question.
    QVERIFY(!w->pCrd->pChanged);
    QVERIFY(m_ui->asked().isEmpty());
}

void TestCardWin::shellOpensCardWindows()
{
    // One event page with a heading and an empty body.
    const QString path = makeDocument(QStringLiteral("旅行.qzc"), {makePage(1, QStringLiteral("持ち物"), QString())});
    withShell([&](App &app) {
        app.GenWinCard(path, true, -1, -1, 0, 0);
        app.GenWinCard(path, true, -1, -1, 0, 0); // the open window comes to the front instead
        // gCw still holds two entries after both calls, so the second call added no window; the
        // card window is at index 1.
        QCOMPARE(gCw.size(), 2);
        CardWin *w = gCw.at(1);
        // Guard turns null once the window deletes itself, which happens only after events are
        // processed, hence QTRY_VERIFY below.
        QPointer<CardWin> guard(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->documentTitle(), QStringLiteral("旅行.qzc"));
        QCOMPARE(w->HeadField->text(), QStringLiteral("持ち物"));
        QCOMPARE(Menu::instance().docEntry(0)->text(), QStringLiteral("旅行.qzc"));
        // ChkWinCOpen finds the open window for the path (1 here) and reports -1 once it has gone.
        QCOMPARE(app.ChkWinCOpen(path), 1);
        QVERIFY(w->close());
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(app.ChkWinCOpen(path), -1);
        QVERIFY(m_ui->asked().isEmpty());
    });
}

void TestCardWin::findHitSelectedInItsField_data()
{
    QTest::addColumn<bool>("inHeading");
    QTest::newRow("heading") << true;
    QTest::newRow("body") << false;
}

void TestCardWin::findHitSelectedInItsField()
{
    QFETCH(bool, inHeading);
    // Page 1 holds the search hit; its heading and body are the strings the selection is cut from.
    const QString path = makeDocument(QStringLiteral("予定.qzc"),
                                      {makePage(0, QStringLiteral("買い物"), QStringLiteral("牛乳")),
                                       makePage(0, QStringLiteral("週次会議"), QStringLiteral("今日は会議の準備"))});
    withShell([&](App &app) {
        // A new window, then the window already open, each select the hit.
        for (qint32 start : {2, 3}) {
            // Asks for page 1 with a two-character selection starting at start, in the heading or
            // the body according to inHeading. For start 2 in the heading "週次会議", the expected
            // selection is "会議".
            app.GenWinCard(path, true, 1, 1, start, 2, inHeading);
            QCOMPARE(gCw.size(), 2);
            CardWin *w = gCw.at(1);
            QCOMPARE(w->pCrtIdx, 1);
            const QString heading = w->HeadField->selectedText();
            const QString body = w->bodyArea()->textCursor().selectedText();
            const QString field = inHeading ? QStringLiteral("週次会議") : QStringLiteral("今日は会議の準備");
            QCOMPARE(inHeading ? heading : body, field.mid(start, 2));
            QVERIFY((inHeading ? body : heading).isEmpty());
            // Moving to page 0 makes the second pass prove that the window already open moves back
            // to page 1 and selects the hit again.
            w->selectRow(0);
        }
        QPointer<CardWin> guard(gCw.at(1));
        QVERIFY(guard->close());
        QTRY_VERIFY(guard.isNull());
    });
}

void TestCardWin::documentWithoutPagesOpensSafely_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("initialPage");
    QTest::newRow("no pages") << 0 << -1;
    QTest::newRow("first page beyond the last") << 2 << 7;
}

void TestCardWin::documentWithoutPagesOpensSafely()
{
    QFETCH(int, pages);
    QFETCH(int, initialPage);
    // Row "no pages" writes an empty document; row two writes two pages and asks for page 7.
    QList<CardPage> list;
    for (int i = 0; i < pages; ++i)
        list << makePage(0, QStringLiteral("見出し%1").arg(i), QStringLiteral("本文"));
    const QString path = makeDocument(QStringLiteral("空.qzc"), list);
    QVERIFY(!path.isEmpty());
    CardWin *w = openWindow(path, initialPage);
    QVERIFY(w->loaded());
    QCOMPARE(w->PageList->topLevelItemCount(), pages);
    // An initial page past the end falls back to the last page (index 1 for two pages); with no
    // pages nothing is current and the empty pane (panel 1) is shown.
    QCOMPARE(w->pCrtIdx, pages == 0 ? -1 : pages - 1);
    QCOMPARE(w->panelPage(), pages == 0 ? 1 : 0);
    // Closing an unchanged document asks nothing.
    QVERIFY(w->close());
    // Close went through to removing the menu entry of window 2.
    QCOMPARE(m_removed, QList<qint32>{2});
    QVERIFY(m_ui->asked().isEmpty());
}

// The pane shown without a page names the button that makes one, by the
// caption the toolbar gives it.
void TestCardWin::emptyPaneNamesTheToolbarButton()
{
    // Document with no pages, so the window shows the empty pane with its hint.
    CardWin *w = openWindow(makeDocument(QStringLiteral("空の予定.qzc"), {}), -1);
    QCOMPARE(w->panelPage(), 1);
    const QString hint = w->StaticText6->text();
    QStringList captions;
    for (int i = 0; i < w->ToolbarCard1->Count(); ++i)
        captions << w->ToolbarCard1->Item(i).Caption;
    // Captures each name between 「 and 」: a hint containing 「新規ページ」 yields "新規ページ", which must be
    // an actual toolbar caption.
    const QRegularExpression named(QStringLiteral("「([^」]+)」"));
    QStringList buttons;
    for (const QRegularExpressionMatch &match : named.globalMatch(hint))
        buttons << match.captured(1);
    QCOMPARE(buttons, QStringList{QStringLiteral("新規ページ")});
    QVERIFY(captions.contains(buttons.first()));
    QVERIFY(!hint.contains(QStringLiteral("新規ボタン")));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(saveScreenshot(*w, QStringLiteral("cardwin_empty.png")));
}

void TestCardWin::untouchedPageIsNotCommitted()
{
    // Heading page whose body is replaced below by two encoded runs.
    CardPage styled = makePage(0, QStringLiteral("見出し"), QString());
    // Two runs of the same style: the codec merges them when shown.
    styled.insert(CardPage::Body, styleOf(QStringLiteral("前半")) + styleOf(QStringLiteral("後半")));
    const QString path = makeDocument(QStringLiteral("未編集.qzc"),
                                      {styled, makePage(1, QStringLiteral("メモ"), QStringLiteral("内容"))}, 1);
    CardWin *w = openWindow(path);
    // Leaving page 0 and returning without an edit must neither mark the document changed nor
    // stamp page 0 as modified.
    w->selectRow(1);
    w->selectRow(0);
    QVERIFY(!w->pCrd->pChanged);
    QCOMPARE(w->pCrd->pPage.at(0).text(CardPage::Modified), QString());
}

void TestCardWin::yearBeyondTheTablesKept()
{
    // The year 2021 and category 9 both lie outside what the popups list by default: init set only
    // three category names.
    CardPage page = makePage(0, QStringLiteral("先の予定"), QStringLiteral("繰り越し"), 2021);
    page.insert(CardPage::Category, 9);
    const QString path = makeDocument(QStringLiteral("先.qzc"), {page, makePage(1, QStringLiteral("x"), QString())});
    CardWin *w = openWindow(path, 0);
    // The Year popup shows the page's year even so, and leaving the page writes neither the year
    // nor the category back.
    QCOMPARE(w->Year->currentText(), QStringLiteral("2021年"));
    w->selectRow(1);
    QVERIFY(!w->pCrd->pChanged);
    QCOMPARE(w->pCrd->pPage.at(0).num(CardPage::Year), 2021);
    QCOMPARE(w->pCrd->pPage.at(0).num(CardPage::Category), 9);
    // Years of the tables are all offered.
    QVERIFY(w->Year->findText(QStringLiteral("2020年")) >= 0);
}

void TestCardWin::newPageTakesTheFirstPagesDate_data()
{
    QTest::addColumn<QDate>("day"); // none for the real clock
    QTest::newRow("within the calendar") << QDate(2005, 3, 7);
    QTest::newRow("after the calendar") << QDate(2026, 12, 15);
    QTest::newRow("real clock") << QDate();
}

// A new document's first page and every page added to it are dated today,
// also when today lies after the tables' years.
void TestCardWin::newPageTakesTheFirstPagesDate()
{
    QFETCH(QDate, day);
    // pinToday pins the clock to the given date, or keeps the real clock for an invalid one, and
    // returns the date the window will treat as today.
    const QDate today = pinToday(day);
    CardWin *w = openWindow(QString(), 0);
    // PageNew adds a second page after the first one the new document opened with.
    w->PageNew();
    QCOMPARE(w->pCrd->pPage.size(), 2);
    for (const CardPage &page : std::as_const(w->pCrd->pPage))
        QCOMPARE(QDate(page.num(CardPage::Year), page.num(CardPage::Month), page.num(CardPage::Day)), today);
    QCOMPARE(w->Year->currentText(), QStringLiteral("%1年").arg(today.year()));
    // Column 3 of the page list shows the date in ISO form, as newDocumentOpens also checks.
    QCOMPARE(w->PageList->topLevelItem(1)->text(3), today.toString(Qt::ISODate));
}

void TestCardWin::editCommittedOnRowChange()
{
    // Two pages, so changing rows commits the edits made on page 0.
    const QString path = makeDocument(QStringLiteral("予定.qzc"), {makePage(0, QStringLiteral("会議"), QStringLiteral("議題")),
                                                                 makePage(1, QStringLiteral("買い物"), QStringLiteral("牛乳"))});
    CardWin *w = openWindow(path, 0);
    // Heading and done box are edited in the controls only; the asserts after the row change show
    // they reached page 0 and its list row.
    w->HeadField->setText(QStringLiteral("定例会議"));
    w->FinCheck->setChecked(true);
    w->selectRow(1);
    QCOMPARE(w->pCrtIdx, 1);
    QCOMPARE(w->HeadField->text(), QStringLiteral("買い物"));
    QCOMPARE(w->pCrd->pPage.at(0).text(CardPage::Heading), QStringLiteral("定例会議"));
    QCOMPARE(w->pCrd->pPage.at(0).num(CardPage::Done), 1);
    QCOMPARE(w->PageList->topLevelItem(0)->text(1), QStringLiteral("定例会議"));
    QVERIFY(w->pCrd->pChanged);
}

void TestCardWin::commitQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("change") << int(Ui::Main) << true;
    QTest::newRow("cancel") << int(Ui::Cancel) << false;
    QTest::newRow("keyboard's third answer") << int(Ui::Third) << true;
}

void TestCardWin::commitQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    // With gPref[28] set, leaving an edited page raises a caution before the edit is written.
    gPref[28] = 1;
    const QString path = makeDocument(QStringLiteral("確認.qzc"), {makePage(0, QStringLiteral("会議"), QString()),
                                                                  makePage(1, QStringLiteral("メモ"), QString())});
    CardWin *w = openWindow(path, 0);
    w->HeadField->setText(QStringLiteral("変更後"));
    // Queued before the row change that asks; Main and Third both write the edit, Cancel drops it.
    m_ui->answerCaution(answer);
    w->selectRow(1);
    // Exactly one caution, the message gDialog holds at 57.
    QCOMPARE(m_ui->messages(), QStringList{gDialog.value(57)});
    QCOMPARE(w->pCrd->pPage.at(0).text(CardPage::Heading) == QStringLiteral("変更後"), written);
    // Whatever writes the page marks the document changed.
    QCOMPARE(w->pCrd->pChanged, written);
}

void TestCardWin::dayFitsMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("expected");
    QTest::newRow("February 2010") << 2010 << 2 << QStringLiteral("28日");
    QTest::newRow("February 2012") << 2012 << 2 << QStringLiteral("29日");
    QTest::newRow("April") << 2010 << 4 << QStringLiteral("30日");
}

void TestCardWin::dayFitsMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    CardWin *w = openWindow(QString(), 0);
    // Year is found by item data, and Month index is month - 1.
    w->Year->setCurrentIndex(w->Year->findData(year));
    w->Month->setCurrentIndex(month - 1);
    // Entry 30 would be the 31st and is cut to the month's last day: February 2010 shows "28日",
    // February 2012 "29日", April "30日".
    w->Day->setCurrentIndex(30);
    QTEST(w->Day->currentText(), "expected");
    // Entry 34 enables the weekday popup, and an ordinary day such as entry 14 disables it.
    w->Day->setCurrentIndex(34);
    QVERIFY(w->DoW->isEnabled());
    w->Day->setCurrentIndex(14);
    QVERIFY(!w->DoW->isEnabled());
}

void TestCardWin::sortingKeepsStoredOrder()
{
    // Stored order is 2010, 2001, 2003, with two equal headings "1番" in pages 1 and 2.
    const QString path = makeDocument(QStringLiteral("並べ替え.qzc"),
                                      {makePage(0, QStringLiteral("3番"), QString(), 2010),
                                       makePage(0, QStringLiteral("1番"), QString(), 2001),
                                       makePage(0, QStringLiteral("1番"), QString(), 2003)});
    CardWin *w = openWindow(path, 0);
    // Column 3 sorts rows by date, so 2001 comes first, yet pageRows still gives pages 0, 1 and 2
    // in stored order.
    w->PageList_HeaderPressed(3);
    QCOMPARE(w->PageList->topLevelItem(0)->text(3).left(4), QStringLiteral("2001"));
    QCOMPARE(w->pageRows(), QList<qint32>({0, 1, 2}));
    // Column 1 sorts by heading; the two "1番" pages come first and keep their stored order (page
    // 1, then page 2).
    w->PageList_HeaderPressed(1); // equal headings keep the user's order
    QCOMPARE(w->pageOfRow(0), 1);
    QCOMPARE(w->pageOfRow(1), 2);
    // Edit to the current page 0 is committed by the save, and the file keeps the stored order,
    // not the sorted one.
    w->HeadField->setText(QStringLiteral("3番（改）"));
    w->SaveFile();
    QCOMPARE(storedPage(path, 0).text(CardPage::Heading), QStringLiteral("3番（改）"));
    QCOMPARE(storedPage(path, 1).num(CardPage::Year), 2001);
    QCOMPARE(storedPage(path, 2).num(CardPage::Year), 2003);
}

void TestCardWin::deleteKeyKeepsLastRow()
{
    const QString path = makeDocument(QStringLiteral("削除.qzc"), {makePage(0, QStringLiteral("一"), QString()),
                                                                  makePage(1, QStringLiteral("二"), QString())});
    CardWin *w = openWindow(path, 0);
    // Backspace on the page list deletes the current page 0, leaving no current page and the empty
    // pane.
    w->PageList_KeyDown(Qt::Key_Backspace);
    QCOMPARE(w->PageList->topLevelItemCount(), 1);
    QCOMPARE(w->pCrtIdx, -1);
    QCOMPARE(w->panelPage(), 1);
    QVERIFY(w->pCrd->pChanged);
    // With one page left, the same key is refused with a message and the row stays.
    w->selectRow(0);
    w->PageList_KeyDown(Qt::Key_Backspace);
    QCOMPARE(w->PageList->topLevelItemCount(), 1);
    QCOMPARE(m_ui->messages(), QStringList{QStringLiteral("最後の１アイテムは削除できません。")});
    // Document has changed, so closing asks whether to save; Main saves it.
    m_ui->answerCaution(Ui::Main);
    QVERIFY(w->close());
    CardDB reread;
    reread.pPath = path;
    QVERIFY(reread.InitAppClass(false, false));
    QCOMPARE(reread.pPage.size(), 1);
    // File holds only the page that survived.
    QCOMPARE(reread.pPage.at(0).text(CardPage::Heading), QStringLiteral("二"));
}

void TestCardWin::draggedOrderIsSaved()
{
    const QString path = makeDocument(QStringLiteral("順序.qzc"), {makePage(1, QStringLiteral("一"), QString()),
                                                                  makePage(1, QStringLiteral("二"), QString()),
                                                                  makePage(1, QStringLiteral("三"), QString())});
    CardWin *w = openWindow(path, 0);
    // Row 3 dragged to the top, as the list moves it.
    QTreeWidgetItem *item = w->PageList->takeTopLevelItem(2);
    w->PageList->insertTopLevelItem(0, item);
    w->PageList->setCurrentItem(item);
    // Handler renumbers the rows after the move: the top row's order column shows 0, and the rows
    // now map to pages 2, 0 and 1.
    w->PageList_DragReorderRows();
    QVERIFY(w->pCrd->pChanged);
    // pCrtIdx is a page index, so the moved page stays current as page 2 and its heading stays
    // shown.
    QCOMPARE(w->pCrtIdx, 2);
    QCOMPARE(w->HeadField->text(), QStringLiteral("三"));
    QCOMPARE(w->PageList->topLevelItem(0)->text(5), QStringLiteral("0"));
    QCOMPARE(w->pageRows(), QList<qint32>({2, 0, 1}));
    // Saving writes pages in row order: "三" becomes stored page 0 and "二" stored page 2.
    w->SaveFile();
    QCOMPARE(storedPage(path, 0).text(CardPage::Heading), QStringLiteral("三"));
    QCOMPARE(storedPage(path, 2).text(CardPage::Heading), QStringLiteral("二"));
}

// ---------------------------------------------------------------- closing

void TestCardWin::closeMatrix_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("format"); // 0 current with a file, 1 never saved, 2 read from an older file
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<bool>("dialogCancelled");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written"); // the edit reached a file

    // Ui::Third is the answer that closes without saving.
    const int no = Ui::Third, cancel = Ui::Cancel, save = Ui::Main;
    const char *formats[] = {"current", "new", "older"};
    // Five rows per format plus the dialog-cancelled row for the two formats that save through a
    // dialog: seventeen rows in all.
    for (int format = 0; format < 3; ++format) {
        QTest::addRow("%s, unchanged", formats[format]) << false << format << -1 << false << false << true << false;
        QTest::addRow("%s, don't save", formats[format]) << true << format << no << false << false << true << false;
        QTest::addRow("%s, cancel", formats[format]) << true << format << cancel << false << false << false << false;
        QTest::addRow("%s, save", formats[format]) << true << format << save << false << false << true << true;
        QTest::addRow("%s, save fails", formats[format]) << true << format << save << false << true << false << false;
        if (format != 0) // only these save through the dialog
            QTest::addRow("%s, save, dialog cancelled", formats[format])
                << true << format << save << true << false << false << false;
    }
}

void TestCardWin::closeMatrix()
{
    QFETCH(bool, changed);
    QFETCH(int, format);
    QFETCH(int, answer);
    QFETCH(bool, dialogCancelled);
    QFETCH(bool, saveFails);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    // Format 1 has no file, so the window opens an untitled document.
    const QString path =
        format == 1 ? QString() : makeDocument(QStringLiteral("予定.qzc"), {makePage(0, QStringLiteral("会議"), QString())});
    CardWin *w = openWindow(path, 0);
    w->show();
    // A document read from an older file is never written in place.
    w->pCrd->pOld = format == 2;
    const QString title = w->documentTitle();
    if (changed)
        w->HeadField->setText(QStringLiteral("閉じる前の編集"));
    if (answer >= 0)
        m_ui->answerCaution(answer);
    // A save dialog is expected only when a new or older document is told to save.
    const bool dialog = format != 0 && answer == Ui::Main;
    // A current document saves back to its own file; the other formats save to a new name in the
    // documents folder.
    const QString target = format == 0 ? path : m_docs + QStringLiteral("新しい予定.qzc");
    if (dialog)
        m_ui->answerPath(dialogCancelled ? QString() : target);
    if (saveFails) {
        // The file's place is taken by a folder, so the save cannot write.
        if (QFileInfo::exists(target))
            QVERIFY(QFile::remove(target));
        QVERIFY(QDir().mkdir(target));
    }
    QPointer<CardWin> guard(w);
    // close returns whether the window accepted the close; a refused close keeps the window and
    // its edit.
    QCOMPARE(w->close(), closes);
    QCOMPARE(m_removed.size(), closes ? 1 : 0);
    // Every queued answer was used, so each expected question was asked.
    QCOMPARE(m_ui->answersLeft(), 0);
    if (answer >= 0)
        QCOMPARE(m_ui->asked().first(),
                 QStringLiteral("caution: ") + gDialog.value(11) + title + gDialog.value(format == 2 ? 56 : 12));
    else
        QVERIFY(m_ui->asked().isEmpty());
    if (dialog)
        QCOMPARE(m_ui->asked().value(1), format == 2 ? QStringLiteral("save: 別名で保存") : QStringLiteral("save: 保存"));
    if (closes)
        QTRY_VERIFY(guard.isNull());
    else
        QCOMPARE(w->HeadField->text(), QStringLiteral("閉じる前の編集")); // the edit is still there to save
    // When nothing was written (or a folder stands in the target's place), storedPage returns an
    // empty page, so the comparison is false.
    QCOMPARE(storedPage(target, 0).text(CardPage::Heading) == QStringLiteral("閉じる前の編集"), written);
    // The file an older document was read from is never written.
    if (format == 2)
        QCOMPARE(storedPage(path, 0).text(CardPage::Heading), QStringLiteral("会議"));
}

// ---------------------------------------------------------------- layout

void TestCardWin::kindLayout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("offset"); // top minus the editor top; 9999 parked

    // Rows use this value for a control moved out of view; kindLayout maps it to
    // CardLayout::kParkedTop.
    const int parked = 9999;
    const struct {
        const char *control;
        int closed, opened, memo, link;
    } table[] = {
        {"Year", 36, 36, parked, parked},
        {"FinCheck", 36, 36, parked, parked},
        {"DisclosureTriangle1", 39, 39, parked, parked},
        {"PopInterval", parked, 66, parked, parked},
        {"PauseCheck", parked, 66, parked, parked},
        {"StaticText4", parked, 102, parked, parked},
        {"PopCatgy", parked, 98, parked, parked},
        {"ChkReminder", parked, parked, 36, parked},
        {"LinkBtn", parked, parked, parked, 36},
        {"ChkLink", parked, parked, parked, 36},
        {"HeadField", 64, 129, 64, 64},
        {"body", 89, 154, 89, 89},
        {"spareBody", parked, parked, parked, parked},
    };
    // Four rows per control: event with details closed, event with details open, memo, and link.
    // For example, HeadField on an open event expects 129 below the editor top.
    for (const auto &row : table) {
        QTest::addRow("event closed %s", row.control) << 0 << false << row.control << row.closed;
        QTest::addRow("event open %s", row.control) << 0 << true << row.control << row.opened;
        QTest::addRow("memo %s", row.control) << 1 << true << row.control << row.memo;
        QTest::addRow("link %s", row.control) << 2 << false << row.control << row.link;
    }
}

void TestCardWin::kindLayout()
{
    QFETCH(int, kind);
    QFETCH(bool, open);
    QFETCH(QString, control);
    QFETCH(int, offset);
    CardLayout::Input in;
    in.kind = kind;
    in.detailsOpen = open;
    // Editor top 136 and content 500 by 400 give every row the same geometry; an offset of 129
    // means a top of 265.
    in.editorTop = 136;
    in.content = QSize(500, 400);
    const QHash<QString, QRect> frames = CardLayout::compute(in);
    const QRect frame = frames.value(control);
    // A parked control sits at kParkedTop; any other control sits at the offset below the editor
    // top.
    QCOMPARE(frame.top(), offset == 9999 ? CardLayout::kParkedTop : 136 + offset);
    const QRect body = frames.value(QStringLiteral("body"));
    QCOMPARE(body.bottom() + 1, 400 - 22); // the body ends 22 above the bottom for every kind
    // For a 500-wide content area every kind expects a body 460 wide and the category popup's left
    // edge at 330.
    QCOMPARE(body.width(), 388 + 72);
    QCOMPARE(frames.value(QStringLiteral("PopCatgy")).left(), 258 + 72);
}

void TestCardWin::windowFollowsLayout()
{
    // Real file, so the link page has a target the body can show.
    const QString target = makeFile(QStringLiteral("資料.pdf"));
    const QString path = makeDocument(QStringLiteral("配置.qzc"), {makePage(0, QStringLiteral("出来事"), QString()),
                                                                  makePage(2, QStringLiteral("リンク"), target)});
    CardWin *w = openWindow(path, 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Editor top is the separator's bottom edge; every offset below is measured from it, as in
    // kindLayout.
    const int g = w->pSepY + w->pSepH;
    QCOMPARE(w->pSepY, CardLayout::kNewDocumentSepY);
    QCOMPARE(w->frameOf(w->Year).top(), g + 36);
    // Clicking the triangle opens the details, moving the heading to the open-event offset of 129.
    w->DisclosureTriangle1->click();
    QCOMPARE(w->frameOf(w->HeadField).top(), g + 129);
    // Link page: the link button takes the 36 offset, the year is parked, and the body shows the
    // target read-only.
    w->selectRow(1);
    QCOMPARE(w->frameOf(w->LinkBtn).top(), g + 36);
    QCOMPARE(w->frameOf(w->Year).top(), CardLayout::kParkedTop);
    QVERIFY(w->bodyArea()->isReadOnly());
    QCOMPARE(w->bodyArea()->toPlainText(), target);
    w->selectRow(0);
    // Back on the event, the interval popup is at the open-event offset, so the details stayed
    // open across the link page.
    QCOMPARE(w->frameOf(w->PopInterval).top(), g + 66); // the triangle kept its state
    QVERIFY(!w->bodyArea()->isReadOnly());
}

void TestCardWin::storedFrameFitsTheScreen_data()
{
    QTest::addColumn<QList<qint32>>("stored"); // left, top, width, height
    QTest::newRow("larger than any screen") << QList<qint32>{40, 50, 30000, 20000};
    QTest::newRow("far off the screen") << QList<qint32>{-9000, 9000, 500, 400};
    QTest::newRow("wide and beyond the right edge") << QList<qint32>{5000, 60, 20000, 300};
    // Four qint32 maxima as a frame test that the window still ends up on the screen.
    const qint32 most = std::numeric_limits<qint32>::max();
    QTest::newRow("the largest numbers") << QList<qint32>{most, most, most, most};
}

// A frame stored on another screen or a larger one comes back whole on this
// one: within its free area, and no larger.
void TestCardWin::storedFrameFitsTheScreen()
{
    QFETCH(QList<qint32>, stored);
    Clock::reset(); // today as it is, years after the calendar's last
    // Frame is stored in the document's second preference list and read back when the window
    // opens.
    const QString path = makeDocument(QStringLiteral("大きい.qzc"), {makePage(0, QStringLiteral("出来事"), QString())}, 0,
                                      stored);
    CardWin *w = openWindow(path, 0);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Window rectangle must lie inside the primary screen's available area; the message prints the
    // rectangle on failure.
    QVERIFY2(available.contains(QRect(w->pos(), w->size())),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
    // Window shrinks only as far as the screen requires: a 500-wide stored frame stays at least
    // 500 wide on a screen that wide.
    QVERIFY(w->width() >= qMin(stored.at(2), available.width()));
}

void TestCardWin::releaseWithoutDragKeepsSplitter()
{
    CardWin *w = openWindow(QString(), 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Hover, press and release all happen 3 pixels into the separator.
    const int before = w->pSepY;
    w->Event_MouseMove(100, before + 3);
    // Hovering over the separator arms it before any press.
    QVERIFY(w->pSepFlg);
    QVERIFY(w->Event_MouseDown(100, before + 3));
    w->Event_MouseUp(100, before + 3);
    QCOMPARE(w->pSepY, before);
    // Page list ends at the separator: its height is pSepY less the list's top.
    QCOMPARE(w->PageList->height(), before - CardLayout::kListTop);
}

void TestCardWin::splitterDrag()
{
    CardWin *w = openWindow(QString(), 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const int before = w->pSepY;
    // Grabbed 2 pixels below the separator's top.
    w->Event_MouseMove(100, before + 2);
    QVERIFY(w->Event_MouseDown(100, before + 2));
    w->Event_MouseDrag(100, before - 20);
    // Drag to y 10 goes past the upper limit, so the limit decides where the separator stops.
    w->Event_MouseDrag(100, 10); // above the upper limit
    w->Event_MouseUp(100, 10);
    // Expected value reduces to kSepYLimU - 2: the clamped drag keeps the 2-pixel offset between
    // the grab point and the separator's top.
    QCOMPARE(w->pSepY, CardLayout::kSepYLimU + (before + w->pSepH - (before + 2)) - w->pSepH);
    // Group below the separator moves with it.
    QCOMPARE(w->GroupBox1->y(), w->pSepY + w->pSepH);
    QCOMPARE(w->PageList->height(), w->pSepY - CardLayout::kListTop);
}

void TestCardWin::splitterMouseEvents_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("moved");
    QTest::newRow("press and drag") << false << -20;
    // The second press of a double click, held while the pointer moves on,
    // starts no drag.
    QTest::newRow("double click and drag") << true << 0;
}

void TestCardWin::splitterMouseEvents()
{
    QFETCH(bool, doubleClick);
    QFETCH(int, moved);
    CardWin *w = openWindow(QString(), 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Real mouse events go to the central widget, so the window's own event handling decides
    // between hover, press and drag.
    QWidget *surface = w->centralWidget();
    const int before = w->pSepY;
    const QPoint grip(100, before + 2);
    QTest::mouseMove(surface, grip);
    // A click followed by a double-click event leaves the button held as the second press of a
    // double click.
    if (doubleClick) {
        QTest::mouseClick(surface, Qt::LeftButton, {}, grip);
        QMouseEvent second(QEvent::MouseButtonDblClick, grip, surface->mapToGlobal(grip), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &second);
    } else {
        QTest::mousePress(surface, Qt::LeftButton, {}, grip);
    }
    QTest::mouseMove(surface, grip + QPoint(0, -20));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, grip + QPoint(0, -20));
    // Plain press moves the separator with the pointer by -20; the double-click press leaves it
    // where it was.
    QCOMPARE(w->pSepY, before + moved);
    QCOMPARE(w->PageList->height(), w->pSepY - CardLayout::kListTop);
    // A move after the release is a hover again, not a drag.
    QTest::mouseMove(surface, grip + QPoint(0, -40));
    QCOMPARE(w->pSepY, before + moved);
}

void TestCardWin::hoverOverControlArmsHelp()
{
    CardWin *w = openWindow(QString(), 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Timer stopped first, so finding it active afterwards proves the move started it.
    w->Timer1->stop();
    const QPoint inside(5, 4);
    // Move sent to the heading field at (5, 4) in the field's own coordinates.
    QMouseEvent move(QEvent::MouseMove, inside, w->HeadField->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w->HeadField, &move);
    // Window records the point in its own frame coordinates: the field's frame origin plus (5, 4).
    const QPoint expected = w->frameOf(w->HeadField).topLeft() + inside;
    QCOMPARE(QPoint(w->pX, w->pY), expected);
    QVERIFY(w->Timer1->isActive());
    QVERIFY(w->Timer1->isSingleShot());
}

// ---------------------------------------------------------------- hover help

void TestCardWin::helpIndex_data()
{
    QTest::addColumn<int>("placeKind"); // the kind whose layout gives the point
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("index");
    // Point comes from the control's frame in the placeKind layout, then is looked up under kind.
    // The link button's place on an event gives 29, as the event's Year does, since the layout
    // table puts both 36 below the editor top.
    QTest::newRow("year of an event") << 0 << 0 << "Year" << 29;
    QTest::newRow("same place on a memo") << 0 << 1 << "Year" << 38;
    QTest::newRow("weekday while disabled") << 0 << 0 << "DoW" << 32;
    QTest::newRow("done box") << 0 << 0 << "FinCheck" << 37;
    QTest::newRow("category") << 0 << 0 << "PopCatgy" << 27;
    QTest::newRow("keyword") << 1 << 1 << "Keyword" << 28;
    QTest::newRow("link button") << 2 << 2 << "LinkBtn" << 39;
    QTest::newRow("link button's place on an event") << 2 << 0 << "LinkBtn" << 29;
    QTest::newRow("heading") << 2 << 2 << "HeadField" << 82;
    QTest::newRow("kind") << 0 << 0 << "PopKind" << 81;
    QTest::newRow("page list") << 0 << 0 << "PageList" << 52;
    QTest::newRow("body") << 1 << 1 << "TextArea1" << 41;
    // These three controls give no help index.
    QTest::newRow("shift field") << 0 << 0 << "ShiftDay" << -1;
    QTest::newRow("triangle") << 0 << 0 << "DisclosureTriangle1" << -1;
    QTest::newRow("pause") << 0 << 0 << "PauseCheck" << -1;
}

void TestCardWin::helpIndex()
{
    QFETCH(int, placeKind);
    QFETCH(int, kind);
    QFETCH(QString, control);
    const QString path = makeDocument(QStringLiteral("ヘルプ.qzc"), {makePage(0, QStringLiteral("見出し"), QString())});
    CardWin *w = openWindow(path, 0);
    // Details are opened so the detail controls have frames to measure.
    w->DisclosureTriangle1->setChecked(true);
    w->SetKindBtn(placeKind);
    // "TextArea1" stands for whichever text area is the body; other names are found by object
    // name.
    const QWidget *target = control == QLatin1String("TextArea1") ? static_cast<QWidget *>(w->bodyArea())
                                                                     : w->findChild<QWidget *>(control);
    // Frame is measured in the placeKind layout, before the kind is switched for the lookup.
    const QRect frame = w->frameOf(target);
    w->SetKindBtn(kind);
    QTEST(w->helpIndexAt(frame.center().x(), frame.center().y()), "index");
    // The border line belongs to no control.
    if (placeKind == kind)
        QCOMPARE(w->helpIndexAt(frame.left(), frame.center().y()), -1);
}

// ---------------------------------------------------------------- long walks

void TestCardWin::walksYieldAfterEachRow_data()
{
    QTest::addColumn<QString>("walk");
    QTest::addColumn<QList<int>>("passes");
    // Each walk over three rows expects the probe to read 1, 2 and then 3 at the passes
    // passesDuring records, one more finished row each time.
    QTest::newRow("opening") << "opening" << QList<int>{1, 2, 3};
    QTest::newRow("row refresh") << "refresh" << QList<int>{1, 2, 3};
    QTest::newRow("order numbers after a drag") << "renumber" << QList<int>{1, 2, 3};
    QTest::newRow("style removal") << "unstyle" << QList<int>{1, 2, 3};
}

void TestCardWin::walksYieldAfterEachRow()
{
    QFETCH(QString, walk);
    QList<CardPage> pages;
    for (int i = 0; i < 3; ++i) {
        pages << makePage(1, QStringLiteral("項目%1").arg(i), QString());
        // Each page gets a two-run body, so style removal has work on every row.
        if (walk == QLatin1String("unstyle"))
            pages.last().insert(CardPage::Body, mixedStyle(QStringLiteral("普通"), QStringLiteral("太字")));
    }
    const QString path = makeDocument(QStringLiteral("長い.qzc"), pages);
    // Window is created without opening, so the opening walk can be measured.
    CardWin *w = newWindow(path, 0);
    QTreeWidget *list = w->PageList;
    // How far each walk has got: the rows it has finished.
    const auto rowsWhere = [list](const std::function<bool(int)> &done) {
        int count = 0;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            count += done(row) ? 1 : 0;
        return count;
    };
    QList<int> passes;
    if (walk == QLatin1String("opening")) {
        // Probe for opening is the number of rows the list has so far.
        passes = passesDuring([w] { w->InitApp(-1, 0, 0); }, [list] { return list->topLevelItemCount(); });
    } else {
        if (walk == QLatin1String("unstyle"))
            m_ui->answerCaution(Ui::Cancel); // the warning at opening
        w->InitApp(-1, 0, 0);
        if (walk == QLatin1String("refresh")) {
            // Headings change in the pages only, so rows starting with 新 are the ones
            // ResetListItem has already refreshed.
            for (int i = 0; i < 3; ++i)
                w->pCrd->pPage[i].insert(CardPage::Heading, QStringLiteral("新%1").arg(i));
            passes = passesDuring([w] { w->ResetListItem(); }, [&] {
                return rowsWhere([list](int row) { return list->topLevelItem(row)->text(1).startsWith(u'新'); });
            });
        } else if (walk == QLatin1String("renumber")) {
            // Every order column is set to 9 first, so a row counts only once the walk has written
            // its own row number there.
            for (int row = 0; row < 3; ++row)
                list->topLevelItem(row)->setText(5, QStringLiteral("9"));
            passes = passesDuring([w] { w->PageList_DragReorderRows(); }, [&] {
                return rowsWhere([list](int row) { return list->topLevelItem(row)->text(5) == QString::number(row); });
            });
        } else {
            passes = passesDuring([w] { w->StyleWrnRemove(); }, [&] {
                // A row counts once its body no longer holds more than one style.
                return rowsWhere([w](int row) { return !gStyleCount(w->pCrd->pPage.at(row).bytes(CardPage::Body)); });
            });
        }
    }
    QTEST(passes, "passes");
    QCOMPARE(list->topLevelItemCount(), 3);
    // Once the walk is over, its progress is gone.
    QVERIFY(!w->findChild<QProgressDialog *>());
}

// ---------------------------------------------------------------- menus

void TestCardWin::activationTicksWindowMenu()
{
    const QString first = makeDocument(QStringLiteral("仕事.qzc"), {makePage(1, QStringLiteral("一"), QString())});
    const QString second = makeDocument(QStringLiteral("家庭.qzc"), {makePage(1, QStringLiteral("二"), QString())});
    withShell([&](App &app) {
        app.GenWinCard(first, true, -1, -1, 0, 0);
        app.GenWinCard(second, true, -1, -1, 0, 0);
        QCOMPARE(gCw.size(), 3);
        // gCw index 0 is not a card window opened here; the two card windows are at 1 and 2.
        const std::array<CardWin *, 2> cards{gCw.at(1), gCw.at(2)};
        const std::array<QPointer<CardWin>, 2> guards{cards[0], cards[1]};
        // Activating 0, then 1, then 0 again checks that the tick moves away from an entry and
        // back to it.
        for (int front : {0, 1, 0}) {
            cards[front]->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(cards[front]));
            // gWinNo follows the active window's number, and only that window's menu entry is
            // ticked.
            QCOMPARE(gWinNo, cards[front]->pNo);
            for (int i = 0; i < 2; ++i)
                QCOMPARE(Menu::instance().docEntry(cards[i]->pNo)->isChecked(), i == front);
        }
        for (CardWin *w : cards)
            QVERIFY(w->close());
        QTRY_VERIFY(guards[0].isNull() && guards[1].isNull());
    });
}

void TestCardWin::saveMarksAndRenames()
{
    // Preference set before the shell opens the untitled window that the rest of the test saves.
    gPref[67] = 1;
    withShell([&](App &app) {
        // Empty path opens an untitled card window.
        app.GenWinCard(QString(), true, 0, -1, 0, 0);
        CardWin *w = gCw.at(1);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QAction *entry = Menu::instance().docEntry(w->pNo);
        QCOMPARE(entry->text(), QStringLiteral("カード：名称未設定"));
        QCOMPARE(w->windowHandle()->title(), QStringLiteral("カード：名称未設定"));
        // Marking the document changed appends "*" to the window title.
        w->pCrd->wChanged(true);
        QCOMPARE(w->windowHandle()->title(), QStringLiteral("カード：名称未設定*"));
        // Chosen name has no extension; the save adds ".qzc", and the menu entry and title follow
        // the new name.
        m_ui->answerPath(m_docs + QStringLiteral("予定"));
        w->SaveFile();
        QCOMPARE(m_ui->suggestedNames(), QStringList{"名称未設定.qzc"});
        QCOMPARE(w->pCrd->pDoc, m_docs + QStringLiteral("予定.qzc"));
        QCOMPARE(entry->text(), QStringLiteral("予定.qzc"));
        QCOMPARE(w->windowHandle()->title(), QStringLiteral("予定.qzc"));
        // Deleted directly rather than closed, so no close question is asked inside the shell.
        delete w;
    });
}

void TestCardWin::saveOntoOpenDocumentRefused_data()
{
    QTest::addColumn<QString>("target"); // "card", "board": the file of another open window; "own"
    QTest::addColumn<bool>("realClock");
    for (const bool realClock : {false, true}) {
        const char *clock = realClock ? "real clock" : "clock in 2005";
        QTest::addRow("another card window's file, %s", clock) << "card" << realClock;
        QTest::addRow("a board window's file, %s", clock) << "board" << realClock;
        QTest::addRow("its own file, %s", clock) << "own" << realClock;
    }
}

void TestCardWin::saveOntoOpenDocumentRefused()
{
    QFETCH(QString, target);
    QFETCH(bool, realClock);
    // Real-clock rows also set the global date to today, so the documents and windows below are
    // made under today's date.
    if (realClock) {
        Clock::reset();
        const QDate today = Clock::today();
        gYY = today.year();
        gMM = today.month();
        gDD = today.day();
    }
    const QString first = makeDocument(QStringLiteral("一.qzc"), {makePage(1, QStringLiteral("一"), QString())});
    const QString second = makeDocument(QStringLiteral("二.qzc"), {makePage(1, QStringLiteral("二"), QString())});
    // Board document is saved to disk so the shell can open it as a board window.
    BoardDB board;
    board.InitAppB();
    board.pDoc = m_docs + QStringLiteral("日記.qzb");
    QVERIFY(board.SaveBDBclass());
    withShell([&](App &app) {
        app.GenWinCard(first, true, -1, -1, 0, 0);
        app.GenWinBoard(board.pDoc, QString(), 0, 0);
        app.GenWinCard(second, true, -1, -1, 0, 0);
        // gCw index 2 is the second card window, the one that tries to save elsewhere.
        CardWin *w = gCw.at(2);
        const QString chosen = target == QLatin1String("card")    ? first
                               : target == QLatin1String("board") ? board.pDoc
                                                                  : second;
        // Reads the chosen file's bytes, or an empty array when it cannot be opened, to show a
        // refused save left the file untouched.
        const auto bytes = [&] {
            QFile file(chosen);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        w->HeadField->setText(QStringLiteral("二の編集"));
        m_ui->answerPath(chosen);
        // In every row the document keeps its own name afterwards. Its own file is simply
        // overwritten; the file of another open window is refused with a message.
        w->FileSaveAs_Action();
        QCOMPARE(w->pCrd->pDoc, second);
        if (target == QLatin1String("own")) {
            QVERIFY(m_ui->messages().isEmpty());
            QCOMPARE(storedPage(second, 0).text(CardPage::Heading), QStringLiteral("二の編集"));
        } else {
            QCOMPARE(m_ui->messages(), QStringList{"書類がオープン中です。書類を閉じてから処理を行って下さい。"});
            QCOMPARE(bytes(), before);
        }
        // Windows are deleted directly before the shell is destroyed; gIwin index 1 is the board
        // window.
        delete gCw.at(1);
        delete gCw.at(2);
        delete gIwin.at(1);
    });
}

void TestCardWin::saveAsKeepsPasswordUntilCopyExists_data()
{
    QTest::addColumn<bool>("chosen"); // a name was chosen in the save dialog
    QTest::newRow("cancelled") << false;
    QTest::newRow("saved") << true;
}

void TestCardWin::saveAsKeepsPasswordUntilCopyExists()
{
    QFETCH(bool, chosen);
    Clock::reset();
    const QString path = makeDocument(QStringLiteral("家計.qzc"), {makePage(1, QStringLiteral("家賃"), QString())});
    CardWin *w = openWindow(path, 0);
    // Value is set as the document's password verifier only to see whether Save As keeps it.
    const QString verifier = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
    w->pCrd->pPass = verifier;
    const QString copy = m_docs + QStringLiteral("家計 のコピー.qzc");
    // Without a queued path the save dialog yields no name, as in the cancelled row.
    if (chosen)
        m_ui->answerPath(copy);
    w->FileSaveAs_Action();
    QCOMPARE(QFile::exists(copy), chosen);
    // A copy carries no document password; a Save As that wrote nothing
    // leaves the document's own for its next save.
    QCOMPARE(w->pCrd->pPass, chosen ? QStringLiteral("no") : verifier);
}

void TestCardWin::pasteFitStyleEnabling_data()
{
    QTest::addColumn<QString>("clipboard"); // "text", "empty", "picture"
    QTest::addColumn<QString>("focus");     // "body", "heading", "list"
    QTest::addColumn<bool>("enabled");
    QTest::newRow("text, body") << "text" << "body" << true;
    QTest::newRow("text, heading") << "text" << "heading" << false;
    QTest::newRow("text, page list") << "text" << "list" << false;
    QTest::newRow("empty, body") << "empty" << "body" << false;
    QTest::newRow("picture only, body") << "picture" << "body" << false;
}

void TestCardWin::pasteFitStyleEnabling()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, focus);
    QFETCH(bool, enabled);
    const QString path = makeDocument(QStringLiteral("貼付.qzc"), {makePage(1, QStringLiteral("メモ"), QStringLiteral("本文"))});
    CardWin *w = openWindow(path, 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Row "empty" leaves the mime data with nothing set; QClipboard takes ownership of the object.
    auto *data = new QMimeData;
    if (clipboard == QLatin1String("text")) {
        data->setText(QStringLiteral("貼り付ける文"));
    } else if (clipboard == QLatin1String("picture")) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        data->setImageData(picture);
    }
    QApplication::clipboard()->setMimeData(data);
    QWidget *target = focus == QLatin1String("body")      ? static_cast<QWidget *>(w->bodyArea())
                      : focus == QLatin1String("heading") ? static_cast<QWidget *>(w->HeadField)
                                                          : static_cast<QWidget *>(w->PageList);
    target->setFocus();
    // Focus changes arrive through events, so both checks wait; pTFFocus is true only while the
    // body has focus.
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTRY_COMPARE(w->pTFFocus, focus == QLatin1String("body"));
    QAction *item = Menu::instance().item(QStringLiteral("EditPasteFitStyle"));
    // Item is disabled first, so finding it enabled proves Event_EnableMenuItems turned it on.
    item->setEnabled(false);
    w->Event_EnableMenuItems();
    QCOMPARE(item->isEnabled(), enabled);
    // The command itself inserts nothing when it is not possible.
    const QString before = w->bodyArea()->toPlainText();
    // Command reports itself handled in every row; whether the body text changed shows whether it
    // pasted.
    QVERIFY(w->handleMenuAction(QStringLiteral("EditPasteFitStyle")));
    QCOMPARE(w->bodyArea()->toPlainText() != before, enabled);
}

void TestCardWin::pasteFitStyleTakesInsertionStyle()
{
    CardPage page = makePage(1, QStringLiteral("メモ"), QString());
    page.insert(CardPage::Body, boldStyle(QStringLiteral("太字の本文")));
    // Styled-bodies setting 1 keeps the bold body as it is when the document opens.
    const QString path = makeDocument(QStringLiteral("書式.qzc"), {page}, 1);
    CardWin *w = openWindow(path, 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    TextAreaJP2Undo *body = w->bodyArea();
    body->setFocus();
    QTRY_VERIFY(w->pTFFocus);
    QTextCursor at = body->textCursor();
    // Caret after "太字", so the paste lands inside the bold run.
    at.setPosition(2);
    body->setTextCursor(at);
    // The clipboard's own styles play no part, only its text.
    auto *data = new QMimeData;
    data->setText(QStringLiteral("追加"));
    data->setHtml(QStringLiteral("<span style=\"color:#ff0000; font-style:italic\">追加</span>"));
    QApplication::clipboard()->setMimeData(data);
    QVERIFY(w->handleMenuAction(QStringLiteral("EditPasteFitStyle")));
    // Text is inserted at the caret and takes the bold style around it; the body stays in one
    // style whose first run is bold.
    QCOMPARE(body->toPlainText(), QStringLiteral("太字追加の本文"));
    QCOMPARE(gStyleCount(gStyleGet(*body->document())), false);
    QVERIFY(gStyleSet(gStyleGet(*body->document())).runs.first().bold);
    // The text after the insertion is the newest entry of the body's undo history.
    const UndoHistory &history = body->history();
    QVERIFY(history.canUndo());
    // Newest undo entry decodes to the text after the paste, so one undo returns to the body
    // before it.
    QCOMPARE(gStyleSet(history.pUndoString().at(history.pUndoIndex())).text(), QStringLiteral("太字追加の本文"));
}

void TestCardWin::styleWarning_data()
{
    QTest::addColumn<int>("styled");   // the document's styled-bodies setting
    QTest::addColumn<bool>("mixed");   // one page holds two styles
    QTest::addColumn<int>("answer");   // -1: no question expected
    QTest::addColumn<int>("setting");  // the setting afterwards
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("stripped"); // the mixed page lost its styles
    // One page wholly bold and none mixed raises no warning in an unstyled document.
    QTest::newRow("plain pages, one wholly bold") << 0 << false << -1 << 0 << false << false;
    QTest::newRow("styled document") << 1 << true << -1 << 1 << false << false;
    QTest::newRow("cancel") << 0 << true << int(Ui::Cancel) << 0 << false << false;
    QTest::newRow("change to styled") << 0 << true << int(Ui::Main) << 1 << true << false;
    QTest::newRow("remove the styles") << 0 << true << int(Ui::Third) << 0 << false << true;
}

void TestCardWin::styleWarning()
{
    QFETCH(int, styled);
    QFETCH(bool, mixed);
    QFETCH(int, answer);
    QFETCH(int, setting);
    QFETCH(bool, changed);
    QFETCH(bool, stripped);
    CardPage shown = makePage(1, QStringLiteral("表示"), QStringLiteral("最初の本文"));
    // Body is one bold run throughout, which does not count as styled.
    CardPage bold = makePage(1, QStringLiteral("太字"), QString());
    bold.insert(CardPage::Body, boldStyle(QStringLiteral("全部太字")));
    CardPage other = makePage(1, QStringLiteral("混在"), QString());
    // Other page's body is two runs when mixed, otherwise plain.
    const QByteArray otherBody = mixed ? mixedStyle(QStringLiteral("普通と"), QStringLiteral("太字"))
                                       : styleOf(QStringLiteral("普通だけ"));
    other.insert(CardPage::Body, otherBody);
    const QString path = makeDocument(QStringLiteral("スタイル.qzc"), {shown, bold, other}, styled);
    // Warning comes during opening, so its answer is queued before the window opens.
    if (answer >= 0)
        m_ui->answerCaution(answer);
    CardWin *w = openWindow(path, 0);
    QCOMPARE(m_ui->asked().size(), answer >= 0 ? 1 : 0);
    if (answer >= 0)
        QCOMPARE(m_ui->asked().first(),
                 QStringLiteral("caution: 本文にスタイルが適用されていますが、スタイルなしの設定になっています。"
                                "スタイルありに変更しますか？それとも、スタイルを削除しますか？"));
    // Main switches the document to styled bodies and marks it changed; Third keeps the setting
    // and strips the mixed page without marking a change.
    QCOMPARE(w->pCrd->pPref.value(4), setting);
    QCOMPARE(w->pCrd->pChanged, changed);
    // Window has one body area per setting and shows the one for the setting in force.
    QCOMPARE(w->bodyArea(), w->TextArea1[setting]);
    QCOMPARE(w->bodyArea()->toPlainText(), QStringLiteral("最初の本文"));
    const QByteArray now = w->pCrd->pPage.at(2).bytes(CardPage::Body);
    // Only stripping alters the mixed page's stored body, and it keeps the text "普通と太字" in a
    // single style.
    QCOMPARE(now != otherBody, stripped);
    if (stripped) {
        QVERIFY(!gStyleCount(now));
        QCOMPARE(gStyleSet(now).text(), QStringLiteral("普通と太字"));
    }
    // A page in one style throughout is no styled body and keeps its style.
    QCOMPARE(w->pCrd->pPage.at(1).bytes(CardPage::Body), boldStyle(QStringLiteral("全部太字")));
}

// ---------------------------------------------------------------- pictures

void TestCardWin::screenshots()
{
    CardPage event = makePage(0, QStringLiteral("企画会議"), QStringLiteral("新製品の発表資料を確認する。\n会議室Ｂ、午後二時から。"));
    event.insert(CardPage::Repeat, 3);
    event.insert(CardPage::Notice, 2);
    event.insert(CardPage::KeywordCount, 1);
    // Keyword entries follow the count: count 1 with the keyword stored at KeywordCount + 1.
    event.insert(CardPage::KeywordCount + 1, QStringLiteral("仕事"));
    const CardPage memo = makePage(1, QStringLiteral("買い物メモ"), QStringLiteral("牛乳、卵、食パン\n醤油を忘れずに"));
    // Link target is a real file created in the documents folder.
    const CardPage link = makePage(2, QStringLiteral("見積書"), makeFile(QStringLiteral("見積書.pdf")));
    const QString path = makeDocument(QStringLiteral("予定表.qzc"), {event, memo, link});
    CardWin *w = openWindow(path, 0);
    // Details open, so the event screenshot shows its full layout.
    w->DisclosureTriangle1->setChecked(true);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QStringList names{"cardwin_event.png", "cardwin_memo.png", "cardwin_link.png"};
    for (int row = 0; row < 3; ++row) {
        w->selectRow(row);
        // Pages are in kind order 0, 1 and 2, so each row shows its own kind.
        QCOMPARE(w->pKind, row);
        QVERIFY(saveScreenshot(*w, names.at(row)));
    }
}

// Expands to a main that creates the application object and runs every private slot; the moc
// include supplies the meta-object for the Q_OBJECT class defined in this .cpp.
QTEST_MAIN(TestCardWin)
#include "tst_cardwin.moc"
