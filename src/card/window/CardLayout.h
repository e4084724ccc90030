#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>

// Where the card editor's controls stand for a card kind, as a pure function
// of the editor's top, the window's content size and the date-detail state.
// The window applies the frames; nothing here touches a widget.
class CardLayout
{
public:
    static constexpr QSize kMinimumSize{428, 321};
    static constexpr QSize kNewDocumentSize{430, 400};
    // A control the kind does not use is parked at this top.
    static constexpr int kParkedTop = -500;
    // The splitter band: its height, design top and drag limits.
    static constexpr int kSepH = 6;
    static constexpr int kSepY = 92;
    static constexpr int kNewDocumentSepY = 130;
    static constexpr int kSepYLimU = 92;
    static constexpr int kSepYLimL = 229;
    static constexpr int kListTop = 8;

    struct Input {
        qint32 kind = 0;          // 0 event, 1 memo, 2 link
        bool detailsOpen = false; // the date-detail triangle
        int editorTop = kSepY + kSepH;
        QSize content = kMinimumSize;
    };

    // Frames by control name; "body" is the body area in use, "spareBody"
    // the other one (always parked).
    static QHash<QString, QRect> compute(const Input &input);

    // The clamped pointer y of a splitter drag in a window of that height:
    // the upper limit wins when the two cross.
    static int clampDragY(int y, int contentHeight);
};
