/*
 * Checks that cancelling the save caution during a quit leaves the application running and every
 * window open. A card document with one heading is saved to the fixture's documents folder and
 * opened through App, whose window factories are wired before the open. Its heading is then
 * changed, and the quit runs with the scripted UI answering Cancel. Five tool windows are shown
 * first, and two scope guards remove the document windows, their menu entries and any remaining
 * tools however the test ends.
 */
#include "app/App.h"
#include "board/window/BoardWindowFactory.h"
#include "card/CardDB.h"
#include "card/window/CardWin.h"
#include "card/window/CardWindowFactory.h"
#include "controls/TextFieldJP2.h"
#include "platform/AppPaths.h"
#include "platform/Ui.h"
#include "seams/Menu.h"
#include "shared/Globals.h"
#include "windows/DocWin.h"

#include "BoardFixture.h"
#include "ScriptedUi.h"

#include <QDir>
#include <QtTest>

using namespace Globals;

class TestCancelledQuit : public QObject
{
    Q_OBJECT

private slots:
    void cancelledQuitKeepsEveryWindow();
};

void TestCancelledQuit::cancelledQuitKeepsEveryWindow()
{
    BoardFixture fixture(QDateTime::currentDateTime());
    fixture.prepareWindows();
    QVERIFY(QDir().mkpath(AppPaths::preferenceFolder()));
    const QString path = fixture.docs() + QStringLiteral("予定.qzc");
    {
        CardDB card;
        card.InitPref();
        card.InitPref2();
        card.InitPage(2010, 5, 20);
        card.pPage.first().insert(CardPage::Heading, QStringLiteral("会議"));
        card.pPref[2] = 1;
        card.pInitPage = 0;
        // The card goes out of scope before the App opens the same file.
        QVERIFY(card.SaveContent(QStringLiteral("new"), path));
    }
    App app;
    app.setOpeningPause(0);
    BoardWindowFactory boards(app);
    CardWindowFactory windows(app, boards);
    app.setDocWindowFactory(&windows);
    const auto closeAll = qScopeGuard([] {
        qDeleteAll(DocWin::frontToBack());
        Menu::instance().removeDocEntriesAfterFirst();
    });
    // The tool windows come before the document in the list of windows.
    QList<QPointer<QWidget>> tools;
    for (const QString &name : {QStringLiteral("ナビゲータ"), QStringLiteral("定型文"), QStringLiteral("暦"),
                                QStringLiteral("アシスタント"), QStringLiteral("パレット")}) {
        auto *tool = new QWidget;
        // A tool closed by the quit would delete itself and null its QPointer, which the final
        // loop would catch.
        tool->setAttribute(Qt::WA_DeleteOnClose);
        tool->setWindowTitle(name);
        tool->show();
        tools << tool;
    }
    const auto deleteTools = qScopeGuard([&] {
        for (const QPointer<QWidget> &tool : std::as_const(tools))
            delete tool.data();
    });
    app.GenWinCard(path, true, -1, -1, 0, 0);
    QCOMPARE(gCw.size(), 2);
    CardWin *card = gCw.last();
    // The edit leaves unsaved changes, so the quit must ask whether to save.
    card->HeadField->setText(QStringLiteral("会議の場所"));

    fixture.ui().answerCaution(Ui::Cancel);
    QVERIFY(app.handleMenuAction(QStringLiteral("FileQuit")));
    QVERIFY(!app.ended());
    // The save caution was shown before the Cancel answer took effect.
    QVERIFY(fixture.ui().messages().join(QString()).contains(QStringLiteral("保存しますか？")));
    // Deletions queued by the quit run now, so a window scheduled for deletion fails the checks
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(card->isVisible());
    for (const QPointer<QWidget> &tool : std::as_const(tools))
        QVERIFY(tool && tool->isVisible());
}

QTEST_MAIN(TestCancelledQuit)
#include "tst_cancelledquit.moc"
