#pragma once

#include "seams/MenuClient.h"
#include "search/DocumentSearch.h"
#include "search/SearchHit.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <span>

class WindowShell;
class BoardWin;
class CardWin;
class PaneSeparator;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class TextFieldJP2;

// The find window: a search text, what to search (every document of the
// documents folder, its boards or its cards, or the document in front when
// the window opened), the hits in a board list and a card list, and the text
// of the selected hit with the search text selected. A double-click opens
// the document at the hit. There is at most one find window.
class FindWin : public QMainWindow, public MenuClient
{
public:
    // What the window asks of the application.
    struct Shell {
        std::function<void(qint32 listNumber)> checkDoc;  // its Window-menu entry is checked
        std::function<void(qint32 listNumber)> deleteDoc; // its Window-menu entry goes
        std::function<void(const QString &path, const QString &findText, qint32 start, qint32 length)> openBoard;
        // inHeading: the range lies in the find page's heading, not its body.
        std::function<void(const QString &path, qint32 initialPage, qint32 findPage, qint32 start, qint32 length,
                           bool inHeading)>
            openCard;
        std::function<void(BoardWin *, const QString &findText, qint32 start, qint32 length)> showInBoard;
        std::function<void(CardWin *, qint32 page, qint32 start, qint32 length, bool inHeading)> showInCard;
        // Whether a document's password was given (see App::passwordGiven).
        std::function<bool(const QString &path, const QString &password)> mayRead;
        // Runs work while the launch notice is up.
        std::function<void(QWidget *parent, const std::function<void()> &work)> whileLaunching;
    };
    static void setShell(Shell shell);
    // The shell of the running program: the application's document list,
    // its document opening and its launch notice.
    static Shell appShell(WindowShell &app);

    // The one find window, made with list number listNumber when none is open.
    static FindWin *open(qint32 listNumber);
    static FindWin *shown();
    ~FindWin() override;

    TextFieldJP2 *EditField1 = nullptr;
    QComboBox *PopupMenu1 = nullptr;
    QCheckBox *NoUseCard = nullptr;
    QCheckBox *BkupCard = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *PushButton2 = nullptr;
    QTreeWidget *ListBoxB = nullptr;
    QTreeWidget *ListBoxC = nullptr;
    QPlainTextEdit *EditField2 = nullptr;
    PaneSeparator *CanvasSep1 = nullptr;
    PaneSeparator *CanvasSep2 = nullptr;

    // The open document named by the target pop-up.
    QString pPath;
    QString pName;
    QString pKind2;
    qint32 pNo = 0;
    qint32 pWinNo = 0;
    qint32 pSt = 0;
    bool pEbl = false;
    QList<HitText> pCommentB;
    QList<HitText> pCommentC;

    void DoFind();
    void ShowNextText();
    void LaunchDocB();
    void LaunchDocC();

    void Event_EnableMenuItems() override;
    bool handleMenuAction(const QString &item) override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit FindWin(qint32 listNumber);
    void buildControls();
    QTreeWidget *makeList(const QStringList &headings, const QString &widths);
    void InitApp();
    void SetPopUp();
    void layoutAnchored();
    int height0() const;
    void fitUpperPanes();
    void fitLowerPanes();
    void ResizedSepLine();
    void SaveWinPos();
    void EditField1_TextChange(const QString &text);
    void clearResults();
    // The folder search; what the user should know of documents left out.
    QString findInFolder(const QString &target);
    void findInOpenDocument();
    static DocumentSearch::MayRead mayRead();
    bool ChkWinPresent();
    // The open document's window, found by its list number; none when closed.
    BoardWin *openBoardWindow() const;
    CardWin *openCardWindow() const;
    // Adds a row for each hit, the rows of each list in one go.
    void addHits(std::span<const SearchHit> hits);
    void ShowSelText(bool card);
    void selectInPreview(qint32 start, qint32 length);
    qint32 previewStart() const;
    qint32 previewLength() const;
    // Opens a current-format document while the launch notice is up.
    void launch(const std::function<void()> &open);

    bool m_searching = false;
    // The hits the last search found, listed or not.
    qint64 m_found = 0;
};
