#include "windows/DaysWin.h"

#include "app/Menu.h"
#include "shared/Globals.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsDayFlag.h"
#include "shared/GlobalsWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Globals;

namespace {

QPointer<DaysWin> g_window;

QLabel *pageLabel(QTabWidget *tabs, const QString &caption, const QColor &color, int pixels)
{
    auto *page = new QWidget(tabs);
    auto *label = new QLabel(page);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(pixels);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label);
    tabs->addTab(page, caption);
    return label;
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
    Almanac = pageLabel(TabPanel1, QStringLiteral("こよみ"), QColor(191, 0, 0), 12);
    Anniversary = pageLabel(TabPanel1, QStringLiteral("記念日"), QColor(0, 0, 255), 12);
    Histric = pageLabel(TabPanel1, QStringLiteral("国内の出来事"), QColor(0, 130, 0), 12);
    Foreign = pageLabel(TabPanel1, QStringLiteral("海外の出来事"), QColor(191, 0, 0), 12);
    verInfo = pageLabel(TabPanel1, QStringLiteral("ver. 情報"), Qt::black, 10);
    InitApp();
}

void DaysWin::InitApp()
{
    qint32 left = gPref.value(45), top = gPref.value(46), width = this->width(), height = this->height();
    gFitAroundWin(1, left, top, width, height);
    move(left, top);
    verInfo->setText(QStringLiteral("こよみDB: ") + gDBver.value(0) + QLatin1Char('\n') + QStringLiteral("記念日")
                     + gDBver.value(1) + QLatin1Char('\n') + QStringLiteral("国内の出来事") + gDBver.value(2)
                     + QLatin1Char('\n') + QStringLiteral("海外の出来事") + gDBver.value(3));
    SetInfo();
}

void DaysWin::SetInfo()
{
    const QString day = QStringLiteral("%1月%2日").arg(gMMt).arg(gDDt);
    const bool today = gYYt == gYY && gMMt == gMM && gDDt == gDD;
    setWindowTitle(today ? QStringLiteral("今日(") + day + QStringLiteral(")はどんな日？")
                         : day + QStringLiteral("はどんな日？"));
    // Dates outside the day-flag table have no almanac word.
    Almanac->setText(gADBflg ? gADB.value(gBitR(gDayWord(gYYt, gMMt, gDDt), 21, 5)) : QString());
    const qint32 total = gDayTotal(gMMt, gDDt);
    Anniversary->setText(gNDBflg ? SetInfoAnivItem() : QString());
    Histric->setText(gHDBflg ? gHDB.value(total) : QString());
    Foreign->setText(gFDBflg ? gFDB.value(total) : QString());
}

QString DaysWin::SetInfoAnivItem() const
{
    QString result = gNDB.value(gDayTotal(gMMt, gDDt));
    const QString monthly = gNDB.value(366 + gDDt);
    if (!monthly.isEmpty())
        result += monthly + QLatin1Char('\n');
    const QDate first(gYYt, gMMt, 1);
    const int firstWeekday = first.isValid() ? first.dayOfWeek() % 7 : 0;
    auto digit = [](QChar c) { return c.isDigit() ? c.digitValue() : 0; };
    for (qsizetype i = 1; i < gNDB2.size(); ++i) {
        const QString rule = gNDB2.at(i).section(QLatin1Char('\t'), 0, 0);
        if (rule.size() < 4 || digit(rule.at(0)) * 10 + digit(rule.at(1)) != gMMt)
            continue;
        const int n = digit(rule.at(2));
        const int w = digit(rule.at(3));
        const int target = w < firstWeekday ? w + 7 * n : w + 7 * (n - 1);
        if (gDDt - 1 + firstWeekday == target)
            result += gNDB2.at(i).section(QLatin1Char('\t'), 1);
    }
    return result;
}

void DaysWin::closeEvent(QCloseEvent *event)
{
    gDstat = false;
    if (QAction *item = Menu::instance().item(QStringLiteral("WinToday")))
        item->setChecked(false);
    gPref[45] = x();
    gPref[46] = y();
    // The next opening builds a fresh window, even before this one is gone.
    g_window = nullptr;
    event->accept();
}
