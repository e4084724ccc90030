#pragma once

#include <QDialog>
#include <QRect>

#include <optional>

class PathPopUp;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The application preferences dialog: a source list of nine pages on the
// left, the pages on the right, "キャンセル" and "保存" below. It keeps no
// settings logic of its own: its caller fills the controls from the
// preferences, runs it and, when pReturn is true, reads them back. Only the
// debug button changes a preference at once.
class PrefDlg : public QDialog
{
    Q_OBJECT

public:
    // The pages, as values of the page panel.
    enum Page { Startup, Documents, Boards, ImagePrint, Cards, Assistant, Other, Password, UserInfo, PageCount };

    explicit PrefDlg(QWidget *parent = nullptr);

    bool pReturn = false;
    QString pPasswd;   // the application password being edited (a verifier, or empty)
    QString pWord;     // the word of pPasswd, when it was set in this dialog
    QString pSpath;    // the diary board, below the documents folder
    QString pRpath;    // the documents folder, absolute, ending in "/"
    QString pNpath;    // the unused folder, below the documents folder, ending in "/"
    QString pExplName; // the explanation option file chosen; empty until one is chosen
    QString pDpath;    // the default board, below the documents folder
    QString pBpath;    // the backup folder, below the documents folder, ending in "/"
    bool pExpand1 = false;

    // Window-level handlers.
    void Save_Action();
    void Cancel_Action();
    void ListBox1_CollapseRow(QTreeWidgetItem *row);
    void ListBox1_Change();
    void ListBox1_ExpandRow(QTreeWidgetItem *row);
    void ListBox1_Open();
    void DebugBtn_Action();

    // Page 1 and 2.
    void ReminderShow_Action();
    void ReminderOff_Action();
    void RemInterval_ValueChanged();
    void SetFolder_Action();
    void SetFolderNU_Action();
    void SetFolderBk_Action();

    // Page 3.
    void CheckBoard_Action();
    void ChkFinBoard_Action();
    void SetBoard_Action();
    void SetBoardClr_Action();
    void SetFinBoard_Action();
    void SetFinBoardClr_Action();

    // Pages 6, 7 and 8.
    void PopExplOn_Action();
    void InfoAround_Action();
    void PopExpl_Change();
    void SetPWord_Action();

    // The check of "保存": a ticked board box needs its board, every number
    // field a number in its range, a given birth date a real day.
    bool ChkPaths();
    bool ChkNumbers();

    // The list of explanation option files of the data folder.
    void SetExplInfo();
    static bool SetExplInfo2(bool isFile, const QString &name);
    static bool SetExplInfo3(const QString &file);

    // The paths and their pop-ups.
    void SetDocPopUp1(const QString &path);
    void SetDocPopUp2(const QString &path);
    void SetDocPopUp3(const QString &path);
    void SetDocPopUp4(const QString &path);
    void SetDocPopUp5(const QString &path);

    // Applies every enabling rule to the current ticks: the caller runs it
    // once the controls are filled, so that a box filled unticked also
    // disables what depends on it.
    void EnableControls();
    // PwdStat and UsePKey's enabling for the password in pPasswd.
    void ShowPasswordState();

    // The page shown (a value of PagePanel1) and the source list's rows.
    int currentPage() const;
    QTreeWidget *ListBox1;
    QPushButton *Cancel;
    QPushButton *Save;
    QPushButton *DebugBtn;

protected:
    void reject() override { Cancel_Action(); }

private:
    void buildStartupPage(QWidget *page);
    void buildDocumentsPage(QWidget *page);
    void buildBoardsPage(QWidget *page);
    void buildImagePrintPage(QWidget *page);
    void buildCardsPage(QWidget *page);
    void buildAssistantPage(QWidget *page);
    void buildOtherPage(QWidget *page);
    void buildPasswordPage(QWidget *page);
    void buildUserInfoPage(QWidget *page);

    // Controls placed by their frame in window coordinates.
    template <typename Widget>
    Widget *place(Widget *widget, QWidget *parent, const char *name, const QRect &frame);
    QCheckBox *box(QWidget *parent, const char *name, const QString &caption, const QRect &frame);
    QRadioButton *radio(QWidget *parent, const char *name, const QString &caption, const QRect &frame);
    QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &frame);
    QGroupBox *group(QWidget *parent, const char *name, const QString &caption, const QRect &frame);
    QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &frame);
    PathPopUp *pathPopUp(QWidget *parent, const char *name, const QRect &frame);
    QComboBox *numberPopUp(QWidget *parent, const char *name, int last, const QRect &frame);
    QLineEdit *field(QWidget *parent, const char *name, const QRect &frame);

    // The row of the source list that shows page, and the page of a row.
    int rowOfPage(int page) const;
    int pageOfRow(int row) const;
    // Shows the page that holds widget and puts the focus on it.
    void showControl(QWidget *widget);
    // The reminder labels drawn as usable (black) or not (grey).
    void paintReminderLabels(bool usable);
    // A folder chosen below the documents folder, as the documents-relative
    // folder path; nullopt (after telling the user) when the user cancelled,
    // no documents folder is set or the folder lies outside it.
    std::optional<QString> chooseFolderBelow(const QString &prompt);
    std::optional<QString> chooseBoardBelow();
    // The path of chosen below the documents folder, "" for the folder itself;
    // nullopt when it lies outside.
    std::optional<QString> belowDocuments(const QString &chosen, bool folder) const;
    bool documentsFolderSet();
    bool chkBirthDate();
    void refuse(QWidget *control, const QString &message);

    QStackedWidget *PagePanel1;

    // Page 1.
    QCheckBox *ReminderShow;
    QCheckBox *ReminderOff;
    QSlider *RemInterval;
    QLabel *RemIntTime;
    QLabel *StaticText4;
    QLabel *StaticText5;
    QCheckBox *ReminderQuit;
    QCheckBox *ReminderMemo;
    // Page 2.
    PathPopUp *PopupMenu1;
    PathPopUp *PopupMenu4;
    PathPopUp *PopupMenu5;
    // Page 3.
    QCheckBox *CheckBoard;
    PathPopUp *PopupMenu2;
    QPushButton *SetBoard;
    QCheckBox *CheckBoardWiz;
    QCheckBox *ChkFinBoard;
    PathPopUp *PopupMenu3;
    QPushButton *SetFinBoard;
    // Page 6.
    QCheckBox *PopExplOn;
    QCheckBox *PopExplCls;
    QComboBox *PopExplTime;
    QComboBox *PopExpl;
    // Page 7.
    QCheckBox *InfoAround;
    QCheckBox *SmsgFitNavi;
    // Page 8.
    QLabel *PwdStat;
    QPushButton *SetPWord;
    QCheckBox *UsePKey;
    // Page 9.
    QLineEdit *BrnYY;
    QComboBox *BrnMM;
    QComboBox *BrnDD;
};

template <typename Widget>
Widget *PrefDlg::place(Widget *widget, QWidget *parent, const char *name, const QRect &frame)
{
    widget->setParent(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(frame.translated(-parent->mapTo(this, QPoint(0, 0))));
    return widget;
}
