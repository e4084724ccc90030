#pragma once

#include "board/window/DrawerViewer.h"

#include <QDockWidget>

class QPushButton;

// The drawer beside a board window's three-pane view that shows the day
// memo as its HTML page. The board window owns it and fills its viewer; the
// drawer only asks for a fresh drawer with its refresh button.
class HTMLDrawer : public QDockWidget
{
    Q_OBJECT

public:
    explicit HTMLDrawer(QWidget *parent = nullptr);

    DrawerViewer *HTMLViewer1 = nullptr;
    QPushButton *BevelButton2 = nullptr;

signals:
    // The refresh button: the board window closes this drawer and shows a new one.
    void refreshRequested();
};
