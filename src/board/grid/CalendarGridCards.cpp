/*
 * Composes the card-base window's grid. For each of the 42 cells it walks the card chain that
 * starts in the day word, filters the cards by the category pop-up (pSCItem) and by the
 * finished-card preference, and draws into the cell picture pPic. After each drawing step it
 * copies the cell picture into the grid picture. The cell background marks days that have open
 * cards, and national and board holiday names are drawn over the card lines.
 */
#include "CalendarGrid.h"

#include "GridFont.h"
#include "board/BoardDB.h"
#include "shared/DebugConsoleModule.h"
#include "shared/Globals.h"

#include <QPainter>
#include <QVarLengthArray>

namespace {

// At most this many card lines per cell; the walk goes on past them, so later open cards still
// count for the highlight.
constexpr int kShownCards = 10;
constexpr qint32 kHeadingSize = 10;
constexpr qint32 kNameSize = 9;

struct Shown {
    qint32 item = 0;
    bool finished = false; // drawn as a finished card
};

} // namespace

QColor CalendarGrid::tintEntry(int entry, qint32 month) const
{
    const QColor color = Globals::gClr.value(entry);
    // The light tint goes through the colour's index, because gClrLight takes an index.
    return isFullTint(month) ? color : Globals::gClrLight(Globals::gClrCtoI(color));
}

void CalendarGrid::c_DrawCalItemC()
{
    if (!Globals::gEP || !pBrd || pPic.isNull())
        return;
    QPainter g(&pPic);
    const GridFont::Face &nameFace = GridFont::face(QStringLiteral("System"), kNameSize);
    const GridFont::Face &headingFace = GridFont::face(QStringLiteral("System"), kHeadingSize);
    const qint32 cw = m_canvas.width() / 7, ch = m_canvas.height() / 6;
    const qint32 items = qint32(pBrd->pPItem.size());
    for (int i = 0; i < kCells; ++i) {
        // pIcnt is cleared here and never counted up, so card cells report no record lines.
        pIcnt[size_t(i)] = 0;
        qint32 y, m, d;
        cc_ConvRowCol(i, y, m, d);
        // Cells before 1995, and dates whose month and day give a negative day offset, keep the
        // grid picture's fill.
        if (y < 1995 || (m - 1) * 31 + d - 1 < 0)
            continue;
        const qint32 word = dayWord(y, m, d);
        QVarLengthArray<Shown, kShownCards> shown;
        bool open = false;
        // The gathering links only existing items; the walk still ends at a
        // link outside them and after as many steps as there are items.
        qint32 k = Globals::gBitR(word, 0, 16);
        for (qint32 steps = 0; k > 0 && k < items && steps < items; ++steps) {
            const CardItem &item = pBrd->pPItem[k];
            // pSCItem 0 takes every category; pop-up row n takes category n - 2.
            if (pSCItem == 0 || pSCItem == item.catgy + 2) {
                // Preference 8 set to 1 or 2 shows finished cards; only 1 draws them in the
                // finished colour, table entry 12.
                const bool show = item.finFlg == 0 || (item.finFlg == 1 && (pref(8) == 1 || pref(8) == 2));
                open = open || item.finFlg == 0;
                if (show && shown.size() < kShownCards)
                    shown.append({k, item.finFlg == 1 && pref(8) == 1});
            }
            k = item.next;
            if (k == 0)
                break;
            if (userCancelled()) {
                DebugConsoleModule::TRACE(QStringLiteral("c_DrawCalItemc"));
                break;
            }
        }
        const qint32 x0 = qint32(i % 7 * (m_canvas.width() / 7.0));
        const qint32 y0 = qint32(i / 7 * (m_canvas.height() / 6.0));
        const bool highlight = open && (pref(5) == 1 || (pref(5) == 2 && Globals::gDayBorA(y, m, d) < 1));
        // Fills only the cell-sized top-left corner of pPic; highlighted cells take the colour of
        // preference 38.
        g.fillRect(0, 0, cw, ch, highlight ? Globals::gClrItoC(pref(38)) : Globals::gClr.value(2));
        copyCell(x0, y0, cw, ch);
        if (!shown.isEmpty()) {
            for (qsizetype j = 0; j < shown.size(); ++j) {
                g.setPen(tintEntry(shown[j].finished ? 12 : 1, m));
                // Lines are ten pixels apart from a baseline of 20, so the tenth card sits at 110.
                GridFont::drawText(g, QPointF(4, 20 + 10 * qint32(j)), headingFace, pBrd->pPItem[shown[j].item].text);
            }
            copyCell(x0, y0, cw, ch);
        }
        // Bits 16 to 20 of the national day word pick the holiday name.
        const qint32 national = Globals::gBitR(Globals::gDayWord(y, m, d), 16, 5);
        if (pref(18) == 1 && pref(19) == 1 && national > 0) {
            g.setPen(tintEntry(3, m));
            GridFont::drawText(g, QPointF(17, 10), nameFace, Globals::gHolName.value(national));
            copyCell(x0, y0, cw, ch);
        }
        if (Globals::gBitR(word, 18, 1) == 1) {
            g.setPen(tintEntry(3, m));
            // Drawn at the same point as the national name, after it; bits 20 to 28 of the board's
            // day word pick the list entry, and only its first name is drawn.
            GridFont::drawText(g, QPointF(17, 10), nameFace, pBrd->pHday.value(Globals::gBitR(word, 20, 9))[0]);
            copyCell(x0, y0, cw, ch);
        }
    }
}
