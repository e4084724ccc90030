#pragma once

#include "controls/ToolButton.h"

#include <QToolBar>

// The board window's toolbar. It holds no items of its own: the window
// appends them and hears of clicks through Action.
class ToolbarBoard : public QToolBar
{
    Q_OBJECT

public:
    explicit ToolbarBoard(QWidget *parent = nullptr);

    int Count() const;
    // Removes the item at index (0 = first); nothing for an index out of range.
    void Remove(int index);
    // Appends an item at the right end.
    void Append(const ToolButton &item);
    // The item at index as it stands now (a toggle button's Pushed follows
    // its clicks); a default item for an index out of range.
    ToolButton Item(int index) const;

signals:
    // A push or toggle button was clicked.
    void Action(const ToolButton &item);

private:
    QAction *addSpacer(ToolButton::Kind kind);
};
