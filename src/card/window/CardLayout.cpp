/*
 * Computes the card editor's control frames from a fixed design table: each control first shifts
 * by the editor top's distance from the design top and, by its anchor, moves or widens with the
 * content width beyond the minimum. The card kind and the date-detail state then move whole rows
 * to offsets below the editor top or park them at kParkedTop. The body frame finally takes the
 * remaining height, and GroupBox1 is added around the editor area. Nothing is kept between calls,
 * so the same input always gives the same frames.
 */
#include "CardLayout.h"

#include <QStringList>

namespace {

constexpr int kDesignEditorTop = 98;
constexpr int kBodyBottomMargin = 22;
constexpr int kGroupBottomMargin = 16;
constexpr int kCollapsedLift = 65;

// Right moves a frame by the extra width, Both widens it by that much, None leaves it as designed.
struct Design {
    const char *name;
    QRect frame;
    enum Anchor { None, Right, Both } anchor;
};

// The design frames of the editor's controls, in window content coordinates
// of the design layout (content 428 wide, editor top 98).
const Design kDesign[] = {
    {"PopKind", {20, 104, 85, 20}, Design::None},
    {"SetRecord", {282, 104, 47, 22}, Design::Right},
    {"Keyword", {328, 104, 78, 22}, Design::Right},
    {"Year", {20, 134, 85, 20}, Design::None},
    {"Month", {115, 134, 68, 20}, Design::None},
    {"Day", {193, 134, 68, 20}, Design::None},
    {"DoW", {271, 134, 68, 20}, Design::None},
    {"FinCheck", {348, 136, 46, 20}, Design::None},
    {"DisclosureTriangle1", {396, 137, 12, 12}, Design::Right},
    {"StaticText3", {22, 168, 50, 19}, Design::None},
    {"PopInterval", {78, 164, 78, 20}, Design::None},
    {"ShiftCheck", {165, 164, 20, 18}, Design::None},
    {"ShiftDay", {187, 164, 22, 22}, Design::None},
    {"StaticText5", {215, 168, 70, 20}, Design::None},
    {"PauseCheck", {309, 165, 75, 20}, Design::None},
    {"PreWCheck", {20, 196, 80, 20}, Design::None},
    {"PreWDay", {105, 196, 22, 22}, Design::None},
    {"StaticText4", {132, 200, 60, 20}, Design::None},
    {"PopCatgy", {258, 196, 150, 20}, Design::Right},
    {"ChkReminder", {20, 128, 160, 20}, Design::None},
    {"LinkBtn", {20, 157, 60, 22}, Design::None},
    {"LinkAction", {79, 157, 78, 22}, Design::None},
    {"ChkLink", {170, 157, 80, 20}, Design::None},
    {"HeadField", {20, 227, 388, 22}, Design::Both},
    {"StaticText6", {50, 120, 328, 160}, Design::Both},
    {"body", {20, 252, 388, 22}, Design::Both},
    {"spareBody", {20, 277, 388, 22}, Design::Both},
};

// Rows that are placed or parked together as a unit.
const QStringList kDateRow{"Year", "Month", "Day", "DoW"};
const QStringList kDetailRows{"StaticText3", "PopInterval", "ShiftCheck", "ShiftDay", "StaticText5",
                              "PauseCheck",  "PreWCheck",   "PreWDay",    "StaticText4", "PopCatgy"};
const QStringList kLinkRow{"LinkBtn", "LinkAction", "ChkLink"};

} // namespace

int CardLayout::clampDragY(int y, int contentHeight)
{
    // The upper limit is tested first, so when contentHeight - kSepYLimL falls below kSepYLimU
    // (content under 321 high) the result is kSepYLimU.
    if (y < kSepYLimU)
        return kSepYLimU;
    if (y > contentHeight - kSepYLimL)
        return contentHeight - kSepYLimL;
    return y;
}

QHash<QString, QRect> CardLayout::compute(const Input &in)
{
    const int g = in.editorTop;
    // Negative in a window narrower than 428, in which case Right frames move left and Both frames
    // narrow.
    const int dx = in.content.width() - kMinimumSize.width();
    QHash<QString, QRect> frames;
    // Every control first at its design offset from the editor top.
    for (const Design &d : kDesign) {
        // E.g. with editor top 130, PopKind's design top 104 becomes 136.
        QRect r = d.frame.translated(0, g - kDesignEditorTop);
        if (d.anchor == Design::Right)
            r.translate(dx, 0);
        else if (d.anchor == Design::Both)
            r.setWidth(r.width() + dx);
        frames.insert(QString::fromLatin1(d.name), r);
    }
    // Offsets are measured from the editor top, so moving the splitter moves every placed row with
    // it; every name used here is in the design table, so frames[] finds an existing entry.
    const auto at = [&](const QString &name, int offset) { frames[name].moveTop(g + offset); };
    const auto park = [&](const QStringList &names) {
        for (const QString &name : names)
            frames[name].moveTop(kParkedTop);
    };
    // Only an event card can show the detail rows; memo and link cards keep them parked whatever
    // the triangle says.
    const bool event = in.kind == 0;
    const bool expanded = event && in.detailsOpen;
    if (event) {
        for (const QString &name : kDateRow)
            at(name, 36);
        at(QStringLiteral("DisclosureTriangle1"), 39);
        // Narrower than the minimum, FinCheck leaves the date row for x 310 at offset 66, the
        // detail row's height.
        if (in.content.width() >= kMinimumSize.width()) {
            frames[QStringLiteral("FinCheck")].moveTo(348, g + 36);
        } else {
            frames[QStringLiteral("FinCheck")].moveTo(310, g + 66);
        }
    } else {
        park(kDateRow);
        park({QStringLiteral("FinCheck"), QStringLiteral("DisclosureTriangle1")});
    }
    if (expanded) {
        for (const char *name : {"PopInterval", "ShiftCheck", "ShiftDay", "PauseCheck"})
            at(name, 66);
        for (const char *name : {"StaticText3", "StaticText5"})
            at(name, 70);
        for (const char *name : {"PreWCheck", "PreWDay", "PopCatgy"})
            at(name, 98);
        at(QStringLiteral("StaticText4"), 102);
    } else {
        park(kDetailRows);
    }
    if (in.kind == 1)
        at(QStringLiteral("ChkReminder"), 36);
    else
        park({QStringLiteral("ChkReminder")});
    if (in.kind == 2) {
        for (const QString &name : kLinkRow)
            at(name, 36);
    } else {
        park(kLinkRow);
    }
    // Without the detail rows the heading and body rise by 65: the heading sits 64 below the
    // editor top instead of 129.
    const int lift = expanded ? 0 : kCollapsedLift;
    at(QStringLiteral("HeadField"), 129 - lift);
    QRect &body = frames[QStringLiteral("body")];
    body.moveTop(g + 154 - lift);
    // E.g. content 321 high, editor top 98, collapsed: the body top is 98 + 154 - 65 = 187 and its
    // height 321 - 187 - 22 = 112.
    body.setHeight(in.content.height() - body.top() - kBodyBottomMargin);
    park({QStringLiteral("spareBody")});
    // GroupBox1 is not in the design table; it spans from the editor top to 16 above the content
    // bottom, inset 10 on each side.
    frames.insert(QStringLiteral("GroupBox1"),
                  QRect(10, g, in.content.width() - 20, in.content.height() - g - kGroupBottomMargin));
    return frames;
}
