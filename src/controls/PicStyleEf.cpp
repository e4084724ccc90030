/*
 * Draws the field's styled text into a fixed 350 by 250 image. Each character, or surrogate pair,
 * is read back with its own font and colour, collected into one line per paragraph and drawn left
 * to right. Finally the field's selection is moved onto the last character drawn.
 */
#include "PicStyleEf.h"

#include "shared/GlobalsWindow.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextBlock>

namespace {

constexpr int kPicWidth = 350;
constexpr int kPicHeight = 250;
constexpr int kLineGap = 2;
constexpr int kLeftMargin = 4;

int pixelSizeOf(const QFont &font)
{
    // When a font has no pixel size, its point size is used as a pixel count, so 12 pt gives 12
    // px.
    return font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF());
}

} // namespace

PicStyleEf::PicStyleEf(QWidget *parent)
    : QTextEdit(parent)
{
}

bool PicStyleEf::ChkByteSJIS(const QByteArray &text, qint32 position)
{
    if (position < 1 || position > text.size())
        return true;
    // The byte before position is checked, so position 1 checks the first byte. Positions out of
    // range count as single-byte.
    const quint8 c = quint8(text.at(position - 1));
    return c <= 0x80 || (c >= 0xA0 && c <= 0xDF);
}

PicStyleEf::Glyph PicStyleEf::glyphAt(int position, int length) const
{
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(position + length, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    QFont font = format.font().resolve(document()->defaultFont());
    font.setPixelSize(qMax(1, pixelSizeOf(font)));
    // A character with no foreground of its own is drawn black.
    const QColor color = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                          : QColor(Qt::black);
    return {cursor.selectedText(), font, color};
}

void PicStyleEf::drawLine(QPainter &painter, const QList<Glyph> &line, int baseline, bool ownColours) const
{
    int x = kLeftMargin;
    for (const Glyph &glyph : line) {
        painter.setFont(glyph.font);
        painter.setPen(ownColours ? glyph.color : Globals::gClrLight(Globals::gClrCtoI(glyph.color)));
        painter.drawText(x, baseline, glyph.text);
        // x only grows by each glyph's measured width, so a long line runs off the picture's right
        // edge.
        x += QFontMetrics(glyph.font).horizontalAdvance(glyph.text);
    }
}

void PicStyleEf::PicStyle(bool ownColours, qint32 background)
{
    if (document()->isEmpty())
        return;
    pPic = QImage(kPicWidth, kPicHeight, QImage::Format_RGB32);
    pPic.fill(ownColours ? Globals::gClrItoC(background) : Globals::gClrLight(background));
    QPainter painter(&pPic);

    // One character at a time, each with its own style; lines break only at
    // paragraph ends, and nothing wraps at the picture's width.
    int y = pYbase;
    int lineSize = 0;
    QList<Glyph> line;
    int last = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (int i = 0; i < text.size();) {
            // A surrogate pair is one glyph. A lone high surrogate at the end of a block is taken
            // alone.
            const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            last = block.position() + i;
            line.append(glyphAt(last, length));
            lineSize = qMax(lineSize, line.last().font.pixelSize());
            i += length;
        }
        // The last block leaves the loop undrawn and is drawn after it, one line height further
        // down. With pYbase 0 and two 12 px lines, the baselines are 14 and 28.
        if (!block.next().isValid())
            break;
        y += lineSize + kLineGap;
        drawLine(painter, line, y, ownColours);
        line.clear();
        lineSize = 0;
    }
    drawLine(painter, line, y + lineSize + kLineGap, ownColours);

    QTextCursor cursor(document());
    cursor.setPosition(last);
    // characterCount() - 1 excludes the document's final paragraph separator, so the selection
    // never runs past the text.
    cursor.setPosition(qMin(last + 1, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}
