/*
 * Drives the search window FindWin through QtTest against documents written into a BoardFixture's
 * documents folder. init installs a FindWin::Shell whose callbacks do nothing except record what
 * the window asks for: window-menu checks and deletions, and board and card openings. cleanup
 * deletes the window before clearing that shell and dropping the fixture. The helpers write cards
 * and position files in the shape the window reads, and searchFor types the text, picks the target
 * and presses the search button. Each test then checks the lists, the preview, the buttons, the
 * saved pane layout or the recorded requests.
 */
#include "app/App.h"
#include "board/BoardDB.h"
#include "board/window/BoardWin.h"
#include "board/window/BoardWindowFactory.h"
#include "card/CardDB.h"
#include "card/window/CardWin.h"
#include "card/window/CardWindowFactory.h"
#include "controls/TextFieldJP2.h"
#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "seams/Menu.h"
#include "search/FindWinPos.h"
#include "search/FolderSearch.h"
#include "search/window/FindWin.h"
#include "search/window/KeyFindWin.h"
#include "search/window/PaneSeparator.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"
#include "windows/DocWin.h"
#include "windows/ToolTarget.h"

#include "BoardFixture.h"
#include "Screenshot.h"
#include "WalkPasses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTreeWidget>
#include <QScrollBar>
#include <QtTest>

namespace {

// One open request as the shell callbacks record it. Board requests leave both page numbers at -1
// and inHeading false, and card requests leave findText empty. launched turns true only once
// whileLaunching has run the request. The defaulted == lets QCOMPARE compare whole lists of them.
struct Opened {
    QString path;
    QString findText;
    qint32 initialPage = -1;
    qint32 findPage = -1;
    qint32 start = -1;
    qint32 length = -1;
    bool inHeading = false;
    bool launched = false;
    bool operator==(const Opened &) const = default;
};

// Turns plain text into the styled bytes a card page stores, by handing a QTextDocument holding it
// to Globals::gStyleGet.
QByteArray styled(const QString &text)
{
    QTextDocument doc;
    doc.setPlainText(text);
    return Globals::gStyleGet(doc);
}

// Writes a card with one page per (heading, body) pair and returns whether SaveContent succeeded.
// Each pass copies pPage.first() as InitPage(2009, 1, 5) leaves it, so every page carries the date
// the card list later shows as 2009-01-05. pPref[2] is then set to the page count and pInitPage to
// the first page.
bool writeCard(const QString &path, const QList<std::pair<QString, QString>> &pages)
{
    CardDB card;
    card.InitPref();
    card.InitPref2();
    QList<CardPage> made;
    for (const auto &[heading, body] : pages) {
        card.InitPage(2009, 1, 5);
        CardPage page = card.pPage.first();
        page.insert(CardPage::Heading, heading);
        page.insert(CardPage::Body, styled(body));
        made << page;
    }
    card.pPage = made;
    card.pPref[2] = qint32(made.size());
    card.pInitPage = 0;
    return card.SaveContent(QStringLiteral("new"), path);
}

// Collects the text of every column of one top-level row, left to right; the row must exist.
QStringList rowTexts(QTreeWidget *list, int row)
{
    QStringList texts;
    for (int c = 0; c < list->columnCount(); ++c)
        texts << list->topLevelItem(row)->text(c);
    return texts;
}

// Lays out a position file: the name with a length byte, then the count, then every value as a
// 32-bit integer whatever the count says, so rows can make the two disagree. With "findWin" and
// six values that is 1 + 7 + 4 + 6 × 4 = 36 bytes, the size closingWritesPositionFile expects.
QByteArray positionFile(const QByteArray &name, qint32 count, const QList<qint32> &values)
{
    BinaryStream out;
    out.writePString(name);
    out.writeInt32(count);
    for (const qint32 v : values)
        out.writeInt32(v);
    return out.data();
}

} // namespace

class TestFindWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setUpWithoutDocumentWindow();
    void offersTheFrontmostDocument_data();
    void offersTheFrontmostDocument();
    void searchFieldEnablesButtons();
    void defaultPanes();
    void positionFileRead_data();
    void positionFileRead();
    void closingWritesPositionFile();
    void separatorDragStaysWithinLimits();
    void shrinkingMovesSeparators();
    void searchFillsBothListsAndPreview();
    void findNextNeverOverlapsNorWraps_data();
    void findNextNeverOverlapsNorWraps();
    void noHitSaysSoAndCountsProtectedDocuments();
    void rowsOfALargeBoardLeaveTheEventLoopItsTurn();
    void hitsBeyondTheMostAreCountedAndTold();
    void doubleClickOpensAtHit_data();
    void doubleClickOpensAtHit();
    void windowMenuEntry();

private:
    FindWin *openWindow();
    void searchFor(const QString &text, const QString &target = QStringLiteral("全て"));
    void fillDocuments();

    // Built anew by init for each test and reset in cleanup.
    std::unique_ptr<BoardFixture> m_fixture;
    // A QPointer reads null once the window is gone, and the delete in cleanup then does nothing;
    // only the window opened last is held.
    QPointer<FindWin> m_window;
    // Filled by the openBoard, openCard and whileLaunching callbacks installed in init.
    QList<Opened> m_opened;
    // Window numbers passed to checkDoc, in call order.
    QList<qint32> m_checked;
    // Window numbers passed to deleteDoc, which windowMenuEntry expects once, on close.
    QList<qint32> m_deleted;
};

void TestFindWin::init()
{
    // Today from the real clock, after the boards' years.
    m_fixture = std::make_unique<BoardFixture>(QDateTime::currentDateTime());
    m_fixture->prepareWindows();
    QDir().mkpath(AppPaths::preferenceFolder());
    m_opened.clear();
    m_checked.clear();
    m_deleted.clear();
    // The shell does not open, check or delete anything itself, so the tests read every request
    // back from m_opened, m_checked and m_deleted.
    FindWin::Shell shell;
    shell.checkDoc = [this](qint32 n) { m_checked << n; };
    shell.deleteDoc = [this](qint32 n) { m_deleted << n; };
    shell.openBoard = [this](const QString &path, const QString &text, qint32 start, qint32 length) {
        m_opened << Opened{path, text, -1, -1, start, length, false, false};
    };
    shell.openCard = [this](const QString &path, qint32 initial, qint32 find, qint32 start, qint32 length,
                            bool inHeading) {
        m_opened << Opened{path, {}, initial, find, start, length, inHeading, false};
    };
    // Reading is allowed only when the password passed equals "no"; any other password is refused,
    // and noHitSaysSoAndCountsProtectedDocuments relies on that refusal.
    shell.mayRead = [](const QString &, const QString &password) { return password == QLatin1String("no"); };
    // Runs the open at once and then marks the record it added; work has to append to m_opened
    // first, since last() needs a record.
    shell.whileLaunching = [this](QWidget *, const std::function<void()> &work) {
        work();
        m_opened.last().launched = true;
    };
    FindWin::setShell(shell);
}

void TestFindWin::cleanup()
{
    // The window goes before the shell is cleared, so anything it hands the shell while going away
    // still reaches this test's recorders.
    delete m_window.data();
    FindWin::setShell({});
    m_fixture.reset();
}

FindWin *TestFindWin::openWindow()
{
    // 3 is the window number; windowMenuEntry expects it back through checkDoc, deleteDoc and
    // Globals::gWinNo.
    m_window = FindWin::open(3);
    m_window->show();
    return m_window;
}

void TestFindWin::searchFor(const QString &text, const QString &target)
{
    m_window->EditField1->setText(text);
    m_window->PopupMenu1->setCurrentText(target);
    // Clicking instead of calling the search keeps the button's enabled state part of the test, as
    // a disabled button ignores the click.
    QTest::mouseClick(m_window->PushButton1, Qt::LeftButton);
}

void TestFindWin::fillDocuments()
{
    const QString docs = m_fixture->docs();
    // The board's texts hold 会議 on two days, twice on 3/7 and once on 4/1. The card's first page
    // holds it in its heading and its second page holds it twice in its body.
    QVERIFY(!m_fixture->makeBoard(QStringLiteral("日記2005.qzb"), [](BoardDB &b) {
        BoardFixture::addText(b, 2005, 3, 7, QStringLiteral("午前は会議。午後も会議で一日が終わった。"));
        BoardFixture::addText(b, 2005, 3, 9, QStringLiteral("雨。図書館で資料を読む。"));
        BoardFixture::addText(b, 2005, 4, 1, QStringLiteral("新年度の会議で発表した。"));
    }).isEmpty());
    QVERIFY(writeCard(docs + QStringLiteral("予定.qzc"),
                      {{QStringLiteral("週次会議"), QStringLiteral("資料を準備する")},
                       {QStringLiteral("打合せ"), QStringLiteral("今日は会議、明日も会議")}}));
}

void TestFindWin::setUpWithoutDocumentWindow()
{
    // With Globals::gWinNo at -1 no document is offered, and the target list holds only its three
    // fixed entries.
    Globals::gWinNo = -1;
    FindWin *w = openWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("検索"));
    QStringList rows;
    for (int i = 0; i < w->PopupMenu1->count(); ++i)
        rows << w->PopupMenu1->itemText(i);
    QCOMPARE(rows, QStringList({"全て", "ボード", "カード"}));
    QCOMPARE(w->PopupMenu1->currentText(), QStringLiteral("全て"));
    QVERIFY(w->pKind2.isEmpty() && w->pPath.isEmpty());
    QVERIFY(!w->NoUseCard->isChecked() && !w->BkupCard->isChecked());
    QCOMPARE(w->ListBoxB->topLevelItemCount() + w->ListBoxC->topLevelItemCount(), 0);
    // The style palette and phrase list reach its search field.
    QCOMPARE(ToolTarget::openFindField(), static_cast<QLineEdit *>(w->EditField1));
}

void TestFindWin::offersTheFrontmostDocument_data()
{
    QTest::addColumn<QString>("front");  // the document window activated last: "board" or "card"
    QTest::addColumn<QString>("lastly"); // a window without a document activated after it, if any
    QTest::addColumn<QString>("offered");
    // Each row activates a board or card window, then maybe a window without a document. The offer
    // must stay on the document activated last and not move to the later window.
    QTest::newRow("board in front") << QStringLiteral("board") << QString() << QStringLiteral("日記2005.qzb");
    QTest::newRow("card in front") << QStringLiteral("card") << QString() << QStringLiteral("予定.qzc");
    QTest::newRow("board, then the card-base window")
        << QStringLiteral("board") << QStringLiteral("card base") << QStringLiteral("日記2005.qzb");
    QTest::newRow("card, then the card-base window")
        << QStringLiteral("card") << QStringLiteral("card base") << QStringLiteral("予定.qzc");
    QTest::newRow("board, then the keyword window")
        << QStringLiteral("board") << QStringLiteral("keyword") << QStringLiteral("日記2005.qzb");
    QTest::newRow("card, then an earlier find window")
        << QStringLiteral("card") << QStringLiteral("find") << QStringLiteral("予定.qzc");
}

void TestFindWin::offersTheFrontmostDocument()
{
    QFETCH(QString, front);
    QFETCH(QString, lastly);
    QFETCH(QString, offered);
    fillDocuments();
    // activateWindow can take effect later, so the check retries until the window is active.
    const auto activate = [](QWidget *window) {
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
    };
    {
        // App and the factories live in this block, so they and their windows are gone before the
        // menu is cleaned below.
        App app;
        app.setOpeningPause(0);
        BoardWindowFactory boards(app);
        CardWindowFactory windows(app, boards);
        app.setDocWindowFactory(&windows);
        // Declared after app and the factories, the guard runs first as the block ends, deleting
        // every document window before the objects that made them.
        const auto closeAll = qScopeGuard([] { qDeleteAll(DocWin::frontToBack()); });
        app.GenWinBoard(m_fixture->docs() + QStringLiteral("日記2005.qzb"), QString(), 0, 0);
        app.GenWinCard(m_fixture->docs() + QStringLiteral("予定.qzc"), true, -1, -1, 0, 0);
        app.ShowCardBaseWin();
        // The board, the card and the card-base window.
        QCOMPARE(DocWin::frontToBack().size(), 3);
        activate(front == QLatin1String("board") ? static_cast<QWidget *>(Globals::gIwin.last())
                                                 : static_cast<QWidget *>(Globals::gCw.last()));
        if (lastly == QLatin1String("card base")) {
            activate(Globals::gBwin);
        } else if (lastly == QLatin1String("keyword")) {
            // Activating the keyword window sets Globals::gWinNo to its number 7. It is deleted
            // before the find window opens, yet the offer must still be the document activated
            // before it.
            QWidget *keywords = KeyFindWin::listed(7);
            keywords->show();
            activate(keywords);
            QCOMPARE(Globals::gWinNo, 7);
            delete keywords;
        } else if (lastly == QLatin1String("find")) {
            // An earlier find window takes the activation and is deleted; the new one must still
            // offer the card.
            activate(openWindow());
            delete m_window.data();
        }
        FindWin *w = openWindow();
        // The offered document heads the target list and is chosen. pKind2 takes the front
        // column's kind, and pPath joins the documents folder and the name.
        QCOMPARE(w->PopupMenu1->itemText(0), offered);
        QCOMPARE(w->PopupMenu1->currentText(), offered);
        QCOMPARE(w->pName, offered);
        QCOMPARE(w->pKind2, front);
        QCOMPARE(w->pPath, m_fixture->docs() + offered);
        QVERIFY(saveScreenshot(*w, QStringLiteral("findwin_frontmost.png")));
    }
    // Takes out the menu's document entries past the first, since Menu::instance() outlives this
    // test.
    Menu::instance().removeDocEntriesAfterFirst();
}

void TestFindWin::searchFieldEnablesButtons()
{
    fillDocuments();
    FindWin *w = openWindow();
    // Both buttons start disabled with an empty field, and a search with hits enables the second.
    // Editing the field disables the second again while the first stays enabled as long as text
    // remains. Clearing the field disables the first.
    QVERIFY(!w->PushButton1->isEnabled() && !w->PushButton2->isEnabled());
    searchFor(QStringLiteral("会議"));
    QVERIFY(w->PushButton2->isEnabled());
    w->EditField1->setText(QStringLiteral("会"));
    QVERIFY(w->PushButton1->isEnabled());
    QVERIFY(!w->PushButton2->isEnabled());
    w->EditField1->clear();
    QVERIFY(!w->PushButton1->isEnabled());
}

void TestFindWin::defaultPanes()
{
    FindWin *w = openWindow();
    // The default layout has a 480 × 470 central area. Each pane is 482 wide from x = -1, one
    // pixel past both edges, and 8 pixels separate the panes: 72 + 108 = 180 to 188, and 188 + 112
    // = 300 to 308. That leaves 470 - 456 = 14 below the preview.
    QCOMPARE(w->centralWidget()->size(), QSize(480, 470));
    QCOMPARE(w->ListBoxB->geometry(), QRect(-1, 72, 482, 108));
    QCOMPARE(w->ListBoxC->geometry(), QRect(-1, 188, 482, 112));
    QCOMPARE(w->EditField2->geometry(), QRect(-1, 308, 482, 148));
}

void TestFindWin::positionFileRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");
    // The order is left, top, width, height, then the two separator positions: a 500 × 400 frame
    // at 40, 60 with separators at 150 and 260.
    const QList<qint32> good = {40, 60, 500, 400, 150, 260};
    QTest::newRow("six values") << positionFile("findWin", 6, good) << true;
    // Values past the sixth are read over and ignored; every row after this one must be refused.
    QTest::newRow("eight values, six used") << positionFile("findWin", 8, good + QList<qint32>{7, 8}) << true;
    QTest::newRow("fewer values than counted") << positionFile("findWin", 6, good.mid(0, 5)) << false;
    QTest::newRow("count below six") << positionFile("findWin", 4, good.mid(0, 4)) << false;
    QTest::newRow("negative count") << positionFile("findWin", -1, good) << false;
    // A count of 0x7fffffff with only six values behind it.
    QTest::newRow("huge count") << positionFile("findWin", 0x7fffffff, good) << false;
    QTest::newRow("zero width") << positionFile("findWin", 6, {40, 60, 0, 400, 150, 260}) << false;
    QTest::newRow("separator below the window") << positionFile("findWin", 6, {40, 60, 500, 400, 150, 9000}) << false;
    QTest::newRow("separators crossed") << positionFile("findWin", 6, {40, 60, 500, 400, 260, 150}) << false;
    // 0x7fffff00 plus a width of 500 passes the largest 32-bit value.
    QTest::newRow("left edge at the limit") << positionFile("findWin", 6, {0x7fffff00, 60, 500, 400, 150, 260})
                                            << false;
    QTest::newRow("height at the lowest") << positionFile("findWin", 6, {40, 60, 500, -0x7fffff00, 150, 260})
                                          << false;
    // The board list starts at 72, so a first separator at 60 leaves it no height.
    QTest::newRow("board list without height") << positionFile("findWin", 6, {40, 60, 500, 400, 60, 260}) << false;
    // The card list starts 8 below the first separator, at 158, which is below a second separator
    // at 155.
    QTest::newRow("card list of negative height") << positionFile("findWin", 6, {40, 60, 500, 400, 150, 155})
                                                  << false;
    // With the second separator at 390 the preview would start at 398, past what a 400-high frame
    // leaves for it.
    QTest::newRow("preview below the window") << positionFile("findWin", 6, {40, 60, 500, 400, 150, 390}) << false;
    QTest::newRow("empty file") << QByteArray() << false;
    // The length byte announces seven name bytes but only four follow.
    QTest::newRow("name cut short") << QByteArray("\x07" "find", 5) << false;
}

void TestFindWin::positionFileRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    // Writes the bytes where the window looks for its position, then checks both the reader and a
    // freshly opened window.
    QFile file(FindWinPos::path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    const std::optional<FindWinPos> pos = FindWinPos::read(FindWinPos::path());
    QCOMPARE(pos.has_value(), taken);
    FindWin *w = openWindow();
    if (taken) {
        QCOMPARE(pos->frame, QRect(40, 60, 500, 400));
        QCOMPARE(w->size(), QSize(500, 400));
        QCOMPARE(w->CanvasSep1->y(), 150);
        QCOMPARE(w->CanvasSep2->y(), 260);
    } else {
        // A refused file leaves the defaults: the 480 × 470 area, with separators at 180 and 300,
        // each 8 above the next pane's top.
        QCOMPARE(w->centralWidget()->size(), QSize(480, 470));
        QCOMPARE(w->CanvasSep1->y(), 180);
        QCOMPARE(w->CanvasSep2->y(), 300);
    }
}

void TestFindWin::closingWritesPositionFile()
{
    FindWin *w = openWindow();
    w->resize(500, 400);
    // The separators are only moved, not dragged, and closing still saves where they are.
    w->CanvasSep1->move(-1, 150);
    w->CanvasSep2->move(-1, 260);
    const QRect frame = w->geometry();
    QVERIFY(w->close());
    QFile file(FindWinPos::path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 36 bytes: the name, a count of 6 and the six values. The frame origin comes from the window
    // geometry and the size from the resize.
    QCOMPARE(bytes.size(), 36);
    QCOMPARE(bytes, positionFile("findWin", 6, {frame.left(), frame.top(), 500, 400, 150, 260}));
    // A new window reads the file back and restores the size and both separators.
    FindWin *again = openWindow();
    QCOMPARE(again->size(), QSize(500, 400));
    QCOMPARE(again->CanvasSep1->y(), 150);
    QCOMPARE(again->CanvasSep2->y(), 260);
}

void TestFindWin::separatorDragStaysWithinLimits()
{
    FindWin *w = openWindow();
    PaneSeparator *upper = w->CanvasSep1;
    // Pressed 4 pixels into the upper separator, which sits at 180; the moves below are given
    // relative to that press.
    QTest::mousePress(upper, Qt::LeftButton, {}, QPoint(10, 4));
    // Up to 100 or less is refused; the bar stays at its last place.
    QMouseEvent up(QEvent::MouseMove, QPointF(10, 4 - 80), upper->mapToGlobal(QPointF(10, -76)), Qt::NoButton,
                   Qt::LeftButton, {});
    QApplication::sendEvent(upper, &up);
    QCOMPARE(upper->y(), 180);
    QVERIFY(upper->isDragged());
    // A move of -30 puts the bar at 150, which is accepted.
    QMouseEvent within(QEvent::MouseMove, QPointF(10, 4 - 30), upper->mapToGlobal(QPointF(10, -26)),
                       Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(upper, &within);
    QCOMPARE(upper->y(), 150);
    QCOMPARE(w->ListBoxB->height(), 108); // the panes wait for the release
    // On release the panes follow. The board list ends at the bar, 150 - 72 = 78 high. The card
    // list starts 8 below it at 158 and keeps its bottom at the lower separator, 300 - 158 = 142
    // high.
    QTest::mouseRelease(upper, Qt::LeftButton, {}, QPoint(10, 4));
    QVERIFY(!upper->isDragged());
    QCOMPARE(w->ListBoxB->height(), 150 - 72);
    QCOMPARE(w->ListBoxC->geometry().top(), 158);
    QCOMPARE(w->ListBoxC->height(), 300 - 158);
}

void TestFindWin::shrinkingMovesSeparators()
{
    FindWin *w = openWindow();
    // The height the window spends outside its central widget, so the resizes below can aim at a
    // central height.
    const int menu = w->height() - w->centralWidget()->height();
    // Only moved, so the first separator sits at 250 without a relayout before the shrink.
    w->CanvasSep1->move(-1, 250);
    w->resize(480, 320 + menu);
    // Shrinking to 320 moves the lower separator to 260, so the preview, from 268, keeps 38 pixels
    // above the 14-pixel bottom margin. The upper one is pushed to 223, 45 above the preview top,
    // leaving the card list 260 - 231 = 29.
    QTRY_COMPARE(w->centralWidget()->height(), 320);
    QCOMPARE(w->CanvasSep2->y(), 260);
    QCOMPARE(w->EditField2->height(), 38);
    QCOMPARE(w->CanvasSep1->y(), 268 - 45);
    QCOMPARE(w->ListBoxC->height(), 29);
    // Growing leaves both where they are and gives the preview the room.
    w->resize(480, 500 + menu);
    QTRY_COMPARE(w->EditField2->height(), 500 - 268 - 14);
    QCOMPARE(w->CanvasSep1->y(), 223);
    QCOMPARE(w->CanvasSep2->y(), 260);
    // The minimum size allows the 320-high central area reached above, plus the menu.
    QCOMPARE(w->minimumSize(), QSize(402, 320 + menu));
}

void TestFindWin::searchFillsBothListsAndPreview()
{
    fillDocuments();
    FindWin *w = openWindow();
    searchFor(QStringLiteral("会議"));
    const QString docs = m_fixture->docs();
    // One board row per matching day, not per hit: 3/7 holds 会議 twice yet gives one row. The last
    // two columns are the full path and the row's own index.
    QCOMPARE(w->ListBoxB->topLevelItemCount(), 2);
    QCOMPARE(rowTexts(w->ListBoxB, 0),
             QStringList({"日記2005.qzb", "2005-03-07", "1", docs + "日記2005.qzb", "0"}));
    QCOMPARE(rowTexts(w->ListBoxB, 1),
             QStringList({"日記2005.qzb", "2005-04-01", "3", docs + "日記2005.qzb", "1"}));
    // One card row per page with a hit: page 1 by its heading, page 2 by its body. The columns are
    // name, page number from 1, date, where the hit lies, full path and row index.
    QCOMPARE(w->ListBoxC->topLevelItemCount(), 2);
    QCOMPARE(rowTexts(w->ListBoxC, 0), QStringList({"予定.qzc", "1", "2009-01-05", "見出し", docs + "予定.qzc", "0"}));
    QCOMPARE(rowTexts(w->ListBoxC, 1), QStringList({"予定.qzc", "2", "2009-01-05", "本文", docs + "予定.qzc", "1"}));
    // Choosing a row shows its text with the first hit selected; 午前は is 3 characters, so the
    // selection starts at 3.
    w->ListBoxB->setCurrentItem(w->ListBoxB->topLevelItem(0));
    QCOMPARE(w->EditField2->toPlainText(), QStringLiteral("午前は会議。午後も会議で一日が終わった。"));
    QCOMPARE(w->EditField2->textCursor().selectedText(), QStringLiteral("会議"));
    QCOMPARE(w->EditField2->textCursor().selectionStart(), 3);
    // 今日は is also 3 characters, so the body's first hit starts at 3 too.
    w->ListBoxC->setCurrentItem(w->ListBoxC->topLevelItem(1));
    QCOMPARE(w->EditField2->toPlainText(), QStringLiteral("今日は会議、明日も会議"));
    QCOMPARE(w->EditField2->textCursor().selectionStart(), 3);
    QVERIFY(saveScreenshot(*w, QStringLiteral("findwin.png")));
    // The search raised no message through the fixture's ui recorder.
    QVERIFY(m_fixture->ui().messages().isEmpty());
}

void TestFindWin::findNextNeverOverlapsNorWraps_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QList<qint32>>("starts");
    // Find next moves from 3 to 9, as 今日は会議、明日も is 9 characters.
    QTest::newRow("two meetings") << "今日は会議、明日も会議" << "会議" << QList<qint32>{3, 9};
    // In ああああ the second hit starts at 2, not 1: each search resumes after the end of the last
    // hit.
    QTest::newRow("no overlap") << "ああああ" << "ああ" << QList<qint32>{0, 2};
}

void TestFindWin::findNextNeverOverlapsNorWraps()
{
    QFETCH(QString, body);
    QFETCH(QString, needle);
    QFETCH(QList<qint32>, starts);
    QVERIFY(writeCard(m_fixture->docs() + QStringLiteral("予定.qzc"), {{QStringLiteral("見出し"), body}}));
    FindWin *w = openWindow();
    searchFor(needle);
    QCOMPARE(w->ListBoxC->topLevelItemCount(), 1);
    w->ListBoxC->setCurrentItem(w->ListBoxC->topLevelItem(0));
    QCOMPARE(w->EditField2->textCursor().selectionStart(), starts[0]);
    QTest::mouseClick(w->PushButton2, Qt::LeftButton);
    QCOMPARE(w->EditField2->textCursor().selectionStart(), starts[1]);
    QCOMPARE(w->EditField2->textCursor().selectedText(), needle);
    // Two more presses find nothing: the selection stays on the last hit instead of going back to
    // the first, and each press reports once, as the two messages below show.
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(w->PushButton2, Qt::LeftButton);
        QCOMPARE(w->EditField2->textCursor().selectionStart(), starts[1]);
    }
    QCOMPARE(m_fixture->ui().messages(),
             QStringList({"これ以上は見つかりません。", "これ以上は見つかりません。"}));
}

void TestFindWin::noHitSaysSoAndCountsProtectedDocuments()
{
    fillDocuments();
    // A card that the search then counts as password-protected; it alone holds 秘密, in its heading.
    CardDB locked;
    locked.InitPref();
    locked.InitPref2();
    locked.pPref[9] = 1;
    Globals::gPref[19] = 1;
    Globals::gPrefS[9] = QStringLiteral("secret");
    locked.InitPage(2009, 1, 5);
    locked.pPage.first().insert(CardPage::Heading, QStringLiteral("秘密の予定"));
    locked.pPref[2] = 1;
    locked.pInitPage = 0;
    QVERIFY(locked.SaveContent(QStringLiteral("new"), m_fixture->docs() + QStringLiteral("秘密.qzc")));
    FindWin *w = openWindow();
    searchFor(QStringLiteral("秘密"));
    // Nothing readable holds 秘密, so both lists stay empty and find next stays disabled.
    QCOMPARE(w->ListBoxB->topLevelItemCount() + w->ListBoxC->topLevelItemCount(), 0);
    QVERIFY(!w->PushButton2->isEnabled());
    // The preview explains: first the no-hit line, then a count of one protected document.
    const QStringList lines = w->EditField2->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("検索文字列は、見つかりませんでした。"));
    QVERIFY(lines.value(1).contains(QStringLiteral("パスワードで保護された書類が1個")));
    // Targeting boards alone lists the board's two rows and leaves the card list empty.
    searchFor(QStringLiteral("会議"), QStringLiteral("ボード"));
    QCOMPARE(w->ListBoxB->topLevelItemCount(), 2);
    QCOMPARE(w->ListBoxC->topLevelItemCount(), 0);
}

// A board of many hits: its rows go into the list a piece at a time, each
// piece in one go, and events pass between the pieces, so that Cancel and
// the window's painting are heard while the rows are added.
void TestFindWin::rowsOfALargeBoardLeaveTheEventLoopItsTurn()
{
    // This makes four batches, three full pieces and a last one of 100 rows, hence the four
    // rowsInserted signals checked below.
    const int piece = int(FolderSearch::kHitsAtOnce);
    const int total = 3 * piece + 100;
    QVERIFY(!m_fixture->makeBoard(QStringLiteral("日記.qzb"), [total](BoardDB &b) {
        for (int i = 0; i < total; ++i) {
            const QDate day = QDate(2001, 1, 1).addDays(i);
            BoardFixture::addText(b, day.year(), day.month(), day.day(), QStringLiteral("週次会議"));
        }
    }).isEmpty());
    FindWin *w = openWindow();
    QSignalSpy inserted(w->ListBoxB->model(), &QAbstractItemModel::rowsInserted);
    // passes holds the board list's row count at each event-loop turn passesDuring saw during the
    // search, as the second lambda counts it.
    const QList<int> passes = passesDuring([this] { searchFor(QStringLiteral("会議")); },
                                           [w] { return w->ListBoxB->topLevelItemCount(); });
    QCOMPARE(w->ListBoxB->topLevelItemCount(), total);
    QCOMPARE(inserted.size(), 4);
    // Events passed while the board's rows were being added, and never
    // more than a piece of rows went in without them.
    QVERIFY(std::any_of(passes.cbegin(), passes.cend(), [total](int rows) { return rows > 0 && rows < total; }));
    // Each step between consecutive counts, and the rows added after the last one, may be at most
    // a piece.
    int before = 0;
    for (const int rows : passes) {
        QVERIFY2(rows - before <= piece, qPrintable(QStringLiteral("%1 rows at once").arg(rows - before)));
        before = rows;
    }
    QVERIFY(total - before <= piece);
}

// Documents whose every page holds the text: the lists keep the most rows
// a search hands on, and the preview says how many hits there were.
void TestFindWin::hitsBeyondTheMostAreCountedAndTold()
{
    // Each board gets days / 2 texts, so together with the card's heading and body the hits far
    // exceed most.
    const int most = int(FolderSearch::kMostHits);
    const int days = most + 300;
    // Two boards: one calendar has fewer days than the hits wanted.
    for (const QString &name : {QStringLiteral("日記.qzb"), QStringLiteral("日記2.qzb")}) {
        QVERIFY(!m_fixture->makeBoard(name, [days](BoardDB &b) {
            for (int i = 0; i < days / 2; ++i) {
                const QDate day = QDate(1995, 1, 1).addDays(i);
                BoardFixture::addText(b, day.year(), day.month(), day.day(), QStringLiteral("週次会議の記録"));
            }
        }).isEmpty());
    }
    QVERIFY(writeCard(m_fixture->docs() + QStringLiteral("予定.qzc"),
                      {{QStringLiteral("週次会議"), QStringLiteral("会議室を予約する")}}));
    FindWin *w = openWindow();
    searchFor(QStringLiteral("会議"));
    // The rows of both lists together stop at most, and so do the entries of pCommentB and
    // pCommentC.
    QCOMPARE(w->ListBoxB->topLevelItemCount() + w->ListBoxC->topLevelItemCount(), most);
    QCOMPARE(w->pCommentB.size() + w->pCommentC.size(), most);
    QVERIFY(w->PushButton2->isEnabled());
    const QLocale locale;
    // The total, days + 2 for both boards and the card, and the limit are both formatted with the
    // default locale.
    QCOMPARE(w->EditField2->toPlainText(),
             QStringLiteral("検索文字列は%1か所で見つかりました。多すぎるため、最初の%2か所だけを一覧に示しています。")
                 .arg(locale.toString(days + 2), locale.toString(most)));
    // The board list holds more rows than it shows: it scrolls to them once
    // the view has laid its rows out, which the picture waits for.
    QTRY_VERIFY(w->ListBoxB->verticalScrollBar()->isVisible());
    QVERIFY(saveScreenshot(*w, QStringLiteral("findwin_most_hits.png")));
    // A search of fewer hits lists them all and says nothing more.
    searchFor(QStringLiteral("会議室"));
    QCOMPARE(w->ListBoxC->topLevelItemCount(), 1);
    QCOMPARE(w->EditField2->toPlainText(), QString());
}

void TestFindWin::doubleClickOpensAtHit_data()
{
    QTest::addColumn<bool>("card");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<qint32>("initialPage");
    QTest::addColumn<qint32>("findPage");
    QTest::addColumn<qint32>("start");
    QTest::addColumn<qint32>("length");
    QTest::addColumn<bool>("inHeading");
    // Board row 1 is 2005-04-01, whose date goes as findText. The hit after 新年度の starts at 4, 2
    // long, and the page numbers stay -1.
    QTest::newRow("board") << false << 1 << "日記2005.qzb" << "2005-04-01" << -1 << -1 << 4 << 2 << false;
    // Card row 1 is the second page, index 1 both as the initial and the find page, with the hit
    // after 今日は at 3.
    QTest::newRow("card body") << true << 1 << "予定.qzc" << "" << 1 << 1 << 3 << 2 << false;
    // "週次会議": the hit is selected in the page's heading.
    QTest::newRow("card heading") << true << 0 << "予定.qzc" << "" << 0 << 0 << 2 << 2 << true;
}

void TestFindWin::doubleClickOpensAtHit()
{
    QFETCH(bool, card);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, findText);
    QFETCH(qint32, initialPage);
    QFETCH(qint32, findPage);
    QFETCH(qint32, start);
    QFETCH(qint32, length);
    QFETCH(bool, inHeading);
    fillDocuments();
    FindWin *w = openWindow();
    searchFor(QStringLiteral("会議"));
    QTreeWidget *list = card ? w->ListBoxC : w->ListBoxB;
    // Without a selected row nothing opens.
    (card ? w->LaunchDocC() : w->LaunchDocB());
    QVERIFY(m_opened.isEmpty());
    list->setCurrentItem(list->topLevelItem(row));
    (card ? w->LaunchDocC() : w->LaunchDocB());
    // Exactly one request, with launched set, so the open ran inside whileLaunching.
    const Opened expected{m_fixture->docs() + name, findText, initialPage, findPage, start, length, inHeading, true};
    QCOMPARE(m_opened, QList<Opened>{expected});
}

void TestFindWin::windowMenuEntry()
{
    FindWin *w = openWindow();
    // Activating reports window 3 to checkDoc and makes it Globals::gWinNo; closing reports it
    // once to deleteDoc and asks the user nothing.
    w->activateWindow();
    QTRY_VERIFY(m_checked.contains(3));
    QCOMPARE(Globals::gWinNo, 3);
    QVERIFY(w->close());
    QCOMPARE(m_deleted, QList<qint32>{3});
    QVERIFY(m_fixture->ui().asked().isEmpty());
}

QTEST_MAIN(TestFindWin)
#include "tst_findwin.moc"
