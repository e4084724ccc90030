#pragma once

#include "board/BoardHost.h"
#include "board/grid/CalendarView.h"
#include "board/window/BoardLayout.h"
#include "controls/UndoBoardOwner.h"
#include "seams/MenuClient.h"
#include "windows/DocWin.h"
#include "windows/ToolTarget.h"

#include <QFont>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class BoardDB;
class CalendarGrid;
class CalendarCanvas;
class DaysWizard;
class DrawerFolder;
class HTMLDrawer;
class MemoPage;
class PicStyleEf;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTextDocument;
class QTextEdit;
class QTimer;
class QTreeWidget;
class SeparatorGhost;
class StyledText;
class TextAreaJP2Undo;
class ToolbarBoard;
class WalkProgress;
struct ToolButton;

// The window of a board document ("Record") and of the card-base window
// ("CardBase"): the calendar, list and three-pane views of its board, the
// toolbar, the separators of the three-pane view, the menu commands, saving
// and closing. The board itself lives in pBrd; the window reaches it only
// through its public operations and serves it through BoardHost.
class BoardWin : public DocWin,
                 public BoardHost,
                 public CalendarView,
                 public MenuClient,
                 public UndoBoardOwner
{
    Q_OBJECT

public:
    explicit BoardWin(QWidget *parent = nullptr);
    ~BoardWin() override;

    // ---- set by the opener before the set-up
    QString pWinStat;
    QString pIdxPath0;
    // The phrase list window's entry for a new phrase, installed by that window.
    static inline std::function<void(const QString &)> addToPhraseList;
    // Opens a new untitled card document dated on the almanac date.
    std::function<void()> GenWinCard;

    // ---- state
    std::unique_ptr<BoardDB> pBrd;
    qint32 pMode = 0;
    qint32 pYYt = 0, pMMt = 0, pDDt = 0;
    qint32 pYYm = 0, pMMm = 0;
    qint32 pMemoYY = 0, pMemoMM = 0, pMemoDD = 0;
    QString pMemoTag;
    qint32 pXc = 0, pYc = 0;
    qint32 pSepAy = 0, pSepAh = 0, pSepBx = 0, pSepBw = 0;
    qint32 pSepAYLimU = 0, pSepAYLimL = 0, pSepBXLimL = 0, pSepBXLimR = 0;
    bool pSepAflg = false, pSepBflg = false;
    qint32 pSepAdy = 0, pSepBdx = 0;
    qint32 pSepAYtmp = 0, pSepBXtmp = 0;
    bool pSepAMflg = false, pSepBMflg = false;
    bool pEF1Focus = false;
    bool pEF5Focus = false;
    bool pREwin = false;
    bool pER = false;
    bool pER2 = false;
    qint32 pErrCode = 0;
    qint32 pFindSelStart = 0, pFindSelLength = 0;
    qint32 pZoomSepBx = 0, pZoomSepAy = 0;
    QPointer<DaysWizard> pDw;
    QPointer<HTMLDrawer> pHdraw;
    bool pHdrawFlg = false;
    std::unique_ptr<DrawerFolder> pTempHTML;

    // ---- controls, named as the window's layout names them
    CalendarCanvas *Canvas1 = nullptr;
    CalendarCanvas *Canvas2 = nullptr;
    CalendarCanvas *Canvas3 = nullptr;
    SeparatorGhost *Canvas4 = nullptr;
    std::array<TextAreaJP2Undo *, 2> EditField1{}; // 0 plain, 1 styled in-cell editor
    QListWidget *ListBox1 = nullptr;
    PicStyleEf *EditField4 = nullptr;
    QTextEdit *EditField6 = nullptr;
    QComboBox *Year = nullptr;
    QComboBox *Month = nullptr;
    QComboBox *SelectItem = nullptr;
    QWidget *LittleArrows1 = nullptr;
    QTreeWidget *ItemList = nullptr;
    QPlainTextEdit *EditField2 = nullptr;
    QLabel *StaticText1 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QPushButton *BevelTag = nullptr;
    ToolbarBoard *ToolbarBoard1 = nullptr;
    TextAreaJP2Undo *TextArea5 = nullptr;
    QTextEdit *DmyField = nullptr;
    QTextEdit *TextArea1 = nullptr;
    QMenu *ContextualMenu1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;

    // ---- set-up
    void a_InitApp(const QString &findText, qint32 start, qint32 length);
    qint32 a_InitWinB();
    void a_InitWinC();
    QByteArray a_InitTextStyle();

    // ---- view modes and layout
    void a_SwitchPanel(qint32 view);
    void a_SetWinParts(qint32 view);
    void a_SetWinPartsAll(qint32 view, bool fresh);
    void a_SetWinPartsResize(qint32 mode, bool fresh);
    void a_SetDayTextPos();
    void a_MoveSepLine(qint32 x, qint32 y);
    void a_SetSeparatorOut();
    void a_WinZoom();

    // ---- toolbar
    void a_InitToolBar();
    void ToolbarBoard1_Action(const ToolButton &item);
    // The board preferences sheet; a save applies it to the board and redraws.
    void a_ShowPrefDlg();

    // ---- window events, in content coordinates
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseMove(int x, int y) override;
    void Event_Resized();
    void Event_Activate() override;
    bool Event_CancelClose() override;

    // ---- saving and closing
    void a_FileSave();
    bool a_CloseWinB();
    void a_CloseWinC();
    bool FileClose_Action();
    bool FileSave_Action();
    bool FileSaveAs_Action();

    // ---- menus
    void Event_EnableMenuItems() override;
    bool handleMenuAction(const QString &item) override;
    bool m_EnableSmsg() const;
    bool EditSelectAll_Action();
    bool OpAddmsg_Action();
    void ContextualMenu1_Action(const QString &row);

    // ---- help balloons
    // The help index of the control at (x, y): -1 for none, nullopt when the
    // balloon is to keep what it shows.
    std::optional<qint32> helpIndexAt(int x, int y) const;
    void a_GenPopExpl(int x, int y);

    // ---- records, day memo, find jump, notices
    void l1_InitListBox();
    // Refills the record list; out of sight, it is only marked for a refill.
    void l1_SetListItem();
    // Fills the record list now when an edit left it to be refilled.
    void ensureRecordList();
    bool l1_SetListDay();
    void l1_SetListSelect();
    void i_ShowItemAll(qint32 year, qint32 month, qint32 day);
    void i_ShowItem();
    void a_SelItemFromFind(const QString &text, qint32 start, qint32 length);
    void a_ShowMessage();
    void a_GenDiaryWizard();
    void a_PrintBDB();
    // The text a_PrintBDB prints: one entry per listed record.
    QString printedRecords() const;
    void a_PrintBDBimg();
    bool a_EditPasteFitStyle(bool doIt);

    // ---- HTML view of the day memo
    void d_ShowDrawer();
    void d_CloseDrawer();
    void d_RefreshDrower();
    void d_PutHTMLView(const QString &text);
    void d_OpenBrowser(const QString &text);
    void d_ContextMenu();
    void d_InsertText(const QString &text);
    QString d_LoadImage(qint32 kind);
    void d_ShowURLDlg();
    // Picture files dropped on the day memo become image tags there.
    void TextArea5_DropObject(const QStringList &paths);
    MemoPage memoPage() const;

    // ---- calendar
    CalendarGrid *grid() const { return m_grid.get(); }
    void c_InitCal();
    void c_DrawCal();
    // 1 previous month, 2 next month, 3 today, 4 Month pop-up, 5 Year pop-up.
    void c_RedrawCal(qint32 how);
    void c_RedrawCalArrow(qint32 direction);
    void c_InitCalCurrent();
    // Stores the in-cell editor's text and closes it, when it is open.
    void c_SetSchEditOut();

    // ---- calendar clicks and the in-cell editor
    // A press at (x, y) of the grid canvas; contextual for the context menu.
    void c_ClickCal(qint32 x, qint32 y, bool contextual = false);
    bool c_ClickCalRec(qint32 year, qint32 month, qint32 day) const;
    void c_SetSchEdit(qint32 x, qint32 y);
    void a_InitEditField1(bool inCell, bool recordWindow);
    void a_EditFieldMove();
    void c_ResizeEditWin();
    void a_SaveEditField();
    // True while the in-cell editor lies over a cell.
    bool cellEditorOpen() const;

    // ---- record edit window
    void a_GenEditWin();
    void a_ResetEditWin();
    void a_SetSchWinText(qint32 year, qint32 month, qint32 day, const QTextDocument &area);
    void a_EditWinMove();
    // The text areas the style palette and the phrase list act on, by view.
    ToolTarget toolTarget();

    // ---- record list, tags, card-base list and cards, styled text
    QString l1_SetListItemSep() const;
    void ItemList_Change();
    void i_SetPAlign(qint32 yearIndex, qint32 slot);
    void i_GenTagDlg();
    qint32 i_GenTagDlg2();
    void l2_InitListBox();
    void l2_InitList();
    void l2_ExpRow(qint32 row);
    void ItemList_DoubleClick();
    void c_SelectCard(qint32 x, qint32 y);
    void c_SelectCardOut();
    void ListBox1_DoubleClick();
    void c_PicupCard2(const QString &entry);
    void a_StyleWarning();
    void a_StyleWrnRemove();
    // Opens a card document at a page (App.GenWinCard with use today True);
    // installed by the shell.
    static inline std::function<void(const QString &path, qint32 page)> openCard;

    // ---- BoardHost
    QObject *window() override { return this; }
    bool isCardBase() const override;
    int viewMode() const override { return pMode; }
    void setModifiedMark(bool changed) override;
    void drawCalendar() override { c_DrawCal(); }
    void refreshRecordList() override { l1_SetListItem(); }
    void recordsRenumbered(const QList<qint32> &newIndex) override;
    void commitEditors() override { a_FileSave(); }
    void setSeparators(int y, int x) override;
    void setTitle(const QString &title) override { setWindowTitle(title); }
    void fileCreated(const QString &path) override;
    bool openElsewhere(const QString &path) override { return DocOpenElsewhere && DocOpenElsewhere(path); }
    bool userCancelled() override;

    // ---- CalendarView
    void setYearIndex(int index) override;
    void setMonthIndex(int index) override;
    void setScrollValue(int value) override;
    void beep() override;
    void closeCellEditor() override;
    void picturesChanged() override;
    void showDayMemo(qint32 year, qint32 month, qint32 day) override;
    void refreshAlmanac() override;

    // ---- UndoBoardOwner
    qint32 boardPref(int index) const override;
    QString boardPrefS(int index) const override;
    QTextEdit *scratchArea() const override;

protected:
    void setHoverPoint(int x, int y) override;
    bool surfacePressed(const QMouseEvent &press) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeControls();
    void makeTextControls();
    void makeNavigationControls();
    void bindHandlers();
    void applyLayout(qint32 mode);
    void placeControl(QWidget *control, const QRect &frame);
    void restoreFrame();
    void keepSeparatorsInWindow();
    void storeWindowSettings();
    void fillToolbar(const QList<QString> &names);
    QPixmap toolbarIcon(const QString &picture, const QString &mask) const;
    // Writes the board (a new file for an older-format board or when saveAs)
    // and its window settings; false when nothing was written.
    bool saveBoard(bool saveAs);
    void storeCellEditor();
    // text (lines ending in CR) in the board's record font and size.
    StyledText defaultStyled(const QString &text) const;
    void paintEdgeLines();
    void forgetDrawerFolder();
    // The window grows by the width the opened drawer took from the panes,
    // which were panesWidth wide, and gives it back when the drawer goes.
    void makeDrawerRoom(int panesWidth);
    void giveBackDrawerRoom();
    void bindHtmlView();
    TextAreaJP2Undo *cellEditor() const;
    void setCurrentDate(qint32 year, qint32 month, qint32 day);
    // The window's dates follow the grid after it moved.
    void takeGridDates();
    void composeGrid();
    QString dateText(qint32 year, qint32 month, qint32 day) const;
    QRect cellEditorFrame(qint32 col, qint32 row) const;
    // The field the calendar view's Edit commands act on: the record edit
    // window's while it holds a day of this board, else the in-cell editor.
    QTextEdit *calendarField() const;
    // The board's record font at the record text size.
    QFont recordFont() const;
    // The first day record of a date, 0 for none.
    qint32 firstRecord(qint32 year, qint32 month, qint32 day) const;
    // The tag an editor hands the record store with text of the day: the
    // record's own, or none when the text is empty (which deletes the record).
    QString editorTag(qint32 year, qint32 month, qint32 day, const QTextDocument &area) const;
    // Stores the text of an editor other than the day memo as the day's record.
    void storeEditorText(qint32 year, qint32 month, qint32 day, const QTextDocument &area);
    // Loads the day's record again into the record edit window when it
    // holds that day of this board.
    void refreshEditWin(qint32 year, qint32 month, qint32 day);
    // Loads the day's first record into an editor (styled or as plain text).
    void loadRecord(QTextEdit *editor, qint32 year, qint32 month, qint32 day, bool styled) const;
    // Shows the memo of the current date; true when its tag lies beyond the
    // tag list and is to be chosen again.
    bool showMemo();
    // Whether the day memo can be stored under its date (an empty memo
    // always can). Text or a tag for a date the board cannot hold is
    // reported and stays in the memo.
    bool memoStorable() const;
    // Shows a tag on the tag button and makes it the memo's tag.
    void showTag(const QString &tag);
    void refillListGuarded();
    void fillRecordList();
    bool recordListShown() const;
    void fillCardList(qint32 year, qint32 month, qint32 day);

    std::unique_ptr<CalendarGrid> m_grid;
    bool m_composing = false;
    bool m_gridComposed = false; // the grid's picture is composed for the next paint
    bool m_listStale = false; // the record list is to be refilled before it is shown or read
    QList<QRect> m_edgeLines;
    bool m_moved = false; // the pointer was dragged during the present press
    bool m_contextual = false; // the present press asks for the context menu
    int m_drawerRoom = 0;  // the width the window grew by for the drawer
    int m_drawerShift = 0; // how far the window moved right (negative: left) for it
    WalkProgress *m_walk = nullptr;
};
