/*
 * Defines the program's shared state in Globals and resets it. resetState gives each list its
 * fixed length and each flag, counter and zone string its starting value. A static initializer
 * runs it once before main(). gDebugTime writes the milliseconds since gTicDbg to the debug
 * console, only when gPref(40) is 2.
 */
#include "shared/Globals.h"

#include "platform/Ticks.h"
#include "shared/DebugConsoleModule.h"

namespace Globals {

namespace {

QStringList strings(int count)
{
    return QStringList(count, QString());
}

QList<qint32> integers(int count)
{
    return QList<qint32>(count, 0);
}

QList<QColor> colours(int count)
{
    // New colours start as black rather than invalid QColors.
    return QList<QColor>(count, QColor(Qt::black));
}

} // namespace

QList<qint32> gPref;
QStringList gPrefS;
QStringList gPrefS2;
QStringList gPrefS3;

QStringList gDialog;
QStringList gHelp;
QString gAtitle;
QList<QImage> gAPic;
bool gExpl = false;
bool gExplJoke = false;
qint32 gPopStats = 0;

DayFlagTable gDflg{};
QStringList gHolName;
QStringList gADB;
QStringList gHDB;
QStringList gFDB;
QStringList gNDB;
QStringList gNDB2;
bool gADBflg = false;
bool gHDBflg = false;
bool gFDBflg = false;
bool gNDBflg = false;
QStringList gDBver;
QList<Tag> gTag;
bool gTagFlg = false;

QList<BoardWin *> gIwin;
qint32 gIcnt = 0;
QList<CardWin *> gCw;
qint32 gCcnt = 0;
BoardWin *gBwin = nullptr;
MenuStatTable gMenuStat{};
qint32 gWinNo = 0;
bool gDstat = false;
bool gAstat = false;
bool gNstat = false;
bool gBstat = false;
bool gSstat = false;
bool gCstat = false;
bool gOpnFlg = false;
bool gOpnFlg2 = false;
QStringList gOpnPath;
QList<qint32> gOpnKind;

qint32 gYY = 0, gMM = 0, gDD = 0;
qint32 gYYt = 0, gMMt = 0, gDDt = 0;
qint32 gTic = 0;
qint32 gTicDbg = 0;

qint32 gZuru = 0;
QString gTzid, gTdtstart, gTzoffsetto, gTzoffsetfrom, gTzonename;
bool gTzflg = false;
QStringList gTzName;
QList<qint32> gTzTime;
QStringList gTzDSTd;
QList<qint32> gTzDSTf;

QList<QColor> gClr;
QList<QColor> gClrTxt;

QString gCR;
QString gSp;
qint32 gOSver = 0;
QString gPgSet;
bool gEP = false;
QStringList gCtoB;

// g_created is defined after every variable in this file, so each variable is already constructed
// when resetState assigns to it.
void resetState()
{
    // The fixed lengths let code index by number; for example gPref has 101 entries, indexes 0 to
    // 100, so gPref.value(67) and gPrefS.value(13) fall in range.
    gPref = integers(101);
    gPrefS = strings(41);
    gPrefS2 = strings(7);
    gPrefS3.clear();

    gDialog = strings(101);
    gHelp = strings(18);
    gAtitle.clear();
    // Holds 11 null images.
    gAPic = QList<QImage>(11);
    gExpl = gExplJoke = false;
    gPopStats = 0;

    // Value-initialized, so every day word starts at 0.
    gDflg = DayFlagTable{};
    gHolName = strings(21);
    gADB = strings(1);
    gHDB = strings(367);
    gFDB = strings(367);
    gNDB = strings(398);
    gNDB2 = strings(1);
    gADBflg = gHDBflg = gFDBflg = gNDBflg = false;
    gDBver = strings(6);
    gTag = QList<Tag>(1);
    gTagFlg = false;

    // Each window list starts with one null entry while its count is 0.
    gIwin = QList<BoardWin *>(1, nullptr);
    gIcnt = 0;
    gCw = QList<CardWin *>(1, nullptr);
    gCcnt = 0;
    gBwin = nullptr;
    gMenuStat = MenuStatTable{};
    gWinNo = 0;
    gDstat = gAstat = gNstat = gBstat = gSstat = gCstat = false;
    gOpnFlg = gOpnFlg2 = false;
    gOpnPath = strings(1);
    gOpnKind = integers(1);

    gYY = gMM = gDD = 0;
    gYYt = gMMt = gDDt = 0;
    gTic = gTicDbg = 0;

    gZuru = 0;
    gTzid.clear();
    gTdtstart.clear();
    gTzoffsetto.clear();
    gTzoffsetfrom.clear();
    gTzonename.clear();
    gTzflg = false;
    gTzName = strings(1);
    gTzTime = integers(1);
    gTzDSTd = strings(1);
    gTzDSTf = integers(1);

    // gClr holds 21 colours and gClrTxt 17, all black.
    gClr = colours(21);
    gClrTxt = colours(17);

    // The two separators are constants of the program; they hold their values
    // from the start so that no routine ever sees them empty.
    gCR = QString(QChar(13));
    // gSp is the separator that gExtractPath splits paths on.
    gSp = QStringLiteral("/");
    gOSver = 0;
    gPgSet.clear();
    gEP = false;
    gCtoB = strings(1);
}

namespace {
// Gives every variable its value at creation before main() runs.
const bool g_created = (resetState(), true);
} // namespace

QString debugTimeLine(qint64 ms, const QString &label)
{
    const QString digits = QString::number(ms).rightJustified(5, QLatin1Char('0'));
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Commas go before each group of three digits counted from the right. For example, 1234567
        // gives "1,234,567", and 42, padded to "00042", gives "00,042".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += digits.at(i);
    }
    return grouped + QStringLiteral("  // ") + label;
}

void gDebugTime(const QString &label)
{
    // Only debug level 2 traces times; any other gPref(40) value returns at once.
    if (gPref.value(40) != 2)
        return;
    // The tick difference is multiplied by 1000 before dividing, so integer division does not drop
    // the milliseconds.
    const qint64 ms = (Ticks::now() - gTicDbg) * 1000 / Ticks::kPerSecond;
    DebugConsoleModule::TRACE(debugTimeLine(ms, label));
}

} // namespace Globals
