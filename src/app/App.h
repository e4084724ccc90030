#pragma once

#include "reminders/ReminderItem.h"
#include "seams/MenuClient.h"
#include "seams/WindowShell.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class BinaryStream;
class BoardWin;
class CardWin;
class DocWindowFactory;
class OpeningWin;
class Reminder;
class QWidget;
class Window1;

// The application object: the start-up sequence, the application's menu
// commands, the Window-menu document list, the opening of documents with
// their password checks, and quitting. One instance for the whole run,
// reached through App::instance().
class App : public QObject, public MenuClient, public WindowShell
{
    Q_OBJECT

public:
    // The kinds of the entries of the Window-menu document list.
    enum DocEntryKind : qint32 { BoardEntry = 1, CardEntry = 2, FindEntry = 5, KeyFindEntry = 6, CardBaseEntry = 8 };
    // The single tool windows that the Window menu shows and closes.
    enum class ToolWin { Today, Anime, Style, Smsg, Navi };
    // The single windows that take an entry of the Window-menu document list.
    enum class ListedWin { Find, KeyFind };

    App();
    ~App() override;

    static App &instance();

    // The whole launch: the open event, the documents handed over at launch,
    // then the default window and its open event.
    void launch(const QStringList &documents);
    // Whether the program has ended (a refused start, a reminder-only start or
    // a quit that went through).
    bool ended() const { return m_ended; }
    int exitCode() const { return m_exitCode; }
    Window1 *defaultWindow() const { return m_window1.get(); }

    // Properties.
    bool pQuit = false;
    QList<ReminderItem> pCItem; // what the last reminder scan found
    qint32 pRmax = 0;
    // The event cards the last scan could not judge, dated after the card
    // years.
    qint64 pRpastCalendar = 0;
    qint32 pWcnt = 0;
    qint32 pWEcnt = 0;
    QPointer<OpeningWin> pOwin;

    // Events.
    void Event_Open();
    void Event_OpenDocument(const QString &path);
    // What a later start of the program handed over: its documents open, or,
    // when it named none, this copy comes to the front.
    void receiveHandOver(const QStringList &paths);
    void Event_EnableMenuItems() override;
    bool handleMenuAction(const QString &item) override;

    // Menu handlers.
    bool AppleAbout_Action();
    bool AppleHome_Action();
    bool DispPInfo_Action();
    bool DispWords_Action();
    bool DispReminder_Action();
    bool EditPref_Action();
    bool FilePageSetup_Action();
    bool OpFind_Action();
    bool OpFindKey_Action();
    bool FileNewBoard_Action();
    bool FileNewCard_Action();
    bool FileOpen_Action();
    bool FileQuit_Action();
    bool WinDoc_Action(qint32 index);
    bool WinNavi_Action();
    bool WinToday_Action();
    bool WinAnime_Action();
    bool WinStyle_Action();
    bool WinSmsg_Action();
    bool WinCbase_Action();
    bool WinBringAllFront_Action();
    bool HelpReadme_Action();
    bool HelpOpenBrowser_Action();

    // Start-up.
    void InitApp();
    void InitVal();
    // Tells what InitVal() found of the finished cards' journal: cards whose
    // documents are gone, or a journal it could not read; once.
    void TellGoneCards();
    void InitRscs();
    void InitHoldayName();
    void InitPref();
    void OpenPref();
    void GetOSinfo();
    void FindMyself();
    void GenSetupWizd();

    // Small windows of the application.
    void GenAboutPanel();
    void ShowPInfo();
    void GenWordsDlg();
    void GenMovieDlg();
    void ConnectHP();

    // Opening window and tool windows.
    void GenOpeningWin();
    void GenOpeningWinText(const QString &text);
    void GenOpeningWinClose();
    void ShowTodayWin();
    void ShowAnimeWin();
    void ShowStyleWin();
    void ShowSmsgWin();
    void ShowNaviWin();
    void ShowCardBaseWin();

    // Quit.
    void CloseApp();
    // Stores the open tool windows' frames in the preferences, then writes
    // the preference file.
    void SavePref();
    // Lays the open navigator, card-base window and assistant out again after
    // the preferences changed.
    void GenPrefDlgRefresh();
    // The preferences dialog: filled from the preferences, written back and
    // the dependent windows refreshed when the user saves.
    void GenPrefDlg();

    // Card housekeeping at start-up and quit.
    // The due copies of repeating cards in every card document below the
    // documents folder.
    void GenRepeatCard();
    // The due copies of one card document's repeating cards.
    void GenRepeatCard21(const QString &file, const std::function<bool()> &cancelled);
    // The reminders at start-up: shown only when there are any, and closed
    // by the timer when the preferences say so.
    void GenReminder();
    // The reminders on demand: the user is told when there are none.
    void ShowReminder();
    // The reminder scan of the documents folder into pCItem and pRmax; what
    // it could not read or judge is told once it has ended. False when the
    // scan was cancelled: nothing is listed then, and nothing told.
    bool GenReminder2();
    // The lines of the event items, then of the memo items.
    bool GenReminderSch(Reminder &window) const;
    void GenReminderMemo(Reminder &window, bool eventsWritten) const;
    void GenCardIndex();
    // Posts the transfer list to the diary board and saves it; false when
    // cards were listed and did not reach the board on disk.
    bool SetToRecord();
    bool SetToRecord2(const QString &board);
    // Puts the card documents whose cards are all in the diary board into
    // the trash or the unused folder, as the preferences say.
    void MoveCard(const QStringList &documents);

    // The quit that follows the quit command: every window is asked to close;
    // one that refuses cancels the quit.
    void quitAfterCommand();

    // Window-menu document list.
    void MenuAddDoc(const QString &caption, qint32 kind);
    void MenuCheckDoc(qint32 n) override;
    void MenuDelDoc(qint32 n) override;
    // A listed window was renamed (a save gave it its file's name).
    void MenuRenameDoc(qint32 n, const QString &caption) override;
    qint32 ChkWinBOpen(const QString &path) const override;
    qint32 ChkWinCOpen(const QString &path) const override;
    // True when a listed board or card window other than window shows the
    // document at path.
    bool openElsewhere(const QString &path, const QWidget *window) const override;

    // Opening documents.
    void GenWinBoard(const QString &path, const QString &findText, qint32 start, qint32 length) override;
    // inHeading: the found range lies in the find page's heading, not its body.
    void GenWinCard(const QString &path, bool useToday, qint32 initialPage, qint32 findPage, qint32 start,
                    qint32 length, bool inHeading = false) override;
    void GenWinOpen();

    // Password checks: -1 refused, 0 no password, 1 accepted.
    void GenPassDlg();
    bool DocPassChk(const QString &password);
    // Asks for password, three tries; the word typed at the try that matched.
    std::optional<QString> typedPassword(const QString &password);
    qint32 GenWinBPass(const QString &path);
    qint32 GenWinCPass(const QString &path);
    qint32 GenWinBPassOld(const QString &path);
    qint32 GenWinCPassOld(const QString &path);
    // Whether the document at path, protected by password ("no" for none,
    // else its verifier), may be read without asking: it has none, it shares
    // the application's password, or the user gave it in this run.
    bool passwordGiven(const QString &path, const QString &password) const override;

    // Connections to the windows of other subsystems (not owned).
    void setDocWindowFactory(DocWindowFactory *factory) { m_docWindows = factory; }
    DocWindowFactory *docWindowFactory() const override { return m_docWindows; }
    // make returns the tool window's one instance, making it when needed.
    // The navigator and the phrase list window keep their toolbar as a child
    // named "ToolbarNavi1" / "ToolbarSmsg1"; the navigator's document list
    // "FolderList" gives its column widths as its property "columnWidths".
    // After a preferences change the navigator's invokable InitApp and the
    // assistant's invokable InitWin are run.
    void setToolWindow(ToolWin which, std::function<QWidget *()> make);
    // make returns the window's one instance, made when needed, and gives it
    // the list number it is handed.
    void setListedWindow(ListedWin which, std::function<QWidget *(qint32 listNumber)> make);
    // The current frame of a tool window, made when it does not exist; an
    // empty frame when no such window is registered.
    QRect toolWindowFrame(ToolWin which) const;
    // How the state of the Option key (Alt) is read; tests replace it.
    void setOptionKeyProbe(std::function<bool()> probe) { m_optionKey = std::move(probe); }
    bool optionKeyDown() const { return m_optionKey(); }
    // The pause of the opening window after its status line is cleared, in
    // ticks; the pause lasts until more than this many ticks have passed.
    void setOpeningPause(qint64 ticks) { m_openingPause = ticks; }

private:
    // Fills a reminder window from pCItem and runs it; closeAfterMs < 0 keeps it
    // until the user closes it.
    void showReminderWindow(qint32 closeAfterMs);
    // The caption of the document list's only entry while no window is listed.
    static inline const QString kNoDocuments = QStringLiteral("＜なし＞");

    static inline const QString kDocListFull =
        QStringLiteral("ウインドウの一覧がいっぱいのため、新しいウインドウを開けません。"
                       "開いているウインドウをすべて閉じてから、もう一度お試し下さい。");

    void quitProgram(int code);
    // Whether the program has ended or a quit waits for the walks: the
    // start-up and what a walk leads to stop.
    bool stopping() const { return m_ended || m_quitWaiting; }
    // True, after telling the user, when the document list has no number
    // left for one more window.
    bool docListRefuses();
    // The index of the listed window of kind whose document is path; -1 when
    // none shows it.
    template <typename Window>
    qint32 listedWindowOf(qint32 kind, const QList<Window *> &windows, const QString &path) const;
    void openHandedOver(const QString &path, qint32 kind);
    void toggleToolWin(ToolWin which);
    void showListedWin(ListedWin which);
    QWidget *shownToolWin(ToolWin which) const;
    // The open tool window's left and top, or its whole frame, into the
    // preferences from leftIndex on.
    void storePlace(ToolWin which, int leftIndex) const;
    // The frames of the open tool windows into the preferences (memory only).
    void storeToolFrames();
    void storeFrame(const QWidget *window, int leftIndex, const char *toolbar) const;
    bool closeWindows();
    void bringToFront(QWidget *window);
    // Raises every open window of the program and activates one of them.
    void comeToFront();
    // The password check of the document at path, from its header (nothing
    // when it could not be read, which has been told).
    qint32 checkDocument(const QString &path, const std::optional<BinaryStream> &header, const QString &kind,
                         const QString &suffix);

    std::unique_ptr<Window1> m_window1;
    DocWindowFactory *m_docWindows = nullptr;
    QHash<int, std::function<QWidget *()>> m_toolWindows;
    QHash<int, QPointer<QWidget>> m_toolWindowShown;
    QHash<int, std::function<QWidget *(qint32)>> m_listedWindows;
    QHash<int, QPointer<QWidget>> m_listedShown;
    // The documents whose password the user gave in this run.
    QSet<QString> m_passwordsGiven;
    std::function<bool()> m_optionKey;
    qint64 m_openingPause = 180;
    bool m_ended = false;
    // A quit that came during a walk waits for the walks to return.
    bool m_quitWaiting = false;
    int m_exitCode = 0;
    // What the start is to tell of finished cards whose documents are gone.
    QString m_goneCards;
    // The entries of the transfer list that the quit's posting left out.
    QList<qint32> m_cardsNotPosted;
};
