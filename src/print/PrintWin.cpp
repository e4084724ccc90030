#include "print/PrintWin.h"

#include "platform/Clock.h"
#include "platform/Ui.h"
#include "print/CalendarImage.h"
#include "print/PageSetupText.h"
#include "print/PrintTarget.h"
#include "shared/Globals.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextDocument>

#include <cmath>

namespace {

constexpr QSize kDefaultPage(578, 793);
constexpr int kTextLeft = 46;
constexpr int kTextTop = 50;
constexpr int kSideMargins = 72;
constexpr int kTopAndBottom = 68;

QFont fontOf(const QString &family, int points)
{
    QFont font(family);
    font.setPixelSize(points); // the printer works at 72 dots per inch
    return font;
}

} // namespace

PrintWin::PrintWin(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("名称未設定"));
    resize(132, 80);
    setMinimumSize(64, 64);
    EditField3 = new QPlainTextEdit(this);
    EditField3->setObjectName(QStringLiteral("EditField3"));
    EditField3->setGeometry(13, 13, 100, 50);
    EditField3->setFont(fontOf(QStringLiteral("System"), 12));
}

QSize PrintWin::pageSizeFor(const QString &setup)
{
    if (setup.isEmpty())
        return kDefaultPage;
    const std::optional<QPageLayout> layout = PageSetupText::toLayout(setup);
    if (!layout)
        return kDefaultPage;
    return layout->fullRectPoints().size();
}

void PrintWin::PrintText(const QString &title, const QString &setup)
{
    const QSize page = pageSizeFor(setup);
    const std::optional<QPageLayout> layout = setup.isEmpty() ? std::nullopt : PageSetupText::toLayout(setup);
    std::unique_ptr<QPrinter> printer = PrintTarget::get().choosePrinter(layout, this);
    const QString text = EditField3->toPlainText();
    if (!printer || text.isEmpty())
        return;

    const QString date = QLocale(QLocale::Japanese).toString(Clock::today(), QLocale::ShortFormat);
    QTextDocument block;
    block.setDocumentMargin(0);
    block.setDefaultFont(EditField3->font());
    block.setPlainText(QString(text).replace(QChar(13), QChar(10)));
    const QSizeF blockSize(page.width() - kSideMargins, page.height() - kTopAndBottom);
    block.setPageSize(blockSize);

    QPainter painter(printer.get());
    painter.setPen(Qt::black);
    const QFont heading = fontOf(QStringLiteral("osaka"), 9);
    for (int n = 1; n <= block.pageCount(); ++n) {
        if (n > 1)
            printer->newPage();
        painter.setFont(heading);
        painter.drawText(40, 30, title);
        painter.drawText(440, 30, date);
        painter.save();
        const qreal offset = (n - 1) * blockSize.height();
        painter.translate(kTextLeft, kTextTop - offset);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, offset), blockSize);
        painter.setClipRect(context.clip);
        block.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(heading);
        painter.drawText(page.width() / 2, page.height() - 16, QStringLiteral("page %1").arg(n));
    }
}

void PrintWin::SetLinePos(int width, int height)
{
    for (int i = 0; i <= 6; ++i)
        pPosX[size_t(i)] = int(double(width) / 7 * i);
    pPosX[7] = width;
    for (int j = 0; j <= 5; ++j)
        pPosY[size_t(j)] = int(double(height) / 6 * j);
    pPosY[6] = height + 1;
}

void PrintWin::PrintImage(const QString &title, const CalendarImage &calendar)
{
    QString setup = Globals::gPgSet;
    if (setup.isEmpty()) {
        // This set-up serves this one job; the File menu's set-up stays as it is.
        const std::optional<QString> chosen = Ui::get().pageSetup(QString());
        if (!chosen)
            return;
        setup = *chosen;
    }
    std::unique_ptr<QPrinter> printer = PrintTarget::get().choosePrinter(PageSetupText::toLayout(setup), this);
    if (!printer)
        return;
    const QSize page = pageSizeFor(setup);
    auto margin = [](int index) { return int(std::floor(Globals::gPref.value(index) * 2.835)); };
    const int left = margin(54), top = margin(55), right = margin(56), bottom = margin(57);
    pC2h = calendar.header.height();
    pC3w = calendar.ruler.width();
    const bool fitted = Globals::gPref.value(51) != 0;
    const int a = fitted ? page.width() - left - right - pC3w : calendar.grid.width();
    const int b = fitted ? page.height() - top - bottom - pC2h : calendar.grid.height();
    // Margins that leave no room for the grid print nothing.
    if (a <= 0 || b <= 0)
        return;
    SetLinePos(a, b);
    const int gridLeft = left + pC3w;
    const int gridTop = top + pC2h;

    QPainter painter(printer.get());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(gridLeft, gridTop, a, b), calendar.grid);
    if (Globals::gPref.value(52) == 0)
        painter.fillRect(QRect(gridLeft, top, a, pC2h), calendar.headerBack);
    painter.drawImage(QRect(gridLeft, top, a, pC2h), calendar.header);
    painter.drawImage(QRect(left, gridTop, pC3w, b), calendar.ruler);
    painter.setPen(QPen(Globals::gClr.value(11, QColor(154, 154, 154)), 1));
    for (int y : pPosY)
        painter.drawLine(left, gridTop + y, gridLeft + a, gridTop + y);
    for (int x : pPosX)
        painter.drawLine(gridLeft + x, top, gridLeft + x, gridTop + b);
    painter.drawLine(left, top, gridLeft + a, top);
    painter.drawLine(left, top, left, gridTop + b);
    drawPageHeader(painter, title, page.width());
}

void PrintWin::drawPageHeader(QPainter &painter, const QString &title, int pageWidth) const
{
    const qint32 kind = Globals::gPref.value(53);
    if (kind == 0)
        return;
    painter.setPen(Qt::black);
    painter.setFont(fontOf(QStringLiteral("osaka"), 9));
    painter.drawText(20, 20, title);
    const QLocale locale(QLocale::Japanese);
    const QDateTime now = Clock::now();
    if (kind == 1)
        painter.drawText(pageWidth - 120, 20, locale.toString(now.date(), QLocale::ShortFormat));
    else if (kind == 2)
        painter.drawText(pageWidth - 160, 20,
                         locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("  ")
                             + locale.toString(now.time(), QLocale::LongFormat));
}
