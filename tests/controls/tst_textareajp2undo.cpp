/*
 * Tests the undo history of TextAreaJP2Undo, which stores snapshots of its text in pUndoString and
 * caret positions in pUndoCaret as edits happen. The area takes preferences and a scratch
 * QTextEdit from whichever owner pointer is set (Brdwin, RcdWin or CrdWin); the fakes below supply
 * these through the Undo*Owner interfaces. The tests drive the area with key clicks, input method
 * events, clipboard pastes and the shared Menu singleton, then read history() and the menu item
 * states. load sets the text and then calls UndoInit, which stores the current text and caret as
 * the first entry; with no owner set, UndoInit leaves the history empty.
 */
#include "controls/TextAreaJP2Undo.h"
#include "controls/UndoBoardOwner.h"
#include "controls/UndoCardOwner.h"
#include "controls/UndoRecordOwner.h"
#include "seams/Menu.h"
#include "shared/GlobalsStyle.h"

#include "TestHome.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// A board owner whose preference tables hold 101 numbers and 41 strings; indices never set read as
// 0 or as an empty string through value().
class FakeBoard : public UndoBoardOwner
{
public:
    QList<qint32> pref = QList<qint32>(101, 0);
    QStringList prefS = QStringList(41);
    QTextEdit scratch;

    FakeBoard()
    {
        // undoClearResetsScratch expects these two values, BoardFont and 14, as the scratch font
        // whenever a board owner is present.
        prefS[1] = QStringLiteral("BoardFont");
        pref[47] = 14;
    }
    qint32 boardPref(int index) const override { return pref.value(index); }
    QString boardPrefS(int index) const override { return prefS.value(index); }
    // The const_cast lets a const accessor hand out the scratch editor, which the area then writes
    // to.
    QTextEdit *scratchArea() const override { return const_cast<QTextEdit *>(&scratch); }
};

// A record-window owner; its style setting is 0 unless a test changes it.
class FakeRecord : public UndoRecordOwner
{
public:
    qint32 style = 0;
    QTextEdit scratch;
    qint32 styleSetting() const override { return style; }
    QTextEdit *scratchArea() const override { return const_cast<QTextEdit *>(&scratch); }
};

// A card owner with 20 preferences; tests set pref[4] to 1 for the styled-card case.
class FakeCard : public UndoCardOwner
{
public:
    QList<qint32> pref = QList<qint32>(20, 0);
    QTextEdit scratch;
    qint32 cardPref(int index) const override { return pref.value(index); }
    QTextEdit *scratchArea() const override { return const_cast<QTextEdit *>(&scratch); }
};

// ThreePane is a board with pref[1] set to 4, Record has both a board and a record owner, and
// RecordOnly has only RcdWin.
enum class Owner { Board, ThreePane, Record, RecordOnly, Card };

QAction *item(const char *name)
{
    // Looks up the named action in the shared Menu singleton, where the area's enabling code sets
    // texts and states.
    return Menu::instance().item(QLatin1String(name));
}

void compose(QWidget *area, const QString &preedit)
{
    // A preedit event with no attributes: composition is in progress and nothing is committed yet.
    QInputMethodEvent event(preedit, {});
    QCoreApplication::sendEvent(area, &event);
}

void commit(QWidget *area, const QString &text)
{
    // An empty preedit plus a commit string ends the composition and inserts the text.
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(area, &event);
}

QStringList plainEntries(const TextAreaJP2Undo &area)
{
    QStringList entries;
    // History entries are byte arrays and are decoded as UTF-8 for comparison.
    for (const QByteArray &entry : area.history().pUndoString())
        entries << QString::fromUtf8(entry);
    return entries;
}

int caret(const TextAreaJP2Undo &area)
{
    return area.textCursor().position();
}

// Sets the area's text with the caret at the end, as an owner does before
// starting a new history.
void load(TextAreaJP2Undo &area, const QString &text)
{
    area.setPlainText(text);
    area.moveCursor(QTextCursor::End);
    area.UndoInit();
}

} // namespace

class TestTextAreaJP2Undo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newAreaUndoesToEmpty();
    void initWithoutOwnerIsEmpty();
    void romanTypingUndoRedo();
    void arrowKeyKeepsRecordedCaret();
    void menuStates();
    void inputMethodCommitIsOneStep();
    void ideographicSpaceIsOwnStep();
    void shortcutsOpenNoEntry_data();
    void shortcutsOpenNoEntry();
    void pastePlainConvertsLineEnds();
    void pasteEmptyClipboardLeavesPlaceholder();
    void pasteLeftToFramework_data();
    void pasteLeftToFramework();
    void cutThroughMenuIsOneStep();
    void clearWhileUnarmedRecordsNothing();
    void selectionChangeIsOwnStep();
    void undoClearResetsScratch_data();
    void undoClearResetsScratch();
    void styledSnapshotFillsDefaultFont_data();
    void styledSnapshotFillsDefaultFont();
    void ownerHearsTextChangeAfterRecording();

private:
    TestHome m_home;
    FakeBoard m_board;
};

void TestTextAreaJP2Undo::init()
{
    QGuiApplication::clipboard()->clear();
}

void TestTextAreaJP2Undo::newAreaUndoesToEmpty()
{
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    // With a board owner, a fresh area already holds one empty entry, so the first keystroke can
    // be undone back to empty text.
    QCOMPARE(plainEntries(area), QStringList{QString()});
    QTest::keyClick(&area, Qt::Key_Q);
    QCOMPARE(plainEntries(area), (QStringList{QString(), QStringLiteral("q")}));
    QVERIFY(area.EditUndo_Action());
    QCOMPARE(area.toPlainText(), QString());
    QCOMPARE(caret(area), 0);
}

void TestTextAreaJP2Undo::initWithoutOwnerIsEmpty()
{
    TextAreaJP2Undo area;
    load(area, QStringLiteral("abc"));
    // Without an owner, UndoInit stores no text and no caret, and both the index and the limit
    // stay at 0.
    QVERIFY(area.history().pUndoString().isEmpty());
    QVERIFY(area.history().pUndoCaret().isEmpty());
    QCOMPARE(area.history().pUndoIndex(), 0);
    QCOMPARE(area.history().pUndoLimit(), 0);
    QTest::keyClick(&area, Qt::Key_D);
    QVERIFY(area.EditUndo_Action());
    // EditUndo_Action still returns true, but with no entries it leaves the typed text as it is.
    QCOMPARE(area.toPlainText(), QStringLiteral("abcd")); // nothing to restore
}

void TestTextAreaJP2Undo::romanTypingUndoRedo()
{
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    load(area, QString());
    QTest::keyClicks(&area, QStringLiteral("ab"));
    QCOMPARE(plainEntries(area), (QStringList{QString(), QStringLiteral("a"), QStringLiteral("ab")}));
    // Every character is its own step, with carets 0, 1 and 2.
    QCOMPARE(area.history().pUndoCaret(), (QList<qint32>{0, 1, 2}));

    area.EditUndo_Action();
    area.EditUndo_Action();
    QCOMPARE(area.toPlainText(), QString());
    QCOMPARE(caret(area), 0);
    area.EditRedo_Action();
    area.EditRedo_Action();
    QCOMPARE(area.toPlainText(), QStringLiteral("ab"));
    QCOMPARE(caret(area), 2);
}

void TestTextAreaJP2Undo::arrowKeyKeepsRecordedCaret()
{
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    load(area, QString());
    QTest::keyClicks(&area, QStringLiteral("ab"));
    QTest::keyClick(&area, Qt::Key_Left);
    QCOMPARE(caret(area), 1);

    // The first undo only restores the recorded state "ab" with its caret 2, dropping the arrow
    // key's move; the second undo goes back to "a".
    area.EditUndo_Action();
    QCOMPARE(area.toPlainText(), QStringLiteral("ab"));
    QCOMPARE(caret(area), 2);
    area.EditUndo_Action();
    QCOMPARE(area.toPlainText(), QStringLiteral("a"));
}

void TestTextAreaJP2Undo::menuStates()
{
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    load(area, QString());
    // One EnableMenuItems emission is expected for each of the four state() calls.
    QSignalSpy enabling(&area, &TextAreaJP2Undo::EnableMenuItems);
    auto state = [&] {
        area.Event_EnableMenuItems();
        // Each state lists the undo and redo item texts, each followed by on or off.
        return QStringList{item("EditUndo")->text(), item("EditUndo")->isEnabled() ? "on" : "off",
                           item("EditRedo")->text(), item("EditRedo")->isEnabled() ? "on" : "off"};
    };
    // With only the first entry, both items are off and show their generic labels.
    QCOMPARE(state(), (QStringList{"取り消す", "off", "やり直す", "off"}));
    QTest::keyClick(&area, Qt::Key_A);
    QCOMPARE(state(), (QStringList{"文字入力を取り消す", "on", "やり直す", "off"}));
    area.EditUndo_Action();
    QCOMPARE(state(), (QStringList{"取り消す", "off", "文字入力をやり直す", "on"}));
    // Per the existing comment, Undo() records a new step, which discards the pending redo.
    area.Undo(); // any new recorded step
    QCOMPARE(state(), (QStringList{"文字入力を取り消す", "on", "やり直す", "off"}));
    QCOMPARE(enabling.count(), 4);
}

void TestTextAreaJP2Undo::inputMethodCommitIsOneStep()
{
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    load(area, QStringLiteral("x"));
    QSignalSpy keyDown(&area, &TextAreaJP2Undo::KeyDown);
    for (const QString &preedit : {QStringLiteral("に"), QStringLiteral("にほ"), QStringLiteral("にほん"), QStringLiteral("日本")})
        compose(&area, preedit);
    // The preedits open a single entry before anything is committed: the first entry plus that
    // one.
    QCOMPARE(area.history().count(), 2); // one entry opened, not yet filled
    commit(&area, QStringLiteral("日本"));
    QCOMPARE(area.toPlainText(), QStringLiteral("x日本"));
    // The commit fills the opened entry, so the whole composition becomes one step.
    QCOMPARE(plainEntries(area), (QStringList{QStringLiteral("x"), QStringLiteral("x日本")}));
    // KeyDown fires four times across the four preedits and the commit.
    QCOMPARE(keyDown.count(), 4);

    area.EditUndo_Action();
    QCOMPARE(area.toPlainText(), QStringLiteral("x"));
}

void TestTextAreaJP2Undo::ideographicSpaceIsOwnStep()
{
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    load(area, QString());
    compose(&area, QStringLiteral("か"));
    commit(&area, QStringLiteral("花"));
    // An ideographic space U+3000 ends the Japanese typing step, leaving pUndoEnableJ false, so
    // the next composition starts a new entry.
    commit(&area, QStringLiteral("\u3000"));
    QVERIFY(!area.history().pUndoEnableJ());
    compose(&area, QStringLiteral("き"));
    commit(&area, QStringLiteral("木"));
    QCOMPARE(plainEntries(area),
             (QStringList{QString(), QStringLiteral("花"), QStringLiteral("花\u3000"), QStringLiteral("花\u3000木")}));
}

void TestTextAreaJP2Undo::shortcutsOpenNoEntry_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("typing");
    // Rows with typing false must neither emit KeyDown nor advance pUndoIndex; the Alt and
    // Shift+Control B rows count as typing.
    QTest::newRow("command-z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << false;
    QTest::newRow("shift-command-z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("command-b") << int(Qt::Key_B) << int(Qt::ControlModifier) << false;
    QTest::newRow("control-b") << int(Qt::Key_B) << int(Qt::MetaModifier) << false;
    QTest::newRow("option-b") << int(Qt::Key_B) << int(Qt::AltModifier) << true;
    QTest::newRow("shift-command-b") << int(Qt::Key_B) << int(Qt::ControlModifier | Qt::ShiftModifier) << true;
}

void TestTextAreaJP2Undo::shortcutsOpenNoEntry()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, typing);
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    load(area, QStringLiteral("abc"));
    QSignalSpy keyDown(&area, &TextAreaJP2Undo::KeyDown);
    QTest::keyClick(&area, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(keyDown.count(), typing ? 1 : 0);
    QCOMPARE(area.history().pUndoIndex(), typing ? 1 : 0);
}

void TestTextAreaJP2Undo::pastePlainConvertsLineEnds()
{
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    load(area, QStringLiteral("<>"));
    area.moveCursor(QTextCursor::Left);
    // The clipboard mixes a CRLF and an LF line end.
    QGuiApplication::clipboard()->setText(QStringLiteral("x\r\ny\nz"));
    QVERIFY(area.EditPaste_Action());
    QCOMPARE(area.toPlainText(), QStringLiteral("<x\ny\nz>"));
    // The shown text uses \n, while the stored snapshot uses \r; the caret 6 is after "<" plus the
    // five pasted characters "x\ry\rz".
    QCOMPARE(plainEntries(area), (QStringList{QStringLiteral("<>"), QStringLiteral("<x\ry\rz>")}));
    QCOMPARE(area.history().pUndoCaret().last(), 6);
}

void TestTextAreaJP2Undo::pasteEmptyClipboardLeavesPlaceholder()
{
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    load(area, QStringLiteral("a"));
    QVERIFY(area.EditPaste_Action());
    QCOMPARE(area.toPlainText(), QStringLiteral("a"));
    // An empty clipboard still records an entry, with the placeholder caret, and leaves undo
    // enabled.
    QCOMPARE(area.history().pUndoCaret(), (QList<qint32>{1, UndoHistory::kPlaceholderCaret}));
    QVERIFY(area.history().pUndoEnable());
}

void TestTextAreaJP2Undo::pasteLeftToFramework_data()
{
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<bool>("plain");
    // Where plain is false (three-pane board, styled card), EditPaste_Action returns false and
    // inserts nothing, leaving the paste to Qt's own handling.
    QTest::newRow("plain board") << Owner::Board << true;
    QTest::newRow("three-pane board") << Owner::ThreePane << false;
    QTest::newRow("plain record window") << Owner::RecordOnly << true;
    QTest::newRow("styled card") << Owner::Card << false;
}

void TestTextAreaJP2Undo::pasteLeftToFramework()
{
    QFETCH(Owner, owner);
    QFETCH(bool, plain);
    FakeBoard threePane;
    // pref[1] = 4 marks the board as three-pane and card pref[4] = 1 marks the card as styled,
    // matching the row names.
    threePane.pref[1] = 4;
    FakeRecord record;
    FakeCard card;
    card.pref[4] = 1;
    TextAreaJP2Undo area;
    switch (owner) {
    case Owner::Board: area.Brdwin = &m_board; break;
    case Owner::ThreePane: area.Brdwin = &threePane; break;
    case Owner::RecordOnly: area.RcdWin = &record; break;
    default: area.CrdWin = &card; break;
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("p"));
    QCOMPARE(area.EditPaste_Action(), plain);
    QCOMPARE(area.toPlainText(), plain ? QStringLiteral("p") : QString());
}

void TestTextAreaJP2Undo::cutThroughMenuIsOneStep()
{
    QWidget window;
    auto *area = new TextAreaJP2Undo(&window);
    area->Brdwin = &m_board;
    window.show();
    area->setFocus();
    QTRY_VERIFY(area->hasFocus());
    // The history is started only after the area holds focus, so its first entry is "abcd".
    load(*area, QStringLiteral("abcd"));
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);

    // updateItems refreshes the enabled states before EditCut is checked.
    Menu::instance().updateItems();
    QVERIFY(item("EditCut")->isEnabled());
    QVERIFY(Menu::instance().dispatch(QStringLiteral("EditCut")));
    QCOMPARE(area->toPlainText(), QStringLiteral("ad"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    // The cut produces a single entry, which a single EditUndo reverts.
    QCOMPARE(plainEntries(*area), (QStringList{QStringLiteral("abcd"), QStringLiteral("ad")}));
    QVERIFY(Menu::instance().dispatch(QStringLiteral("EditUndo")));
    QCOMPARE(area->toPlainText(), QStringLiteral("abcd"));
}

void TestTextAreaJP2Undo::clearWhileUnarmedRecordsNothing()
{
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    load(area, QStringLiteral("abc"));
    area.selectAll();
    // Removing the selection through a cursor, without any key or menu action, records nothing;
    // the next keystroke is recorded straight after "abc".
    area.textCursor().removeSelectedText();
    QCOMPARE(area.history().count(), 1);
    QTest::keyClick(&area, Qt::Key_X);
    QCOMPARE(plainEntries(area), (QStringList{QStringLiteral("abc"), QStringLiteral("x")}));
}

void TestTextAreaJP2Undo::selectionChangeIsOwnStep()
{
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    load(area, QStringLiteral("abc"));
    area.selectAll();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // A format change over the selection records its own step, which raises the limit to 1.
    area.textCursor().mergeCharFormat(bold);
    QCOMPARE(area.history().count(), 2);
    QCOMPARE(area.history().pUndoLimit(), 1);
}

void TestTextAreaJP2Undo::undoClearResetsScratch_data()
{
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("size");
    // Each row gives the font family and pixel size the emptied scratch must end up with: the
    // board's font when a board is present, otherwise System at 10 for a record window and 12 for
    // a card.
    QTest::newRow("record window with board") << Owner::Record << "BoardFont" << 14;
    QTest::newRow("record window alone") << Owner::RecordOnly << "System" << 10;
    QTest::newRow("card") << Owner::Card << "System" << 12;
}

void TestTextAreaJP2Undo::undoClearResetsScratch()
{
    QFETCH(Owner, owner);
    QFETCH(QString, font);
    QFETCH(int, size);
    FakeBoard board;
    FakeRecord record;
    FakeCard card;
    TextAreaJP2Undo area;
    QTextEdit *emptied = &card.scratch;
    if (owner == Owner::Record) {
        area.Brdwin = &board;
        area.RcdWin = &record;
        emptied = &board.scratch;
    } else if (owner == Owner::RecordOnly) {
        area.RcdWin = &record;
        emptied = &record.scratch;
    } else {
        area.CrdWin = &card;
    }
    // The scratch is filled first so that its clearing can be observed.
    emptied->setPlainText(QStringLiteral("left over"));
    area.setPlainText(QStringLiteral("text"));
    area.Undo();
    QCOMPARE(emptied->toPlainText(), QString());
    QCOMPARE(emptied->currentFont().family(), font);
    QCOMPARE(emptied->currentFont().pixelSize(), size);
    if (owner == Owner::Record) // the record window's own scratch keeps the last snapshot
        QCOMPARE(record.scratch.toPlainText(), QStringLiteral("text"));
}

void TestTextAreaJP2Undo::styledSnapshotFillsDefaultFont_data()
{
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<QString>("font");
    QTest::newRow("board") << Owner::Board << "BoardFont";
    QTest::newRow("record window") << Owner::Record << "System";
    QTest::newRow("card") << Owner::Card << "System";
}

void TestTextAreaJP2Undo::styledSnapshotFillsDefaultFont()
{
    QFETCH(Owner, owner);
    QFETCH(QString, font);
    FakeBoard board;
    // These preferences switch the owners to styled snapshots, which the gStyleSet decoding below
    // relies on.
    board.pref[48] = 1;
    FakeRecord record;
    FakeCard card;
    card.pref[4] = 1;
    TextAreaJP2Undo area;
    if (owner == Owner::Card) {
        area.CrdWin = &card;
    } else {
        area.Brdwin = &board;
        if (owner == Owner::Record)
            area.RcdWin = &record;
    }
    // A run that names no font.
    StyledText text;
    StyledText::Run run;
    // The run holds a \r line break, which must survive the round trip.
    run.text = QStringLiteral("日記\r二行目");
    run.size = 16;
    text.runs << run;
    area.setText(QString());
    // A default font with no family gives the run no font name of its own.
    QFont nameless;
    nameless.setFamilies({});
    nameless.setFamily(QString());
    area.document()->setDefaultFont(nameless);
    text.toDocument(*area.document());
    area.UndoInit();

    // Every run of the first entry must name the owner's default font; the record row has a board
    // too, yet expects System.
    const StyledText stored = Globals::gStyleSet(area.history().pUndoString().at(0));
    QVERIFY(!stored.runs.isEmpty());
    for (const StyledText::Run &storedRun : stored.runs)
        QCOMPARE(storedRun.font, font);
    QCOMPARE(stored.text(), QStringLiteral("日記\r二行目"));
}

void TestTextAreaJP2Undo::ownerHearsTextChangeAfterRecording()
{
    TextAreaJP2Undo area;
    area.Brdwin = &m_board;
    load(area, QString());
    int entriesAtSignal = -1;
    // The lambda reads the entry count at the moment TextChange is emitted.
    connect(&area, &TextAreaJP2Undo::TextChange, this, [&] { entriesAtSignal = area.history().count(); });
    QTest::keyClick(&area, Qt::Key_A);
    // A count of 2 means the entry for "a" was already recorded when TextChange fired.
    QCOMPARE(entriesAtSignal, 2);
    QCOMPARE(plainEntries(area).last(), QStringLiteral("a"));
}

QTEST_MAIN(TestTextAreaJP2Undo)
#include "tst_textareajp2undo.moc"
