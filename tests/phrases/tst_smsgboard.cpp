/*
 * Checks how the phrase window works with board and card windows. The OpAddmsg menu action adds
 * the first paragraph of the selected text through the BoardWin::addToPhraseList hook, which init
 * points at SmsgWin::AddToShown. Double-clicking a phrase, or SendSmsg, inserts it into whatever
 * text areas ToolTarget::front() reports. init sets up FrontDocuments, an App with no opening
 * pause and the phrase window factory, and sets gPrefS[21] to the default list name. cleanup
 * clears both hooks, deletes the phrase window, then drops the App before tearing down the
 * fixture.
 */
#include "app/App.h"
#include "phrases/PhraseFile.h"
#include "phrases/SmsgWin.h"

#include "windows/ToolTarget.h"

#include "../windows/FrontDocuments.h"

#include <QLineEdit>
#include <QTreeView>

#include <QTest>

using namespace Globals;

namespace {

// A record of two paragraphs (stored texts end their lines in CR).
const QString kRecord = QStringLiteral("打ち合わせの議事録\r出席者：田中、鈴木");

} // namespace

// Lets QCOMPARE print a Phrase as "phrase | tag" when rows differ.
char *toString(const Phrase &row)
{
    return QTest::toString(row.phrase + QStringLiteral(" | ") + row.tag);
}

// The board window's command that adds the selected text to the phrase list,
// through the hook the program installs.
class TestSmsgBoard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addsFirstParagraph_data();
    void addsFirstParagraph();
    void closedWindowAddsNothing();
    void doubleClickInserts_data();
    void doubleClickInserts();
    void insertsWithTodayAfterCalendarRange();

private:
    // Builds "日記.qzb" with the given view in pPref[1] and kRecord on 2005-03-07, then opens it.
    // View 0 double-clicks that calendar cell to get the in-cell editor, and other views use
    // TextArea5. All the text is selected, unless no editor came up.
    BoardWin *openWithSelection(int view);

    FrontDocuments f;
    std::unique_ptr<App> m_app;
};

void TestSmsgBoard::init()
{
    f.setUp();
    m_app = std::make_unique<App>();
    m_app->setOpeningPause(0);
    m_app->setToolWindow(App::ToolWin::Smsg, [] { return SmsgWin::shared(); });
    // gPrefS[21] names the list the phrase window opens, here the default list.
    gPrefS[21] = PhraseFile::defaultName();
    BoardWin::addToPhraseList = SmsgWin::AddToShown;
}

void TestSmsgBoard::cleanup()
{
    BoardWin::addToPhraseList = nullptr;
    ToolTarget::openFindField = nullptr;
    delete SmsgWin::current();
    m_app.reset();
    f.tearDown();
}

BoardWin *TestSmsgBoard::openWithSelection(int view)
{
    const QString path = f.makeBoard(QStringLiteral("日記.qzb"), [&](BoardDB &b) {
        b.pPref[1] = view;
        BoardEditFixture::addText(b, 2005, 3, 7, kRecord);
    });
    BoardWin *w = f.openWindow(path);
    QTextEdit *field = nullptr;
    if (view == 0) {
        BoardEditFixture::doubleClick(w, 2005, 3, 7);
        field = BoardEditFixture::editor(w);
    } else {
        field = w->TextArea5;
    }
    if (field)
        field->selectAll();
    return w;
}

void TestSmsgBoard::addsFirstParagraph_data()
{
    QTest::addColumn<int>("view");
    QTest::newRow("calendar, in-cell editor") << 0;
    QTest::newRow("three panes, day memo") << 4;
}

// One row is added first, so the command must append the new row at index 1 and not replace row 0.
// The paragraph is cut at kRecord's CR. The row reaches the file at once, and undoing it leaves
// one row with no message shown.
void TestSmsgBoard::addsFirstParagraph()
{
    QFETCH(int, view);
    m_app->ShowSmsgWin();
    SmsgWin *phrases = SmsgWin::current();
    QVERIFY(phrases);
    phrases->AddSmsg(0, QStringLiteral("前からある短文"), QStringLiteral("メモ"), false);
    BoardWin *w = openWithSelection(view);
    QVERIFY(w->m_EnableSmsg());

    QVERIFY(w->handleMenuAction(QStringLiteral("OpAddmsg")));
    const QList<Phrase> added = {{QStringLiteral("前からある短文"), QStringLiteral("メモ")},
                                 {QStringLiteral("打ち合わせの議事録"), QString()}};
    QCOMPARE(phrases->list().rows(), added);
    QCOMPARE(PhraseFile::read(phrases->list().path()).rows, added);
    // The step can be undone in the phrase list.
    phrases->list().undoStack().undo();
    QCOMPARE(phrases->ListCount(), 1);
    QVERIFY(f.ui->messages().isEmpty());
}

// The second ShowSmsgWin closes the window just shown, and gSstat confirms it. The command is
// still handled, but it only shows a message and never creates the list file.
void TestSmsgBoard::closedWindowAddsNothing()
{
    m_app->ShowSmsgWin();
    m_app->ShowSmsgWin();
    QVERIFY(!gSstat);
    BoardWin *w = openWithSelection(4);
    QVERIFY(w->handleMenuAction(QStringLiteral("OpAddmsg")));
    QCOMPARE(f.ui->messages(),
             QStringList{QStringLiteral("短文を登録するには。短文リストウィンドウを表示しておく必要があります。")});
    QVERIFY(!QFile::exists(PhraseFile::pathOf(PhraseFile::defaultName())));
}

// "areas" counts the places where the phrase ends up: the front text areas plus the find field.
// List, card-base and keyword fronts take none, and "record window" takes two.
void TestSmsgBoard::doubleClickInserts_data()
{
    QTest::addColumn<QString>("front");
    QTest::addColumn<int>("areas"); // how many text areas take the phrase
    QTest::newRow("calendar, in-cell editor") << "calendar" << 1;
    QTest::newRow("calendar, record window open") << "record window" << 2;
    QTest::newRow("three panes, day memo") << "day memo" << 1;
    QTest::newRow("list view") << "list" << 0;
    QTest::newRow("card-base window") << "card base" << 0;
    QTest::newRow("card, styled bodies") << "styled card" << 1;
    QTest::newRow("card, plain bodies") << "plain card" << 1;
    QTest::newRow("find window") << "find" << 1;
    QTest::newRow("find window, not open") << "find closed" << 0;
    QTest::newRow("keyword window") << "keyword" << 0;
    QTest::newRow("closed entry") << "closed" << 0;
}

// Two phrases are added, and the second one, with tag 挨拶, is the one inserted.
void TestSmsgBoard::doubleClickInserts()
{
    QFETCH(QString, front);
    QFETCH(int, areas);
    const QString phrase = QStringLiteral("よろしくお願いいたします。");
    m_app->ShowSmsgWin();
    SmsgWin *phrases = SmsgWin::current();
    phrases->AddSmsg(0, QStringLiteral("前からある短文"), QStringLiteral("メモ"), false);
    phrases->AddSmsg(1, phrase, QStringLiteral("挨拶"), false);

    QLineEdit search(QStringLiteral("検索"));
    BoardWin *board = nullptr;
    CardWin *card = nullptr;
    if (front == QLatin1String("calendar") || front == QLatin1String("record window"))
        board = f.board(0, true, front == QLatin1String("record window"));
    else if (front == QLatin1String("day memo"))
        board = f.board(4, false);
    else if (front == QLatin1String("list"))
        board = f.board(1, true);
    else if (front == QLatin1String("card base"))
        board = f.board(0, true, false, QStringLiteral("CardBase"));
    else if (front.endsWith(QLatin1String("card")))
        card = f.card(front == QLatin1String("styled card"));
    else
        FrontDocuments::makeFrontKind(front.startsWith(QLatin1String("find")) ? 5 : front == QLatin1String("keyword") ? 6 : 0);
    // For a find front, the hook returns the local line edit with its text selected, so a proper
    // insert replaces "検索" with the phrase.
    if (front == QLatin1String("find")) {
        ToolTarget::openFindField = [&search] { return &search; };
        search.selectAll();
    }
    const ToolTarget target = ToolTarget::front();
    // Moves each cursor to position 0 so the inserted phrase shows as a prefix, which the
    // startsWith check below relies on.
    for (TextAreaJP2Undo *area : target.areas) {
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(0);
        area->setTextCursor(cursor);
    }
    // Records the undo index before the double-click. An insert must add exactly one undo step.
    const qint32 before = target.undoArea ? target.undoArea->history().pUndoIndex() : 0;

    QTreeView *list = phrases->Listbox1;
    const QPoint row = list->visualRect(phrases->list().index(1, 0)).center();
    // The click selects the row, and the double-click then inserts it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);

    int took = 0;
    for (TextAreaJP2Undo *area : target.areas)
        took += area->toPlainText().startsWith(phrase) ? 1 : 0;
    took += search.text() == phrase ? 1 : 0;
    QCOMPARE(took, areas);
    // Only the phrase is inserted, never its tag.
    QVERIFY(!search.text().contains(QStringLiteral("挨拶")));
    if (target.undoArea)
        QCOMPARE(target.undoArea->history().pUndoIndex(), before + 1);
    // The board's or card's changed flag must be set exactly when the front has an undo area, so
    // fronts that take nothing stay unchanged.
    const bool changed = board ? board->pBrd->pChanged : card ? card->pCrd->pChanged : false;
    QCOMPARE(changed, target.undoArea != nullptr);
    QVERIFY(f.ui->asked().isEmpty());
    // The phrase list is as it was.
    QCOMPARE(phrases->ListCount(), 2);
}

// Uses the real clock, makes the board front with kind 1 and sends the selected row through
// SendSmsg. The editor must hold just "晴れ", the board must be marked changed, and no question may
// be asked.
void TestSmsgBoard::insertsWithTodayAfterCalendarRange()
{
    BoardEditFixture::useRealClock();
    m_app->ShowSmsgWin();
    SmsgWin *phrases = SmsgWin::current();
    phrases->AddSmsg(0, QStringLiteral("晴れ"), QString(), false);
    BoardWin *board = f.openWindow(f.makeBoard(QStringLiteral("今日.qzb")));
    FrontDocuments::makeFront(1, board);
    phrases->Listbox1->setCurrentIndex(phrases->list().index(0, 0));
    phrases->SendSmsg();
    QCOMPARE(BoardEditFixture::editor(board)->toPlainText(), QStringLiteral("晴れ"));
    QVERIFY(board->pBrd->pChanged);
    QVERIFY(board->pYYt <= 2019);
    QVERIFY(f.ui->asked().isEmpty());
}

QTEST_MAIN(TestSmsgBoard)
#include "tst_smsgboard.moc"
