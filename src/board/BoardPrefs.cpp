/*
 * Converts between a board's stored preferences (pPref, pPrefS and the holiday rows) and the plain
 * values the preferences sheet edits. fill reads a board through takeShared and, outside the
 * card-base window, takeStyle, and keeps the struct defaults wherever a stored value is out of
 * range; copyFrom runs the same two readers on another board. apply writes everything back, cuts
 * stored strings to 255 UTF-8 bytes, restamps the day map from the holiday rows and marks the
 * board changed.
 */
#include "BoardPrefs.h"

#include "board/HolidayStamp.h"
#include "board/MemberStream.h"
#include "shared/GlobalsDayFlag.h"

using Globals::gConvBI;
using Globals::gConvIB;

namespace {

// The rows of the holiday list that count, never more than a day word can name.
QList<BoardDB::HolidayRow> listedRows(const BoardDB &board)
{
    // pHmax is clamped to the rows actually held and to the day-word limit, so pHmax 10 with 6
    // rows held gives 6, and a negative pHmax gives none.
    const qint32 rows = qBound<qint32>(0, board.pHmax, qMin(qint32(board.pHday.size()), BoardDB::kMaxHolidayRows));
    return board.pHday.mid(0, rows);
}

bool ticked(const BoardDB &board, int n)
{
    return gConvIB(board.pPref.value(n), true);
}

} // namespace

BoardPrefs BoardPrefs::fill(const BoardDB &board, bool cardBase, bool appProtects, const QStringList &fonts)
{
    BoardPrefs v;
    v.cardBase = cardBase;
    const qint32 open = board.pPref.value(1);
    // Only the three stored modes are taken, and the three-pane mode not for the card-base window;
    // any other value leaves openMode at OpenNone.
    if (open == OpenCalendar || open == OpenList || (open == OpenThreePane && !cardBase))
        v.openMode = open;
    if (!cardBase) {
        v.protectEnabled = appProtects || board.pPassAble;
        v.protect = v.protectEnabled && ticked(board, 9);
        v.scramble = ticked(board, 10);
    }

    const qint32 toolbar = board.pPref.value(40);
    // Preference 40 packs the toolbar as row = value / 2, with small icons when the value is odd:
    // 3 is icons only with small icons, 4 is text only.
    if (toolbar >= 0 && toolbar <= 4) {
        v.toolbarRow = toolbar / 2;
        v.smallIcons = toolbar % 2 == 1;
    }

    if (!cardBase) {
        v.calendarFont = board.pPrefS.value(0);
        v.recordFont = board.pPrefS.value(1);
        v.styleLocked = open == OpenThreePane;
        v.styledText = v.styleLocked;
        v.takeStyle(board, fonts);
    }

    v.takeShared(board);
    if (cardBase) {
        const qint32 finished = board.pPref.value(8);
        v.finished = finished >= 0 && finished <= 2 ? finished : -1;
        const qint32 background = board.pPref.value(5);
        v.eventBackground = background >= 0 && background <= 2 ? background : -1;
    } else {
        const qint32 items = board.pPref.value(46);
        // 0 means no items and 1 a separator; any other value, negative ones included, means blank
        // lines, with row value - 2 clamped to 0..8, so 5 gives row 3.
        v.itemMode = items == 0 ? ItemsNone : items == 1 ? ItemsBySeparator : ItemsByBlankLines;
        v.blankLinesRow = v.itemMode == ItemsByBlankLines ? qBound(0, items - 2, 8) : 0;
        v.separator = board.pPrefS.value(2);
        v.joinOnCalendar = ticked(board, 44);
    }
    return v;
}

void BoardPrefs::takeShared(const BoardDB &board)
{
    mondayStart = ticked(board, 2);
    scrollBar = ticked(board, 15);
    neighboursInFull = ticked(board, 16);
    for (int i = 0; i < 8; ++i)
        colours[size_t(i)] = board.pPref.value(31 + i);
    nationalHolidays = ticked(board, 18);
    holidayNames = ticked(board, 19);
    for (int w = 0; w < 7; ++w)
        weekly[size_t(w)] = ticked(board, 20 + w);
    holidays = listedRows(board);
}

void BoardPrefs::takeStyle(const BoardDB &board, const QStringList &fonts)
{
    if (const QString font = matchFont(fonts, board.pPrefS.value(0)); !font.isEmpty())
        calendarFont = font;
    if (const QString font = matchFont(fonts, board.pPrefS.value(1)); !font.isEmpty())
        recordFont = font;
    calendarSizeRow = sizeRow(board.pPref.value(50));
    recordSizeRow = sizeRow(board.pPref.value(47));
    if (!styleLocked) {
        styledText = ticked(board, 48);
        styledCalendar = styledText && ticked(board, 49);
    }
}

std::optional<QString> BoardPrefs::validate() const
{
    if (!cardBase && itemMode == ItemsBySeparator && separator.isEmpty())
        return QStringLiteral("区切り文字列が指定されていません。文字列を指定するか、別のオプションを選択して下さい。");
    return std::nullopt;
}

qint32 BoardPrefs::apply(BoardDB &board) const
{
    QList<qint32> &p = board.pPref;
    if (p.size() < 51)
        p.resize(51);
    p[1] = openMode == OpenList ? OpenList : openMode == OpenThreePane ? OpenThreePane : OpenCalendar;
    p[9] = gConvBI(!cardBase && protectEnabled && protect, true);
    p[10] = gConvBI(!cardBase && scramble, true);

    // This is the inverse of fill's packing: row 2 stores 4, and the other rows store row * 2 plus
    // 1 for small icons. An out-of-range row leaves preference 40 as it was.
    if (toolbarRow >= 0 && toolbarRow <= 2)
        p[40] = toolbarRow == 2 ? 4 : toolbarRow * 2 + (smallIcons ? 1 : 0);

    if (!cardBase) {
        board.pPrefS[0] = calendarFont;
        p[50] = sizePoints(calendarSizeRow);
        board.pPrefS[1] = recordFont;
        p[47] = sizePoints(recordSizeRow);
    }
    p[48] = gConvBI(!cardBase && styledText, true);
    p[49] = gConvBI(!cardBase && styledCalendar, true);

    // Any stored value other than 0 starts the weeks on Monday.
    const bool wasMonday = p[2] != 0;
    p[2] = gConvBI(mondayStart, true);
    // The shift is computed before p[2] is overwritten. Turning Monday on from a stored 0 gives 1,
    // turning it off gives -1, and no change gives 0.
    const qint32 shift = wasMonday == mondayStart ? 0 : (mondayStart ? 1 : -1);
    p[15] = gConvBI(scrollBar, true);
    p[16] = gConvBI(neighboursInFull, true);
    // Any finished value other than 0 or 1, -1 included, is stored as 2.
    if (cardBase)
        p[8] = finished == 0 ? 0 : finished == 1 ? 1 : 2;

    // Only colours 31 to 37 are written here; the eighth, preference 38, is stored only for the
    // card-base window.
    for (int i = 0; i < 7; ++i)
        p[31 + i] = colours[size_t(i)];
    if (cardBase) {
        if (eventBackground >= 0 && eventBackground <= 2)
            p[5] = eventBackground;
        p[38] = colours[7];
    }

    p[18] = gConvBI(nationalHolidays, true);
    p[19] = gConvBI(holidayNames, true);
    for (int w = 0; w < 7; ++w)
        p[20 + w] = gConvBI(weekly[size_t(w)], true);
    // The rows are cut to kMaxHolidayRows and each column is fitted before pHmax counts them. The
    // day map is then stamped from the rows just stored.
    board.pHday = holidays.mid(0, BoardDB::kMaxHolidayRows);
    for (BoardDB::HolidayRow &row : board.pHday)
        for (QString &column : row)
            column = fitStored(column);
    board.pHmax = qint32(board.pHday.size());
    HolidayStamp::stamp(board.pCflg, weekly, board.pHday);

    if (!cardBase) {
        p[46] = itemMode == ItemsBySeparator ? 1 : itemMode == ItemsByBlankLines ? blankLinesRow + 2 : 0;
        board.pPrefS[2] = fitStored(separator);
        p[44] = gConvBI(joinOnCalendar, true);
        board.wChanged(true);
    } else {
        // The card-base window has no modified mark.
        board.pChanged = true;
    }
    return shift;
}

void BoardPrefs::copyFrom(const BoardDB &other, const QStringList &fonts)
{
    takeShared(other);
    if (!cardBase)
        takeStyle(other, fonts);
}

QString BoardPrefs::matchFont(const QStringList &fonts, const QString &name)
{
    for (auto it = fonts.crbegin(); it != fonts.crend(); ++it) {
        if (it->compare(name, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return {};
}

int BoardPrefs::sizeRow(qint32 points)
{
    // A size not in kSizes falls back to the default row, so 14 gives row 3 and 11 gives row 2.
    const auto it = std::find(kSizes.begin(), kSizes.end(), points);
    return it == kSizes.end() ? kDefaultSizeRow : int(it - kSizes.begin());
}

qint32 BoardPrefs::sizePoints(int row)
{
    return row >= 0 && row < int(kSizes.size()) ? kSizes[size_t(row)] : kSizes[kDefaultSizeRow];
}

QString BoardPrefs::fitStored(const QString &text)
{
    // Text within the limit comes back unchanged; longer text is cut on its UTF-8 bytes by
    // MemberStream::fitted and decoded again.
    return fitsStored(text) ? text : QString::fromUtf8(MemberStream::fitted(text.toUtf8()));
}

bool BoardPrefs::fitsStored(const QString &text)
{
    // The limit counts UTF-8 bytes, not characters: 85 three-byte characters make 255 bytes and
    // fit, but 86 do not.
    return text.toUtf8().size() <= 255;
}
