#pragma once

#include <QHash>
#include <QMargins>
#include <QObject>
#include <QRect>

#include <functional>

class QScreen;
class QWidget;

// Keeps the program's windows whole on screen, frame included: the title bar
// and borders the window manager draws around a window belong to it, and a
// window placed by its content alone (a default place near the bottom of the
// screen, a stored frame, a size the screen cannot hold) may hang out of the
// screen by them.
//
// Watching the application, it fits every window into the available area of
// its screen as the window is shown (a dialog that centres itself is left to
// do so), and once more when the window manager makes the window's frame
// known or changes it (on X11 that happens only after the window is mapped).
// A window the user moves later is left where the user put it.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    explicit ScreenFit(QObject *parent = nullptr);
    ~ScreenFit() override;

    // The window's content rectangle moved, and shrunk when it has to (yet not
    // below minimum), so that with frame around it it lies in area. When even
    // the smallest window cannot fit, its top left corner is kept in the area,
    // where its title bar can be reached.
    static QRect fitted(const QRect &content, const QMargins &frame, const QSize &minimum, const QRect &area);
    // The same for a window whose frame is to have its top left corner at
    // frameTopLeft and whose content is size.
    static QRect fittedFrame(QPoint frameTopLeft, QSize size, const QMargins &frame, const QSize &minimum,
                             const QRect &area);
    // Fits a top-level window into the available area of its screen.
    static void fit(QWidget *window);
    // The frame the window manager draws around the window, as far as it is
    // known yet.
    static QMargins frameOf(const QWidget *window);
    // The available area of the screen the window lies on, or the main
    // screen's when it lies on none.
    static QRect availableAreaOf(const QWidget *window);

    // Where frames come from; tests stand in for a window manager that
    // draws thicker frames than the test platform's.
    using FrameSource = std::function<QMargins(const QWidget *)>;
    static void setFrameSource(FrameSource source);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QRect fittedAt(qint64 left, qint64 top, QSize size, const QMargins &frame, const QSize &minimum,
                          const QRect &area);
    static bool isPlaced(const QWidget *widget);
    static bool placesItself(const QWidget *window);

    // The frame each shown window was last fitted with.
    QHash<const QWidget *, QMargins> m_fittedWith;
};
