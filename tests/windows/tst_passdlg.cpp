/*
 * Checks the password prompt dialog: its fixed layout and first focus, how typing and Return fill
 * pText and pReturn from pRefText, and that the dialog closes only through its button. Each test
 * builds its own PassDlg, shows it and drives it with QTest key and mouse events.
 */
#include "windows/PassDlg.h"

#include "TestHome.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestPassDlg : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        TestHome home;
        PassDlg prompt;
        // The program's whole name, not a clipped one.
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Quorvane II"));
        QCOMPARE(prompt.size(), QSize(240, 125));
        QCOMPARE(prompt.Word->echoMode(), QLineEdit::Password);
        QCOMPARE(prompt.Word->geometry(), QRect(80, 50, 80, 22));
        QCOMPARE(prompt.StaticText1->text(),
                 QStringLiteral("パスワードを入力して下さい。\n（３回までトライできます。）"));
        QVERIFY(prompt.PushButton1->isDefault());
        QVERIFY(!prompt.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        prompt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&prompt));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(prompt.Word));
        // The picture is saved under the TestHome folder made at the top of this test, so home
        // must still exist here.
        QVERIFY(prompt.grab().save(home.file(QStringLiteral("passdlg.png"))));
    }

    void typedAndReturn_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("match");
        // The second row shows that the comparison with pRefText ignores letter case, and the
        // third shows that it does not trim spaces.
        QTest::newRow("same") << "Hoshi" << "Hoshi" << true;
        QTest::newRow("letter case ignored") << "Hoshi" << "hOSHI" << true;
        QTest::newRow("trailing space") << "Hoshi" << "Hoshi " << false;
        QTest::newRow("empty field") << "Hoshi" << "" << false;
        // Two empty strings still match, so an empty reference accepts an empty field.
        QTest::newRow("empty against empty") << "" << "" << true;
    }

    void typedAndReturn()
    {
        QFETCH(QString, reference);
        QFETCH(QString, typed);
        QFETCH(bool, match);
        PassDlg prompt;
        prompt.pRefText = reference;
        prompt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&prompt));
        QTest::keyClicks(prompt.Word, typed);
        QTest::keyClick(prompt.Word, Qt::Key_Return);
        QCOMPARE(prompt.pText, typed);
        QCOMPARE(prompt.pReturn, match);
        QVERIFY(!prompt.isVisible());
        // Return accepts the dialog even when the text does not match, so a caller must read
        // pReturn, not the dialog result.
        QCOMPARE(prompt.result(), int(QDialog::Accepted));
    }

    void onlyOkCloses()
    {
        PassDlg prompt;
        prompt.pRefText = QStringLiteral("Hoshi");
        prompt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&prompt));
        QTest::keyClick(prompt.Word, Qt::Key_Escape);
        QVERIFY(prompt.isVisible());
        // close() returns false because the close request is refused, just as Escape was above.
        QVERIFY(!prompt.close());
        QVERIFY(prompt.isVisible());
        QTest::mouseClick(prompt.PushButton1, Qt::LeftButton);
        QVERIFY(!prompt.isVisible());
        // Nothing was typed against the reference, so pReturn stays false even though the button
        // closed the dialog.
        QVERIFY(!prompt.pReturn);
    }
};

QTEST_MAIN(TestPassDlg)
#include "tst_passdlg.moc"
