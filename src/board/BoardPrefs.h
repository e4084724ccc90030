#pragma once

#include "board/BoardDB.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the board preferences sheet shows of one board, tab by tab, as plain
// values: fill() takes them from a board, apply() writes them back (and
// rebuilds the holiday bits of the day map), copyFrom() takes over another
// board's settings. The sheet only shows these values in its controls and
// reads them back; everything it decides is decided here.
//
// A choice of radio buttons is the index of the button that is on, -1 for
// none. cardBase: the values serve the card-base window's settings, which
// have no document protection, fonts or list settings.
struct BoardPrefs
{
    // ---- sizes of the style tab's size menus, row by row
    static constexpr std::array<qint32, 7> kSizes{9, 10, 12, 14, 18, 24, 36};
    static constexpr int kDefaultSizeRow = 2; // "12"
    // The colours 31 to 38 of a new board.
    static constexpr std::array<qint32, 8> kDefaultColours{0xFF0000, 0x000000, 0x99CCFF, 0xFF0000,
                                                           0x000000, 0xFFFFC6, 0xC6FFFF, 0xFFFF66};
    // The opening modes as preference 1 stores them.
    enum OpenMode { OpenCalendar = 0, OpenList = 1, OpenThreePane = 4, OpenNone = -1 };
    // The list tab's choices.
    enum ItemMode { ItemsNone = 0, ItemsBySeparator = 1, ItemsByBlankLines = 2 };

    bool cardBase = false;

    // ---- General
    qint32 openMode = OpenNone;
    bool protect = false;         // "パスワードで書類を保護する"
    bool protectEnabled = false;  // only with the application's leave, or a board opened with its password
    bool scramble = false;        // "本文を暗号化する"

    // ---- Toolbar
    int toolbarRow = 0;           // 0 icons and text, 1 icons only, 2 text only
    bool smallIcons = false;

    // ---- Style
    QString calendarFont;         // as stored, or as the installed font spells it
    int calendarSizeRow = kDefaultSizeRow;
    QString recordFont;
    int recordSizeRow = kDefaultSizeRow;
    bool styledText = false;
    bool styledCalendar = false;
    // A board that opens in the three-pane view always keeps styled text:
    // both boxes are shown disabled (styled on, styled calendar off).
    bool styleLocked = false;

    // ---- Calendar
    bool mondayStart = false;
    bool scrollBar = false;
    bool neighboursInFull = false; // "前翌月を薄色表示しない"
    int finished = -1;             // card-base window: 0 hidden, 1 pale, 2 shown

    // ---- Colour
    std::array<qint32, 8> colours = kDefaultColours; // preferences 31 to 38
    int eventBackground = -1;      // card-base window: 0 default, 1 colour, 2 unfinished only

    // ---- Holidays 1 and 2
    bool nationalHolidays = false;
    bool holidayNames = false;
    std::array<bool, 7> weekly{}; // Sunday first
    QList<BoardDB::HolidayRow> holidays;

    // ---- List
    int itemMode = ItemsNone;
    int blankLinesRow = 0;         // "1" to "9" blank lines
    QString separator;
    bool joinOnCalendar = false;   // "カレンダ上では区切りを無視して表示する"

    // The values of a board. appProtects: the application preferences let
    // documents be protected with the application password. fonts: the
    // installed font families, in the system's order.
    static BoardPrefs fill(const BoardDB &board, bool cardBase, bool appProtects, const QStringList &fonts);

    // The message that refuses "保存", nullopt when the values may be saved.
    std::optional<QString> validate() const;

    // Writes the values into the board, rebuilds the holiday bits of its day
    // map and marks it changed. Returns how the first grid date must move:
    // 1 a day forward (weeks now start on Monday), -1 a day back, 0 not.
    qint32 apply(BoardDB &board) const;

    // Takes over another board's calendar, style, colour and holiday
    // settings and its holiday list; the opening mode, protection,
    // scrambling, toolbar and list settings stay as they are. A font that is
    // not installed here leaves the font as it was.
    void copyFrom(const BoardDB &other, const QStringList &fonts);

    // The eight colours of a new board.
    void resetColours() { colours = kDefaultColours; }

    // Whether another rule fits the holiday list: a day word names at most
    // BoardDB::kMaxHolidayRows rows.
    bool canAddHoliday() const { return holidays.size() < BoardDB::kMaxHolidayRows; }

    // ---- conversions, testable on their own
    // The installed font whose name equals name without regard to case (the
    // last such), empty when none is installed.
    static QString matchFont(const QStringList &fonts, const QString &name);
    static int sizeRow(qint32 points);
    static qint32 sizePoints(int row);
    // text cut so that its UTF-8 bytes fit a stored string (255 bytes),
    // without splitting a character.
    static QString fitStored(const QString &text);
    static bool fitsStored(const QString &text);

    bool operator==(const BoardPrefs &) const = default;

private:
    // What fill and copyFrom take alike: the calendar, colour and holiday
    // settings and the holiday list.
    void takeShared(const BoardDB &board);
    // The fonts (installed ones only), sizes and, unless locked, the two
    // styled-text boxes.
    void takeStyle(const BoardDB &board, const QStringList &fonts);
};
