/*
 * Tests an undo history that keeps parallel lists of content snapshots (pUndoString) and carets
 * (pUndoCaret), a current index and a limit marking the last entry that can be redone. Callers
 * open entries with append() or keyDown() and fill the current one with set(). arm() and
 * recordingFor() decide whether a text change goes into the current entry, into a new one or
 * nowhere, and commit() ends an input-method composition so its result lands in one entry.
 * stepBack() and stepForward() move the index past placeholder entries and return the index
 * reached, or nullopt when none is found. fiveEntriesAtTwo and typeRoman build the states most
 * tests start from.
 */
#include "controls/UndoHistory.h"

#include "TestHome.h"

#include <QtTest>

namespace {

// Types text as the area does with the Roman script: each letter opens an
// entry and its text change records the content with the caret at its end.
void typeRoman(UndoHistory &history, QByteArray &content, const QByteArray &letters)
{
    for (char letter : letters) {
        // Held -1 means no single key is held; the call must report typing, which opens an entry
        // for the letter.
        QVERIFY(history.keyDown(-1, true, QString(QLatin1Char(letter))));
        content.append(letter);
        // Right after keyDown the change is to be recorded into the entry just opened, not into a
        // new one.
        QCOMPARE(history.recordingFor(false), UndoHistory::Recording::CurrentEntry);
        // Each snapshot holds the whole content so far with the caret after the last letter, e.g.
        // after "ab" it is "ab" with caret 2.
        history.set(content, qint32(content.size()));
    }
}

// A history holding the snapshots "0" to "4" with current entry 2, limit 4.
UndoHistory fiveEntriesAtTwo()
{
    UndoHistory history;
    // clear() then set() leaves a single snapshot "0"; each append and set then adds "1" to "4"
    // with a caret equal to its index.
    history.clear();
    history.set(QByteArray("0"), 0);
    for (int i = 1; i <= 4; ++i) {
        history.append();
        history.set(QByteArray::number(i), i);
    }
    // Two steps back leave index 2 while entries 3 and 4 stay in the lists, so the limit remains
    // 4.
    history.stepBack();
    history.stepBack();
    return history;
}

} // namespace

class TestUndoHistory : public QObject
{
    Q_OBJECT

private slots:
    void newHistoryHoldsEmptySnapshot();
    void initWithoutOwnerLeavesNothing();
    void undoAfterUndoKeepsDeadEntries();
    void appendAfterUndoReusesNextEntry();
    void setReplacesOrAppends();
    void keyDown_data();
    void keyDown();
    void romanTypingUndoRedo();
    void undoRedoPassOverPlaceholders();
    void redoStopsAtLimit();
    void inputMethodCommitIsOneStep();
    void ideographicSpaceIsOwnStep();
    void recordingFollowsSelectionAndArming();

private:
    TestHome m_home;
};

void TestUndoHistory::newHistoryHoldsEmptySnapshot()
{
    UndoHistory history;
    // A fresh history is not empty: it holds one empty snapshot with caret 0 at index 0, and there
    // is still nothing to undo or redo.
    QCOMPARE(history.pUndoString(), QList<QByteArray>{QByteArray()});
    QCOMPARE(history.pUndoCaret(), QList<qint32>{0});
    QCOMPARE(history.pUndoIndex(), 0);
    QCOMPARE(history.pUndoLimit(), 0);
    QVERIFY(!history.pUndoEnable());
    QVERIFY(!history.pUndoEnableJ());
    QVERIFY(!history.canUndo());
    QVERIFY(!history.canRedo());
}

void TestUndoHistory::initWithoutOwnerLeavesNothing()
{
    UndoHistory history;
    history.append();
    history.arm();
    history.clear();
    // After append, arm and clear, a nullopt content with caret 7 adds no entry, so the lists stay
    // empty and stepBack finds nothing while the index stays 0.
    history.set(std::nullopt, 7);
    QVERIFY(history.pUndoString().isEmpty());
    QVERIFY(history.pUndoCaret().isEmpty());
    QCOMPARE(history.pUndoIndex(), 0);
    QCOMPARE(history.pUndoLimit(), 0);
    QVERIFY(!history.pUndoEnable());
    QCOMPARE(history.stepBack(), std::nullopt);
    QCOMPARE(history.pUndoIndex(), 0);
}

void TestUndoHistory::undoAfterUndoKeepsDeadEntries()
{
    UndoHistory history = fiveEntriesAtTwo();
    QCOMPARE(history.pUndoIndex(), 2);
    QCOMPARE(history.pUndoLimit(), 4);

    // The lists grow to six: entry 3 takes the new snapshot, entry 4 still holds "4" and entry 5
    // is a placeholder. The limit falls to 3, so the dead entries stay stored but can no longer be
    // redone.
    history.append();
    history.set(QByteArray("new"), 9);
    QCOMPARE(history.count(), 6);
    QCOMPARE(history.pUndoString().at(3), QByteArray("new"));
    QCOMPARE(history.pUndoCaret().at(3), 9);
    QCOMPARE(history.pUndoLimit(), 3);
    QCOMPARE(history.pUndoString().at(4), QByteArray("4"));
    QCOMPARE(history.pUndoCaret().at(5), UndoHistory::kPlaceholderCaret);
    QVERIFY(!history.canRedo());
}

void TestUndoHistory::appendAfterUndoReusesNextEntry()
{
    UndoHistory history = fiveEntriesAtTwo();
    // append() from index 2 only moves to entry 3 and leaves its old content "3" in place.
    history.append();
    QCOMPARE(history.pUndoIndex(), 3);
    QCOMPARE(history.pUndoString().at(3), QByteArray("3"));

    // A second append and set overwrite entry 4; the limit stays 4, and stepping back returns
    // index 3 with entry 3 still "3".
    history.append();
    history.set(QByteArray("new"), 9);
    QCOMPARE(history.pUndoIndex(), 4);
    QCOMPARE(history.pUndoLimit(), 4);
    QCOMPARE(history.pUndoString().at(4), QByteArray("new"));
    QCOMPARE(history.stepBack(), std::optional<qint32>(3));
    QCOMPARE(history.pUndoString().at(3), QByteArray("3"));
}

void TestUndoHistory::setReplacesOrAppends()
{
    UndoHistory history;
    // set() on a fresh history replaces its single empty snapshot rather than adding a second one.
    history.set(QByteArray("a"), 1);
    QCOMPARE(history.count(), 1);
    QCOMPARE(history.pUndoString().at(0), QByteArray("a"));

    history.clear();
    history.set(QByteArray("b"), 1);
    history.append();
    history.append();
    history.stepBack(); // over two placeholders back to "b"
    // clear() here empties the lists, so the next set() becomes entry 0 of a new list.
    history.clear();
    QCOMPARE(history.count(), 0);
    history.set(QByteArray("c"), 0);
    QCOMPARE(history.count(), 1);
    QCOMPARE(history.pUndoString().at(0), QByteArray("c"));
}

void TestUndoHistory::keyDown_data()
{
    // The inputs are held, roman and key, and composingBefore starts a composition first. The
    // expected results are the return value, whether an entry opened, and pUndoEnable and
    // pUndoEnableJ afterwards.
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("roman");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("composingBefore");
    QTest::addColumn<bool>("typing");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<bool>("composingAfter");

    const QString a = QStringLiteral("a");
    QTest::newRow("letter, roman") << 0 << true << a << false << true << true << true << false;
    QTest::newRow("no single key held counts as typing") << -1 << true << a << false << true << true << true << false;
    QTest::newRow("arrow key, roman") << 123 << true << QString() << false << true << true << true << false;
    QTest::newRow("option letter is typing") << 2048 << true << a << false << true << true << true << false;
    QTest::newRow("option arrow is shortcut") << 2048 + 123 << true << QString() << false << false << false << false << false;
    QTest::newRow("command-z") << 518 << true << QStringLiteral("z") << false << false << false << false << false;
    QTest::newRow("control-a") << 1024 << true << a << false << false << false << false << false;
    QTest::newRow("command-control-z") << 1542 << true << a << false << false << false << false << false;
    QTest::newRow("shift-command-z") << 4614 << true << QStringLiteral("Z") << false << false << false << false << false;
    QTest::newRow("shift-command-x is typing") << 4096 + 512 + 7 << true << QStringLiteral("X") << false << true << true << true << false;
    QTest::newRow("shift letter is typing") << 4096 << true << QStringLiteral("A") << false << true << true << true << false;
    QTest::newRow("return with carriage return, roman") << 36 << true << QStringLiteral("\r") << false << true << true << true << false;
    // In non-Roman script the commit key opens no entry but arms the history, whether or not a
    // composition was running.
    QTest::newRow("commit key") << 36 << false << QString() << true << false << false << true << false;
    QTest::newRow("commit key without composing") << 36 << false << QStringLiteral("x") << false << false << false << true << false;
    // The first composing key opens an entry and starts composition without arming; a later one
    // only keeps composing.
    QTest::newRow("first composing key") << 0 << false << a << false << true << true << false << true;
    QTest::newRow("later composing key") << 0 << false << a << true << true << false << false << true;
    // The ideographic space opens an entry and arms, and when composing it leaves composition on.
    QTest::newRow("ideographic space") << 49 << false << QStringLiteral("\u3000") << false << true << true << true << false;
    QTest::newRow("ideographic space while composing") << 49 << false << QStringLiteral("\u3000") << true << true << true << true << true;
    QTest::newRow("shortcut while composing") << 518 << false << a << true << false << false << false << true;
}

void TestUndoHistory::keyDown()
{
    QFETCH(int, held);
    QFETCH(bool, roman);
    QFETCH(QString, key);
    QFETCH(bool, composingBefore);
    QFETCH(bool, typing);
    QFETCH(bool, opened);
    QFETCH(bool, armed);
    QFETCH(bool, composingAfter);

    UndoHistory history;
    // Starting a composition uses a composing key, which itself opens an entry, so entriesBefore
    // is taken after it.
    if (composingBefore)
        history.keyDown(0, false, QStringLiteral("k"));
    const int entriesBefore = history.count();
    // Arming first lets the rows show which keys clear the armed state; every shortcut row expects
    // pUndoEnable false.
    history.arm();

    QCOMPARE(history.keyDown(held, roman, key), typing);
    QCOMPARE(history.count() == entriesBefore + 1, opened);
    // The index ends on the last entry, or one further when the key opened one; e.g. a fresh
    // history has one entry, so an opening key gives index 1.
    QCOMPARE(history.pUndoIndex(), entriesBefore - 1 + (opened ? 1 : 0));
    QCOMPARE(history.pUndoEnable(), armed);
    QCOMPARE(history.pUndoEnableJ(), composingAfter);
}

void TestUndoHistory::romanTypingUndoRedo()
{
    UndoHistory history;
    history.clear();
    // Starting from an empty snapshot at caret 0 gives the three snapshots "", "a" and "ab".
    history.set(QByteArray(), 0);
    QByteArray content;
    typeRoman(history, content, "ab");
    QCOMPARE(history.pUndoString(), (QList<QByteArray>{"", "a", "ab"}));
    QCOMPARE(history.pUndoCaret(), (QList<qint32>{0, 1, 2}));
    QVERIFY(history.canUndo());
    QVERIFY(!history.canRedo());

    // Each step back returns the index reached: 1 for "a", then 0 for "".
    QCOMPARE(history.stepBack(), std::optional<qint32>(1));
    QCOMPARE(history.stepBack(), std::optional<qint32>(0));
    QVERIFY(!history.canUndo());
    QVERIFY(history.canRedo());
    // At the first entry stepBack returns nullopt and the index stays 0.
    QCOMPARE(history.stepBack(), std::nullopt);
    QCOMPARE(history.pUndoIndex(), 0);
    QCOMPARE(history.stepForward(), std::optional<qint32>(1));
    QCOMPARE(history.stepForward(), std::optional<qint32>(2));
    QVERIFY(!history.canRedo());
    // Redoing does not move the limit, which stays at the last recorded entry 2.
    QCOMPARE(history.pUndoLimit(), 2);
}

void TestUndoHistory::undoRedoPassOverPlaceholders()
{
    UndoHistory history;
    history.clear();
    history.set(QByteArray("x"), 1);
    history.append();              // placeholder 1 (a key that changed nothing)
    history.append();              // entry 2
    history.set(QByteArray("xy"), 2);
    // The value returned is the index, not the caret: entry 0 holds caret 1, yet stepBack gives 0
    // after passing over placeholder 1.
    QCOMPARE(history.stepBack(), std::optional<qint32>(0));
    // Forward likewise skips the placeholder and returns 2.
    QCOMPARE(history.stepForward(), std::optional<qint32>(2));
}

void TestUndoHistory::redoStopsAtLimit()
{
    UndoHistory history;
    history.clear();
    history.set(QByteArray("x"), 1);
    history.append();
    history.append(); // two placeholders past the limit 0
    // One step back passes both placeholders and reaches entry 0.
    history.stepBack();
    QCOMPARE(history.pUndoIndex(), 0);
    QCOMPARE(history.stepForward(), std::nullopt); // searched past the limit
    // Although nothing was returned, the index is left at 3 and not put back to 0.
    QCOMPARE(history.pUndoIndex(), 3);
}

void TestUndoHistory::inputMethodCommitIsOneStep()
{
    UndoHistory history;
    // Five composing keys in non-Roman script open only one entry, so with the initial entry there
    // are two, and nothing is recorded while composing.
    for (const char *key : {"n", "i", "h", "o", "n"})
        QVERIFY(history.keyDown(0, false, QString::fromLatin1(key)));
    QCOMPARE(history.count(), 2);
    QCOMPARE(history.recordingFor(false), UndoHistory::Recording::Nothing);
    // commit() switches recording to the current entry, so the converted text fills the composing
    // entry as one undo step.
    history.commit();
    QCOMPARE(history.recordingFor(false), UndoHistory::Recording::CurrentEntry);
    history.set(QByteArray("日本"), 2);
    QCOMPARE(history.pUndoString(), (QList<QByteArray>{"", "日本"}));
    // A single undo returns to the empty start.
    QCOMPARE(history.stepBack(), std::optional<qint32>(0));
}

void TestUndoHistory::ideographicSpaceIsOwnStep()
{
    UndoHistory history;
    // A composed and committed "か" sets up entry 1.
    history.keyDown(0, false, QStringLiteral("k"));
    history.commit();
    history.set(QByteArray("か"), 1);
    // The ideographic space opens its own entry and ends composition (pUndoEnableJ false), so the
    // next composing key opens a fourth entry.
    QVERIFY(history.keyDown(49, false, QStringLiteral("\u3000")));
    QCOMPARE(history.recordingFor(false), UndoHistory::Recording::CurrentEntry);
    history.set(QByteArray("か\u3000"), 2);
    QVERIFY(!history.pUndoEnableJ());
    history.keyDown(0, false, QStringLiteral("k")); // opens a new entry again
    QCOMPARE(history.count(), 4);
    QVERIFY(history.pUndoEnableJ());
}

void TestUndoHistory::recordingFollowsSelectionAndArming()
{
    UndoHistory history;
    // With a selection a change goes to a new entry both before and after arming; without one it
    // is recorded into the current entry only once armed.
    QCOMPARE(history.recordingFor(true), UndoHistory::Recording::NewEntry);
    QCOMPARE(history.recordingFor(false), UndoHistory::Recording::Nothing);
    history.arm();
    QCOMPARE(history.recordingFor(false), UndoHistory::Recording::CurrentEntry);
    QCOMPARE(history.recordingFor(true), UndoHistory::Recording::NewEntry);
}

QTEST_GUILESS_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
