/*
 * Exercises NaviFolderModel over the fixture's documents folder without a view. The model shows
 * one root row for that folder and lists a folder's children only when that folder is expanded or
 * fetched. It collapses rows when the filter changes and relists its listed folders on refresh.
 * The tests walk it through rowCount, index and pathOf, as a view would. init builds a fresh tree
 * and model for every test and points the model at the documents, backup and unused folders.
 */
#include "navigator/NaviFolderModel.h"

#include "NaviFixture.h"

#include <QtTest>

// The navigator's folder tree, without a window.
class TestNaviFolderModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void kindFilter_data();
    void kindFilter();
    void rowsInNameOrderWithColumns();
    void dateText();
    void foldersReadOnlyWhenExpanded();
    void filterChangeCollapsesFolders();
    void refreshKeepsListedFolders();
    void linkShowsItsOwnName_data();
    void linkShowsItsOwnName();
    void linkBackUpTheTreeDoesNotExpand_data();
    void linkBackUpTheTreeDoesNotExpand();
    void unreadableFolderListsNothing();

private:
    // These helpers walk the rows below parent in order. childNames reads column 0; child matches
    // that text, and childWithPath matches pathOf. Both matchers return an invalid index when
    // nothing matches, so callers test for presence with isValid.
    QStringList childNames(const QModelIndex &parent) const;
    QModelIndex child(const QModelIndex &parent, const QString &name) const;
    QModelIndex childWithPath(const QModelIndex &parent, const QString &path) const;

    std::unique_ptr<NaviFixture> m_fixture;
    std::unique_ptr<NaviFolderModel> m_model;
};

void TestNaviFolderModel::init()
{
    m_fixture = std::make_unique<NaviFixture>();
    m_model = std::make_unique<NaviFolderModel>();
    m_model->setFolders(m_fixture->docs, m_fixture->backup, m_fixture->unused);
}

void TestNaviFolderModel::cleanup()
{
    // The model is released before the fixture whose folders it lists, and the fixture's
    // destructor then clears the preferences it set.
    m_model.reset();
    m_fixture.reset();
}

QStringList TestNaviFolderModel::childNames(const QModelIndex &parent) const
{
    QStringList names;
    for (int row = 0; row < m_model->rowCount(parent); ++row)
        names << m_model->index(row, 0, parent).data().toString();
    return names;
}

QModelIndex TestNaviFolderModel::child(const QModelIndex &parent, const QString &name) const
{
    for (int row = 0; row < m_model->rowCount(parent); ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        if (index.data().toString() == name)
            return index;
    }
    return {};
}

QModelIndex TestNaviFolderModel::childWithPath(const QModelIndex &parent, const QString &path) const
{
    for (int row = 0; row < m_model->rowCount(parent); ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        if (m_model->pathOf(index) == path)
            return index;
    }
    return {};
}

void TestNaviFolderModel::kindFilter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("kind"); // -1 not listed, 0 folder row, else the file kind
    // Each data row pairs a name in the documents folder with one filter entry, giving 44 rows
    // from 11 names by 4 entries. The expected kind is -1 when the filter hides the name.
    const int folder = NaviFolderModel::FolderRow;
    // Per entry: 全書類, ボード, カード, 全ファイル.
    const QList<std::pair<const char *, std::array<int, 4>>> table = {
        {"日記.qzb", {1, 1, -1, 1}},
        {"住所録.qzc", {2, -1, 2, 2}},
        {"古い日記", {3, 3, -1, 3}},
        {"古いカード", {4, -1, 4, 4}},
        {"メモ.txt", {-1, -1, -1, 5}},
        {"旅行", {folder, folder, folder, folder}},
        {"別の場所", {folder, folder, folder, folder}},
        {"バックアップ", {-1, -1, -1, folder}},
        {"未使用", {-1, -1, -1, folder}},
        {".隠しフォルダ", {-1, -1, -1, 5}},
        {".隠し.txt", {-1, -1, -1, 5}},
    };
    const QStringList entries = {QStringLiteral("全書類"), QStringLiteral("ボード"), QStringLiteral("カード"),
                                 QStringLiteral("全ファイル")};
    // Per the table, hidden names and the backup and unused folders appear only under the last
    // entry, and there the hidden folder has kind 5, like a plain file. The two folders holding
    // documents appear under every entry.
    for (const auto &[name, kinds] : table) {
        for (int entry = 0; entry < 4; ++entry)
            QTest::addRow("%s %s", name, qPrintable(entries.at(entry)))
                << QString::fromUtf8(name) << entry << kinds.at(size_t(entry));
    }
}

void TestNaviFolderModel::kindFilter()
{
    QFETCH(QString, name);
    QFETCH(int, entry);
    QFETCH(int, kind);
    // NaviKindFilter::Entry turns the entry number into the filter. Rows are read directly below
    // the root, without expanding anything.
    m_model->setFilter(NaviKindFilter::Entry(entry));
    const QModelIndex row = child(m_model->rootRow(), name);
    QCOMPARE(row.isValid() ? m_model->rowKind(row) : -1, kind);
    // A folder row must report children so that a view offers to open it, even though nothing
    // below it is listed yet.
    if (kind == NaviFolderModel::FolderRow)
        QVERIFY(m_model->hasChildren(row));
}

void TestNaviFolderModel::rowsInNameOrderWithColumns()
{
    const QModelIndex root = m_model->rootRow();
    // The invisible top holds only the root row, which is named after the last part of the
    // documents folder's path.
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(root.data().toString(), QStringLiteral("Documents"));
    QCOMPARE(root.siblingAtColumn(NaviFolderModel::PathColumn).data().toString(), m_fixture->docs);
    // The kind column reads 1 for the root, 2 and 3 for folders one and two levels below it, and 0
    // for a file.
    QCOMPARE(root.siblingAtColumn(NaviFolderModel::KindColumn).data().toString(), QStringLiteral("1"));

    // Six names show under the default filter. Sorting a copy and comparing it proves the model
    // already lists them in QString order, that is, by UTF-16 code unit.
    QStringList sorted = childNames(root);
    QCOMPARE(sorted.size(), 6);
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(childNames(root), sorted);

    const QModelIndex trip = child(root, QStringLiteral("旅行"));
    m_model->expand(trip);
    // 京 sorts before 写 by code unit, so the file comes before the folder: folders are mixed among
    // files, not placed first.
    QCOMPARE(childNames(trip), QStringList({QStringLiteral("京都.qzb"), QStringLiteral("写真")}));
    const QModelIndex photos = child(trip, QStringLiteral("写真"));
    const QModelIndex kyoto = child(trip, QStringLiteral("京都.qzb"));
    QCOMPARE(trip.siblingAtColumn(NaviFolderModel::KindColumn).data().toString(), QStringLiteral("2"));
    QCOMPARE(photos.siblingAtColumn(NaviFolderModel::KindColumn).data().toString(), QStringLiteral("3"));
    QCOMPARE(kyoto.siblingAtColumn(NaviFolderModel::KindColumn).data().toString(), QStringLiteral("0"));
    // Folder paths end with a slash and file paths do not.
    QCOMPARE(photos.siblingAtColumn(NaviFolderModel::PathColumn).data().toString(),
             m_fixture->docs + QStringLiteral("旅行/写真/"));
    QCOMPARE(kyoto.siblingAtColumn(NaviFolderModel::PathColumn).data().toString(),
             m_fixture->docs + QStringLiteral("旅行/京都.qzb"));
    // indexOf finds rows only in listed folders. 写真 was never expanded, so its file has no index
    // yet.
    QCOMPARE(m_model->indexOf(m_fixture->docs + QStringLiteral("旅行/京都.qzb")), kyoto);
    QVERIFY(!m_model->indexOf(m_fixture->docs + QStringLiteral("旅行/写真/地図.qzc")).isValid());
}

void TestNaviFolderModel::dateText()
{
    const QDateTime changed(QDate(2008, 3, 5), QTime(9, 7, 41));
    // Seconds are dropped, and two spaces separate the date from the time.
    QCOMPARE(NaviFolderModel::dateText(changed), QStringLiteral("2008-03-05  09:07"));
    QFile file(m_fixture->docs + QStringLiteral("日記.qzb"));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(changed, QFileDevice::FileModificationTime));
    file.close();
    // refresh rereads the file times, so the new modification time reaches the date column.
    m_model->refresh();
    const QModelIndex diary = m_model->indexOf(m_fixture->docs + QStringLiteral("日記.qzb"));
    QCOMPARE(diary.siblingAtColumn(NaviFolderModel::DateColumn).data().toString(),
             QStringLiteral("2008-03-05  09:07"));
}

void TestNaviFolderModel::foldersReadOnlyWhenExpanded()
{
    const QModelIndex trip = child(m_model->rootRow(), QStringLiteral("旅行"));
    // A folder starts out unlisted with no rows, while canFetchMore still offers to list it.
    QVERIFY(!m_model->isListed(trip));
    QCOMPARE(m_model->rowCount(trip), 0);
    QVERIFY(m_model->canFetchMore(trip));
    // What is added below a collapsed folder is seen when it is expanded.
    m_fixture->write(QStringLiteral("旅行/奈良.qzb"), "x");
    // Listing happens at fetch time, so 奈良.qzb, written after the row was made, is there. It sorts
    // last by code unit.
    m_model->fetchMore(trip);
    QVERIFY(m_model->isListed(trip));
    QCOMPARE(childNames(trip), QStringList({QStringLiteral("京都.qzb"), QStringLiteral("写真"),
                                            QStringLiteral("奈良.qzb")}));
    // Collapsing drops all children in a single rowsRemoved signal and forgets the folder as
    // listed, leaving only the root among the listed folders.
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    m_model->collapse(trip);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(m_model->rowCount(trip), 0);
    QVERIFY(!m_model->isListed(trip));
    QCOMPARE(m_model->listedFolders(), QModelIndexList({m_model->rootRow()}));
}

void TestNaviFolderModel::filterChangeCollapsesFolders()
{
    m_model->expand(child(m_model->rootRow(), QStringLiteral("旅行")));
    // The root and 旅行 are listed. Changing the filter collapses everything but the root, and under
    // the board filter the card 住所録.qzc is gone.
    QCOMPARE(m_model->listedFolders().size(), 2);
    m_model->setFilter(NaviKindFilter::Boards);
    QCOMPARE(m_model->listedFolders(), QModelIndexList({m_model->rootRow()}));
    QVERIFY(!child(m_model->rootRow(), QStringLiteral("住所録.qzc")).isValid());
}

void TestNaviFolderModel::refreshKeepsListedFolders()
{
    const QModelIndex trip = child(m_model->rootRow(), QStringLiteral("旅行"));
    m_model->expand(trip);
    m_model->expand(child(trip, QStringLiteral("写真")));
    m_model->expand(child(m_model->rootRow(), QStringLiteral("別の場所")));
    m_fixture->write(QStringLiteral("旅行/写真/新しい.qzc"), "x");
    // The tree changes between listing and refresh: a file appears in an expanded folder, and one
    // expanded folder disappears from disk.
    QVERIFY(QDir(m_fixture->docs + QStringLiteral("別の場所")).removeRecursively());

    m_model->refresh();
    QStringList listed;
    for (const QModelIndex &folder : m_model->listedFolders())
        listed << m_model->pathOf(folder);
    // The root, 旅行/ and 旅行/写真/ stay listed in that order, the vanished 別の場所 is dropped, and the
    // new file has a row.
    QCOMPARE(listed, QStringList({m_fixture->docs, m_fixture->docs + QStringLiteral("旅行/"),
                                  m_fixture->docs + QStringLiteral("旅行/写真/")}));
    QVERIFY(m_model->indexOf(m_fixture->docs + QStringLiteral("旅行/写真/新しい.qzc")).isValid());
}

void TestNaviFolderModel::linkShowsItsOwnName_data()
{
    QTest::addColumn<QString>("link");   // below the documents folder
    QTest::addColumn<QString>("target"); // below the documents folder
    QTest::addColumn<QString>("folder"); // the listed folder that holds the link, with the target's own row
    // An empty target means the documents folder itself, so ループ links that folder into itself.
    QTest::newRow("the documents folder") << QStringLiteral("ループ") << QString() << QString();
    QTest::newRow("its own folder") << QStringLiteral("旅行/ここ") << QStringLiteral("旅行/")
                                    << QStringLiteral("旅行/");
    QTest::newRow("a folder beside it") << QStringLiteral("近道") << QStringLiteral("旅行/") << QString();
    QTest::newRow("a board beside it") << QStringLiteral("近道.qzb") << QStringLiteral("日記.qzb") << QString();
}

void TestNaviFolderModel::linkShowsItsOwnName()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, folder);
    // cleanPath drops the slash of a folder target, so docs plus 旅行/ becomes …/Documents/旅行 as the
    // link's target. The refresh that follows lists the new link.
    QVERIFY(QFile::link(QDir::cleanPath(m_fixture->docs + target), m_fixture->docs + link));
    m_model->refresh();
    QModelIndex parent = m_model->rootRow();
    // Only the 旅行/ row needs its folder expanded. The other links sit in the root, which is listed
    // from the start.
    if (!folder.isEmpty()) {
        parent = m_model->indexOf(m_fixture->docs + folder);
        m_model->expand(parent);
    }
    // The link's row bears the link's name and leads where the link leads.
    const QString name = QFileInfo(link).fileName();
    // The link's own name shows exactly once, even when the link leads to the folder that holds
    // it.
    QCOMPARE(childNames(parent).count(name), 1);
    const QModelIndex row = child(parent, name);
    // pathOf and the tooltip give the target, with a slash for a folder, and isFolder follows the
    // target's kind, not the link's.
    QCOMPARE(m_model->pathOf(row), m_fixture->docs + target);
    QCOMPARE(m_model->isFolder(row), target.isEmpty() || target.endsWith(QLatin1Char('/')));
    QCOMPARE(row.data(Qt::ToolTipRole).toString(), m_fixture->docs + target);
}

void TestNaviFolderModel::linkBackUpTheTreeDoesNotExpand_data()
{
    QTest::addColumn<QString>("link");    // below the documents folder
    QTest::addColumn<QString>("target");  // below the home, which holds the documents folder
    QTest::addColumn<QStringList>("down"); // rows to open below the link's row to reach a repeated folder
    // Each link leads back to the documents folder or to one of its ancestors. Listing the link's
    // folder in full would therefore show the same folders again without end.
    QTest::newRow("the documents folder") << QStringLiteral("旅行/書類へ") << QStringLiteral("Documents")
                                          << QStringList();
    QTest::newRow("its own folder") << QStringLiteral("旅行/写真/ここ") << QStringLiteral("Documents/旅行/写真")
                                    << QStringList();
    QTest::newRow("the folder above its own") << QStringLiteral("旅行/写真/上へ") << QStringLiteral("Documents/旅行")
                                              << QStringList();
    // An empty target is the home above the documents folder. That row opens once, and the
    // Documents row below it is the repeat.
    QTest::newRow("above the documents folder") << QStringLiteral("旅行/家へ") << QString()
                                                << QStringList{QStringLiteral("Documents")};
}

void TestNaviFolderModel::linkBackUpTheTreeDoesNotExpand()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QStringList, down);
    const QString home = m_fixture->home.path();
    QVERIFY(QFile::link(home + target, m_fixture->docs + link));
    QModelIndex folder = m_model->rootRow();
    const QStringList names = link.split(QLatin1Char('/'));
    // Every part of the link's path but the last names a folder on the way to it. Each is expanded
    // in turn so that the link's row exists.
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        folder = child(folder, names.at(i));
        m_model->expand(folder);
    }
    // The link's row is found by the target path with a trailing slash, because folder paths carry
    // one.
    QModelIndex row = childWithPath(folder, QDir::cleanPath(home + target) + QLatin1Char('/'));
    QVERIFY(row.isValid());
    // The rows in down are opened first, each required to have children, to reach the folder that
    // repeats.
    for (const QString &name : down) {
        QVERIFY(m_model->hasChildren(row));
        m_model->expand(row);
        row = child(row, name);
        QVERIFY(row.isValid());
    }
    // A folder shown above its row in the same chain is a row that is not expanded again.
    QVERIFY(m_model->isFolder(row));
    // The repeated row reports no children and nothing to fetch, and an explicit expand still
    // lists nothing, so a view sees a closed folder it cannot open.
    QVERIFY(!m_model->hasChildren(row));
    QVERIFY(!m_model->canFetchMore(row));
    m_model->expand(row);
    QCOMPARE(m_model->rowCount(row), 0);
    QVERIFY(!m_model->isListed(row));

    // Listing again brings back the same listed folders, each once per chain.
    QStringList listed;
    for (const QModelIndex &index : m_model->listedFolders())
        listed << m_model->pathOf(index);
    // refresh must rebuild exactly the listed folders it had, and no folder may end up listed
    // twice by following the link.
    m_model->refresh();
    QStringList again;
    for (const QModelIndex &index : m_model->listedFolders())
        again << m_model->pathOf(index);
    QCOMPARE(again, listed);
}

void TestNaviFolderModel::unreadableFolderListsNothing()
{
    const QModelIndex trip = child(m_model->rootRow(), QStringLiteral("旅行"));
    // The row for 旅行 outlives its folder on disk. Expanding it then yields no rows instead of
    // failing.
    QVERIFY(QDir(m_fixture->docs + QStringLiteral("旅行")).removeRecursively());
    m_model->expand(trip);
    QCOMPARE(m_model->rowCount(trip), 0);
    QVERIFY(!m_model->hasChildren(trip));
}

QTEST_GUILESS_MAIN(TestNaviFolderModel)
#include "tst_navifoldermodel.moc"
