#pragma once

#include <QByteArray>
#include <QImage>
#include <QTextEdit>

// A styled multi-line edit field that can draw its styled text into a
// 350 x 250 picture, each character in its own font, size, colour and style,
// in its own colours or in lightened ones.
class PicStyleEf : public QTextEdit
{
    Q_OBJECT

public:
    explicit PicStyleEf(QWidget *parent = nullptr);

    // The picture of the last PicStyle call; null before the first.
    QImage pPic;
    // The vertical position from which the first line's baseline is measured.
    qint32 pYbase = 0;

    // Draws the field's text into a new pPic on the background colour
    // (0xRRGGBB): in the field's own colours when ownColours is true, else
    // lightened. An empty field leaves pPic as it was. The selection ends on
    // the last character drawn.
    void PicStyle(bool ownColours, qint32 background);
    // True when the byte at position (counted from 1) of Shift-JIS text is a
    // single-byte character, false when it is the first byte of a double-byte
    // character.
    static bool ChkByteSJIS(const QByteArray &text, qint32 position);

private:
    struct Glyph {
        QString text;
        QFont font;
        QColor color;
    };
    Glyph glyphAt(int position, int length) const;
    void drawLine(QPainter &painter, const QList<Glyph> &line, int baseline, bool ownColours) const;
};
