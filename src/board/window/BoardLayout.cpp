/*
 * Computes the frames of the board window's controls for its three view modes from the content
 * size and, in three-pane mode, the separator positions. compute runs one mode's layout. Controls
 * a mode does not use are parked: moved up to kParkedTop with their design size. Each layout also
 * lists one-pixel edge lines at the right of the scroll bar or the memo. The clamp functions hold
 * dragged or stored separator positions within limits from the window edges.
 */
#include "board/window/BoardLayout.h"

#include <QtGlobal>

namespace {

// The design frames of the controls; a parked control keeps its left, width
// and height and only moves up out of sight.
const QHash<QString, QRect> &designFrames()
{
    // Frames of a 600-wide design window; only park and the list layout's edit-field height read
    // them.
    static const QHash<QString, QRect> frames{
        {QStringLiteral("Year"), QRect(30, 36, 85, 20)},
        {QStringLiteral("Month"), QRect(118, 36, 68, 20)},
        {QStringLiteral("SelectItem"), QRect(287, 36, 80, 20)},
        {QStringLiteral("Canvas2"), QRect(30, 61, 350, 15)},
        {QStringLiteral("Canvas1"), QRect(30, 76, 350, 240)},
        {QStringLiteral("Canvas3"), QRect(6, 76, 24, 240)},
        {QStringLiteral("ScrollBar1"), QRect(380, 76, 16, 240)},
        {QStringLiteral("LittleArrows1"), QRect(380, 53, 13, 23)},
        {QStringLiteral("ItemList"), QRect(6, 323, 390, 60)},
        {QStringLiteral("EditField2"), QRect(400, 323, 194, 60)},
        {QStringLiteral("StaticText1"), QRect(392, 36, 200, 20)},
        {QStringLiteral("TextArea5"), QRect(400, 60, 194, 255)},
        {QStringLiteral("BevelTag"), QRect(545, 3, 50, 20)},
    };
    return frames;
}

// 55 pixels: the tag stays this far left of the right edge.
constexpr int kBevelRightGap = 600 - 545; // the tag button keeps its distance from the right edge

// A frame whose size never goes below zero on a small window.
QRect sized(int left, int top, int width, int height)
{
    // Example: a width of w - 50 in a 40-wide window gives 0 instead of -10.
    return QRect(left, top, qMax(0, width), qMax(0, height));
}

} // namespace

void BoardLayout::park(Result &r, const QStringList &controls)
{
    for (const QString &name : controls) {
        QRect frame = designFrames().value(name);
        // A name missing from the table parks an empty frame.
        frame.moveTop(kParkedTop);
        r.frames.insert(name, frame);
    }
}

QRect BoardLayout::edgeLineOf(const QRect &control)
{
    // A one-pixel column at the control's rightmost pixels; a bar at x 581, 16 wide, gives x 596.
    return QRect(control.left() + control.width() - 1, control.top(), 1, control.height());
}

BoardLayout::Result BoardLayout::compute(const Input &input)
{
    Result r;
    switch (input.mode) {
    case kList:
        layoutList(input, r);
        break;
    case kThreePane:
        layoutThreePane(input, r);
        break;
    // Any mode other than list and three-pane gets the calendar layout.
    default:
        layoutCalendar(input, r);
        break;
    }
    return r;
}

void BoardLayout::layoutCalendar(const Input &in, Result &r)
{
    const int w = in.content.width();
    const int h = in.content.height();
    r.frames.insert(QStringLiteral("Year"), QRect(30, 3, 85, 20));
    r.frames.insert(QStringLiteral("Month"), QRect(118, 3, 68, 20));
    r.frames.insert(QStringLiteral("SelectItem"), QRect(287, 3, 80, 20));
    // The grid leaves 20 pixels at the right for the scroll bar and 18 at the bottom; on 600 by
    // 400 content it is 550 by 338 at (30, 44), with the ruler above it and Canvas3 in the strip
    // to its left.
    const QRect grid = sized(30, 44, w - 30 - 20, h - 44 - 18);
    r.frames.insert(QStringLiteral("Canvas1"), grid);
    r.frames.insert(QStringLiteral("Canvas2"), QRect(30, 29, grid.width(), 15));
    r.frames.insert(QStringLiteral("Canvas3"), QRect(6, 44, 24, grid.height()));
    if (in.scrollBar) {
        // One pixel right of the grid: x 581 on 600-wide content.
        const QRect bar(grid.left() + grid.width() + 1, 44, 16, grid.height());
        r.frames.insert(QStringLiteral("ScrollBar1"), bar);
        r.edgeLines << edgeLineOf(bar);
        park(r, {QStringLiteral("LittleArrows1")});
    } else {
        // Without a scroll bar the little arrows sit 3 pixels from the right edge at the grid's
        // top.
        r.frames.insert(QStringLiteral("LittleArrows1"), QRect(w - 13 - 3, grid.top(), 13, 23));
        park(r, {QStringLiteral("ScrollBar1")});
    }
    park(r, {QStringLiteral("ItemList"), QStringLiteral("EditField2"), QStringLiteral("StaticText1"),
             QStringLiteral("TextArea5"), QStringLiteral("BevelTag")});
}

void BoardLayout::layoutList(const Input &in, Result &r)
{
    const int w = in.content.width();
    const int h = in.content.height();
    park(r, {QStringLiteral("Year"), QStringLiteral("Month"), QStringLiteral("SelectItem"), QStringLiteral("Canvas1"),
             QStringLiteral("Canvas2"), QStringLiteral("Canvas3"), QStringLiteral("ScrollBar1"),
             QStringLiteral("LittleArrows1"), QStringLiteral("StaticText1"), QStringLiteral("TextArea5"),
             QStringLiteral("BevelTag")});
    r.frames.insert(QStringLiteral("ItemList"), sized(6, 3, w - 6 - 4, h - 3 - 83));
    // The edit field keeps its design height and sits 16 pixels above the bottom, from x 160 to 20
    // short of the right; on 400-high content the list ends at 317 and the field starts at 324.
    const int textHeight = designFrames().value(QStringLiteral("EditField2")).height();
    r.frames.insert(QStringLiteral("EditField2"), sized(160, h - textHeight - 16, w - 160 - 20, textHeight));
}

void BoardLayout::layoutThreePane(const Input &in, Result &r)
{
    const int w = in.content.width();
    const int h = in.content.height();
    r.frames.insert(QStringLiteral("Year"), QRect(30, 3, 85, 20));
    r.frames.insert(QStringLiteral("Month"), QRect(118, 3, 68, 20));
    park(r, {QStringLiteral("SelectItem"), QStringLiteral("LittleArrows1"), QStringLiteral("EditField2")});
    r.frames.insert(QStringLiteral("BevelTag"), QRect(w - kBevelRightGap, 4, 50, 20));
    const int barWidth = 16;
    // The grid and bar together end at the vertical separator sepBx, and the grid ends at the
    // horizontal one sepAy; sized keeps a narrow window from giving negative sizes.
    const QRect grid = sized(30, 44, in.sepBx - 30 - barWidth, in.sepAy - 44);
    r.frames.insert(QStringLiteral("Canvas1"), grid);
    r.frames.insert(QStringLiteral("Canvas2"), QRect(30, 29, grid.width(), 15));
    r.frames.insert(QStringLiteral("Canvas3"), QRect(6, 44, 24, grid.height()));
    const QRect bar(grid.left() + grid.width(), 44, barWidth, grid.height());
    r.frames.insert(QStringLiteral("ScrollBar1"), bar);
    r.edgeLines << edgeLineOf(bar);
    const int listTop = in.sepAy + kSepAh;
    // 6 + grid width + 24 + 16 reaches sepBx, so the list spans the ruler column, grid and bar
    // below the separator.
    r.frames.insert(QStringLiteral("ItemList"),
                    sized(6, listTop, grid.width() + 24 + barWidth, h - listTop - 16));
    const int memoLeft = in.sepBx + kSepBw;
    // The memo fills the space right of the vertical separator, from y 28 to 16 above the bottom,
    // and its title sits 5 pixels in.
    const QRect memo = sized(memoLeft, 28, w - memoLeft - 4, h - 28 - 16);
    r.frames.insert(QStringLiteral("TextArea5"), memo);
    r.edgeLines << edgeLineOf(memo);
    r.frames.insert(QStringLiteral("StaticText1"), QRect(memo.left() + 5, 8, 200, 20));
}

int BoardLayout::clampDragY(int y, int height)
{
    // The upper limit is checked first; any y at or above it ends at no more than height -
    // kSepAYLimL, even where that is smaller than kSepAYLimU.
    if (y < kSepAYLimU)
        return kSepAYLimU;
    return qMin(y, height - kSepAYLimL);
}

int BoardLayout::clampDragX(int x, int width)
{
    if (x < kSepBXLimL)
        return kSepBXLimL;
    return qMin(x, width - kSepBXLimR);
}

int BoardLayout::clampSepAy(int stored, int height)
{
    // A stored value of 0 or less gives the default, unclamped; otherwise the lower-edge limit
    // applies first and kSepAYLimU wins when the two cross.
    if (stored <= 0)
        return kSepAyDefault;
    return qMax(kSepAYLimU, qMin(stored, height - kSepAYLimL));
}

int BoardLayout::clampSepBx(int stored, int width)
{
    // The same rule for the vertical separator, with the left limit winning when the two limits
    // cross.
    if (stored <= 0)
        return kSepBxDefault;
    return qMax(kSepBXLimL, qMin(stored, width - kSepBXLimR));
}
