/*
 * Tests SetUpWizd, the first-start wizard, and SetupWizard::apply, which makes the folders and
 * stores them in the global preferences. Pages go 1 welcome, 2 documents folder name, 3 backup and
 * unused names, 4 take-over, and 5 summary; BevelButton1 and BevelButton2 step back and forward,
 * PushButton1 cancels and PushButton2 finishes. The wizard only collects pFpath, pBpath and pNpath
 * and writes the summary, so nothing on disk changes until apply runs, either directly or through
 * GenSetupWizd after a finish. init gives each test a fresh home, reset globals and default
 * preferences. runNextWizard must be queued before GenSetupWizd, because it drives that modal
 * loop.
 */
#include "dialogs/SetUpWizd.h"

#include "card/CardDB.h"
#include "controls/TextFieldJP2.h"
#include "platform/AppPaths.h"
#include "ScriptedUi.h"
#include "Screenshot.h"
#include "services/PrefFile.h"
#include "services/PrefStore.h"
#include "services/SetupWizard.h"
#include "shared/Globals.h"
#include "TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

class TestSetUpWizd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void opensOnWelcomePage();
    void defaultsReachTheSummary();
    void summaryShowsTheFoldersMade();
    void summaryRefusals_data();
    void summaryRefusals();
    void emptyUnusedNameTakesTheDefault();
    void namesTypedWithAnInputMethod();
    void documentsPathFollowsTheName();
    void noDocumentsFolderAsksForOne();
    void takeOverPage();
    void cancelAfterReady();
    void firstStartSetsUpAndNextStartReadsIt();
    void existingFoldersAreKept();
    void cancelledWizardStoresNothing();
    void previousCard_data();
    void previousCard();
    void applyRefusesNames_data();
    void applyRefusesNames();

private:
    // Each click is one forward step, and the take-over page counts as a step when it is there.
    static void forward(SetUpWizd &wizard, int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(wizard.BevelButton2, Qt::LeftButton);
    }
    // Drives the next modal wizard: forward to the summary, answering the
    // take-over page when it comes, then finish or cancel.
    static void runNextWizard(bool finish, std::optional<bool> takeOver = std::nullopt)
    {
        // Queued with zero delay so it runs inside the modal loop that GenSetupWizd starts.
        QTimer::singleShot(0, [finish, takeOver] {
            auto *wizard = qobject_cast<SetUpWizd *>(QApplication::activeModalWidget());
            QVERIFY(wizard);
            forward(*wizard, 3);
            // Three steps from page 1 stop on page 4 when a take-over answer is expected,
            // otherwise on the summary, page 5.
            QCOMPARE(wizard->page(), takeOver ? 4 : 5);
            if (takeOver) {
                // Taking over is the preselected choice.
                QVERIFY(wizard->BevelButton3->isChecked());
                // BevelButton3 agrees to take over and BevelButton4 declines; one more step then
                // reaches the summary.
                QTest::mouseClick(*takeOver ? wizard->BevelButton3 : wizard->BevelButton4, Qt::LeftButton);
                forward(*wizard, 1);
            }
            // PushButton2 finishes and lets GenSetupWizd apply; PushButton1 cancels.
            QTest::mouseClick(finish ? wizard->PushButton2 : wizard->PushButton1, Qt::LeftButton);
        });
    }

    // The summary as it reads, without the marks that let paths wrap.
    static QString summary(const SetUpWizd &wizard) { return wizard.StaticText5->text().remove(QChar(0x200B)); }

    std::unique_ptr<TestHome> m_home;
};

void TestSetUpWizd::init()
{
    m_home = std::make_unique<TestHome>();
    Globals::resetState();
    // Restores default preferences after the reset, so checks can expect gPref[3] to be 0 before
    // any setup.
    PrefStore::InitPref();
}

void TestSetUpWizd::opensOnWelcomePage()
{
    SetUpWizd wizard;
    QCOMPARE(wizard.page(), 1);
    // On the first page there is no back step, and finishing stays hidden until the summary.
    QVERIFY(!wizard.BevelButton1->isEnabled());
    QVERIFY(wizard.BevelButton2->isEnabled());
    QVERIFY(wizard.PushButton1->isEnabled());
    QVERIFY(wizard.PushButton2->isHidden());
    // The wizard opens at a fixed 440 by 300.
    QCOMPARE(wizard.size(), QSize(440, 300));
}

void TestSetUpWizd::defaultsReachTheSummary()
{
    SetUpWizd wizard;
    wizard.show();
    forward(wizard, 3);
    QCOMPARE(wizard.page(), 5);
    // By default pFpath is a full path under the system documents folder, while pBpath and pNpath
    // are bare names.
    QCOMPARE(wizard.pFpath, AppPaths::documentsFolder() + "Quorvane personal");
    QCOMPARE(wizard.pBpath, QStringLiteral("backup"));
    QCOMPARE(wizard.pNpath, QStringLiteral("未使用"));
    const QString documents = AppPaths::documentsFolder() + "Quorvane personal/";
    // The summary shows the documents folder with a trailing slash and the other two inside it,
    // each also ending in a slash.
    QCOMPARE(summary(wizard),
             QStringLiteral("セットアップの準備ができました。\n\n書類フォルダ：%1\nバックアップフォルダ：%1backup/\n"
                            "未使用フォルダ：%1未使用/\n\n完了ボタンを押すと、セットアップが実行されます。")
                 .arg(documents));
    QVERIFY(wizard.PushButton2->isVisible());
    // The summary is the last page, so forward is disabled and finish is shown.
    QVERIFY(!wizard.BevelButton2->isEnabled());
    QVERIFY(!QFileInfo::exists(wizard.pFpath)); // nothing is made by the wizard itself
    QVERIFY(saveScreenshot(wizard, QStringLiteral("setupwizd_summary.png")));
}

void TestSetUpWizd::summaryShowsTheFoldersMade()
{
    ScriptedUi ui;
    SetUpWizd wizard;
    wizard.show();
    forward(wizard, 3);
    // Back from the summary to the documents folder's name, and forward again.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(wizard.BevelButton1, Qt::LeftButton);
    // Two back steps from the summary pass page 3 and land on page 2, the documents name.
    QCOMPARE(wizard.page(), 2);
    wizard.EditField1->setText(QStringLiteral("わたしの手帳"));
    forward(wizard, 1);
    wizard.EditField2->setText(QStringLiteral("控え"));
    forward(wizard, 1);
    const QString documents = AppPaths::documentsFolder() + "わたしの手帳/";
    QVERIFY(summary(wizard).contains(QStringLiteral("書類フォルダ：") + documents));
    QVERIFY(summary(wizard).contains(QStringLiteral("バックアップフォルダ：") + documents + "控え/"));
    // apply is called directly because the wizard itself makes nothing; it creates the renamed
    // documents folder with both named folders inside.
    QVERIFY(SetupWizard::apply(wizard.pFpath, wizard.pBpath, wizard.pNpath));
    QVERIFY(QFileInfo(documents + "控え").isDir());
    QVERIFY(QFileInfo(documents + "未使用").isDir());
    // Only the renamed folder is made; the default name leaves no trace.
    QVERIFY(!QFileInfo::exists(AppPaths::documentsFolder() + "Quorvane personal"));
    // gPrefS[19] stores the documents folder with its trailing slash.
    QCOMPARE(Globals::gPrefS[19], documents);
    QVERIFY(saveScreenshot(wizard, QStringLiteral("setupwizd_summary_changed.png")));
}

void TestSetUpWizd::summaryRefusals_data()
{
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<QString>("unused");
    QTest::addColumn<QString>("first");
    // What the refusal of a name says of why, as the navigator says it.
    QTest::addColumn<QString>("why");
    const QString slash = QStringLiteral("「/」を含む名前");
    const QString hidden = QStringLiteral("「.」で始まる名前の項目は隠され");
    // An empty why means the refusal has no reason part; an empty first means the names pass and
    // the summary is ready.
    QTest::newRow("no backup") << "Quorvane personal" << "" << "x" << "バックアップフォルダがセットされていません。" << "";
    QTest::newRow("documents '..'") << ".." << "backup" << "x" << "書類フォルダの名前「..」：" << slash;
    QTest::newRow("documents with /") << "a/b" << "backup" << "x" << "書類フォルダの名前「a/b」：" << slash;
    QTest::newRow("documents hidden") << ".Quorvane" << "backup" << "x" << "書類フォルダの名前「.Quorvane」：" << hidden;
    QTest::newRow("backup '.'") << "Q" << "." << "x" << "バックアップフォルダの名前「.」：" << slash;
    QTest::newRow("backup '/'") << "Q" << "/" << "x" << "バックアップフォルダの名前「/」：" << slash;
    QTest::newRow("backup hidden") << "Q" << ".backup" << "x" << "バックアップフォルダの名前「.backup」：" << hidden;
    QTest::newRow("unused '..'") << "Q" << "backup" << ".." << "未使用フォルダの名前「..」：" << slash;
    QTest::newRow("unused with a tab") << "Q" << "backup" << "未\t使用" << "未使用フォルダの名前「未\t使用」："
                                       << "制御文字を含む名前";
    QTest::newRow("same names") << "Q" << "保存" << "保存" << "未使用フォルダにはバックアップフォルダと別の名前を付けて下さい。"
                                << "";
    // 86 three-byte characters: 258 bytes, over the 255 a folder name may have.
    const QString tooLong(86, QChar(0x65E5));
    QTest::newRow("documents too long") << tooLong << "backup" << "x" << "書類フォルダの名前が長すぎます。" << "";
    QTest::newRow("backup too long") << "Q" << tooLong << "x" << "バックアップフォルダの名前が長すぎます。" << "";
    QTest::newRow("unused too long") << "Q" << "backup" << tooLong << "未使用フォルダの名前が長すぎます。" << "";
    // 85 such characters are exactly 255 bytes, the limit, and are accepted.
    QTest::newRow("255 bytes pass") << QString(85, QChar(0x65E5)) << "backup" << "x" << "" << "";
}

void TestSetUpWizd::summaryRefusals()
{
    QFETCH(QString, documents);
    QFETCH(QString, backup);
    QFETCH(QString, unused);
    QFETCH(QString, first);
    QFETCH(QString, why);
    SetUpWizd wizard;
    wizard.show();
    forward(wizard, 3);
    // The defaults first give a ready summary, so any refusal below comes from revisiting it with
    // the new names.
    QVERIFY(wizard.PushButton2->isVisible()); // ready on the first visit
    // Back from 5 to 3, then to 2, where the documents name is edited.
    QTest::mouseClick(wizard.BevelButton1, Qt::LeftButton);
    QTest::mouseClick(wizard.BevelButton1, Qt::LeftButton);
    wizard.EditField1->setText(documents);
    QTest::mouseClick(wizard.BevelButton2, Qt::LeftButton);
    wizard.EditField2->setText(backup);
    wizard.EditField3->setText(unused);
    // One forward step from page 3 rebuilds the summary from the new names.
    QTest::mouseClick(wizard.BevelButton2, Qt::LeftButton);
    QCOMPARE(wizard.page(), 5);
    if (first.isEmpty()) {
        QVERIFY(wizard.PushButton2->isVisible());
        return;
    }
    const QString text = wizard.StaticText5->text();
    const QString goBack = QStringLiteral("\n\n戻って再設定するか、設定を中止して下さい。");
    // A refusal opens with its first line and ends with the advice to go back or cancel.
    QVERIFY2(text.startsWith(first) && text.endsWith(goBack), qPrintable(text));
    // Text between those two parts appears exactly when a reason is expected, such as the slash
    // explanation for "..".
    QCOMPARE(text.size() > first.size() + goBack.size(), !why.isEmpty());
    QVERIFY2(text.contains(why), qPrintable(text));
    // A refused summary hides the finish button.
    QVERIFY(!wizard.PushButton2->isVisible());
    // Only the hidden-backup row saves a screenshot.
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("backup hidden"))
        QVERIFY(saveScreenshot(wizard, QStringLiteral("setupwizd-hidden-backup.png")));
}

void TestSetUpWizd::emptyUnusedNameTakesTheDefault()
{
    SetUpWizd wizard;
    wizard.show();
    forward(wizard, 2);
    // An emptied unused name is not refused: reaching the summary fills in the default, unlike an
    // empty backup name.
    wizard.EditField3->clear();
    forward(wizard, 1);
    QCOMPARE(wizard.pNpath, QStringLiteral("未使用"));
    QVERIFY(wizard.PushButton2->isVisible());
}

// Text still being composed when "進" is clicked belongs to the name.
void TestSetUpWizd::namesTypedWithAnInputMethod()
{
    SetUpWizd wizard;
    wizard.show();
    // Focus and input-method events need an active window, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowActive(&wizard));
    forward(wizard, 2);
    wizard.EditField2->clear();
    wizard.EditField2->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(wizard.EditField2->hasFocus());
    // The event carries only text still being composed, nothing committed; the forward click must
    // take that text as the backup name.
    QInputMethodEvent composing(QStringLiteral("ほぞん"), {});
    QCoreApplication::sendEvent(wizard.EditField2, &composing);
    QTest::mouseClick(wizard.BevelButton2, Qt::LeftButton);
    QCOMPARE(wizard.pBpath, QStringLiteral("ほぞん"));
    QVERIFY(wizard.PushButton2->isVisible());
}

void TestSetUpWizd::documentsPathFollowsTheName()
{
    ScriptedUi ui;
    SetUpWizd wizard;
    wizard.show();
    forward(wizard, 2);
    QTest::mouseClick(wizard.BevelButton1, Qt::LeftButton);
    wizard.EditField1->setText(QStringLiteral("別の名前"));
    forward(wizard, 1);
    // With no folder chosen, pFpath is the system documents folder followed by the name.
    QCOMPARE(wizard.pFpath, AppPaths::documentsFolder() + "別の名前");

    QTest::mouseClick(wizard.BevelButton1, Qt::LeftButton);
    const QString chosen = m_home->makeFolder("elsewhere");
    // ScriptedUi answers the next folder chooser with this folder; PushButton3 on page 2 opens the
    // chooser.
    ui.answerPath(chosen);
    QTest::mouseClick(wizard.PushButton3, Qt::LeftButton);
    // The chosen folder replaces the system documents folder in front of the name.
    QCOMPARE(wizard.pFpath, chosen + "別の名前");
    ui.answerPath(QString()); // cancelling the chooser changes nothing
    QTest::mouseClick(wizard.PushButton3, Qt::LeftButton);
    QCOMPARE(wizard.pFpath, chosen + "別の名前");
    // The chosen folder stays while the name changes.
    QCOMPARE(wizard.page(), 2);
    wizard.EditField1->setText(QStringLiteral("三つ目"));
    forward(wizard, 1);
    // A later name change keeps the chosen folder and swaps only the name.
    QCOMPARE(wizard.pFpath, chosen + "三つ目");
}

void TestSetUpWizd::noDocumentsFolderAsksForOne()
{
    ScriptedUi ui;
    // Points the documents folder at a path that is never created, so the wizard cannot find it.
    AppPaths::setOverride(AppPaths::Folder::Documents, m_home->file("no documents/"));
    // The chooser the wizard then opens is cancelled.
    ui.answerPath(QString());
    SetUpWizd wizard;
    wizard.show();
    forward(wizard, 3);
    // Exactly one message is shown, asking where to create the documents folder.
    QCOMPARE(ui.messages(),
             QStringList{QStringLiteral("OS標準の書類フォルダがみつかりません。Quorvane書類フォルダを作成するフォルダを指定して下さい。")});
    // With no folder given, both paths stay empty and the summary refuses, saying the documents
    // folder is not set.
    QVERIFY(wizard.pFpath.isEmpty());
    QVERIFY(wizard.pBpath.isEmpty());
    QVERIFY(wizard.StaticText5->text().startsWith(QStringLiteral("書類フォルダがセットされていません。")));
}

void TestSetUpWizd::takeOverPage()
{
    SetUpWizd wizard;
    // Setting both flags by hand brings up page 4 with taking over preselected.
    wizard.pDocFlg = wizard.pDocCopy = true;
    wizard.show();
    forward(wizard, 3);
    QCOMPARE(wizard.page(), 4);
    QVERIFY(wizard.BevelButton3->isChecked());
    QTest::mouseClick(wizard.BevelButton4, Qt::LeftButton);
    // Declining clears pDocCopy at once, before finishing.
    QVERIFY(!wizard.pDocCopy);
    QVERIFY(!wizard.BevelButton3->isChecked());
    forward(wizard, 1);
    QCOMPARE(wizard.page(), 5);
    QTest::mouseClick(wizard.BevelButton1, Qt::LeftButton);
    QCOMPARE(wizard.page(), 4);
    // Coming back to page 4 still shows the decline.
    QVERIFY(wizard.BevelButton4->isChecked());
}

void TestSetUpWizd::cancelAfterReady()
{
    SetUpWizd wizard;
    wizard.show();
    forward(wizard, 3);
    // Escape cancels even on a ready summary: pReturn stays false and the wizard closes.
    QTest::keyClick(&wizard, Qt::Key_Escape);
    QVERIFY(!wizard.pReturn);
    QVERIFY(!wizard.isVisible());
}

void TestSetUpWizd::firstStartSetsUpAndNextStartReadsIt()
{
    ScriptedUi ui;
    // A preferences folder that does not exist yet makes OpenPref act as on a first start.
    AppPaths::setOverride(AppPaths::Folder::Preferences, m_home->file("fresh/Quorvane初期設定/"));
    PrefFile::OpenPref(); // first start: the folder is made, defaults stay
    QCOMPARE(Globals::gPref[3], 0);
    // The finishing run is queued first; GenSetupWizd then shows the wizard and applies the
    // defaults once it finishes.
    runNextWizard(true);
    SetUpWizd::GenSetupWizd();
    const QString documents = AppPaths::documentsFolder() + "Quorvane personal/";
    QVERIFY(QFileInfo(documents + "backup").isDir());
    QVERIFY(QFileInfo(documents + "未使用").isDir());
    QCOMPARE(Globals::gPrefS[19], documents);
    // The backup and unused folders are stored as names relative to the documents folder, each
    // with a trailing slash.
    QCOMPARE(Globals::gPrefS[12], QStringLiteral("backup/"));
    QCOMPARE(Globals::gPrefS[16], QStringLiteral("未使用/"));
    // gPref[3] moves from 0 to 1 once setup has been applied.
    QCOMPARE(Globals::gPref[3], 1);
    // Saving, resetting and reopening checks that the stored setup survives into the next start.
    QVERIFY(PrefFile::SavePrefContent());

    Globals::resetState();
    PrefStore::InitPref();
    PrefFile::OpenPref();
    QCOMPARE(Globals::gPref[3], 1);
    QCOMPARE(Globals::gPrefS[19], documents);
    QCOMPARE(Globals::gPrefS[12], QStringLiteral("backup/"));
    QCOMPARE(Globals::gPrefS[16], QStringLiteral("未使用/"));
    // Across both starts, ScriptedUi reports nothing left unanswered.
    QVERIFY(ui.unanswered().isEmpty());
}

void TestSetUpWizd::existingFoldersAreKept()
{
    const QString documents = m_home->makeFolder("Documents/Quorvane personal");
    QFile note(documents + "backup");
    QVERIFY(note.open(QIODevice::WriteOnly)); // an existing item of that name, not a folder
    note.write("keep");
    note.close();
    runNextWizard(true);
    SetUpWizd::GenSetupWizd();
    // A file that already has the backup folder's name is kept as it is, and setup still counts as
    // done.
    QVERIFY(QFileInfo(documents + "backup").isFile());
    QCOMPARE(Globals::gPref[3], 1);
}

void TestSetUpWizd::cancelledWizardStoresNothing()
{
    // A prior value that a cancelled run must leave alone.
    Globals::gPrefS[12] = QStringLiteral("old/");
    runNextWizard(false);
    SetUpWizd::GenSetupWizd();
    // Cancelling makes no folder, stores no path and leaves setup marked as not done.
    QVERIFY(!QFileInfo::exists(AppPaths::documentsFolder() + "Quorvane personal"));
    QCOMPARE(Globals::gPrefS[12], QStringLiteral("old/"));
    QVERIFY(Globals::gPrefS[19].isEmpty());
    QCOMPARE(Globals::gPref[3], 0);
}

void TestSetUpWizd::previousCard_data()
{
    QTest::addColumn<bool>("takeOver");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Only the previous card document is there: the take-over page is offered
// and, when the user agrees, only the card document is converted.
void TestSetUpWizd::previousCard()
{
    QFETCH(bool, takeOver);
    ScriptedUi ui;
    CardDB previous;
    previous.InitPref();
    previous.InitPref2();
    previous.InitPage(2009, 4, 1);
    previous.pPage[0].insert(CardPage::Heading, QStringLiteral("以前のカード"));
    previous.pInitPage = 0;
    // Saving a card document in the preferences folder makes the wizard offer the take-over page.
    QVERIFY(previous.SaveContent(QStringLiteral("new"), AppPaths::preferenceFolder() + "card"));
    runNextWizard(true, takeOver);
    SetUpWizd::GenSetupWizd();
    const QString documents = Globals::gPrefS[19];
    QVERIFY(QFileInfo(documents).isDir());
    // Taking over leaves only the card file in the new documents folder; declining leaves no files
    // there, only the folders.
    QCOMPARE(QDir(documents).entryList(QDir::Files), takeOver ? QStringList{"card"} : QStringList());
    QCOMPARE(Globals::gPref[3], 1);
    if (takeOver) {
        CardDB converted;
        // The converted card loads with result 0 and keeps the old heading.
        QCOMPARE(converted.LoadContent(documents + "card", true), 0);
        QCOMPARE(converted.pPage[0].text(CardPage::Heading), QStringLiteral("以前のカード"));
    }
    QVERIFY(ui.unanswered().isEmpty());
}

void TestSetUpWizd::applyRefusesNames_data()
{
    QTest::addColumn<QString>("backup");
    QTest::addColumn<QString>("unused");
    QTest::newRow("empty backup") << "" << "未使用";
    QTest::newRow("backup '..'") << ".." << "未使用";
    QTest::newRow("unused '.'") << "backup" << ".";
    QTest::newRow("unused '/'") << "backup" << "/";
    QTest::newRow("nested") << "a/b" << "未使用";
    QTest::newRow("same names") << "保存" << "保存";
}

void TestSetUpWizd::applyRefusesNames()
{
    QFETCH(QString, backup);
    QFETCH(QString, unused);
    ScriptedUi ui;
    const QString documents = m_home->file("Documents/Q/");
    // Each bad pair is refused before anything is made: one message, no folder, no stored path,
    // and gPref[3] still 0.
    QVERIFY(!SetupWizard::apply(documents, backup, unused));
    QCOMPARE(ui.messages(), QStringList{QStringLiteral("フォルダの名前が正しくありません。")});
    QVERIFY(!QFileInfo::exists(documents));
    QVERIFY(Globals::gPrefS[19].isEmpty());
    QCOMPARE(Globals::gPref[3], 0);
    // The same documents path succeeds with valid names, and the default unused name is stored
    // with a trailing slash.
    QVERIFY(SetupWizard::apply(documents, QStringLiteral("backup"), SetupWizard::defaultUnusedName()));
    QCOMPARE(Globals::gPrefS[16], QStringLiteral("未使用/"));
}

QTEST_MAIN(TestSetUpWizd)
#include "tst_setupwizd.moc"
