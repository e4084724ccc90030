/*
 * Prints text and calendars, getting the QPrinter through PrintTarget so a test can replace the
 * dialog. PrintText lays EditField3's text out in a QTextDocument cut into page-sized blocks and
 * paints each under the title and date, with a page number below; PrintImage hands the page to a
 * CalendarPage made by calendarOf. Page sizes come from a set-up text through PageSetupText, with
 * a default page when the text is empty or unreadable.
 */
#include "print/PrintWin.h"

#include "platform/Clock.h"
#include "platform/Ui.h"
#include "print/CalendarPage.h"
#include "print/PageSetupText.h"
#include "print/PrintTarget.h"
#include "shared/Globals.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextDocument>


namespace {

// The page in points used when no readable set-up is given.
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
    // An unreadable set-up gives no layout here and the default size above, so page size and
    // printer agree.
    const std::optional<QPageLayout> layout = setup.isEmpty() ? std::nullopt : PageSetupText::toLayout(setup);
    std::unique_ptr<QPrinter> printer = PrintTarget::get().choosePrinter(layout, this);
    const QString text = EditField3->toPlainText();
    if (!printer || text.isEmpty())
        return;

    const QString date = QLocale(QLocale::Japanese).toString(Clock::today(), QLocale::ShortFormat);
    QTextDocument block;
    block.setDocumentMargin(0);
    block.setDefaultFont(EditField3->font());
    // Turns the CR line ends into LF, which setPlainText takes as line breaks.
    block.setPlainText(QString(text).replace(QChar(13), QChar(10)));
    // On the default page the text block is 506 by 725 points, and the document paginates to that
    // height.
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
        // On the default page, page 2 shifts the text up 725 points so document y 725 lands at
        // kTextTop; the clip, in document coordinates, keeps the other pages off.
        const qreal offset = (n - 1) * blockSize.height();
        painter.translate(kTextLeft, kTextTop - offset);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, offset), blockSize);
        painter.setClipRect(context.clip);
        block.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(heading);
        // The number starts at the page's middle, 16 points above the bottom.
        painter.drawText(page.width() / 2, page.height() - 16, QStringLiteral("%1ページ").arg(n));
    }
}

void PrintWin::PrintImage(const QString &title)
{
    // The set-up chosen from the File menu, when there is one.
    QString setup = Globals::gPgSet;
    if (setup.isEmpty()) {
        // This set-up serves this one job; the File menu's set-up stays as it is.
        const std::optional<QString> chosen = Ui::get().pageSetup(QString());
        if (!chosen)
            return;
        setup = *chosen;
    }
    // toLayout gives nullopt for unreadable text, and the printer then keeps its own layout.
    std::unique_ptr<QPrinter> printer = PrintTarget::get().choosePrinter(PageSetupText::toLayout(setup), this);
    if (!printer)
        return;
    CalendarPage calendar = calendarOf();
    QPainter painter(printer.get());
    calendar.draw(painter, pageSizeFor(setup), title, Clock::now());
}
