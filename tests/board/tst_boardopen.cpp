/*
 * Exercises how BoardDB opens, creates, saves and closes board documents. Each test gets a fresh
 * BoardFixture, which writes board files to disk, queues dialog answers and records the messages
 * and dialogs shown, and a FakeBoardHost that receives the window state a board pushes. The usual
 * path is makeBoard writing a file, openBoard wiring the host and path before InitAppB, a SaveBDB
 * or SaveBDBrscs call, and then a second BoardDB reading the file with InitAppBclass to show what
 * reached disk. Failure tests damage the file first, then check that its bytes and the backup
 * folder stay as they were.
 */
#include "board/BoardDB.h"
#include "board/MemberStream.h"
#include "platform/Clock.h"
#include "platform/DocContainer.h"
#include "platform/FileMeta.h"
#include "shared/Globals.h"
#include "shared/GlobalsStyle.h"
#include "util/PasswordVerifier.h"

#include "BoardFixture.h"
#include "FakeBoardHost.h"

#include <QTextDocument>
#include <QtTest>

#include <sqlite3.h>

namespace {

// Returns the file's whole contents, or the marker "<missing>" when it cannot be opened. An absent
// file therefore never compares equal to an empty one, and two reads of an absent file compare
// equal.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Overwrites the file with bytes, since QFile truncates in WriteOnly mode. A failed QVERIFY here
// only returns from this helper: the test is marked failed but carries on with its remaining
// checks.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Passes a record's stored text bytes through Globals::gStyleSet and takes text(), so checks
// compare readable characters rather than the raw stored form.
QString plainText(const DayRecord &record)
{
    return Globals::gStyleSet(record.text).text();
}

// Builds a DayRecord for one date with raw text bytes. Every field not set here keeps DayRecord's
// default.
DayRecord record(qint32 y, qint32 m, qint32 d, const QByteArray &text)
{
    DayRecord r;
    r.year = y;
    r.month = m;
    r.day = d;
    r.text = text;
    return r;
}

} // namespace

// Runs as a QtTest object: every private slot is a test, init and cleanup wrap each one, and each
// _data slot feeds rows to the slot of the same name.
class TestBoardOpen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openRestoresWindowSettings_data();
    void openRestoresWindowSettings();
    void newBoardHasTodaysDates();
    void unreadableBoardIsNotOpened_data();
    void unreadableBoardIsNotOpened();
    void saveNewBoardThroughDialog();
    void saveAsCancelledChangesNothing();
    void plainSaveAddsExtension();
    void failedSaveKeepsChanges_data();
    void failedSaveKeepsChanges();
    void closeTimeSaveKeepsDates();
    void backupGenerationsFollowSaves();
    void plainPasswordIsUpgraded();
    void newBoardFile_data();
    void newBoardFile();

private:
    // Opens the board at path as a window would, with the fake window.
    void openBoard(BoardDB &board, const QString &path);

    // Recreated in init and destroyed in cleanup, so no files, queued answers or recorded messages
    // carry over from one test to the next.
    std::unique_ptr<BoardFixture> m_fix;
    // Reset in init. Tests read back the title, separator positions, created paths and modified
    // mark that the board set on it.
    FakeBoardHost m_host;
};

void TestBoardOpen::init()
{
    // The fixture is built around a fixed UTC moment, and the date checks compare against
    // Clock::now(). closeTimeSaveKeepsDates moves that clock forward with Clock::set.
    m_fix = std::make_unique<BoardFixture>(QDateTime(QDate(2012, 3, 4), QTime(10, 0), Qt::UTC));
    m_host = FakeBoardHost();
}

void TestBoardOpen::cleanup()
{
    m_fix.reset();
}

// The host, path and pDateM must all be set before InitAppB, which opens from them. pDateM comes
// from the file's real modification time, and a failed open fails the calling test.
void TestBoardOpen::openBoard(BoardDB &board, const QString &path)
{
    board.pBwin = &m_host;
    board.pIdxPath = path;
    board.pDateM = FileMeta::modified(path);
    QVERIFY(board.InitAppB());
}

// Each row gives the stored column widths and separator positions, and the widths expected after
// opening. A widths string with only four fields, or with a fifth field other than 0, comes back
// as "140,1*,0,0,0". The "fifth not 0" row still expects sepX 40 to reach the host, so a reset of
// the widths does not drop the separators.
void TestBoardOpen::openRestoresWindowSettings_data()
{
    QTest::addColumn<QString>("widths");
    QTest::addColumn<int>("sepY");
    QTest::addColumn<int>("sepX");
    QTest::addColumn<QString>("openedWidths");
    QTest::newRow("kept") << "90,2*,10,10,0" << 120 << 300 << "90,2*,10,10,0";
    QTest::newRow("four fields") << "90,2*,10,10" << 0 << 0 << "140,1*,0,0,0";
    QTest::newRow("fifth not 0") << "90,2*,10,10,5" << 0 << 40 << "140,1*,0,0,0";
}

void TestBoardOpen::openRestoresWindowSettings()
{
    QFETCH(QString, widths);
    QFETCH(int, sepY);
    QFETCH(int, sepX);
    QFETCH(QString, openedWidths);
    // makeBoard calls the lambda on the BoardDB before writing it, so the stored settings here are
    // the raw values under test.
    const QString path = m_fix->makeBoard(QStringLiteral("w.qzb"), [&](BoardDB &b) {
        b.pPrefS2[1] = widths;
        b.pPref2[5] = sepY;
        b.pPref2[6] = sepX;
    });
    BoardDB board;
    openBoard(board, path);
    QCOMPARE(board.pPrefS2[1], openedWidths);
    // A separator stored as 0 leaves the window's own position alone.
    QCOMPARE(m_host.separatorY, sepY > 0 ? sepY : -1);
    QCOMPARE(m_host.separatorX, sepX > 0 ? sepX : -1);
    // After opening, pDoc holds the opened path. The board is not marked changed, even when the
    // widths were replaced by defaults.
    QCOMPARE(board.pDoc, path);
    QVERIFY(!board.pChanged);
}

// With no pIdxPath set, InitAppB starts a new board rather than opening one. Both dates must be
// the fixture's now and the board holds a single record. pPref[47] is 12, the same value the
// defaults row of newBoardFile reads back, and no dialog may be asked.
void TestBoardOpen::newBoardHasTodaysDates()
{
    BoardDB board;
    board.pBwin = &m_host;
    QVERIFY(board.InitAppB());
    QCOMPARE(board.pDateC, Clock::now());
    QCOMPARE(board.pDateM, Clock::now());
    QCOMPARE(board.pRIcnt, 1);
    QCOMPARE(board.pPref[47], 12);
    QCOMPARE(board.pBack, 0);
    QVERIFY(m_fix->ui().asked().isEmpty());
}

// Each row names a damage, the start of the one message expected, and text the message must
// contain. An empty reason matches any message, and "（" alone only requires that some bracketed
// cause is given. The "kind" row expects the text put into gDialog[16] followed by "(BDB4)".
void TestBoardOpen::unreadableBoardIsNotOpened_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason"); // the cause given in brackets, if any
    const QString unreadable = QStringLiteral("書類「b.qzb」を読み込めませんでした。");
    QTest::newRow("missing") << "missing" << unreadable << "（書類のファイルが見つかりません";
    QTest::newRow("garbage") << "garbage" << unreadable << "（Quorvane IIの書類の形式ではありません";
    QTest::newRow("truncated") << "truncated" << unreadable << "（";
    QTest::newRow("items cut") << "items" << unreadable << "（書類の「items」の部分を読み取れません";
    QTest::newRow("old board cut") << "old" << unreadable << "";
    QTest::newRow("trigger on member") << "trigger" << unreadable << "（Quorvane IIの書類の形式ではありません";
    QTest::newRow("endless view as member") << "view" << unreadable << "（Quorvane IIの書類の形式ではありません";
    QTest::newRow("card header") << "kind" << "書類の形式が正しくないので、開けません。(BDB4)" << "";
}

void TestBoardOpen::unreadableBoardIsNotOpened()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    // Setting gDialog[16] here makes the "kind" row's expected message known in advance.
    Globals::gDialog[16] = QStringLiteral("書類の形式が正しくないので、開けません。");
    // A second record of 20000 bytes, counted by pRIcnt 2, gives the file and its items member
    // real content for the cuts below to truncate.
    const QString path = m_fix->makeBoard(QStringLiteral("b.qzb"), [](BoardDB &b) {
        b.pRItem.append(record(2010, 5, 6, QByteArray(20000, 'a')));
        b.pRIcnt = 2;
    });
    if (damage == "missing") {
        QFile::remove(path);
    } else if (damage == "garbage" || damage == "truncated") {
        // "garbage" replaces the file with 6000 'x' bytes; "truncated" keeps only its first 4096
        // bytes.
        writeBytes(path, damage == "garbage" ? QByteArray(6000, 'x') : fileBytes(path).left(4096));
    } else if (damage == "trigger" || damage == "view") {
        // A board anyone could hand the user, with SQL of its own in it.
        const char *sql =
            damage == "trigger"
                ? "CREATE TRIGGER t AFTER INSERT ON member BEGIN DELETE FROM member; END;"
                : "ALTER TABLE member RENAME TO kept; CREATE VIEW member(name, data) AS WITH RECURSIVE"
                  " n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT 'header', x'00' FROM n;";
        // The document is opened directly as an SQLite database to add the SQL above. The trigger
        // would empty member on any insert, and the view replaces member with an endlessly
        // recursive one. Either way, opening must fail with the format reason and leave the file's
        // bytes unchanged.
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    } else if (damage == "old") {
        // "old" writes a bare MemberStream as the entire file, with no container around it: a
        // "board:none:none:none" header string, "no" and the number 51. Only the unreadable
        // message is expected, with no particular reason.
        MemberStream old;
        old.writeString("board:none:none:none");
        old.writeString("no");
        old.writeNumber(51);
        writeBytes(path, old.data());
    } else {
        // Covers "items" and "kind". "items" replaces the items member with its first 3000 bytes.
        // "kind" replaces the header member with one whose kind string starts with "card".
        DocContainer doc;
        QVERIFY(doc.open(path, true));
        MemberStream header;
        header.writeString("card:none:none");
        header.writeString("no");
        const QByteArray bytes = damage == "items" ? doc.member("items")->left(3000) : header.data();
        QVERIFY(doc.writeMembers({{damage == "items" ? "items" : "header", bytes}}));
    }
    // Captured after the damage, so the final comparison shows that a failed open neither rewrites
    // nor repairs the file.
    const QByteArray before = fileBytes(path);

    BoardDB board;
    board.pBwin = &m_host;
    board.pIdxPath = path;
    QVERIFY(!board.InitAppB());
    // Exactly one message must be shown: a failing open reports once, not once per failed step.
    QCOMPARE(m_fix->ui().messages().size(), 1);
    QVERIFY2(m_fix->ui().messages().first().startsWith(message), qPrintable(m_fix->ui().messages().first()));
    QVERIFY2(m_fix->ui().messages().first().contains(reason), qPrintable(m_fix->ui().messages().first()));
    // The board still holds one record, so nothing from the file's two-record items member was
    // loaded.
    QCOMPARE(board.pRIcnt, 1);
    QCOMPARE(fileBytes(path), before);
    // A document that is not opened leaves no backup copy behind.
    QVERIFY(QDir(m_fix->backup()).isEmpty());
}

// A new board with no file is saved with save-as false. It must still ask once with the "save"
// dialog, and it takes the queued path. After the save, pDoc, pIdxPath, the window title, the
// host's created list, both changed marks and pDateC must all reflect the new file.
void TestBoardOpen::saveNewBoardThroughDialog()
{
    const QString target = m_fix->docs() + QStringLiteral("日記.qzb");
    m_fix->ui().answerPath(target);
    BoardDB board;
    board.pBwin = &m_host;
    QVERIFY(board.InitAppB());
    BoardFixture::addText(board, 2011, 4, 1, QStringLiteral("桜が咲いた"));
    QVERIFY(board.pChanged);
    QVERIFY(board.SaveBDB(QStringLiteral("名称未設定"), false));
    QCOMPARE(m_fix->ui().asked(), QStringList{"save: 保存"});
    QCOMPARE(board.pDoc, target);
    QCOMPARE(board.pIdxPath, target);
    QCOMPARE(m_host.title, QStringLiteral("日記.qzb"));
    QCOMPARE(m_host.created, QStringList{target});
    QVERIFY(!board.pChanged);
    QVERIFY(!m_host.modifiedMark);
    QCOMPARE(board.pDateC, Clock::now());

    // A second board reads the written file. Index 1 must hold the added text, next to the single
    // record a new board starts with.
    BoardDB read;
    read.pIdxPath = target;
    QVERIFY(read.InitAppBclass(false));
    QCOMPARE(read.pRIcnt, 2);
    QCOMPARE(plainText(read.pRItem[1]), QStringLiteral("桜が咲いた"));
}

// No path is queued with answerPath. The save-as asks once and returns false, and the document,
// the changed flag and the file bytes all stay as they were.
void TestBoardOpen::saveAsCancelledChangesNothing()
{
    const QString path = m_fix->makeBoard(QStringLiteral("a.qzb"));
    BoardDB board;
    openBoard(board, path);
    // Marks the board changed, so the save has work to do and a cancel has something to leave
    // alone.
    board.wChanged(true);
    const QByteArray before = fileBytes(path);
    QVERIFY(!board.SaveBDB(QStringLiteral("a.qzb"), true));
    QCOMPARE(m_fix->ui().asked(), QStringList{"save: 別名で保存"});
    QCOMPARE(board.pDoc, path);
    QVERIFY(board.pChanged);
    QCOMPARE(fileBytes(path), before);
}

// With gPref[67] set to 1, a plain save of a file named without an extension asks nothing. It
// writes "memo.qzb", points both pDoc and pIdxPath at it and removes the old "memo".
void TestBoardOpen::plainSaveAddsExtension()
{
    Globals::gPref[67] = 1;
    const QString path = m_fix->makeBoard(QStringLiteral("memo"));
    BoardDB board;
    openBoard(board, path);
    BoardFixture::addText(board, 2012, 1, 2, QStringLiteral("初詣"));
    QVERIFY(board.SaveBDB(QStringLiteral("memo"), false));
    QVERIFY(m_fix->ui().asked().isEmpty());
    QCOMPARE(board.pDoc, path + QStringLiteral(".qzb"));
    QCOMPARE(board.pIdxPath, board.pDoc);
    QVERIFY(!QFile::exists(path));
    BoardDB read;
    read.pIdxPath = board.pDoc;
    QVERIFY(read.InitAppBclass(false));
    QCOMPARE(read.pRIcnt, 2);
}

// The rows are: save-as into a folder that does not exist, a save over a file that is no longer a
// container, a save after the document's folder was removed, and a close-time SaveBDBrscs over a
// non-container file. Each expects one message that names "f.qzb" and gives the reason in
// brackets.
void TestBoardOpen::failedSaveKeepsChanges_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");
    const QString saving = QStringLiteral("を保存できませんでした。変更はまだ保存されていません。");
    QTest::newRow("save as, no such folder") << "folder" << saving << "保存先のフォルダが見つかりません";
    QTest::newRow("save, file is no board") << "container" << saving << "ボードの書類ではありません";
    QTest::newRow("save, folder removed") << "gone" << saving << "書類のファイルが見つかりません";
    QTest::newRow("close, file is no board") << "close" << "のウインドウの設定を保存できませんでした。"
                                             << "ボードの書類ではありません";
}

void TestBoardOpen::failedSaveKeepsChanges()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    const QString path = m_fix->makeBoard(QStringLiteral("f.qzb"));
    BoardDB board;
    openBoard(board, path);
    BoardFixture::addText(board, 2012, 1, 2, QStringLiteral("消えては困る"));
    // Both changed flags are set, so the checks below show that a failed save clears neither.
    board.pChanged2 = true;
    // "gone" removes the whole folder holding the document. Every row except "folder" instead
    // overwrites the file with plain text.
    if (failure == "gone")
        QVERIFY(QDir(QFileInfo(path).absolutePath()).removeRecursively());
    else if (failure != "folder")
        writeBytes(path, "not a board any more");
    // For "gone", this is "<missing>", so the last check also shows that the failed save did not
    // recreate the file.
    const QByteArray before = fileBytes(path);

    bool saved = false;
    if (failure == "folder") {
        m_fix->ui().answerPath(m_fix->docs() + QStringLiteral("無い/f.qzb"));
        saved = board.SaveBDB(QStringLiteral("f.qzb"), true);
    } else if (failure == "container" || failure == "gone") {
        saved = board.SaveBDB(QStringLiteral("f.qzb"), false);
    } else {
        saved = board.SaveBDBrscs(false);
    }
    // A failed save leaves every piece of state as it was: flags, the window's modified mark and
    // both paths.
    QVERIFY(!saved);
    QVERIFY(board.pChanged);
    QVERIFY(board.pChanged2);
    QVERIFY(m_host.modifiedMark);
    QCOMPARE(board.pDoc, path);
    QCOMPARE(board.pIdxPath, path);
    QCOMPARE(m_fix->ui().messages().size(), 1);
    QVERIFY2(m_fix->ui().messages().first().contains(message), qPrintable(m_fix->ui().messages().first()));
    QVERIFY2(m_fix->ui().messages().first().contains(QStringLiteral("f.qzb")), qPrintable(m_fix->ui().messages().first()));
    QVERIFY2(m_fix->ui().messages().first().contains(QStringLiteral("（") + reason),
             qPrintable(m_fix->ui().messages().first()));
    QCOMPARE(fileBytes(path), before);
}

// A close-time SaveBDBrscs(false) writes window settings such as pPref2[1], but leaves the items
// member and the file's modification time alone. This holds even with the clock moved three days
// forward and an extra record appended straight into pRItem.
void TestBoardOpen::closeTimeSaveKeepsDates()
{
    const QString path = m_fix->makeBoard(QStringLiteral("c.qzb"));
    BoardDB board;
    openBoard(board, path);
    const QDateTime modified = FileMeta::modified(path);
    DocContainer doc;
    QVERIFY(doc.open(path));
    // The items member is copied before the save so it can be compared byte for byte afterwards.
    // The container is closed first, then reopened for the check.
    const QByteArray items = *doc.member("items");
    doc.close();

    Clock::set(Clock::now().addDays(3));
    board.pPref2[1] = 400;
    board.pRItem.append(record(2012, 1, 3, "not saved at close"));
    board.pRIcnt = 2;
    QVERIFY(board.SaveBDBrscs(false));
    QCOMPARE(FileMeta::modified(path), modified);
    QVERIFY(doc.open(path));
    QCOMPARE(*doc.member("items"), items);
    BoardDB read;
    read.pIdxPath = path;
    QVERIFY(read.InitAppBclass(false));
    QCOMPARE(read.pPref2[1], 400);
    // The record appended before closing was never written, so the reread board has only its one
    // record.
    QCOMPARE(read.pRIcnt, 1);
}

// With gPref[5] set to 3, backups go to a folder named after the document inside the fixture's
// backup folder. Opening places a plain copy of the file there and leaves pBack at 0.
void TestBoardOpen::backupGenerationsFollowSaves()
{
    Globals::gPref[5] = 3;
    const QString folder = m_fix->backup() + QStringLiteral("g.qzb/");
    const QString path = m_fix->makeBoard(QStringLiteral("g.qzb"));
    const QByteArray opened = fileBytes(path);

    BoardDB board;
    openBoard(board, path);
    QCOMPARE(board.pBack, 0);
    QCOMPARE(fileBytes(folder + QStringLiteral("g.qzb")), opened);

    // Save: the copy made at opening becomes generation 1, the saved
    // document the new plain copy.
    BoardFixture::addText(board, 2012, 6, 7, QStringLiteral("保存した"));
    QVERIFY(board.SaveBDB(QStringLiteral("g.qzb"), false));
    const QByteArray saved = fileBytes(path);
    QVERIFY(saved != opened);
    // The generation checks below run only after both SaveBDB and SaveBDBrscs(true).
    QVERIFY(board.SaveBDBrscs(true));
    QCOMPARE(fileBytes(folder + QStringLiteral("g.1.qzb")), opened);
    QCOMPARE(fileBytes(folder + QStringLiteral("g.qzb")), saved);

    // Closing unchanged drops the plain copy and keeps the generation.
    QVERIFY(board.SaveBDBrscs(false));
    QVERIFY(!QFile::exists(folder + QStringLiteral("g.qzb")));
    QCOMPARE(fileBytes(folder + QStringLiteral("g.1.qzb")), opened);
}

// The board is written with pPref[9] set to 1. Its header is then replaced with an older
// "board:pass:none" header that holds the password as plain text.
void TestBoardOpen::plainPasswordIsUpgraded()
{
    const QString path = m_fix->makeBoard(QStringLiteral("p.qzb"), [](BoardDB &b) { b.pPref[9] = 1; });
    {
        // An older document keeps its password in the clear.
        DocContainer doc;
        QVERIFY(doc.open(path, true));
        MemberStream header;
        header.writeString("board:pass:none");
        header.writeString("Tsuki");
        QVERIFY(doc.writeMembers({{"header", header.data()}}));
    }
    BoardDB board;
    openBoard(board, path);
    // Opening exposes the stored plain password unchanged in pPass.
    QCOMPARE(board.pPass, QStringLiteral("Tsuki"));

    // With gPref[19] set to 1 and gPrefS[9] holding the same password, a save replaces pPass with
    // a verifier. The lowercase "tsuki" must match it and a different word must not.
    Globals::gPref[19] = 1;
    Globals::gPrefS[9] = QStringLiteral("Tsuki");
    QVERIFY(board.SaveBDB(QStringLiteral("p.qzb"), false));
    BoardDB read;
    read.pIdxPath = path;
    QVERIFY(read.InitAppBclass(false));
    QVERIFY(PasswordVerifier::isVerifier(read.pPass));
    QVERIFY(PasswordVerifier::matches(QStringLiteral("tsuki"), read.pPass));
    QVERIFY(!PasswordVerifier::matches(QStringLiteral("Mizu"), read.pPass));
}

void TestBoardOpen::newBoardFile_data()
{
    QTest::addColumn<bool>("fromTemplate");
    QTest::newRow("defaults") << false;
    QTest::newRow("template") << true;
}

// With gPref[67] set to 1, GenBoardFile is given a path without an extension and must create the
// ".qzb" file. The template row builds a template with its own settings, one holiday and one
// record, and the template must stay byte-identical.
void TestBoardOpen::newBoardFile()
{
    QFETCH(bool, fromTemplate);
    Globals::gPref[67] = 1;
    QString templatePath;
    if (fromTemplate) {
        templatePath = m_fix->makeBoard(QStringLiteral("ひな形.qzb"), [](BoardDB &b) {
            b.pPref[47] = 18;
            b.pPrefS[0] = QStringLiteral("明朝");
            b.pHmax = 1;
            b.pHday = {{QStringLiteral("創立記念日"), QStringLiteral("5月1日"), QStringLiteral("0501000000")}};
            BoardFixture::addText(b, 2010, 1, 1, QStringLiteral("ひな形の記録"));
        });
    }
    // In the defaults row templatePath is empty, so this holds "<missing>". It is only compared in
    // the template row.
    const QByteArray templateBytes = fileBytes(templatePath);

    BoardDB generator;
    QVERIFY(generator.GenBoardFile(m_fix->docs() + QStringLiteral("新しいボード"), templatePath));
    const QString file = m_fix->docs() + QStringLiteral("新しいボード.qzb");
    QCOMPARE(generator.pDoc, file);
    if (fromTemplate)
        QCOMPARE(fileBytes(templatePath), templateBytes);

    BoardDB read;
    read.pIdxPath = file;
    QVERIFY(read.InitAppBclass(false));
    // The settings come from the template when there is one, otherwise from the defaults 12,
    // "osaka" and 0. pPref3[3] reads 200 in both rows.
    QCOMPARE(read.pPref[47], fromTemplate ? 18 : 12);
    QCOMPARE(read.pPrefS[0], fromTemplate ? QStringLiteral("明朝") : QStringLiteral("osaka"));
    QCOMPARE(read.pHmax, fromTemplate ? 1 : 0);
    QCOMPARE(read.pPref3[3], 200);
    // No record of the template is taken over, nor a link to one.
    QCOMPARE(read.pRIcnt, 1);
    QCOMPARE(read.pCflg, DayMap());
}

// QTEST_MAIN creates the application object and runs every private slot of TestBoardOpen in order.
QTEST_MAIN(TestBoardOpen)
#include "tst_boardopen.moc"
