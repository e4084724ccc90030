/*
 * Checks the dialog that sets or releases a password. Set stores a verifier built from the first
 * field once both entries pass their checks. UnSet clears the stored value when the typed text
 * matches it. Close, Escape and Return leave the stored value alone. Each row expects exactly one
 * message through the scripted UI, named by its index into gDialog, or no message at all. init
 * rebuilds the test home, the scripted UI and the global state before each test, and cleanup drops
 * them in reverse order.
 */
#include "windows/PWordDlg.h"

#include "services/MessageTable.h"
#include "shared/Globals.h"
#include "util/PasswordVerifier.h"

#include "Screenshot.h"
#include "ScriptedUi.h"
#include "TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Globals;

class TestPWordDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout();
    void setting_data();
    void setting();
    void releasing_data();
    void releasing();
    void escapeAndReturnLeaveUnchanged_data();
    void escapeAndReturnLeaveUnchanged();

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<ScriptedUi> m_ui;
};

void TestPWordDlg::init()
{
    m_home = std::make_unique<TestHome>();
    m_ui = std::make_unique<ScriptedUi>();
    resetState();
    MessageTable::InitRscs();
}

void TestPWordDlg::cleanup()
{
    m_ui.reset();
    m_home.reset();
}

void TestPWordDlg::layout()
{
    PWordDlg dialog;
    QCOMPARE(dialog.size(), QSize(260, 215));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowTitleHint));
    QCOMPARE(dialog.PWord1->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.PWord2->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.Set->text(), QStringLiteral("設定"));
    QCOMPARE(dialog.UnSet->text(), QStringLiteral("解除"));
    QCOMPARE(dialog.Close->text(), QStringLiteral("キャンセル"));
    // Close is the default button, which is why Return in the last test closes the dialog without
    // releasing.
    QVERIFY(dialog.Close->isDefault());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog.PWord1));
    QTest::keyClicks(dialog.PWord1, QStringLiteral("hanako"));
    QTest::keyClicks(dialog.PWord2, QStringLiteral("hanako"));
    QVERIFY(saveScreenshot(dialog, QStringLiteral("pworddlg.png")));
}

void TestPWordDlg::setting_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("message");
    // Message 6 means the password was set. The 4- and 16-character rows pass while the 3- and
    // 17-character rows give 5, so the accepted length is 4 to 16. The full-width rows show that
    // length is counted in bytes: five characters (15 bytes) pass and six (18 bytes) fail. The
    // case row passes, so the two entries are compared ignoring case. A real mismatch gives 4, and
    // an empty field gives 3.
    QTest::newRow("4 characters") << "abcd" << "abcd" << 6;
    QTest::newRow("16 characters") << "abcdefghijklmnop" << "abcdefghijklmnop" << 6;
    QTest::newRow("case differs") << "Sakura" << "sAKURA" << 6;
    QTest::newRow("3 characters") << "abc" << "abc" << 5;
    QTest::newRow("17 characters") << "abcdefghijklmnopq" << "abcdefghijklmnopq" << 5;
    QTest::newRow("five full-width characters are 15 bytes") << "さくらさく" << "さくらさく" << 6;
    QTest::newRow("six full-width characters are 18 bytes") << "さくらさくら" << "さくらさくら" << 5;
    QTest::newRow("mistyped") << "sakura" << "sakurA1" << 4;
    QTest::newRow("second empty") << "sakura" << "" << 3;
    QTest::newRow("first empty") << "" << "sakura" << 3;
}

void TestPWordDlg::setting()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, message);
    const QString before = PasswordVerifier::make(QStringLiteral("old-one"));
    PWordDlg dialog;
    dialog.pPasswd = before;
    dialog.show();
    dialog.PWord1->setText(first);
    dialog.PWord2->setText(second);
    QTest::mouseClick(dialog.Set, Qt::LeftButton);
    QCOMPARE(m_ui->messages(), QStringList{gDialog[message]});
    // Only message 6 counts as success: the dialog then closes with pReturn true, and otherwise it
    // stays open.
    const bool set = message == 6;
    QCOMPARE(dialog.pReturn, set);
    QCOMPARE(dialog.isVisible(), !set);
    if (set) {
        // Kept as a verifier of the first entry, never in the clear.
        QVERIFY(PasswordVerifier::isVerifier(dialog.pPasswd));
        QVERIFY(!dialog.pPasswd.contains(first));
        QVERIFY(PasswordVerifier::matches(first, dialog.pPasswd));
        QVERIFY(PasswordVerifier::matches(second, dialog.pPasswd));
    } else {
        // A refused entry keeps the old verifier and empties both fields for a fresh try.
        QCOMPARE(dialog.pPasswd, before);
        QVERIFY(dialog.PWord1->text().isEmpty());
        QVERIFY(dialog.PWord2->text().isEmpty());
    }
}

void TestPWordDlg::releasing_data()
{
    QTest::addColumn<QString>("current"); // "verifier:" + password, or a plain older password
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("message"); // -1: none
    // An empty field gives no message and changes nothing. With nothing stored, any text is wrong
    // (7). A plain stored password is still accepted and compared ignoring case, as verifiers are.
    QTest::newRow("right password") << "verifier:Sakura2010" << "Sakura2010" << 8;
    QTest::newRow("right password, other case") << "verifier:Sakura2010" << "SAKURA2010" << 8;
    QTest::newRow("wrong password") << "verifier:Sakura2010" << "Sakura2011" << 7;
    QTest::newRow("empty field") << "verifier:Sakura2010" << "" << -1;
    QTest::newRow("no password set") << "" << "anything" << 7;
    QTest::newRow("plain older password") << "hanako" << "Hanako" << 8;
}

void TestPWordDlg::releasing()
{
    QFETCH(QString, current);
    QFETCH(QString, typed);
    QFETCH(int, message);
    // For a verifier row, the part after the colon, for example Sakura2010, is made into a
    // verifier; other rows store the text as it stands.
    const QString stored = current.startsWith(QLatin1String("verifier:"))
                               ? PasswordVerifier::make(current.section(QLatin1Char(':'), 1))
                               : current;
    PWordDlg dialog;
    dialog.pPasswd = stored;
    dialog.show();
    dialog.PWord1->setText(typed);
    // The second field holds text that must not matter to releasing, which reads only the first
    // field.
    dialog.PWord2->setText(QStringLiteral("ignored"));
    QTest::mouseClick(dialog.UnSet, Qt::LeftButton);
    QCOMPARE(m_ui->messages(), message < 0 ? QStringList() : QStringList{gDialog[message]});
    const bool released = message == 8;
    QCOMPARE(dialog.pReturn, released);
    QCOMPARE(dialog.isVisible(), !released);
    // A release empties pPasswd. A refusal keeps pPasswd and, unlike a refused setting, leaves the
    // typed text in the first field.
    QCOMPARE(dialog.pPasswd, released ? QString() : stored);
    if (!released)
        QCOMPARE(dialog.PWord1->text(), typed);
}

void TestPWordDlg::escapeAndReturnLeaveUnchanged_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

void TestPWordDlg::escapeAndReturnLeaveUnchanged()
{
    QFETCH(int, key);
    const QString stored = PasswordVerifier::make(QStringLiteral("Sakura2010"));
    PWordDlg dialog;
    dialog.pPasswd = stored;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.PWord1->setFocus();
    // The right password typed: Escape must not release it.
    QTest::keyClicks(dialog.PWord1, QStringLiteral("Sakura2010"));
    // Return reaches the default Close button, so both keys close the dialog with no message and
    // the stored verifier untouched.
    QTest::keyClick(dialog.PWord1, Qt::Key(key));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.pReturn);
    QCOMPARE(dialog.pPasswd, stored);
    QCOMPARE(m_ui->messages(), QStringList());
}

QTEST_MAIN(TestPWordDlg)
#include "tst_pworddlg.moc"
