#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QtGlobal>

class QPainter;
class QRect;

// Draws styled text into a cell's picture: a background, then the style
// runs line by line from the top-left corner. Lines break only at CR; all
// pieces of one line share the baseline of its tallest run; nothing wraps and
// what reaches past the picture is cut off. No state is kept between calls.
class CellTextRenderer
{
public:
    // A new width x height picture filled with backColor (its pale tint when
    // full is false) with the style string drawn from its top-left corner.
    // styleData is not read; callers pass the record's style data.
    static QImage ccc_DrawStyle(const QByteArray &style, const QByteArray &styleData, qint32 width, qint32 height,
                                bool full, qint32 backColor);
    // The same drawing onto g, inside area (the picture's place and size).
    static void drawStyle(QPainter &g, const QRect &area, const QByteArray &style, bool full, qint32 backColor);
    // The text height and ascent of a font at a pixel size.
    static void ccc_DrawStyleHA(const QString &fontName, qint32 size, qint32 &height, qint32 &ascent);

    // The same layout for a plain UTF-8 text cut into runs by classic style
    // data (a 16-bit run count, then 20 bytes a run; positions count bytes of
    // the text's Shift-JIS form); line heights and ascents come from the
    // table and lines start at x = 0.
    static QImage z_ccc_DrawStyleXXX(const QString &text, const QByteArray &styleTable, qint32 width,
                                     qint32 height, bool full, qint32 backColor);
    // Bytes read as an unsigned big-endian number; empty gives 0.
    static qint32 ccc_BinToInt(const QByteArray &bytes);
    // The family name of a classic font number.
    static QString ccc_GetFontName(qint32 fontNumber);
    // True when the bit of value is 1 (bit 0 least significant).
    static bool ccc_ChkOnOff(qint32 value, qint32 bit);
};
