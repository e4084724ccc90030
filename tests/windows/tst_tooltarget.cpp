/*
 * Checks ToolTarget::front, which looks at the document window activated last and reports where
 * the style palette and phrase list would act. It reports a place, the text areas to change, the
 * area that records undo, whether the text is styled, and a find field. FrontDocuments sets up and
 * tears down the board, card and other front windows each test makes. markChanged and change must
 * flag the document as modified, and change must also add one undo step.
 */
#include "windows/ToolTarget.h"

#include "FrontDocuments.h"

#include <QLineEdit>
#include <QTest>

using namespace Globals;

// Registering Place lets it serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(ToolTarget::Place)

// The text areas that the style palette and the phrase list act on, as the
// document window activated last names them.
class TestToolTarget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void boardTargets_data();
    void boardTargets();
    void cardTargets_data();
    void cardTargets();
    void otherEntries_data();
    void otherEntries();
    void findWindowField();
    void changeRecordsOneUndoPoint_data();
    void changeRecordsOneUndoPoint();

private:
    FrontDocuments f;
};

void TestToolTarget::init()
{
    f.setUp();
}

void TestToolTarget::cleanup()
{
    // The hook is cleared before tearDown, so the next test sees no open find field unless it
    // installs one.
    ToolTarget::openFindField = nullptr;
    f.tearDown();
}

void TestToolTarget::boardTargets_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("styled");
    QTest::addColumn<bool>("recordWindow");
    QTest::addColumn<ToolTarget::Place>("place");
    QTest::addColumn<int>("areas");

    // Calendar view 0 acts on the board's editor, and an open record window adds its field in use
    // as the first area. The three-pane view 4 has only TextArea5, and list view 1 has no target.
    QTest::newRow("calendar, styled") << 0 << true << false << ToolTarget::Place::Calendar << 1;
    QTest::newRow("calendar, plain") << 0 << false << false << ToolTarget::Place::Calendar << 1;
    QTest::newRow("calendar, record window open") << 0 << true << true << ToolTarget::Place::Calendar << 2;
    QTest::newRow("three panes, styled") << 4 << true << false << ToolTarget::Place::DayMemo << 1;
    QTest::newRow("three panes, plain, record window open") << 4 << false << true << ToolTarget::Place::DayMemo << 1;
    QTest::newRow("list view") << 1 << true << false << ToolTarget::Place::None << 0;
}

void TestToolTarget::boardTargets()
{
    QFETCH(int, view);
    QFETCH(bool, styled);
    QFETCH(bool, recordWindow);
    QFETCH(ToolTarget::Place, place);
    QFETCH(int, areas);
    BoardWin *w = f.board(view, styled, recordWindow);
    const ToolTarget target = ToolTarget::front();
    QCOMPARE(target.place, place);
    QCOMPARE(target.areas.size(), areas);
    if (place == ToolTarget::Place::None)
        return;
    QCOMPARE(target.styled, styled);
    // The undo area is always the last of the areas, after any record field.
    TextAreaJP2Undo *expected = view == 4 ? w->TextArea5 : BoardEditFixture::editor(w);
    QCOMPARE(target.undoArea, expected);
    QCOMPARE(target.areas.last(), expected);
    if (areas == 2)
        QCOMPARE(target.areas.first(), RecordEditWin::instance().fieldInUse());
    // The board starts unchanged, so the flip after markChanged shows that the target caused it.
    QVERIFY(!w->pBrd->pChanged);
    target.markChanged();
    QVERIFY(w->pBrd->pChanged);
}

void TestToolTarget::cardTargets_data()
{
    QTest::addColumn<bool>("styled");
    QTest::newRow("styled bodies") << true;
    QTest::newRow("plain bodies") << false;
}

void TestToolTarget::cardTargets()
{
    QFETCH(bool, styled);
    CardWin *w = f.card(styled);
    const ToolTarget target = ToolTarget::front();
    QCOMPARE(target.place, ToolTarget::Place::CardBody);
    QCOMPARE(target.styled, styled);
    // A card has two bodies, with the styled one at index 1 and the plain one at 0, and only the
    // matching one is a target.
    QCOMPARE(target.areas, QList<TextAreaJP2Undo *>{w->TextArea1[styled ? 1 : 0]});
    QCOMPARE(target.undoArea, w->TextArea1[styled ? 1 : 0]);
    QVERIFY(!w->pCrd->pChanged);
    target.markChanged();
    QVERIFY(w->pCrd->pChanged);
}

void TestToolTarget::otherEntries_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("nothing activated yet") << -1;
    QTest::newRow("closed entry") << 0;
    // With openFindField unset, a front find window gives no target, unlike in findWindowField
    // below.
    QTest::newRow("find window, not open") << 5;
    QTest::newRow("keyword window") << 6;
    QTest::newRow("card-base window") << 8;
    // A board named CardBase is treated like the card-base window and gives no target.
    QTest::newRow("card-base window listed as a board") << 1;
}

void TestToolTarget::otherEntries()
{
    QFETCH(int, kind);
    if (kind == 1)
        f.board(0, true, false, QStringLiteral("CardBase"));
    else if (kind >= 0)
        FrontDocuments::makeFrontKind(kind);
    const ToolTarget target = ToolTarget::front();
    QCOMPARE(target.place, ToolTarget::Place::None);
    QVERIFY(target.areas.isEmpty());
    QVERIFY(!target.undoArea);
    QVERIFY(!target.findField);
}

void TestToolTarget::findWindowField()
{
    QLineEdit search;
    // The hook hands front the open find window's field. It captures search by reference, so it
    // must not outlive this test, which cleanup ensures by clearing it.
    ToolTarget::openFindField = [&search] { return &search; };
    FrontDocuments::makeFrontKind(5);
    const ToolTarget target = ToolTarget::front();
    QCOMPARE(target.place, ToolTarget::Place::FindField);
    QCOMPARE(target.findField, &search);
    QVERIFY(target.areas.isEmpty());
}

void TestToolTarget::changeRecordsOneUndoPoint_data()
{
    QTest::addColumn<bool>("selected");
    QTest::newRow("with a selection") << true;
    QTest::newRow("at the insertion point") << false;
}

void TestToolTarget::changeRecordsOneUndoPoint()
{
    QFETCH(bool, selected);
    BoardWin *w = f.board(4, true);
    if (selected)
        w->TextArea5->selectAll();
    const ToolTarget target = ToolTarget::front();
    // The index is read before the change so the step the change adds can be counted.
    const qint32 before = w->TextArea5->history().pUndoIndex();
    // Whether it replaces a selection or inserts at the cursor, the edit must add exactly one undo
    // step and mark the board changed.
    target.change([](TextAreaJP2Undo &area) { area.insertPlainText(QStringLiteral("晴れ")); });
    QCOMPARE(w->TextArea5->history().pUndoIndex(), before + 1);
    QVERIFY(w->pBrd->pChanged);
    QVERIFY(w->TextArea5->toPlainText().contains(QStringLiteral("晴れ")));
}

QTEST_MAIN(TestToolTarget)
#include "tst_tooltarget.moc"
