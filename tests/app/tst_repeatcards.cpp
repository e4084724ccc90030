/*
 * Tests the repeating-card step of the application, run through the fixture's app against card
 * documents written into a temporary home. `init` and `cleanup` start and stop the fixture around
 * each test. Each test either calls `GenRepeatCard` or `Event_Open` and then reads the documents
 * back with `pages`, or drives real dialogs and progress windows through timers and modal drivers.
 * `ProgressAtOnce` makes every walk show its progress at the first step, so `CancelAtPass` and
 * `openProgress` can find a progress window. `Ui::install` swaps the scripted UI for real widgets
 * only for the span of one call.
 */
#include "AppFixture.h"
#include "CancelAtPass.h"
#include "DocumentsFolder.h"
#include "ModalDriver.h"
#include "ProgressPicture.h"
#include "RepeatingCard.h"
#include "SavedPrefs.h"
#include "Screenshot.h"
#include "Today.h"

#include "card/CardDB.h"
#include "card/CardTransferJournal.h"
#include "dialogs/WidgetUi.h"
#include "platform/FileMeta.h"
#include "platform/WalkProgress.h"
#include "shared/CautionDlg.h"
#include "windows/OpeningWin.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <unistd.h>

namespace {

// Counts the pages of a card document, giving -1 when `LoadContent` returns anything but 0, so a
// failed load never equals an expected count.
qint32 pages(const QString &path)
{
    CardDB card;
    return card.LoadContent(path, true) == 0 ? qint32(card.pPage.size()) : -1;
}

// Returns the first `QProgressDialog` among the top-level widgets, or null when there is none.
QProgressDialog *openProgress()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *progress = qobject_cast<QProgressDialog *>(window))
            return progress;
    }
    return nullptr;
}

// While it lives, the progress of every walk shows from its first step.
class ProgressAtOnce
{
public:
    ProgressAtOnce() { WalkProgress::setShowAfter(0); }
    ~ProgressAtOnce() { WalkProgress::setShowAfter(m_showAfter); }

private:
    // Read by its default initializer before the constructor body sets the delay to 0, so the
    // destructor restores the delay that was in force before.
    qint64 m_showAfter = WalkProgress::showAfter();
};

} // namespace

class TestRepeatCards : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fx.start(); }
    void cleanup() { m_fx.stop(); }
    void startUpWalksTheDocumentsFolder();
    void withoutDocumentsFolderNothingHappens();
    void finishedCardsSurviveAnUnfinishedRun();
    void calendarEndIsToldAfterTheProgress_data();
    void calendarEndIsToldAfterTheProgress();
    void cancelStopsTheGeneration();
    void unreadableDocumentsAreNamed();
    void unopenedDocumentsFolderIsTold_data();
    void unopenedDocumentsFolderIsTold();
    void cancelHeardWhileTheFolderIsListed_data();
    void cancelHeardWhileTheFolderIsListed();
    void progressIsDrawnOverTheOpeningPicture();

private:
    // Started and stopped around every test by `init` and `cleanup`; it supplies the app, the home
    // folder and the scripted UI the tests use.
    AppFixture m_fx;
};

void TestRepeatCards::startUpWalksTheDocumentsFolder()
{
    const QString documents = useDocumentsFolder(*m_fx.home);
    m_fx.home->makeFolder(QStringLiteral("書類/仕事"));
    m_fx.home->makeFolder(QStringLiteral("書類/backup"));
    m_fx.home->makeFolder(QStringLiteral("書類/未使用"));
    // The date the generation runs at, 20 May 2010, set through the globals here, where the other
    // tests use `setToday`.
    Globals::gYY = 2010;
    Globals::gMM = 5;
    Globals::gDD = 20;
    const QString inFolder = documents + QStringLiteral("仕事/予定.qzc");
    const QString backup = documents + QStringLiteral("backup/予定.qzc");
    const QString unused = documents + QStringLiteral("未使用/予定.qzc");
    for (const QString &path : {inFolder, backup, unused})
        QVERIFY(RepeatingCard::write(path));
    // The stamp is set before the run and compared after it, so a generation that adds pages must
    // still leave the file's modified time as it was.
    const QDateTime stamped(QDate(2010, 5, 7), QTime(18, 0));
    QVERIFY(FileMeta::setModified(inFolder, stamped));
    m_fx.app->GenRepeatCard();
    // The card in the working folder gains two pages (3 in all), while the ones under `backup` and
    // `未使用` keep their single page, so the walk passes those two folders by.
    QCOMPARE(pages(inFolder), 3);
    QCOMPARE(FileMeta::modified(inFolder), stamped);
    QCOMPARE(pages(backup), 1);
    QCOMPARE(pages(unused), 1);
}

void TestRepeatCards::withoutDocumentsFolderNothingHappens()
{
    // With this entry empty the step has no folder to walk; the check is that nothing was asked of
    // the user.
    Globals::gPrefS[19].clear();
    m_fx.app->GenRepeatCard();
    QVERIFY(m_fx.ui->asked().isEmpty());
}

void TestRepeatCards::finishedCardsSurviveAnUnfinishedRun()
{
    // The journal gets only the fields after the leading "1", yet `InitVal` must bring back the
    // whole list with that "1" in front.
    const QStringList list = {"1", "2010", "5", "3", "会議", "/書類/予定.qzc"};
    QVERIFY(CardTransferJournal::append(list.mid(1), QString()));
    m_fx.newApp();
    m_fx.app->InitVal();
    QCOMPARE(Globals::gCtoB, list);
    m_fx.app->CloseApp();
    // Closing the app must remove the journal file once its entry has been taken up.
    QVERIFY(!QFile::exists(CardTransferJournal::path()));
}

void TestRepeatCards::calendarEndIsToldAfterTheProgress_data()
{
    QTest::addColumn<bool>("realClock");
    QTest::addColumn<QDate>("dated");
    QTest::addColumn<int>("copies");
    // A monthly card in December 2020 meets the calendar's end whenever it
    // is checked; one dated June 2019 gets there when today is past 2020.
    QTest::newRow("today in range") << false << QDate(2020, 12, 15) << 0;
    // 18 copies: monthly from July 2019 through December 2020 is 6 + 12 = 18 months.
    QTest::newRow("real clock") << true << QDate(2019, 6, 15) << 18;
}

void TestRepeatCards::calendarEndIsToldAfterTheProgress()
{
    QFETCH(bool, realClock);
    QFETCH(QDate, dated);
    QFETCH(int, copies);
    if (realClock)
        Clock::reset();
    // The real-clock row only holds when today is past 2020, since the expected copies need the
    // end of the calendar to be reached.
    QVERIFY(!realClock || Clock::today().year() > 2020);
    setToday(Clock::today());
    const QString path = useDocumentsFolder(*m_fx.home) + QStringLiteral("予定.qzc");
    QVERIFY(RepeatingCard::write(path, 3, dated));
    // The text the caution must show; it is required to be non-empty so that the comparison of
    // `told` with it proves something.
    const QString lastMonth = Globals::gDialog.value(32);
    QVERIFY(!lastMonth.isEmpty());

    // The real dialogs, under a real event loop.
    WidgetUi widgets;
    Ui::install(&widgets);
    // The progress has to show at once; otherwise a short run would never open it, and
    // `progressWhenAsked` could not tell the wrong order.
    ProgressAtOnce atOnce;
    bool progressWhenAsked = false;
    QString told;
    ModalDriver<CautionDlg> answer([&](CautionDlg *caution) {
        // Recorded at the moment the caution opens: a progress window still standing means the
        // caution came before the progress was closed.
        progressWhenAsked = openProgress() != nullptr;
        told = caution->Descript()->text();
        caution->Done()->click();
    });
    // A caution asked under the progress is blocked by it, and the start
    // never ends: the guard then takes the progress away, so that the
    // caution is answered and the test ends, and records the failure.
    bool blocked = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&blocked] {
        blocked = true;
        if (QProgressDialog *progress = openProgress())
            progress->hide();
    });
    // Ten seconds: far past a normal run. Reaching it sets `blocked`, which the first check below
    // turns into a failure.
    guard.start(10000);
    m_fx.app->GenRepeatCard();
    guard.stop();
    // The scripted UI goes back in before the checks, so the fixture's `cleanup` works with its
    // own UI again.
    Ui::install(m_fx.ui.get());

    QVERIFY(!blocked);
    QCOMPARE(answer.shown(), 1);
    QVERIFY(!progressWhenAsked);
    QCOMPARE(told, lastMonth);
    // The original page plus the copies; the December 2020 row makes none, as its next month is
    // already past the calendar's end.
    QCOMPARE(pages(path), 1 + copies);
}

void TestRepeatCards::cancelStopsTheGeneration()
{
    const QString documents = useDocumentsFolder(*m_fx.home);
    setToday(Clock::today());
    // Weekly from 7 January to 20 May: 19 copies each.
    const QString first = documents + QStringLiteral("1予定.qzc");
    const QString second = documents + QStringLiteral("2予定.qzc");
    for (const QString &path : {first, second})
        QVERIFY(RepeatingCard::write(path, 1, QDate(2010, 1, 7)));
    ProgressAtOnce atOnce;
    // The user presses Cancel at the third time events pass.
    CancelAtPass user(3);
    m_fx.app->GenRepeatCard();
    // Fewer than three passes would mean the cancel was never pressed, and the later checks would
    // prove nothing.
    QVERIFY(user.passes() >= 3);
    QVERIFY(pages(first) < 20);
    // The second document keeps its single page: the cancel came while the first was still being
    // worked on.
    QCOMPARE(pages(second), 1);
    // What was made before the cancel is kept, and the chain goes on from it.
    CardDB card;
    // Loading must succeed before `pPage.last()` can be read.
    QCOMPARE(card.LoadContent(first, true), 0);
    QCOMPARE(card.pPage.last().num(CardPage::Repeat), 1);
}

void TestRepeatCards::unreadableDocumentsAreNamed()
{
    const QString documents = useDocumentsFolder(*m_fx.home);
    setToday(QDate(2010, 5, 20));
    const QString good = documents + QStringLiteral("予定.qzc");
    const QString broken = documents + QStringLiteral("壊れた.qzc");
    const QString cut = documents + QStringLiteral("途中.qzc");
    for (const QString &path : {good, broken, cut})
        QVERIFY(RepeatingCard::write(path));
    QFile junk(broken);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // Opening write-only truncates, so the valid card is replaced by 4096 bytes of 0x7f.
    junk.write(QByteArray(4096, '\x7f'));
    junk.close();
    QFile half(cut);
    QVERIFY(half.open(QIODevice::ReadWrite));
    // Halving the size leaves a card that is cut off partway.
    QVERIFY(half.resize(half.size() / 2));
    half.close();
    m_fx.app->GenRepeatCard();
    QCOMPARE(pages(good), 3);
    // Each document that got no copies is named, once, with the reason.
    const QStringList told = m_fx.ui->messages();
    // Exactly two messages, one for each bad document, in the order broken first and cut second;
    // the good one gives none.
    QCOMPARE(told.size(), 2);
    QVERIFY(told.at(0).contains(QStringLiteral("「壊れた.qzc」")));
    QVERIFY(told.at(1).contains(QStringLiteral("「途中.qzc」")));
    for (const QString &message : told)
        QVERIFY(message.contains(QStringLiteral("繰り返しカード")));
}

void TestRepeatCards::unopenedDocumentsFolderIsTold_data()
{
    QTest::addColumn<bool>("gone");
    QTest::newRow("gone") << true;
    QTest::newRow("without read") << false;
}

void TestRepeatCards::unopenedDocumentsFolderIsTold()
{
    QFETCH(bool, gone);
    const QString documents = useDocumentsFolder(*m_fx.home);
    QVERIFY(RepeatingCard::write(documents + QStringLiteral("予定.qzc")));
    if (gone) {
        QVERIFY(QDir(documents).removeRecursively());
    } else {
        // The superuser reads folders regardless of permissions, so the unreadable case cannot be
        // set up.
        if (geteuid() == 0)
            QSKIP("every folder can be read by the superuser");
        // Write and execute without read: the folder can be entered but not listed.
        QVERIFY(QFile::setPermissions(documents, QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    // Gives read permission back so the fixture can remove the folder at cleanup; in the removed
    // case the call finds no folder and changes nothing.
    const auto unlock = qScopeGuard([&] {
        QFile::setPermissions(documents, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    m_fx.app->GenRepeatCard();
    const QStringList told = m_fx.ui->messages();
    QCOMPARE(told.size(), 1);
    // `cleanPath` drops the trailing separator that `useDocumentsFolder`'s result carries, so the
    // message must name the folder without a final slash.
    QVERIFY(told.first().contains(QStringLiteral("「%1」").arg(QDir::cleanPath(documents))));
    QVERIFY(told.first().contains(QStringLiteral("繰り返しカード")));
}

void TestRepeatCards::cancelHeardWhileTheFolderIsListed_data()
{
    QTest::addColumn<int>("cardDocuments");
    QTest::addColumn<int>("otherFiles");
    QTest::newRow("card documents") << 40 << 0;
    // Nothing but the listing lets events through.
    QTest::newRow("other files only") << 0 << 40;
}

// A large folder takes long to list: the progress stands from the start of
// the listing, and its Cancel stops the step before any document is written.
void TestRepeatCards::cancelHeardWhileTheFolderIsListed()
{
    QFETCH(int, cardDocuments);
    QFETCH(int, otherFiles);
    const QString documents = useDocumentsFolder(*m_fx.home);
    setToday(QDate(2010, 5, 20));
    QStringList paths;
    for (int i = 0; i < cardDocuments; ++i) {
        // Two-digit, zero-padded numbers: i = 5 gives `予定05.qzc`, so the names sort in creation
        // order.
        paths << documents + QStringLiteral("予定%1.qzc").arg(i, 2, 10, QLatin1Char('0'));
        QVERIFY(RepeatingCard::write(paths.last()));
    }
    for (int i = 0; i < otherFiles; ++i) {
        // Opening write-only creates an empty file; the `QFile` closes it when it goes out of
        // scope at the end of each loop turn.
        QFile other(documents + QStringLiteral("写真%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        QVERIFY(other.open(QIODevice::WriteOnly));
    }
    ProgressAtOnce atOnce;
    // Events pass at least once for each entry listed: the user's Cancel at
    // the tenth pass comes while the folder is listed.
    CancelAtPass user(10);
    m_fx.app->GenRepeatCard();
    QVERIFY(user.passes() >= 10);
    // In the "other files only" row `paths` is empty: that row checks only that the run returns
    // and that the cancel was pressed.
    for (const QString &path : std::as_const(paths))
        QCOMPARE(pages(path), 1);
}

// The whole start over many card documents: while the repeat step works,
// the opening picture says so in Japanese, and the step's progress stands
// over it, centred, drawn, with its Cancel.
void TestRepeatCards::progressIsDrawnOverTheOpeningPicture()
{
    const QString documents = m_fx.home->makeFolder(QStringLiteral("書類"));
    for (int i = 0; i < 60; ++i)
        QVERIFY(RepeatingCard::write(documents + QStringLiteral("予定%1.qzc").arg(i, 2, 10, QLatin1Char('0'))));
    // Saved to the preference file so that `Event_Open` reads them, with the documents folder
    // stored in `gPrefS[19]`.
    QVERIFY(SavedPrefs::save([&] {
        Globals::gPref[13] = 0;
        Globals::gPrefS[19] = documents;
    }));
    ProgressAtOnce atOnce;
    const ProgressPaints paints;
    QString status;
    QString label;
    QString cancel;
    QPoint offCentre;
    QImage drawn;
    QTimer look;
    // Interval 0 fires on every pass of the event loops that run inside `Event_Open`, so the check
    // sees each moment of the start.
    look.setInterval(0);
    connect(&look, &QTimer::timeout, [&] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        OpeningWin *opening = m_fx.app->pOwin;
        // Captures only once: after `drawn` is set, and before the progress is modal, painted and
        // carrying the repeat label, every timeout returns at once.
        if (!drawn.isNull() || !progress || !opening || !paints.painted(progress)
            || !progress->labelText().contains(QStringLiteral("繰り返しカード")))
            return;
        status = opening->StaticText5->text();
        label = progress->labelText();
        cancel = progress->findChild<QPushButton *>()->text();
        // The offset between the two window centres; the check below allows at most 2 pixels in x
        // plus y.
        offCentre = progress->frameGeometry().center() - opening->frameGeometry().center();
        drawn = pictureWithProgress(*opening, *progress);
    });
    look.start();
    m_fx.app->Event_Open();
    look.stop();
    QVERIFY(!drawn.isNull());
    QVERIFY(drawn.save(screenshotFolder() + QStringLiteral("startup_repeat_progress.png")));
    QCOMPARE(status, QStringLiteral("繰り返しカードをチェック中…"));
    QVERIFY(label.startsWith(QStringLiteral("繰り返しカードを確認しています…")));
    QCOMPARE(cancel, QStringLiteral("キャンセル"));
    QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    // The first document ends with 3 pages, so the start went on to finish the repeat step after
    // the capture.
    QCOMPARE(pages(documents + QStringLiteral("予定00.qzc")), 3);
}

QTEST_MAIN(TestRepeatCards)
#include "tst_repeatcards.moc"
