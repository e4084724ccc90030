/*
 * Composes each day's records and holiday names into the calendar grid's pictures. c_DrawCalItemR
 * opens one painter on the cell picture pPic. For each cell it follows the day's linked record
 * chain (dayChain) and draws each record as a plain line or as styled text (drawRecordItem). It
 * then draws the holiday names and copies the finished cell from pPic's origin into the grid
 * picture pPicC at the cell's place. pIcnt counts the items of a cell: the first fills the
 * background and later ones take the next text line. A draw outside a walk opens its own painter
 * and copies at once.
 */
#include "CalendarGrid.h"

#include "CalendarView.h"
#include "CellTextRenderer.h"
#include "GridFont.h"
#include "board/BoardDB.h"
#include "board/RecordListRows.h"
#include "shared/Globals.h"

#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace {

// At most this many record lines show in a cell; further records are still counted in pIcnt but
// draw no text.
constexpr qint32 kLinesPerCell = 5;
// Styled text is laid out in this area, which starts at pYbase on the cell picture and is cut to
// pPic's size when drawn.
constexpr qint32 kStyledWidth = 350;
constexpr qint32 kStyledHeight = 250;
// Plain record text starts here and may run only as far as the cell width less this margin.
constexpr qint32 kTextX = 4;
// Holiday names start here, on the top line at baseline pYbase, above the first record line.
constexpr qint32 kHolidayX = 17;

// text with every sep replaced by with, each replacement taking the style
// of the first character it replaces.
StyledText replaceAcrossRuns(const StyledText &text, const QString &sep, const QString &with)
{
    // styleAt[i] points at the run holding character i of all, so a match spanning two runs still
    // finds a style; example: runs "ab|" red and "|cd" blue with sep "||" give "ab" and with in
    // red, then "cd" blue.
    QList<const StyledText::Run *> styleAt;
    QString all;
    for (const StyledText::Run &run : text.runs) {
        all += run.text;
        styleAt.insert(styleAt.size(), run.text.size(), &run);
    }
    StyledText out;
    // A piece joins the last run when the styles match, so unchanged stretches of one run stay one
    // run.
    const auto append = [&out](const StyledText::Run &style, const QString &piece) {
        if (!out.runs.isEmpty() && out.runs.last().sameStyle(style)) {
            out.runs.last().text += piece;
            return;
        }
        StyledText::Run run = style;
        run.text = piece;
        out.runs.append(run);
    };
    for (qsizetype p = 0; p < all.size();) {
        // Matches are taken left to right and skipped whole, so overlapping matches are not both
        // replaced.
        if (all.mid(p, sep.size()) == sep) {
            append(*styleAt[p], with);
            p += sep.size();
        } else {
            append(*styleAt[p], all.at(p));
            ++p;
        }
    }
    return out;
}

} // namespace

void CalendarGrid::c_DrawCalItemR()
{
    // Nothing is drawn until gEP is set (c_InitCal sets it), or without a board or a cell picture.
    if (!Globals::gEP || !pBrd || pPic.isNull())
        return;
    m_cellFont = &GridFont::face(pBrd->pPrefS.value(0), pref(50));
    pYbase = pref(50) + 1;
    pYpitch = pref(50) + 3;
    QPainter g(&pPic);
    // Every draw in the walk shares this painter through cellPainter, so one cell's items pile up
    // on pPic and copyCellAfterItem only marks the cell for a single copy by flushCellCopy.
    m_cell = &g;
    for (int i = 0; i < kCells; ++i) {
        // Reset before the walk so the cell's first item fills its background; a cell with no
        // records or names is neither filled nor copied.
        pIcnt[size_t(i)] = 0;
        qint32 y, m, d;
        cc_ConvRowCol(i, y, m, d);
        int row, slot;
        // Cells dated before 1995, or that DayMap cannot place, are skipped.
        if (y < 1995 || !DayMap::locate(y, m, d, &row, &slot))
            continue;
        walkRecords(i, row, slot, m);
        drawHolidayNames(i, y, m, d);
        flushCellCopy();
    }
    // Cleared so that later draws open their own painter and copy at once.
    m_cell = nullptr;
}

// Returns one day's record indexes in link order, starting at the day word's link and following
// each record's next until 0; index 0 therefore never joins a chain.
CalendarGrid::Chain CalendarGrid::dayChain(int row, int slot)
{
    // A link outside the records, or back to a record already walked, is cut
    // where it stands: the records before it stay linked and shown.
    Chain walked;
    qint32 previous = 0; // the record that links k; 0 = the day word
    for (qint32 k = pBrd->pCflg.link(row, slot); k != 0; k = pBrd->pRItem[k].next) {
        // Example: links 3, 5, then back to 3 give [3, 5], and record 5's next becomes 0; a cut
        // also sets pErrCode to 1 and marks the board changed.
        if (k < 0 || k >= pBrd->pRItem.size() || walked.contains(k)) {
            if (previous == 0)
                pBrd->pCflg.setLink(row, slot, 0);
            else
                pBrd->pRItem[previous].next = 0;
            pErrCode = 1;
            pBrd->wChanged(true);
            break;
        }
        walked.append(k);
        previous = k;
    }
    return walked;
}

void CalendarGrid::walkRecords(qint32 cell, int row, int slot, qint32 month)
{
    const Chain records = dayChain(row, slot);
    // A styled record repaints the whole text area of the cell, so of the
    // styled records the cell shows only the last one's drawing stays: those
    // before it are counted but not drawn (unless the walk ends at one).
    qsizetype lastStyled = -1;
    // pIcnt is 0 here after c_DrawCalItemR's reset, so only the first five records are checked for
    // styles, and lastStyled is the last styled one among them.
    const qsizetype shown = qMin<qsizetype>(records.size(), qMax(0, kLinesPerCell - pIcnt[size_t(cell)]));
    for (qsizetype n = 0; n < shown; ++n)
        if (!isPlain(pBrd->pRItem[records[n]].styleData))
            lastStyled = n;
    for (qsizetype n = 0; n < records.size(); ++n) {
        const DayRecord &record = pBrd->pRItem[records[n]];
        // userCancelled is asked after each record but the last; on a cancel that record is drawn
        // with its text and the later records are neither drawn nor counted.
        const bool cancelled = n + 1 < records.size() && userCancelled();
        // Example: A plain, B styled, C plain, D styled give lastStyled 3; B is counted with no
        // text, so C still takes the third line, and D's styled area then paints over the lines
        // above it.
        const bool hidden = n < lastStyled && !cancelled && !isPlain(record.styleData);
        drawRecordItem(cell, record.text, record.styleData, month, record.textColor, record.backColor, !hidden);
        if (cancelled)
            return;
    }
}

void CalendarGrid::drawHolidayNames(qint32 cell, qint32 year, qint32 month, qint32 day)
{
    for (const HolidayName &name : holidayNames(year, month, day))
        c_DrawCalItemRTextH(cell, name.name, month, name.holiday);
}

QVarLengthArray<CalendarGrid::HolidayName, 2> CalendarGrid::holidayNames(qint32 year, qint32 month,
                                                                         qint32 day) const
{
    QVarLengthArray<HolidayName, 2> names;
    const qint32 word = dayWord(year, month, day);
    // Bit 19 of the board's day word marks a working day: it drops the calendar holiday's name and
    // switches the board's own name to the non-holiday colour.
    const bool working = Globals::gBitR(word, 19, 1) == 1;
    if (pref(18) == 1 && pref(19) == 1) {
        // With prefs 18 and 19 both 1, five bits from bit 16 of the global day word pick the name
        // in gHolName; 0 means none.
        const qint32 n = Globals::gBitR(Globals::gDayWord(year, month, day), 16, 5);
        if (n >= 1 && !working)
            names.append({Globals::gHolName.value(n), true});
    }
    // Bit 18 marks a board holiday; nine bits from bit 20 index pHday, whose first entry is the
    // name.
    if (Globals::gBitR(word, 18, 1) == 1)
        names.append({pBrd->pHday.value(Globals::gBitR(word, 20, 9))[0], !working});
    return names;
}

const GridFont::Face &CalendarGrid::cellFace()
{
    // Outside a walk the font is made on first use from the board's font name, or with an empty
    // name when there is no board.
    if (!m_cellFont)
        m_cellFont = &GridFont::face(pBrd ? pBrd->pPrefS.value(0) : QString(), pref(50));
    return *m_cellFont;
}

QPainter &CalendarGrid::cellPainter(std::optional<QPainter> &own)
{
    if (m_cell)
        return *m_cell;
    // Outside a walk the painter lives in the caller's optional and ends when the caller returns.
    own.emplace(&pPic);
    return *own;
}

void CalendarGrid::copyCell(qint32 x, qint32 y, qint32 w, qint32 h)
{
    // Both pictures are 32-bit; a cell is copied line by line.
    w = std::min({w, pPic.width(), pPicC.width() - x});
    h = std::min({h, pPic.height(), pPicC.height() - y});
    // A cell lying partly above or left of the grid picture is not copied at all.
    if (x < 0 || y < 0 || w <= 0 || h <= 0)
        return;
    for (qint32 r = 0; r < h; ++r)
        memcpy(pPicC.scanLine(y + r) + x * 4, pPic.constScanLine(r), size_t(w) * 4);
}

void CalendarGrid::copyCellAfterItem(qint32 x, qint32 y)
{
    // During an item walk the cell picture only gathers more drawing until
    // the cell is done, so one copy at its end leaves the grid picture as a
    // copy after every item would.
    m_pendingCopy = QPoint(x, y);
    // Outside a walk nothing flushes later, so the copy is made now.
    if (!m_cell)
        flushCellCopy();
}

void CalendarGrid::flushCellCopy()
{
    if (!m_pendingCopy)
        return;
    // One seventh of the canvas width by one sixth of its height: the size of one of the 7 by 6
    // cells.
    copyCell(m_pendingCopy->x(), m_pendingCopy->y(), m_canvas.width() / 7, m_canvas.height() / 6);
    m_pendingCopy.reset();
}

bool CalendarGrid::isPlain(const QByteArray &styleData) const
{
    // Plain drawing is used in the three-pane view, when pref 49 is 0, and for style data equal to
    // the board's initial style or empty.
    return (pView && pView->viewMode() == 4) || pref(49) == 0 || styleData == pBrd->pStyleInit
           || styleData.isEmpty();
}

void CalendarGrid::c_DrawCalItemRText(qint32 cell, const QByteArray &text, const QByteArray &styleData,
                                      qint32 month, qint32 textColor, qint32 backColor)
{
    drawRecordItem(cell, text, styleData, month, textColor, backColor, true);
}

void CalendarGrid::drawRecordItem(qint32 cell, const QByteArray &text, const QByteArray &styleData, qint32 month,
                                  qint32 textColor, qint32 backColor, bool withText)
{
    if (cell < 0 || cell >= kCells || pPic.isNull())
        return;
    std::optional<QPainter> own;
    QPainter &g = cellPainter(own);
    // The cell's place and size in the grid picture; the drawing itself goes to pPic at its
    // origin.
    const QRect area = cellRect(cell % 7, cell / 7, pPicC.size());
    qint32 &count = pIcnt[size_t(cell)];
    // The cell's first item, even when its text is hidden, fills the cell with the month-tinted
    // back colour and copies that blank cell at once.
    if (count == 0) {
        g.fillRect(0, 0, area.width(), area.height(), tint(backColor, month));
        copyCell(area.x(), area.y(), area.width(), area.height());
    }
    if (count < kLinesPerCell && withText) {
        const qint32 baseline = pYbase + (count + 1) * pYpitch;
        if (isPlain(styleData)) {
            g.setPen(tint(textColor, month));
            // The record's style data is not used here: the text is made plain and its list
            // separators turned into CR, then drawn line by line.
            const QByteArray plain = Globals::gStyleText(text).toUtf8();
            GridFont::drawLines(g, QPointF(kTextX, baseline), cellFace(),
                                QString::fromUtf8(c_DrawCalItemRTextCR(0, plain)), area.width() - kTextX);
        } else {
            // A QImage takes only one active painter, so the item's own painter ends before the
            // styled draw opens another; within a walk the shared painter serves both.
            if (own)
                own->end();
            c_DrawCalItemRTextStyle2(c_DrawCalItemRTextCR(1, text), styleData, isFullTint(month), backColor);
        }
        // Hidden records never reach a copy; they only fill the background when first and use up a
        // line.
        copyCellAfterItem(area.x(), area.y());
    }
    // Counted even past five lines and for hidden records, so no later record takes a line already
    // passed.
    ++count;
}

void CalendarGrid::c_DrawCalItemRTextStyle2(const QByteArray &text, const QByteArray &, bool full, qint32 backColor)
{
    std::optional<QPainter> own;
    QPainter &g = cellPainter(own);
    // Laid out for the style picture's size, drawn only as far as the cell's
    // picture reaches: what lies past it is never copied to the grid.
    const QRect area = QRect(0, pYbase, kStyledWidth, kStyledHeight).intersected(pPic.rect());
    CellTextRenderer::drawStyle(g, area, text, full, backColor);
}

void CalendarGrid::c_DrawCalItemRTextH(qint32 cell, const QString &name, qint32 month, bool holiday)
{
    if (cell < 0 || cell >= kCells || pPic.isNull())
        return;
    std::optional<QPainter> own;
    QPainter &g = cellPainter(own);
    // Places use fractional cell widths: on a 352-wide canvas, column 3 starts at 150 (3 × 50.29,
    // truncated).
    const qint32 x0 = qint32(cell % 7 * (m_canvas.width() / 7.0));
    const qint32 y0 = qint32(cell / 7 * (m_canvas.height() / 6.0));
    const qint32 cw = m_canvas.width() / 7, ch = m_canvas.height() / 6;
    // pIcnt is only read here: a name neither counts nor shifts the record lines, and it fills the
    // cell with colour 2 only when no record came before it.
    if (pIcnt[size_t(cell)] == 0) {
        g.fillRect(0, 0, cw, ch, Globals::gClr.value(2));
        copyCell(x0, y0, cw, ch);
    }
    g.setPen(tint(pref(holiday ? 34 : 35), month));
    GridFont::drawText(g, QPointF(kHolidayX, pYbase), cellFace(), name);
    copyCellAfterItem(x0, y0);
}

QString CalendarGrid::l1_SetListItemSep() const
{
    return RecordListRows::itemSeparator(*pBrd);
}

QByteArray CalendarGrid::c_DrawCalItemRTextCR(qint32 styled, const QByteArray &text) const
{
    // Separators are replaced only when prefs 46 and 44 are both nonzero; otherwise the text is
    // returned unchanged.
    if (pref(46) == 0 || pref(44) == 0)
        return text;
    const QString sep = l1_SetListItemSep();
    // styled 0 reads the text as plain UTF-8; any other value reads it as style data, so each CR
    // keeps the style of the text it replaces.
    if (styled == 0)
        return QString::fromUtf8(text).replace(sep, Globals::gCR).toUtf8();
    const StyledText runs = Globals::gStyleSet(text);
    // Text without a separator is returned as it came, with no document round trip.
    if (!runs.text().contains(sep))
        return text;
    QTextDocument doc;
    replaceAcrossRuns(runs, sep, Globals::gCR).toDocument(doc);
    return Globals::gStyleGet(doc);
}
