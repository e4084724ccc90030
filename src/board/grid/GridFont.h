#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QtNumeric>
#include <QString>

class QPainter;
class QPointF;

// Fonts of the calendar grid. Stored font names of the original platform
// ("System", "Osaka" and the like) are drawn in the installed Japanese family;
// sizes are pixel sizes. Fonts are made once per family, size and face and
// kept, as every composition of a grid asks for the same few again and again.
namespace GridFont {

struct Face {
    QFont font;
    QFontMetricsF metrics;
    int height = 0; // text height in whole pixels
    int ascent = 0;
};

const Face &face(const QString &family, int pixelSize, bool bold = false, bool italic = false,
                 bool underline = false);

// Draws one line of text with its baseline at a point, in the pen of g, as
// far as width from the point: of a wider line only the beginning that
// reaches width is shaped and drawn, as a cell shows a few characters of a
// long line and the glyphs past its edge would be rasterised only to be
// clipped. Returns the advance of the whole text when it is narrower than
// width, else an advance of at least width.
// The shaped glyphs of every face and text are kept, so that drawing the
// same grid again costs no shaping.
qreal drawText(QPainter &g, const QPointF &baseline, const Face &face, const QString &text, qreal width = qInf());
// Draws text cut into lines at CR, the first line's baseline at a point and
// each further line one line spacing of the face lower, each as far as width.
void drawLines(QPainter &g, const QPointF &baseline, const Face &face, const QString &text, qreal width = qInf());

inline const QFont &make(const QString &family, int pixelSize)
{
    return face(family, pixelSize).font;
}

} // namespace GridFont
