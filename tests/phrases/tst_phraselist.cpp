/*
 * Checks PhraseList and PhraseFile against a fresh TestHome that init creates for each test: tests
 * plant or read phrase files at a list's path, then compare the rows a PhraseList holds, its undo
 * stack and the bytes on disk. PhraseList::open loads a file, AddSmsg and RemoveRow change rows
 * and save at once, and undo or redo through undoStack() save too. Data-driven tests pass Rows
 * tables through QFETCH. The two helpers below bypass PhraseFile, so tests can plant raw bytes and
 * see exactly what was written.
 */
#include "phrases/PhraseFile.h"
#include "phrases/PhraseList.h"
#include "platform/AppPaths.h"

#include "FileSizeLimit.h"
#include "TestHome.h"

#include <QSignalSpy>
#include <QtTest>

using Rows = QList<Phrase>;
// Lets QList<Phrase> serve as a QTest data column type and be compared by QCOMPARE.
Q_DECLARE_METATYPE(Rows)

namespace {

// A file that cannot be opened gives an empty array, so a missing file and an empty one look alike
// here. Tests that must tell them apart also check QFile::exists.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folders first, so bytes can be planted before any list has made the list
// folder. True only when the file opened and every byte was written.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPhraseList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addSmsg_data();
    void addSmsg();
    void undoAndRedo_data();
    void undoAndRedo();
    void removeOutsideRowsDoesNothing_data();
    void removeOutsideRowsDoesNothing();
    void pendingWriteOnlyWhenFileLacksList();
    void moveToKeepsRows();
    void noUndoLeavesHistoryAlone();
    void openForgetsHistory();
    void fileRoundTrip();
    void fileBytesAreTabSeparatedUtf8();
    void parse_data();
    void parse();
    void missingFileIsEmpty();
    void unreadableFileIsDamaged();
    void damagedFileKeptAsideOnFirstWrite();
    void convertedFileKeptAsideOnFirstWrite();
    void failedWriteKeepsOldFileAndTells();
    void failedWriteKeepsConvertedFileInPlace();
    void listNames_data();
    void listNames();

private:
    std::unique_ptr<TestHome> m_home;
    // Path of the default list. It is set in init after the new TestHome exists, and
    // fileBytesAreTabSeparatedUtf8 expects it under AppPaths::supportFolder().
    QString m_path;
};

void TestPhraseList::init()
{
    m_home = std::make_unique<TestHome>();
    m_path = PhraseFile::pathOf(PhraseFile::defaultName());
}

void TestPhraseList::cleanup()
{
    AppPaths::clearOverrides();
    m_home.reset();
}

// Each row holds the rows on disk before, the index passed to AddSmsg, the phrase and tag, and the
// rows expected after. An index equal to the row count appends and a smaller one replaces that
// row. The phrase is cut at its earliest CR or LF, so "あ\rい\nう" keeps "あ". Tabs stay in a phrase,
// while a tab or break in a tag becomes a space.
void TestPhraseList::addSmsg_data()
{
    QTest::addColumn<Rows>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<Rows>("after");

    const Rows two = {{QStringLiteral("お世話になっております。"), QStringLiteral("挨拶")},
                      {QStringLiteral("よろしくお願いします。"), QString()}};
    QTest::newRow("append to empty") << Rows() << 0 << QStringLiteral("晴れ") << QString()
                                     << Rows{{QStringLiteral("晴れ"), QString()}};
    QTest::newRow("append after rows") << two << 2 << QStringLiteral("雨") << QStringLiteral("天気")
                                       << (two + Rows{{QStringLiteral("雨"), QStringLiteral("天気")}});
    QTest::newRow("replace first") << two << 0 << QStringLiteral("拝啓") << QStringLiteral("手紙")
                                   << Rows{{QStringLiteral("拝啓"), QStringLiteral("手紙")}, two.at(1)};
    QTest::newRow("replace last, tag cleared") << two << 1 << QStringLiteral("敬具") << QString()
                                               << Rows{two.at(0), {QStringLiteral("敬具"), QString()}};
    QTest::newRow("cut at line feed") << Rows() << 0 << QStringLiteral("一行目\n二行目") << QString()
                                      << Rows{{QStringLiteral("一行目"), QString()}};
    QTest::newRow("cut at carriage return") << Rows() << 0 << QStringLiteral("一行目\r二行目") << QString()
                                            << Rows{{QStringLiteral("一行目"), QString()}};
    QTest::newRow("line feed first, then return") << Rows() << 0 << QStringLiteral("あ\rい\nう") << QString()
                                                  << Rows{{QStringLiteral("あ"), QString()}};
    QTest::newRow("CRLF") << Rows() << 0 << QStringLiteral("会議\r\n資料") << QString()
                          << Rows{{QStringLiteral("会議"), QString()}};
    QTest::newRow("break first gives empty phrase") << Rows() << 0 << QStringLiteral("\n本文") << QStringLiteral("空")
                                                    << Rows{{QString(), QStringLiteral("空")}};
    QTest::newRow("tab kept in phrase") << Rows() << 0 << QStringLiteral("項目\t値") << QString()
                                        << Rows{{QStringLiteral("項目\t値"), QString()}};
    // The rows hold what the file holds.
    QTest::newRow("tab in tag") << Rows() << 0 << QStringLiteral("晴れ") << QStringLiteral("天気\t予報")
                                << Rows{{QStringLiteral("晴れ"), QStringLiteral("天気 予報")}};
    QTest::newRow("breaks in tag") << Rows() << 0 << QStringLiteral("晴れ") << QStringLiteral("天\r気\n予報")
                                   << Rows{{QStringLiteral("晴れ"), QStringLiteral("天 気 予報")}};
    // A leading U+FEFF is part of the phrase and must not be taken for a byte order mark.
    QTest::newRow("mark first") << Rows() << 0 << QChar(0xFEFF) + QStringLiteral("晴れ") << QString()
                                << Rows{{QChar(0xFEFF) + QStringLiteral("晴れ"), QString()}};
    QTest::newRow("mark first, replacing") << two << 0 << QChar(0xFEFF) + QStringLiteral("拝啓") << QString()
                                           << Rows{{QChar(0xFEFF) + QStringLiteral("拝啓"), QString()}, two.at(1)};
    // With two rows, index -1 and index 3 both fall outside 0..2, so the rows stay as they were.
    QTest::newRow("index below zero") << two << -1 << QStringLiteral("無効") << QString() << two;
    QTest::newRow("index past the end") << two << 3 << QStringLiteral("無効") << QString() << two;
}

// Writes the starting rows through PhraseFile and checks that open reads back exactly those rows
// before any change is made.
void TestPhraseList::addSmsg()
{
    QFETCH(Rows, before);
    QFETCH(int, index);
    QFETCH(QString, phrase);
    QFETCH(QString, tag);
    QFETCH(Rows, after);
    QVERIFY(PhraseFile::write(m_path, before));
    PhraseList list;
    list.open(m_path);
    QCOMPARE(list.rows(), before);

    // Runs each row twice, with and without an undo step. Both passes must give the same rows, and
    // the file must match right after AddSmsg.
    for (const bool noUndo : {false, true}) {
        list.open(m_path);
        list.AddSmsg(index, phrase, tag, noUndo);
        QCOMPARE(list.rows(), after);
        QCOMPARE(list.rowCount(), int(after.size()));
        // The file follows at once.
        QCOMPARE(PhraseFile::read(m_path).rows, after);
        // Restores the starting file so the second pass begins from the same rows once open reads
        // it again.
        QVERIFY(PhraseFile::write(m_path, before));
    }
}

// Each starting row is one character, so the expected rows are written as the phrases joined
// together, and "一二三四五六" means six rows. "one step only" shows the stack keeps just the latest
// step: the second undo does nothing and 六 stays. In "undo of a row gone since", 六 was dropped
// without an undo step, so undoing the add leaves the five rows.
void TestPhraseList::undoAndRedo_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<bool>("canRedo");

    // Five rows 一 to 五 to start with; steps: "add X", "set i X", "del i",
    // "drop i" (removal without undo), "undo", "redo".
    QTest::newRow("add") << "add 六" << "一二三四五六" << true << false;
    QTest::newRow("add, undo") << "add 六|undo" << "一二三四五" << false << true;
    QTest::newRow("add, undo, redo") << "add 六|undo|redo" << "一二三四五六" << true << false;
    QTest::newRow("add, undo, redo, undo") << "add 六|undo|redo|undo" << "一二三四五" << false << true;
    QTest::newRow("delete row 2, undo") << "del 2|undo" << "一二三四五" << false << true;
    QTest::newRow("delete row 2, undo, redo") << "del 2|undo|redo" << "一二四五" << true << false;
    QTest::newRow("change, undo") << "set 1 弐|undo" << "一二三四五" << false << true;
    QTest::newRow("change, undo, redo") << "set 1 弐|undo|redo" << "一弐三四五" << true << false;
    QTest::newRow("one step only") << "add 六|add 七|undo|undo" << "一二三四五六" << false << true;
    QTest::newRow("redo only once") << "del 0|undo|redo|redo" << "二三四五" << true << false;
    QTest::newRow("a change after undo drops redo") << "add 六|undo|del 0" << "二三四五" << true << false;
    QTest::newRow("undo of a row gone since") << "add 六|drop 5|undo" << "一二三四五" << false << true;
}

// Plays the steps: "add" appends at ListCount(), "set i X" replaces row i through AddSmsg, and
// "del" and "drop" differ only in the noUndo flag. The last check shows undo and redo also rewrite
// the file.
void TestPhraseList::undoAndRedo()
{
    QFETCH(QString, steps);
    QFETCH(QString, rows);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);
    Rows start;
    for (const QChar c : QStringLiteral("一二三四五"))
        start.append({QString(c), QString()});
    QVERIFY(PhraseFile::write(m_path, start));
    PhraseList list;
    list.open(m_path);
    QUndoStack &history = list.undoStack();
    // Steps are separated by '|' and words by a space, so a phrase in a step cannot contain a
    // space.
    for (const QString &step : steps.split(QLatin1Char('|'))) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.at(0) == QLatin1String("add"))
            list.AddSmsg(list.ListCount(), words.at(1), QString(), false);
        else if (words.at(0) == QLatin1String("set"))
            list.AddSmsg(words.at(1).toInt(), words.at(2), QString(), false);
        else if (words.at(0) == QLatin1String("del"))
            list.RemoveRow(words.at(1).toInt(), false);
        else if (words.at(0) == QLatin1String("drop"))
            list.RemoveRow(words.at(1).toInt(), true);
        else if (words.at(0) == QLatin1String("undo"))
            history.undo();
        else
            history.redo();
    }
    QString shown;
    for (const Phrase &row : list.rows())
        shown += row.phrase;
    QCOMPARE(shown, rows);
    QCOMPARE(history.canUndo(), canUndo);
    QCOMPARE(history.canRedo(), canRedo);
    QCOMPARE(PhraseFile::read(m_path).rows, list.rows());
}

// The list holds one row, so -1 lies below the rows and 1 equals the row count, just past the end.
void TestPhraseList::removeOutsideRowsDoesNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("before the rows") << -1;
    QTest::newRow("the row count") << 1;
}

// The row is added with noUndo set, so the stack starts empty. It is still empty after the failed
// RemoveRow, which shows no undo step was pushed.
void TestPhraseList::removeOutsideRowsDoesNothing()
{
    QFETCH(int, index);
    PhraseList list;
    list.open(m_path);
    list.AddSmsg(0, QStringLiteral("記録"), QString(), true);
    list.RemoveRow(index, false);
    QCOMPARE(list.ListCount(), 1);
    QVERIFY(!list.undoStack().canUndo());
}

// The first writePending finds no file for the list and writes an empty one. After bytes are
// written from outside and the list reopened, writePending leaves those bytes as they are.
void TestPhraseList::pendingWriteOnlyWhenFileLacksList()
{
    const QString path = PhraseFile::pathOf(QStringLiteral("仕事用"));
    PhraseList list;
    list.open(path);
    list.writePending();
    // A list without a file gets one, even empty.
    QVERIFY(QFile::exists(path));
    QCOMPARE(fileBytes(path), QByteArray());
    QVERIFY(writeBytes(path, "外から書いた\t\n"));
    list.open(path);
    list.writePending();
    QCOMPARE(fileBytes(path), QByteArray("外から書いた\t\n"));
}

// After moveTo, saves go only to the new path: the next AddSmsg leaves the old file at one row and
// writes two rows to the new one.
void TestPhraseList::moveToKeepsRows()
{
    PhraseList list;
    list.open(m_path);
    list.AddSmsg(0, QStringLiteral("記録"), QStringLiteral("日記"), false);
    const QString other = PhraseFile::pathOf(QStringLiteral("仕事用"));
    list.moveTo(other);
    QCOMPARE(list.path(), other);
    QCOMPARE(PhraseFile::read(other).rows, list.rows());
    list.AddSmsg(1, QStringLiteral("会議"), QString(), false);
    QCOMPARE(PhraseFile::read(m_path).rows.size(), 1);
    QCOMPARE(PhraseFile::read(other).rows.size(), 2);
}

// With one row in the list, index 0 replaces that row and pushes no step, so the stack still
// counts only the append.
void TestPhraseList::noUndoLeavesHistoryAlone()
{
    PhraseList list;
    list.open(m_path);
    list.AddSmsg(0, QStringLiteral("記録"), QString(), false);
    list.AddSmsg(0, QStringLiteral("日記"), QString(), true);
    QCOMPARE(list.undoStack().count(), 1);
    // Undoing the append takes away the row it added, whatever it holds now.
    list.undoStack().undo();
    QCOMPARE(list.rows(), Rows());
}

// Reopening reloads rows from disk and clears the undo stack, so the earlier append can no longer
// be undone.
void TestPhraseList::openForgetsHistory()
{
    PhraseList list;
    list.open(m_path);
    list.AddSmsg(0, QStringLiteral("記録"), QString(), false);
    list.open(m_path);
    QCOMPARE(list.rows(), Rows({{QStringLiteral("記録"), QString()}}));
    QVERIFY(!list.undoStack().canUndo());
}

// The rows include a tab inside a phrase, a fully empty row, a full-width leading space, a
// character outside the BMP and a trailing tab. The plain write and read must return every one of
// them unchanged.
void TestPhraseList::fileRoundTrip()
{
    const Rows rows = {
        {QStringLiteral("本日は晴天なり。"), QStringLiteral("天気")},
        {QStringLiteral("品名\t数量\t価格"), QStringLiteral("表")},
        {QString(), QString()},
        {QStringLiteral("　全角の空白で始まる行"), QString()},
        {QStringLiteral("𠮷野家で昼食（¥780）"), QStringLiteral("食事・外出")},
        {QStringLiteral("末尾にタブ\t"), QString()},
    };
    // A first phrase may begin with the character of a byte order mark.
    for (const Rows &first : {Rows{{QChar(0xFEFF) + QStringLiteral("見えない印"), QString()}} + rows,
                              Rows{{QString(2, QChar(0xFEFF)), QStringLiteral("印")}}}) {
        QVERIFY(PhraseFile::write(m_path, first));
        QCOMPARE(PhraseFile::read(m_path).rows, first);
    }
    QVERIFY(PhraseFile::write(m_path, rows));
    const PhraseFile::Contents back = PhraseFile::read(m_path);
    QVERIFY(!back.damaged);
    QCOMPARE(back.rows, rows);

    // What a line cannot hold becomes a space: a tab in a tag, breaks anywhere.
    QVERIFY(PhraseFile::write(m_path, {{QStringLiteral("一\n二"), QStringLiteral("甲\t乙\r丙")}}));
    QCOMPARE(PhraseFile::read(m_path).rows, Rows({{QStringLiteral("一 二"), QStringLiteral("甲 乙 丙")}}));
}

// Each row becomes phrase, tab, tag and LF in UTF-8 with no byte order mark. An empty tag still
// leaves its tab, as in "敬具\t\n".
void TestPhraseList::fileBytesAreTabSeparatedUtf8()
{
    QVERIFY(PhraseFile::write(m_path, {{QStringLiteral("拝啓"), QStringLiteral("手紙")}, {QStringLiteral("敬具"), QString()}}));
    QCOMPARE(m_path, AppPaths::supportFolder() + QStringLiteral("Smsg/SmsgDefault.txt"));
    QCOMPARE(fileBytes(m_path), QStringLiteral("拝啓\t手紙\n敬具\t\n").toUtf8());
}

// LF, CRLF and CR endings are all accepted. A line with no tab gets an empty tag, blank lines are
// skipped and a leading UTF-8 byte order mark is dropped. An empty file is not damaged. A NUL
// anywhere marks the whole file damaged and gives no rows, even after good lines.
void TestPhraseList::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("damaged");

    const Rows two = {{QStringLiteral("朝"), QStringLiteral("一")}, {QStringLiteral("夜"), QString()}};
    QTest::newRow("LF") << QStringLiteral("朝\t一\n夜\t\n").toUtf8() << two << false;
    QTest::newRow("CRLF") << QStringLiteral("朝\t一\r\n夜\t\r\n").toUtf8() << two << false;
    QTest::newRow("CR") << QStringLiteral("朝\t一\r夜\t\r").toUtf8() << two << false;
    QTest::newRow("no tab, no last break") << QStringLiteral("朝\t一\n夜").toUtf8() << two << false;
    QTest::newRow("empty lines") << QStringLiteral("\n朝\t一\n\n\n夜\n").toUtf8() << two << false;
    QTest::newRow("byte order mark") << (QByteArray("\xEF\xBB\xBF") + QStringLiteral("朝\t一\n夜").toUtf8()) << two
                                     << false;
    // The previous generation's Mac Japanese: "朝" 92 A9, "夜" 96 E9.
    QTest::newRow("Mac Japanese") << QByteArray("\x92\xa9\t1\r\x96\xe9\r") << Rows{{QStringLiteral("朝"), QStringLiteral("1")}, {QStringLiteral("夜"), QString()}}
                                  << false;
    QTest::newRow("empty file") << QByteArray() << Rows() << false;
    // The explicit lengths keep the embedded NULs, which would otherwise end a C string literal.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe\x00zz", 8) << Rows() << true;
    QTest::newRow("text with a NUL") << QByteArray("朝\t一\n\0夜", 12) << Rows() << true;
}

void TestPhraseList::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Rows, rows);
    QFETCH(bool, damaged);
    QVERIFY(writeBytes(m_path, bytes));
    PhraseList list;
    list.open(m_path);
    QCOMPARE(list.rows(), rows);
    QCOMPARE(list.damaged(), damaged);
}

// Opening a path with no file gives an empty list that is not damaged, and opening alone creates
// nothing.
void TestPhraseList::missingFileIsEmpty()
{
    PhraseList list;
    list.open(m_path);
    QCOMPARE(list.ListCount(), 0);
    QVERIFY(!list.damaged());
    QVERIFY(!QFile::exists(m_path));
    // The first phrase makes the folder and the file.
    list.AddSmsg(0, QStringLiteral("最初の短文"), QString(), false);
    QCOMPARE(PhraseFile::read(m_path).rows, Rows({{QStringLiteral("最初の短文"), QString()}}));
}

void TestPhraseList::unreadableFileIsDamaged()
{
    // A folder where the file should be cannot be read as one.
    QVERIFY(QDir().mkpath(m_path));
    PhraseList list;
    list.open(m_path);
    QCOMPARE(list.ListCount(), 0);
    // The directory counts as damaged and gives zero rows.
    QVERIFY(list.damaged());
}

// A ".orig" already exists, so the damaged bytes go to the next free name, ".orig2". Only the
// first write sets a file aside: the second AddSmsg makes no ".orig3".
void TestPhraseList::damagedFileKeptAsideOnFirstWrite()
{
    const QByteArray binary("\x00\x01garbage\x00", 10);
    QVERIFY(writeBytes(m_path, binary));
    QVERIFY(writeBytes(m_path + QStringLiteral(".orig"), "older"));
    PhraseList list;
    list.open(m_path);
    QVERIFY(list.damaged());
    QCOMPARE(fileBytes(m_path), binary); // opening alone changes nothing
    list.AddSmsg(0, QStringLiteral("新しい短文"), QString(), false);
    list.AddSmsg(1, QStringLiteral("もう一つ"), QString(), false);
    QCOMPARE(fileBytes(m_path + QStringLiteral(".orig")), QByteArray("older"));
    QCOMPARE(fileBytes(m_path + QStringLiteral(".orig2")), binary);
    QVERIFY(!QFile::exists(m_path + QStringLiteral(".orig3")));
    QCOMPARE(PhraseFile::read(m_path).rows,
             Rows({{QStringLiteral("新しい短文"), QString()}, {QStringLiteral("もう一つ"), QString()}}));
}

// A file read from the older encoding is not damaged. The first save copies its exact bytes to
// ".orig" and rewrites the list as UTF-8.
void TestPhraseList::convertedFileKeptAsideOnFirstWrite()
{
    // "朝" in Mac Japanese: read, and kept as it was when the list is written.
    const QByteArray old("\x92\xa9\t\r");
    QVERIFY(writeBytes(m_path, old));
    PhraseList list;
    list.open(m_path);
    QVERIFY(!list.damaged());
    list.AddSmsg(1, QStringLiteral("夜"), QString(), false);
    QCOMPARE(fileBytes(m_path + QStringLiteral(".orig")), old);
    QCOMPARE(fileBytes(m_path), QStringLiteral("朝\t\n夜\t\n").toUtf8());
}

// While the FileSizeLimit of 8 is in scope, the save fails. saveFailed is emitted once with the
// list's path, and the file keeps its old bytes.
void TestPhraseList::failedWriteKeepsOldFileAndTells()
{
    const Rows old = {{QStringLiteral("保存済みの短文"), QString()}};
    QVERIFY(PhraseFile::write(m_path, old));
    const QByteArray oldBytes = fileBytes(m_path);
    PhraseList list;
    list.open(m_path);
    QSignalSpy failed(&list, &PhraseList::saveFailed);
    {
        FileSizeLimit limit(8);
        list.AddSmsg(1, QStringLiteral("とても長い短文がここに入ります"), QString(), false);
    }
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), m_path);
    QCOMPARE(fileBytes(m_path), oldBytes);
    // The phrase stays in the list and reaches the file with the next change.
    QCOMPARE(list.ListCount(), 2);
    // The limit is gone now, so this save writes all three rows, including the one that failed
    // before.
    list.AddSmsg(2, QStringLiteral("次"), QString(), false);
    QCOMPARE(PhraseFile::read(m_path).rows.size(), 3);
}

// A failed first save sets nothing aside, and the converted file stays in place. The next save
// that succeeds makes ".orig" from the old bytes and writes all three rows, with no second
// saveFailed.
void TestPhraseList::failedWriteKeepsConvertedFileInPlace()
{
    const QByteArray old("\x92\xa9\t\r"); // "朝" in Mac Japanese
    QVERIFY(writeBytes(m_path, old));
    PhraseList list;
    list.open(m_path);
    QSignalSpy failed(&list, &PhraseList::saveFailed);
    {
        FileSizeLimit limit(8);
        list.AddSmsg(1, QStringLiteral("とても長い短文がここに入ります"), QString(), false);
    }
    QCOMPARE(failed.count(), 1);
    QCOMPARE(fileBytes(m_path), old);
    QVERIFY(!QFile::exists(m_path + QStringLiteral(".orig")));
    // The next save keeps the original aside and writes every row.
    list.AddSmsg(2, QStringLiteral("夜"), QString(), false);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(fileBytes(m_path + QStringLiteral(".orig")), old);
    QCOMPARE(PhraseFile::read(m_path).rows,
             Rows({{QStringLiteral("朝"), QString()},
                   {QStringLiteral("とても長い短文がここに入ります"), QString()},
                   {QStringLiteral("夜"), QString()}}));
}

// "file" is the name pathOf should use. Every rejected name falls back to SmsgDefault. Each of the
// 83 repeated characters takes three UTF-8 bytes: 249 plus "abc" is 252 and ".txt" brings it to
// 256, which is refused, while "ab" gives 251 + 4 = 255, which is kept.
void TestPhraseList::listNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("default") << QStringLiteral("SmsgDefault") << QStringLiteral("SmsgDefault");
    QTest::newRow("Japanese") << QStringLiteral("仕事用") << QStringLiteral("仕事用");
    QTest::newRow("dots inside") << QStringLiteral("a..b") << QStringLiteral("a..b");
    QTest::newRow("empty") << QString() << QStringLiteral("SmsgDefault");
    QTest::newRow("parent") << QStringLiteral("..") << QStringLiteral("SmsgDefault");
    QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("SmsgDefault");
    QTest::newRow("climbs out") << QStringLiteral("../../.profile") << QStringLiteral("SmsgDefault");
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << QStringLiteral("SmsgDefault");
    QTest::newRow("hidden") << QStringLiteral(".仕事用") << QStringLiteral("SmsgDefault");
    QTest::newRow("line break") << QStringLiteral("仕事\n用") << QStringLiteral("SmsgDefault");
    QTest::newRow("tab") << QStringLiteral("仕事\t") << QStringLiteral("SmsgDefault");
    // The file's name takes ".txt" as well.
    QTest::newRow("252 bytes") << QString(83, QChar(0x65E5)) + QStringLiteral("abc") << QStringLiteral("SmsgDefault");
    QTest::newRow("251 bytes") << QString(83, QChar(0x65E5)) + QStringLiteral("ab") << QString(83, QChar(0x65E5)) + QStringLiteral("ab");
}

// isListName holds exactly when pathOf keeps the name, so SmsgDefault itself is a valid name.
void TestPhraseList::listNames()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(PhraseFile::pathOf(name), AppPaths::supportFolder() + QStringLiteral("Smsg/") + file + QStringLiteral(".txt"));
    QCOMPARE(PhraseFile::isListName(name), name == file);
}

QTEST_GUILESS_MAIN(TestPhraseList)
#include "tst_phraselist.moc"
