/*
 * Lays out style runs and paints them into a new picture or into an area of a given painter.
 * drawStyle measures each parsed run by its font's height and ascent, and z_ccc_DrawStyleXXX
 * builds the same measured runs from a byte table. Both hand the runs to paintRuns, which clips to
 * the area, fills its background, translates to it and calls layout. layout gathers pieces into
 * lines at each CR and passes each finished line to drawLine, which draws the pieces side by side
 * through GridFont.
 */
#include "CellTextRenderer.h"

#include "GridFont.h"
#include "shared/Globals.h"
#include "util/TextEnco.h"

#include <QPainter>

namespace {

// Lines break only at this character.
constexpr QChar kCR(13);

// A style run with the line metrics the layout uses for it.
struct MeasuredRun {
    StyledText::Run style;
    // Line metrics in whole pixels; a run's descent is height minus ascent.
    qint32 height = 0;
    qint32 ascent = 0;
};

const GridFont::Face &faceOf(const StyledText::Run &run)
{
    return GridFont::face(run.font, run.size, run.bold, run.italic, run.underline);
}

// Draws the pieces of one line on one baseline, from x = penStart, as far as
// the right edge at x = width.
void drawLine(QPainter &g, const QList<StyledText::Run> &pieces, qint32 penStart, qint32 baseline, qint32 width)
{
    // x is cut to whole pixels after each piece, and each piece gets only the width left, so
    // drawText shapes no more than reaches the edge.
    double x = penStart;
    for (const StyledText::Run &piece : pieces) {
        if (x >= width)
            break;
        const GridFont::Face &face = faceOf(piece);
        g.setPen(piece.color);
        x = qint32(x + GridFont::drawText(g, QPointF(qint32(x), baseline), face, piece.text, width - x));
    }
}

StyledText::Run pieceOf(const StyledText::Run &run, const QString &text)
{
    StyledText::Run piece = run;
    piece.text = text;
    return piece;
}

// Lays the runs out line by line from the top of g's origin in an area of
// size: lines end only at CR; a line's baseline is set by its tallest run; a
// line that ends at a CR is not drawn once the lines before it reach below
// the area.
void layout(QPainter &g, const QList<MeasuredRun> &runs, const QSize &size, qint32 penStart)
{
    // lineHeight is the tallest run met since the last break and lineDescent that run's descent;
    // lineBottom is the bottom of the last line drawn.
    qint32 lineBottom = 0, lineHeight = 0, lineDescent = 0;
    QList<StyledText::Run> pending;
    for (const MeasuredRun &run : runs) {
        if (lineHeight < run.height) {
            lineHeight = run.height;
            lineDescent = run.height - run.ascent;
        }
        const QStringList pieces = run.style.text.split(kCR);
        // A run without CR joins the current line whole.
        if (pieces.size() < 2) {
            pending.append(run.style);
            continue;
        }
        for (qsizetype j = 0; j < pieces.size(); ++j) {
            pending.append(pieceOf(run.style, pieces[j]));
            // The last piece opens the next line, whose height starts from this run alone.
            if (j == pieces.size() - 1) {
                lineHeight = run.height;
                lineDescent = run.height - run.ascent;
                break;
            }
            if (lineBottom > size.height())
                return;
            // The first piece ends the line begun by earlier runs, so it takes the tallest height
            // gathered; later pieces are lines made of this run alone.
            if (j == 0) {
                lineBottom += lineHeight;
            } else {
                lineBottom += run.height;
                lineDescent = run.height - run.ascent;
            }
            // Example: a run of height 16, ascent 12, then "a CR b" in a run of height 20, ascent
            // 15; the first line holds the first run and "a", with bottom 20 and baseline 15; "b"
            // ends at 40 with baseline 35.
            drawLine(g, pending, penStart, lineBottom - lineDescent, size.width());
            pending.clear();
        }
    }
    // The last line is drawn without the bottom check; the clip cuts whatever lies past the area.
    lineBottom += lineHeight;
    drawLine(g, pending, penStart, lineBottom - lineDescent, size.width());
}

QColor background(bool full, qint32 color)
{
    // full uses the colour itself; otherwise its pale tint.
    return full ? Globals::gClrItoC(color) : Globals::gClrLight(color);
}

void paintRuns(QPainter &g, const QRect &area, const QList<MeasuredRun> &runs, bool full, qint32 backColor,
               qint32 penStart)
{
    // save and restore keep the clip and translation away from the caller's painter, which in a
    // walk draws the next items.
    g.save();
    // Within whatever clip the caller set (none on a cell picture).
    g.setClipRect(area, Qt::IntersectClip);
    g.fillRect(area, background(full, backColor));
    g.translate(area.topLeft());
    layout(g, runs, area.size(), penStart);
    g.restore();
}

QImage newPicture(qint32 width, qint32 height)
{
    // Never smaller than 1 by 1 pixel, even for zero or negative sizes.
    QImage picture(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

} // namespace

void CellTextRenderer::ccc_DrawStyleHA(const QString &fontName, qint32 size, qint32 &height, qint32 &ascent)
{
    const GridFont::Face &face = GridFont::face(fontName, size);
    height = face.height;
    ascent = face.ascent;
}

void CellTextRenderer::drawStyle(QPainter &g, const QRect &area, const QByteArray &style, bool full,
                                 qint32 backColor)
{
    QList<MeasuredRun> runs;
    for (const StyledText::Run &run : Globals::gStyleSet(style).runs) {
        // Height and ascent come from font and size only; bold, italic and underline do not change
        // line metrics.
        MeasuredRun measured{run};
        ccc_DrawStyleHA(run.font, run.size, measured.height, measured.ascent);
        runs.append(measured);
    }
    // Styled text starts 3 pixels in from the area's left edge.
    paintRuns(g, area, runs, full, backColor, 3);
}

QImage CellTextRenderer::ccc_DrawStyle(const QByteArray &style, const QByteArray &, qint32 width, qint32 height,
                                       bool full, qint32 backColor)
{
    QImage picture = newPicture(width, height);
    QPainter g(&picture);
    drawStyle(g, QRect(0, 0, width, height), style, full, backColor);
    return picture;
}

QImage CellTextRenderer::z_ccc_DrawStyleXXX(const QString &text, const QByteArray &styleTable, qint32 width,
                                            qint32 height, bool full, qint32 backColor)
{
    // Run positions count bytes of this Shift-JIS form, so the text is cut in it and each slice is
    // converted back.
    const QByteArray sjis =
        TextEnco::gEncText(text.toUtf8(), QStringLiteral("UTF-8"), QStringLiteral("Shift-JIS"));
    // A field past the table's end reads as empty and so as 0.
    const auto field = [&styleTable](qint64 at, int bytes) { return ccc_BinToInt(styleTable.mid(at, bytes)); };
    const qint32 count = field(0, 2);
    QList<MeasuredRun> runs;
    for (qint32 i = 0; i < count; ++i) {
        // Run i's 20 bytes start at 2 + 20i: start at +0 (4 bytes); height +4, ascent +6, font
        // number +8, face bits +10 and size +12 (2 bytes each); red, green and blue at +14, +16
        // and +18 (1 byte each).
        const qint64 base = 2 + 20 * qint64(i);
        const qint32 start = field(base, 4);
        // A run ends where the next one starts, and the last at the text's end; a negative length
        // gives an empty piece.
        const qint32 end = i + 1 < count ? field(base + 20, 4) : qint32(sjis.size());
        const qint32 face = field(base + 10, 2);
        MeasuredRun run;
        run.height = field(base + 4, 2);
        run.ascent = field(base + 6, 2);
        run.style.font = ccc_GetFontName(field(base + 8, 2));
        // Face bits 8, 9 and 10 set bold, italic and underline.
        run.style.bold = ccc_ChkOnOff(face, 8);
        run.style.italic = ccc_ChkOnOff(face, 9);
        run.style.underline = ccc_ChkOnOff(face, 10);
        run.style.size = field(base + 12, 2);
        run.style.color = QColor(field(base + 14, 1), field(base + 16, 1), field(base + 18, 1));
        run.style.text = QString::fromUtf8(TextEnco::gEncText(sjis.mid(start, qMax(0, end - start)),
                                                              QStringLiteral("Shift-JIS"), QStringLiteral("UTF-8")));
        runs.append(run);
    }
    QImage picture = newPicture(width, height);
    QPainter g(&picture);
    paintRuns(g, QRect(0, 0, width, height), runs, full, backColor, 0);
    return picture;
}

qint32 CellTextRenderer::ccc_BinToInt(const QByteArray &bytes)
{
    quint32 value = 0;
    // Example: bytes 01 02 give 258; four bytes above 7F FF FF FF come out negative.
    for (char byte : bytes)
        value = value * 256 + quint8(byte);
    return qint32(value);
}

QString CellTextRenderer::ccc_GetFontName(qint32 fontNumber)
{
    return Globals::gGetFontName(fontNumber);
}

bool CellTextRenderer::ccc_ChkOnOff(qint32 value, qint32 bit)
{
    return Globals::gBitR(value, bit, 1) == 1;
}
