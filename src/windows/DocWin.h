#pragma once

#include <QDateTime>
#include <QList>
#include <QMainWindow>

#include <functional>

class QMouseEvent;
class QTimer;
class QToolBar;

// What every document window shares: the surface below the menu bar and the
// toolbar, on which the window lays out its controls and takes its mouse
// events; the hover timer of the help balloons; the entry in the Window
// menu; closing with the document's own close decision; zoom to the screen.
// The board, card-base and card windows build on it.
class DocWin : public QMainWindow
{
    Q_OBJECT

public:
    ~DocWin() override;

    // ---- set by the opener before the set-up
    bool pPassAble0 = false;
    QDateTime pDateM0;
    qint32 pNo = 0;
    // The Window-menu document list: tick this window's entry, remove it.
    std::function<void(qint32)> MenuCheckDoc;
    std::function<void(qint32)> MenuDelDoc;
    // Gives this window's entry a new caption.
    std::function<void(qint32, const QString &)> MenuRenameDoc;
    // True when another window shows the document at a path.
    std::function<bool(const QString &)> DocOpenElsewhere;

    // ---- state
    qint32 pToolbarH = 0;
    bool pZoom = false;
    QRect pZoomFrame;
    // Fires once, a second after the pointer's last move, for the help balloon.
    QTimer *Timer1 = nullptr;

    // False when the document could not be read: the window is not to be shown.
    bool loaded() const { return m_loaded; }
    // The window's title as it was set, without the changed mark.
    QString documentTitle() const { return m_title; }
    // The title of a document window without its changed mark; any other
    // window's title as it stands.
    static QString captionOf(const QWidget *window);
    // The document windows from front to back: the one activated last first,
    // a new window in front until another is activated.
    static QList<DocWin *> frontToBack();

    // ---- window events, in content coordinates
    // True when the press starts a drag of the surface's own.
    virtual bool Event_MouseDown(int x, int y) = 0;
    virtual void Event_MouseDrag(int x, int y) = 0;
    virtual void Event_MouseUp(int x, int y) = 0;
    virtual void Event_MouseMove(int x, int y) = 0;
    virtual void Event_Activate();
    // Stores what the window keeps and settles the document; true keeps the
    // window open.
    virtual bool Event_CancelClose() = 0;

    // The content area in which the layout places the controls.
    QSize contentSize() const;
    // The height the menu bar and the toolbar take above the content.
    int barsHeight() const;
    // The frame of a control in content coordinates.
    QRect frameOf(const QWidget *control) const;

    // The font the windows' controls are drawn in, at a pixel size.
    static QFont systemFont(int pixels);

protected:
    DocWin(const QString &title, QWidget *parent);

    QWidget *surface() const { return m_surface; }
    // Places the document's toolbar at the top; the content lies below it.
    void addDocToolBar(QToolBar *toolbar);
    // Mouse moves over every control of the surface re-arm the help balloon.
    void watchControls();
    // Re-arms the help balloon for a pointer at (x, y).
    void hoverAt(int x, int y);
    // Remembers where the help balloon is to be shown.
    virtual void setHoverPoint(int x, int y) = 0;
    // Whether a help balloon may be shown now: balloons are on and the
    // pointer lies in the window.
    bool helpBalloonsWanted() const;
    // A press (or the second press of a double click) on the surface; true
    // when the moves that follow are a drag.
    virtual bool surfacePressed(const QMouseEvent &press);
    bool isInside(const QWidget *control, int x, int y) const;
    // Removes the window's entry from the Window menu.
    void forgetWindowMenuEntry();
    // Back to the frame from before the zoom; false when not zoomed.
    bool zoomBack();
    // Fills the main screen's free area below the menu bar and toolbar.
    void zoomToScreen();
    // Places the window at a stored frame, kept on the main screen: no larger
    // than its free area (yet not below minimum) and moved into it, so that a
    // frame stored on another screen or a larger one comes back whole.
    void placeOnScreen(QPoint topLeft, QSize size, QSize minimum);

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_loaded = true;

private:
    bool surfaceMouseEvent(QEvent *event);
    // A new title gets the changed-mark placeholder and becomes the caption
    // of the window's Window-menu entry.
    void titleChanged();

    QString m_title;

    QWidget *m_surface = nullptr;
    QToolBar *m_toolbar = nullptr;
    bool m_pressed = false;
};
