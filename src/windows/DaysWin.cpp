/*
 * Shows one shared almanac window for the date gYYt, gMMt and gDDt. Its first tab holds the
 * old-calendar date, the six-day name, the almanac word and a moon picture, and four word-wrapped
 * tabs hold anniversaries, domestic and foreign events and table versions. SetInfo refills every
 * tab from the global tables. CalcOldCal feeds MoonPict and Calc6Dow from one LunisolarDate
 * lookup. Pointer moves over the window and each child pass through an event filter and restart a
 * one-second single-shot timer; when it fires, the help index of the tab under the last point goes
 * to gGenExplWin.
 */
#include "windows/DaysWin.h"

#include "platform/PictureFile.h"
#include "seams/Menu.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsDayFlag.h"
#include "shared/GlobalsWindow.h"
#include "shared/LunisolarDate.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Globals;

namespace {

// Becomes null when the window is deleted, and closeEvent clears it early, so shared() then builds
// a new window.
QPointer<DaysWin> g_window;

constexpr int kHoverDelayMs = 1000;
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 130, 0);
const QColor kRed(191, 0, 0);
const QColor kBrown(191, 127, 63);

// Plain-text, top-left label in one colour and pixel size; the caller places it.
QLabel *styledLabel(QWidget *parent, const QString &name, const QString &text, const QColor &color, int pixels)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(pixels);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel *placedLabel(QWidget *page, const QString &name, const QString &text, const QColor &color, const QRect &frame)
{
    QLabel *label = styledLabel(page, name, text, color, 12);
    label->setGeometry(frame);
    return label;
}

// Adds a tab whose page holds one word-wrapped label in a vertical layout and returns that label,
// so the text can be set later.
QLabel *pageLabel(QTabWidget *tabs, const QString &caption, const QColor &color, int pixels)
{
    auto *page = new QWidget(tabs);
    QLabel *label = styledLabel(page, QString(), QString(), color, pixels);
    label->setWordWrap(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label);
    tabs->addTab(page, caption);
    return label;
}

// The moon pictures are read once and kept for the rest of the run.
QPixmap moonPicture(const QString &name)
{
    static QHash<QString, QImage> pictures;
    auto found = pictures.find(name);
    if (found == pictures.end())
        found = pictures.insert(name, PictureFile::named(name));
    return QPixmap::fromImage(*found);
}

} // namespace

DaysWin *DaysWin::shared()
{
    if (!g_window)
        g_window = new DaysWin;
    return g_window;
}

DaysWin *DaysWin::current()
{
    return g_window;
}

DaysWin::DaysWin(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("DaysWin"));
    setWindowTitle(QStringLiteral("名称未設定"));
    setFixedSize(386, 105);
    TabPanel1 = new QTabWidget(this);
    TabPanel1->setGeometry(4, 3, 378, 99);
    QFont small = TabPanel1->font();
    small.setPixelSize(10);
    TabPanel1->tabBar()->setFont(small);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    // The almanac page must be the first tab, and the tabs are added in the order the captions
    // show.
    TabPanel1->addTab(makeAlmanacPage(), QStringLiteral("こよみ"));
    Anniversary = pageLabel(TabPanel1, QStringLiteral("記念日"), kBlue, 12);
    Histric = pageLabel(TabPanel1, QStringLiteral("国内の出来事"), kGreen, 12);
    Foreign = pageLabel(TabPanel1, QStringLiteral("海外の出来事"), kRed, 12);
    verInfo = pageLabel(TabPanel1, QStringLiteral("ver. 情報"), Qt::black, 10);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Single-shot and restarted on each move, so it fires once, one second after the pointer
    // stops.
    Timer1->setSingleShot(true);
    Timer1->setInterval(kHoverDelayMs);
    connect(Timer1, &QTimer::timeout, this, &DaysWin::Timer1_Action);
    // Tracking is installed on every child that exists at this point, so moves over any label
    // reach eventFilter. A widget added later would not report.
    trackPointer(this);
    for (QWidget *child : findChildren<QWidget *>())
        trackPointer(child);
    InitApp();
}

QWidget *DaysWin::makeAlmanacPage()
{
    auto *page = new QWidget(TabPanel1);
    const QString empty;
    placedLabel(page, QStringLiteral("StaticText2"), QStringLiteral("旧暦　："), kBlue, {8, 6, 60, 18});
    OldCal = placedLabel(page, QStringLiteral("OldCal"), empty, kBlue, {68, 6, 110, 18});
    placedLabel(page, QStringLiteral("StaticText4"), QStringLiteral("六曜　："), kGreen, {8, 27, 60, 18});
    Dow6 = placedLabel(page, QStringLiteral("Dow6"), empty, kGreen, {68, 27, 110, 18});
    placedLabel(page, QStringLiteral("StaticText5"), QStringLiteral("歳時記："), kRed, {8, 48, 60, 18});
    Almanac = placedLabel(page, QStringLiteral("Almanac"), empty, kRed, {68, 48, 130, 18});
    placedLabel(page, QStringLiteral("StaticText6"), QStringLiteral("月齢："), kBrown, {200, 20, 44, 18});
    MoonAge = new QLabel(page);
    MoonAge->setObjectName(QStringLiteral("MoonAge"));
    MoonAge->setGeometry(244, 6, 46, 46);
    MAgeCap = placedLabel(page, QStringLiteral("MAgeCap"), empty, kBrown, {294, 20, 76, 18});
    return page;
}

void DaysWin::trackPointer(QWidget *widget)
{
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void DaysWin::InitApp()
{
    // The place comes from preferences 45 and 46, which closeEvent writes back, and passes through
    // gFitAroundWin before the move.
    qint32 left = gPref.value(45), top = gPref.value(46), width = this->width(), height = this->height();
    gFitAroundWin(1, left, top, width, height);
    move(left, top);
    // One line per table: the version strings 0 to 3 of gDBver, each after its caption.
    verInfo->setText(QStringLiteral("こよみDB: ") + gDBver.value(0) + QLatin1Char('\n') + QStringLiteral("記念日")
                     + gDBver.value(1) + QLatin1Char('\n') + QStringLiteral("国内の出来事") + gDBver.value(2)
                     + QLatin1Char('\n') + QStringLiteral("海外の出来事") + gDBver.value(3));
    SetInfo();
}

void DaysWin::SetInfo()
{
    // For a date of 5 and 3, the day reads "5月3日". The title adds the "today" form only when the
    // almanac date equals gYY, gMM and gDD.
    const QString day = QStringLiteral("%1月%2日").arg(gMMt).arg(gDDt);
    const bool today = gYYt == gYY && gMMt == gMM && gDDt == gDD;
    setWindowTitle(today ? QStringLiteral("今日(") + day + QStringLiteral(")はどんな日？")
                         : day + QStringLiteral("はどんな日？"));
    CalcOldCal();
    // The day table tells nothing of dates outside its years.
    const bool inTable = gYYt >= LunisolarDate::kFirstYear && gYYt <= LunisolarDate::kLastYear;
    // The almanac word is looked up only inside the table's years and only when its table was
    // read. A five-bit field taken by gBitR from the day word indexes gADB.
    Almanac->setText(gADBflg && inTable ? gADB.value(gBitR(gDayWord(gYYt, gMMt, gDDt), 21, 5)) : QString());
    // total is the day's index in the per-day tables, shared by the domestic and foreign event
    // tables.
    const qint32 total = gDayTotal(gMMt, gDDt);
    // Each table's flag gates its tab. A table that was not read leaves its tab empty rather than
    // showing old text.
    Anniversary->setText(gNDBflg ? SetInfoAnivItem() : QString());
    Histric->setText(gHDBflg ? gHDB.value(total) : QString());
    Foreign->setText(gFDBflg ? gFDB.value(total) : QString());
}

QString DaysWin::SetInfoAnivItem() const
{
    QString result = gNDB.value(gDayTotal(gMMt, gDDt));
    // The entries from index 367 on hold texts tied to a day of the month, so the 3rd of any month
    // reads entry 369.
    const QString monthly = gNDB.value(366 + gDDt);
    if (!monthly.isEmpty())
        result += monthly + QLatin1Char('\n');
    const QDate first(gYYt, gMMt, 1);
    // dayOfWeek gives Monday 1 through Sunday 7, and % 7 turns Sunday into 0. An invalid first day
    // counts as Sunday.
    const int firstWeekday = first.isValid() ? first.dayOfWeek() % 7 : 0;
    // A non-digit counts as 0, so a rule with letters in its month never matches a real month.
    auto digit = [](QChar c) { return c.isDigit() ? c.digitValue() : 0; };
    // Rules start at entry 1; entry 0 is skipped. Each rule is "MMnw", then a tab and the text.
    for (qsizetype i = 1; i < gNDB2.size(); ++i) {
        const QString rule = gNDB2.at(i).section(QLatin1Char('\t'), 0, 0);
        if (rule.size() < 4 || digit(rule.at(0)) * 10 + digit(rule.at(1)) != gMMt)
            continue;
        const int n = digit(rule.at(2));
        const int w = digit(rule.at(3));
        // Both sides count days from the Sunday that opens the month's first week. Example: a
        // month whose first day is a Wednesday has firstWeekday 3. For "n2 w1" (second Monday), 1
        // < 3, so the target is 1 + 14 = 15. Day 13 gives 13 - 1 + 3 = 15 and matches: Monday the
        // 6th is the first, Monday the 13th the second.
        const int target = w < firstWeekday ? w + 7 * n : w + 7 * (n - 1);
        if (gDDt - 1 + firstWeekday == target)
            result += gNDB2.at(i).section(QLatin1Char('\t'), 1);
    }
    return result;
}

void DaysWin::CalcOldCal()
{
    const std::optional<LunisolarDate> old = LunisolarDate::of(gYYt, gMMt, gDDt);
    if (!old) {
        // A date the day table cannot tell clears all four fields, picture included.
        for (QLabel *field : {OldCal, Dow6, MoonAge, MAgeCap})
            field->clear();
        return;
    }
    OldCal->setText(old->text());
    MoonPict(old->day);
    Calc6Dow(old->month, old->day);
}

void DaysWin::MoonPict(qint32 day)
{
    // The caption is cleared first so that a day with no picture name shows no caption.
    MAgeCap->clear();
    const QString picture = LunisolarDate::moonPictureName(day);
    if (picture.isEmpty())
        return;
    MoonAge->setPixmap(moonPicture(picture));
    MAgeCap->setText(LunisolarDate::moonName(day));
}

void DaysWin::Calc6Dow(qint32 month, qint32 day)
{
    Dow6->setText(LunisolarDate::sixDayName(month, day));
}

void DaysWin::Event_MouseMove(qint32 x, qint32 y)
{
    Timer1->start();
    pX = x;
    pY = y;
}

void DaysWin::Timer1_Action()
{
    GenPopExpl(pX, pY);
}

void DaysWin::GenPopExpl(qint32 x, qint32 y)
{
    // The balloon is sent only with preference 10 on, explanations enabled and the pointer inside
    // the window's frame.
    if (gPref.value(10) == 0 || !gExpl || !gPointerInFrame(geometry()))
        return;
    // A point with both coordinates below -1 reports nothing.
    if (x < -1 && y < -1)
        return;
    gGenExplWin(helpIndexAt(x, y), 1);
}

qint32 DaysWin::helpIndexAt(qint32 x, qint32 y) const
{
    // Four zones along the top of the tab strip, left to right.
    struct Zone {
        qint32 left, right, index;
    };
    // Offsets from the tab panel's left edge, open at both ends. With the panel at x 4, x 30 lies
    // between 14 and 54 and gives 14, while x 56 falls in the gap and gives -1.
    static const Zone zones[] = {{10, 50, 14}, {60, 110, 15}, {120, 200, 16}, {210, 285, 17}};
    const qint32 l = TabPanel1->x();
    const qint32 t = TabPanel1->y();
    // Only the strip's first 24 rows above t count. With the panel at y 3, that is y 4 through 27.
    if (y <= t || y >= t + 25)
        return -1;
    for (const Zone &zone : zones) {
        if (x > l + zone.left && x < l + zone.right)
            return zone.index;
    }
    return -1;
}

bool DaysWin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // The filter is installed only on this window and its widgets, so the cast holds. mapTo
        // turns the child's point into window coordinates.
        const QPoint place = static_cast<QWidget *>(watched)->mapTo(
            this, static_cast<QMouseEvent *>(event)->position().toPoint());
        Event_MouseMove(place.x(), place.y());
    }
    // The move is not consumed, so the watched widget still gets it.
    return QWidget::eventFilter(watched, event);
}

void DaysWin::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    // Marks the window as closed, unticks its menu item and stores the place that InitApp reads.
    gDstat = false;
    if (QAction *item = Menu::instance().item(QStringLiteral("WinToday")))
        item->setChecked(false);
    gPref[45] = x();
    gPref[46] = y();
    // The next opening builds a fresh window, even before this one is gone.
    g_window = nullptr;
    event->accept();
}
