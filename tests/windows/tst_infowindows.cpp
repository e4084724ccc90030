/*
 * Tests three small information dialogs: the personal-information dialog filled from a name and
 * birth date, the words dialog that shows one tab-separated entry, and the about panel. fill and
 * fillWord are checked directly on a dialog object. The static entry points that run modally are
 * answered by closeNextModal, queued before the call so that it runs inside the dialog's event
 * loop, records every label as objectName=text joined by "|", and closes the dialog.
 */
#include "windows/AboutPanel.h"
#include "windows/PersonalDlg.h"
#include "windows/WordsDlg.h"

#include "platform/AppPaths.h"
#include "platform/BinaryStream.h"
#include "shared/Globals.h"
#include "util/Enigma.h"
#include "TestHome.h"

#include <QLabel>
#include <QtTest>

// init clears the globals before each test so that gPref values set in one test do not reach the
// next.
class TestInfoWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void personal_data();
    void personal();
    void personalLayout();
    void words_data();
    void words();
    void wordsDialogShowsTheDaysWord();
    void aboutPanelClosesOnClick();

private:
    // Answers the next modal dialog: grabs it, then presses Return (or clicks).
    static void closeNextModal(QString *shown, bool click = false);
};

void TestInfoWindows::closeNextModal(QString *shown, bool click)
{
    QTimer::singleShot(0, [shown, click] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (shown) {
            QStringList texts;
            for (auto *label : dialog->findChildren<QLabel *>())
                texts << label->objectName() + "=" + label->text();
            *shown = texts.join('|');
        }
        // The about panel is closed by a click inside it, the other dialogs by Return.
        if (click)
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(300, 120));
        else
            QTest::keyClick(dialog, Qt::Key_Return);
    });
}

void TestInfoWindows::init()
{
    Globals::resetState();
}

void TestInfoWindows::personal_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QList<int>>("date");
    QTest::addColumn<QStringList>("values"); // Uname, birth date, eto, horo, stone, flower
    QTest::addColumn<bool>("notice");
    const QString u = QStringLiteral("<<不明>>");
    // With nothing known every field shows the unknown marker, and the notice label has a text.
    QTest::newRow("nothing") << QString() << QString() << QList<int>{0, 0, 0} << QStringList{u, u, u, u, u, u} << true;
    QTest::newRow("full")
        << "山田" << "花子" << QList<int>{1970, 4, 5}
        << QStringList{"山田 花子", "西暦1970年4月5日", "庚戌（かのえいぬ）", "牡羊座",
                       "ダイアモンド【不屈、純潔、清浄無垢】", "薔薇（バラ）"}
        << false;
    // The name is family, a space, then given, even when one of them is empty; without a year only
    // the month and day give the sign, stone and flower.
    QTest::newRow("no year") << "山田" << QString() << QList<int>{0, 1, 21}
                             << QStringList{"山田 ", u, u, "水瓶座", "ガーネット【権力、優雅、勝利、真実、忠実】", "桜草"}
                             << true;
    // Without a day nothing but the name is known.
    QTest::newRow("given only, no day") << QString() << "花子" << QList<int>{1984, 2, 0}
                                        << QStringList{" 花子", u, u, u, u, u} << true;
}

void TestInfoWindows::personal()
{
    QFETCH(QString, family);
    QFETCH(QString, given);
    QFETCH(QList<int>, date);
    QFETCH(QStringList, values);
    QFETCH(bool, notice);
    PersonalDlg dialog;
    dialog.fill(family, given, date[0], date[1], date[2]);
    const QStringList shown{dialog.Uname->text(),       dialog.StaticText12->text(), dialog.StaticText5->text(),
                            dialog.StaticText6->text(), dialog.StaticText7->text(),  dialog.StaticText8->text()};
    QCOMPARE(shown, values);
    // The notice shows exactly when some value is unknown.
    QCOMPARE(!dialog.PIInfo->text().isEmpty(), notice);
}

void TestInfoWindows::personalLayout()
{
    // The family name and birth date the static entry point reads from the preferences.
    Globals::gPrefS[0] = QStringLiteral("山田");
    Globals::gPref[31] = 1970;
    Globals::gPref[32] = 4;
    Globals::gPref[33] = 5;
    QString shown;
    closeNextModal(&shown);
    PersonalDlg::ShowPInfo();
    QVERIFY(shown.contains("Uname=山田 |"));
    QVERIFY(shown.contains("StaticText12=西暦1970年4月5日"));
    QVERIFY(shown.contains("StaticText9=名前："));

    PersonalDlg dialog;
    dialog.fill(QStringLiteral("山田"), QStringLiteral("花子"), 0, 4, 5);
    QCOMPARE(dialog.size(), QSize(440, 260));
    // Each label's first line must fit the label's width.
    for (auto *label : dialog.findChildren<QLabel *>())
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text().section('\n', 0, 0)) <= label->width(),
                 qPrintable(label->objectName()));
    dialog.grab().save(QDir::tempPath() + "/quorvane_personaldlg.png");
}

void TestInfoWindows::words_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("word") << true << "急がば回れ\tことわざ" << "急がば回れ" << "ことわざ";
    // Only the first two tab fields are shown.
    QTest::newRow("three fields") << true << "a\tb\tc" << "a" << "b";
    QTest::newRow("no tab") << true << "言葉だけ" << "言葉だけ" << "";
    // When off the entry is ignored and a fixed welcome text shows, with the second field empty.
    QTest::newRow("off") << false << "急がば回れ\tことわざ" << "ようこそQuorvaneへ..." << "";
}

void TestInfoWindows::words()
{
    QFETCH(bool, on);
    QFETCH(QString, entry);
    QFETCH(QString, first);
    QFETCH(QString, second);
    WordsDlg dialog;
    dialog.fillWord(on, entry);
    QCOMPARE(dialog.TWord1->text(), first);
    QCOMPARE(dialog.TWord2->text(), second);
    QVERIFY(dialog.TWord1->font().bold());
}

void TestInfoWindows::wordsDialogShowsTheDaysWord()
{
    TestHome home;
    AppPaths::setOverride(AppPaths::Folder::Resources, home.makeFolder("data"));
    BinaryStream out;
    // The word file as GenWordsDlg reads it: Enigma-encoded Pascal strings, a leading "word"
    // string and then one entry.
    out.writePString(Enigma::Encode("word", "9j"));
    out.writePString(Enigma::Encode("一期一会\t茶道の言葉", "9j"));
    QVERIFY(out.saveToFile(home.file("data/word")));
    // gPref[15] on lets the dialog show the day's word.
    Globals::gPref[15] = 1;
    Globals::gYY = 2026;
    Globals::gMM = 12;
    Globals::gDD = 13;
    QString shown;
    closeNextModal(&shown);
    WordsDlg::GenWordsDlg();
    QVERIFY(shown.contains("TWord1=一期一会|TWord2=茶道の言葉"));
    // After showing, gPref[37] is 1 and gPref[36] holds the day of the month, 13.
    QCOMPARE(Globals::gPref[37], 1);
    QCOMPARE(Globals::gPref[36], 13);

    Globals::gPref[15] = 0;
    closeNextModal(&shown);
    WordsDlg::GenWordsDlg();
    // With the preference off the dialog shows the welcome text instead.
    QVERIFY(shown.contains("TWord1=ようこそQuorvaneへ...|TWord2="));
}

void TestInfoWindows::aboutPanelClosesOnClick()
{
    QString shown;
    closeNextModal(&shown, true);
    AboutPanel::GenAboutPanel();
    QVERIFY(shown.contains("StaticText1=Ver. 2.6.2"));
    // The click closed the panel, so no modal widget is left.
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
