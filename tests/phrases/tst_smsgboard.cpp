#include "app/App.h"
#include "phrases/PhraseFile.h"
#include "phrases/SmsgWin.h"

#include "../boardwin/BoardEditFixture.h"

#include <QTest>

using namespace Globals;

namespace {

// A record of two paragraphs (stored texts end their lines in CR).
const QString kRecord = QStringLiteral("打ち合わせの議事録\r出席者：田中、鈴木");

} // namespace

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

private:
    BoardWin *openWithSelection(int view);

    BoardEditFixture f;
    std::unique_ptr<App> m_app;
};

void TestSmsgBoard::init()
{
    f.setUp();
    m_app = std::make_unique<App>();
    m_app->setOpeningPause(0);
    m_app->setToolWindow(App::ToolWin::Smsg, [] { return SmsgWin::shared(); });
    gPrefS[21] = PhraseFile::defaultName();
    BoardWin::addToPhraseList = SmsgWin::AddToShown;
}

void TestSmsgBoard::cleanup()
{
    BoardWin::addToPhraseList = nullptr;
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

QTEST_MAIN(TestSmsgBoard)
#include "tst_smsgboard.moc"
