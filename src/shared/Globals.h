#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

class BoardWin;
class CardWin;

// The state that the whole program shares: preference arrays, the message
// table, the reference tables loaded at start-up, the window lists and the
// tool windows' open flags, today's date, the time zone, the colour tables and
// the transfer list of finished cards. Every subsystem reads and writes these
// directly on the user-interface thread.
//
// Arrays keep their documented indices: a list created with n + 1 elements
// covers indices 0 to n. Growable lists change size at run time; the others
// keep their size. At creation every element holds its type's neutral value
// (0, false, empty, black, no window); the start-up sequence then fills them.
namespace Globals {

// One tag of the day records: a word ("text") or a picture ("pict").
struct Tag {
    QString kind; // "text" or "pict"
    QString text; // the tag's word, empty for a picture tag
    QImage pict;  // the tag's picture, null for a word tag
};

// The day-flag table: one word per year 1995..2020 (row year - 1995) and day
// slot (column (month - 1) * 31 + day - 1). Row 25, the year 2020, stays zero.
inline constexpr int kDflgRows = 26;
inline constexpr int kDflgColumns = 372;
using DayFlagTable = std::array<std::array<qint32, kDflgColumns>, kDflgRows>;

// The Window-menu document list: per list number, [0] the window's index into
// gIwin or gCw and [1] the kind of the entry.
using MenuStatTable = std::array<std::array<qint32, 2>, 101>;

// Preferences.
extern QList<qint32> gPref;   // [0..100] numeric preferences
extern QStringList gPrefS;    // [0..40] string preferences
extern QStringList gPrefS2;   // [0..6], growable: event category names
extern QStringList gPrefS3;   // growable: registered boards, name at 2i, path at 2i + 1

// Message table and assistant.
extern QStringList gDialog;   // [0..100], growable: message table
extern QStringList gHelp;     // [0..17], growable: help texts by help index
extern QString gAtitle;       // the assistant's title
extern QList<QImage> gAPic;   // [0..10]: the assistant's animation frames
extern bool gExpl;            // the explanation file is loaded
extern bool gExplJoke;        // the assistant's joke mode
extern qint32 gPopStats;      // help index shown in the balloon, -1 for none

// Reference tables from the data files.
extern DayFlagTable gDflg;    // [0..25, 0..371]; reach it through gDayWord / gSetDayWord
extern QStringList gHolName;  // [0..20]: national holiday names
extern QStringList gADB;      // [0..0], growable: almanac item names
extern QStringList gHDB;      // [0..366]: domestic events by day of a leap year
extern QStringList gFDB;      // [0..366]: foreign events by day of a leap year
extern QStringList gNDB;      // [0..397]: anniversary texts
extern QStringList gNDB2;     // [0..0], growable: further anniversary texts
extern bool gADBflg;
extern bool gHDBflg;
extern bool gFDBflg;
extern bool gNDBflg;
extern QStringList gDBver;    // [0..5]: versions of the almanac, anniversary, history, foreign files
extern QList<Tag> gTag;       // [0..0], growable: the tags of day records
extern bool gTagFlg;          // the tag file was read

// Windows, document list and open flags.
extern QList<BoardWin *> gIwin; // [0..0], growable: board windows in order of creation
extern qint32 gIcnt;            // board windows created since start-up
extern QList<CardWin *> gCw;    // [0..0], growable: card windows in order of creation
extern qint32 gCcnt;            // card windows created since start-up
extern BoardWin *gBwin;         // the card-base window
extern MenuStatTable gMenuStat; // [0..100, 0..1]: the Window-menu document list
extern qint32 gWinNo;           // list number of the last activated document window
extern bool gDstat;             // almanac window open
extern bool gAstat;             // assistant open
extern bool gNstat;             // navigator open
extern bool gBstat;             // card-base window open
extern bool gSstat;             // phrase list window open
extern bool gCstat;             // style palette open
extern bool gOpnFlg;            // documents were handed over to open
extern bool gOpnFlg2;           // the start-up windows and documents are open
extern QStringList gOpnPath;    // [0..0], growable: handed-over documents, from 1
extern QList<qint32> gOpnKind;  // [0..0], growable: their kinds, 1 board, 2 card

// Dates and clock.
extern qint32 gYY, gMM, gDD;    // today, taken once at start-up
extern qint32 gYYt, gMMt, gDDt; // the date the almanac window describes
extern qint32 gTic;             // tick count of the last click gDblClick tested
extern qint32 gTicDbg;          // origin of the timing trace

// Time zone.
extern qint32 gZuru;            // whole hours local time is ahead of UTC
extern QString gTzid, gTdtstart, gTzoffsetto, gTzoffsetfrom, gTzonename;
extern bool gTzflg;             // the five strings above are valid
extern QStringList gTzName;     // [0..0], growable
extern QList<qint32> gTzTime;   // [0..0], growable
extern QStringList gTzDSTd;     // [0..0], growable
extern QList<qint32> gTzDSTf;   // [0..0], growable

// Colours.
extern QList<QColor> gClr;      // [0..20]: drawing colours; 0 is drawing scratch
extern QList<QColor> gClrTxt;   // [0..16]: text colours of the style palette

// System values, constants and the transfer list.
extern QString gCR;             // the line separator of stored texts, character 13
extern QString gSp;             // the separator of path fields
extern qint32 gOSver;           // the system class
extern QString gPgSet;          // the page set-up
extern bool gEP;                // the first calendar grid is set up
extern QStringList gCtoB;       // [0..0], growable: finished cards waiting for the diary board

// The one way into gDflg by date: the day word of that date, 0 for a date
// outside the table (before 1995, after 2020, month outside 1..12, day outside
// 1..31). gSetDayWord stores a word and returns false, storing nothing, for a
// date outside the table.
qint32 gDayWord(qint32 year, qint32 month, qint32 day);
bool gSetDayWord(qint32 year, qint32 month, qint32 day, qint32 word);

// Puts every variable back to its value at creation (used by the start-up
// sequence's first step and by tests).
void resetState();

// The trace line of gDebugTime for a time of ms milliseconds.
QString debugTimeLine(qint64 ms, const QString &label);

// The timing trace: while gPref(40) is 2, the milliseconds since gTicDbg,
// formatted "00,000", two blanks, "//", a blank and the label go to the trace hook.
void gDebugTime(const QString &label);

} // namespace Globals

#include "shared/GlobalsBackup.h"
#include "shared/GlobalsCalendar.h"
#include "shared/GlobalsCaution.h"
#include "shared/GlobalsDayFlag.h"
#include "shared/GlobalsFiles.h"
#include "shared/GlobalsPath.h"
#include "shared/GlobalsStyle.h"
#include "shared/GlobalsWindow.h"
