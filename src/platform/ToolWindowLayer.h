#pragma once

#include <QList>
#include <QObject>
#include <QRect>

class QWidget;

// Keeps the program's tool windows (the style palette, the phrase list, the
// navigator, the almanac...) above its document windows while the program is
// active, so that a click into a board or card window does not bury them.
//
// A tool window is a top-level window of the tool kind without a parent
// window. They float only while the program is active and no modal window
// is open: they do not cover other programs, nor a question the program
// puts to the user.
//
// A small window the user works in beside the tools (the find windows) is
// never covered by them: while it is the active window it floats too, above
// them.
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
    // The frames of the shown tool windows: the parts of the screen that a
    // document window's controls are not to slide under.
    static QList<QRect> shownToolFrames();
    // Marks window as one that comes above the tool windows while active.
    static void keepAboveToolsWhileActive(QWidget *window);
    static bool isAboveToolsWhileActive(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lets every shown tool window float, or not, as floating() says.
    void update();
    static void setFloating(QWidget *window, bool floating);
    // Lets a marked window float while it is active and the tools float.
    void placeWorkWindow(QWidget *window);

    bool m_active = false;
};
