#pragma once

#include "board/window/DrawerViewer.h"

#include <QDockWidget>
#include <QPointer>

class BoardWin;
class HTMLDrawerDlg;
class QComboBox;
class QPushButton;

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

    void BevelButton1_Action();
    // Runs the drawer settings sheet for pBoard's board; a confirmed sheet
    // stores the settings and asks for a fresh drawer.
    void GenPrefDlg();
    // The row of box whose text equals text, ignoring case; text is appended
    // as a new last row when there is none.
    static qint32 GetIndex(QComboBox *box, const QString &text);

signals:
    // The board window closes this drawer and shows a new one.
    void refreshRequested();

private:
    static void fillPrefDlg(HTMLDrawerDlg &dialog, const QList<qint32> &settings, const QStringList &texts);
    void storePrefDlg(const HTMLDrawerDlg &dialog, QList<qint32> &settings, QStringList &texts, bool headFile) const;
};
