/*
 * Drives the shared navigator window through Qt Test over a fixture documents folder. Each test
 * starts the application, hands its shell to the navigator, builds a fresh folder tree and shows
 * the window, and cleanup undoes those steps in reverse order. Helpers turn paths relative to the
 * documents folder into model rows, select or click them, expand folders, find toolbar actions by
 * object name and script the name dialog. The tests then check the tree model, which commands are
 * enabled, the frame kept in the global preferences, file operations on disk, drag and drop, and
 * refreshes set off by board and card windows while the global navigator flag is set. Opened
 * documents and shown messages are read back from the application fixture's log and message
 * recorder.
 */
#include "navigator/NaviWin.h"

#include "../app/AppFixture.h"
#include "ModalDriver.h"
#include "NaviFixture.h"
#include "Screenshot.h"
#include "board/BoardDB.h"
#include "board/window/BoardWin.h"
#include "card/CardDB.h"
#include "card/window/CardWin.h"
#include "controls/TextFieldJP2.h"
#include "dialogs/FileNewName.h"
#include "platform/FileMeta.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

// The navigator window over a fixture documents folder, with the
// application's document opening recorded by plain document windows.
class TestNaviWin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTreeLazily();
    void contextMenu_data();
    void contextMenu();
    void commandsEnabledPerRow();
    void commandsFollowTheClickedRow();
    void openedFromTheWindowMenu();
    void storedFrameOffAnyScreenCountsAsNone_data();
    void storedFrameOffAnyScreenCountsAsNone();
    void newBoardInChosenFolderOpens();
    void newCardWithRealClock();
    void cancelledNameChangesNothing();
    void renameThroughDialog();
    void deleteSelectsDocumentsFolder();
    void copyAndPaste();
    void unreadableDocumentGivesMessage();
    void otherFileGivesMessage();
    void refreshAfterSaveKeepsExpandedAndSelection();
    void redrawWithLinkBackToDocuments();
    void savedUnderNewNameRefreshes_data();
    void savedUnderNewNameRefreshes();
    void dropOnFolderMoves();
    void dropOnLinkSaysWhy();
    void filterChangeListsAfresh();
    void hoverHelpOverKindPopUp();
    void setUpAgainWithoutDocumentsFolder();
    void setUpAgainKeepsWhatTheUserArranged();
    void savedDocumentShowsItsNewDate_data();
    void savedDocumentShowsItsNewDate();

private:
    // Finds the row for a path under the documents folder; relative is appended as it stands, so
    // folder paths carry a trailing slash, as in 旅行/, and a path below a folder that is not yet
    // listed has no row.
    QModelIndex row(const QString &relative) const;
    // The row below parent that shows name.
    QModelIndex named(const QModelIndex &parent, const QString &name) const;
    // Makes the row current without any mouse event; it fails the test when the path has no row.
    void select(const QString &relative);
    // Clicks the row's name, as the user chooses a row.
    void click(const QString &relative);
    void expand(const QString &relative);
    // Looks up an action anywhere below the first toolbar by its object name, such as DelFile; the
    // result is null when no action has that name.
    QAction *tool(const char *name) const;
    // Closes the window, stores frame as its frame and opens it again.
    void reopenWithStoredFrame(const QList<qint32> &frame);
    // Answers the next name dialog with name, the options as given.
    std::unique_ptr<ModalDriver<FileNewName>> answerName(const QString &name, bool openAfter);

    // The running application, with the log of documents it opened and the messages it showed,
    // both read back by the tests.
    AppFixture m_app;
    std::unique_ptr<NaviFixture> m_fixture;
    // Turns null once the window is destroyed after closing, which cleanup and the reopen helper
    // wait for before going on.
    QPointer<NaviWin> m_window;
};

// The application starts before its shell is passed to the navigator, and the fixture folder is
// built before shared() makes the window, so the window lists that folder.
void TestNaviWin::init()
{
    m_app.start();
    NaviWin::setShell(NaviWin::appShell(*m_app.app));
    m_fixture = std::make_unique<NaviFixture>();
    m_window = NaviWin::shared();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestNaviWin::cleanup()
{
    // A test may already have closed the window itself, so it is closed here only when it still
    // exists.
    if (m_window)
        m_window->close();
    // Waits through the event loop until the window is really destroyed, so the next init gets a
    // new window from shared().
    QTRY_VERIFY(!m_window);
    m_fixture.reset();
    // The shell is cleared before the application stops, the reverse of the order in init.
    NaviWin::setShell({});
    m_app.stop();
}

QModelIndex TestNaviWin::row(const QString &relative) const
{
    return m_window->model().indexOf(m_fixture->docs + relative);
}

// Scans the parent's current children by the text in column 0; it returns an invalid index when no
// child has that name or the parent has not been listed yet.
QModelIndex TestNaviWin::named(const QModelIndex &parent, const QString &name) const
{
    const NaviFolderModel &model = m_window->model();
    for (int i = 0; i < model.rowCount(parent); ++i) {
        if (model.index(i, 0, parent).data().toString() == name)
            return model.index(i, 0, parent);
    }
    return {};
}

void TestNaviWin::select(const QString &relative)
{
    // A failing QVERIFY2 leaves only this helper, so the calling test goes on; the message names
    // the path that had no row.
    QVERIFY2(row(relative).isValid(), qPrintable(relative));
    m_window->FolderList->setCurrentIndex(row(relative));
}

void TestNaviWin::click(const QString &relative)
{
    QVERIFY2(row(relative).isValid(), qPrintable(relative));
    QTreeView *list = m_window->FolderList;
    // Clicks the centre of the row's name cell in viewport coordinates, so the row must be on
    // screen, with every folder above it expanded.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row(relative)).center());
    // The click must leave exactly this one row selected.
    QCOMPARE(list->selectionModel()->selectedRows(), QModelIndexList{row(relative)});
}

void TestNaviWin::expand(const QString &relative)
{
    m_window->FolderList->expand(row(relative));
}

QAction *TestNaviWin::tool(const char *name) const
{
    return m_window->ToolbarNavi1->findChild<QAction *>(QLatin1String(name));
}

std::unique_ptr<ModalDriver<FileNewName>> TestNaviWin::answerName(const QString &name, bool openAfter)
{
    // name and openAfter are captured by value because the lambda runs later, when the dialog
    // comes up; it types the name, sets the open box and presses Done.
    return std::make_unique<ModalDriver<FileNewName>>([name, openAfter](FileNewName *dialog) {
        dialog->FileName->setText(name);
        dialog->CheckOpen->setChecked(openAfter);
        QTest::mouseClick(dialog->Done, Qt::LeftButton);
    });
}

void TestNaviWin::showsTreeLazily()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("ナビゲーション"));
    // At start only the documents folder row is expanded, and the current folder is that folder.
    QVERIFY(m_window->FolderList->isExpanded(m_window->model().rootRow()));
    QCOMPARE(m_window->pFIcrt, m_fixture->docs);
    // Only the name and date columns show.
    QVERIFY(!m_window->FolderList->isColumnHidden(NaviFolderModel::DateColumn));
    QVERIFY(m_window->FolderList->isColumnHidden(NaviFolderModel::PathColumn));
    QVERIFY(m_window->FolderList->isColumnHidden(NaviFolderModel::KindColumn));
    // The widths property is a comma list; section from field 2 keeps the path and kind widths, so
    // a value like 200,110,0,0 gives 0,0.
    QCOMPARE(m_window->FolderList->property("columnWidths").toString().section(QLatin1Char(','), 2),
             QStringLiteral("0,0"));
    // Nothing below a collapsed folder is read, even with the view shown.
    QVERIFY(!m_window->model().isListed(row(QStringLiteral("旅行/"))));
    QCOMPARE(m_window->model().rowCount(row(QStringLiteral("旅行/"))), 0);
    // Each expand lists one folder, so 写真 can be expanded only after 旅行 has been, and only then
    // does 地図.qzc get a row.
    expand(QStringLiteral("旅行/"));
    expand(QStringLiteral("旅行/写真/"));
    QVERIFY(row(QStringLiteral("旅行/写真/地図.qzc")).isValid());
    QVERIFY(!m_window->model().isListed(row(QStringLiteral("別の場所/"))));
    select(QStringLiteral("旅行/京都.qzb"));
    // A fixed size keeps the screenshot the same from run to run.
    m_window->resize(420, 330);
    QVERIFY(saveScreenshot(*m_window, QStringLiteral("naviwin.png")));
}

void TestNaviWin::contextMenu_data()
{
    // An empty item asks for the menu at an invalid index, as a right-click below the last row
    // would.
    QTest::addColumn<QString>("item"); // empty: below the rows
    QTest::addColumn<bool>("copied");
    QTest::addColumn<QStringList>("texts");
    // Empty strings stand where the menu has separators, whose text is empty.
    const QStringList file = {QStringLiteral("開く"), QStringLiteral("削除"), QStringLiteral("名前変更"), QString(),
                              QStringLiteral("コピー")};
    const QStringList create = {QStringLiteral("新規ボード"), QStringLiteral("新規カード")};
    QTest::newRow("file") << QStringLiteral("日記.qzb") << false << file;
    // The paste entry appears only once a copy source has been set.
    QTest::newRow("file after copy") << QStringLiteral("日記.qzb") << true << file + QStringList{QStringLiteral("ペースト")};
    QTest::newRow("folder") << QStringLiteral("旅行/") << false << file + QStringList{QString()} + create;
    // Below the rows only the two create entries are offered.
    QTest::newRow("below the rows") << QString() << false << create;
    QTest::newRow("below after copy") << QString() << true
                                      << create + QStringList{QString(), QStringLiteral("ペースト")};
}

void TestNaviWin::contextMenu()
{
    QFETCH(QString, item);
    QFETCH(bool, copied);
    QFETCH(QStringList, texts);
    // Sets the copy source directly, the field GetCPpath fills in the copy test.
    if (copied)
        m_window->pCPpath = m_fixture->docs + QStringLiteral("住所録.qzc");
    // The menu belongs to the caller and is deleted at the end of the test.
    QMenu *menu = m_window->contextMenuFor(item.isEmpty() ? QModelIndex() : row(item));
    QStringList shown;
    for (const QAction *action : menu->actions())
        shown << action->text();
    QCOMPARE(shown, texts);
    // A folder is neither deleted nor renamed from the navigator.
    const bool folder = !item.isEmpty() && m_window->model().isFolder(row(item));
    // Only the delete and rename entries are checked: they are enabled exactly when the row is not
    // a folder.
    for (const QAction *action : menu->actions()) {
        if (action->text() == QLatin1String("削除") || action->text() == QLatin1String("名前変更"))
            QCOMPARE(action->isEnabled(), !folder);
    }
    // Only the folder case is shown on screen, after selecting the row, to save its screenshot.
    if (folder) {
        select(item);
        menu->popup(m_window->mapToGlobal(QPoint(60, 90)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(saveScreenshot(*menu, QStringLiteral("naviwin_context.png")));
    }
    delete menu;
}

void TestNaviWin::commandsEnabledPerRow()
{
    // Reads delete, duplicate and rename, the three commands that depend on the selected row.
    const auto enabled = [this] {
        return QList<bool>{tool("DelFile")->isEnabled(), tool("DupFile")->isEnabled(),
                           tool("RenameFile")->isEnabled()};
    };
    // At start the selection is the documents folder row, so none of the three is enabled.
    QCOMPARE(enabled(), QList<bool>({false, false, false})); // the documents folder
    select(QStringLiteral("日記.qzb"));
    QCOMPARE(enabled(), QList<bool>({true, true, true}));
    select(QStringLiteral("旅行/"));
    // A folder can be duplicated but neither deleted nor renamed.
    QCOMPARE(enabled(), QList<bool>({false, true, false}));
    // With no selection at all the three go off, while the create and redraw commands stay
    // enabled.
    m_window->FolderList->selectionModel()->clear();
    QCOMPARE(enabled(), QList<bool>({false, false, false}));
    QVERIFY(tool("NewBoard")->isEnabled() && tool("NewCard")->isEnabled() && tool("ReDraw")->isEnabled());
}

void TestNaviWin::commandsFollowTheClickedRow()
{
    const auto deleteAndRename = [this] {
        return QList<bool>{tool("DelFile")->isEnabled(), tool("RenameFile")->isEnabled()};
    };
    // Real clicks go through the view's mouse handling; a clicked folder also becomes the current
    // folder.
    click(QStringLiteral("旅行/"));
    QCOMPARE(deleteAndRename(), QList<bool>({false, false}));
    QCOMPARE(m_window->pFIcrt, m_fixture->docs + QStringLiteral("旅行/"));
    click(QStringLiteral("日記.qzb"));
    QCOMPARE(deleteAndRename(), QList<bool>({true, true}));
    click(QStringLiteral("旅行/"));
    QCOMPARE(deleteAndRename(), QList<bool>({false, false}));
    click(QStringLiteral("住所録.qzc"));
    QCOMPARE(deleteAndRename(), QList<bool>({true, true}));
}

// Writes the frame into preferences 41 to 44, in the order left, top, width, height, before
// shared() makes the new window from them.
void TestNaviWin::reopenWithStoredFrame(const QList<qint32> &frame)
{
    m_window->close();
    QTRY_VERIFY(!m_window);
    for (int i = 0; i < 4; ++i)
        Globals::gPref[41 + i] = frame.at(i);
    m_window = NaviWin::shared();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestNaviWin::storedFrameOffAnyScreenCountsAsNone_data()
{
    // Each frame below makes an edge leave the qint32 range or gives a size below zero; for
    // example left max − 5 plus width 400 goes past max.
    constexpr qint32 most = std::numeric_limits<qint32>::max();
    constexpr qint32 least = std::numeric_limits<qint32>::min();
    QTest::addColumn<QList<qint32>>("frame"); // left, top, width, height as stored
    QTest::newRow("left at the limit") << QList<qint32>{most - 5, 100, 400, 400};
    QTest::newRow("top at the limit") << QList<qint32>{100, most - 5, 400, 400};
    QTest::newRow("width at the limit") << QList<qint32>{100, 100, most, 400};
    QTest::newRow("height at the lowest") << QList<qint32>{100, 100, 400, least + 5};
    QTest::newRow("negative width") << QList<qint32>{100, 100, -400, 400};
}

void TestNaviWin::storedFrameOffAnyScreenCountsAsNone()
{
    QFETCH(QList<qint32>, frame);
    // A frame of all zeros gives the place the window takes when nothing is stored; each bad frame
    // must lead to that same geometry.
    reopenWithStoredFrame({0, 0, 0, 0});
    const QRect placedAfresh = m_window->geometry();
    reopenWithStoredFrame(frame);
    QCOMPARE(m_window->geometry(), placedAfresh);
}

void TestNaviWin::openedFromTheWindowMenu()
{
    // The shared window is closed first so that the window menu's command makes it anew through
    // the registered factory.
    m_window->close();
    QTRY_VERIFY(!m_window);
    m_app.app->setToolWindow(App::ToolWin::Navi, [] { return NaviWin::shared(); });
    // The first call shows the window, sets the navigator flag and ticks the menu item.
    m_app.app->ShowNaviWin();
    QVERIFY(Globals::gNstat);
    QVERIFY(NaviWin::current() && NaviWin::current()->isVisible());
    QVERIFY(Menu::instance().item(QStringLiteral("WinNavi"))->isChecked());
    const QRect frame = NaviWin::current()->geometry();
    // The second call hides it, clears the flag and the tick, and stores its frame and widths.
    m_app.app->ShowNaviWin();
    QVERIFY(!Globals::gNstat);
    QVERIFY(!Menu::instance().item(QStringLiteral("WinNavi"))->isChecked());
    // The stored frame takes in the toolbar's band; the widths keep the defaults.
    QCOMPARE(Globals::gPref.value(42), frame.top() - 40);
    QCOMPARE(Globals::gPref.value(44), frame.height() + 40);
    // Preference string 8 keeps the column widths, with the path and kind widths still 0.
    QCOMPARE(Globals::gPrefS.value(8).section(QLatin1Char(','), 2), QStringLiteral("0,0"));
    // The hidden window is destroyed; a new one made from the stored frame takes back the 40 band
    // and lands on the same geometry.
    QTRY_VERIFY(!NaviWin::current());
    m_window = NaviWin::shared();
    QCOMPARE(m_window->geometry(), frame);
}

void TestNaviWin::newBoardInChosenFolderOpens()
{
    select(QStringLiteral("旅行/"));
    // Selecting a file row after the folder keeps 旅行 as the folder where the board is made.
    select(QStringLiteral("日記.qzb")); // a file row keeps the chosen folder
    // The dialog is answered with the open box ticked, so the new board is also opened.
    const auto driver = answerName(QStringLiteral("京都旅行.qzb"), true);
    tool("NewBoard")->trigger();
    QCOMPARE(driver->shown(), 1);
    const QString made = m_fixture->docs + QStringLiteral("旅行/京都旅行.qzb");
    QCOMPARE(FileMeta::macType(made), QByteArray("Brd3"));
    // The new file becomes selected, its folder stays expanded and the board is opened exactly
    // once.
    QCOMPARE(m_window->selectedPath(), made);
    QVERIFY(m_window->FolderList->isExpanded(row(QStringLiteral("旅行/"))));
    QCOMPARE(m_app.log, QStringList{QStringLiteral("board:京都旅行.qzb")});
}

void TestNaviWin::newCardWithRealClock()
{
    Clock::reset();
    const auto driver = answerName(QStringLiteral("二〇二六年"), true);
    // Preference 67 is set only around GenCard and reset afterwards, so later tests see it at 0.
    Globals::gPref[67] = 1;
    m_window->GenCard();
    Globals::gPref[67] = 0;
    const QString made = m_fixture->docs + QStringLiteral("二〇二六年.qzc");
    QCOMPARE(m_window->selectedPath(), made);
    QCOMPARE(m_app.log, QStringList{QStringLiteral("card:二〇二六年.qzc")});
    // A fresh CardDB reads the new card back from disk to check what GenCard wrote into it.
    CardDB cards;
    cards.pPath = made;
    cards.InitAppClass(true, false);
    QCOMPARE(cards.pPref.value(2), 1);
}

void TestNaviWin::cancelledNameChangesNothing()
{
    select(QStringLiteral("住所録.qzc"));
    // Lists the top-level entries before the command so they can be compared after the cancel.
    const QStringList before = QDir(m_fixture->docs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ModalDriver<FileNewName> driver([](FileNewName *dialog) { QTest::mouseClick(dialog->Cancel, Qt::LeftButton); });
    m_window->GenBoard();
    QCOMPARE(driver.shown(), 1);
    QCOMPARE(QDir(m_fixture->docs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // After the cancel the selection is still the card it was.
    QCOMPARE(m_window->selectedPath(), m_fixture->docs + QStringLiteral("住所録.qzc"));
    QVERIFY(m_app.log.isEmpty());
}

void TestNaviWin::renameThroughDialog()
{
    select(QStringLiteral("日記.qzb"));
    QString shownName;
    bool extensionTicked = false;
    // Captures by reference because the lambda runs inside trigger below, while these locals still
    // exist.
    ModalDriver<FileNewName> driver([&](FileNewName *dialog) {
        shownName = dialog->FileName->text();
        extensionTicked = dialog->CheckExtn->isChecked();
        dialog->FileName->setText(QStringLiteral("日誌"));
        QTest::mouseClick(dialog->Done, Qt::LeftButton);
    });
    tool("RenameFile")->trigger();
    // The dialog shows the name without its extension and the extension box ticked, so typing 日誌
    // gives 日誌.qzb.
    QCOMPARE(shownName, QStringLiteral("日記"));
    QVERIFY(extensionTicked);
    QVERIFY(m_fixture->exists(QStringLiteral("日誌.qzb")));
    QVERIFY(!m_fixture->exists(QStringLiteral("日記.qzb")));
    QCOMPARE(m_window->selectedPath(), m_fixture->docs + QStringLiteral("日誌.qzb"));
}

void TestNaviWin::deleteSelectsDocumentsFolder()
{
    expand(QStringLiteral("旅行/"));
    select(QStringLiteral("旅行/京都.qzb"));
    // The answer to the caution is set before the command, because the delete asks for
    // confirmation first.
    m_app.ui->answerCaution(2);
    tool("DelFile")->trigger();
    QVERIFY(!m_fixture->exists(QStringLiteral("旅行/京都.qzb")));
    // After the delete the selection moves back to the documents folder while 旅行 stays expanded.
    QCOMPARE(m_window->selectedPath(), m_fixture->docs);
    QVERIFY(m_window->FolderList->isExpanded(row(QStringLiteral("旅行/"))));
}

void TestNaviWin::copyAndPaste()
{
    select(QStringLiteral("住所録.qzc"));
    // Takes the selected card as the copy source.
    m_window->GetCPpath();
    expand(QStringLiteral("旅行/"));
    // Selecting a file inside 旅行 makes 旅行 the folder the paste goes into.
    select(QStringLiteral("旅行/京都.qzb"));
    m_window->CopyFile();
    // The second paste finds the name taken and adds " のコピー" before the extension.
    m_window->CopyFile();
    QVERIFY(m_fixture->exists(QStringLiteral("旅行/住所録.qzc")));
    QVERIFY(m_fixture->exists(QStringLiteral("旅行/住所録 のコピー.qzc")));
    QVERIFY(row(QStringLiteral("旅行/住所録 のコピー.qzc")).isValid());
    // A folder is not copied for pasting.
    select(QStringLiteral("旅行/"));
    // Asking to copy a folder keeps the earlier source and shows one message.
    m_window->GetCPpath();
    QCOMPARE(m_window->pCPpath, m_fixture->docs + QStringLiteral("住所録.qzc"));
    QCOMPARE(m_app.ui->messages(), QStringList{QStringLiteral("ファイル以外はコピーできません。")});
}

void TestNaviWin::unreadableDocumentGivesMessage()
{
    // The fixture's documents hold a few stray bytes.
    m_window->SelFolder(row(QStringLiteral("日記.qzb")));
    m_window->SelFolder(row(QStringLiteral("住所録.qzc")));
    QCOMPARE(m_app.ui->messages().size(), 2);
    QVERIFY(m_app.log.isEmpty());
}

void TestNaviWin::otherFileGivesMessage()
{
    // Only with the all-files filter does the text file have a row at all.
    m_window->PopKind->setCurrentIndex(NaviKindFilter::AllFiles);
    m_window->SelFolder(row(QStringLiteral("メモ.txt")));
    QCOMPARE(m_app.ui->messages(), QStringList{QStringLiteral("Quorvane書類でないので開けません。")});
    // A folder row opens and closes.
    m_window->SelFolder(row(QStringLiteral("旅行/")));
    QVERIFY(m_window->FolderList->isExpanded(row(QStringLiteral("旅行/"))));
    m_window->SelFolder(row(QStringLiteral("旅行/")));
    QVERIFY(!m_window->FolderList->isExpanded(row(QStringLiteral("旅行/"))));
}

void TestNaviWin::refreshAfterSaveKeepsExpandedAndSelection()
{
    expand(QStringLiteral("旅行/"));
    expand(QStringLiteral("旅行/写真/"));
    select(QStringLiteral("旅行/京都.qzb"));
    // The new file is written behind the navigator's back, so only the refresh can list it.
    m_fixture->write(QStringLiteral("旅行/写真/保存した.qzb"), "x");
    // The navigator flag is set only for the refresh and cleared afterwards, so later tests start
    // with it off.
    Globals::gNstat = true;
    NaviWin::RefreshShown();
    Globals::gNstat = false;
    QVERIFY(row(QStringLiteral("旅行/写真/保存した.qzb")).isValid());
    QVERIFY(m_window->FolderList->isExpanded(row(QStringLiteral("旅行/写真/"))));
    QCOMPARE(m_window->selectedPath(), m_fixture->docs + QStringLiteral("旅行/京都.qzb"));
}

void TestNaviWin::redrawWithLinkBackToDocuments()
{
    // A link inside 旅行 pointing back to the documents folder would loop if followed.
    QVERIFY(QFile::link(m_fixture->docs, m_fixture->docs + QStringLiteral("旅行/書類へ")));
    expand(QStringLiteral("旅行/"));
    select(QStringLiteral("旅行/京都.qzb"));
    tool("ReDraw")->trigger();
    QVERIFY(m_window->FolderList->isExpanded(row(QStringLiteral("旅行/"))));
    // Only the documents folder and 旅行 are listed, so the link is not listed as a folder, and
    // after the redraw the selection is back on the documents folder.
    QCOMPARE(m_window->model().listedFolders().size(), 2);
    QCOMPARE(m_window->selectedPath(), m_fixture->docs);
}

void TestNaviWin::savedUnderNewNameRefreshes_data()
{
    QTest::addColumn<bool>("board");
    QTest::newRow("board window") << true;
    QTest::newRow("card window") << false;
}

void TestNaviWin::savedUnderNewNameRefreshes()
{
    QFETCH(bool, board);
    const QString saved = board ? QStringLiteral("保存.qzb") : QStringLiteral("保存.qzc");
    m_fixture->write(saved, "x");
    Globals::gNstat = true;
    if (board) {
        // A bare board window reports the save through its BoardHost base; it is destroyed at the
        // end of the block.
        std::unique_ptr<BoardWin> window(new BoardWin);
        static_cast<BoardHost *>(window.get())->fileCreated(m_fixture->docs + saved);
    } else {
        std::unique_ptr<CardWin> window(new CardWin);
        static_cast<CardHost *>(window.get())->fileCreated(m_fixture->docs + saved);
    }
    Globals::gNstat = false;
    // The saved name has a row after the window's report.
    QVERIFY(row(saved).isValid());
}

void TestNaviWin::dropOnFolderMoves()
{
    NaviFolderModel &model = m_window->model();
    // The drag data for the diary row, owned here and freed when the test ends.
    std::unique_ptr<QMimeData> dragged(model.mimeData({row(QStringLiteral("日記.qzb"))}));
    // Between rows or on a file row nothing moves.
    QVERIFY(!model.canDropMimeData(dragged.get(), Qt::MoveAction, 0, 0, row(QStringLiteral("旅行/"))));
    QVERIFY(!model.canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1, row(QStringLiteral("住所録.qzc"))));
    model.dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, row(QStringLiteral("旅行/")));
    // QTRY waits, since the move may finish only after the event loop runs.
    QTRY_VERIFY(m_fixture->exists(QStringLiteral("旅行/日記.qzb")));
    QVERIFY(!row(QStringLiteral("日記.qzb")).isValid());
    // A folder dropped on its own sub-folder is refused with a message.
    expand(QStringLiteral("旅行/"));
    std::unique_ptr<QMimeData> folder(model.mimeData({row(QStringLiteral("旅行/"))}));
    // Dropping 旅行 on its own 写真 folder is refused, and 地図.qzc is still where it was.
    model.dropMimeData(folder.get(), Qt::MoveAction, -1, -1, row(QStringLiteral("旅行/写真/")));
    QTRY_COMPARE(m_app.ui->messages().size(), 1);
    QVERIFY(m_fixture->exists(QStringLiteral("旅行/写真/地図.qzc")));
}

void TestNaviWin::dropOnLinkSaysWhy()
{
    // A link back to the documents folder, and one inside 旅行 to 旅行.
    QVERIFY(QFile::link(QDir::cleanPath(m_fixture->docs), m_fixture->docs + QStringLiteral("ループ")));
    QVERIFY(QFile::link(m_fixture->docs + QStringLiteral("旅行"), m_fixture->docs + QStringLiteral("旅行/会議メモへ")));
    tool("ReDraw")->trigger();
    expand(QStringLiteral("旅行/"));
    NaviFolderModel &model = m_window->model();
    // Link rows are looked up by their shown name below their parent.
    const QModelIndex loop = named(model.rootRow(), QStringLiteral("ループ"));
    const QModelIndex inner = named(row(QStringLiteral("旅行/")), QStringLiteral("会議メモへ"));
    QVERIFY(loop.isValid());
    QVERIFY(inner.isValid());
    select(QStringLiteral("旅行/京都.qzb"));
    m_window->resize(420, 330);
    QVERIFY(saveScreenshot(*m_window, QStringLiteral("naviwin_links.png")));

    // A document dropped on a link to the folder it lies in.
    std::unique_ptr<QMimeData> document(model.mimeData({row(QStringLiteral("日記.qzb"))}));
    // The model accepts the drop; the refusal comes only at the drop itself, with a message naming
    // the documents folder's last path part.
    QVERIFY(model.canDropMimeData(document.get(), Qt::MoveAction, -1, -1, loop));
    model.dropMimeData(document.get(), Qt::MoveAction, -1, -1, loop);
    const QString folderName = QDir(m_fixture->docs).dirName();
    QTRY_COMPARE(m_app.ui->messages(),
                 QStringList{QStringLiteral("「日記.qzb」はすでにフォルダ「%1」の中にあるので、移動しません。").arg(folderName)});
    // A folder dropped on a link inside it that leads back to it.
    std::unique_ptr<QMimeData> folder(model.mimeData({row(QStringLiteral("旅行/"))}));
    // Again the drop is accepted at first and then refused with a second message; both the
    // document and the folder stay where they were.
    QVERIFY(model.canDropMimeData(folder.get(), Qt::MoveAction, -1, -1, inner));
    model.dropMimeData(folder.get(), Qt::MoveAction, -1, -1, inner);
    QTRY_COMPARE(m_app.ui->messages().size(), 2);
    QCOMPARE(m_app.ui->messages().last(), QStringLiteral("フォルダをそれ自身やその中のフォルダへは移動できません。"));
    QVERIFY(m_fixture->exists(QStringLiteral("日記.qzb")));
    QVERIFY(m_fixture->exists(QStringLiteral("旅行/写真/地図.qzc")));
}

void TestNaviWin::filterChangeListsAfresh()
{
    expand(QStringLiteral("旅行/"));
    // Changing the filter lists the tree again: boards disappear, 旅行 comes back collapsed and only
    // the root stays expanded.
    m_window->PopKind->setCurrentIndex(NaviKindFilter::Cards);
    QVERIFY(!row(QStringLiteral("日記.qzb")).isValid());
    QVERIFY(row(QStringLiteral("住所録.qzc")).isValid());
    QVERIFY(!m_window->FolderList->isExpanded(row(QStringLiteral("旅行/"))));
    QVERIFY(m_window->FolderList->isExpanded(m_window->model().rootRow()));
}

void TestNaviWin::hoverHelpOverKindPopUp()
{
    // Help is switched on and the pop-up state set to −5, a start value that a later change must
    // replace.
    Globals::gPref[10] = 1;
    Globals::gExpl = true;
    Globals::gPopStats = -5;
    const QPoint popup = m_window->PopKind->mapTo(m_window, m_window->PopKind->rect().center());
    // Resting over the kind pop-up for a second raises its help.
    QTest::mouseMove(m_window->PopKind, m_window->PopKind->rect().center());
    // Resting the mouse over the pop-up sets the state, and the GenPopExpl call below sets it to
    // −1.
    QTRY_COMPARE(Globals::gPopStats, 22);
    m_window->GenPopExpl(40, 80);
    QCOMPARE(Globals::gPopStats, -1);
    // With balloons off nothing is passed.
    Globals::gPref[10] = 0;
    m_window->GenPopExpl(popup.x(), popup.y());
    QCOMPARE(Globals::gPopStats, -1);
    // Turns help off again; preference 10 is already back at 0.
    Globals::gExpl = false;
}

void TestNaviWin::setUpAgainWithoutDocumentsFolder()
{
    expand(QStringLiteral("旅行/"));
    const int rows = m_window->model().rowCount(m_window->model().rootRow());
    // With the documents folder preference empty, InitApp, called by name through the meta-object
    // system, shows an error.
    Globals::gPrefS[19].clear();
    QMetaObject::invokeMethod(m_window, "InitApp");
    QCOMPARE(m_app.ui->messages(), QStringList{QStringLiteral("Personal Folder Open Error.")});
    // The rows stay as they were.
    QCOMPARE(m_window->model().rowCount(m_window->model().rootRow()), rows);
    QVERIFY(row(QStringLiteral("旅行/京都.qzb")).isValid());
}

// Saving the preferences sets the shown navigator up again: its frame, its
// column widths, its open folders and its selected row stay as they were.
void TestNaviWin::setUpAgainKeepsWhatTheUserArranged()
{
    m_window->setGeometry(200, 150, 360, 420);
    expand(QStringLiteral("旅行/"));
    expand(QStringLiteral("旅行/写真/"));
    select(QStringLiteral("旅行/写真/地図.qzc"));
    m_window->FolderList->header()->resizeSection(NaviFolderModel::DateColumn, 120);
    const QRect frame = m_window->geometry();
    // The new file is written before InitApp so that listing again has to show it.
    m_fixture->write(QStringLiteral("旅行/写真/新しい.qzb"), "x");
    QMetaObject::invokeMethod(m_window, "InitApp");
    QCOMPARE(m_window->geometry(), frame);
    QVERIFY(m_window->FolderList->isExpanded(row(QStringLiteral("旅行/"))));
    QVERIFY(m_window->FolderList->isExpanded(row(QStringLiteral("旅行/写真/"))));
    QVERIFY(row(QStringLiteral("旅行/写真/新しい.qzb")).isValid());
    QCOMPARE(m_window->selectedPath(), m_fixture->docs + QStringLiteral("旅行/写真/地図.qzc"));
    QCOMPARE(m_window->FolderList->header()->sectionSize(NaviFolderModel::DateColumn), 120);
    QVERIFY(m_app.ui->messages().isEmpty());
    QVERIFY(saveScreenshot(*m_window, QStringLiteral("naviwin_after_preferences.png")));

    // Another documents folder is listed from its top.
    Globals::gPrefS[19] = m_fixture->docs + QStringLiteral("旅行/");
    QMetaObject::invokeMethod(m_window, "InitApp");
    QCOMPARE(m_window->geometry(), frame);
    QCOMPARE(m_window->model().pathOf(m_window->model().rootRow()), m_fixture->docs + QStringLiteral("旅行/"));
    QCOMPARE(m_window->selectedPath(), m_fixture->docs + QStringLiteral("旅行/"));
    QCOMPARE(m_window->pFIcrt, m_fixture->docs + QStringLiteral("旅行/"));
}

void TestNaviWin::savedDocumentShowsItsNewDate_data()
{
    QTest::addColumn<bool>("board");
    QTest::newRow("board window") << true;
    QTest::newRow("card window") << false;
}

// A save marks the document unchanged; the navigator shows the dates the
// save gave the document and its folder.
void TestNaviWin::savedDocumentShowsItsNewDate()
{
    QFETCH(bool, board);
    const QString name = board ? QStringLiteral("旅行/京都.qzb") : QStringLiteral("旅行/写真/地図.qzc");
    const QString path = m_fixture->docs + name;
    // The folder path keeps its trailing slash, as the model's paths do.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    // 5 March 2008, 9:07 local time, for the document and its folder.
    const timespec old{QDateTime(QDate(2008, 3, 5), QTime(9, 7)).toSecsSinceEpoch(), 0};
    const timespec times[2] = {old, old};
    // utimensat sets both times of the file and of the folder to the old time; 0 means it
    // succeeded.
    for (const QString &item : {path, folder})
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(item).constData(), times, 0), 0);
    expand(QStringLiteral("旅行/"));
    expand(QStringLiteral("旅行/写真/"));
    tool("ReDraw")->trigger();
    const auto shown = [&](const QString &item) {
        return m_window->model().indexOf(item).siblingAtColumn(NaviFolderModel::DateColumn).data().toString();
    };
    // The date column shows the date and the time separated by two spaces.
    QCOMPARE(shown(path), QStringLiteral("2008-03-05  09:07"));
    QCOMPARE(shown(folder), QStringLiteral("2008-03-05  09:07"));
    // The save writes a copy beside the document and renames it over it.
    m_fixture->write(name + QStringLiteral(".new"), "saved");
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(path + QStringLiteral(".new"), path));
    Globals::gNstat = true;
    if (board) {
        // A board window gets its own BoardDB, whose window pointer and document path are filled
        // in by hand; marking it unchanged with the navigator flag set updates the shown dates.
        std::unique_ptr<BoardWin> window(new BoardWin);
        window->pBrd = std::make_unique<BoardDB>();
        window->pBrd->pBwin = window.get();
        window->pBrd->pDoc = path;
        window->pBrd->wChanged(false);
    } else {
        std::unique_ptr<CardWin> window(new CardWin);
        window->pCrd = std::make_unique<CardDB>();
        window->pCrd->pCwin = window.get();
        window->pCrd->pDoc = path;
        window->pCrd->wChanged(false);
    }
    Globals::gNstat = false;
    // The expected texts come from the real modification times run through the model's own date
    // format.
    QCOMPARE(shown(path), NaviFolderModel::dateText(QFileInfo(path).lastModified()));
    QCOMPARE(shown(folder), NaviFolderModel::dateText(QFileInfo(folder).lastModified()));
    QVERIFY(shown(path) != QStringLiteral("2008-03-05  09:07"));
    QVERIFY(shown(folder) != QStringLiteral("2008-03-05  09:07"));
    // The other rows and the open folders stay as they were.
    QVERIFY(m_window->FolderList->isExpanded(row(QStringLiteral("旅行/写真/"))));
}

// Creates the application object and runs each private slot as a test, with init and cleanup
// around every function and every data row.
QTEST_MAIN(TestNaviWin)
#include "tst_naviwin.moc"
