/*
 * Exercises FileOps in a temporary home whose Documents folder is the only deletable root, beside
 * an outside folder holding a user's folder that links lead to. It covers names, copying, moving,
 * renaming and removing files, folders and links. FaultPoint hooks fail or observe named steps
 * such as symlink, folder sync, remove and other drive. Tests then check that a failed replace
 * keeps the old item, that nothing is written before a refused copy, and which copy and original a
 * cross-drive move leaves, as told by FileOps::Outcome. InjectedFault kills a copy mid-way so a
 * later save or copy can be shown to sweep only stale leftovers.
 */
#include "platform/FaultPoint.h"
#include "platform/FileOps.h"
#include "platform/SavedFile.h"
#include "platform/StaleTemporaries.h"

#include "InjectedFault.h"
#include "TestHome.h"

#include <QLocalServer>
#include <QtTest>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include <unistd.h>

class TestFileOps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void validNames_data();
    void validNames();
    void newNames_data();
    void newNames();
    void copyFileAndFolder();
    void copyRefusesOverwriteUnlessReplacing();
    void copyIntoItselfRefused_data();
    void copyIntoItselfRefused();
    void copyOntoDriveWithoutLinks_data();
    void copyOntoDriveWithoutLinks();
    void moveFileAndFolder();
    void renameRefusesExistingAndBadNames();
    void renameCaseOnly_data();
    void renameCaseOnly();
    void copyKeepsLinksAsLinks_data();
    void copyKeepsLinksAsLinks();
    void replaceSwapsWholeItems_data();
    void replaceSwapsWholeItems();
    void failedReplaceKeepsOldItem_data();
    void failedReplaceKeepsOldItem();
    void unsyncedReplaceKeepsOldItem_data();
    void unsyncedReplaceKeepsOldItem();
    void undoLeavesANameTakenMeanwhile_data();
    void undoLeavesANameTakenMeanwhile();
    void moveToAnotherVolumeIsDoneOnceCopied();
    void moveToAnotherDriveTellsWhatStands_data();
    void moveToAnotherDriveTellsWhatStands();
    void killedCopyLeftoverIsSwept_data();
    void killedCopyLeftoverIsSwept();
    void sweepTakesOnlyStaleCopies_data();
    void sweepTakesOnlyStaleCopies();
    void removeOnlyBelowRoots();
    void removeDoesNotFollowLinksOutside();

private:
    static void write(const QString &path, const QByteArray &content);
    static QByteArray read(const QString &path);
    static QStringList entries(const QString &folder);
    // Every item below folder, links not followed, with the bytes of each file.
    static QStringList tree(const QString &folder);
    // Dates path, and everything below it, seconds back from now (a link
    // itself, not what it leads to).
    static void dateBack(const QString &path, qint64 seconds);
    // A folder of the outside folder, to be copied or moved: a.qzb, b.qzb,
    // 写真/c.qzc, and the link リンク to the user's folder ユーザー there.
    void makeTravelFolder() const;

    // Recreated in init for every test function, so each starts from an empty home.
    std::unique_ptr<TestHome> m_home;
    QString m_docs;
    // Outside every deletable root: copies and moves may write here, but nothing here may be
    // removed or replaced.
    QString m_outside;
};

// A QVERIFY failure only returns from this helper; the test is marked failed, yet the caller goes
// on. The write's result is not checked.
void TestFileOps::write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray TestFileOps::read(const QString &path)
{
    QFile file(path);
    // Gives an empty array for a missing or unreadable file, so content comparisons also catch
    // absence.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TestFileOps::entries(const QString &folder)
{
    // Hidden entries are included so dot-named staging or leftover items show up; sorting by name
    // keeps list comparisons stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList TestFileOps::tree(const QString &folder)
{
    QStringList found;
    QDirIterator items(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (items.hasNext()) {
        const QString item = items.next();
        const QFileInfo info(item);
        // Each entry is the path relative to folder, plus '=' and the content for regular files
        // only. From m_docs, 旅行/b.qzb gives "旅行/b.qzb=b", while tree(user), whose path has no
        // trailing separator, gives "/秘密.qzb=user's".
        found << item.mid(folder.size()) + (info.isFile() && !info.isSymLink() ? QLatin1Char('=') + read(item) : QString());
    }
    found.sort();
    return found;
}

void TestFileOps::dateBack(const QString &path, qint64 seconds)
{
    const auto date = [seconds](const QString &item) {
        // UTIME_OMIT keeps the access time; only the modification time moves back, in whole
        // seconds.
        const struct timespec dated[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - seconds, 0}};
        // AT_SYMLINK_NOFOLLOW dates a link itself, so a link to the user's folder never ages that
        // folder.
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(item).constData(), dated, AT_SYMLINK_NOFOLLOW), 0);
    };
    date(path);
    // The iterator is not given FollowSymlinks, so nothing reached only through a link is dated.
    QDirIterator items(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (items.hasNext())
        date(items.next());
}

void TestFileOps::makeTravelFolder() const
{
    QDir().mkpath(m_outside + QStringLiteral("旅行/写真"));
    write(m_outside + QStringLiteral("旅行/a.qzb"), QByteArray(200 * 1024, 'a'));
    write(m_outside + QStringLiteral("旅行/b.qzb"), "b");
    write(m_outside + QStringLiteral("旅行/写真/c.qzc"), "c");
    // A link out to the user's folder, so copies and sweeps can be shown to leave 秘密.qzb alone.
    QVERIFY(QFile::link(m_outside + QStringLiteral("ユーザー"), m_outside + QStringLiteral("旅行/リンク")));
}

void TestFileOps::init()
{
    m_home = std::make_unique<TestHome>();
    // Two levels below the home, so ../../outside from here reaches m_outside, as
    // removeOnlyBelowRoots uses.
    m_docs = m_home->makeFolder(QStringLiteral("Documents/日記"));
    m_outside = m_home->makeFolder(QStringLiteral("outside"));
    // A folder of the user's, which links in copies lead to.
    QDir().mkpath(m_outside + QStringLiteral("ユーザー"));
    write(m_outside + QStringLiteral("ユーザー/秘密.qzb"), "user's");
    // Makes Documents/ the only deletable root; the replace and removal tests rely on m_outside
    // lying outside it.
    FileOps::setDeletableRoots({m_home->path() + QStringLiteral("Documents/")});
}

void TestFileOps::cleanup()
{
    // The roots are static FileOps state, so they are cleared before the next test function.
    FileOps::setDeletableRoots({});
}

void TestFileOps::validNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << QStringLiteral("2024年.qzb") << true;
    QTest::newRow("colon allowed") << QStringLiteral("a:b") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dot dot") << QStringLiteral("..") << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << false;
    QTest::newRow("climbing") << QStringLiteral("../x") << false;
    // An embedded NUL cannot be handed to the file system as part of a name.
    QTest::newRow("nul") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << false;
    // Each of these characters takes three bytes in UTF-8.
    QTest::newRow("255 bytes") << QString(85, QChar(0x65E5)) << true;
    // 85 × 3 = 255 bytes is the longest accepted; one more ASCII byte makes 256, and 86 characters
    // make 258.
    QTest::newRow("256 bytes") << QString(85, QChar(0x65E5)) + QLatin1Char('a') << false;
    QTest::newRow("258 bytes") << QString(86, QChar(0x65E5)) << false;
}

void TestFileOps::validNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(FileOps::isValidName(name), valid);
}

void TestFileOps::newNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << QStringLiteral("2024年.qzb") << true;
    QTest::newRow("dot inside") << QStringLiteral("a.b.qzc") << true;
    // A trailing dot is accepted for new names, unlike a leading one.
    QTest::newRow("dot at the end") << QStringLiteral("予定.") << true;
    QTest::newRow("space") << QStringLiteral("日記 2024") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << false;
    QTest::newRow("line feed") << QStringLiteral("日記\n.qzb") << false;
    QTest::newRow("carriage return") << QStringLiteral("日記\r") << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    // Control characters are refused alike whether C0, DEL or C1, so escape sequences cannot enter
    // a new name.
    QTest::newRow("escape") << QStringLiteral("a\x1b[31m") << false;
    QTest::newRow("delete") << QStringLiteral("a\x7f") << false;
    QTest::newRow("C1 control") << QStringLiteral("a") + QChar(0x85) << false;
    QTest::newRow("line separator") << QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b") << false;
    QTest::newRow("paragraph separator") << QStringLiteral("a") + QChar(QChar::ParagraphSeparator) << false;
    // A leading dot is refused for new names, including "..x", which is not a path step.
    QTest::newRow("hidden") << QStringLiteral(".日記.qzb") << false;
    QTest::newRow("hidden list") << QStringLiteral(".memo") << false;
    QTest::newRow("dot dot prefix") << QStringLiteral("..x") << false;
}

void TestFileOps::newNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(FileOps::isValidNewName(name), valid);
    // A refused name is refused with a reason the user can read.
    QCOMPARE(FileOps::newNameRefusal(name).isEmpty(), valid);
    // Names the program meets on disk stay workable whatever they hold.
    if (!name.isEmpty() && !name.contains(QLatin1Char('/')))
        QVERIFY(FileOps::isValidName(name));
}

void TestFileOps::copyFileAndFolder()
{
    write(m_docs + QStringLiteral("a.qzb"), "diary");
    QVERIFY(FileOps::copy(m_docs + QStringLiteral("a.qzb"), m_outside));
    QCOMPARE(read(m_outside + QStringLiteral("a.qzb")), QByteArray("diary"));
    // The optional third argument gives the copy its own name, here in the same folder as the
    // original.
    QVERIFY(FileOps::copy(m_docs + QStringLiteral("a.qzb"), m_docs, QStringLiteral("b.qzb")));
    QCOMPARE(read(m_docs + QStringLiteral("b.qzb")), QByteArray("diary"));

    QDir().mkpath(m_docs + QStringLiteral("sub/deeper"));
    write(m_docs + QStringLiteral("sub/deeper/c.qzc"), "card");
    // A folder is copied with everything below it, two levels deep here.
    QVERIFY(FileOps::copy(m_docs + QStringLiteral("sub"), m_outside));
    QCOMPARE(read(m_outside + QStringLiteral("sub/deeper/c.qzc")), QByteArray("card"));
}

void TestFileOps::copyRefusesOverwriteUnlessReplacing()
{
    write(m_docs + QStringLiteral("a.qzb"), "new");
    write(m_outside + QStringLiteral("a.qzb"), "old");
    QVERIFY(!FileOps::copy(m_docs + QStringLiteral("a.qzb"), m_outside));
    // A refused copy leaves a message in the static errorString.
    QVERIFY(!FileOps::errorString().isEmpty());
    QCOMPARE(read(m_outside + QStringLiteral("a.qzb")), QByteArray("old"));

    // Replacing removes only what lies in a deletable root.
    QVERIFY(!FileOps::copy(m_docs + QStringLiteral("a.qzb"), m_outside, {}, true));
    QCOMPARE(read(m_outside + QStringLiteral("a.qzb")), QByteArray("old"));
    write(m_docs + QStringLiteral("b.qzb"), "older");
    // Within m_docs, below the root, the replace succeeds and b.qzb takes a.qzb's content.
    QVERIFY(FileOps::copy(m_docs + QStringLiteral("a.qzb"), m_docs, QStringLiteral("b.qzb"), true));
    QCOMPARE(read(m_docs + QStringLiteral("b.qzb")), QByteArray("new"));
}

void TestFileOps::copyIntoItselfRefused_data()
{
    // The folder sub/ is copied and moved into folder, below the documents
    // folder, where リンク leads to sub/ and 奥 to sub/中.
    QTest::addColumn<QString>("folder");
    QTest::newRow("itself") << QStringLiteral("sub");
    QTest::newRow("its inner folder") << QStringLiteral("sub/中");
    QTest::newRow("through a link") << QStringLiteral("リンク/中");
    // The link is resolved before ".." applies: リンク/中/.. is sub, so the folder is sub/中 again.
    QTest::newRow("through a link and ..") << QStringLiteral("リンク/中/../中");
    // The text alone takes 奥/.. away: the folder is sub/中 all the same.
    QTest::newRow("through a link to an inner folder, then ..") << QStringLiteral("奥/../中");
}

void TestFileOps::copyIntoItselfRefused()
{
    QFETCH(QString, folder);
    QDir().mkpath(m_docs + QStringLiteral("sub/中"));
    write(m_docs + QStringLiteral("sub/a.qzb"), "a");
    QVERIFY(QFile::link(m_docs + QStringLiteral("sub"), m_docs + QStringLiteral("リンク")));
    QVERIFY(QFile::link(m_docs + QStringLiteral("sub/中"), m_docs + QStringLiteral("奥")));
    const QStringList before = tree(m_docs);
    // Refused before anything is written.
    QStringList reached;
    // Records every fault point reached and fails none; an empty list afterwards shows the refusal
    // came before any write, link or sync step.
    FaultPoint::install([&reached](const QString &point, const QString &) {
        reached << point;
        return false;
    });
    // Result converts to bool; both operations are tried on the same tree, since a refused copy
    // changes nothing.
    const bool copied = bool(FileOps::copy(m_docs + QStringLiteral("sub"), m_docs + folder));
    const bool moved = bool(FileOps::move(m_docs + QStringLiteral("sub"), m_docs + folder));
    FaultPoint::remove();
    QVERIFY(!copied);
    QVERIFY(!moved);
    QCOMPARE(reached, QStringList());
    // The whole tree, links and contents included, is as before.
    QCOMPARE(tree(m_docs), before);
}

void TestFileOps::copyOntoDriveWithoutLinks_data()
{
    QTest::addColumn<bool>("moving"); // else copying
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
}

void TestFileOps::copyOntoDriveWithoutLinks()
{
    // The folder 旅行 holds the link リンク, which a drive without links (FAT,
    // exFAT) cannot take: nothing is made there, and the original is whole.
    QFETCH(bool, moving);
    makeTravelFolder();
    // The move puts 旅行 below the deletable root, so a move from there may remove the original.
    QVERIFY(FileOps::move(m_outside + QStringLiteral("旅行"), m_docs));
    const QString source = m_docs + QStringLiteral("旅行");
    const QStringList before = tree(m_docs);
    FaultPoint::install([source](const QString &point, const QString &path) {
        // Marks the source as lying on another drive, so a move cannot be a rename, and fails
        // every link creation as such a drive would.
        return (point == QStringLiteral("other drive") && path == source) || point == QStringLiteral("symlink");
    });
    const FileOps::Result done = moving ? FileOps::move(source, m_outside) : FileOps::copy(source, m_outside);
    FaultPoint::remove();
    QCOMPARE(done.outcome, FileOps::Outcome::Failed);
    QCOMPARE(tree(m_docs), before);
    // Only the user's folder remains outside: no partial 旅行 or staging item is left there.
    QCOMPARE(entries(m_outside), QStringList(QStringLiteral("ユーザー")));
}

void TestFileOps::moveFileAndFolder()
{
    write(m_docs + QStringLiteral("a.qzb"), "diary");
    QDir().mkpath(m_docs + QStringLiteral("target"));
    QVERIFY(FileOps::move(m_docs + QStringLiteral("a.qzb"), m_docs + QStringLiteral("target")));
    QVERIFY(!QFileInfo::exists(m_docs + QStringLiteral("a.qzb")));
    QCOMPARE(read(m_docs + QStringLiteral("target/a.qzb")), QByteArray("diary"));

    write(m_docs + QStringLiteral("a.qzb"), "second");
    // Moving onto a taken name without replacing fails, and both files keep their content.
    QVERIFY(!FileOps::move(m_docs + QStringLiteral("a.qzb"), m_docs + QStringLiteral("target")));
    QCOMPARE(read(m_docs + QStringLiteral("target/a.qzb")), QByteArray("diary"));
    QCOMPARE(read(m_docs + QStringLiteral("a.qzb")), QByteArray("second"));

    // A whole folder moves into m_outside, where nothing may be removed, since nothing there is
    // replaced.
    QVERIFY(FileOps::move(m_docs + QStringLiteral("target"), m_outside));
    QCOMPARE(read(m_outside + QStringLiteral("target/a.qzb")), QByteArray("diary"));
}

void TestFileOps::renameRefusesExistingAndBadNames()
{
    write(m_docs + QStringLiteral("a.qzb"), "a");
    write(m_docs + QStringLiteral("b.qzb"), "b");
    // rename takes a bare new name in the same folder: a taken name, ".." and a path climbing out
    // are all refused.
    QVERIFY(!FileOps::rename(m_docs + QStringLiteral("a.qzb"), QStringLiteral("b.qzb")));
    QVERIFY(!FileOps::rename(m_docs + QStringLiteral("a.qzb"), QStringLiteral("..")));
    QVERIFY(!FileOps::rename(m_docs + QStringLiteral("a.qzb"), QStringLiteral("../escape.qzb")));
    QCOMPARE(read(m_docs + QStringLiteral("a.qzb")), QByteArray("a"));
    QCOMPARE(read(m_docs + QStringLiteral("b.qzb")), QByteArray("b"));

    QVERIFY(FileOps::rename(m_docs + QStringLiteral("a.qzb"), QStringLiteral("新しい名前.qzb")));
    QCOMPARE(read(m_docs + QStringLiteral("新しい名前.qzb")), QByteArray("a"));
}

void TestFileOps::renameCaseOnly_data()
{
    QTest::addColumn<bool>("taken");
    QTest::newRow("name free") << false;
    QTest::newRow("name taken by another item") << true;
}

void TestFileOps::renameCaseOnly()
{
    QFETCH(bool, taken);
    write(m_docs + QStringLiteral("a.qzb"), "a");
    if (taken) {
        write(m_docs + QStringLiteral("A.qzb"), "other");
        // On a file system that ignores letter case, A.qzb overwrote a.qzb, so the taken case
        // cannot be set up.
        if (read(m_docs + QStringLiteral("a.qzb")) != "a")
            QSKIP("file system ignores letter case");
    }
    // With the name free the case-only rename must succeed; with A.qzb held by another file it
    // must refuse rather than overwrite it.
    QCOMPARE(bool(FileOps::rename(m_docs + QStringLiteral("a.qzb"), QStringLiteral("A.qzb"))), !taken);
    QCOMPARE(entries(m_docs), taken ? QStringList({QStringLiteral("A.qzb"), QStringLiteral("a.qzb")})
                                    : QStringList({QStringLiteral("A.qzb")}));
    QCOMPARE(read(m_docs + QStringLiteral("A.qzb")), taken ? QByteArray("other") : QByteArray("a"));
}

void TestFileOps::copyKeepsLinksAsLinks_data()
{
    // Relative link texts are relative to the folder "sub" holding the link.
    QTest::addColumn<QString>("linkText");
    QTest::newRow("relative to a file") << QStringLiteral("file.qzb");
    QTest::newRow("relative to a folder") << QStringLiteral("folder");
    QTest::newRow("dangling") << QStringLiteral("gone.qzb");
    QTest::newRow("absolute") << QStringLiteral("@outside");
}

void TestFileOps::copyKeepsLinksAsLinks()
{
    QFETCH(QString, linkText);
    // The outside path is known only at run time, so the placeholder is filled in here.
    linkText.replace(QStringLiteral("@outside"), m_outside + QStringLiteral("file.qzb"));
    const bool absolute = QFileInfo(linkText).isAbsolute();
    const QString sub = m_docs + QStringLiteral("sub/");
    QDir().mkpath(sub + QStringLiteral("folder"));
    write(sub + QStringLiteral("file.qzb"), "diary");
    write(m_outside + QStringLiteral("file.qzb"), "outside");
    QVERIFY(QFile::link(linkText, sub + QStringLiteral("link")));

    // Within a whole folder, a relative link points into the copy.
    QVERIFY2(FileOps::copy(m_docs + QStringLiteral("sub"), m_outside), qPrintable(FileOps::errorString()));
    const QFileInfo inFolder(m_outside + QStringLiteral("sub/link"));
    QVERIFY(inFolder.isSymLink());
    // symLinkTarget resolves a relative text against the link's folder: "file.qzb" in the copied
    // folder gives m_outside/sub/file.qzb, so the copy points into itself, not back into m_docs.
    QCOMPARE(inFolder.symLinkTarget(), absolute ? linkText : m_outside + QStringLiteral("sub/") + linkText);

    // On its own, the link keeps its text too.
    QVERIFY2(FileOps::copy(sub + QStringLiteral("link"), m_docs, QStringLiteral("alone")),
             qPrintable(FileOps::errorString()));
    const QFileInfo alone(m_docs + QStringLiteral("alone"));
    QVERIFY(alone.isSymLink());
    // Copied alone into m_docs, the same relative text now resolves against m_docs, e.g.
    // m_docs/file.qzb, which shows the text was kept unchanged; a dangling link is copied too.
    QCOMPARE(alone.symLinkTarget(), absolute ? linkText : m_docs + linkText);
}

void TestFileOps::replaceSwapsWholeItems_data()
{
    QTest::addColumn<bool>("newIsFolder");
    QTest::addColumn<bool>("oldIsFolder");
    QTest::addColumn<bool>("moveInstead");
    // Eight rows: copy and move, each over all four pairings of file and folder.
    for (bool moveInstead : {false, true}) {
        const char *op = moveInstead ? "move" : "copy";
        QTest::addRow("%s file over file", op) << false << false << moveInstead;
        QTest::addRow("%s folder over file", op) << true << false << moveInstead;
        QTest::addRow("%s file over folder", op) << false << true << moveInstead;
        QTest::addRow("%s folder over folder", op) << true << true << moveInstead;
    }
}

void TestFileOps::replaceSwapsWholeItems()
{
    QFETCH(bool, newIsFolder);
    QFETCH(bool, oldIsFolder);
    QFETCH(bool, moveInstead);
    const QString source = m_outside + QStringLiteral("item");
    const QString target = m_docs + QStringLiteral("item");
    const auto make = [](const QString &path, bool folder, const QByteArray &content) {
        if (folder)
            QDir().mkpath(path);
        // A folder keeps its content in a file named inner, so both kinds are read the same way
        // below.
        write(folder ? path + QStringLiteral("/inner") : path, content);
    };
    make(source, newIsFolder, "new");
    make(target, oldIsFolder, "old");

    const bool done = bool(moveInstead ? FileOps::move(source, m_docs, true) : FileOps::copy(source, m_docs, {}, true));
    QVERIFY2(done, qPrintable(FileOps::errorString()));
    QCOMPARE(read(newIsFolder ? target + QStringLiteral("/inner") : target), QByteArray("new"));
    // The target takes the new item's kind: a file over a folder leaves a file, not a file inside
    // the old folder.
    QCOMPARE(QFileInfo(target).isDir(), newIsFolder);
    // Copying leaves the source in place; moving takes it away.
    QCOMPARE(QFileInfo::exists(source), !moveInstead);
    // Nothing of the old item or of the staging is left beside it.
    QCOMPARE(entries(m_docs), QStringList(QStringLiteral("item")));
}

void TestFileOps::failedReplaceKeepsOldItem_data()
{
    // What is copied and what of it cannot be read (made unreadable, or a
    // socket put there), both below the outside folder.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<bool>("socket");
    QTest::newRow("unreadable file in a folder") << QStringLiteral("sub") << QStringLiteral("sub/b.qzb") << false;
    QTest::newRow("unreadable folder in a folder") << QStringLiteral("sub") << QStringLiteral("sub/deeper") << false;
    // Here the blocker is the item itself, copied on its own.
    QTest::newRow("unreadable file alone") << QStringLiteral("sub/b.qzb") << QStringLiteral("sub/b.qzb") << false;
    QTest::newRow("socket in a folder") << QStringLiteral("sub") << QStringLiteral("sub/deeper/socket") << true;
}

void TestFileOps::failedReplaceKeepsOldItem()
{
    QFETCH(QString, item);
    QFETCH(QString, blocker);
    QFETCH(bool, socket);
    // A socket blocks the copy even for root, so only the permission rows are skipped there.
    if (!socket && ::geteuid() == 0)
        QSKIP("permissions do not stop root from reading");
    QDir().mkpath(m_outside + QStringLiteral("sub/deeper"));
    write(m_outside + QStringLiteral("sub/a.qzb"), "a");
    write(m_outside + QStringLiteral("sub/b.qzb"), "b");
    write(m_outside + QStringLiteral("sub/deeper/c.qzc"), "c");
    // The old item at the target is always a folder named like the item, holding old.qzb, even
    // when a file is copied over it.
    const QString name = QFileInfo(item).fileName();
    QDir().mkpath(m_docs + name);
    write(m_docs + name + QStringLiteral("/old.qzb"), "old");

    QLocalServer server;
    // A listening QLocalServer puts a socket file at the blocker path.
    if (socket)
        QVERIFY(server.listen(m_outside + blocker));
    else
        QVERIFY(QFile::setPermissions(m_outside + blocker, {}));
    const bool done = bool(FileOps::copy(m_outside + item, m_docs, {}, true));
    if (!socket)
        QFile::setPermissions(m_outside + blocker, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!done);
    QVERIFY(!FileOps::errorString().isEmpty());
    QCOMPARE(read(m_docs + name + QStringLiteral("/old.qzb")), QByteArray("old"));
    // Only the old item stays: no staging or half-made copy beside it.
    QCOMPARE(entries(m_docs), QStringList(name));
    QCOMPARE(entries(m_docs + name), QStringList(QStringLiteral("old.qzb")));
}

void TestFileOps::unsyncedReplaceKeepsOldItem_data()
{
    QTest::addColumn<bool>("moving");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
}

void TestFileOps::unsyncedReplaceKeepsOldItem()
{
    QFETCH(bool, moving);
    write(m_outside + QStringLiteral("a.qzb"), "new");
    write(m_docs + QStringLiteral("a.qzb"), "old");
    const QString target = m_docs + QStringLiteral("a.qzb");
    // The folder that would keep the new item's name cannot be synced.
    FaultPoint::install([target](const QString &point, const QString &path) {
        // Only the sync for the target path fails; any earlier steps of the replace run normally.
        return point == QStringLiteral("folder sync") && path == target;
    });
    const FileOps::Result done = moving ? FileOps::move(m_outside + QStringLiteral("a.qzb"), m_docs, true)
                                        : FileOps::copy(m_outside + QStringLiteral("a.qzb"), m_docs, {}, true);
    FaultPoint::remove();
    // Failed means the new item was not kept: the old a.qzb is back, and even a move leaves its
    // source in place.
    QCOMPARE(done.outcome, FileOps::Outcome::Failed);
    QCOMPARE(read(target), QByteArray("old"));
    QCOMPARE(read(m_outside + QStringLiteral("a.qzb")), QByteArray("new"));
    // No staged or set-aside item remains beside the restored one.
    QCOMPARE(entries(m_docs), QStringList(QStringLiteral("a.qzb")));
}

void TestFileOps::undoLeavesANameTakenMeanwhile_data()
{
    QTest::addColumn<bool>("moving");
    QTest::newRow("rename") << false;
    QTest::newRow("move") << true;
}

void TestFileOps::undoLeavesANameTakenMeanwhile()
{
    QFETCH(bool, moving);
    const QString source = m_docs + QStringLiteral("日記.qzb");
    // A move goes to the outside folder, a rename stays in m_docs; in both cases source is the old
    // path the undo would return to.
    const QString target = moving ? m_outside + QStringLiteral("日記.qzb") : m_docs + QStringLiteral("旅行.qzb");
    write(source, "moved");
    // While the item is away, another program writes a file of its old name;
    // then the sync that would keep the new name fails, so the item is to go
    // back.
    FaultPoint::install([source, target](const QString &point, const QString &path) {
        if (point != QStringLiteral("folder sync") || path != target)
            return false;
        // The write happens inside the hook, so the old name is taken exactly between the item
        // leaving it and the failed sync that calls for the undo.
        write(source, "written meanwhile");
        return true;
    });
    const FileOps::Result done =
        moving ? FileOps::move(source, m_outside, false) : FileOps::rename(source, QStringLiteral("旅行.qzb"));
    FaultPoint::remove();
    // The item could not go back: it stays at its new place, and says so.
    QCOMPARE(done.outcome, FileOps::Outcome::NotKept);
    // The undo did not overwrite the file written meanwhile.
    QCOMPARE(read(source), QByteArray("written meanwhile"));
    QCOMPARE(read(target), QByteArray("moved"));
}

void TestFileOps::moveToAnotherVolumeIsDoneOnceCopied()
{
    // Used only if /dev/shm lies on a different device from the home, so a move there needs a
    // copy.
    const QString volume = QStringLiteral("/dev/shm");
    struct stat home {}, other {};
    // Equal st_dev means the same file system, where the move would be a rename and the copy path
    // untested.
    if (::stat(QFile::encodeName(m_docs).constData(), &home) != 0
        || ::stat(QFile::encodeName(volume).constData(), &other) != 0 || home.st_dev == other.st_dev)
        QSKIP("needs a separate volume at /dev/shm");
    // QTemporaryDir replaces XXXXXX with a unique suffix and removes the folder when scratch goes
    // out of scope.
    QTemporaryDir scratch(volume + QStringLiteral("/moved-XXXXXX"));
    QVERIFY(scratch.isValid());
    const QString source = m_docs + QStringLiteral("日記.qzb");
    write(source, "diary");
    // The removal of the original is written, but its folder cannot be
    // synced: the copy is kept already, so nothing can be lost.
    FaultPoint::install([source](const QString &point, const QString &path) {
        return point == QStringLiteral("folder sync") && path == source;
    });
    const bool done = bool(FileOps::move(source, scratch.path()));
    FaultPoint::remove();
    // The move counts as done although the source folder's sync failed.
    QVERIFY(done);
    QVERIFY(!QFileInfo::exists(source));
    QCOMPARE(read(scratch.path() + QStringLiteral("/日記.qzb")), QByteArray("diary"));
}

void TestFileOps::moveToAnotherDriveTellsWhatStands_data()
{
    // What is moved from the documents folder into the outside one, as onto
    // another drive, and which steps fail on which path, below the home
    // folder, in pairs.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<FileOps::Outcome>("outcome");
    QTest::addColumn<QStringList>("left"); // what stays of the original
    // Tree entries of the whole 旅行 folder as tree prints them relative to m_docs.
    const QStringList travel = {QStringLiteral("旅行"), QStringLiteral("旅行/a.qzb=a"), QStringLiteral("旅行/b.qzb=b"),
                                QStringLiteral("旅行/写真"), QStringLiteral("旅行/写真/c.qzc=c")};
    QTest::newRow("file moved") << QStringLiteral("日記.qzb") << QStringList() << FileOps::Outcome::Done << QStringList();
    QTest::newRow("folder moved") << QStringLiteral("旅行") << QStringList() << FileOps::Outcome::Done << QStringList();
    QTest::newRow("file not removed") << QStringLiteral("日記.qzb")
                                      << QStringList{QStringLiteral("remove"), QStringLiteral("Documents/日記/日記.qzb")}
                                      << FileOps::Outcome::OriginalLeft << QStringList{QStringLiteral("日記.qzb=a")};
    QTest::newRow("folder removed part of the way")
        << QStringLiteral("旅行") << QStringList{QStringLiteral("remove"), QStringLiteral("Documents/日記/旅行/b.qzb")}
        << FileOps::Outcome::OriginalLeft << QStringList{QStringLiteral("旅行"), QStringLiteral("旅行/b.qzb=b")};
    QTest::newRow("copy neither kept nor removed")
        << QStringLiteral("旅行")
        << QStringList{QStringLiteral("folder sync"), QStringLiteral("outside/旅行"), QStringLiteral("remove"),
                       QStringLiteral("outside/旅行")}
        << FileOps::Outcome::CopyNotKept << travel;
    QTest::newRow("copy not kept, removed") << QStringLiteral("旅行")
                                            << QStringList{QStringLiteral("folder sync"), QStringLiteral("outside/旅行")}
                                            << FileOps::Outcome::Failed << travel;
}

void TestFileOps::moveToAnotherDriveTellsWhatStands()
{
    QFETCH(QString, item);
    QFETCH(QStringList, failing);
    QFETCH(FileOps::Outcome, outcome);
    QFETCH(QStringList, left);
    QDir().mkpath(m_docs + QStringLiteral("旅行/写真"));
    write(m_docs + QStringLiteral("日記.qzb"), "a");
    write(m_docs + QStringLiteral("旅行/a.qzb"), "a");
    write(m_docs + QStringLiteral("旅行/b.qzb"), "b");
    write(m_docs + QStringLiteral("旅行/写真/c.qzc"), "c");
    const QString source = m_docs + item;
    // Matches the item and everything below it in tree output, e.g. 旅行 and 旅行/写真/c.qzc, but not
    // 日記.qzb when the item is 旅行.
    const QRegularExpression itself(QLatin1Char('^') + QRegularExpression::escape(item));
    const QStringList whole = tree(m_docs).filter(itself);
    const QString home = m_home->path();
    // "other drive" holds only for the source, forcing the copy path; failing holds step names and
    // home-relative paths in pairs.
    FaultPoint::install([source, failing, home](const QString &point, const QString &path) {
        if (point == QStringLiteral("other drive"))
            return path == source;
        // Reads the pairs two at a time; i + 1 < size keeps an odd last entry from being read past
        // the end.
        for (qsizetype i = 0; i + 1 < failing.size(); i += 2) {
            if (point == failing.at(i) && path == home + failing.at(i + 1))
                return true;
        }
        return false;
    });
    const FileOps::Result moved = FileOps::move(source, m_outside);
    FaultPoint::remove();
    QCOMPARE(moved.outcome, outcome);
    QCOMPARE(tree(m_docs).filter(itself), left);
    // The copy is whole wherever it stands, and nothing else is left beside it.
    const bool copied = outcome != FileOps::Outcome::Failed;
    // Failed is the one outcome with no copy outside: in its row the copy was removed again.
    const QStringList outside = copied ? QStringList{QStringLiteral("ユーザー"), item} : QStringList{QStringLiteral("ユーザー")};
    QCOMPARE(entries(m_outside), outside);
    if (copied)
        QCOMPARE(tree(m_outside).filter(itself), whole);
}

void TestFileOps::killedCopyLeftoverIsSwept_data()
{
    QTest::addColumn<QString>("item"); // copied from the outside folder
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("named"); // the copy bears its name when killed
    QTest::addColumn<bool>("saving"); // the next use of the folder is a save, else a copy
    for (const bool saving : {true, false}) {
        const char *then = saving ? "then a save" : "then a copy";
        QTest::addRow("file written, %s", then) << QStringLiteral("a.qzb") << QStringLiteral("write")
                                                << QStringLiteral("日記/.a.qzb") << false << saving;
        QTest::addRow("folder written, %s", then) << QStringLiteral("旅行") << QStringLiteral("write")
                                                  << QStringLiteral("写真/c.qzc") << false << saving;
        QTest::addRow("inner folder synced, %s", then) << QStringLiteral("旅行") << QStringLiteral("folder sync")
                                                       << QStringLiteral("/写真") << false << saving;
    }
    QTest::newRow("file synced, then a save") << QStringLiteral("a.qzb") << QStringLiteral("file sync")
                                              << QStringLiteral("日記/.a.qzb") << false << true;
    QTest::newRow("file named, then a save") << QStringLiteral("a.qzb") << QStringLiteral("rename")
                                             << QStringLiteral("日記/.a.qzb") << false << true;
    // Only when killed at the folder sync of a.qzb itself does the copy already bear its final
    // name; that finished a.qzb is then expected to stay.
    QTest::newRow("file's folder synced, then a save") << QStringLiteral("a.qzb") << QStringLiteral("folder sync")
                                                       << QStringLiteral("日記/a.qzb") << true << true;
}

void TestFileOps::killedCopyLeftoverIsSwept()
{
    QFETCH(QString, item);
    QFETCH(QString, point);
    QFETCH(QString, part);
    QFETCH(bool, named);
    QFETCH(bool, saving);
    write(m_outside + QStringLiteral("a.qzb"), QByteArray(200 * 1024, 'c'));
    makeTravelFolder();
    // The user's own files and folders, some named like a copy's leftovers.
    QStringList users = {QStringLiteral("b.qzb"), QStringLiteral(".b.qzb.~1"), QStringLiteral(".a.qzb.backup"),
                         QStringLiteral("a.qzb.~2"), QStringLiteral(".a.qzb.~Quorvane保存中~")};
    for (const QString &name : users)
        write(m_docs + name, "user's");
    // Folders bearing the marker, with and without a suffix or leading dot, each holding a user's
    // file; the sweep must leave them too.
    const QStringList folders = {QStringLiteral(".旅行.~Quorvane保存中~"), QStringLiteral(".旅行.~Quorvane保存中~abc"),
                                 QStringLiteral("旅行.~Quorvane保存中~abcdef")};
    for (const QString &name : folders) {
        QDir().mkpath(m_docs + name);
        write(m_docs + name + QStringLiteral("/中身.qzb"), "user's");
    }
    users << folders;
    const QStringList before = tree(m_docs);
    QVERIFY(InjectedFault::killedAt(point, part, [&] { FileOps::copy(m_outside + item, m_docs); }));
    // Exactly one leftover lies beside the user's items after the killed copy.
    QCOMPARE(entries(m_docs).size(), users.size() + 1);
    // Long after, a save or a copy in the folder sweeps what the copy left.
    for (const QString &name : entries(m_docs))
        dateBack(m_docs + name, 3600);
    if (saving)
        QVERIFY(SavedFile::write(m_docs + QStringLiteral("c.qzb"), "saved"));
    else
        QVERIFY(FileOps::copy(m_docs + QStringLiteral("b.qzb"), m_docs, QStringLiteral("c.qzb")));
    QStringList after = before;
    after << (saving ? QStringLiteral("c.qzb=saved") : QStringLiteral("c.qzb=user's"));
    // A copy that already bore its name is a finished file and stays.
    if (named)
        after << QStringLiteral("a.qzb=") + QByteArray(200 * 1024, 'c');
    after.sort();
    QCOMPARE(tree(m_docs), after);
    // The link リンク inside a swept leftover went as a link: the user's folder it led to keeps its
    // file.
    QCOMPARE(read(m_outside + QStringLiteral("ユーザー/秘密.qzb")), QByteArray("user's"));
}

void TestFileOps::sweepTakesOnlyStaleCopies_data()
{
    // A marked item beside a copy: a copy's staging folder (a.qzb, 写真/c.qzc
    // and the link 写真/リンク to the user's folder), or a link.
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("fresh"); // what in it was written a moment ago
    QTest::addColumn<bool>("fifo"); // it holds what no copy makes
    QTest::addColumn<QString>("others"); // what in it belongs to another user
    QTest::addColumn<bool>("taken");
    // Only a marked item that is old throughout, holds only what a copy makes and belongs to the
    // running user is taken.
    QTest::newRow("stale folder") << false << QString() << false << QString() << true;
    QTest::newRow("folder just made") << false << QStringLiteral(".") << false << QString() << false;
    QTest::newRow("file deep inside being written") << false << QStringLiteral("写真/c.qzc") << false << QString()
                                                    << false;
    QTest::newRow("folder holding a fifo") << false << QString() << true << QString() << false;
    QTest::newRow("file inside of another user's") << false << QString() << false << QStringLiteral("写真/c.qzc")
                                                   << false;
    QTest::newRow("stale link to a folder") << true << QString() << false << QString() << true;
}

void TestFileOps::sweepTakesOnlyStaleCopies()
{
    QFETCH(bool, link);
    QFETCH(QString, fresh);
    QFETCH(bool, fifo);
    QFETCH(QString, others);
    QFETCH(bool, taken);
    // lchown to another owner needs root; the other rows run as any user.
    if (!others.isEmpty() && ::geteuid() != 0)
        QSKIP("only the administrator can give a file to another user");
    const QString user = m_outside + QStringLiteral("ユーザー");
    const QString marked = StaleTemporaries::freshPathFor(m_docs + QStringLiteral("旅行"));
    if (link) {
        QVERIFY(QFile::link(user, marked));
    } else {
        QDir().mkpath(marked + QStringLiteral("/写真"));
        write(marked + QStringLiteral("/a.qzb"), "a");
        write(marked + QStringLiteral("/写真/c.qzc"), "c");
        QVERIFY(QFile::link(user, marked + QStringLiteral("/写真/リンク")));
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(marked + QStringLiteral("/写真/fifo")).constData(), 0600), 0);
    }
    // Of the user "nobody", as another run of the program could have left it.
    if (!others.isEmpty())
        QCOMPARE(::lchown(QFile::encodeName(marked + QLatin1Char('/') + others).constData(), 65534, 65534), 0);
    dateBack(marked, 3600);
    if (!fresh.isEmpty())
        dateBack(marked + QLatin1Char('/') + fresh, 0);
    const QStringList before = tree(m_docs);
    write(m_outside + QStringLiteral("b.qzb"), "b");
    // This copy into m_docs is what triggers the sweep.
    QVERIFY(FileOps::copy(m_outside + QStringLiteral("b.qzb"), m_docs));
    // A taken item vanishes entirely; a spared one stays exactly as it was.
    QStringList after = taken ? QStringList() : before;
    after << QStringLiteral("b.qzb=b");
    after.sort();
    QCOMPARE(tree(m_docs), after);
    // Whatever is swept, the user's folder reached through links keeps its file.
    QCOMPARE(tree(user), QStringList(QStringLiteral("/秘密.qzb=user's")));
}

void TestFileOps::removeOnlyBelowRoots()
{
    write(m_docs + QStringLiteral("a.qzb"), "a");
    QDir().mkpath(m_docs + QStringLiteral("sub/x"));
    write(m_outside + QStringLiteral("keep"), "keep");

    QVERIFY(FileOps::remove(m_docs + QStringLiteral("a.qzb")));
    QVERIFY(!QFileInfo::exists(m_docs + QStringLiteral("a.qzb")));
    QVERIFY(FileOps::remove(m_docs + QStringLiteral("sub")));
    QVERIFY(!QFileInfo::exists(m_docs + QStringLiteral("sub")));

    QVERIFY(!FileOps::remove(m_outside + QStringLiteral("keep")));
    // m_outside itself lies outside the roots as well.
    QVERIFY(!FileOps::remove(m_outside));
    // The root itself is not below itself.
    QVERIFY(!FileOps::remove(m_home->path() + QStringLiteral("Documents")));
    // The text starts below the root, but ".." leads out to the outside folder, and the removal is
    // expected to be refused.
    QVERIFY(!FileOps::remove(m_docs + QStringLiteral("../../outside/keep")));
    QVERIFY(QFileInfo::exists(m_outside + QStringLiteral("keep")));
}

void TestFileOps::removeDoesNotFollowLinksOutside()
{
    write(m_outside + QStringLiteral("precious"), "precious");
    QVERIFY(QFile::link(m_outside, m_docs + QStringLiteral("link")));
    // Through a link, the outside folder is not deletable...
    QVERIFY(!FileOps::remove(m_docs + QStringLiteral("link/precious")));
    QVERIFY(QFileInfo::exists(m_outside + QStringLiteral("precious")));
    // ...but the link itself is, and removing it leaves its target alone.
    QVERIFY(FileOps::remove(m_docs + QStringLiteral("link")));
    // isSymLink also sees a dangling link, so this shows the link itself is gone.
    QVERIFY(!QFileInfo(m_docs + QStringLiteral("link")).isSymLink());
    QVERIFY(QFileInfo::exists(m_outside + QStringLiteral("precious")));
}

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_fileops.moc"
