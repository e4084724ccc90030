#include "app/App.h"
#include "card/CardDB.h"
#include "dialogs/SetUpWizd.h"
#include "platform/AppPaths.h"
#include "prefs/PrefDlg.h"
#include "services/PrefFile.h"
#include "shared/Globals.h"
#include "util/PasswordVerifier.h"
#include "windows/PWordDlg.h"

#include "AppFixture.h"
#include "InjectedFault.h"
#include "ModalDriver.h"
#include "SavedPrefs.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Globals;

namespace {

const QString kNoPreferences = QStringLiteral("初期設定ファイルがありません。デフォルトの設定で起動します。");
const QString kWord = QStringLiteral("Sakura2010");

// Clicks the set-up assistant through with the names it proposes.
void finishSetUp(SetUpWizd *wizard)
{
    for (int i = 0; i < 6 && !wizard->PushButton2->isVisible(); ++i)
        wizard->BevelButton2->click();
    wizard->PushButton2->click();
}

// The application password dialog of the preferences: set to word, or
// released (word given as the password set) when release is true.
void answerPassword(PWordDlg *dialog, const QString &word, bool release)
{
    dialog->PWord1->setText(word);
    dialog->PWord2->setText(release ? QString() : word);
    (release ? dialog->UnSet : dialog->Set)->click();
}

} // namespace

// What the user confirms (the set-up, the saved preferences, the application
// password) is in the preference file at once: the program killed afterwards,
// never quit, starts again with it.
class TestSettingsKept : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keptThroughAKill_data();
    void keptThroughAKill();
    void passwordSetAgainOpensItsDocuments_data();
    void passwordSetAgainOpensItsDocuments();

private:
    // Opens the preferences, sets or releases the application password with
    // word (ticking the protection of documents) and saves.
    void savePreferences(const QString &word, bool release);
    QString writeProtectedCard(const QString &password) const;

    AppFixture m_fx;
};

void TestSettingsKept::init()
{
    m_fx.start();
}

void TestSettingsKept::cleanup()
{
    m_fx.stop();
}

void TestSettingsKept::savePreferences(const QString &word, bool release)
{
    ModalDriver<PWordDlg> password([&](PWordDlg *dialog) { answerPassword(dialog, word, release); });
    ModalDriver<PrefDlg> preferences([](PrefDlg *dialog) {
        dialog->findChild<QPushButton *>(QStringLiteral("SetPWord"))->click();
        if (auto *protect = dialog->findChild<QCheckBox *>(QStringLiteral("UsePKey")); protect->isEnabled())
            protect->setChecked(true);
        dialog->Save->click();
    });
    m_fx.app->EditPref_Action();
    QCOMPARE(preferences.shown(), 1);
    QCOMPARE(password.shown(), 1);
}

QString TestSettingsKept::writeProtectedCard(const QString &password) const
{
    CardDB card;
    card.InitPref();
    card.InitPref2();
    card.InitPage(2010, 5, 1);
    card.pPref[9] = 1;
    card.pPass = password;
    const QString path = m_fx.home->makeFolder(QStringLiteral("Documents/Quorvane personal")) + QStringLiteral("予定.qzc");
    return card.SaveContent(QStringLiteral("new"), path) ? path : QString();
}

void TestSettingsKept::keptThroughAKill_data()
{
    QTest::addColumn<bool>("setUp");     // a first start: the set-up assistant runs
    QTest::addColumn<QString>("before"); // the application password before: "" none
    QTest::addColumn<int>("change");     // 0 none, 1 the password set in the preferences, 2 released
    QTest::newRow("set-up assistant finished") << true << QString() << 0;
    QTest::newRow("preferences saved with a new password") << true << QString() << 1;
    QTest::newRow("password released in the preferences") << false << kWord << 2;
}

void TestSettingsKept::keptThroughAKill()
{
    QFETCH(bool, setUp);
    QFETCH(QString, before);
    QFETCH(int, change);
    if (!setUp) {
        QVERIFY(SavedPrefs::save([&] {
            gPrefS[19] = m_fx.home->makeFolder(QStringLiteral("Documents/Quorvane personal"));
            gPrefS[9] = PasswordVerifier::make(before);
            gPref[18] = 1;
            gPref[19] = 1;
        }));
    }

    QVERIFY(InjectedFault::killedAfter([&] {
        if (!before.isEmpty())
            m_fx.ui->answerPassword(before);
        ModalDriver<SetUpWizd> wizard(finishSetUp);
        m_fx.app->launch({});
        if (change != 0)
            savePreferences(kWord, change == 2);
    }));

    // The next start finds what the killed run confirmed.
    m_fx.newApp();
    if (change == 1)
        m_fx.ui->answerPassword(kWord);
    ModalDriver<SetUpWizd> wizard(finishSetUp);
    m_fx.app->launch({});
    QCOMPARE(wizard.shown(), 0);
    QVERIFY(!m_fx.ui->messages().contains(kNoPreferences));
    QCOMPARE(gPref[3], 1);
    QCOMPARE(QDir(gPrefS[19]).canonicalPath(),
             QDir(m_fx.home->file(QStringLiteral("Documents/Quorvane personal"))).canonicalPath());
    QCOMPARE(PasswordVerifier::matches(kWord, gPrefS[9]), change == 1);
    QCOMPARE(gPref[18], change == 1 ? 1 : 0);
    QCOMPARE(gPref[19], change == 1 ? 1 : 0);
    QCOMPARE(m_fx.ui->asked().filter(QStringLiteral("password: ")).size(), change == 1 ? 1 : 0);
    QCOMPARE(m_fx.ui->unanswered(), QStringList());
    QVERIFY(!m_fx.app->ended());
}

void TestSettingsKept::passwordSetAgainOpensItsDocuments_data()
{
    QTest::addColumn<bool>("sameVerifier"); // the document keeps the application's own verifier
    QTest::addColumn<QString>("setAgain");  // the password set again in the preferences; "" not set
    QTest::addColumn<bool>("asks");
    QTest::newRow("set again to the same word") << true << kWord << false;
    QTest::newRow("protected under an earlier setting of the word") << false << QString() << false;
    QTest::newRow("set to another word") << true << QStringLiteral("Momiji2010") << true;
}

void TestSettingsKept::passwordSetAgainOpensItsDocuments()
{
    QFETCH(bool, sameVerifier);
    QFETCH(QString, setAgain);
    QFETCH(bool, asks);
    const QString application = PasswordVerifier::make(kWord);
    QVERIFY(SavedPrefs::save([&] {
        gPrefS[9] = application;
        gPref[18] = 1;
        gPref[19] = 1;
    }));
    const QString protection = sameVerifier ? application : PasswordVerifier::make(kWord);
    const QString card = writeProtectedCard(protection);
    QVERIFY(!card.isEmpty());
    m_fx.ui->answerPassword(kWord.toLower()); // at start-up, in another letter case
    m_fx.app->launch({});
    QVERIFY(!m_fx.app->ended());
    if (!setAgain.isEmpty())
        savePreferences(setAgain, false);
    QVERIFY(PasswordVerifier::matches(setAgain.isEmpty() ? kWord : setAgain, gPrefS[9]));

    if (asks)
        m_fx.ui->answerPassword(kWord);
    QCOMPARE(m_fx.app->GenWinCPass(card), 1);
    QCOMPARE(m_fx.ui->asked().filter(QStringLiteral("password: ")).size(), asks ? 2 : 1);
    // A search reads it as well.
    QVERIFY(m_fx.app->passwordGiven(card, protection));
}

QTEST_MAIN(TestSettingsKept)
#include "tst_settingskept.moc"
