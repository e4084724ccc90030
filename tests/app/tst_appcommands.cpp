/*
 * Runs the application's menu commands through App::handleMenuAction and checks what each one
 * asks, tells or opens. init starts a new AppFixture for every test function and every data row,
 * and cleanup stops it. The fixture's scripted UI holds queued answers, records the prompts and
 * messages it shows, and records the URLs it is asked to open. Each test therefore queues its
 * answers first, runs the command, and then compares those records. Modal windows are caught by a
 * polling timer and hidden, so their event loops return.
 */
#include "app/App.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "seams/Menu.h"
#include "shared/Globals.h"

#include "AppFixture.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

using namespace Globals;

// The application's own menu commands, each through its menu item.
class TestAppCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pageSetupKeepsTheChoice();
    void homePage_data();
    void homePage();
    void readme_data();
    void readme();
    void helpFilesShipped();
    void findWindowsTakeAListEntry();
    void reminderNeedsDocumentsFolder();
    void smallWindowsShowModally_data();
    void smallWindowsShowModally();

private:
    // Passes the menu item's name to the application. Every test wraps this in QVERIFY, so an item
    // name that handleMenuAction does not take fails the test.
    bool run(const char *item) { return m_fx.app->handleMenuAction(QLatin1String(item)); }

    // Started in init and stopped in cleanup, so no scripted answer, message or opened URL carries
    // over between tests or data rows.
    AppFixture m_fx;
};

void TestAppCommands::init()
{
    m_fx.start();
}

void TestAppCommands::cleanup()
{
    m_fx.stop();
}

void TestAppCommands::pageSetupKeepsTheChoice()
{
    const QString a4 = QStringLiteral("A4;595;842;portrait;36;36;36;36");
    // Queues two answers for two openings of the dialog: the A4 choice first, then std::nullopt,
    // which cancels the second opening.
    m_fx.ui->answerPageSetup(a4).answerPageSetup(std::nullopt);
    QVERIFY(run("FilePageSetup"));
    QCOMPARE(gPgSet, a4);
    // Opened again, the dialog starts from the first choice; cancelling keeps it.
    QVERIFY(run("FilePageSetup"));
    // asked() records each prompt together with the value the dialog started from. The first
    // opening starts empty and the second starts from a4.
    QCOMPARE(m_fx.ui->asked(), (QStringList{"page setup: ", "page setup: " + a4}));
    QCOMPARE(gPgSet, a4);
}

void TestAppCommands::homePage_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    // The answer is stored as an int so QFETCH can carry the Ui button. Only Main lets the command
    // open the home page.
    QTest::newRow("connect") << int(Ui::Main) << true;
    QTest::newRow("cancel") << int(Ui::Cancel) << false;
}

void TestAppCommands::homePage()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    // Queues the button for the one confirmation message that the home page command shows before
    // it connects.
    m_fx.ui->answerCaution(answer);
    QVERIFY(run("AppleHome"));
    QCOMPARE(m_fx.ui->messages(), QStringList{"Quorvane IIのホームページに接続しますか？"});
    // A cancelled confirmation opens nothing, and an accepted one opens exactly one https URL.
    QCOMPARE(m_fx.ui->opened().size(), opened ? 1 : 0);
    if (opened)
        QVERIFY(m_fx.ui->opened().first().startsWith(QLatin1String("https://")));
}

void TestAppCommands::readme_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("missing");
    QTest::newRow("readme") << "HelpReadme" << "お読み下さい.rtf" << "File Not Found.";
    QTest::newRow("help page") << "HelpOpenBrowser" << "quor2Help.help/quor2Help.html" << "";
}

void TestAppCommands::readme()
{
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(QString, missing);
    // Points the resources folder at an empty folder in the test home, so on the first run the
    // file cannot be found.
    const QString resources = m_fx.home->makeFolder(QStringLiteral("resources"));
    AppPaths::setOverride(AppPaths::Folder::Resources, resources);
    QVERIFY(m_fx.app->handleMenuAction(item));
    // The readme command tells the user that its file is missing. The help page command stays
    // silent and only opens nothing.
    QCOMPARE(m_fx.ui->messages(), missing.isEmpty() ? QStringList() : QStringList{missing});
    QVERIFY(m_fx.ui->opened().isEmpty());

    // The help page sits in a subfolder of the resources folder, so the folders are created before
    // the empty file is written.
    QDir().mkpath(QFileInfo(resources + file).path());
    QFile page(resources + file);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.close();
    QVERIFY(m_fx.app->handleMenuAction(item));
    // An existing file is opened through its local file URL, not through its plain path.
    QCOMPARE(m_fx.ui->opened(), QStringList{QUrl::fromLocalFile(resources + file).toString()});
    // No new message comes from the successful open. The readme row still holds only its earlier
    // missing-file message.
    QCOMPARE(m_fx.ui->messages().size(), missing.isEmpty() ? 0 : 1);

    // No program on the desktop takes the file: the user is told.
    m_fx.ui->failOpening();
    QVERIFY(m_fx.app->handleMenuAction(item));
    QCOMPARE(m_fx.ui->messages().last(),
             QStringLiteral("「%1」を開くアプリケーションが見つかりません。").arg(QFileInfo(file).fileName()));
}

void TestAppCommands::helpFilesShipped()
{
    // No resources override is set in this test, so both files must be found in the folder the
    // fixture provides. The result is no message and two opened URLs.
    QVERIFY(run("HelpReadme"));
    QVERIFY(run("HelpOpenBrowser"));
    QCOMPARE(m_fx.ui->messages(), QStringList());
    QCOMPARE(m_fx.ui->opened().size(), 2);
}

void TestAppCommands::findWindowsTakeAListEntry()
{
    QMainWindow find;
    qint32 findNumber = -1;
    m_fx.app->setListedWindow(App::ListedWin::Find, [&](qint32 number) {
        findNumber = number;
        return &find;
    });
    // Without a keyword window in this build the command does nothing.
    QVERIFY(run("OpFindKey"));
    // pWcnt stays 0, so the keyword command neither created nor counted a window.
    QCOMPARE(m_fx.app->pWcnt, 0);

    // A board window is opened first and takes document entry 0. The find window's factory is
    // therefore called with number 1.
    m_fx.app->GenWinBoard(QString(), QString(), 0, 0);
    QVERIFY(run("OpFind"));
    QCOMPARE(findNumber, 1);
    QVERIFY(find.isVisible());
    QAction *entry = Menu::instance().docEntry(1);
    QCOMPARE(entry->text(), QStringLiteral("検索"));
    QVERIFY(entry->isChecked());
    QCOMPARE(gMenuStat[1][1], 5);

    // Once find is hidden and the menu is refreshed, triggering entry 0 moves the check to the
    // board's entry. Triggering the find entry then shows find again and checks its entry.
    find.hide();
    Menu::instance().updateItems();
    Menu::instance().docEntry(0)->trigger();
    QVERIFY(!entry->isChecked());
    entry->trigger();
    QVERIFY(entry->isChecked());
    QVERIFY(find.isVisible());

    // Asked for again while open, the find window keeps its one entry.
    QVERIFY(run("OpFind"));
    // Both windows are counted, and findNumber is still 1, so the factory was not called a second
    // time.
    QCOMPARE(m_fx.app->pWcnt, 2);
    QCOMPARE(m_fx.app->pWEcnt, 2);
    QCOMPARE(findNumber, 1);
}

void TestAppCommands::reminderNeedsDocumentsFolder()
{
    QVERIFY(run("DispReminder"));
    QCOMPARE(m_fx.ui->messages(), QStringList{"書類フォルダが未設定のため、リマインダを表示できません。"});
}

void TestAppCommands::smallWindowsShowModally_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("about") << "AppleAbout" << "AboutPanel";
    QTest::newRow("personal information") << "DispPInfo" << "PersonalDlg";
    QTest::newRow("word of the day") << "DispWords" << "WordsDlg";
}

void TestAppCommands::smallWindowsShowModally()
{
    QFETCH(QString, item);
    QFETCH(QString, window);
    QStringList shown;
    // The timer fires every 10 ms inside the modal loop that the command starts. Each tick records
    // the active modal widget's class name and hides it, which ends that loop so handleMenuAction
    // can return.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown << QString::fromLatin1(modal->metaObject()->className());
            modal->hide();
        }
    });
    closer.start(10);
    QVERIFY(m_fx.app->handleMenuAction(item));
    // Exactly one modal window was shown, and it was of the row's class. A second dialog or none
    // at all would change the list.
    QCOMPARE(shown, QStringList{window});
}

QTEST_MAIN(TestAppCommands)
#include "tst_appcommands.moc"
