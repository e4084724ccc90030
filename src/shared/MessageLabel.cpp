/*
 * A QLabel that lays out and paints its own text with QTextLayout, so that line wrapping and
 * carriage returns behave as the program's texts need. laidOutText turns every line break into a
 * line separator, and layOut wraps the result to a width. heightForWidth, both size hints and
 * paintEvent all go through these two steps, so the height that is measured matches what is
 * painted.
 */
#include "shared/MessageLabel.h"

#include <QPainter>
#include <QtMath>
#include <QTextLayout>

namespace {

// The text as the layout takes it: every line break a line separator.
QString laidOutText(QString text)
{
    // CR LF pairs are replaced first so that each pair gives one separator, not two.
    text.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
    for (QChar &c : text) {
        if (c == u'\r' || c == u'\n')
            c = QChar(QChar::LineSeparator);
    }
    return text;
}

} // namespace

MessageLabel::MessageLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

int MessageLabel::layOut(QTextLayout &layout, int width) const
{
    QTextOption option(alignment());
    // This wrap mode breaks inside a word that is longer than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Each line is placed directly below the height taken by the lines before it.
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // The height is rounded up, so a fractional line height cannot clip the last line.
    return qCeil(height);
}

int MessageLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    QTextLayout layout(laidOutText(text()));
    // The width is kept at 1 or more even when the margins take up the whole label.
    return layOut(layout, qMax(1, width - margins.left() - margins.right())) + margins.top() + margins.bottom();
}

QSize MessageLabel::minimumSizeHint() const
{
    // Any width takes the whole text, one character a line at worst.
    const QMargins margins = contentsMargins();
    // The font's widest character plus the margins is the narrowest width that still fits every
    // character.
    const int narrowest = fontMetrics().maxWidth() + margins.left() + margins.right();
    return QSize(narrowest, heightForWidth(narrowest));
}

QSize MessageLabel::sizeHint() const
{
    // As wide as the longest line unbroken, up to the width of 80 characters.
    const QMargins margins = contentsMargins();
    const int natural = fontMetrics().size(0, laidOutText(text())).width();
    // For example, an average character width of 7 caps the text width at 560 pixels before
    // margins are added.
    const int width = qMin(natural, fontMetrics().averageCharWidth() * 80) + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

void MessageLabel::paintEvent(QPaintEvent *)
{
    QTextLayout layout(laidOutText(text()));
    // The layout is redone at the contents width on each paint, the same way heightForWidth
    // measures it.
    layOut(layout, contentsRect().width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, contentsRect().topLeft());
}
