#pragma once

#include <QObject>

class QWidget;

// Keeps the program's tool windows (the style palette, the phrase list, the
// navigator, the almanac...) above its document windows while the program is
// active, so that a click into a board or card window does not bury them.
//
// A tool window is a top-level window of the tool kind without a parent
// window. They float only while the program is active and no modal window
// is open: they do not cover other programs, nor a question the program
// puts to the user.
class ToolWindowLayer : public QObject
{
    Q_OBJECT

public:
    explicit ToolWindowLayer(QObject *parent = nullptr);
    ~ToolWindowLayer() override;

    // Whether the tool windows float now.
    bool floating() const;
    // The program became active or was left for another one.
    void setProgramActive(bool active);

    static bool isToolWindow(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lets every shown tool window float, or not, as floating() says.
    void update();
    static void setFloating(QWidget *window, bool floating);

    bool m_active = false;
};
