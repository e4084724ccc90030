/*
 * Builds the frameless start-up window at a fixed 440 by 260: a title canvas in the top-left
 * corner and centred labels for the version, the credit, the status line and the word of the day.
 * Each canvas loads its picture once, when it is made, and leaves its painting to the static
 * Canvas1_Paint, which draws only when the picture loaded. The "Label:" texts set here are shown
 * until the owner of the window sets real ones.
 */
#include "windows/OpeningWin.h"

#include "platform/PictureFile.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

// A canvas that hands its painting to OpeningWin::Canvas1_Paint. It holds the
// title picture only as long as the opening window stands.
class TitleCanvas final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        OpeningWin::Canvas1_Paint(this, painter, m_title);
    }

private:
    // A null image gives a null pixmap here, and Canvas1_Paint then draws nothing.
    const QPixmap m_title = QPixmap::fromImage(PictureFile::named(QStringLiteral("titlePict")));
};

// colour goes to QColor::fromRgb as 0xRRGGBB and comes out opaque; 0x003366 gives red 0x00, green
// 0x33 and blue 0x66. With text interaction off, a label's text cannot be selected or clicked.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int pixelSize, quint32 colour,
                  bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    label->setPalette(palette);
    return label;
}

} // namespace

OpeningWin::OpeningWin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("OpeningWin"));
    setFixedSize(440, 260);

    // The canvas is 256 by 156, which is the part of the picture that shows.
    Canvas1 = new TitleCanvas(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(0, 0, 256, 156);

    StaticText1 = makeLabel(this, "StaticText1", QStringLiteral("Ver. 1.0.0"), 11, 0x003366);
    StaticText1->setGeometry(262, 20, 172, 18);
    StaticText3 = makeLabel(this, "StaticText3", QStringLiteral("Quorvane II\n個人用オーガナイザ"), 10, 0x003366);
    StaticText3->setGeometry(262, 46, 172, 32);
    StaticText5 = makeLabel(this, "StaticText5", QStringLiteral("Label:"), 10, 0x000000);
    StaticText5->setGeometry(262, 100, 172, 16);
    // The status line fills its rectangle with the palette's window colour before it draws its
    // text.
    StaticText5->setAutoFillBackground(true);
    StaticText2 = makeLabel(this, "StaticText2", QStringLiteral("今日の一言"), 10, 0x003366);
    StaticText2->setGeometry(0, 164, 440, 16);
    TWord1 = makeLabel(this, "TWord1", QStringLiteral("Label:"), 12, 0x330000, true);
    TWord1->setWordWrap(true);
    TWord1->setGeometry(10, 184, 420, 36);
    TWord2 = makeLabel(this, "TWord2", QStringLiteral("Label:"), 10, 0x330000);
    TWord2->setWordWrap(true);
    TWord2->setGeometry(10, 224, 420, 28);
}

void OpeningWin::Canvas1_Paint(QWidget *canvas, QPainter &graphics, const QPixmap &title)
{
    // A picture that failed to load leaves the canvas blank.
    if (title.isNull())
        return;
    const QRect target(0, 0, canvas->width(), canvas->height());
    // The source rectangle has the canvas's size but starts 8 rows down, and the target has the
    // same size, so nothing is scaled: a 256 by 156 canvas shows picture rows 8 through 163.
    graphics.drawPixmap(target, title, QRect(0, 8, canvas->width(), canvas->height()));
}
