/*
 * Exercises the confirmation dialog directly and through the global gCautionDlg and gCautionDlg1
 * calls. Direct tests build a CautionDlg, call prepare with a button type, three captions and a
 * message, open it without blocking, and end it with CloseApp. The global calls block, so each of
 * those tests first queues a zero-delay timer that finds the active modal dialog and answers it.
 * Ui::install routes the global calls through WidgetUi and is set back to nullptr at the end of
 * those tests, and resetState runs before every test.
 */
#include "dialogs/WidgetUi.h"
#include "shared/CautionDlg.h"
#include "shared/Globals.h"
#include "shared/SheetCautionDlg.h"

#include "Screenshot.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Globals;

namespace {

// Shows the dialog without blocking, as exec() would show it.
void showOpen(CautionDlg &dialog)
{
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

QStringList shownButtons(const CautionDlg &dialog)
{
    QStringList captions;
    // The order is NotDone, Cancel, Done, the same order as the three captions prepare takes, so
    // each expected list reads in that order.
    for (const QPushButton *button : {dialog.NotDone(), dialog.Cancel(), dialog.Done()}) {
        if (button->isVisible())
            captions << button->text();
    }
    return captions;
}

} // namespace

class TstCautionDlg : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetState(); }

    void layout()
    {
        CautionDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("確認"));
        // Before prepare the dialog has its base size, Done is the default button and the other
        // two buttons are disabled.
        QCOMPARE(dialog.size(), QSize(440, 132));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog.Descript()->geometry().topLeft(), QPoint(104, 15));
        QCOMPARE(dialog.Canvas1()->geometry(), QRect(33, 24, 46, 46));
        QVERIFY(dialog.Done()->isDefault());
        QVERIFY(!dialog.Cancel()->isEnabled());
        QVERIFY(!dialog.NotDone()->isEnabled());
        // The title bar offers no close button.
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        dialog.prepare(3, QStringLiteral("保存しない"), QStringLiteral("キャンセル"), QStringLiteral("保存する"),
                       QStringLiteral("「日記」は内容が変更されています。保存しますか？"));
        showOpen(dialog);
        // The grab is saved to the temp directory for inspection; no check compares it.
        dialog.grab().save(QDir::tempPath() + QStringLiteral("/cautiondlg.png"));
        dialog.CloseApp(1);
    }

    void buttonsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("captions");
        // Type 1 and any unknown type show only Done, with the fixed caption 閉じる in place of the
        // given one. Type 2 adds Cancel, and type 3 shows all three buttons.
        QTest::newRow("one") << 1 << QStringList{"閉じる"};
        QTest::newRow("two") << 2 << QStringList{"キャンセル", "削除"};
        QTest::newRow("three") << 3 << QStringList{"捨てる", "やめる", "削除"};
        QTest::newRow("other") << 7 << QStringList{"閉じる"};
    }

    void buttonsByType()
    {
        QFETCH(int, type);
        QFETCH(QStringList, captions);
        CautionDlg dialog;
        dialog.prepare(type, QStringLiteral("捨てる"), QStringLiteral("やめる"), QStringLiteral("削除"),
                       QStringLiteral("本当に削除しますか？"));
        showOpen(dialog);
        QCOMPARE(shownButtons(dialog), captions);
        QCOMPARE(dialog.Descript()->text(), QStringLiteral("本当に削除しますか？"));
        dialog.CloseApp(2);
    }

    void wholeMessageShows_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("picture");
        // A path with spaces and a long name without any give the label few or no places to break.
        const QString program = QStringLiteral("/home/user/Documents/Quorvane personal/tools/backup-weekly.sh");
        QTest::newRow("long path")
            << QStringLiteral("このカードのリンク先「%1」はプログラムか起動用のファイルで、開くと実行されます。"
                              "開いてよろしいですか？")
                   .arg(program)
            << "cautiondlg-long-path.png";
        QTest::newRow("long name without spaces")
            << QStringLiteral("「2026_annual_report_final_version_with_all_corrections_applied.qzc」"
                              "は内容が変更されています。保存しますか？")
            << "cautiondlg-long-name.png";
        QTest::newRow("short") << QStringLiteral("本当に削除しますか？") << "";
    }

    // Every line of the message lies inside the label, and the label above
    // the buttons, inside the dialog.
    void wholeMessageShows()
    {
        QFETCH(QString, message);
        QFETCH(QString, picture);
        CautionDlg dialog;
        dialog.prepare(3, QStringLiteral("保存しない"), QStringLiteral("キャンセル"), QStringLiteral("開く"), message);
        showOpen(dialog);
        const QLabel *label = dialog.Descript();
        QCOMPARE(label->text(), message);
        // The label must be wide enough for its minimum size hint and tall enough for its wrapped
        // height at its present width; on failure the width or height is printed.
        QVERIFY2(label->minimumSizeHint().width() <= label->width(), qPrintable(QString::number(label->width())));
        QVERIFY(label->hasHeightForWidth());
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(QString::number(label->height())));
        // Measured apart from the label: broken anywhere, the text needs at
        // least these many lines.
        const QRect anywhere = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                                 Qt::TextWrapAnywhere, message);
        QVERIFY(anywhere.height() <= label->height());
        QVERIFY(label->geometry().bottom() < dialog.Done()->y());
        QCOMPARE(dialog.Cancel()->y(), dialog.Done()->y());
        QVERIFY(dialog.Done()->geometry().bottom() < dialog.height());
        // The dialog may grow past its base height of 132 to fit the text but never gets shorter
        // than that.
        QVERIFY(dialog.height() >= 132);
        if (!picture.isEmpty())
            QVERIFY(saveScreenshot(dialog, picture));
        dialog.CloseApp(1);
    }

    // A carriage return, the line break of the program's texts, starts a line.
    void carriageReturnsBreakLines()
    {
        CautionDlg dialog;
        const QLabel *label = dialog.Descript();
        dialog.prepare(1, QString(), QString(), QString(), QStringLiteral("一行目"));
        const int line = label->heightForWidth(label->width());
        dialog.prepare(1, QString(), QString(), QString(), QStringLiteral("一行目\r二行目\r\n三行目\n四行目"));
        // \r, \r\n and \n each count as one break, so four lines take four times the height of one
        // line; \r\n must not count twice.
        QCOMPARE(label->heightForWidth(label->width()), 4 * line);
    }

    void answers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");
        // Done answers 2, Cancel 1 and NotDone 0. Return and Enter press Done, Escape presses
        // Cancel, and Ctrl-D gives 0 even in type 1, where NotDone is hidden.
        QTest::newRow("1 return") << 1 << "return" << 2;
        QTest::newRow("1 ctrl-d") << 1 << "ctrl-d" << 0;
        // Type 1 has no Cancel button, so Escape is ignored and the dialog stays open.
        QTest::newRow("1 escape does nothing") << 1 << "escape" << -1;
        QTest::newRow("2 escape") << 2 << "escape" << 1;
        QTest::newRow("2 cancel button") << 2 << "cancel" << 1;
        QTest::newRow("2 ctrl-d") << 2 << "ctrl-d" << 0;
        QTest::newRow("3 third button") << 3 << "third" << 0;
        QTest::newRow("3 main button") << 3 << "main" << 2;
        QTest::newRow("3 enter") << 3 << "enter" << 2;
    }

    void answers()
    {
        QFETCH(int, type);
        QFETCH(QString, action);
        QFETCH(int, result);
        CautionDlg dialog;
        // -1 marks no answer, so the Escape row can show that the dialog was left open and
        // unanswered.
        dialog.pRet01 = -1;
        dialog.prepare(type, QStringLiteral("保存しない"), QStringLiteral("キャンセル"), QStringLiteral("保存する"),
                       QStringLiteral("message"));
        showOpen(dialog);
        if (action == QLatin1String("return"))
            QTest::keyClick(&dialog, Qt::Key_Return);
        else if (action == QLatin1String("enter"))
            QTest::keyClick(&dialog, Qt::Key_Enter);
        else if (action == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (action == QLatin1String("ctrl-d"))
            QTest::keyClick(&dialog, Qt::Key_D, Qt::ControlModifier);
        else if (action == QLatin1String("cancel"))
            QTest::mouseClick(dialog.Cancel(), Qt::LeftButton);
        else if (action == QLatin1String("third"))
            QTest::mouseClick(dialog.NotDone(), Qt::LeftButton);
        else
            QTest::mouseClick(dialog.Done(), Qt::LeftButton);
        QCOMPARE(dialog.pRet01, result);
        QCOMPARE(dialog.isVisible(), result < 0);
        if (result >= 0)
            QCOMPARE(dialog.result(), result);
    }

    void icon()
    {
        QImage frame(46, 46, QImage::Format_ARGB32);
        frame.fill(Qt::magenta);
        // With gExpl set, the icon shows frame gAPic[4]; the magenta fill makes it easy to tell
        // from any other picture.
        gAPic[4] = frame;
        gExpl = true;
        CautionDlg assistant;
        showOpen(assistant);
        QCOMPARE(assistant.Canvas1()->pixmap().toImage().pixel(10, 10), QColor(Qt::magenta).rgb());
        assistant.CloseApp(2);

        // Setting gPref[38] to 1 replaces the assistant frame with another picture, even though
        // gExpl and gAPic[4] are unchanged.
        gPref[38] = 1;
        CautionDlg system;
        showOpen(system);
        QVERIFY(!system.Canvas1()->pixmap().isNull());
        QVERIFY(system.Canvas1()->pixmap().toImage().pixel(10, 10) != QColor(Qt::magenta).rgb());
        system.CloseApp(2);
    }

    void widgetUiShowsTheDialogs()
    {
        WidgetUi ui;
        Ui::install(&ui);
        QMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool sheet = false;
        // gCautionDlg blocks in the dialog's event loop, so this timer fires while the dialog is
        // up and can inspect and answer it.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<CautionDlg *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Given a parent window, WidgetUi shows the sheet subclass, window modal and parented
            // to that window.
            sheet = qobject_cast<SheetCautionDlg *>(dialog) && dialog->windowModality() == Qt::WindowModal
                    && dialog->parentWidget() == &window;
            QTest::mouseClick(dialog->NotDone(), Qt::LeftButton);
        });
        // Clicking NotDone makes the call return 0.
        QCOMPARE(gCautionDlg(&window, 3, QStringLiteral("保存しない"), QStringLiteral("キャンセル"),
                             QStringLiteral("保存する"), QStringLiteral("保存しますか？")),
                 0);
        QVERIFY(sheet);

        QString shownText;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<CautionDlg *>(QApplication::activeModalWidget());
            QVERIFY(dialog && !qobject_cast<SheetCautionDlg *>(dialog));
            shownText = dialog->Descript()->text();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        // Without a parent, a plain CautionDlg is used, and Return closes it.
        gCautionDlg1(nullptr, QStringLiteral("ファイル名を指定して下さい。"));
        QCOMPARE(shownText, QStringLiteral("ファイル名を指定して下さい。"));
        // Uninstalling keeps later tests from routing through this stack object after it is
        // destroyed.
        Ui::install(nullptr);
    }

    void assistantPose()
    {
        // Static, so the captureless lambda, which cannot capture locals, can append to it.
        static QList<qint32> counts;
        counts.clear();
        gAnimeCounter = [](qint32 count) { counts << count; };
        WidgetUi ui;
        Ui::install(&ui);
        gAstat = true;
        // Queued before each blocking call, this closes whichever dialog is modal with answer 2.
        auto answer = [] {
            QTimer::singleShot(0, [] {
                if (auto *dialog = qobject_cast<CautionDlg *>(QApplication::activeModalWidget()))
                    dialog->CloseApp(2);
            });
        };
        answer();
        gCautionDlg(nullptr, 1, QString(), QString(), QString(), QStringLiteral("one"));
        // With the assistant shown, the first message records count 0 and then count 1.
        QCOMPARE(counts, (QList<qint32>{0, 1}));
        answer();
        gCautionDlg(nullptr, 2, QString(), QString(), QStringLiteral("削除"), QStringLiteral("two"));
        answer();
        gCautionDlg1(nullptr, QStringLiteral("notice"));
        // The type 2 question and the notice add no entries.
        QCOMPARE(counts.size(), 2);
        gAstat = false;
        answer();
        gCautionDlg(nullptr, 1, QString(), QString(), QString(), QStringLiteral("closed assistant"));
        // With gAstat false, nothing is recorded.
        QCOMPARE(counts.size(), 2);
        // Clearing the hook and the UI keeps later tests from reaching this test's state.
        gAnimeCounter = nullptr;
        Ui::install(nullptr);
    }
};

QTEST_MAIN(TstCautionDlg)
#include "tst_cautiondlg.moc"
