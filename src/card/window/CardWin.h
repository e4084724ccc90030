#pragma once

#include "card/CardEditorValues.h"
#include "card/CardHost.h"
#include "controls/UndoCardOwner.h"
#include "seams/MenuClient.h"
#include "windows/DocWin.h"
#include "windows/ToolTarget.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

class BoardDB;
class CardDB;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class SeparatorGhost;
class TextAreaJP2Undo;
class TextFieldJP2;
class ToolbarBoard;
struct ToolButton;

// The window of a card document: the page list above an editor that shows
// one card page at a time, the splitter between them, the toolbar, saving
// and closing. The document lives in pCrd; the window reaches it through its
// public operations and serves it through CardHost.
class CardWin : public DocWin, public CardHost, public MenuClient, public UndoCardOwner
{
    Q_OBJECT

public:
    explicit CardWin(QWidget *parent = nullptr);
    ~CardWin() override;

    // ---- set by the opener before the set-up
    QString pPath0;
    qint32 pInitPage0 = -1;
    qint32 pYY = 0, pMM = 0, pDD = 0;

    // ---- state
    std::unique_ptr<CardDB> pCrd;
    bool pEbl = false;
    qint32 pKind = 0;
    QString pLpath, pLpathInit;
    QString pLaunch, pLaunchInit;
    QByteArray pStyleInit;
    qint32 pX = 0, pY = 0;
    qint32 pSepDy = 0, pSepH = 0, pSepY = 0, pSepYtmp = 0, pSepYLimU = 0, pSepYLimL = 0;
    bool pSepMflg = false, pSepFlg = false;
    qint32 pCrtIdx = -1;
    bool pEblLB = false;
    bool pTFFocus = false;

    // ---- controls, named as the window's layout names them
    QTreeWidget *PageList = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QComboBox *PopKind = nullptr;
    QPushButton *SetRecord = nullptr;
    QPushButton *Keyword = nullptr;
    QComboBox *Year = nullptr;
    QComboBox *Month = nullptr;
    QComboBox *Day = nullptr;
    QComboBox *DoW = nullptr;
    QCheckBox *FinCheck = nullptr;
    QToolButton *DisclosureTriangle1 = nullptr;
    QLabel *StaticText3 = nullptr;
    QComboBox *PopInterval = nullptr;
    QCheckBox *ShiftCheck = nullptr;
    QLineEdit *ShiftDay = nullptr;
    QLabel *StaticText5 = nullptr;
    QCheckBox *PreWCheck = nullptr;
    QLineEdit *PreWDay = nullptr;
    QLabel *StaticText4 = nullptr;
    QComboBox *PopCatgy = nullptr;
    QCheckBox *ChkReminder = nullptr;
    QPushButton *LinkBtn = nullptr;
    QPushButton *LinkAction = nullptr;
    QCheckBox *ChkLink = nullptr;
    TextFieldJP2 *HeadField = nullptr;
    QLabel *StaticText6 = nullptr;
    std::array<TextAreaJP2Undo *, 2> TextArea1{}; // 0 plain, 1 styled body
    QCheckBox *PauseCheck = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *CreDate = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *ModDate = nullptr;
    SeparatorGhost *Canvas1 = nullptr;
    ToolbarBoard *ToolbarCard1 = nullptr;
    QTextEdit *DmyField = nullptr;

    // ---- opening
    // With a find page of 0 or more, the range start, length is then selected
    // on that page, in its heading when inHeading, else in its body.
    void InitApp(qint32 findPage, qint32 start, qint32 length, bool inHeading = false);
    void SelItemFromFind(qint32 page, qint32 start, qint32 length, bool inHeading = false);
    void NewControl();

    // ---- the editor and its page
    // The body area in use, chosen by the document's styled-bodies setting.
    TextAreaJP2Undo *bodyArea() const;
    // The body area in use, as the style palette and the phrase list act on it.
    ToolTarget toolTarget();
    void SetControl(qint32 page);
    // The editor's values as the controls hold them now.
    CardEditorValues editorValues() const;
    bool SetDictionaryComp(qint32 page) const;
    bool SetDictionaryChg(qint32 page, bool ask);
    void SetDictionary(qint32 page);
    void SetKindBtn(qint32 kind);
    void ChkLastDay();
    void SetBtnStat(bool enable);
    void EditFieldMove();
    void InitTFstyle();
    void InitKeyMenu(const QStringList &keywords = {});
    // The card's keywords as the keyword button's rows hold them.
    QStringList keywords() const;
    void InitLinkAction();
    void InitSetRecord(qint32 kind);
    // The panel below the list: 0 the editor, 1 the hint.
    int panelPage() const { return m_panel; }

    // ---- keywords
    // Opens the keyword window at a keyword; set by the subsystem that has
    // one. Keyword rows are disabled while it is unset.
    static inline std::function<void(const QString &)> openKeywordWindow;
    void Keyword_Action(int row);
    void GenKeyAdd(const QString &keyword);
    void GenKeyNew();
    void GenKeyList();
    void GenKeyEdit();

    // ---- the send button
    // The open board window's document for a board file; with open, the
    // board is opened in a window first when none shows it. Set by the
    // opener; nullptr when the board is not (or could not be) opened.
    std::function<BoardDB *(const QString &board, bool open)> boardForPosting;
    void SetRecord_Action(int row);
    void SelectRecord();
    void AddRecord();
    void GenRecEdit();
    void SelectRegRecord(qint32 index);
    void SetToRecord(const QString &board);
    bool SetToRecord2(const QString &board, qint32 year, qint32 month, qint32 day, const QString &heading);
    void SetToIpod();
    void SetToIpod2(const QString &file, qint32 page);

    // ---- links
    // Starts a program with an argument list; tests replace it. Unset, the
    // program is started detached.
    static inline std::function<bool(const QString &program, const QStringList &arguments)> startProgram;
    void LinkSet();
    void LinkActionSet(qint32 row);
    bool LaunchByFinder(const QString &file, const QString &program);

    // ---- printing, phrases
    // Appends a phrase to the phrase list window; set by the program.
    static inline std::function<void(const QString &)> addToPhraseList;
    void PrintCard();
    bool OpAddmsg_Action();

    // ---- the page list
    void PageMove(qint32 row);
    void PageNew();
    void DeleteItem();
    void SetListItemNew(qint32 page);
    void SetListItemRef(qint32 row);
    void SetListItemCom(qint32 row, qint32 page);
    void ResetListItem();
    // The page index a row shows, -1 for no row.
    qint32 pageOfRow(qint32 row) const;
    qint32 rowOfPage(qint32 page) const;
    qint32 selectedRow() const;
    void selectRow(qint32 row);
    bool PageList_KeyDown(int key);
    void PageList_HeaderPressed(int column);
    bool PageList_MouseDown(int x, int y);
    // The user dropped dragged rows: the order numbers follow the new rows.
    void PageList_DragReorderRows();

    // ---- saving and closing
    void SaveFile();
    void SavePage();
    bool FileSaveAs_Action();
    bool Event_CancelClose() override;
    bool CloseApp();
    void Event_EnableMenuItems() override;
    bool handleMenuAction(const QString &item) override;
    bool EditSelectAll_Action();

    // ---- layout, splitter, zoom
    void SetWinParts(qint32 kind);
    void ResizeDayInfo(bool expanded);
    void ResizeParts();
    void InitWinPos();
    void MoveSepLine(int y);
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseMove(int x, int y) override;
    void WinZoom();

    // ---- toolbar
    void InitToolBar();
    void ToolbarCard1_Action(const ToolButton &item);

    // ---- help balloons
    qint32 helpIndexAt(int x, int y) const;
    void GenPopExpl(int x, int y);

    // ---- styled and plain bodies
    void StyleWarning();
    void StyleWrnRemove();
    void ShowPrefDlgStyle(qint32 oldStyled);
    // The document's settings dialog.
    void ShowPrefDlg();
    bool EPFitStyle(bool doPaste);

    // ---- CardHost
    QObject *window() override { return this; }
    void setModifiedMark(bool changed) override;
    QList<qint32> pageRows() override;
    void restoreUserOrder() override;
    bool dateDetailsOpen() const override;
    void setTitle(const QString &title) override { setWindowTitle(title); }
    void fileCreated(const QString &path) override;
    bool openElsewhere(const QString &path) override { return DocOpenElsewhere && DocOpenElsewhere(path); }

    // ---- UndoCardOwner
    qint32 cardPref(int index) const override;
    QTextEdit *scratchArea() const override { return DmyField; }

protected:
    void setHoverPoint(int x, int y) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectInHeading(qint32 start, qint32 length);
    void selectInBody(qint32 start, qint32 length);
    void makeControls();
    void makeEditorControls();
    void bindHandlers();
    void InitVal();
    bool InitClass();
    void InitControl();
    void InitListItem();
    void showPanel(int page);
    void applyLayout();
    void placeList();
    void Day_Change();
    void PopInterval_Change();
    void ShiftCheck_Action(bool ticked);
    void PreWCheck_Action(bool ticked);
    void PageList_Change();
    void showBody(const CardEditorValues &values);
    void commitShown(bool ask);
    // Adds text as a keyword in its stored form; an empty one is refused
    // with a message.
    bool addKeyword(const QString &text);
    // The send menu for a card kind, with the player's row or without.
    void buildSendMenu(qint32 kind, bool player);
    // The row "…で開く" of the open-with program, when there is one.
    void addLaunchRow();
    void openWithChosenProgram();
    // True when the card's own program may be started: chosen in this run,
    // or confirmed by the user now.
    bool confirmStoredProgram();
    // The linked file is opened by the desktop: one it would run (a program
    // or a launcher) is started only when the user agrees.
    bool confirmLinkedProgram();
    bool bodyHasSelection() const;
    // False, after telling the user, when the heading is empty.
    bool headingPresent();
    QTreeWidgetItem *newRow(qint32 page);
    // Whether any page's body holds styles; the walk stops at the first.
    bool holdsStyledBody();
    QPixmap toolbarIcon(const QString &picture, const QString &mask, int firstRow, int rows) const;
    QString title() const { return documentTitle(); }

    QList<QWidget *> m_editorPage;
    int m_panel = 0;
    bool m_dragged = false;   // a drag step came since the press
    CardEditorValues m_shown; // the page as the editor showed it
    bool m_sendsToPlayer = false; // the send menu ends with the player's row
};
