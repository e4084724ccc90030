/*
 * Drives NaviOps, the navigator's file commands, against the fixture's documents folder.
 * ScriptedUi records each message and question and supplies the answers queued by answerCaution.
 * Each test builds a NaviOps through ops(), passing the documents, backup and unused folders and a
 * predicate that says whether a path is open. Fault hooks (InjectedFault, FailingSync, FaultPoint)
 * make chosen steps fail or stop the run. The tests then check that the folder tree, the trash and
 * the card transfer journal are left whole, and that the user is told what happened.
 */
#include "navigator/NaviOps.h"

#include "card/CardDB.h"
#include "card/CardTransferJournal.h"
#include "FailingSync.h"
#include "InjectedFault.h"
#include "NaviFixture.h"
#include "ScriptedUi.h"
#include "platform/FaultPoint.h"
#include "platform/FileMeta.h"
#include "platform/FileOps.h"

#include <QtTest>

// The navigator's file commands and their refusals, without a window.
class TestNaviOps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void create_data();
    void create();
    void createdDocumentsAreDocuments();
    void rename_data();
    void rename();
    void renameOnlyDocuments_data();
    void renameOnlyDocuments();
    void renameCarriesOwnBackups();
    void renameInsideBackupFolderSaysNothingOfBackups();
    void remove_data();
    void remove();
    void removeTakesOnlyOwnBackups();
    void duplicate_data();
    void duplicate();
    void paste_data();
    void paste();
    void move_data();
    void move();
    void removeWithoutDataFolder();
    void removeWhenTrashFails_data();
    void removeWhenTrashFails();
    void removedBackupsFollowIntoTrash();
    void commandNotKeptIsUndone_data();
    void commandNotKeptIsUndone();
    void killedCommandLeavesItemsWhole_data();
    void killedCommandLeavesItemsWhole();
    void waitingCardsFollowAMove_data();
    void waitingCardsFollowAMove();
    void waitingCardsFollowAnotherSpelling_data();
    void waitingCardsFollowAnotherSpelling();
    void moveNotRecordedIsNotMade();
    void deletedDocumentsCardsAreTold_data();
    void deletedDocumentsCardsAreTold();
    void strandedInTrashIsToldNotAsked();
    void commandNotUndoneIsTold_data();
    void commandNotUndoneIsTold();
    void moveToAnotherDriveIsToldAsItStands_data();
    void moveToAnotherDriveIsToldAsItStands();

private:
    // ops copies m_open at the time of the call, so m_open must be filled before the NaviOps is
    // built. Later changes reach only NaviOps objects built afterwards.
    NaviOps ops() const;
    // Runs a file command of commandNotKeptIsUndone on 日記.qzb or 旅行/.
    std::optional<QString> run(const QString &command) const;
    // What the command makes: the new path of the item, or its copy.
    QString made(const QString &command) const;
    // This is the per-user trash at the default data location below the scratch home, where the
    // trash tests look for items and their info entries.
    QString trash() const { return m_fixture->home.path() + QStringLiteral(".local/share/Trash/"); }
    // Every item below the documents folder, hidden ones too.
    QStringList allItems() const;
    // Fills the command, point and part columns shared by commandNotKeptIsUndone and
    // killedCommandLeavesItemsWhole, so both tests cover the same steps.
    static void addCommandSteps();
    QString path(const QString &relative) const { return m_fixture->docs + relative; }
    // Saves the card document at document with its card 「会議」 of 4 March
    // 2010 finished, in a run killed before its quit: the card waits in the
    // journal, as the next start finds it.
    void saveWaitingCard(const QString &document) const;

    std::unique_ptr<NaviFixture> m_fixture;
    std::unique_ptr<ScriptedUi> m_ui;
    // Paths that the predicate handed to NaviOps by ops() reports as open; init clears the list.
    QStringList m_open;
};

namespace {

// Japanese names of 255 and 256 bytes (three bytes a Japanese character).
const QString k255 = QString(83, QChar(0x65E5)) + QStringLiteral("ab.qzb");
// Worked out: 83 characters at 3 bytes each make 249 bytes. Adding the 6 bytes of ab.qzb gives
// 255, and the 7 bytes of abc.qzb give 256, one byte past the length the rename rows accept.
const QString k256 = QString(83, QChar(0x65E5)) + QStringLiteral("abc.qzb");
// The refusal shown for an open document, expected verbatim in several rows.
const QString kOpenText = QStringLiteral("書類がオープン中です。書類を閉じてから処理を行って下さい。");

} // namespace

void TestNaviOps::init()
{
    m_fixture = std::make_unique<NaviFixture>();
    m_ui = std::make_unique<ScriptedUi>();
    m_open.clear();
    // Deletion is allowed below the documents folder for the duration of the test; cleanup empties
    // the list again.
    FileOps::setDeletableRoots({m_fixture->docs});
    // encodeName follows the locale's encoding. These checks stop the byte-length rows from
    // running on a wrong premise.
    QCOMPARE(QFile::encodeName(k255).size(), 255);
    QCOMPARE(QFile::encodeName(k256).size(), 256);
}

void TestNaviOps::cleanup()
{
    FileOps::setDeletableRoots({});
    m_ui.reset();
    m_fixture.reset();
}

NaviOps TestNaviOps::ops() const
{
    const QStringList open = m_open;
    // The predicate captures the copied list by value, so the NaviOps does not depend on this test
    // object's member after it is built.
    return NaviOps({m_fixture->docs, m_fixture->backup, m_fixture->unused},
                   [open](const QString &path) { return open.contains(path); });
}

void TestNaviOps::create_data()
{
    QTest::addColumn<bool>("board");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("made");    // relative, empty when refused
    QTest::addColumn<QString>("message"); // start of the refusal
    QTest::newRow("board") << true << QString() << QStringLiteral("新しい日記.qzb")
                           << QStringLiteral("新しい日記.qzb") << QString();
    QTest::newRow("card in folder") << false << QStringLiteral("旅行/") << QStringLiteral("予定")
                                    << QStringLiteral("旅行/予定") << QString();
    QTest::newRow("name taken") << true << QString() << QStringLiteral("日記.qzb") << QString()
                                << QStringLiteral("同じ名前のファイルが既に存在します");
    QTest::newRow("folder name taken") << false << QString() << QStringLiteral("旅行") << QString()
                                       << QStringLiteral("同じ名前のファイルが既に存在します");
    QTest::newRow("empty") << true << QString() << QString() << QString() << QStringLiteral("この名前は使えません");
    QTest::newRow("dot dot") << true << QString() << QStringLiteral("..") << QString()
                             << QStringLiteral("この名前は使えません");
    QTest::newRow("slash") << true << QString() << QStringLiteral("旅行/x.qzb") << QString()
                           << QStringLiteral("この名前は使えません");
    QTest::newRow("256 bytes") << true << QString() << k256 << QString() << QStringLiteral("この名前は使えません");
    QTest::newRow("line break") << true << QString() << QStringLiteral("日記\n2026.qzb") << QString()
                                << QStringLiteral("この名前は使えません。改行やタブなどの制御文字");
    QTest::newRow("tab") << false << QString() << QStringLiteral("予定\t") << QString()
                         << QStringLiteral("この名前は使えません。改行やタブなどの制御文字");
    QTest::newRow("hidden") << true << QString() << QStringLiteral(".日記.qzb") << QString()
                            << QStringLiteral("この名前は使えません。「.」で始まる名前");
    QTest::newRow("outside") << true << QStringLiteral("../") << QStringLiteral("外.qzb") << QString()
                             << QStringLiteral("書類フォルダの外");
}

void TestNaviOps::create()
{
    QFETCH(bool, board);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, made);
    QFETCH(QString, message);
    // The type of the existing board is read before the command, so a refused create can be shown
    // not to have overwritten it.
    const QByteArray before = FileMeta::macType(path(QStringLiteral("日記.qzb")));
    const auto result = ops().create(board ? NaviOps::DocKind::Board : NaviOps::DocKind::Card, path(folder), name);
    // A refused create returns no value, which value_or turns into an empty string to match the
    // empty made column.
    QCOMPARE(result.value_or(QString()), made.isEmpty() ? QString() : path(made));
    if (message.isEmpty()) {
        QVERIFY(m_ui->messages().isEmpty());
        // A made document has content, not just a name.
        QVERIFY(QFileInfo(path(made)).size() > 0);
    } else {
        // Exactly one message is expected. contains is used rather than equality because the rows
        // give only part of each refusal.
        QCOMPARE(m_ui->messages().size(), 1);
        QVERIFY2(m_ui->messages().first().contains(message), qPrintable(m_ui->messages().first()));
    }
    // What held the name is untouched.
    QCOMPARE(FileMeta::macType(path(QStringLiteral("日記.qzb"))), before);
    QVERIFY(QFileInfo(path(QStringLiteral("旅行"))).isDir());
}

void TestNaviOps::createdDocumentsAreDocuments()
{
    // While gPref[67] is 1, create returns the name with the kind's extension appended: 二〇二六年
    // becomes 二〇二六年.qzb and 名簿 becomes 名簿.qzc. The setting is reset right away, so later creates
    // keep names as typed.
    Globals::gPref[67] = 1;
    const auto board = ops().create(NaviOps::DocKind::Board, m_fixture->docs, QStringLiteral("二〇二六年"));
    const auto cards = ops().create(NaviOps::DocKind::Card, m_fixture->docs, QStringLiteral("名簿"));
    Globals::gPref[67] = 0;
    // The writer appended the extension; the result names the file as it is now.
    QCOMPARE(board.value_or(QString()), path(QStringLiteral("二〇二六年.qzb")));
    QCOMPARE(cards.value_or(QString()), path(QStringLiteral("名簿.qzc")));
    // The files carry the board and card type codes that FileMeta::macType reads back.
    QCOMPARE(FileMeta::macType(*board), QByteArray("Brd3"));
    QCOMPARE(FileMeta::macType(*cards), QByteArray("Crd3"));
    // A name whose extended form is taken is refused before anything is written.
    m_fixture->write(QStringLiteral("重複.qzb"), "keep");
    Globals::gPref[67] = 1;
    // 重複 would become 重複.qzb, which already exists, so create refuses, and nothing named 重複 is
    // left behind.
    QVERIFY(!ops().create(NaviOps::DocKind::Board, m_fixture->docs, QStringLiteral("重複")));
    Globals::gPref[67] = 0;
    QVERIFY(!m_fixture->exists(QStringLiteral("重複")));
}

void TestNaviOps::rename_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("message"); // empty: renamed
    QTest::newRow("board") << QStringLiteral("日記.qzb") << QStringLiteral("日誌.qzb") << false << QString();
    // Renaming to the same name succeeds silently and returns the same path.
    QTest::newRow("same name") << QStringLiteral("日記.qzb") << QStringLiteral("日記.qzb") << false << QString();
    QTest::newRow("255 bytes") << QStringLiteral("住所録.qzc") << k255 << false << QString();
    QTest::newRow("256 bytes") << QStringLiteral("住所録.qzc") << k256 << false
                               << QStringLiteral("この名前は使えません");
    QTest::newRow("line break") << QStringLiteral("日記.qzb") << QStringLiteral("日\r記.qzb") << false
                                << QStringLiteral("この名前は使えません。改行やタブなどの制御文字");
    QTest::newRow("hidden") << QStringLiteral("日記.qzb") << QStringLiteral(".日記.qzb") << false
                            << QStringLiteral("この名前は使えません。「.」で始まる名前");
    QTest::newRow("file clash") << QStringLiteral("日記.qzb") << QStringLiteral("住所録.qzc") << false
                                << QStringLiteral("同じ名前の書類またはフォルダ");
    QTest::newRow("folder clash") << QStringLiteral("日記.qzb") << QStringLiteral("旅行") << false
                                  << QStringLiteral("同じ名前の書類またはフォルダ");
    QTest::newRow("open document") << QStringLiteral("日記.qzb") << QStringLiteral("日誌.qzb") << true << kOpenText;
    // An open document is refused for being open even when the new name also clashes, so the open
    // check comes before the clash check.
    QTest::newRow("open and clash") << QStringLiteral("日記.qzb") << QStringLiteral("住所録.qzc") << true
                                    << kOpenText;
}

void TestNaviOps::rename()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, open);
    QFETCH(QString, message);
    if (open)
        m_open << path(from);
    // The listing of the documents folder before the command, used to show that a refusal moves
    // and adds nothing.
    const QStringList before = QDir(m_fixture->docs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const auto result = ops().rename(path(from), to);
    if (message.isEmpty()) {
        QCOMPARE(result.value_or(QString()), path(to));
        QVERIFY(m_fixture->exists(to));
        QVERIFY(m_ui->messages().isEmpty());
        return;
    }
    QVERIFY(!result);
    QCOMPARE(m_ui->messages().size(), 1);
    // startsWith is used because the rows give only the start of each message.
    QVERIFY2(m_ui->messages().first().startsWith(message), qPrintable(m_ui->messages().first()));
    QCOMPARE(QDir(m_fixture->docs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QFileInfo(path(QStringLiteral("旅行"))).isDir());
    // A clash with the folder 旅行 must not replace it or move anything into it: its deepest file is
    // still there.
    QVERIFY(QFileInfo(path(QStringLiteral("旅行/写真/地図.qzc"))).isFile());
}

void TestNaviOps::renameOnlyDocuments_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("kind"); // -1 refused
    QTest::newRow("board") << QStringLiteral("日記.qzb") << int(NaviOps::DocKind::Board);
    QTest::newRow("card") << QStringLiteral("旅行/写真/地図.qzc") << int(NaviOps::DocKind::Card);
    QTest::newRow("text") << QStringLiteral("メモ.txt") << -1;
    QTest::newRow("folder") << QStringLiteral("旅行/") << -1;
    QTest::newRow("gone") << QStringLiteral("消えた.txt") << -1;
}

void TestNaviOps::renameOnlyDocuments()
{
    QFETCH(QString, item);
    QFETCH(int, kind);
    // renameKind decides whether an item may be renamed. A board or card gives its kind; anything
    // else, a missing file included, gives no value and exactly one message.
    const auto result = ops().renameKind(path(item));
    QCOMPARE(result ? int(*result) : -1, kind);
    QCOMPARE(m_ui->messages(), kind < 0 ? QStringList{QStringLiteral("ボードまたはカードではないので、変更できません。")}
                                        : QStringList());
}

void TestNaviOps::renameCarriesOwnBackups()
{
    m_fixture->write(QStringLiteral("バックアップ/日誌.qzb/日誌.qzb"), "other");
    // The backups of another document hold the new name's folder: they stay as they are.
    QVERIFY(ops().rename(path(QStringLiteral("日記.qzb")), QStringLiteral("日誌.qzb")));
    // Despite that clash the rename succeeds, and the document's old backup folder stays under the
    // old name.
    QVERIFY(m_fixture->exists(QStringLiteral("バックアップ/日記.qzb/日記.qzb")));
    QVERIFY(m_fixture->exists(QStringLiteral("バックアップ/日誌.qzb/日誌.qzb")));
    // Without a clash the document's own backups follow its new name.
    QVERIFY(ops().rename(path(QStringLiteral("日誌.qzb")), QStringLiteral("手帳.qzb")));
    // Without a clash, the backup folder is renamed along with the document.
    QVERIFY(m_fixture->exists(QStringLiteral("バックアップ/手帳.qzb")));
    QVERIFY(!m_fixture->exists(QStringLiteral("バックアップ/日誌.qzb")));
}

void TestNaviOps::renameInsideBackupFolderSaysNothingOfBackups()
{
    const QStringList before = QDir(m_fixture->backup).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // A file inside the backup folder is renamed like any other item: the returned path is beside
    // the old one, no message is shown, and no backup folder is made for it.
    const auto result = ops().rename(path(QStringLiteral("バックアップ/日記.qzb/日記.qzb")), QStringLiteral("控え.qzb"));
    QCOMPARE(result.value_or(QString()), path(QStringLiteral("バックアップ/日記.qzb/控え.qzb")));
    QVERIFY(m_fixture->exists(QStringLiteral("バックアップ/日記.qzb/控え.qzb")));
    QCOMPARE(m_ui->messages(), QStringList());
    // No backup folder is made or renamed for it.
    QCOMPARE(QDir(m_fixture->backup).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(!m_fixture->exists(QStringLiteral("バックアップ/バックアップ")));
}

void TestNaviOps::remove_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QStringList>("asked");
    // ScriptedUi records each question as "caution: " followed by its text, and the asked column
    // must match these in order. An answer of 2 confirms and 1 cancels.
    const QString confirm = QStringLiteral("caution: 「%1」\n本当に削除しますか？");
    QTest::newRow("confirmed") << QStringLiteral("旅行/京都.qzb") << 2 << false << true
                               << QStringList{confirm.arg(QStringLiteral("京都.qzb"))};
    QTest::newRow("cancelled") << QStringLiteral("日記.qzb") << 1 << false << false
                               << QStringList{confirm.arg(QStringLiteral("日記.qzb"))};
    // For an open document the confirmation comes first and the refusal follows as a second
    // caution, so openness is checked only after the user agrees.
    QTest::newRow("open") << QStringLiteral("日記.qzb") << 2 << true << false
                          << QStringList{confirm.arg(QStringLiteral("日記.qzb")), QStringLiteral("caution: ") + kOpenText};
    QTest::newRow("text file") << QStringLiteral("メモ.txt") << 2 << false << true
                               << QStringList{confirm.arg(QStringLiteral("メモ.txt"))};
    // A folder, and each of the three special folders, is refused without any question and stays
    // on disk.
    QTest::newRow("folder") << QStringLiteral("旅行/") << 2 << false << false << QStringList();
    QTest::newRow("documents folder") << QString() << 2 << false << false << QStringList();
    QTest::newRow("backup folder") << QStringLiteral("バックアップ/") << 2 << false << false << QStringList();
    QTest::newRow("unused folder") << QStringLiteral("未使用") << 2 << false << false << QStringList();
}

void TestNaviOps::remove()
{
    QFETCH(QString, item);
    QFETCH(int, answer);
    QFETCH(bool, open);
    QFETCH(bool, gone);
    QFETCH(QStringList, asked);
    m_ui->answerCaution(answer);
    if (open)
        m_open << path(item);
    // remove returns whether the item is gone, and that must match the disk.
    QCOMPARE(ops().remove(path(item)), gone);
    QCOMPARE(m_ui->asked(), asked);
    QCOMPARE(!QFileInfo::exists(path(item)), gone);
    // Items the command did not target survive in every row, including the contents of the backup
    // and unused folders.
    QVERIFY(m_fixture->exists(QStringLiteral("旅行/写真/地図.qzc")));
    QVERIFY(m_fixture->exists(QStringLiteral("バックアップ/日記.qzb/日記.qzb")));
    QVERIFY(m_fixture->exists(QStringLiteral("未使用/済み.qzc")));
}

void TestNaviOps::removeTakesOnlyOwnBackups()
{
    // While gPref[16] is 1, removing a document also removes its backup folder, whose path below
    // バックアップ/ mirrors the document's own path.
    m_fixture->write(QStringLiteral("バックアップ/旅行/京都.qzb/京都.qzb"), "backup");
    m_fixture->write(QStringLiteral("旅行ノート"), "x");
    m_fixture->write(QStringLiteral("バックアップ/旅行ノート/旅行ノート"), "backup");
    Globals::gPref[16] = 1;
    // Three answers are queued for the three removals below, each of which asks once.
    m_ui->answerCaution(2).answerCaution(2).answerCaution(2);
    QVERIFY(ops().remove(path(QStringLiteral("旅行/京都.qzb"))));
    QVERIFY(!m_fixture->exists(QStringLiteral("バックアップ/旅行/京都.qzb")));
    // Only the document's own backup folder goes; the parent folder that mirrors 旅行 stays.
    QVERIFY(m_fixture->exists(QStringLiteral("バックアップ/旅行")));
    QVERIFY(ops().remove(path(QStringLiteral("日記.qzb"))));
    QVERIFY(!m_fixture->exists(QStringLiteral("バックアップ/日記.qzb")));
    // A document named like a folder of backups leaves that folder alone.
    m_fixture->write(QStringLiteral("バックアップ/旅行ノート/子/子"), "other");
    QVERIFY(ops().remove(path(QStringLiteral("旅行ノート"))));
    QVERIFY(m_fixture->exists(QStringLiteral("バックアップ/旅行ノート/子/子")));
    Globals::gPref[16] = 0;
    // The backup folder itself stays.
    QVERIFY(m_fixture->exists(QStringLiteral("バックアップ")));
}

void TestNaviOps::duplicate_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QString>("message");
    // A second duplicate of the same board finds the first copy's name taken and numbers its copy
    // 2.
    QTest::newRow("board twice") << QStringLiteral("日記.qzb")
                                 << QStringList{QStringLiteral("日記 のコピー.qzb"), QStringLiteral("日記 のコピー 2.qzb")}
                                 << QString();
    QTest::newRow("folder") << QStringLiteral("旅行/") << QStringList{QStringLiteral("旅行 のコピー/写真/地図.qzc")}
                            << QString();
    // The copy's name would add " のコピー", 13 more bytes, to the 255-byte name, making 268 bytes, so
    // duplicating fails with a message.
    QTest::newRow("255 bytes") << k255 << QStringList() << QStringLiteral("ファイルの複製に失敗しました。");
    QTest::newRow("documents folder") << QString() << QStringList()
                                      << QStringLiteral("書類フォルダ、バックアップフォルダ、未使用フォルダ");
    QTest::newRow("backup folder") << QStringLiteral("バックアップ/") << QStringList()
                                   << QStringLiteral("書類フォルダ、バックアップフォルダ、未使用フォルダ");
}

void TestNaviOps::duplicate()
{
    QFETCH(QString, item);
    QFETCH(QStringList, made);
    QFETCH(QString, message);
    // The 255-byte file is written for every row because the 255 bytes row duplicates it.
    m_fixture->write(k255, "x");
    // A refused row still runs the command once; a row that expects copies runs it once per
    // expected copy.
    const int times = qMax(1, int(made.size()));
    for (int i = 0; i < times; ++i) {
        const auto result = ops().duplicate(path(item));
        QCOMPARE(result.has_value(), !made.isEmpty());
    }
    for (const QString &copy : made)
        QVERIFY2(m_fixture->exists(copy), qPrintable(copy));
    if (!message.isEmpty()) {
        QCOMPARE(m_ui->messages().size(), 1);
        QVERIFY(m_ui->messages().first().startsWith(message));
    }
    // Duplicating the documents folder must not leave a copy beside it in the home.
    QVERIFY(!QFileInfo::exists(m_fixture->home.path() + QStringLiteral("Documents のコピー")));
}

void TestNaviOps::paste_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("message");
    QTest::newRow("into other folder") << QStringLiteral("日記.qzb") << QStringLiteral("旅行/")
                                       << QStringLiteral("旅行/日記.qzb") << QString();
    // Pasting into the source's own folder cannot keep the source's name, so the copy takes the
    // duplicate name.
    QTest::newRow("into own folder") << QStringLiteral("日記.qzb") << QString()
                                     << QStringLiteral("日記 のコピー.qzb") << QString();
    QTest::newRow("folder source") << QStringLiteral("旅行/") << QStringLiteral("別の場所/") << QString()
                                   << QStringLiteral("ファイル以外はコピーできません。");
    QTest::newRow("outside") << QStringLiteral("日記.qzb") << QStringLiteral("../") << QString()
                             << QStringLiteral("書類フォルダの外");
}

void TestNaviOps::paste()
{
    QFETCH(QString, source);
    QFETCH(QString, folder);
    QFETCH(QString, made);
    QFETCH(QString, message);
    const auto result = ops().paste(path(source), path(folder));
    QCOMPARE(result.value_or(QString()), made.isEmpty() ? QString() : path(made));
    QCOMPARE(m_ui->messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY(m_ui->messages().first().startsWith(message));
    // Pasting copies, so the source stays in every row.
    QVERIFY(m_fixture->exists(source));
}

void TestNaviOps::move_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("message");
    QTest::newRow("board into folder") << QStringLiteral("日記.qzb") << QStringLiteral("旅行/") << QString()
                                       << QStringLiteral("旅行/日記.qzb") << QString();
    QTest::newRow("folder into folder") << QStringLiteral("旅行/写真/") << QStringLiteral("別の場所/") << QString()
                                        << QStringLiteral("別の場所/写真/") << QString();
    // Moving a folder into itself, or into a folder below it, is refused.
    QTest::newRow("into itself") << QStringLiteral("旅行/") << QStringLiteral("旅行/") << QString() << QString()
                                 << QStringLiteral("フォルダをそれ自身");
    QTest::newRow("into descendant") << QStringLiteral("旅行/") << QStringLiteral("旅行/写真/") << QString()
                                     << QString() << QStringLiteral("フォルダをそれ自身");
    QTest::newRow("backup folder") << QStringLiteral("バックアップ/") << QStringLiteral("旅行/") << QString()
                                   << QString() << QStringLiteral("書類フォルダ、バックアップフォルダ");
    QTest::newRow("documents folder") << QString() << QStringLiteral("旅行/") << QString() << QString()
                                      << QStringLiteral("書類フォルダ、バックアップフォルダ");
    QTest::newRow("open document") << QStringLiteral("日記.qzb") << QStringLiteral("旅行/")
                                   << QStringLiteral("日記.qzb") << QString() << kOpenText;
    QTest::newRow("folder holding open document")
        << QStringLiteral("旅行/") << QStringLiteral("別の場所/") << QStringLiteral("旅行/写真/地図.qzc") << QString()
        << kOpenText;
    // The empty folder column is the documents folder, where a 日記.qzb already exists.
    QTest::newRow("name taken") << QStringLiteral("バックアップ/日記.qzb/日記.qzb") << QString() << QString()
                                << QString() << QStringLiteral("移動先に同じ名前");
    // Moving an item into the folder that already holds it is refused with a message naming that
    // folder.
    QTest::newRow("already there") << QStringLiteral("旅行/京都.qzb") << QStringLiteral("旅行/") << QString()
                                   << QString()
                                   << QStringLiteral("「京都.qzb」はすでにフォルダ「旅行」の中にあるので、移動しません。");
    QTest::newRow("outside") << QStringLiteral("日記.qzb") << QStringLiteral("../") << QString() << QString()
                             << QStringLiteral("書類フォルダの外");
    // リンク leads to 旅行/.
    QTest::newRow("into descendant through a link") << QStringLiteral("旅行/") << QStringLiteral("リンク/写真/")
                                                    << QString() << QString() << QStringLiteral("フォルダをそれ自身");
    // Through the link, 旅行/ and リンク/ are one folder, so both link rows are refused like their
    // plain forms, and the messages name the folder as it was given, リンク.
    QTest::newRow("already there through a link")
        << QStringLiteral("旅行/京都.qzb") << QStringLiteral("リンク/") << QString() << QString()
        << QStringLiteral("「京都.qzb」はすでにフォルダ「リンク」の中にあるので、移動しません。");
    // The link itself may move into the folder it leads to. Its new path ends with a slash because
    // it leads to a folder.
    QTest::newRow("link into the folder it leads to")
        << QStringLiteral("リンク") << QStringLiteral("旅行/写真/") << QString() << QStringLiteral("旅行/写真/リンク/")
        << QString();
}

void TestNaviOps::move()
{
    QFETCH(QString, source);
    QFETCH(QString, folder);
    QFETCH(QString, open);
    QFETCH(QString, made);
    QFETCH(QString, message);
    if (!open.isEmpty())
        m_open << path(open);
    // Every row gets リンク, leading to 旅行, which the link rows rely on.
    QVERIFY(QFile::link(path(QStringLiteral("旅行")), path(QStringLiteral("リンク"))));
    const auto result = ops().move(path(source), path(folder));
    QCOMPARE(result.value_or(QString()), made.isEmpty() ? QString() : path(made));
    // When a path is expected, it must exist.
    QCOMPARE(!made.isEmpty() && m_fixture->exists(made), !made.isEmpty());
    // A successful move leaves no source behind; a refused one leaves the source where it was.
    QCOMPARE(m_fixture->exists(source), made.isEmpty());
    QCOMPARE(m_ui->messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(m_ui->messages().first().startsWith(message), qPrintable(m_ui->messages().first()));
    // 日記.qzb is gone only in the row that moves it.
    QVERIFY(m_fixture->exists(QStringLiteral("日記.qzb")) || made == QStringLiteral("旅行/日記.qzb"));
}

void TestNaviOps::removeWithoutDataFolder()
{
    // No data folder yet, as on a fresh account; the program started elsewhere.
    const QString data = m_fixture->home.path() + QStringLiteral("新しいデータ");
    // XDG_DATA_HOME names a folder that does not exist yet, so the trash must be created there.
    // The current folder is also changed so that any relative path would show up in 起動した場所.
    qputenv("XDG_DATA_HOME", data.toUtf8());
    const QString started = m_fixture->home.makeFolder(QStringLiteral("起動した場所"));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(started));
    // Ui::Main confirms the removal.
    m_ui->answerCaution(Ui::Main);
    const bool removed = ops().remove(path(QStringLiteral("日記.qzb")));
    // The current folder is restored before any check can end the test early.
    QDir::setCurrent(before);
    QVERIFY(removed);
    // The trash gets both the item under files and its .trashinfo under info.
    QVERIFY(QFileInfo::exists(data + QStringLiteral("/Trash/files/日記.qzb")));
    QVERIFY(QFileInfo::exists(data + QStringLiteral("/Trash/info/日記.qzb.trashinfo")));
    QCOMPARE(QDir(started).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestNaviOps::removeWhenTrashFails_data()
{
    QTest::addColumn<QString>("point"); // empty: every file sync fails
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("gone");
    // Each failing step runs twice: Cancel at the second question keeps the file, and Main deletes
    // it for good.
    for (const auto &[answer, gone] : {std::pair{int(Ui::Cancel), false}, std::pair{int(Ui::Main), true}}) {
        const char *what = gone ? ", deleted for good" : ", kept";
        // A fault point names a step and a path part: writing the info file, moving the item, or
        // syncing the trash's files folder. An empty point makes every file sync fail instead.
        QTest::addRow("info cannot be written%s", what) << QStringLiteral("write") << QStringLiteral("Trash/info/")
                                                         << answer << gone;
        QTest::addRow("info cannot be synced%s", what) << QString() << QString() << answer << gone;
        QTest::addRow("cannot be moved%s", what) << QStringLiteral("rename") << QStringLiteral("日記.qzb") << answer
                                                  << gone;
        QTest::addRow("trash cannot be synced%s", what) << QStringLiteral("folder sync")
                                                         << QStringLiteral("Trash/files/") << answer << gone;
    }
}

void TestNaviOps::removeWhenTrashFails()
{
    QFETCH(QString, point);
    QFETCH(QString, part);
    QFETCH(int, answer);
    QFETCH(bool, gone);
    m_fixture->write(QStringLiteral("日記.qzb"), "diary");
    // The first answer confirms the removal; the second answers the question asked when the move
    // into the trash fails.
    m_ui->answerCaution(Ui::Main).answerCaution(answer);
    {
        std::optional<InjectedFault> fault;
        std::optional<FailingSync> failing;
        if (point.isEmpty())
            failing.emplace();
        else
            fault.emplace(point, part);
        QCOMPARE(ops().remove(path(QStringLiteral("日記.qzb"))), gone);
    }
    // Every row asks the same two questions; only the answer decides the outcome.
    QCOMPARE(m_ui->asked(), (QStringList{QStringLiteral("caution: 「日記.qzb」\n本当に削除しますか？"),
                                         QStringLiteral("caution: 「日記.qzb」をゴミ箱に移せませんでした。"
                                                        "完全に削除しますか？")}));
    QCOMPARE(m_fixture->exists(QStringLiteral("日記.qzb")), !gone);
    // A kept file still holds its original bytes.
    if (!gone) {
        QFile kept(path(QStringLiteral("日記.qzb")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("diary"));
    }
    // Nothing half-made in the trash: no item without its info, no info without its item.
    QCOMPARE(QDir(trash() + QStringLiteral("files")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(QDir(trash() + QStringLiteral("info")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
}

void TestNaviOps::removedBackupsFollowIntoTrash()
{
    m_fixture->write(QStringLiteral("バックアップ/日記.qzb/日記.qzb.1"), "older");
    Globals::gPref[16] = 1;
    m_ui->answerCaution(Ui::Main);
    const bool removed = ops().remove(path(QStringLiteral("日記.qzb")));
    Globals::gPref[16] = 0;
    QVERIFY(removed);
    QVERIFY(!m_fixture->exists(QStringLiteral("バックアップ/日記.qzb")));
    // The document and its backup folder both go to the trash.
    QVERIFY(QFileInfo(trash() + QStringLiteral("files/日記.qzb")).isFile());
    // The backups' folder bears the document's name too: the trash numbers it.
    QVERIFY(QFileInfo(trash() + QStringLiteral("files/日記.2.qzb/日記.qzb.1")).isFile());
    QVERIFY(QFileInfo(trash() + QStringLiteral("info/日記.2.qzb.trashinfo")).isFile());
    QCOMPARE(m_ui->messages().size(), 1);
}

std::optional<QString> TestNaviOps::run(const QString &command) const
{
    NaviOps op = ops();
    if (command == QStringLiteral("rename"))
        return op.rename(path(QStringLiteral("日記.qzb")), QStringLiteral("日誌.qzb"));
    if (command == QStringLiteral("move"))
        return op.move(path(QStringLiteral("日記.qzb")), path(QStringLiteral("旅行/")));
    if (command == QStringLiteral("paste"))
        return op.paste(path(QStringLiteral("日記.qzb")), path(QStringLiteral("旅行/")));
    return op.duplicate(path(QStringLiteral("旅行/")));
}

// The rename makes 日誌.qzb, the duplicate makes 旅行 のコピー, checked through its deepest file, and move
// and paste both make 旅行/日記.qzb.
QString TestNaviOps::made(const QString &command) const
{
    if (command == QStringLiteral("rename"))
        return path(QStringLiteral("日誌.qzb"));
    if (command == QStringLiteral("duplicate"))
        return path(QStringLiteral("旅行 のコピー/写真/地図.qzc"));
    return path(QStringLiteral("旅行/日記.qzb"));
}

QStringList TestNaviOps::allItems() const
{
    QStringList found;
    // Hidden entries are included so that a leftover temporary copy would show up. The list is
    // sorted so that iteration order does not matter.
    QDirIterator items(m_fixture->docs, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (items.hasNext())
        found << items.next();
    found.sort();
    return found;
}

void TestNaviOps::addCommandSteps()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("point"); // empty: every file sync fails
    QTest::addColumn<QString>("part");
    // Each row stops the command at one step, and part picks the path that step works on. The
    // paste rows write, sync and rename the copy under the hidden name .日記.qzb before its folder
    // is synced. The duplicate rows sync a file inside the copy, then a folder named 保存中~, then 旅行
    // のコピー.
    QTest::newRow("rename, folder sync") << QStringLiteral("rename") << QStringLiteral("folder sync")
                                         << QStringLiteral("日誌.qzb");
    QTest::newRow("move, new folder sync") << QStringLiteral("move") << QStringLiteral("folder sync")
                                           << QStringLiteral("旅行/日記.qzb");
    // A move syncs both the new folder and the old one; the part Documents/日記.qzb picks the old
    // side.
    QTest::newRow("move, old folder sync") << QStringLiteral("move") << QStringLiteral("folder sync")
                                           << QStringLiteral("Documents/日記.qzb");
    QTest::newRow("paste, copy written") << QStringLiteral("paste") << QStringLiteral("write")
                                         << QStringLiteral("旅行/.日記.qzb");
    QTest::newRow("paste, copy synced") << QStringLiteral("paste") << QStringLiteral("file sync")
                                        << QStringLiteral("旅行/.日記.qzb");
    QTest::newRow("paste, copy named") << QStringLiteral("paste") << QStringLiteral("rename")
                                       << QStringLiteral("旅行/.日記.qzb");
    QTest::newRow("paste, folder sync") << QStringLiteral("paste") << QStringLiteral("folder sync")
                                        << QStringLiteral("旅行/日記.qzb");
    QTest::newRow("duplicate, file synced") << QStringLiteral("duplicate") << QStringLiteral("file sync")
                                            << QStringLiteral("写真/地図.qzc");
    QTest::newRow("duplicate, inner folder synced") << QStringLiteral("duplicate") << QStringLiteral("folder sync")
                                                    << QStringLiteral("保存中~");
    QTest::newRow("duplicate, folder sync") << QStringLiteral("duplicate") << QStringLiteral("folder sync")
                                            << QStringLiteral("旅行 のコピー");
}

void TestNaviOps::commandNotKeptIsUndone_data()
{
    addCommandSteps();
    // One more row, used only by the undo test, makes every file sync fail during a paste.
    QTest::newRow("paste, every sync fails") << QStringLiteral("paste") << QString() << QString();
}

void TestNaviOps::commandNotKeptIsUndone()
{
    QFETCH(QString, command);
    QFETCH(QString, point);
    QFETCH(QString, part);
    m_fixture->write(QStringLiteral("日記.qzb"), "diary");
    // A snapshot of every item, hidden ones included, to compare with after the failed command.
    const QStringList before = allItems();
    std::optional<QString> result;
    {
        std::optional<InjectedFault> fault;
        std::optional<FailingSync> failing;
        if (point.isEmpty())
            failing.emplace();
        else
            fault.emplace(point, part);
        result = run(command);
    }
    // A command that cannot make its change durable returns no value, shows exactly one message
    // and leaves the tree as it found it.
    QVERIFY(!result);
    QCOMPARE(m_ui->messages().size(), 1);
    // Everything as it was: nothing half-made, nothing left behind.
    QCOMPARE(allItems(), before);
    QFile kept(path(QStringLiteral("日記.qzb")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("diary"));
}

void TestNaviOps::killedCommandLeavesItemsWhole_data()
{
    addCommandSteps();
}

void TestNaviOps::killedCommandLeavesItemsWhole()
{
    QFETCH(QString, command);
    QFETCH(QString, point);
    QFETCH(QString, part);
    m_fixture->write(QStringLiteral("日記.qzb"), "diary");
    // killedAt runs the command up to the named step and stops it there. It must report that it
    // stopped, or the row would test nothing.
    QVERIFY(InjectedFault::killedAt(point, part, [&] { run(command); }));
    const auto bytes = [](const QString &file) {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    // rename and move relocate the item, so it must exist in exactly one of its old and new
    // places; paste and duplicate copy, so the source must stay.
    const bool moves = command == QStringLiteral("rename") || command == QStringLiteral("move");
    // A moved item is whole in one place; a copy is whole or not there, and
    // its source is untouched.
    if (moves)
        QCOMPARE(m_fixture->exists(QStringLiteral("日記.qzb")), !QFileInfo::exists(made(command)));
    else
        QVERIFY(m_fixture->exists(QStringLiteral("日記.qzb")));
    // The duplicate copies 地図.qzc, whose content is x; the other commands carry the diary bytes.
    const QString expected = command == QStringLiteral("duplicate") ? QStringLiteral("x") : QStringLiteral("diary");
    if (QFileInfo::exists(made(command)))
        QCOMPARE(bytes(made(command)), expected.toUtf8());
    if (m_fixture->exists(QStringLiteral("日記.qzb")))
        QCOMPARE(bytes(path(QStringLiteral("日記.qzb"))), QByteArray("diary"));
    QVERIFY(m_fixture->exists(QStringLiteral("旅行/写真/地図.qzc")));
}

void TestNaviOps::saveWaitingCard(const QString &document) const
{
    // gCtoB and the postings are emptied first so that the journal holds only this card.
    Globals::gCtoB = {QStringLiteral("0")};
    CardTransferJournal::gPostings.clear();
    // The save runs under killedAtStep(0, ...), after which the card is restored from the journal
    // as the next start would restore it.
    InjectedFault::killedAtStep(0, [document] {
        Globals::gPref[27] = 1;
        CardDB card;
        card.InitPref();
        card.InitPref2();
        card.pPage.resize(1);
        card.InitPage(2010, 3, 4);
        card.pPage[0].insert(CardPage::Heading, QStringLiteral("会議"));
        // SaveContent creates the document. If it fails nothing is saved, and the checks below
        // fail.
        if (!card.SaveContent(QStringLiteral("new"), document))
            return;
        card.pDoc = document;
        card.pPath = document;
        // The card is marked done and the document is saved again, which leaves the card waiting
        // in the journal.
        card.pPage[0].insert(CardPage::Done, 1);
        card.wChanged(true);
        card.SaveFile(QString(), false);
    });
    Globals::gCtoB = {QStringLiteral("0")};
    // restore returns an empty string and fills gCtoB with 1, the date, the heading and the
    // document's path.
    QCOMPARE(CardTransferJournal::restore(), QString());
    QCOMPARE(Globals::gCtoB, QStringList({"1", "2010", "3", "4", "会議", document}));
}

void TestNaviOps::waitingCardsFollowAMove_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("document"); // relative, before and after the command
    QTest::addColumn<QString>("moved");
    QTest::newRow("rename") << QStringLiteral("rename") << QStringLiteral("住所録.qzc")
                            << QStringLiteral("名簿.qzc");
    QTest::newRow("move into a folder") << QStringLiteral("move") << QStringLiteral("住所録.qzc")
                                        << QStringLiteral("旅行/住所録.qzc");
    QTest::newRow("move of a folder holding it") << QStringLiteral("move folder")
                                                 << QStringLiteral("旅行/写真/地図.qzc")
                                                 << QStringLiteral("別の場所/旅行/写真/地図.qzc");
}

// A finished card waits in the journal for a document that the navigator
// then renames or moves, in a run killed at each step in turn: every next
// start finds the card, naming the document where it is.
void TestNaviOps::waitingCardsFollowAMove()
{
    QFETCH(QString, command);
    QFETCH(QString, document);
    QFETCH(QString, moved);
    const auto run = [&] {
        if (command == QLatin1String("rename"))
            ops().rename(path(document), QStringLiteral("名簿.qzc"));
        else if (command == QLatin1String("move"))
            ops().move(path(document), path(QStringLiteral("旅行/")));
        else
            ops().move(path(QStringLiteral("旅行")), path(QStringLiteral("別の場所/")));
    };
    bool killed = true;
    // Steps are tried from 1 upward, each on a fresh fixture, until the command runs through
    // without being killed. Every stop must leave the document at either its old or its new path,
    // and the journal must name whichever one holds it.
    for (int step = 1; killed; ++step) {
        // init is run again for later steps because the previous pass ended with cleanup; step 1
        // uses the fixture the framework made.
        if (step > 1)
            init();
        saveWaitingCard(path(document));
        killed = InjectedFault::killedAtStep(step, run);
        // The document is looked for at the new path first, then at the old one.
        const QString now = path(QFileInfo::exists(path(moved)) ? moved : document);
        QVERIFY2(QFileInfo::exists(now), qPrintable(QStringLiteral("step %1").arg(step)));
        // Once the command runs through, the document must be at its new place.
        QVERIFY(killed || now == path(moved));
        Globals::gCtoB = {QStringLiteral("0")};
        QCOMPARE(CardTransferJournal::restore(), QString());
        QCOMPARE(Globals::gCtoB, QStringList({"1", "2010", "3", "4", "会議", now}));
        // cleanup resets the fixture here, and init after the loop rebuilds it so that the
        // framework's own cleanup finds one.
        cleanup();
    }
    init();
}

// The journal that would record the move cannot be written: the document
// stays where its card's entry names it.
void TestNaviOps::moveNotRecordedIsNotMade()
{
    saveWaitingCard(path(QStringLiteral("住所録.qzc")));
    {
        // While this fault lives, renames on the journal's path fail, so no new journal can be put
        // in place.
        const InjectedFault failing(QStringLiteral("rename"), QStringLiteral("完了カード転記リスト"));
        QVERIFY(!ops().rename(path(QStringLiteral("住所録.qzc")), QStringLiteral("名簿.qzc")));
        QVERIFY(!ops().move(path(QStringLiteral("住所録.qzc")), path(QStringLiteral("旅行/"))));
    }
    const QString refusal = QStringLiteral("完了したカードの転記リスト「完了カード転記リスト」を書き込めなかったため、"
                                           "「住所録.qzc」はそのままにしました。ボードにまだ記録していない完了したカードがあります。");
    // Both commands refuse with the same message, which names the journal and the document.
    QCOMPARE(m_ui->messages(), QStringList({refusal, refusal}));
    QVERIFY(m_fixture->exists(QStringLiteral("住所録.qzc")));
    Globals::gCtoB = {QStringLiteral("0")};
    QCOMPARE(CardTransferJournal::restore(), QString());
    // Element 5 of gCtoB is the document's path, which is still the original.
    QCOMPARE(Globals::gCtoB.value(5), path(QStringLiteral("住所録.qzc")));
    // A document no card waits for moves without the journal.
    const InjectedFault failing(QStringLiteral("rename"), QStringLiteral("完了カード転記リスト"));
    // The fault is active again, yet a document that no card waits for moves, because no journal
    // change is needed.
    QVERIFY(ops().move(path(QStringLiteral("日記.qzb")), path(QStringLiteral("旅行/"))));
}

void TestNaviOps::waitingCardsFollowAnotherSpelling_data()
{
    QTest::addColumn<QString>("spelling"); // of 住所録.qzc in its card window, below the home
    QTest::newRow("through a link to the documents folder") << QStringLiteral("リンク/住所録.qzc");
    // This spelling goes through home/写真, which leads to 旅行/写真. Lexically, 写真/../../住所録.qzc would
    // leave the home altogether. Only by following the link before resolving .. does it reach
    // 住所録.qzc in the documents folder.
    QTest::newRow("through a link to a folder in it, then ..") << QStringLiteral("写真/../../住所録.qzc");
}

// The card's window named its document otherwise than the navigator does:
// the card follows the document's rename all the same.
void TestNaviOps::waitingCardsFollowAnotherSpelling()
{
    QFETCH(QString, spelling);
    const QString home = m_fixture->home.path();
    // Two links in the home give the card window other ways to name the document.
    QVERIFY(QFile::link(m_fixture->docs, home + QStringLiteral("リンク")));
    QVERIFY(QFile::link(path(QStringLiteral("旅行/写真")), home + QStringLiteral("写真")));
    saveWaitingCard(home + spelling);
    const std::optional<QString> renamed = ops().rename(path(QStringLiteral("住所録.qzc")), QStringLiteral("名簿.qzc"));
    Globals::gCtoB = {QStringLiteral("0")};
    const QString told = CardTransferJournal::restore();
    // The rename succeeds, and the journal entry follows it to 名簿.qzc under the navigator's own
    // path.
    QCOMPARE(renamed, std::optional<QString>(path(QStringLiteral("名簿.qzc"))));
    QCOMPARE(told, QString());
    QCOMPARE(Globals::gCtoB, QStringList({"1", "2010", "3", "4", "会議", path(QStringLiteral("名簿.qzc"))}));
}

void TestNaviOps::deletedDocumentsCardsAreTold_data()
{
    QTest::addColumn<QString>("spelling"); // of 住所録.qzc in its card window, below the home
    QTest::addColumn<int>("answer");
    // Answer 2 deletes and 1 cancels. The middle row saved the card through the link to the
    // documents folder.
    QTest::newRow("deleted") << QStringLiteral("Documents/住所録.qzc") << 2;
    QTest::newRow("deleted, saved through a link") << QStringLiteral("リンク/住所録.qzc") << 2;
    QTest::newRow("cancelled") << QStringLiteral("Documents/住所録.qzc") << 1;
}

// The user deletes a card document whose finished card waits: the card
// cannot be posted from there. The question names it before; once the
// document is gone, the user is told, once.
void TestNaviOps::deletedDocumentsCardsAreTold()
{
    QFETCH(QString, spelling);
    QFETCH(int, answer);
    const QString home = m_fixture->home.path();
    QVERIFY(QFile::link(m_fixture->docs, home + QStringLiteral("リンク")));
    saveWaitingCard(home + spelling);
    m_ui->answerCaution(answer);
    QCOMPARE(ops().remove(path(QStringLiteral("住所録.qzc"))), answer == 2);
    // Before the user decides, the confirmation lists each waiting card with its document, date
    // and heading.
    QCOMPARE(m_ui->asked().value(0),
             QStringLiteral("caution: 「住所録.qzc」\n本当に削除しますか？\n\n"
                            "次の完了したカードはまだボードに記録していません。削除すると、これらのカードはボードに記録されません。\n"
                            "「住所録.qzc」の2010年3月4日「会議」"));
    // When cancelled there is only that question, the document stays, and the card still waits in
    // gCtoB.
    if (answer != 2) {
        QCOMPARE(m_ui->asked().size(), 1);
        QVERIFY(m_fixture->exists(QStringLiteral("住所録.qzc")));
        QCOMPARE(Globals::gCtoB.value(0), QStringLiteral("1"));
        return;
    }
    // When confirmed, the second message says the card was dropped from the journal, and restore
    // then finds nothing, leaving gCtoB at 0.
    QCOMPARE(m_ui->messages().value(1),
             QStringLiteral("次の完了したカードのカード書類を削除しました。これらのカードはボードに記録せず、"
                            "転記リストから外しました。ボードにまだないものは書き写してください。\n"
                            "「住所録.qzc」の2010年3月4日「会議」"));
    QCOMPARE(Globals::gCtoB, QStringList{"0"});
    QCOMPARE(CardTransferJournal::restore(), QString());
    QCOMPARE(Globals::gCtoB, QStringList{"0"});
}

void TestNaviOps::strandedInTrashIsToldNotAsked()
{
    // The move into the trash is not known to be kept, and the document
    // cannot be moved back out of it.
    m_fixture->write(QStringLiteral("日記.qzb"), "diary");
    m_ui->answerCaution(Ui::Main);
    // The hook fails folder syncs and renames whose path lies in Trash/files/. The item still
    // reaches the trash, as the checks below show.
    FaultPoint::install([](const QString &point, const QString &path) {
        return (point == QStringLiteral("folder sync") || point == QStringLiteral("rename"))
               && path.contains(QStringLiteral("Trash/files/"));
    });
    const bool removed = ops().remove(path(QStringLiteral("日記.qzb")));
    FaultPoint::remove();
    // remove counts the item as removed, and the second caution reports that it went to the trash
    // but could not be committed to disk.
    QVERIFY(removed);
    QCOMPARE(m_ui->asked(), (QStringList{QStringLiteral("caution: 「日記.qzb」\n本当に削除しますか？"),
                                         QStringLiteral("caution: 「日記.qzb」はゴミ箱に移りましたが、"
                                                        "この変更をディスクに確定できませんでした。"
                                                        "コンピュータが不意に止まると、元に戻っていることがあります。")}));
    QVERIFY(!m_fixture->exists(QStringLiteral("日記.qzb")));
    QVERIFY(QFileInfo::exists(trash() + QStringLiteral("files/日記.qzb")));
    QVERIFY(QFileInfo::exists(trash() + QStringLiteral("info/日記.qzb.trashinfo")));
}

void TestNaviOps::commandNotUndoneIsTold_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("undo"); // the step of the undo that fails
    QTest::addColumn<QString>("part"); // of the made item's path: its folder's sync fails, and its undo
    QTest::addColumn<QString>("result"); // the path the command returns, below the documents folder
    QTest::addColumn<QString>("told");
    // The made item's folder cannot be synced, and the step that would undo the command fails on
    // that item, so the command stands. Rename and move are undone by a rename; paste and
    // duplicate are undone by removing the copy.
    QTest::newRow("rename") << QStringLiteral("rename") << QStringLiteral("rename") << QStringLiteral("日誌.qzb")
                            << QStringLiteral("日誌.qzb") << QStringLiteral("「日記.qzb」は「日誌.qzb」という名前になりました");
    QTest::newRow("move") << QStringLiteral("move") << QStringLiteral("rename") << QStringLiteral("旅行/日記.qzb")
                          << QStringLiteral("旅行/日記.qzb") << QStringLiteral("「日記.qzb」はフォルダ「旅行」に移りました");
    QTest::newRow("paste") << QStringLiteral("paste") << QStringLiteral("remove") << QStringLiteral("旅行/日記.qzb")
                           << QStringLiteral("旅行/日記.qzb")
                           << QStringLiteral("フォルダ「旅行」に「日記.qzb」のコピー「日記.qzb」を作りました");
    QTest::newRow("duplicate") << QStringLiteral("duplicate") << QStringLiteral("remove")
                               << QStringLiteral("Documents/旅行 のコピー") << QStringLiteral("旅行 のコピー")
                               << QStringLiteral("フォルダ「Documents」に「旅行」のコピー「旅行 のコピー」を作りました");
}

void TestNaviOps::commandNotUndoneIsTold()
{
    QFETCH(QString, command);
    QFETCH(QString, undo);
    QFETCH(QString, part);
    QFETCH(QString, result);
    QFETCH(QString, told);
    m_fixture->write(QStringLiteral("日記.qzb"), "diary");
    // The command takes effect, its folder cannot be synced, and its undo fails.
    FaultPoint::install([undo, part](const QString &point, const QString &path) {
        // Returning true makes the named step fail for any path that holds part.
        return (point == QStringLiteral("folder sync") || point == undo) && path.contains(part);
    });
    const std::optional<QString> done = run(command);
    FaultPoint::remove();
    // The command returns the item it made or changed, as when all went well.
    QCOMPARE(done.value_or(QString()), path(result));
    // A single message states what was done, followed by the notice that the change may not
    // survive a sudden stop.
    QCOMPARE(m_ui->messages(), QStringList{told + QStringLiteral("が、この変更をディスクに確定できませんでした。"
                                                                 "コンピュータが不意に止まると、元に戻っていることがあります。")});
    // The made item has the expected content: x for the copied 地図.qzc, the diary bytes otherwise.
    QFile kept(made(command));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), command == QStringLiteral("duplicate") ? QByteArray("x") : QByteArray("diary"));
}

void TestNaviOps::moveToAnotherDriveIsToldAsItStands_data()
{
    // The item is moved into 別の場所/ as onto another drive; the step named
    // fails on the paths below the documents folder given; the copy is whole
    // at the path returned. "@" stands for the documents folder.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("left"); // what stays at the source
    QTest::addColumn<QString>("told");
    QTest::newRow("file not removed")
        << QStringLiteral("日記.qzb") << QStringLiteral("remove") << QStringList{QStringLiteral("日記.qzb")}
        << QStringLiteral("別の場所/日記.qzb") << QStringList{QStringLiteral("日記.qzb")}
        << QStringLiteral("「日記.qzb」を「@別の場所/日記.qzb」へコピーしましたが、元の「@日記.qzb」を削除できません"
                          "でした。元の「日記.qzb」もそのまま残っています。");
    QTest::newRow("folder removed part of the way")
        << QStringLiteral("旅行") << QStringLiteral("remove") << QStringList{QStringLiteral("旅行/写真/地図.qzc")}
        << QStringLiteral("別の場所/旅行/") << QStringList{QStringLiteral("旅行/写真/地図.qzc")}
        << QStringLiteral("フォルダ「旅行」を「@別の場所/旅行」へ丸ごとコピーしましたが、元のフォルダ「@旅行」を完全には"
                          "削除できませんでした。元のフォルダからは一部の項目がすでに削除されていることがあるので、"
                          "コピーの方を残して下さい。");
    // Here the copy's folder cannot be synced and the copy cannot be removed either, so the copy
    // and the source both stay. The move still returns the copy's path.
    QTest::newRow("copy neither kept nor removed")
        << QStringLiteral("日記.qzb") << QStringLiteral("folder sync")
        << QStringList{QStringLiteral("別の場所/日記.qzb"), QStringLiteral("remove"), QStringLiteral("別の場所/日記.qzb")}
        << QStringLiteral("別の場所/日記.qzb") << QStringList{QStringLiteral("日記.qzb")}
        << QStringLiteral("「日記.qzb」を移動できませんでした。元の「@日記.qzb」はそのまま残っていますが、移動先に作った"
                          "コピー「@別の場所/日記.qzb」をディスクに確定できず、削除もできませんでした。コンピュータが"
                          "不意に止まると、このコピーは消えていることがあります。");
}

void TestNaviOps::moveToAnotherDriveIsToldAsItStands()
{
    QFETCH(QString, source);
    QFETCH(QString, point);
    QFETCH(QStringList, failing);
    QFETCH(QString, result);
    QFETCH(QStringList, left);
    QFETCH(QString, told);
    m_fixture->write(QStringLiteral("日記.qzb"), "diary");
    // Pairs of a step and a path; the first step is point.
    const QStringList steps = QStringList{point} + failing;
    // For the third row, steps yields two pairs, (folder sync, 別の場所/日記.qzb) and (remove,
    // 別の場所/日記.qzb); the other rows yield one pair each.
    const QString docs = m_fixture->docs;
    const QString moved = path(source);
    FaultPoint::install([steps, docs, moved](const QString &reached, const QString &at) {
        // The other drive point answers true only for the moved path, which makes the move copy
        // the item and then remove the source.
        if (reached == QStringLiteral("other drive"))
            return at == moved;
        // Each pair is matched against the exact full path, the documents folder plus the relative
        // part.
        for (qsizetype i = 0; i + 1 < steps.size(); i += 2) {
            if (reached == steps.at(i) && at == docs + steps.at(i + 1))
                return true;
        }
        return false;
    });
    const std::optional<QString> done = ops().move(moved, path(QStringLiteral("別の場所/")));
    FaultPoint::remove();
    QCOMPARE(done.value_or(QString()), path(result));
    // Each @ in the expected text is replaced by the documents folder's path.
    QCOMPARE(m_ui->messages(), QStringList{QString(told).replace(QLatin1Char('@'), docs)});
    // The copy is whole; of the original, what could not be removed stays.
    const QString copy = path(QStringLiteral("別の場所/")) + source;
    // The copy lands in 別の場所/ under the source's name, and it is a folder only in the folder row.
    QCOMPARE(QFileInfo(copy).isDir(), source == QStringLiteral("旅行"));
    const QStringList inCopy = source == QStringLiteral("旅行")
                                   ? QStringList{QStringLiteral("京都.qzb"), QStringLiteral("写真/地図.qzc")}
                                   : QStringList{QString()};
    // For a file source the single entry is empty, so the loop reads the copy's own path.
    for (const QString &file : inCopy) {
        QFile read(file.isEmpty() ? copy : copy + QLatin1Char('/') + file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), source == QStringLiteral("旅行") ? QByteArray("x") : QByteArray("diary"));
    }
    for (const QString &item : left)
        QVERIFY(m_fixture->exists(item));
    // In the folder row the source was partly removed: 京都.qzb is gone while 写真/地図.qzc stays.
    if (source == QStringLiteral("旅行"))
        QVERIFY(!m_fixture->exists(QStringLiteral("旅行/京都.qzb")));
}

QTEST_MAIN(TestNaviOps)
#include "tst_naviops.moc"
