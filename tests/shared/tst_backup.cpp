/*
 * Tests the backup routines in Globals. gBackUpFolder copies an opened document into its own
 * folder under the backup folder, mirroring its path below the documents folder. On each save,
 * gBackupFolderDel shifts earlier copies into numbered generations, keeping at most gPref[5] of
 * them. Also covered are the name helper, the negative result codes and their messages, renaming
 * with gBackupFolderRen, the start-up check ChkBackupF, and ChkBackupFmove, which moves flat
 * backup files into folders. init builds Docs and Docs/Backup in a fresh TestHome and points the
 * settings at them.
 */
#include "ScriptedUi.h"
#include "TestHome.h"
#include "platform/DocContainer.h"
#include "shared/Globals.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace Globals;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    // Missing parent folders are created first, so tests can write into nested document paths.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file reads as "<missing>", so a failed comparison shows the cause rather than an
    // empty value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList entries(const QString &folder)
{
    // Names are sorted so listings can be compared with fixed lists. "d.qzb" sorts after "d.9.qzb"
    // because '.' sorts before 'q'.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TstBackup : public QObject
{
    Q_OBJECT

private:
    // These are created in init and deleted in cleanup, so each test gets a fresh home and UI.
    TestHome *m_home = nullptr;
    ScriptedUi *m_ui = nullptr;
    QString m_docs;
    QString m_backup;

    // Opens, then saves the document with each of the contents in turn.
    void openAndSave(const QString &doc, const QList<QByteArray> &saves)
    {
        QCOMPARE(gBackUpFolder(doc), 0);
        for (const QByteArray &content : saves) {
            writeFile(doc, content);
            // true means the document was saved, so the earlier copy becomes generation 1.
            gBackupFolderDel(doc, true);
        }
    }

private slots:
    void init()
    {
        resetState();
        // The disabled flag is global and startUpCheck sets it, so it is cleared before each test.
        setBackupsDisabled(false);
        m_home = new TestHome;
        m_ui = new ScriptedUi;
        m_docs = m_home->makeFolder(QStringLiteral("Docs"));
        m_backup = m_home->makeFolder(QStringLiteral("Docs/Backup"));
        // The documents folder, the backup folder relative to it, and 9 generations.
        gPrefS[19] = m_docs;
        gPrefS[12] = QStringLiteral("Backup/");
        gPref[5] = 9;
        // The dialog texts become "entry N", so the UI messages show which entry was used.
        for (int entry : {31, 34, 35, 36, 55})
            gDialog[entry] = QStringLiteral("entry %1").arg(entry);
    }

    void cleanup()
    {
        delete m_ui;
        delete m_home;
    }

    void generationNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("k");
        QTest::addColumn<QString>("result");
        // With qzb or qzc, the part between the first and last dot is replaced, so "my.diary.qzc"
        // becomes "my.2.qzc". A trailing number is replaced, a name without a dot gets one
        // appended, and any other extension gives an empty name.
        QTest::newRow("board") << "diary.qzb" << "3" << "diary.3.qzb";
        QTest::newRow("renumber") << "diary.3.qzb" << "4" << "diary.4.qzb";
        QTest::newRow("no extension") << "memo" << "1" << "memo.1";
        QTest::newRow("renumber plain") << "memo.1" << "2" << "memo.2";
        QTest::newRow("inner dot") << "my.diary.qzc" << "2" << "my.2.qzc";
        QTest::newRow("number field") << "diary.2005" << "1" << "diary.1";
        QTest::newRow("other extension") << "diary.txt" << "1" << "";
    }

    void generationNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, k);
        QFETCH(QString, result);
        QCOMPARE(gBackupFolderDelSfx2(name, k), result);
    }

    void firstOpenMirrorsTheTree()
    {
        // The copy goes to Backup/<path below Docs>/<name>/<name>, so the folder carries the
        // document's full name.
        const QString doc = m_docs + QStringLiteral("2008/diary.qzb");
        writeFile(doc, "opened");
        QCOMPARE(gBackUpFolder(doc), 0);
        QCOMPARE(readFile(m_backup + QStringLiteral("2008/diary.qzb/diary.qzb")), QByteArray("opened"));
        writeFile(doc, "saved");
        gBackupFolderDel(doc, true);
        // The first save moves the copy made at open into generation 1 and writes the saved
        // content as the plain copy.
        QCOMPARE(readFile(m_backup + QStringLiteral("2008/diary.qzb/diary.1.qzb")), QByteArray("opened"));
        QCOMPARE(readFile(m_backup + QStringLiteral("2008/diary.qzb/diary.qzb")), QByteArray("saved"));

        const QString direct = m_docs + QStringLiteral("top.qzc");
        writeFile(direct, "top");
        QCOMPARE(gBackUpFolder(direct), 0);
        QCOMPARE(readFile(m_backup + QStringLiteral("top.qzc/top.qzc")), QByteArray("top"));
        QVERIFY(m_ui->asked().isEmpty());
    }

    void rotation_data()
    {
        QTest::addColumn<int>("generations");
        QTest::addColumn<int>("saves");
        QTest::addColumn<QStringList>("files");
        // With 9 generations and 10 saves, d.k.qzb holds s(10 - k), so s0 has been dropped. With
        // one generation only s3 stays beside s4.
        QTest::newRow("nine of nine") << 9 << 10
                                      << QStringList{"d.1.qzb", "d.2.qzb", "d.3.qzb", "d.4.qzb", "d.5.qzb",
                                                     "d.6.qzb", "d.7.qzb", "d.8.qzb", "d.9.qzb", "d.qzb"};
        QTest::newRow("one") << 1 << 4 << QStringList{"d.1.qzb", "d.qzb"};
        QTest::newRow("two saves") << 9 << 2 << QStringList{"d.1.qzb", "d.2.qzb", "d.qzb"};
    }

    void rotation()
    {
        QFETCH(int, generations);
        QFETCH(int, saves);
        QFETCH(QStringList, files);
        gPref[5] = generations;
        const QString doc = m_docs + QStringLiteral("d.qzb");
        writeFile(doc, "s0");
        QList<QByteArray> contents;
        for (int i = 1; i <= saves; ++i)
            contents << "s" + QByteArray::number(i);
        openAndSave(doc, contents);
        const QString folder = m_backup + QStringLiteral("d.qzb/");
        QCOMPARE(entries(folder), files);
        QCOMPARE(readFile(folder + QStringLiteral("d.qzb")), "s" + QByteArray::number(saves));
        for (int k = 1; k < files.size(); ++k)
            QCOMPARE(readFile(folder + QStringLiteral("d.%1.qzb").arg(k)), "s" + QByteArray::number(saves - k));
    }

    void smallerCountDropsSurplus()
    {
        const QString doc = m_docs + QStringLiteral("d.qzb");
        writeFile(doc, "s0");
        openAndSave(doc, {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10"});
        // Lowering the count before the next save deletes generations 4 to 9. After s11, d.1 holds
        // s10 and d.3 holds s8.
        gPref[5] = 3;
        writeFile(doc, "s11");
        gBackupFolderDel(doc, true);
        const QString folder = m_backup + QStringLiteral("d.qzb/");
        QCOMPARE(entries(folder), (QStringList{"d.1.qzb", "d.2.qzb", "d.3.qzb", "d.qzb"}));
        QCOMPARE(readFile(folder + QStringLiteral("d.3.qzb")), QByteArray("s8"));
        QCOMPARE(readFile(folder + QStringLiteral("d.1.qzb")), QByteArray("s10"));
    }

    void withoutExtension()
    {
        const QString doc = m_docs + QStringLiteral("memo");
        writeFile(doc, "m0");
        openAndSave(doc, {"m1", "m2"});
        // Without an extension, the folder and the generations use the bare name.
        QCOMPARE(entries(m_backup + QStringLiteral("memo")), (QStringList{"memo", "memo.1", "memo.2"}));
    }

    void otherExtensionKeepsItsFolder()
    {
        const QString doc = m_docs + QStringLiteral("notes.txt");
        writeFile(doc, "n0");
        openAndSave(doc, {"n1", "n2"});
        // The name helper gives nothing for this extension, so the folder holds only a plain copy
        // that follows the last save.
        const QString folder = m_backup + QStringLiteral("notes.txt/");
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(entries(folder), QStringList{"notes.txt"});
        QCOMPARE(readFile(folder + QStringLiteral("notes.txt")), QByteArray("n2"));
    }

    void plainCopyGoneMeansNoRotation()
    {
        const QString doc = m_docs + QStringLiteral("d.qzb");
        writeFile(doc, "s0");
        openAndSave(doc, {"s1"});
        // With the plain copy gone, the next save has nothing to rotate, and only generation 1
        // remains.
        QFile::remove(m_backup + QStringLiteral("d.qzb/d.qzb"));
        writeFile(doc, "s2");
        gBackupFolderDel(doc, true);
        QCOMPARE(entries(m_backup + QStringLiteral("d.qzb")), QStringList{"d.1.qzb"});
    }

    void closeWithoutSavingDropsPlainCopy()
    {
        const QString doc = m_docs + QStringLiteral("d.qzb");
        writeFile(doc, "s0");
        openAndSave(doc, {"s1"});
        // false means closed unsaved: the plain copy is removed, while the generations and the
        // document stay.
        gBackupFolderDel(doc, false);
        QCOMPARE(entries(m_backup + QStringLiteral("d.qzb")), QStringList{"d.1.qzb"});
        QVERIFY(QFile::exists(doc));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("backupSetting");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("messages");
        // The codes are -11 inside the backup folder, -12 outside the documents folder (even
        // through ".."), -1 with no setting, and -3 for a missing backup folder. Only some of them
        // show a message.
        QTest::newRow("inside backup") << "Docs/Backup/x.qzb" << "Backup/" << -11 << QStringList{"entry 36"};
        QTest::newRow("outside documents") << "Other/x.qzb" << "Backup/" << -12 << QStringList();
        QTest::newRow("not set") << "Docs/x.qzb" << "" << -1 << QStringList{"entry 34"};
        QTest::newRow("missing") << "Docs/x.qzb" << "Gone/" << -3 << QStringList{"entry 35"};
        QTest::newRow("dot dot escapes") << "Docs/../x.qzb" << "Backup/" << -12 << QStringList();
    }

    void refusals()
    {
        QFETCH(QString, relative);
        QFETCH(QString, backupSetting);
        QFETCH(int, result);
        QFETCH(QStringList, messages);
        gPrefS[12] = backupSetting;
        const QString doc = m_home->file(relative);
        writeFile(doc, "x");
        QCOMPARE(gBackUpFolder(doc), result);
        QCOMPARE(m_ui->messages(), messages);
        gBackupFolderDel(doc, true);
        // A later gBackupFolderDel after a refusal must not create a backup folder for the
        // document.
        QVERIFY(!QFileInfo(m_backup + QStringLiteral("x.qzb")).isDir());
    }

    void warningAtWindowOpening()
    {
        // Only -12 shows entry 55 here. gPref[66] = 1 suppresses it, and -3 and 0 show nothing at
        // this point.
        gBackUpFolderMsg(nullptr, -12);
        QCOMPARE(m_ui->messages(), QStringList{"entry 55"});
        gPref[66] = 1;
        gBackUpFolderMsg(nullptr, -12);
        gPref[66] = 0;
        gBackUpFolderMsg(nullptr, -3);
        gBackUpFolderMsg(nullptr, 0);
        QCOMPARE(m_ui->messages().size(), 1);
    }

    void failedCopyIsNotDone()
    {
        const QString doc = m_docs + QStringLiteral("vanished.qzb");
        // A document that does not exist cannot be copied, which gives -4, and no copy appears.
        QCOMPARE(gBackUpFolder(doc), -4);
        QVERIFY(entries(m_backup + QStringLiteral("vanished.qzb")).isEmpty());
    }

    void renameCarriesBackups()
    {
        const QString doc = m_docs + QStringLiteral("sub/diary.qzb");
        writeFile(doc, "s0");
        openAndSave(doc, {"s1", "s2"});
        const QString clash = m_home->makeFolder(QStringLiteral("Docs/Backup/sub/journal"));
        writeFile(clash + QStringLiteral("old"), "old");
        // The sub folder then holds only journal.qzb, with every file carrying the new name and
        // generation 2 still holding s0.
        gBackupFolderRen(doc, QStringLiteral("journal"), QStringLiteral("qzb"), true);
        QCOMPARE(entries(m_backup + QStringLiteral("sub")), QStringList{"journal.qzb"});
        QCOMPARE(entries(m_backup + QStringLiteral("sub/journal.qzb")),
                 (QStringList{"journal.1.qzb", "journal.2.qzb", "journal.qzb"}));
        QCOMPARE(readFile(m_backup + QStringLiteral("sub/journal.qzb/journal.2.qzb")), QByteArray("s0"));
    }

    void renameWithoutExtensionKeepsFiles()
    {
        const QString doc = m_docs + QStringLiteral("diary.qzb");
        writeFile(doc, "s0");
        openAndSave(doc, {"s1"});
        // With an empty extension the folder is renamed, but the files inside keep their old
        // names.
        gBackupFolderRen(doc, QStringLiteral("plain"), QString(), true);
        QCOMPARE(entries(m_backup), QStringList{"plain"});
        QCOMPARE(entries(m_backup + QStringLiteral("plain")), (QStringList{"diary.1.qzb", "diary.qzb"}));
    }

    void renameNumberedName()
    {
        const QString doc = m_docs + QStringLiteral("diary.2005");
        writeFile(doc, "s0");
        openAndSave(doc, {"s1"});
        // A number at the end of the new name is kept, and the generation number goes after it, as
        // in diary.2006.1.
        gBackupFolderRen(doc, QStringLiteral("diary.2006"), QString(), true);
        QCOMPARE(entries(m_backup + QStringLiteral("diary.2006")), (QStringList{"diary.2006", "diary.2006.1"}));
    }

    void renameNeverOverwrites()
    {
        const QString doc = m_docs + QStringLiteral("diary.qzb");
        writeFile(doc, "s0");
        openAndSave(doc, {"s1"});
        writeFile(m_backup + QStringLiteral("journal.qzb/journal.qzb"), "earlier");
        // With false and an existing target copy, nothing moves, and both folders keep their
        // contents.
        gBackupFolderRen(doc, QStringLiteral("journal"), QStringLiteral("qzb"), false);
        QCOMPARE(entries(m_backup + QStringLiteral("diary.qzb")), (QStringList{"diary.1.qzb", "diary.qzb"}));
        QCOMPARE(entries(m_backup + QStringLiteral("journal.qzb")), QStringList{"journal.qzb"});
        QCOMPARE(readFile(m_backup + QStringLiteral("journal.qzb/journal.qzb")), QByteArray("earlier"));
    }

    void renameRefusesDotNames_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("extension");
        // Dot names, a slash or an empty body must leave the backups unchanged.
        QTest::newRow("dot") << "." << "";
        QTest::newRow("dot dot") << ".." << "";
        QTest::newRow("slash") << "a/b" << "qzb";
        QTest::newRow("empty") << "" << "";
    }

    void renameRefusesDotNames()
    {
        QFETCH(QString, body);
        QFETCH(QString, extension);
        const QString doc = m_docs + QStringLiteral("diary");
        writeFile(doc, "s0");
        openAndSave(doc, {"s1"});
        gBackupFolderRen(doc, body, extension, true);
        QCOMPARE(entries(m_backup), QStringList{"diary"});
        QCOMPARE(entries(m_backup + QStringLiteral("diary")), (QStringList{"diary", "diary.1"}));
        // The documents folder itself must survive a rename attempt to "..".
        QVERIFY(QFileInfo::exists(m_docs));
    }

    void startUpCheck()
    {
        gPrefS[12] = QStringLiteral("Gone/");
        // A missing backup folder keeps the setting but disables backups, so gBackUpFolder still
        // gives -3 after the folder appears.
        ChkBackupF();
        QCOMPARE(gPrefS.at(12), QStringLiteral("Gone/"));
        QVERIFY(backupsDisabled());
        const QString doc = m_docs + QStringLiteral("d.qzb");
        writeFile(doc, "s0");
        m_home->makeFolder(QStringLiteral("Docs/Gone"));
        QCOMPARE(gBackUpFolder(doc), -3);

        setBackupsDisabled(false);
        gPrefS[12] = QStringLiteral("Backup/");
        gPref[5] = 4;
        ChkBackupF();
        // A valid count is kept, and entry 35 from the first check is the only message so far. A
        // count of 0 is reset to 9 with entry 31.
        QCOMPARE(gPref.at(5), 4);
        QCOMPARE(m_ui->messages(), QStringList{"entry 35"});
        gPref[5] = 0;
        ChkBackupF();
        QCOMPARE(gPref.at(5), 9);
        QCOMPARE(m_ui->messages().last(), QStringLiteral("entry 31"));
    }

    void migration()
    {
        auto oldBackup = [&](const QString &name, const QByteArray &content) {
            // Flat container files named base or base.N in the backup folder are the input to the
            // migration.
            DocContainer::writeNew(m_backup + name, "Brd3", "Wv7q", QDateTime::currentDateTime(),
                                   {{QStringLiteral("c"), content}});
        };
        oldBackup(QStringLiteral("diary"), "plain");
        oldBackup(QStringLiteral("diary.1"), "one");
        oldBackup(QStringLiteral("diary.2"), "two");
        oldBackup(QStringLiteral("memo.3"), "three");
        oldBackup(QStringLiteral("memo.4"), "four");
        oldBackup(QStringLiteral("lonely"), "alone");
        oldBackup(QStringLiteral("old.qzb.2"), "x");
        writeFile(m_backup + QStringLiteral("readme"), "not a document");
        m_home->makeFolder(QStringLiteral("Docs/Backup/current.qzb"));
        // A folder already holding a file of that name: the original stays.
        writeFile(m_backup + QStringLiteral("clash/clash.1"), "earlier");
        oldBackup(QStringLiteral("clash.1"), "later");

        ChkBackupFmove();
        // Each name or name.N moves into a folder of the base name, even a lone one, and old.qzb.2
        // goes to old.qzb. A non-container file, an existing folder, and a name already present in
        // its folder stay where they are.
        QCOMPARE(entries(m_backup),
                 (QStringList{"clash", "clash.1", "current.qzb", "diary", "lonely", "memo", "old.qzb", "readme"}));
        QCOMPARE(entries(m_backup + QStringLiteral("diary")), (QStringList{"diary", "diary.1", "diary.2"}));
        QCOMPARE(entries(m_backup + QStringLiteral("memo")), (QStringList{"memo.3", "memo.4"}));
        QCOMPARE(entries(m_backup + QStringLiteral("lonely")), QStringList{"lonely"});
        QCOMPARE(entries(m_backup + QStringLiteral("old.qzb")), QStringList{"old.qzb.2"});
        QCOMPARE(readFile(m_backup + QStringLiteral("clash/clash.1")), QByteArray("earlier"));
        DocContainer plain;
        // The moved container still opens and keeps its member.
        QVERIFY(plain.open(m_backup + QStringLiteral("diary/diary")));
        QCOMPARE(plain.member(QStringLiteral("c")).value_or(QByteArray()), QByteArray("plain"));
    }
};

QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
