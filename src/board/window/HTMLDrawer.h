#pragma once

#include "board/window/DrawerViewer.h"

#include <QDockWidget>
#include <QPointer>

class BoardWin;
class HTMLDrawerDlg;
class QComboBox;
class QPushButton;
class QTimer;

// The drawer beside a board window's three-pane view that shows the day
// memo as its HTML page. The board window owns it and fills its viewer; the
// drawer edits the board's drawer settings with its settings button and asks
// for a fresh drawer with its refresh button.
class HTMLDrawer : public QDockWidget
{
    Q_OBJECT

public:
    explicit HTMLDrawer(QWidget *parent = nullptr);

    // The board window the drawer belongs to; set before it is first shown.
    QPointer<BoardWin> pBoard;

    DrawerViewer *HTMLViewer1 = nullptr;
    QPushButton *BevelButton2 = nullptr; // 再描画
    QPushButton *BevelButton1 = nullptr; // 設定
    QTimer *Timer1 = nullptr;            // the redraw notice, 300 ms after the first activation
    // True from the drawer's first activation on.
    bool pInit = false;

    // A page is in place: the day memo takes the focus back shortly.
    void HTMLViewer1_DocumentComplete();
    void BevelButton1_Action();
    // The viewer may draw its first page badly: when the board asks for it,
    // the waiting notice stands briefly over it once, which has the page
    // drawn again.
    void Timer1_Action();
    void Event_Activate();
    // Runs the drawer settings sheet for pBoard's board; a confirmed sheet
    // stores the settings and asks for a fresh drawer.
    void GenPrefDlg();
    // The row of box whose text equals text, ignoring case; text is appended
    // as a new last row when there is none.
    static qint32 GetIndex(QComboBox *box, const QString &text);

protected:
    // A drawer is activated when it comes out beside its window.
    void showEvent(QShowEvent *event) override;

signals:
    // The board window closes this drawer and shows a new one.
    void refreshRequested();

private:
    // Drawer settings, as the board document numbers them; the font name is
    // text 1.
    enum Setting {
        kImageLimit = 1,
        kImageWidthOn = 2,
        kImageWidth = 3,
        kImageHeightOn = 4,
        kImageHeight = 5,
        kFrameWidthUnit = 6,
        kFrameWidth = 7,
        kFrameHeightUnit = 8,
        kFrameHeight = 9,
        kFontSize = 10,
        kDrawerWidth = 12,
        kRedrawAid = 13,
    };
    static constexpr int kFontName = 1;

    static void fillPrefDlg(HTMLDrawerDlg &dialog, const QList<qint32> &settings, const QStringList &texts);
    void storePrefDlg(const HTMLDrawerDlg &dialog, QList<qint32> &settings, QStringList &texts, bool headFile) const;
};
