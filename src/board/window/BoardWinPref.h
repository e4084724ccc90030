#pragma once

#include "board/BoardPrefs.h"

#include <QDialog>

#include <array>
#include <memory>

class ClrCanvas;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class TextFieldJP2;

// The board preferences sheet: eight tabs of a board's settings over the
// board window (or the card-base window), with "既存の設定を適用...",
// "キャンセル" and "保存" below. It shows a BoardPrefs in its controls and
// reads it back; the caller fills it, runs it and, when pReturn is true,
// applies values() to the board. The holiday list is edited in the sheet's
// own list until then, so Cancel discards every change.
class BoardWinPref : public QDialog
{
    Q_OBJECT

public:
    // The tabs, as indices of TabPanel1.
    enum Tab { General, Toolbar, Style, Calendar, Colour, Holidays1, Holidays2, List, TabCount };

    explicit BoardWinPref(QWidget *parent = nullptr);
    ~BoardWinPref() override;

    bool pReturn = false;
    // The edited board's document file; empty for a board never saved and
    // for the card-base window.
    QString pPathOrg;
    // The installed font families, in the system's order: the rows of the
    // two font pop-ups.
    const QStringList pFonts;

    // Shows values in the controls, hiding what the window kind lacks.
    void setValues(const BoardPrefs &values);
    // The values the controls show now.
    BoardPrefs values() const;

    // Window-level handlers.
    void Save_Action();
    void Cancel_Action();
    void ApplySet_Action();
    void CheckBox14_Action();
    void DefaultColor_Action() { SetDefaultColor(); }
    void SetDefaultColor();

    // The holiday list editor.
    void ListBox1_Change();
    void PopupMenu4_Change();
    void AddHoliday();
    void AddHoliday2(const QString &name);
    void HolidayDelete();
    void HolidayUp();
    void HolidayDown();

    // Copying another board's settings: choose the file, refuse this board's
    // own file, read the other board, show its settings.
    void ApplyAnotherSet();
    bool ApplyAnotherSet1(const QString &path);
    bool ApplyAnotherSet2(const QString &path);
    void ApplyAnotherSet3();

    int currentTab() const;
    void setCurrentTab(int tab);

    // ---- controls, named as the sheet's layout names them
    QTabBar *TabPanel1;
    QPushButton *ApplySet;
    QPushButton *Cancel;
    QPushButton *Save;
    // General
    QGroupBox *GroupBox1;
    QRadioButton *OpenCal, *OpenList, *OpenAll;
    QLabel *StaticText15;
    QCheckBox *CheckBox11, *CheckBox10;
    // Toolbar
    QComboBox *PopupMenu10;
    QCheckBox *CheckBox15;
    // Style
    QGroupBox *GroupBox8;
    QComboBox *PopupMenu5, *PopupMenu6, *PopupMenu7, *PopupMenu8;
    QCheckBox *CheckBox14, *CheckBox12;
    QLabel *StaticText11;
    // Calendar
    QRadioButton *StSunday, *StMonday, *ScArrow, *ScBar, *FinNoShow, *FinShowGl, *FinShow;
    QGroupBox *GroupBox6;
    QCheckBox *CheckBox13;
    // Colour
    std::array<ClrCanvas *, 8> Canvas{}; // Canvas1 .. Canvas8
    QGroupBox *SchBkClr;
    QRadioButton *ColorNo, *ColorYes, *ColorYet;
    QPushButton *DefaultColor;
    // Holidays 1: CheckBox1 national holidays, CheckBox9 names, CheckBox2..8 Sunday..Saturday
    QCheckBox *CheckBox1, *CheckBox9;
    std::array<QCheckBox *, 7> WeekBox{};
    // Holidays 2
    QComboBox *PopupMenu2, *PopupMenu3, *PopupMenu4, *PopupMenu1;
    QRadioButton *RadioButtonH, *RadioButtonN;
    QPushButton *BevelButton1, *PushButton2, *PushButton3, *PushButton4;
    QTreeWidget *ListBox1;
    // List
    QGroupBox *GroupBox9;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QComboBox *PopupMenu9;
    TextFieldJP2 *EditField1;
    QCheckBox *CheckBox16;
    QLabel *StaticText18;

protected:
    void reject() override { Cancel_Action(); }

private:
    void buildGeneralTab(QWidget *page);
    void buildToolbarTab(QWidget *page);
    void buildStyleTab(QWidget *page);
    void buildCalendarTab(QWidget *page);
    void buildColourTab(QWidget *page);
    void buildHolidays1Tab(QWidget *page);
    void buildHolidays2Tab(QWidget *page);
    void buildListTab(QWidget *page);
    void InitWin();
    void InitPopupDay();

    // Where a page's (or the sheet's own) top-left corner lies in the sheet.
    QPoint originOf(const QWidget *page) const;
    // Controls placed by their frame in window coordinates.
    template <typename Widget>
    Widget *place(Widget *widget, QWidget *page, const char *name, const QRect &frame);
    QCheckBox *box(QWidget *page, const char *name, const QString &caption, const QRect &frame);
    QRadioButton *radio(QWidget *page, const char *name, const QString &caption, const QRect &frame);
    QLabel *label(QWidget *page, const char *name, const QString &text, const QRect &frame);
    QGroupBox *group(QWidget *page, const char *name, const QString &caption, const QRect &frame);
    QPushButton *button(QWidget *page, const char *name, const QString &caption, const QRect &frame);
    QComboBox *popUp(QWidget *page, const char *name, const QStringList &entries, const QRect &frame);
    QButtonGroup *choice(std::initializer_list<QRadioButton *> buttons);
    ClrCanvas *swatch(QWidget *page, int number, const QRect &frame);

    // The holiday list's rows, and a row into the list.
    QList<BoardDB::HolidayRow> holidayRows() const;
    void setHolidayRows(const QList<BoardDB::HolidayRow> &rows);
    void swapWithSelected(int offset);

    QStackedWidget *m_pages;
    QButtonGroup *m_openMode, *m_weekStart, *m_scroll, *m_finished, *m_background, *m_sign, *m_items;
    // The kind and the values the controls do not show (hidden, disabled).
    BoardPrefs m_shown;
    // The other board's settings while a copy runs.
    std::unique_ptr<BoardDB> m_staging;
};

template <typename Widget>
Widget *BoardWinPref::place(Widget *widget, QWidget *page, const char *name, const QRect &frame)
{
    widget->setParent(page);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(frame.translated(-originOf(page)));
    return widget;
}
