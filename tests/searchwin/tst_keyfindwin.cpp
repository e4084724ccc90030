/*
 * Tests the keyword search window KeyFindWin against an App from AppFixture and an index built by
 * KeywordIndexBuilder. init starts the fixture, installs the app shell, registers
 * KeyFindWin::listed as the App's keyword window and writes two keyword cards. cleanup deletes any
 * open window and clears the shell before stopping the fixture. The tests check the keyword rows,
 * page rows built on expanding, the window without an index, opening a card from a page row,
 * finding a keyword by name, rebuilding the index and the window-menu listing.
 */
#include "../app/AppFixture.h"

#include "search/KeywordIndexBuilder.h"
#include "search/KeywordIndexFile.h"
#include "search/window/KeyFindWin.h"

#include "DocumentsFolder.h"
#include "KeywordCards.h"
#include "Screenshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Text of each child of row in one column, in order.
QStringList childTexts(const QTreeWidgetItem *row, int column)
{
    QStringList texts;
    for (int i = 0; i < row->childCount(); ++i)
        texts << row->child(i)->text(column);
    return texts;
}

// Column-0 text of every top-level row, in order.
QStringList topTexts(const QTreeWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0);
    return texts;
}

// The label text the window shows for an index made on date, with the date in the Japanese short
// format.
QString dateLabel(const QDate &date)
{
    return QStringLiteral("インデックス最終作成日：") + QLocale(QLocale::Japanese).toString(date, QLocale::ShortFormat);
}

} // namespace

class TestKeyFindWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keywordRows();
    void pageRows_data();
    void pageRows();
    void withoutIndexFile();
    void doubleClickOpensTheCard_data();
    void doubleClickOpensTheCard();
    void keywordFoundByNameWhateverRowsAreOpen();
    void rebuildShowsTheNewIndex();
    void listedByTheCommand();
    void shownFromACardLeavesTheListAlone();

private:
    KeyFindWin *window();
    void buildIndex();

    // Started in init and stopped in cleanup; its log, ui and windows record what the app was
    // asked to do.
    AppFixture m_fx;
    // The documents folder, ending in a separator, since file names are appended to it directly.
    QString m_docs;
};

void TestKeyFindWin::init()
{
    m_fx.start();
    KeyFindWin::setShell(KeyFindWin::appShell(*m_fx.app));
    m_docs = useDocumentsFolder(*m_fx.home);
    QDir().mkpath(AppPaths::preferenceFolder());
    // Lets the App's keyword command reach KeyFindWin::listed, which listedByTheCommand relies on.
    m_fx.app->setListedWindow(App::ListedWin::KeyFind, KeyFindWin::listed);
    // 旅行記 has one page with 京都. 会議録, in the 仕事 subfolder, has six pages, with 打ち合わせ and 京都 on page
    // 3 and 京都 twice on page 6.
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("旅行記.qzc"), {{"京都"}}));
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("仕事/会議録.qzc"),
                                {{}, {}, {"打ち合わせ", "京都"}, {}, {}, {"京都", "京都"}}));
}

void TestKeyFindWin::cleanup()
{
    // KeyFindWin::current() is null when no window is open, so only a window left open is deleted.
    if (KeyFindWin *open = KeyFindWin::current())
        delete open;
    KeyFindWin::setShell({});
    m_fx.stop();
}

KeyFindWin *TestKeyFindWin::window()
{
    KeyFindWin *shown = KeyFindWin::shared();
    shown->show();
    return shown;
}

void TestKeyFindWin::buildIndex()
{
    KeywordIndexBuilder builder;
    // Anything but Outcome::Written fails the test here, before any window reads the index.
    QCOMPARE(builder.make(KeywordIndexFile::path(), nullptr, {}), KeywordIndexBuilder::Outcome::Written);
}

void TestKeyFindWin::keywordRows()
{
    buildIndex();
    KeyFindWin *win = window();
    QCOMPARE(win->windowTitle(), QStringLiteral("キーワード検索"));
    // One row per keyword, each listed once though 京都 appears on four pages.
    QCOMPARE(topTexts(win->FolderList), QStringList({"京都", "打ち合わせ"}));
    for (int i = 0; i < win->FolderList->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = win->FolderList->topLevelItem(i);
        // Keyword rows are bold and closed but show an indicator, as their page rows are only made
        // on expanding.
        QVERIFY(row->font(0).bold());
        QVERIFY(!row->isExpanded());
        QCOMPARE(row->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    }
    // Columns 1 and 2 stay hidden; page rows keep the document path and page index there.
    QVERIFY(win->FolderList->isColumnHidden(1) && win->FolderList->isColumnHidden(2));
    QCOMPARE(win->StaticText1->text(), dateLabel(QDate::currentDate()));
    QVERIFY(win->pIdx);
}

void TestKeyFindWin::pageRows_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("pages");
    // 京都 yields four page rows: page 3, page 6 twice because it is written twice there, and 旅行記's
    // page 1. Column 2 counts pages from 0, so Page3 is 2.
    QTest::newRow("two documents, listed twice on one page")
        << "京都" << QStringList{"会議録.qzc : Page3", "会議録.qzc : Page6", "会議録.qzc : Page6", "旅行記.qzc : Page1"}
        << QStringList{"仕事/会議録.qzc", "仕事/会議録.qzc", "仕事/会議録.qzc", "旅行記.qzc"}
        << QStringList{"2", "5", "5", "0"};
    QTest::newRow("one page") << "打ち合わせ" << QStringList{"会議録.qzc : Page3"} << QStringList{"仕事/会議録.qzc"}
                              << QStringList{"2"};
}

void TestKeyFindWin::pageRows()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, files);
    buildIndex();
    KeyFindWin *win = window();
    // Without Qt::MatchRecursive, findItems looks only at top-level rows, in column 0.
    QTreeWidgetItem *row = win->FolderList->findItems(keyword, Qt::MatchExactly).value(0);
    QVERIFY(row);
    row->setExpanded(true);
    QTEST(childTexts(row, 0), "texts");
    QStringList paths;
    for (const QString &file : files)
        paths << m_docs + file;
    QCOMPARE(childTexts(row, 1), paths);
    QTEST(childTexts(row, 2), "pages");
    QVERIFY(!row->child(0)->icon(0).isNull());
    QVERIFY(!row->child(0)->font(0).bold());
    // Closing removes the page rows; opening builds them again.
    row->setExpanded(false);
    QCOMPARE(row->childCount(), 0);
    row->setExpanded(true);
    QCOMPARE(row->childCount(), files.size());
}

void TestKeyFindWin::withoutIndexFile()
{
    KeyFindWin *win = window();
    // Without an index file the list holds two message rows, the label says なし and pIdx stays
    // null. Choosing a row or asking for a keyword then opens nothing, builds no children and asks
    // nothing.
    QCOMPARE(topTexts(win->FolderList), QStringList({"インデックスファイルがありません。", "作成して下さい。"}));
    QCOMPARE(win->StaticText1->text(), QStringLiteral("インデックス最終作成日：なし"));
    QVERIFY(!win->pIdx);
    win->FolderList->setCurrentItem(win->FolderList->topLevelItem(0));
    win->SelFolder();
    win->ExpByName(QStringLiteral("京都"));
    QVERIFY(m_fx.log.isEmpty());
    QCOMPARE(win->FolderList->topLevelItem(0)->childCount(), 0);
    QVERIFY(m_fx.ui->asked().isEmpty());
}

void TestKeyFindWin::doubleClickOpensTheCard_data()
{
    QTest::addColumn<bool>("realClock");
    QTest::newRow("today inside the calendar") << false;
    QTest::newRow("real clock") << true;
}

void TestKeyFindWin::doubleClickOpensTheCard()
{
    QFETCH(bool, realClock);
    // Clock::reset returns to the real clock, whose year the check below expects past 2020.
    if (realClock)
        Clock::reset();
    m_fx.app->InitVal();
    QVERIFY(!realClock || Clock::today().year() > 2020);
    buildIndex();
    KeyFindWin *win = window();
    QTreeWidgetItem *keyword = win->FolderList->topLevelItem(0);
    keyword->setExpanded(true);
    // A keyword row opens nothing.
    win->FolderList->setCurrentItem(keyword);
    win->SelFolder();
    QVERIFY(m_fx.log.isEmpty());
    // child(2) of 京都 is the second Page6 row, so the card opens at page index 5, with pYY and pDD
    // matching Globals::gYY and gDD.
    win->FolderList->setCurrentItem(keyword->child(2));
    win->SelFolder();
    QCOMPARE(m_fx.log, QStringList{"card:会議録.qzc"});
    const FakeCardWin *card = static_cast<FakeCardWin *>(m_fx.windows.made.back().get());
    QCOMPARE(card->values.pInitPage0, 5);
    QCOMPARE(card->values.pYY, Globals::gYY);
    QCOMPARE(card->values.pDD, Globals::gDD);
    // A document that has gone since the index was made is named, not opened.
    QVERIFY(QFile::remove(m_docs + QStringLiteral("旅行記.qzc")));
    // child(3) is the 旅行記 row, just removed from disk: the log stays at one entry and one message
    // names the file.
    win->FolderList->setCurrentItem(keyword->child(3));
    win->SelFolder();
    QCOMPARE(m_fx.log.size(), 1);
    QCOMPARE(m_fx.ui->messages().size(), 1);
    QVERIFY(m_fx.ui->messages().first().contains(QStringLiteral("旅行記.qzc")));
}

void TestKeyFindWin::keywordFoundByNameWhateverRowsAreOpen()
{
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("歳時記.qzc"), {{"お盆"}, {"お盆"}, {"お盆"}}));
    buildIndex();
    KeyFindWin *win = window();
    // お盆 is on three pages of 歳時記 and 京都 on four, so expanding both puts seven page rows above
    // 打ち合わせ.
    QCOMPARE(topTexts(win->FolderList), QStringList({"お盆", "京都", "打ち合わせ"}));
    // The rows above the last keyword are open, which pushes it far down.
    win->FolderList->topLevelItem(0)->setExpanded(true);
    win->FolderList->topLevelItem(1)->setExpanded(true);
    win->ExpByName(QStringLiteral("打ち合わせ"));
    QTreeWidgetItem *found = win->FolderList->currentItem();
    QCOMPARE(found, win->FolderList->topLevelItem(2));
    QVERIFY(found->isSelected());
    QVERIFY(found->isExpanded());
    QCOMPARE(childTexts(found, 0), QStringList{"会議録.qzc : Page3"});
    // A keyword the index does not hold changes nothing.
    win->ExpByName(QStringLiteral("奈良"));
    QCOMPARE(win->FolderList->currentItem(), found);
}

void TestKeyFindWin::rebuildShowsTheNewIndex()
{
    buildIndex();
    KeyFindWin *win = window();
    win->FolderList->topLevelItem(0)->setExpanded(true);
    // 旅行記 now adds 嵐山 and 紅葉狩り. The rebuild button remakes the index and the list, closing the
    // open rows and dating the label today.
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("旅行記.qzc"), {{"京都", "嵐山", "紅葉狩り"}, {"嵐山"}}));
    win->PushButton1->click();
    QCOMPARE(topTexts(win->FolderList), QStringList({"京都", "嵐山", "打ち合わせ", "紅葉狩り"}));
    QVERIFY(!win->FolderList->topLevelItem(0)->isExpanded());
    QCOMPARE(win->StaticText1->text(), dateLabel(QDate::currentDate()));
    QVERIFY(m_fx.ui->asked().isEmpty());
    win->FolderList->topLevelItem(0)->setExpanded(true);
    win->FolderList->topLevelItem(1)->setExpanded(true);
    win->FolderList->setCurrentItem(win->FolderList->topLevelItem(1)->child(1));
    QVERIFY(saveScreenshot(*win, QStringLiteral("keyfindwin.png")));
    // A rebuild that finds no keyword leaves the list as it was.
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("旅行記.qzc"), {{}}));
    QVERIFY(KeywordCards::write(m_docs + QStringLiteral("仕事/会議録.qzc"), {{}}));
    win->PushButton1->click();
    QCOMPARE(topTexts(win->FolderList).first(), QStringLiteral("京都"));
    // With no keyword found, the list stays, and the one message is Globals::gDialog entry 37.
    QCOMPARE(m_fx.ui->messages(), QStringList{Globals::gDialog.value(37)});
}

void TestKeyFindWin::listedByTheCommand()
{
    buildIndex();
    // The command shows the window as number 0, raises pWEcnt to 1 and titles the first document
    // menu entry after it.
    m_fx.app->OpFindKey_Action();
    KeyFindWin *win = KeyFindWin::current();
    QVERIFY(win && win->isVisible());
    QCOMPARE(win->pNo, 0);
    QCOMPARE(m_fx.app->pWEcnt, 1);
    QCOMPARE(Menu::instance().docEntry(0)->text(), QStringLiteral("キーワード検索"));
    // The command again brings the same window to the front, listed once.
    m_fx.app->OpFindKey_Action();
    QCOMPARE(KeyFindWin::current(), win);
    QCOMPARE(m_fx.app->pWEcnt, 1);
    Globals::gWinNo = -1;
    // Activation sets Globals::gWinNo back to the window's number and checks its menu entry.
    win->Event_Activate();
    QCOMPARE(Globals::gWinNo, 0);
    QVERIFY(Menu::instance().docEntry(0)->isChecked());
    Menu::instance().updateItems();
    // The close item is enabled for this window, and the window handles FileClose itself; once it
    // is gone pWEcnt returns to 0.
    win->Event_EnableMenuItems();
    QVERIFY(Menu::instance().item(QStringLiteral("FileClose"))->isEnabled());
    QVERIFY(win->handleMenuAction(QStringLiteral("FileClose")));
    QTRY_VERIFY(!KeyFindWin::current());
    QCOMPARE(m_fx.app->pWEcnt, 0);
}

void TestKeyFindWin::shownFromACardLeavesTheListAlone()
{
    buildIndex();
    // A card window opened first raises pWEcnt to 1 and takes the first document menu entry.
    m_fx.app->GenWinCard(m_docs + QStringLiteral("旅行記.qzc"), true, 0, -1, 0, 0);
    QCOMPARE(m_fx.app->pWEcnt, 1);
    Globals::gWinNo = 0;
    // Shown from the card, the window expands the given keyword but is not listed. Activating
    // leaves gWinNo at 0, closing leaves pWEcnt at 1, and the first entry still names the card.
    KeyFindWin::showKeyword(QStringLiteral("京都"));
    KeyFindWin *win = KeyFindWin::current();
    QVERIFY(win && win->isVisible());
    QVERIFY(win->FolderList->topLevelItem(0)->isExpanded());
    win->Event_Activate();
    QCOMPARE(Globals::gWinNo, 0);
    QCOMPARE(m_fx.app->pWEcnt, 1);
    win->close();
    QTRY_VERIFY(!KeyFindWin::current());
    QCOMPARE(m_fx.app->pWEcnt, 1);
    QCOMPARE(Menu::instance().docEntry(0)->text(), QStringLiteral("旅行記.qzc"));
}

QTEST_MAIN(TestKeyFindWin)
#include "tst_keyfindwin.moc"
