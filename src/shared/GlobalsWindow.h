#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRect>
#include <QtGlobal>

class QObject;

// Colour conversion and small services the windows share.
namespace Globals {

// The stored colour 0xRRGGBB of a colour, and back.
qint32 gClrCtoI(const QColor &color);
QColor gClrItoC(qint32 value);
// A light tint for backgrounds: white when every component is 246 or more,
// else each component + 190, capped at 245.
QColor gClrLight(qint32 value);

// Hands a changed help index (-1 for none) to the assistant's balloon.
void gGenExplWin(qint32 index, qint32 windowKind);
// Whether the click at (x1, y1) completes a double click begun at (x0, y0);
// every call records the click's time in gTic.
bool gDblClick(qint32 x0, qint32 y0, qint32 x1, qint32 y1);
// Whether the mouse pointer lies within frame (a window's frame in global
// coordinates), its edges included.
bool gPointerInFrame(const QRect &frame);
// Sets the modified mark of a window.
void gSetWindowModified(QObject *window, bool changed);
// A 16 x 16 picture of picture, transparent where mask is light.
QImage gGetMaskedPicture(const QImage &picture, const QImage &mask);
// The default frame of tool window kind (1 almanac, 2 assistant, 3 style
// palette, 4 navigator, 5 phrase list) when the stored frame is not to be used.
void gFitAroundWin(qint32 kind, qint32 &left, qint32 &top, qint32 &width, qint32 &height);
// The primary screen's area available to windows.
void gGetAvailableBounds(qint32 &top, qint32 &left, qint32 &bottom, qint32 &right);

// Set by the assistant window: shows the balloon of a help index (-1 none).
extern void (*gPopExpl)(qint32 index);
// Set by the application: the current frame of the navigator (kind 4) or of
// the phrase list window (kind 5), either made when it does not exist.
extern QRect (*gToolWindowFrame)(qint32 kind);

} // namespace Globals
