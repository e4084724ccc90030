/*
 * Colour conversions between QColor and a packed 0xRRGGBB integer, plus small window services:
 * double-click detection, a pointer hit test, a window's modified mark, masked 16 x 16 icons, the
 * primary screen's usable area and the default placement of tool windows. Double-click detection
 * keeps the previous click's time in the shared gTic between calls. gPopExpl and gToolWindowFrame
 * are hooks set from outside this file, and the code here calls them only when they are non-null.
 */
#include "shared/Globals.h"

#include "platform/Ticks.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>

namespace Globals {

// Both hooks stay null until set; gGenExplWin and toolFrame check for null before calling.
void (*gPopExpl)(qint32 index) = nullptr;
QRect (*gToolWindowFrame)(qint32 kind) = nullptr;

namespace {

constexpr int kIconSize = 16;
constexpr int kNear = 6;

int lighter(int component)
{
    // For example, 40 becomes 230, while 100 would give 290 and is capped at 245.
    return qMin(component + 190, 245);
}

QRect toolFrame(qint32 kind)
{
    return gToolWindowFrame ? gToolWindowFrame(kind) : QRect();
}

} // namespace

qint32 gClrCtoI(const QColor &color)
{
    return color.red() * 65536 + color.green() * 256 + color.blue();
}

QColor gClrItoC(qint32 value)
{
    // For example, 0x123456 gives red 0x12, green 0x34 and blue 0x56.
    return QColor((value / 65536) & 0xFF, (value % 65536) / 256, value % 256);
}

QColor gClrLight(qint32 value)
{
    const QColor color = gClrItoC(value);
    // Components of 246 or more would otherwise be capped at 245 by lighter, a shade darker than
    // the colour itself, so such colours become pure white instead.
    if (color.red() >= 246 && color.green() >= 246 && color.blue() >= 246)
        return QColor(255, 255, 255);
    return QColor(lighter(color.red()), lighter(color.green()), lighter(color.blue()));
}

void gGenExplWin(qint32 index, qint32)
{
    // A repeated index is ignored, so the balloon is not shown again; gPopStats is updated even
    // when gAstat is false or no hook is set.
    if (index == gPopStats)
        return;
    gPopStats = index;
    if (gAstat && gPopExpl)
        gPopExpl(index);
}

bool gDblClick(qint32 x0, qint32 y0, qint32 x1, qint32 y1)
{
    const qint64 now = Ticks::now();
    const int intervalMs = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // The milliseconds are multiplied before dividing by 1000, so short intervals are not
    // truncated to zero ticks.
    const qint64 intervalTicks = qint64(intervalMs) * Ticks::kPerSecond / 1000;
    // The two clicks must also lie less than kNear (6) pixels apart on each axis.
    const bool result = now - gTic < intervalTicks && qAbs(x1 - x0) < kNear && qAbs(y1 - y0) < kNear;
    // Each call records its time, so this click can start the next pair.
    gTic = qint32(now);
    return result;
}

bool gPointerInFrame(const QRect &frame)
{
    const QPoint pointer = QCursor::pos();
    // The right and bottom limits are left + width and top + height, one pixel beyond
    // QRect::right() and bottom(), so those edges also count as inside.
    return pointer.x() >= frame.left() && pointer.x() <= frame.left() + frame.width() && pointer.y() >= frame.top()
        && pointer.y() <= frame.top() + frame.height();
}

void gSetWindowModified(QObject *window, bool changed)
{
    if (window)
        window->setProperty("windowModified", changed);
}

QImage gGetMaskedPicture(const QImage &picture, const QImage &mask)
{
    // The picture is scaled into 16 x 16, whatever its size.
    QImage icon(kIconSize, kIconSize, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(icon.rect(), picture);
    painter.end();
    if (mask.isNull())
        return icon;
    const QImage alpha = mask.scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            // Dark mask pixels are opaque, light ones transparent.
            const QRgb pixel = icon.pixel(x, y);
            // A black mask pixel keeps the pixel's alpha and a white one clears it; a gray of 128
            // over an opaque pixel gives 127.
            const int opacity = (255 - qGray(alpha.pixel(x, y))) * qAlpha(pixel) / 255;
            icon.setPixel(x, y, qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), opacity));
        }
    }
    return icon;
}

void gGetAvailableBounds(qint32 &top, qint32 &left, qint32 &bottom, qint32 &right)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the empty QRect makes every bound 0.
    const QRect area = screen ? screen->availableGeometry() : QRect();
    top = area.top();
    left = area.left();
    // Bottom and right are one past the last usable pixel.
    bottom = area.top() + area.height();
    right = area.left() + area.width();
}

void gFitAroundWin(qint32 kind, qint32 &left, qint32 &top, qint32 &width, qint32 &height)
{
    // A stored frame (top of 1 or more) is kept unchanged when preference 65 is 0; otherwise the
    // defaults below apply.
    if (gPref.value(65) == 0 && top >= 1)
        return;
    const bool stored = top >= 1;
    qint32 areaTop = 0, areaLeft = 0, areaBottom = 0, areaRight = 0;
    gGetAvailableBounds(areaTop, areaLeft, areaBottom, areaRight);
    switch (kind) {
    case 1:
    case 2:
    case 3: {
        // Kinds 1 to 3 sit 4, 393 and 596 pixels from the area's left edge and 110 above its
        // bottom, keeping their width and height.
        static const qint32 offsets[] = {4, 393, 596};
        left = areaLeft + offsets[kind - 1];
        top = areaBottom - 110;
        break;
    }
    case 4:
    case 5: {
        // A stored size is kept; otherwise the size comes from the window's current frame, which
        // is 0 by 0 when no hook is set.
        if (!stored) {
            const QRect own = toolFrame(kind);
            width = own.width();
            height = own.height();
        }
        // The right edge ends up 8 pixels inside the area's right edge.
        left = areaRight - width - 8;
        if (kind == 4) {
            top = 43;
        } else {
            const QRect navigator = toolFrame(4);
            // The phrase list goes 25 pixels below the navigator's bottom edge.
            top = navigator.top() + navigator.height() + 25;
        }
        break;
    }
    // Any other kind is left as it was passed in.
    default:
        break;
    }
}

} // namespace Globals
