// Quitting: the quit-time work, the preference file with the tool windows'
// frames, and the card housekeeping of start-up and quit.
#include "app/App.h"

#include "app/Window1.h"
#include "board/BoardDB.h"
#include "card/CardDB.h"
#include "card/CardDisposal.h"
#include "card/CardTransferJournal.h"
#include "platform/HoldingUi.h"
#include "platform/Ui.h"
#include "platform/WalkProgress.h"
#include "reminders/RepeatCardCheck.h"
#include "seams/DocWindowFactory.h"
#include "search/KeywordIndexRun.h"
#include "services/ColorTables.h"
#include "services/PrefFile.h"
#include "shared/DocNotices.h"
#include "shared/DocumentTrash.h"
#include "shared/FolderWalk.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsPath.h"
#include "windows/DocWin.h"

#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>

using namespace Globals;

namespace {

// The band of the navigator's and the phrase list window's toolbar, kept in
// their stored frames.
constexpr int kToolbarBand = 40;

qint32 transferCount()
{
    return gCtoB.value(0).toInt();
}

QString documentsFolder()
{
    return gPrefS.value(19);
}

// The unused folder when it is set and exists; empty otherwise.
QString unusedFolder()
{
    const QString folder = QDir(documentsFolder()).filePath(gPrefS.value(16));
    const bool usable = !documentsFolder().isEmpty() && !gPrefS.value(16).isEmpty() && QFileInfo(folder).isDir();
    return usable ? folder : QString();
}

// The card documents of the transfer list that are still there, each once,
// in the list's order, but for those of the entries held back.
QStringList listedCardDocuments(const QList<qint32> &heldBack)
{
    QStringList held;
    for (const qint32 k : heldBack)
        held << gCtoB.value(5 * k + 5);
    QStringList paths;
    for (qint32 k = 0; k < transferCount(); ++k) {
        const QString path = gCtoB.value(5 * k + 5);
        if (!path.isEmpty() && !paths.contains(path) && !held.contains(path) && QFileInfo(path).isFile())
            paths << path;
    }
    return paths;
}

// The entries' dates and headings, one a line.
QString describedCards(const QList<qint32> &entries)
{
    QStringList lines;
    for (const qint32 k : entries) {
        lines << QStringLiteral("%1年%2月%3日「%4」")
                     .arg(gCtoB.value(5 * k + 1), gCtoB.value(5 * k + 2), gCtoB.value(5 * k + 3), gCtoB.value(5 * k + 4));
    }
    return lines.join(QLatin1Char('\n'));
}

const QString kCardsNotPosted =
    QStringLiteral("完了したカードをボードに記録できなかったため、それらのカード書類は削除・移動せずにそのまま残しました。");
const QString kPostingOff =
    QStringLiteral("完了したカードをボードに記録しない設定のため、それらのカード書類は削除・移動せずにそのまま残しました。");
const QString kCardsKept =
    QStringLiteral("次のカード書類を片付けられなかったため、そのまま残しました。\n「%1」");
const QString kCardUnread =
    QStringLiteral("カード書類「%1」を読み込めなかったため、完了したカードがボードに記録済みか確かめられず、"
                   "削除・移動せずにそのまま残しました。");
const QString kJournalKept =
    QStringLiteral("完了したカードの転記リスト「%1」を削除できませんでした。"
                   "そこに残ったカードがボードに二度記録されることはありません。");
const QString kJournalNotRewritten =
    QStringLiteral("完了したカードの転記リスト「%1」を書き換えられませんでした。"
                   "ボードに記録したカードが二度記録されることはありません。");
const QString kDocumentsStay =
    QStringLiteral("ボードに記録したカードのカード書類は、次の終了時まで削除・移動せずに残します。");
const QString kCardsRefused =
    QStringLiteral("次の完了したカードは、ボードの記録がいっぱいか日付がボードの範囲外のため、ボードに記録できませんでした。"
                   "これらは転記リストに残し、そのカード書類も削除・移動せずに残しました。\n%1");
const QString kFolderUnopened =
    QStringLiteral("書類フォルダ「%1」を開けなかったため、期日の来た繰り返しカードを追加できませんでした。"
                   "フォルダが見つからないか、読み込みが許可されていません。");

} // namespace

void App::CloseApp()
{
    const bool posting = gPref.value(27) == 1;
    m_cardsNotPosted.clear();
    const bool posted = !posting || SetToRecord();
    if (posted && !m_cardsNotPosted.isEmpty())
        Ui::get().messageBox(kCardsRefused.arg(describedCards(m_cardsNotPosted)));
    // A card document goes only once its cards are in the diary board on
    // disk; otherwise it would take them with it.
    QStringList disposed;
    if (gPref.value(25) > 0 && transferCount() > 0) {
        if (posting && posted)
            disposed = listedCardDocuments(m_cardsNotPosted);
        else
            Ui::get().messageBox(posting ? kCardsNotPosted : kPostingOff);
    }
    // Posted cards leave the list at once, so that a quit cancelled later
    // posts nothing twice; cards not posted stay, in the journal too, for
    // the next quit. They leave the journal before their documents go: a
    // run that ends while the documents go (the trash may ask first) leaves
    // no entry naming a document that went. Documents whose posted cards
    // are still in the journal stay, for the next quit to take.
    if (posted && !CardTransferJournal::keepOnly(m_cardsNotPosted)) {
        Ui::get().messageBox((m_cardsNotPosted.isEmpty() ? kJournalKept : kJournalNotRewritten)
                                 .arg(QFileInfo(CardTransferJournal::path()).fileName())
                             + (disposed.isEmpty() ? QString() : kDocumentsStay));
        disposed.clear();
    }
    if (!disposed.isEmpty())
        MoveCard(disposed);
    SavePref();
    ColorTables::SaveClrTxt();
    if (gPref.value(24) == 2)
        GenCardIndex();
}

bool App::closeWindows()
{
    // The document windows are asked first: one that refuses (キャンセル at
    // its save question) cancels the quit while every other window is still
    // as it was.
    QList<QPointer<QWidget>> documents;
    QList<QPointer<QWidget>> others;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != m_window1.get() && window->isVisible())
            (qobject_cast<DocWin *>(window) ? documents : others) << window;
    }
    const auto closed = [](const QList<QPointer<QWidget>> &windows) {
        return std::all_of(windows.begin(), windows.end(), [](QWidget *window) { return !window || window->close(); });
    };
    return closed(documents) && closed(others);
}

void App::quitAfterCommand()
{
    if (closeWindows())
        quitProgram(0);
}

QWidget *App::shownToolWin(ToolWin which) const
{
    QWidget *window = m_toolWindowShown.value(int(which));
    return window && window->isVisible() ? window : nullptr;
}

void App::storePlace(ToolWin which, int leftIndex) const
{
    if (const QWidget *window = shownToolWin(which)) {
        gPref[leftIndex] = window->geometry().left();
        gPref[leftIndex + 1] = window->geometry().top();
    }
}

void App::storeFrame(const QWidget *window, int leftIndex, const char *toolbar) const
{
    // The stored frame takes in the band of the toolbar while it is shown.
    const QWidget *bar = window->findChild<QWidget *>(QLatin1String(toolbar));
    const int band = bar && bar->isVisible() ? kToolbarBand : 0;
    const QRect frame = window->geometry();
    gPref[leftIndex] = frame.left();
    gPref[leftIndex + 1] = frame.top() - band;
    gPref[leftIndex + 2] = frame.width();
    gPref[leftIndex + 3] = frame.height() + band;
}

void App::SavePref()
{
    storeToolFrames();
    if (!PrefFile::SavePrefContent())
        Ui::get().messageBox(QStringLiteral("初期設定ファイル「%1」を保存できませんでした。"
                                            "設定の変更は次の起動には引き継がれません。")
                                 .arg(PrefFile::fileName()));
}

void App::storeToolFrames()
{
    if (const QWidget *navigator = shownToolWin(ToolWin::Navi)) {
        storeFrame(navigator, 41, "ToolbarNavi1");
        if (const QWidget *list = navigator->findChild<QWidget *>(QStringLiteral("FolderList"))) {
            const QVariant widths = list->property("columnWidths");
            if (widths.isValid())
                gPrefS[8] = widths.toString();
        }
    }
    if (const QWidget *phrases = shownToolWin(ToolWin::Smsg))
        storeFrame(phrases, 69, "ToolbarSmsg1");
    storePlace(ToolWin::Today, 45);
    storePlace(ToolWin::Anime, 47);
    storePlace(ToolWin::Style, 49);
}

void App::GenPrefDlgRefresh()
{
    if (gNstat) {
        if (QWidget *navigator = shownToolWin(ToolWin::Navi))
            QMetaObject::invokeMethod(navigator, "InitApp");
    }
    if (gBstat && gBwin && m_docWindows)
        m_docWindows->a_InitWinC(gBwin);
    if (gAstat) {
        if (QWidget *assistant = shownToolWin(ToolWin::Anime))
            QMetaObject::invokeMethod(assistant, "InitWin");
    }
}

// ------------------------------------------------------------ card housekeeping

void App::GenRepeatCard()
{
    if (documentsFolder().isEmpty())
        return;
    // What the documents have to say (the folder that cannot be opened, the
    // calendar's end, a document that cannot be read or written, copies
    // left for the next start) waits until the progress has closed.
    HoldingUi held;
    {
        // The listing of a large folder is long work too: the progress
        // stands from its start.
        WalkProgress progress(nullptr);
        progress.setLabel(QStringLiteral("繰り返しカードを確認しています…"));
        const auto cancelled = [&progress] { return progress.step(); };
        FolderWalk walk = FolderWalk::cardDocuments(cancelled);
        const QStringList files = walk.files(FolderWalk::isCardDocument);
        if (walk.folderUnopened())
            Ui::get().messageBox(kFolderUnopened.arg(QDir::toNativeSeparators(QDir::cleanPath(documentsFolder()))));
        // Each document is looked at on a worker thread; only one with a
        // repeat that has come due (or that the look left to the full
        // reading) is opened for writing, here.
        walk.visitRead<RepeatCardCheck::Verdict>(
            files, [files](qsizetype i) { return RepeatCardCheck::of(files.at(i)); },
            [&](const QString &file, RepeatCardCheck::Verdict verdict) {
                if (verdict == RepeatCardCheck::Verdict::NotDue)
                    return;
                progress.setLabel(QStringLiteral("繰り返しカードを確認しています…\n") + QFileInfo(file).fileName());
                GenRepeatCard21(file, cancelled);
            });
    }
    held.showHeld();
}

void App::GenRepeatCard21(const QString &file, const std::function<bool()> &cancelled)
{
    CardDB card;
    card.GenRepeatCard(file, cancelled);
}

void App::GenCardIndex()
{
    KeywordIndexRun::run(nullptr);
}

bool App::SetToRecord()
{
    if (transferCount() <= 0)
        return true;
    const QString relative = gPrefS.value(15);
    if (relative.isEmpty() || documentsFolder().isEmpty())
        return false;
    const QString board = QFileInfo(QDir(documentsFolder()).filePath(relative)).absoluteFilePath();
    if (!QFileInfo(board).isFile())
        return false;
    if (ChkWinBOpen(board) < 0)
        GenWinBoard(board, QString(), 0, 0);
    return SetToRecord2(board);
}

bool App::SetToRecord2(const QString &board)
{
    const qint32 open = ChkWinBOpen(board);
    BoardWin *window = open >= 0 ? gIwin.value(open) : nullptr;
    BoardDB *document = window && m_docWindows ? m_docWindows->pBrd(window) : nullptr;
    if (!document)
        return false;
    m_cardsNotPosted = document->AddRDBcardQuit(CardTransferJournal::postingIds());
    // Saved at once: the card documents may be deleted right after this, and
    // their cards must be in the board on disk by then.
    return document->SaveBDB(QString(), false);
}

void App::MoveCard(const QStringList &documents)
{
    if (documents.isEmpty())
        return;
    const bool move = gPref.value(25) == 2;
    const QString unused = unusedFolder();
    if (move && unused.isEmpty()) {
        gCautionDlg1(nullptr, gDialog.value(29));
        return;
    }
    QStringList kept;
    for (const QString &path : documents) {
        // A document that still holds cards the board has not got stays.
        QString cause;
        const std::optional<bool> posted = CardDisposal::allPagesPosted(path, &cause);
        if (!posted)
            Ui::get().messageBox(DocNotices::failed(kCardUnread, path, cause));
        if (!posted.value_or(false))
            continue;
        // A document the trash cannot take stays, after the user was asked
        // or told why.
        if (!move)
            DocumentTrash::discard(nullptr, path, documentsFolder());
        else if (!CardDisposal::moveInto(path, unused))
            kept << QFileInfo(path).fileName();
    }
    if (!kept.isEmpty())
        Ui::get().messageBox(kCardsKept.arg(kept.join(QStringLiteral("」「"))));
}
