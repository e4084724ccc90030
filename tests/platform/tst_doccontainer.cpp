/*
 * Runs a Qt Test suite against DocContainer, a single-file document holding named byte members
 * plus a kind, a creator and a creation time, and against its helpers ContainerSnapshot,
 * StaleTemporaries and ImageBuffer. QtTest calls init before every test slot, so each test works
 * in a fresh TestHome folder, and makeDoc writes the starting document there under one fixed name.
 * The tests read documents back, write them anew, rewrite them in place and save into them while
 * open. Scoped guards (FileSizeLimit, FailingSync, InjectedFault) make a save fail only while they
 * live, and the tests then check the document's bytes and the folder's listing. Further cases
 * cover file modes, the umask, documents altered with raw SQL, readers isolated from later
 * changes, and a shared image buffer.
 */
#include "platform/ContainerSnapshot.h"
#include "platform/DocContainer.h"
#include "platform/ImageBuffer.h"
#include "platform/StaleTemporaries.h"

#include "ChildSave.h"
#include "DamagedFile.h"
#include "FailingSync.h"
#include "FileSizeLimit.h"
#include "InjectedFault.h"
#include "SqlFile.h"
#include "TestHome.h"

#include <QtTest>

#include <sys/stat.h>

// QtTest runs every private slot as a test; each slot ending in _data fills the rows for the slot
// of the same name without that suffix.
class TestDocContainer : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function; assigning a new TestHome destroys the previous test's home.
    void init();
    void createAndRead();
    void membersComeBackByteForByte_data();
    void membersComeBackByteForByte();
    void manyMembersOfEverySize();
    void writeMembersReplacesAndAdds();
    void writeNewReplacesOnlyWhenComplete();
    void writeNewThroughLinkKeepsIt();
    void readOnlyOpenRefusesWrites();
    void notAContainer_data();
    void notAContainer();
    void damageTheCheckFindsIsToldInWords_data();
    void damageTheCheckFindsIsToldInWords();
    void crashDuringSaveLeavesOldDocument();
    void failedWriteKeepsOldDocumentAndLeavesNothing();
    void rewriteKeepsWhatItDoesNotReplace();
    void memberWrittenFromItsSource_data();
    void memberWrittenFromItsSource();
    void staleTemporariesAreRemoved_data();
    void staleTemporariesAreRemoved();
    void failedSaveRemovesNothing_data();
    void failedSaveRemovesNothing();
    void saveKeepsTheFileMode_data();
    void saveKeepsTheFileMode();
    void newFileFollowsTheUmask_data();
    void newFileFollowsTheUmask();
    void hostileDocumentIsRefusedAndUntouched_data();
    void hostileDocumentIsRefusedAndUntouched();
    void readerSeesOneSnapshot_data();
    void readerSeesOneSnapshot();
    void oneImageBufferServesTheSession();

private:
    // Always writes to the same file name in the current home, so a second call within one test
    // replaces the first document; returns an empty string if the write fails.
    QString makeDoc(const QList<DocContainer::Member> &members);

    std::unique_ptr<TestHome> m_home;
};

void TestDocContainer::init()
{
    m_home = std::make_unique<TestHome>();
}

QString TestDocContainer::makeDoc(const QList<DocContainer::Member> &members)
{
    // Every document made here has this non-ASCII name, and failedSaveRemovesNothing keys its
    // injected fault on the same name.
    const QString path = m_home->file(QStringLiteral("日記.qzb"));
    // A fixed creation time lets tests compare it exactly and check that writes in place keep it.
    const QDateTime created(QDate(2010, 4, 1), QTime(9, 30));
    if (!DocContainer::writeNew(path, "Brd3", "Wv7q", created, members))
        return {};
    return path;
}

void TestDocContainer::createAndRead()
{
    const QString path = makeDoc({{QStringLiteral("header"), "abc"}, {QStringLiteral("pref2"), "xyz"}});
    QVERIFY(!path.isEmpty());
    // kindOf reads the kind from the file without opening a DocContainer.
    QCOMPARE(DocContainer::kindOf(path), QByteArray("Brd3"));

    DocContainer doc;
    QVERIFY2(doc.open(path), qPrintable(doc.errorString()));
    QCOMPARE(doc.kind(), QByteArray("Brd3"));
    QCOMPARE(doc.creator(), QByteArray("Wv7q"));
    QCOMPARE(doc.creationDate(), QDateTime(QDate(2010, 4, 1), QTime(9, 30)));
    // Both insertion order and sorted order give this list, so the check does not tell them apart.
    QCOMPARE(doc.memberNames(), (QStringList{QStringLiteral("header"), QStringLiteral("pref2")}));
    QCOMPARE(doc.member(QStringLiteral("header")).value(), QByteArray("abc"));
    // A missing member gives an empty optional, not an empty array, because an empty member is a
    // valid stored value.
    QVERIFY(!doc.member(QStringLiteral("absent")).has_value());
    // No temporary file is left beside the document.
    QCOMPARE(QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestDocContainer::membersComeBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // An empty member must come back present but empty.
    QTest::newRow("empty") << QByteArray();
    // The length is passed explicitly because the literal contains NULs and would otherwise be cut
    // at the first one.
    QTest::newRow("nul bytes") << QByteArray("\0\0\x01\0", 4);
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QTest::newRow("every byte value") << all;
    // A 3 MiB member, far larger than any of the others.
    QTest::newRow("large") << QByteArray(3 * 1024 * 1024, '\xA5');
}

void TestDocContainer::membersComeBackByteForByte()
{
    QFETCH(QByteArray, bytes);
    const QString path = makeDoc({{QStringLiteral("m"), bytes}});
    DocContainer doc;
    QVERIFY(doc.open(path));
    const auto read = doc.member(QStringLiteral("m"));
    QVERIFY(read.has_value());
    QCOMPARE(*read, bytes);
}

void TestDocContainer::manyMembersOfEverySize()
{
    // Sizes around a page and a page's payload, each leaving part of its
    // last page empty: the document is built in memory sized beforehand.
    QList<DocContainer::Member> members;
    // Sizes run from 300 bytes (i = 0) to 300 + 23 × 399 = 9477 bytes, and the fill letter cycles
    // through a–z, so neighbouring members differ in both length and content.
    for (int i = 0; i < 400; ++i)
        members.append({QStringLiteral("部分%1").arg(i), QByteArray(300 + 23 * i, char('a' + i % 26))});
    const QString path = makeDoc(members);
    QVERIFY(!path.isEmpty());
    DocContainer doc;
    QVERIFY(doc.open(path));
    for (const DocContainer::Member &m : std::as_const(members))
        QCOMPARE(doc.member(m.first).value(), m.second);
}

void TestDocContainer::writeMembersReplacesAndAdds()
{
    const QString path = makeDoc({{QStringLiteral("a"), "1"}, {QStringLiteral("b"), "2"}});
    {
        DocContainer doc;
        // The second argument true opens the document for writing.
        QVERIFY(doc.open(path, true));
        // "b" is replaced, "c" is added, and "a", which is not named, must survive.
        QVERIFY2(doc.writeMembers({{QStringLiteral("b"), "22"}, {QStringLiteral("c"), "3"}}),
                 qPrintable(doc.errorString()));
    }
    DocContainer doc;
    QVERIFY(doc.open(path));
    QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray("1"));
    QCOMPARE(doc.member(QStringLiteral("b")).value(), QByteArray("22"));
    QCOMPARE(doc.member(QStringLiteral("c")).value(), QByteArray("3"));
    // An in-place write keeps the original creation date.
    QCOMPARE(doc.creationDate().date(), QDate(2010, 4, 1));
}

void TestDocContainer::writeNewReplacesOnlyWhenComplete()
{
    const QString path = makeDoc({{QStringLiteral("a"), "old"}});
    // A target folder that cannot take the temporary file: the old file stays.
    const QString lockedDir = m_home->makeFolder(QStringLiteral("locked"));
    const QString lockedPath = lockedDir + QStringLiteral("doc.qzb");
    QVERIFY(QFile::copy(path, lockedPath));
    // Read and execute only: the existing document can still be read, but no new file can be
    // created beside it.
    QFile::setPermissions(lockedDir, QFile::ReadOwner | QFile::ExeOwner);
    QString error;
    const bool written = DocContainer::writeNew(lockedPath, "Brd3", "Wv7q", QDateTime::currentDateTime(),
                                                {{QStringLiteral("a"), "new"}}, &error);
    // Write permission is restored before any check, because a failing QVERIFY returns at once and
    // would leave the folder unwritable for cleanup.
    QFile::setPermissions(lockedDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Permission bits do not stop root, so the refusal is checked only for other users.
    if (::geteuid() != 0) { // root writes anywhere
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        DocContainer doc;
        QVERIFY(doc.open(lockedPath));
        QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray("old"));
    }

    // In a writable folder the replacement succeeds; the new kind shows that the whole file was
    // replaced rather than merged.
    QVERIFY(DocContainer::writeNew(path, "Crd3", "Wv7q", QDateTime::currentDateTime(), {{QStringLiteral("a"), "new"}}));
    DocContainer doc;
    QVERIFY(doc.open(path));
    QCOMPARE(doc.kind(), QByteArray("Crd3"));
    QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray("new"));
}

void TestDocContainer::writeNewThroughLinkKeepsIt()
{
    // A new document written where a link stands replaces the document the
    // link leads to, and the link stays.
    const QString target = makeDoc({{QStringLiteral("a"), "old"}});
    QVERIFY(!target.isEmpty());
    const QString link = m_home->file(QStringLiteral("link.qzb"));
    // Makes a symbolic link to the document.
    QVERIFY(QFile::link(target, link));
    QVERIFY(DocContainer::writeNew(link, "Crd3", "Wv7q", QDateTime::currentDateTime(), {{QStringLiteral("a"), "new"}}));
    // The link is still a link, so the write replaced the file it leads to, not the link itself.
    QVERIFY(QFileInfo(link).isSymLink());
    DocContainer doc;
    QVERIFY(doc.open(target));
    QCOMPARE(doc.kind(), QByteArray("Crd3"));
    QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray("new"));
}

void TestDocContainer::readOnlyOpenRefusesWrites()
{
    const QString path = makeDoc({{QStringLiteral("a"), "1"}});
    DocContainer doc;
    // false opens the document read-only.
    QVERIFY(doc.open(path, false));
    // A read-only open refuses writes, and the value read afterwards is unchanged.
    QVERIFY(!doc.writeMembers({{QStringLiteral("a"), "2"}}));
    QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray("1"));
}

void TestDocContainer::notAContainer_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("kindReadable"); // the header alone looks like a container's
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("text") << QByteArray("これは日記ではありません") << false;
    // Only the 16-byte SQLite header string, too short to be a database.
    QTest::newRow("sqlite magic only") << QByteArray("SQLite format 3\0", 16) << false;
    QByteArray garbage(8192, '\x5A');
    // 8192 bytes that start with the SQLite header string: kindOf finds something to read, yet
    // open must fail.
    garbage.replace(0, 16, QByteArray("SQLite format 3\0", 16));
    QTest::newRow("damaged database") << garbage << true;
}

void TestDocContainer::notAContainer()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, kindReadable);
    const QString path = m_home->file(QStringLiteral("bad.qzb"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    DocContainer doc;
    // After a failed open the object reports itself closed, gives a message and yields no members.
    QVERIFY(!doc.open(path));
    QVERIFY(!doc.isOpen());
    QVERIFY(!doc.errorString().isEmpty());
    QVERIFY(!doc.member(QStringLiteral("header")).has_value());
    QVERIFY(doc.memberNames().isEmpty());
    QCOMPARE(!DocContainer::kindOf(path).isEmpty(), kindReadable);
    // A path that does not exist also fails to open.
    QVERIFY(!doc.open(m_home->file(QStringLiteral("absent.qzb"))));
}

void TestDocContainer::damageTheCheckFindsIsToldInWords_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("key");
    // Each row names the table and the key of the row that DamagedFile corrupts.
    QTest::newRow("member row running outside the file") << QByteArray("member") << QStringLiteral("items");
    QTest::newRow("meta row running outside the file") << QByteArray("meta") << QStringLiteral("creator");
}

void TestDocContainer::damageTheCheckFindsIsToldInWords()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, key);
    const QString path = makeDoc({{QStringLiteral("header"), "head"}, {QStringLiteral("items"), "items"}});
    // Changes the stored row so that its data is said to lie beyond the end of the file.
    QVERIFY(DamagedFile::runRowOutside(path, table.constData(), key));
    DocContainer doc;
    QVERIFY(!doc.open(path));
    // The exact user-facing message is compared, so changing its wording breaks this test.
    QCOMPARE(doc.errorString(), QStringLiteral("書類が壊れています：書類の内部の構造が損なわれています"));
}

void TestDocContainer::crashDuringSaveLeavesOldDocument()
{
    // A 256 KiB member gives the save enough to write for it to be cut off part-way.
    const QByteArray big(256 * 1024, 'o');
    const QString path = makeDoc({{QStringLiteral("a"), big}, {QStringLiteral("b"), "old"}});
    // A save dies half-way, as a crash or a power cut would leave the file.
    QVERIFY(ChildSave::dieHalfWay(path));

    // Even a read of the meta data alone rolls the save back first.
    const std::optional<DocContainer::Meta> meta = DocContainer::metaOf(path);
    // metaOf reads only the meta data, without a full open.
    QVERIFY(meta.has_value());
    QCOMPARE(meta->creator, QByteArray("Wv7q"));
    // SQLite's rollback journal beside the file is gone, so the interrupted save was rolled back
    // and its journal removed.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
    DocContainer doc;
    QVERIFY(doc.open(path));
    // Both members hold their contents from before the interrupted save.
    QCOMPARE(doc.member(QStringLiteral("a")).value(), big);
    QCOMPARE(doc.member(QStringLiteral("b")).value(), QByteArray("old"));
}

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so it can still be compared.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList folderEntries(const QString &folder)
{
    // Hidden is needed for dot-prefixed temporaries; System also lists entries such as broken
    // links.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

mode_t fileMode(const QString &path)
{
    // Zero-initialised, so a failed stat gives mode 0 instead of garbage.
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    // Keeps only the permission bits, dropping the file type and the setuid, setgid and sticky
    // bits.
    return info.st_mode & 0777;
}

} // namespace

void TestDocContainer::failedWriteKeepsOldDocumentAndLeavesNothing()
{
    const QString path = makeDoc({{QStringLiteral("a"), "old"}});
    const QByteArray before = fileBytes(path);
    const QByteArray large(512 * 1024, 'n');
    bool written = true, rewritten = true;
    QString error;
    {
        // The limit is active only inside this block, so the checks below run without it; 64 KiB
        // is far below the 512 KiB member.
        FileSizeLimit limit(64 * 1024);
        written = DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime::currentDateTime(),
                                         {{QStringLiteral("a"), large}}, &error);
        // An in-place rewrite under the same limit must fail as well.
        rewritten = DocContainer::rewrite(path, {{QStringLiteral("a"), large}});
    }
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QVERIFY(!rewritten);
    QCOMPARE(fileBytes(path), before);
    // Only the document remains, so neither failed save left a temporary or journal behind.
    QCOMPARE(folderEntries(m_home->path()), QStringList{QFileInfo(path).fileName()});
}

void TestDocContainer::memberWrittenFromItsSource_data()
{
    QTest::addColumn<bool>("rewrite");
    QTest::addColumn<qint64>("made"); // bytes the source makes of the 300,000 it names
    QTest::addColumn<bool>("fails");  // whether the source itself gives up
    // For both writeNew and rewrite: the exact byte count, one short, one over, and a source that
    // fails after producing all its bytes.
    for (const bool rewrite : {false, true}) {
        const QByteArray how = rewrite ? "written anew in place, " : "new file, ";
        QTest::newRow(how + "all it names") << rewrite << qint64(300000) << false;
        QTest::newRow(how + "fewer") << rewrite << qint64(299999) << false;
        QTest::newRow(how + "more") << rewrite << qint64(300001) << false;
        QTest::newRow(how + "it gives up") << rewrite << qint64(300000) << true;
    }
}

void TestDocContainer::memberWrittenFromItsSource()
{
    QFETCH(bool, rewrite);
    QFETCH(qint64, made);
    QFETCH(bool, fails);
    const QString path = makeDoc({{QStringLiteral("a"), "old"}, {QStringLiteral("b"), "old b"}});
    const QByteArray before = fileBytes(path);
    // Qt::Uninitialized skips a fill that the loop overwrites anyway.
    QByteArray bytes(made, Qt::Uninitialized);
    for (qint64 i = 0; i < made; ++i)
        bytes[i] = char(i * 7 % 251);
    // The source declares 300,000 bytes and feeds them through put in 70000-byte chunks: for made
    // = 300000 that is four full chunks and a last one of 20000, for 300001 a last one of 20001,
    // for 299999 a last one of 19999.
    const DocContainer::Sources sources = {
        {QStringLiteral("a"), MemberSource{300000, [&](const MemberSource::Put &put) {
             for (qint64 at = 0; at < made; at += 70000)
                 if (!put(QByteArrayView(bytes).sliced(at, qMin<qint64>(70000, made - at))))
                     return false;
             // Reports failure after all bytes have been handed over when the row asks the source
             // to give up.
             return !fails;
         }}}};
    // "a" is listed with no bytes because its contents come from the source; "c" is given
    // directly; "b" is not listed at all.
    const QList<DocContainer::Member> members = {{QStringLiteral("a"), {}}, {QStringLiteral("c"), "new c"}};
    QString error;
    const bool saved = rewrite ? DocContainer::rewrite(path, members, &error, nullptr, sources)
                               : DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime::currentDateTime(), members,
                                                        &error, sources);
    // Only the exact declared count from a source that does not give up may be saved.
    const bool whole = made == 300000 && !fails;
    QCOMPARE(saved, whole);
    // Whether the save succeeded or failed, no temporary is left in the folder.
    QCOMPARE(folderEntries(m_home->path()), QStringList{QFileInfo(path).fileName()});
    if (!whole) {
        // A member cut short or run long is never stored: the old file stays.
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileBytes(path), before);
        return;
    }
    DocContainer doc;
    QVERIFY(doc.open(path));
    QCOMPARE(doc.member(QStringLiteral("a")).value(), bytes);
    QCOMPARE(doc.member(QStringLiteral("c")).value(), QByteArray("new c"));
    // rewrite keeps members it does not replace, while writeNew drops "b".
    QCOMPARE(doc.hasMember(QStringLiteral("b")), rewrite);
}

void TestDocContainer::rewriteKeepsWhatItDoesNotReplace()
{
    const QString path = makeDoc({{QStringLiteral("a"), "1"}, {QStringLiteral("b"), "2"}});
    // The static rewrite works on the path without an open DocContainer.
    QVERIFY(DocContainer::rewrite(path, {{QStringLiteral("b"), "22"}, {QStringLiteral("c"), "3"}}));
    DocContainer doc;
    QVERIFY(doc.open(path));
    // Kind, creator and creation time carry over from the original document.
    QCOMPARE(doc.kind(), QByteArray("Brd3"));
    QCOMPARE(doc.creator(), QByteArray("Wv7q"));
    QCOMPARE(doc.creationDate(), QDateTime(QDate(2010, 4, 1), QTime(9, 30)));
    QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray("1"));
    QCOMPARE(doc.member(QStringLiteral("b")).value(), QByteArray("22"));
    QCOMPARE(doc.member(QStringLiteral("c")).value(), QByteArray("3"));
}

namespace {

// The user's own files that only look like what a save leaves behind.
const QStringList kLookAlikes = {QStringLiteral(".日記.qzb.backup"), QStringLiteral(".予定.qzc.201912"),
                                 QStringLiteral(".日記.qzb.a1B2c3"), QStringLiteral(".日記.qzb.a1B2c3-journal"),
                                 QStringLiteral("日記.qzb.backup")};

// Append creates a missing file without truncating an existing one; setFileTime needs the file
// open and sets the modification time age seconds back. A failing QVERIFY here records the failure
// but returns only from this helper.
void createAged(const QString &path, qint64 age)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.close();
    QVERIFY(file.open(QIODevice::Append));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
}

// The marked temporary of a save of path with the given random part.
QString markedName(const QString &path, const QString &random)
{
    // templateFor gives a path whose XXXXXX placeholder this replaces with the given random part,
    // keeping only the file name.
    return QFileInfo(StaleTemporaries::templateFor(path)).fileName().replace(QStringLiteral("XXXXXX"), random);
}

} // namespace

void TestDocContainer::staleTemporariesAreRemoved_data()
{
    QTest::addColumn<bool>("inPlace"); // the save that sweeps: in place, else a new file
    QTest::newRow("save in place") << true;
    QTest::newRow("new file") << false;
}

void TestDocContainer::staleTemporariesAreRemoved()
{
    // Each row chooses which save performs the sweep.
    QFETCH(bool, inPlace);
    const QString path = makeDoc({{QStringLiteral("a"), "1"}});
    // What a save cut short before its rename left, where the file system
    // gave its temporary file a name at once.
    const QStringList left = {markedName(path, QStringLiteral("AoZbxh")),
                              markedName(QStringLiteral("新規カード.qzc"), QStringLiteral("QwErTy"))};
    for (const QString &name : left) {
        // Confirms the sweep's pattern matches these names, so the test follows any change to the
        // template.
        QVERIFY(StaleTemporaries::isMarked(name));
        // An hour old; the recent temporary below, 60 seconds old, must survive, so age as well as
        // name decides what is removed.
        createAged(m_home->file(name), 3600);
    }
    // The look-alikes have the same age as the stale temporaries, so only their names spare them.
    for (const QString &name : kLookAlikes)
        createAged(m_home->file(name), 3600);
    // Another running copy may be writing this one now.
    const QString recent = markedName(path, QStringLiteral("d4E5f6"));
    // Its name matches the pattern, but it is young enough to belong to a save still in progress.
    createAged(m_home->file(recent), 60);
    // What must remain after the save: the look-alikes, the document and the recent temporary.
    QStringList expected = kLookAlikes + QStringList{QFileInfo(path).fileName(), recent};
    expected.sort();
    // Before the save, the folder also holds both stale temporaries, including one made for a
    // different document name.
    QStringList all = expected + left;
    all.sort();

    // A load leaves the folder alone; a save cleans up.
    DocContainer doc;
    // Opening for writing does not sweep; only the save below does.
    QVERIFY(doc.open(path, true));
    QCOMPARE(folderEntries(m_home->path()), all);
    if (inPlace)
        QVERIFY(doc.writeMembers({{QStringLiteral("a"), "2"}}));
    else
        QVERIFY(DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime::currentDateTime(), {}));
    QCOMPARE(folderEntries(m_home->path()), expected);
}

void TestDocContainer::failedSaveRemovesNothing_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("write fails") << QStringLiteral("write");
    QTest::newRow("sync fails") << QStringLiteral("sync");
    QTest::newRow("rename fails") << QStringLiteral("rename");
    QTest::newRow("folder sync fails") << QStringLiteral("folder sync");
}

// A save that fails, also one whose document reached its place, leaves
// every other file of the folder as it was.
void TestDocContainer::failedSaveRemovesNothing()
{
    // Each row names the stage of the save that is made to fail.
    QFETCH(QString, step);
    const QString path = makeDoc({{QStringLiteral("a"), "1"}});
    // Old and marked, so a successful save would sweep it; a failing save must leave it.
    const QString stale = markedName(path, QStringLiteral("a1B2c3"));
    for (const QString &name : kLookAlikes + QStringList{stale})
        createAged(m_home->file(name), 3600);
    const QStringList before = folderEntries(m_home->path());
    QString error;
    auto save = [&] {
        return DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime::currentDateTime(),
                                      {{QStringLiteral("big"), QByteArray(64 * 1024, 'n')}}, &error);
    };
    if (step == QLatin1String("write")) {
        // 16 KiB, below the 64 KiB member being saved.
        const FileSizeLimit limit(16 * 1024);
        QVERIFY(!save());
    } else if (step == QLatin1String("sync")) {
        const FailingSync failing;
        QVERIFY(!save());
    } else {
        // Makes the named step, rename or folder sync, fail for this file name.
        const InjectedFault fault(step, QStringLiteral("日記.qzb"));
        QVERIFY(!save());
    }
    QVERIFY(!error.isEmpty());
    // The folder listing is unchanged: no temporary remains and nothing was swept.
    QCOMPARE(folderEntries(m_home->path()), before);
    DocContainer doc;
    QVERIFY(doc.open(path));
    // When only the folder sync fails, the rename has already happened, so the new document is in
    // place even though the save reports failure.
    QCOMPARE(doc.hasMember(QStringLiteral("big")), step == QLatin1String("folder sync"));
}

void TestDocContainer::saveKeepsTheFileMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("rewrite"); // a Save, else a new file written over it
    // 0604 gives others more access than the group, which no common umask produces from 0666, so
    // the mode must be copied rather than recomputed.
    for (int mode : {0644, 0640, 0604, 0666}) {
        // %o formats the mode in octal, giving row names such as "644 new".
        QTest::addRow("%o new", mode) << mode << false;
        QTest::addRow("%o rewrite", mode) << mode << true;
    }
}

void TestDocContainer::saveKeepsTheFileMode()
{
    QFETCH(int, mode);
    QFETCH(bool, rewrite);
    const QString path = makeDoc({{QStringLiteral("a"), "1"}});
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    const QList<DocContainer::Member> members = {{QStringLiteral("a"), "2"}};
    QVERIFY(rewrite ? DocContainer::rewrite(path, members)
                    : DocContainer::writeNew(path, "Brd3", "Wv7q", QDateTime::currentDateTime(), members));
    // After either kind of save, the document has the mode set before it.
    QCOMPARE(int(fileMode(path)), mode);
}

void TestDocContainer::newFileFollowsTheUmask_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("mode");
    // Expected mode is 0666 with the umask bits cleared: 0666 & ~022 = 0644, & ~002 = 0664, & ~077
    // = 0600.
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("002") << 002 << 0664;
    QTest::newRow("077") << 077 << 0600;
}

void TestDocContainer::newFileFollowsTheUmask()
{
    QFETCH(int, umask);
    QFETCH(int, mode);
    // The umask applies to the whole process, so the previous value is restored right after the
    // document is made.
    const mode_t previous = ::umask(mode_t(umask));
    const QString path = makeDoc({{QStringLiteral("a"), "1"}});
    ::umask(previous);
    QCOMPARE(int(fileMode(path)), mode);
}

void TestDocContainer::hostileDocumentIsRefusedAndUntouched_data()
{
    QTest::addColumn<QByteArray>("sql");
    // Each row runs SQL on a finished document so that its schema or journal mode differs from the
    // one the container writes.
    QTest::newRow("endless view as member") << QByteArray(
        "ALTER TABLE member RENAME TO old; CREATE VIEW member(name, data) AS"
        " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT 'header', x'00' FROM n;");
    QTest::newRow("trigger on member") << QByteArray(
        "CREATE TRIGGER t AFTER INSERT ON member BEGIN"
        " WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n; END;");
    QTest::newRow("extra view") << QByteArray("CREATE VIEW v AS SELECT * FROM member;");
    QTest::newRow("extra table") << QByteArray("CREATE TABLE other(x);");
    QTest::newRow("extra index") << QByteArray("CREATE INDEX i ON member(data);");
    QTest::newRow("other member table") << QByteArray(
        "DROP TABLE member; CREATE TABLE member(name TEXT PRIMARY KEY, data BLOB NOT NULL CHECK(length(data) < 9));");
    QTest::newRow("meta missing") << QByteArray("DROP TABLE meta;");
    QTest::newRow("write-ahead log") << QByteArray("PRAGMA journal_mode=WAL;");
    // The member table's page says it is of no kind of page there is.
    QTest::newRow("damaged page") << QByteArray();
}

void TestDocContainer::hostileDocumentIsRefusedAndUntouched()
{
    QFETCH(QByteArray, sql);
    const QString path = makeDoc({{QStringLiteral("header"), "h"}, {QStringLiteral("items"), QByteArray(64 * 1024, 'i')}});
    if (sql.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Overwrites one byte at offset 4096 and leaves the rest of the file as it was made.
        QVERIFY(file.seek(4096));
        file.write("\x07", 1);
    } else {
        QVERIFY(SqlFile::run(path, sql.constData()));
    }
    // The folder and the file bytes are recorded after the change, so the checks below see only
    // what the refused accesses did.
    const QStringList entries = folderEntries(m_home->path());
    const QByteArray before = fileBytes(path);
    // Both a read-only and a writable open are refused, and writeMembers on the unopened object is
    // refused too.
    for (bool writable : {false, true}) {
        DocContainer doc;
        QVERIFY(!doc.open(path, writable));
        QVERIFY(!doc.errorString().isEmpty());
        QVERIFY(!doc.writeMembers({{QStringLiteral("pref2"), "x"}}));
    }
    QVERIFY(!DocContainer::rewrite(path, {{QStringLiteral("pref2"), "x"}}));
    // Nor does a search's read take anything from it.
    ContainerSnapshot snapshot;
    // ContainerSnapshot may open the file, but it must yield neither member.
    QVERIFY(!snapshot.open(path) || !(snapshot.member(QStringLiteral("header")) || snapshot.member(QStringLiteral("items"))));
    QVERIFY(!snapshot.isDirect());
    snapshot.close();
    // The meta data alone is read where the schema is ours, a damaged member page or not.
    QCOMPARE(DocContainer::metaOf(path).has_value(), sql.isEmpty());
    // None of the refused attempts changed a byte of the file or added or removed anything in the
    // folder.
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(folderEntries(m_home->path()), entries);
}

void TestDocContainer::readerSeesOneSnapshot_data()
{
    QTest::addColumn<int>("bulk");
    // A document is copied whole when it is opened, a large one too: a
    // save in place never waits for a reader.
    QTest::newRow("small") << 64 * 1024;
    // 5 MiB, to check that a large document is also read from a copy taken when it is opened.
    QTest::newRow("large") << 5 * 1024 * 1024;
}

void TestDocContainer::readerSeesOneSnapshot()
{
    QFETCH(int, bulk);
    const QString path = makeDoc({{QStringLiteral("a"), QByteArray(bulk, 'a')}, {QStringLiteral("b"), "old"}});
    // Changes "b" directly in the file, behind the open DocContainer.
    const char *update = "UPDATE member SET data = 'new' WHERE name = 'b'";
    DocContainer doc;
    QVERIFY2(doc.open(path), qPrintable(doc.errorString()));
    QVERIFY(SqlFile::run(path, update));
    // The open document still reads the old value, because it works on what it copied at open.
    QCOMPARE(doc.member(QStringLiteral("b")).value(), QByteArray("old"));
    QCOMPARE(doc.member(QStringLiteral("a")).value(), QByteArray(bulk, 'a'));
    doc.close();
    // Once the document is closed, a later open reads the changed file.
    QVERIFY(SqlFile::run(path, update));
    QVERIFY(doc.open(path));
    QCOMPARE(doc.member(QStringLiteral("b")).value(), QByteArray("new"));
}

void TestDocContainer::oneImageBufferServesTheSession()
{
    // Frees any buffer left by an earlier test, so the capacity measured below comes from this
    // test's own save.
    ImageBuffer::release();
    const QByteArray bulk(256 * 1024, 'b');
    const QString path = makeDoc({{QStringLiteral("a"), bulk}});
    // The save kept the memory it built the document in for the next one.
    const qint64 kept = ImageBuffer::capacity();
    // The kept buffer is larger than the 256 KiB member it held.
    QVERIFY(kept > bulk.size());
    // An open document holds it; a second one opened meanwhile and a save
    // made meanwhile use memory of their own, and all read back right.
    DocContainer reader;
    QVERIFY(reader.open(path));
    const QString second = m_home->file(QStringLiteral("二.qzb"));
    // Saved while reader holds the shared buffer.
    QVERIFY(DocContainer::writeNew(second, "Brd3", "Wv7q", QDateTime::currentDateTime(), {{QStringLiteral("a"), "2"}}));
    DocContainer other;
    QVERIFY(other.open(second));
    QCOMPARE(reader.member(QStringLiteral("a")).value(), bulk);
    QCOMPARE(other.member(QStringLiteral("a")).value(), QByteArray("2"));
    // Neither the second save nor the second open replaced or resized the shared buffer.
    QCOMPARE(ImageBuffer::capacity(), kept);
    // Freed once no document holds it, and not before.
    ImageBuffer::release();
    // reader still holds the buffer, so release leaves it in place.
    QCOMPARE(ImageBuffer::capacity(), kept);
    reader.close();
    other.close();
    ImageBuffer::release();
    // With both documents closed, release frees the buffer.
    QCOMPARE(ImageBuffer::capacity(), 0);
    QVERIFY(other.open(path));
    // Opening again after the buffer was freed still reads the member whole.
    QCOMPARE(other.member(QStringLiteral("a")).value(), bulk);
}


// Builds a main without a GUI application; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDocContainer)
#include "tst_doccontainer.moc"
