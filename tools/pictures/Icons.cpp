/*
 * Draws the toolbar, navigator and list-row icons with QPainter and stores each under its name in
 * a Pictures::Set, some with a mask derived from the same drawing. Every shape is described on a
 * 32-unit grid that paint scales to the requested size, so the 16-pixel file row icons reuse the
 * drawing functions at half scale. Helpers such as page, badge, pencil and textLines are layered
 * inside the icon lambdas, later calls painting over earlier ones. addIcons is the only function
 * outside the anonymous namespace and fills the set in one pass.
 */
#include "pictures/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace {

// Design grid of every drawing; paint maps it onto the actual size.
constexpr int kIcon = 32;
constexpr int kRowIcon = 16;

const QColor kInk(0x33, 0x3A, 0x48);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kRed(0xD8, 0x3A, 0x3A);
const QColor kBlue(0x3A, 0x78, 0xD0);
const QColor kGreen(0x3A, 0xA0, 0x50);
const QColor kYellow(0xF4, 0xC8, 0x40);

// Scales the 32-unit drawing onto the image: for size 16 the factor is 0.5, so (26, 29) lands at
// (13, 14.5).
QImage paint(int size, const std::function<void(QPainter &)> &draw)
{
    QImage image = Pictures::canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / double(kIcon), size / double(kIcon));
    draw(p);
    return image;
}

// Ink outline with round caps and joins plus the given fill; callers change pen or brush
// afterwards for details.
void outlined(QPainter &p, QColor fill, double width = 1.5)
{
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
}

// A sheet of paper with a folded corner.
void page(QPainter &p, QColor fill = kPaper)
{
    QPainterPath sheet;
    sheet.moveTo(7, 3);
    sheet.lineTo(20, 3);
    sheet.lineTo(26, 9);
    sheet.lineTo(26, 29);
    sheet.lineTo(7, 29);
    sheet.closeSubpath();
    outlined(p, fill);
    p.drawPath(sheet);
    // The path already cuts the corner from (20, 3) to (26, 9); these lines add the fold's two
    // edges.
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
}

void textLines(QPainter &p, double left, double right, double top, int count)
{
    p.setPen(QPen(kInk.lighter(180), 1.2));
    // Lines are 4 units apart: three from top 13 lie at 13, 17 and 21.
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + 4 * i), QPointF(right, top + 4 * i));
}

// A small round badge at the lower right with a sign on it.
enum class Sign { Plus, Cross, Check };

void badge(QPainter &p, QColor colour, Sign sign)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(colour);
    // Centred at (23, 23) with radius 7.5, the badge stays inside the grid and paints over
    // whatever lies beneath.
    p.drawEllipse(QPointF(23, 23), 7.5, 7.5);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (sign) {
    case Sign::Plus:
        p.drawLine(QPointF(23, 19), QPointF(23, 27));
        p.drawLine(QPointF(19, 23), QPointF(27, 23));
        break;
    case Sign::Cross:
        p.drawLine(QPointF(20, 20), QPointF(26, 26));
        p.drawLine(QPointF(26, 20), QPointF(20, 26));
        break;
    case Sign::Check:
        p.drawPolyline(QPolygonF{{19.5, 23}, {22.3, 26}, {27, 19.5}});
        break;
    }
}

void pencil(QPainter &p)
{
    // save and restore keep the rotation from reaching later drawing, since pencil is layered over
    // other icons.
    p.save();
    p.translate(22, 21);
    p.rotate(45);
    outlined(p, kYellow, 1.2);
    p.drawRect(QRectF(-2.5, -11, 5, 15));
    p.setBrush(QColor(0xF0, 0xD0, 0xB0));
    p.drawPolygon(QPolygonF{{-2.5, 4}, {2.5, 4}, {0, 9}});
    p.restore();
}

void calendar(QPainter &p)
{
    outlined(p, kPaper);
    p.drawRoundedRect(QRectF(4, 5, 24, 23), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(4.8, 5.8, 22.4, 6), 2, 2);
    p.setBrush(kInk.lighter(150));
    // Three rows of four day cells below the red band.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(7.5 + col * 5, 14.5 + row * 4.3, 2.6, 2.4));
    }
}

void list(QPainter &p)
{
    outlined(p, kPaper);
    p.drawRoundedRect(QRectF(4, 5, 24, 23), 2.5, 2.5);
    // Pen and brush are reset each row because the bullet and its line need different settings.
    for (int i = 0; i < 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(9, 10.5 + 5 * i), 1.6, 1.6);
        p.setPen(QPen(kInk, 1.4));
        p.drawLine(QPointF(12.5, 10.5 + 5 * i), QPointF(24, 10.5 + 5 * i));
    }
}

void disk(QPainter &p)
{
    QPainterPath body;
    body.moveTo(5, 4);
    body.lineTo(23, 4);
    body.lineTo(28, 9);
    body.lineTo(28, 28);
    body.lineTo(5, 28);
    body.closeSubpath();
    outlined(p, kBlue);
    p.drawPath(body);
    p.setBrush(QColor(0xD8, 0xDE, 0xE8));
    p.drawRect(QRectF(10, 4, 11, 8));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 17, 15, 11));
}

// A round button with a sign: a triangle pointing left or right, or a dot.
void roundButton(QPainter &p, int direction)
{
    outlined(p, QColor(0xE8, 0xEE, 0xF6));
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // 0 draws a dot; otherwise d mirrors the triangle: d = 1 puts the tip at (22, 16) pointing
    // right, d = -1 at (10, 16) pointing left.
    if (direction == 0) {
        p.drawEllipse(QPointF(16, 16), 5, 5);
        return;
    }
    const double d = direction;
    p.drawPolygon(QPolygonF{{16 + 6 * d, 16}, {16 - 4 * d, 9}, {16 - 4 * d, 23}});
}

void wand(QPainter &p)
{
    p.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 27), QPointF(19, 14));
    QPolygonF star;
    // Ten points alternate radius 8 and 3.2, starting straight up and stepping 36 degrees, giving
    // a five-pointed star around (22, 10).
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2) ? 3.2 : 8;
        const double a = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(22 + r * qCos(a), 10 + r * qSin(a));
    }
    outlined(p, kYellow, 1.2);
    p.drawPolygon(star);
}

void drawer(QPainter &p)
{
    outlined(p, kPaper);
    p.drawRoundedRect(QRectF(3, 6, 26, 21), 2, 2);
    p.setBrush(QColor(0xDC, 0xE8, 0xF8));
    p.drawRect(QRectF(18, 6, 11, 21));
    textLines(p, 6, 15, 11, 4);
}

void circularArrow(QPainter &p)
{
    p.setPen(QPen(kGreen, 4, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: the arc runs 280 degrees counter-clockwise from 60,
    // leaving an 80-degree gap; the arrowhead sits at its 60-degree end.
    p.drawArc(QRectF(6, 6, 20, 20), 60 * 16, 280 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygonF{{17, 2}, {25, 8.5}, {16, 12.5}});
}

void gear(QPainter &p)
{
    QPainterPath teeth;
    // Eight teeth, one every 45 degrees: each 6 × 6 square spans 14 to 8 units above the centre
    // before rotating about (16, 16), so it overlaps the radius-10 ring.
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(16, 16);
        t.rotate(i * 45);
        QPainterPath tooth;
        tooth.addRect(QRectF(-3, -14, 6, 6));
        teeth.addPath(t.map(tooth));
    }
    QPainterPath ring;
    ring.addEllipse(QPointF(16, 16), 10, 10);
    QPainterPath hole;
    hole.addEllipse(QPointF(16, 16), 4, 4);
    outlined(p, QColor(0x9A, 0xA4, 0xB4), 1.2);
    // Teeth join the ring before the hole is cut, so one outline surrounds the whole gear.
    p.drawPath(ring.united(teeth).subtracted(hole));
}

void folder(QPainter &p)
{
    QPainterPath shape;
    shape.moveTo(3, 8);
    shape.lineTo(12, 8);
    shape.lineTo(15, 11);
    shape.lineTo(29, 11);
    shape.lineTo(29, 27);
    shape.lineTo(3, 27);
    shape.closeSubpath();
    outlined(p, QColor(0x7A, 0xB0, 0xE8));
    p.drawPath(shape);
    p.setBrush(QColor(0xA8, 0xCC, 0xF2));
    p.drawRect(QRectF(3, 14, 26, 13));
}

void boardDocument(QPainter &p)
{
    page(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRect(QRectF(9.5, 12, 14, 3.5));
    p.setBrush(kInk.lighter(160));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(10 + col * 4.7, 18 + row * 3.5, 2.6, 2));
    }
}

void cardDocument(QPainter &p)
{
    page(p, QColor(0xFF, 0xF4, 0xC8));
    p.setPen(QPen(kRed, 1.2));
    p.drawLine(QPointF(9.5, 13), QPointF(23.5, 13));
    textLines(p, 9.5, 23.5, 17, 3);
}

void anyDocument(QPainter &p)
{
    page(p);
    textLines(p, 9.5, 23.5, 13, 4);
}

void trash(QPainter &p)
{
    outlined(p, QColor(0xC8, 0xCE, 0xD8));
    p.drawRect(QRectF(5, 7, 22, 3.5));
    p.drawRect(QRectF(12, 4, 8, 3));
    QPainterPath can;
    can.moveTo(7.5, 10.5);
    can.lineTo(24.5, 10.5);
    can.lineTo(22.5, 29);
    can.lineTo(9.5, 29);
    can.closeSubpath();
    p.drawPath(can);
    p.setPen(QPen(kInk, 1.2));
    for (double x : {12.5, 16.0, 19.5})
        p.drawLine(QPointF(x, 14), QPointF(x, 26));
}

void twoPages(QPainter &p)
{
    p.save();
    // Each page gets its own offset inside save and restore, so the back one's (-3, -1) does not
    // add to the front one's (3, 2).
    p.translate(-3, -1);
    page(p);
    p.restore();
    p.save();
    p.translate(3, 2);
    page(p);
    textLines(p, 9.5, 23.5, 14, 3);
    p.restore();
}

void renameDocument(QPainter &p)
{
    anyDocument(p);
    pencil(p);
}

// A note with a yellow heading band.
void note(QPainter &p)
{
    outlined(p, kPaper);
    p.drawRect(QRectF(4, 4, 20, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(kYellow);
    p.drawRect(QRectF(4.8, 4.8, 18.4, 4.5));
    textLines(p, 7, 20, 13, 3);
}

void curvedArrow(QPainter &p, int direction)
{
    p.save();
    if (direction > 0) {
        // For a positive direction the drawing is mirrored, x becoming 32 − x, so the
        // left-pointing head at (3, 12) points right from (29, 12).
        p.translate(kIcon, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(kBlue, 4, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath bend;
    bend.moveTo(11, 12);
    bend.cubicTo(24, 12, 28, 18, 26, 27);
    p.drawPath(bend);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF{{3, 12}, {12, 4.5}, {12, 19.5}});
    p.restore();
}

// Paints at 32 pixels and inserts the picture; a non-empty mask name also stores its alpha mask.
void add(Pictures::Set &set, const QString &name, const std::function<void(QPainter &)> &draw,
         const QString &mask = {})
{
    const QImage picture = paint(kIcon, draw);
    set.insert(name, picture);
    if (!mask.isEmpty())
        set.insert(mask, Pictures::maskOf(picture));
}

// Stores only the mask of the drawn shape, nothing else under name.
void addMask(Pictures::Set &set, const QString &name, const std::function<void(QPainter &)> &shape)
{
    set.insert(name, Pictures::maskOf(paint(kIcon, shape)));
}

} // namespace

namespace Pictures {

void addIcons(Set &set)
{
    // Board toolbar.
    add(set, "cal", calendar);
    add(set, "list", list);
    add(set, "wiz", wand);
    // cell_mask has no picture of its own, only this rounded square.
    addMask(set, "cell_mask", [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 3, 3);
    });
    add(set, "disk", disk, "disk_mask");
    add(set, "prev", [](QPainter &p) { roundButton(p, -1); });
    add(set, "present", [](QPainter &p) { roundButton(p, 0); });
    // round_mask comes from fwd; prev and present draw the same outer circle.
    add(set, "fwd", [](QPainter &p) { roundButton(p, 1); }, "round_mask");
    add(set, "drawer", drawer, "drawer_mask");
    add(set, "refresh", circularArrow, "refresh_mask");
    add(set, "pref", gear, "pref_mask");

    // Card toolbar; the delete-page icon is drawn with the new-page mask.
    add(set, "pagenew", [](QPainter &p) { page(p); badge(p, kGreen, Sign::Plus); }, "pagenew_mask");
    add(set, "pagedelete", [](QPainter &p) { page(p); badge(p, kRed, Sign::Cross); });
    add(set, "pagesave", [](QPainter &p) { page(p); badge(p, kBlue, Sign::Check); }, "pagesave_mask");

    // Navigator: buttons and list rows.
    add(set, "folder32", folder, "folder32_mask");
    // navi_mask is taken from the board document, whose outer shape is the page that cardDocument
    // and anyDocument also draw.
    add(set, "naviboard", boardDocument, "navi_mask");
    add(set, "navicard", cardDocument);
    add(set, "naviren", renameDocument);
    add(set, "navidel", trash, "navidel_mask");
    add(set, "navidup", twoPages, "navidup_mask");
    // Row icons are 16 pixels, drawn by the same functions at half scale, without masks.
    set.insert("fileBo", paint(kRowIcon, boardDocument));
    set.insert("fileCo", paint(kRowIcon, cardDocument));
    set.insert("fileAny", paint(kRowIcon, anyDocument));

    // Phrase list toolbar.
    add(set, "note_new", [](QPainter &p) { note(p); badge(p, kGreen, Sign::Plus); });
    add(set, "note_edit", [](QPainter &p) { note(p); pencil(p); }, "note_edit_mask");
    add(set, "note_delete", [](QPainter &p) { note(p); badge(p, kRed, Sign::Cross); }, "note_delete_mask");
    // back and forward share one drawing, mirrored, and each gets its own mask.
    add(set, "back", [](QPainter &p) { curvedArrow(p, -1); }, "back_mask");
    add(set, "forward", [](QPainter &p) { curvedArrow(p, 1); }, "forward_mask");
}

} // namespace Pictures
