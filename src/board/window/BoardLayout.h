#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// Where the controls of a board window stand in one view mode, as a pure
// function of the window's content size and the three-pane separators. The
// window applies the result; nothing here touches a widget.
class BoardLayout
{
public:
    // View modes.
    static constexpr int kCalendar = 0;
    static constexpr int kList = 1;
    static constexpr int kThreePane = 4;

    // A control a view mode does not use is parked at this top.
    static constexpr int kParkedTop = -1000;
    // Separator thickness and drag limits of the three-pane view.
    static constexpr int kSepAh = 6;
    static constexpr int kSepBw = 5;
    static constexpr int kSepAyDefault = 223 - kSepAh;
    static constexpr int kSepBxDefault = 286 - kSepBw;
    static constexpr int kSepAYLimU = 160;
    static constexpr int kSepAYLimL = 100;
    static constexpr int kSepBXLimL = 190;
    static constexpr int kSepBXLimR = 100;
    static constexpr QSize kMinimumSize{400, 326};

    struct Input {
        int mode = kCalendar;
        QSize content{600, 400};  // the window's content area
        int sepAy = kSepAyDefault; // top of the horizontal separator
        int sepBx = kSepBxDefault; // left edge of the vertical separator
        bool scrollBar = true;     // board preference 15: scroll bar (true) or arrows
    };

    struct Result {
        QHash<QString, QRect> frames; // by control name
        QList<QRect> edgeLines;      // one-pixel grey lines drawn on the window
        QRect frame(const QString &control) const { return frames.value(control); }
    };

    static Result compute(const Input &input);

    // The drag's pointer position, clamped to the limits of the window's size.
    static int clampDragY(int y, int height);
    static int clampDragX(int x, int width);
    // A stored separator position brought within the same limits; a position
    // of 0 or less is no position, and the default stands.
    static int clampSepAy(int stored, int height);
    static int clampSepBx(int stored, int width);

private:
    static void park(Result &r, const QStringList &controls);
    static void layoutCalendar(const Input &in, Result &r);
    static void layoutList(const Input &in, Result &r);
    static void layoutThreePane(const Input &in, Result &r);
    static QRect edgeLineOf(const QRect &control);
};
