// The card-base window's list of card documents and cards, its in-cell card
// list and card pick-up.
#include "BoardEditFixture.h"
#include "platform/AppPaths.h"
#include "WalkPasses.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTreeWidget>

using namespace Globals;

// Drives a card-base window built by hand from two small card documents, and checks what its tree
// list, its in-cell list and pick-up open through the BoardWin::openCard hook.
class TestBoardCards : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void foldersAndCards();
    void openFromList_data();
    void openFromList();
    void cellListFilters_data();
    void cellListFilters();
    void cellListPlacedOverCell();
    void cellListOpensCard();
    void pickUpFirstMatchingDocument();
    void pickUpWithoutCardBaseDoesNothing();
    void vanishedCardIsReported();
    void cellListYieldsAfterEachCard();
    void cancelKeepsWhatWasWalked_data();
    void cancelKeepsWhatWasWalked();
    void closeTellsWhenSettingsCannotBeKept();

private:
    // Which walk cancelKeepsWhatWasWalked runs; the value travels through the data table as an
    // int.
    enum Walk { CellList, CellListCategory1, Folders, CardRows, PickUp };
    // The passes of a walk of window w that the user cancels at the first
    // pass that finds progress() at cancelAt or more (-1: never).
    static QList<int> walkWithEvents(BoardWin *w, const std::function<int()> &progress, int cancelAt,
                                     const std::function<void()> &walk);
    // A point in the middle of a day cell, in the calendar canvas.
    static QPoint canvasPoint(BoardWin *w, qint32 y, qint32 m, qint32 d);
    // A card-base window holding two card documents: a.qzc with cards on
    // 8 March 2005 (open, finished, category 1) and b.qzc with one card on
    // 8 March and one on the second Tuesday of March.
    BoardWin *openCardBase();
    // Test home, documents folder and window bookkeeping, set up in init() and torn down in
    // cleanup().
    BoardEditFixture f;
    // Each (path, page) that a window asked BoardWin::openCard to open, in order.
    QList<std::pair<QString, qint32>> m_opened;
    QString m_a, m_b;
};

void TestBoardCards::init()
{
    f.setUp();
    m_opened.clear();
    // Replaces the real card opener with a recorder, so no card window appears and tests compare
    // m_opened instead.
    BoardWin::openCard = [this](const QString &path, qint32 page) { m_opened << std::pair(path, page); };
    m_a = f.docs + QStringLiteral("a.qzc");
    m_b = f.docs + QStringLiteral("b.qzc");
}

void TestBoardCards::cleanup()
{
    // The hook and the card-base globals are static, so they are cleared here; otherwise the next
    // test would still reach this window through gBwin after tearDown deletes it.
    BoardWin::openCard = nullptr;
    gBstat = false;
    gBwin = nullptr;
    f.tearDown();
}

BoardWin *TestBoardCards::openCardBase()
{
    // An empty index path: the window's card data is filled in below instead of read from a file.
    BoardWin *w = f.openWindow(QString(), QStringLiteral("CardBase"));
    // The documents exist once the window has gathered (no cards of its own).
    for (const QString &path : {m_a, m_b}) {
        // Only existence matters here; vanishedCardIsReported removes b.qzc to make a document go
        // missing.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
    }
    BoardDB &b = *w->pBrd;
    // Row 0 is left blank and pCIcnt counts it, so two documents give a count of 3. The two
    // numbers of each entry match the rows of pPItem that document owns: 1 to 3 for a.qzc and 4 to
    // 5 for b.qzc.
    b.pCItem = {CardFileEntry{}, CardFileEntry{m_a, "a.qzc", 1, 3}, CardFileEntry{m_b, "b.qzc", 4, 2}};
    b.pCIcnt = 3;
    auto card = [](qint32 file, qint32 page, qint32 catgy, qint32 fin, const char *text, qint32 next, qint32 day) {
        CardItem c;
        c.card = file;
        c.page = page;
        c.catgy = catgy;
        c.finFlg = fin;
        c.text = QString::fromUtf8(text);
        c.next = next;
        c.year = 2005;
        c.month = 3;
        c.day = day;
        c.dow = 2;
        return c;
    };
    // Cards 1 to 4 form one chain through next (1→2→3→4, with 0 ending it), and 8 March links to
    // its head below, so that day's in-cell list spans both documents. Card 5 is outside the chain
    // and shows only among b.qzc's tree rows.
    b.pPItem = {CardItem{}, card(1, 0, 0, 0, "打ち合わせ", 2, 8), card(1, 1, 0, 1, "済んだ用事", 3, 8),
                card(1, 4, 1, 0, "誕生日", 4, 8), card(2, 6, 0, 0, "歯医者", 0, 8), card(2, 7, 0, 0, "定例会", 0, 34)};
    int row, slot;
    DayMap::locate(2005, 3, 8, &row, &slot);
    b.pCflg.setLink(row, slot, 1);
    // Rebuild the tree list from the data just set.
    w->l2_InitList();
    return w;
}

void TestBoardCards::foldersAndCards()
{
    BoardWin *w = openCardBase();
    // Two documents give two top-level rows; the blank row 0 of pCItem gives none.
    QCOMPARE(w->ItemList->topLevelItemCount(), 2);
    QCOMPARE(w->ItemList->topLevelItem(1)->text(0), QStringLiteral("b.qzc"));
    // Expanding the folder fills it with rows for its cards.
    w->ItemList->topLevelItem(1)->setExpanded(true);
    QTreeWidgetItem *folder = w->ItemList->topLevelItem(1);
    QCOMPARE(folder->childCount(), 2);
    QCOMPARE(folder->child(0)->text(1), QStringLiteral("2005-03-08 (火)"));
    QCOMPARE(folder->child(1)->text(1), QStringLiteral("2005-03-第二火曜"));
    QCOMPARE(folder->child(1)->text(3), QStringLiteral("-5"));
    w->ItemList->setCurrentItem(folder->child(0));
    // Choosing a card row shows its text in EditField2; choosing a folder row clears it.
    QCOMPARE(w->EditField2->toPlainText(), QStringLiteral("歯医者"));
    w->ItemList->setCurrentItem(folder);
    QCOMPARE(w->EditField2->toPlainText(), QString());
}

void TestBoardCards::openFromList_data()
{
    QTest::addColumn<int>("child"); // -1 the folder row
    QTest::addColumn<int>("page");
    // A folder row opens its document at page 0; child 1 is card 5, whose page is 7.
    QTest::newRow("folder") << -1 << 0;
    QTest::newRow("card") << 1 << 7;
}

void TestBoardCards::openFromList()
{
    QFETCH(int, child);
    QFETCH(int, page);
    BoardWin *w = openCardBase();
    QTreeWidgetItem *folder = w->ItemList->topLevelItem(1);
    folder->setExpanded(true);
    w->ItemList->setCurrentItem(child < 0 ? folder : folder->child(child));
    w->ItemList_DoubleClick();
    // Exactly one open request, for b.qzc.
    QCOMPARE(m_opened, (QList<std::pair<QString, qint32>>{{m_b, page}}));
}

void TestBoardCards::cellListFilters_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("finished");
    QTest::addColumn<QStringList>("rows");
    // category goes into pSCItem and finished into pPref[8]; the first row, 8, heads the day's
    // list. With finished 0 the finished card 2 is left out, and with 1 it is listed.
    QTest::newRow("all, finished hidden") << 0 << 0 << QStringList{"8", "打ち合わせ", "誕生日", "歯医者"};
    QTest::newRow("all, finished shown") << 0 << 1
                                         << QStringList{"8", "打ち合わせ", "済んだ用事", "誕生日", "歯医者"};
    // Only card 3 has catgy 1, and it alone passes with pSCItem 3. pSCItem 4 lets no card through,
    // and the list then stays hidden.
    QTest::newRow("category 1") << 3 << 2 << QStringList{"8", "誕生日"};
    QTest::newRow("no card passes") << 4 << 2 << QStringList{};
}

void TestBoardCards::cellListFilters()
{
    QFETCH(int, category);
    QFETCH(int, finished);
    QFETCH(QStringList, rows);
    BoardWin *w = openCardBase();
    w->grid()->pSCItem = category;
    w->pBrd->pPref[8] = finished;
    // The in-cell list is opened by a double click on the day.
    BoardEditFixture::doubleClick(w, 2005, 3, 8);
    QStringList shown;
    for (int i = 0; i < w->ListBox1->count(); ++i)
        shown << w->ListBox1->item(i)->text();
    QCOMPARE(shown, rows);
    QCOMPARE(w->ListBox1->isVisible(), !rows.isEmpty());
}

void TestBoardCards::cellListPlacedOverCell()
{
    BoardWin *w = openCardBase();
    BoardEditFixture::doubleClick(w, 2005, 3, 8);
    const qint32 cell = w->grid()->cc_ConvRowColR(2005, 3, 8);
    const double cw = w->Canvas1->width() / 7.0;
    const double ch = w->Canvas1->height() / 6.0;
    // The list covers the cell and is 16 pixels wider. For example, a 560×360 canvas gives cw 80
    // and ch 60, so cell 9 puts the list at the canvas origin plus (160, 60), 96 wide and 60 high.
    QCOMPARE(w->ListBox1->geometry(), QRect(w->Canvas1->x() + int((cell % 7) * cw),
                                            w->Canvas1->y() + int((cell / 7) * ch), int(cw + 16), int(ch)));
    // A single click on another day hides the list, and a double click on a day with no cards does
    // not bring it back.
    BoardEditFixture::click(w, 2005, 3, 9);
    QVERIFY(!w->ListBox1->isVisible());
    BoardEditFixture::doubleClick(w, 2005, 3, 9); // no cards that day
    QVERIFY(!w->ListBox1->isVisible());
}

void TestBoardCards::cellListOpensCard()
{
    BoardWin *w = openCardBase();
    BoardEditFixture::doubleClick(w, 2005, 3, 8);
    // Row 0 is the day heading and opens nothing.
    w->ListBox1->setCurrentRow(0);
    w->ListBox1_DoubleClick();
    QVERIFY(m_opened.isEmpty());
    // With the board's default pPref[8], row 2 is card 3 of a.qzc, so page 4 is opened.
    w->ListBox1->setCurrentRow(2);
    w->ListBox1_DoubleClick();
    QCOMPARE(m_opened, (QList<std::pair<QString, qint32>>{{m_a, 4}}));
}

void TestBoardCards::pickUpFirstMatchingDocument()
{
    BoardWin *cards = openCardBase();
    // Pick-up finds the card-base window through gBwin and gBstat.
    gBwin = cards;
    gBstat = true;
    BoardWin *board = f.openWindow(f.makeBoard(QStringLiteral("日記.qzb")));
    BoardEditFixture::click(board, 2005, 3, 8);
    // Of the two names only a.qzc is in the card base; c.qzc opens nothing, so a single request is
    // recorded.
    board->c_PicupCard2(QStringLiteral("a.qzc:3"));
    board->c_PicupCard2(QStringLiteral("c.qzc:1"));
    QCOMPARE(m_opened, (QList<std::pair<QString, qint32>>{{m_a, 2}}));
}

void TestBoardCards::pickUpWithoutCardBaseDoesNothing()
{
    BoardWin *board = f.openWindow(f.makeBoard(QStringLiteral("日記.qzb")));
    gBwin = nullptr;
    gBstat = false;
    BoardEditFixture::click(board, 2005, 3, 8);
    // With no card base registered, nothing is opened and the user is asked nothing.
    board->c_PicupCard2(QStringLiteral("a.qzc:1"));
    QVERIFY(m_opened.isEmpty());
    QVERIFY(f.ui->asked().isEmpty());
}

void TestBoardCards::vanishedCardIsReported()
{
    BoardWin *w = openCardBase();
    // The entry stays in pCItem while its file is gone.
    QFile::remove(m_b);
    QTreeWidgetItem *folder = w->ItemList->topLevelItem(1);
    w->ItemList->setCurrentItem(folder);
    w->ItemList_DoubleClick();
    QVERIFY(m_opened.isEmpty());
    // Opening the folder row reports the missing document by name instead of opening it.
    QCOMPARE(f.ui->messages(), QStringList({QStringLiteral("カード書類「b.qzc」が見つかりません。")}));
}

QList<int> TestBoardCards::walkWithEvents(BoardWin *w, const std::function<int()> &progress, int cancelAt,
                                          const std::function<void()> &walk)
{
    // Cancelling goes through the window's QProgressDialog child. At a pass where no such dialog
    // exists, nothing is cancelled and the walk goes on.
    return passesDuring(walk, progress, [w, cancelAt](int reached) {
        if (cancelAt < 0 || reached < cancelAt)
            return;
        if (auto *dialog = w->findChild<QProgressDialog *>())
            dialog->cancel();
    });
}

QPoint TestBoardCards::canvasPoint(BoardWin *w, qint32 y, qint32 m, qint32 d)
{
    // c_SelectCard takes canvas coordinates, so the canvas position is subtracted from the
    // window-content point.
    return BoardEditFixture::cellPoint(w, y, m, d) - w->Canvas1->pos();
}

void TestBoardCards::cellListYieldsAfterEachCard()
{
    BoardWin *w = openCardBase();
    // Set to 2, the day's finished card is listed too, so all four cards of 8 March appear.
    w->pBrd->pPref[8] = 2;
    const QPoint at = canvasPoint(w, 2005, 3, 8);
    // Progress counts the cards listed, leaving out the heading row; a cancelAt of -1 never
    // cancels.
    const QList<int> passes = walkWithEvents(
        w, [w] { return w->ListBox1->count() - 1; }, -1, [w, at] { w->c_SelectCard(at.x(), at.y()); });
    // Nothing passed before the walk began, and something passed after each
    // of the day's four cards, while the list was still filling.
    QCOMPARE(passes, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(w->ListBox1->count(), 5);
    QVERIFY(w->ListBox1->isVisible());
    // The walk leaves no progress dialog behind.
    QVERIFY(!w->findChild<QProgressDialog *>());
}

void TestBoardCards::cancelKeepsWhatWasWalked_data()
{
    QTest::addColumn<int>("walk");
    QTest::addColumn<int>("cancelAt");
    QTest::addColumn<QStringList>("kept");
    // kept is what is listed or opened once the walk stops; cancelling at 2 keeps the heading and
    // two cards.
    QTest::newRow("cell list, whole") << int(CellList) << -1
                                      << QStringList{"8", "打ち合わせ", "済んだ用事", "誕生日", "歯医者"};
    QTest::newRow("cell list, cancel after card 2") << int(CellList) << 2
                                                    << QStringList{"8", "打ち合わせ", "済んだ用事"};
    // The category 1 card comes third, so a pass with no card listed comes first; cancelling there
    // leaves an empty, hidden list.
    QTest::newRow("cell list, cancel before a card passed") << int(CellListCategory1) << 0 << QStringList{};
    QTest::newRow("folders, whole") << int(Folders) << -1 << QStringList{"a.qzc", "b.qzc"};
    // The folder walk counts top-level rows; the card-row walk counts the children of a.qzc's
    // folder.
    QTest::newRow("folders, cancel after folder 1") << int(Folders) << 1 << QStringList{"a.qzc"};
    QTest::newRow("card rows, whole") << int(CardRows) << -1 << QStringList{"打ち合わせ", "済んだ用事", "誕生日"};
    QTest::newRow("card rows, cancel after card 2") << int(CardRows) << 2 << QStringList{"打ち合わせ", "済んだ用事"};
    // Pick-up progress is always 0, so a cancelAt of 0 stops the walk before b.qzc is opened.
    QTest::newRow("pick-up, whole") << int(PickUp) << -1 << QStringList{"b.qzc"};
    QTest::newRow("pick-up, cancel before its card") << int(PickUp) << 0 << QStringList{};
}

void TestBoardCards::cancelKeepsWhatWasWalked()
{
    QFETCH(int, walk);
    QFETCH(int, cancelAt);
    QFETCH(QStringList, kept);
    BoardWin *w = openCardBase();
    w->pBrd->pPref[8] = 2;
    QStringList result;
    QList<int> passes;
    if (walk == CellList || walk == CellListCategory1) {
        // Only the day's third card is of category 1.
        w->grid()->pSCItem = walk == CellListCategory1 ? 3 : 0;
        const QPoint at = canvasPoint(w, 2005, 3, 8);
        passes = walkWithEvents(w, [w] { return w->ListBox1->count() - 1; }, cancelAt,
                                [w, at] { w->c_SelectCard(at.x(), at.y()); });
        for (int i = 0; i < w->ListBox1->count(); ++i)
            result << w->ListBox1->item(i)->text();
        QCOMPARE(w->ListBox1->isVisible(), !kept.isEmpty());
    } else if (walk == Folders) {
        passes = walkWithEvents(w, [w] { return w->ItemList->topLevelItemCount(); }, cancelAt,
                                [w] { w->l2_InitList(); });
        for (int i = 0; i < w->ItemList->topLevelItemCount(); ++i)
            result << w->ItemList->topLevelItem(i)->text(0);
    } else if (walk == CardRows) {
        QTreeWidgetItem *folder = w->ItemList->topLevelItem(0);
        passes = walkWithEvents(w, [folder] { return folder->childCount(); }, cancelAt,
                                [folder] { folder->setExpanded(true); });
        for (int i = 0; i < folder->childCount(); ++i)
            result << folder->child(i)->text(0);
    } else {
        gBwin = w;
        gBstat = true;
        BoardWin *board = f.openWindow(f.makeBoard(QStringLiteral("日記.qzb")));
        BoardEditFixture::click(board, 2005, 3, 8);
        passes = walkWithEvents(board, [] { return 0; }, cancelAt,
                                [board] { board->c_PicupCard2(QStringLiteral("b.qzc:1")); });
        for (const auto &[path, page] : std::as_const(m_opened))
            result << QFileInfo(path).fileName();
    }
    // At least one pass must have run, or the cancel was never tried.
    QVERIFY(!passes.isEmpty());
    QCOMPARE(result, kept);
}

void TestBoardCards::closeTellsWhenSettingsCannotBeKept()
{
    BoardWin *w = f.openWindow(QString(), QStringLiteral("CardBase"));
    // A folder in the card-base file's place cannot be replaced by the new file.
    QVERIFY(QDir().mkpath(AppPaths::preferenceFolder() + QStringLiteral("cbase/kept")));
    QVERIFY(w->close());
    // The close still succeeds, and the failure is reported once.
    QCOMPARE(f.ui->messages().filter(QStringLiteral("設定ファイル「cbase」を保存できませんでした")).size(), 1);
}

QTEST_MAIN(TestBoardCards)
#include "tst_boardcards.moc"
