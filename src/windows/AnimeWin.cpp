/*
 * Runs the assistant window as one shared instance. Two half-second timers drive the character's
 * frame steps and the balloon's time-out. The hooks gPopExpl and gAnimeCounter are installed by
 * the constructor and cleared on close, so that other code can pop the balloon or set the frame
 * step. PopExpl reads gPopStats to choose between hiding the balloon and showing a text from
 * gHelp, and it records the tick of showing so that ExplTimer_Action can close it later. Frames
 * are painted onto a kept canvas image that the character label then displays.
 */
#include "windows/AnimeWin.h"

#include "platform/PictureFile.h"
#include "platform/Ticks.h"
#include "seams/Menu.h"
#include "shared/Globals.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

using namespace Globals;

namespace {

QPointer<AnimeWin> g_window;

constexpr int kTickMs = 500;
constexpr int kHeight = 105;
constexpr int kCanvasSide = 100;

QPixmap balloon(bool withText)
{
    // Both balloon images are read on the first call only and reused afterwards.
    static const QImage empty = PictureFile::named(QStringLiteral("Fuki0"));
    static const QImage full = PictureFile::named(QStringLiteral("Fuki1"));
    return QPixmap::fromImage(withText ? full : empty);
}

QFont systemFont(int pixels)
{
    QFont font(QStringLiteral("System"));
    font.setPixelSize(pixels);
    return font;
}

// The balloon's font: 10 pixels, smaller (down to 8) for a text that would
// otherwise run out of the balloon's text area.
QFont balloonFont(const QString &text, const QSize &area)
{
    QFont font = systemFont(10);
    // The bounds are ten times the area's height so that the measured wrapped text is not cut at
    // the area and its full height can be compared.
    const QRect bounds(0, 0, area.width(), 10 * area.height());
    // Shrinks one pixel at a time and stops at 8 even if the text still overflows, so the loop
    // runs at most twice, 10 to 9 to 8.
    while (font.pixelSize() > 8
           && QFontMetrics(font).boundingRect(bounds, Qt::TextWordWrap, text).height() > area.height())
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

} // namespace

// Defaults to Ticks::now; because it is a plain function pointer, it can be swapped to drive the
// balloon's age by hand.
qint64 (*AnimeWin::ticks)() = &Ticks::now;

AnimeWin *AnimeWin::shared()
{
    // The QPointer turns null once the window is deleted, and closeEvent nulls it at once, so a
    // call after closing builds a new window.
    if (!g_window)
        g_window = new AnimeWin;
    return g_window;
}

AnimeWin *AnimeWin::current()
{
    return g_window;
}

AnimeWin::AnimeWin(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("AnimeWin"));
    setWindowTitle(QStringLiteral("説明キャラクタ"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFixedSize(200, kHeight);

    AnimeField = new QLabel(this);
    AnimeField->setObjectName(QStringLiteral("AnimeField"));
    AnimeField->setGeometry(98, 2, kCanvasSide, kCanvasSide);
    AnimeTimer = new QTimer(this);
    AnimeTimer->setObjectName(QStringLiteral("AnimeTimer"));
    AnimeTimer->setInterval(kTickMs);
    connect(AnimeTimer, &QTimer::timeout, this, &AnimeWin::AnimeTimer_Action);
    ExplTimer = new QTimer(this);
    ExplTimer->setObjectName(QStringLiteral("ExplTimer"));
    ExplTimer->setInterval(kTickMs);
    connect(ExplTimer, &QTimer::timeout, this, &AnimeWin::ExplTimer_Action);
    ExplField = new QLabel(this);
    ExplField->setObjectName(QStringLiteral("ExplField"));
    ExplField->setGeometry(0, 0, 98, kHeight);
    ExplField->setPixmap(balloon(false));
    ExplTxt = new QLabel(ExplField);
    ExplTxt->setObjectName(QStringLiteral("ExplTxt"));
    ExplTxt->setGeometry(10, 10, 80, 84);
    ExplTxt->setTextFormat(Qt::PlainText);
    ExplTxt->setWordWrap(true);
    ExplTxt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ExplTxt->setFont(systemFont(12));
    QPalette black = ExplTxt->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    ExplTxt->setPalette(black);

    // Both hooks check g_window, so a call made while no window is open does nothing.
    gPopExpl = [](qint32) {
        if (g_window)
            g_window->PopExpl();
    };
    gAnimeCounter = [](qint32 count) {
        if (g_window)
            g_window->pAcnt = count;
    };
    AnimeTimer->start();
    ExplTimer->start();
    // InitApp sets pAcnt to 1 and gPopStats to -1, so the first ticks run the cycle with no
    // balloon.
    InitApp();
}

void AnimeWin::AnimeTimer_Action()
{
    RunAnime();
}

void AnimeWin::ExplTimer_Action()
{
    // Preference 11: the seconds after which a shown balloon closes, 0 never.
    const qint32 pref = gPref.value(11);
    if (pref == 0)
        return;
    // Only 1, 3, 5 and 10 are taken as seconds; any other non-zero value gives 0, so the balloon
    // closes on the first tick after it has any age. The age is the tick difference since pETic
    // divided by Ticks::kPerSecond. With a value of 3, the balloon closes on the first tick past
    // three seconds.
    const qint32 seconds = pref == 1 || pref == 3 || pref == 5 || pref == 10 ? pref : 0;
    if (gPopStats != -1 && seconds < double(ticks() - pETic) / Ticks::kPerSecond) {
        // gPopStats is set to -1 before PopExpl runs, so the call takes its hiding branch.
        gPopStats = -1;
        PopExpl();
    }
}

void AnimeWin::RunAnime()
{
    // Preference 20 at 0 keeps the character on the still frame 2. pAcnt 0 shows the caution frame
    // 3.
    if (gPref.value(20) == 0) {
        paintFrame(gAPic.value(2));
        return;
    }
    if (pAcnt == 0) {
        paintFrame(gAPic.value(3));
        return;
    }
    // A pAcnt of -1, set while a balloon shows, paints nothing, so the balloon pose stays on the
    // canvas.
    if (pAcnt < 1 || pAcnt > 4)
        return;
    // Frame 0 for two ticks, then frame 1 for two.
    paintFrame(gAPic.value(pAcnt <= 2 ? 0 : 1));
    // Traced over ticks: pAcnt 1 and 2 draw frame 0, 3 and 4 draw frame 1, and 4 wraps back to 1.
    pAcnt = pAcnt == 4 ? 1 : pAcnt + 1;
}

void AnimeWin::InitApp()
{
    InitWin();
    // The stored place comes from preferences 47 and 48, which closeEvent writes back. It passes
    // through gFitAroundWin before the move.
    qint32 left = gPref.value(47), top = gPref.value(48), width = this->width(), height = this->height();
    gFitAroundWin(2, left, top, width, height);
    move(left, top);
    setWindowTitle(gAtitle);
    pAcnt = 1;
    // The canvas starts white because paintFrame only draws over it.
    m_canvas = QImage(kCanvasSide, kCanvasSide, QImage::Format_ARGB32_Premultiplied);
    m_canvas.fill(Qt::white);
    paintFrame(gAPic.value(1));
    gPopStats = -1;
}

void AnimeWin::PopExpl()
{
    // Hiding clears the text, shows the empty balloon and restarts the cycle at step 1.
    if (gPopStats == -1) {
        ExplTxt->clear();
        ExplField->setPixmap(balloon(false));
        pAcnt = 1;
        return;
    }
    // last is the highest index of gHelp. In joke mode generateDouble lies in [0, 1), so the
    // product plus 1 truncates to 1 through last; for ten texts, 0.99 × 9 + 1 = 9.91 gives 9. qMin
    // keeps the result at most last. Outside joke mode, an index past the end changes nothing.
    const qint32 last = qint32(gHelp.size()) - 1;
    qint32 index = gPopStats;
    if (gExplJoke) {
        // Any text but the first, whatever the pointer is over.
        index = qMin(qint32(QRandomGenerator::global()->generateDouble() * last + 1), last);
    } else if (index > last) {
        return;
    }
    // The still frame 2 is drawn, and pAcnt -1 makes RunAnime leave it in place while the balloon
    // shows.
    paintFrame(gAPic.value(2));
    pAcnt = -1;
    // The help texts break lines with gCR; they become newlines for the word-wrapped label.
    const QString text = gHelp.value(index).replace(gCR, QStringLiteral("\n"));
    // The font is fitted to the text label's own 80 by 84 area before the text is set.
    ExplTxt->setFont(balloonFont(text, ExplTxt->size()));
    ExplTxt->setText(text);
    ExplField->setPixmap(balloon(true));
    // This tick starts the age that ExplTimer_Action measures.
    pETic = ticks();
}

void AnimeWin::InitWin()
{
    // Only a preference 10 of exactly 1 shows the balloon. Otherwise the window narrows to 104
    // pixels and the character moves to x 2.
    const bool shown = gPref.value(10) == 1;
    ExplField->setVisible(shown);
    AnimeField->move(shown ? 98 : 2, AnimeField->y());
    setFixedSize(shown ? 200 : 104, kHeight);
}

void AnimeWin::paintFrame(const QImage &frame)
{
    // A null frame leaves the canvas and the label as they were.
    if (frame.isNull())
        return;
    QPainter painter(&m_canvas);
    // The frame is drawn over the old canvas without clearing, so a frame smaller than the canvas
    // leaves earlier pixels around it.
    painter.drawImage(0, 0, frame);
    painter.end();
    AnimeField->setPixmap(QPixmap::fromImage(m_canvas));
}

void AnimeWin::closeEvent(QCloseEvent *event)
{
    // Closing stops both timers, marks the assistant as closed, unticks its menu item, stores the
    // place read by InitApp and removes both hooks.
    AnimeTimer->stop();
    ExplTimer->stop();
    gAstat = false;
    if (QAction *item = Menu::instance().item(QStringLiteral("WinAnime")))
        item->setChecked(false);
    gPref[47] = x();
    gPref[48] = y();
    gPopExpl = nullptr;
    gAnimeCounter = nullptr;
    // The next opening builds a fresh window, even before this one is gone.
    g_window = nullptr;
    event->accept();
}
