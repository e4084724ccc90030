#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVarLengthArray>
#include <QtGlobal>

#include <array>
#include <optional>

namespace GridFont {
struct Face;
}

class BoardDB;
class CalendarView;
class QPainter;

// The six-week calendar grid of a board window or of the card-base window,
// without any widget: which date each of the 42 cells holds, where the grid
// starts, its main month and selection, the grid line positions, the hit
// tests, and the composition of the grid picture (pPicC) and of the month
// ruler (pPicR) as images. The window's canvases only paint these images and
// hand their mouse positions to the hit tests.
//
// Cells are numbered 0 to 41 row by row; column 0 is the first day of the
// week (board preference 2: 0 Sunday, otherwise Monday).
class CalendarGrid
{
public:
    // The window kinds (pWinStat).
    static inline const QString kRecord = QStringLiteral("Record");
    static inline const QString kCardBase = QStringLiteral("CardBase");
    // The scroll bar counts weeks; its last value is the week of December 2019.
    static constexpr qint32 kScrollMax = 1300;
    static constexpr qint32 kCells = 42;

    CalendarGrid(BoardDB *board, const QString &winStat, CalendarView *view = nullptr);

    // ---- state
    BoardDB *pBrd;          // not owned
    QString pWinStat;
    CalendarView *pView;    // not owned; may be null
    std::array<qint32, 43> pDmap{}; // packed cell dates, year * 512 + month * 32 + day
    qint32 pYY1 = 0, pMM1 = 0, pDD1 = 0; // first grid date
    qint32 pYYt = 0, pMMt = 0, pDDt = 0; // the window's current date
    qint32 pYYm = 0, pMMm = 0;           // main month
    std::array<qint32, 7> pPosX{};       // left edge of each column
    std::array<qint32, 6> pPosY{};       // top edge of each row
    qint32 pCol = 0, pRow = 0;           // selected cell, pCol -1 = none
    qint32 pX = 0, pY = 0;               // the last click in the grid canvas
    qint32 pSCItem = 0;                  // card-base category filter (pop-up row)
    std::array<qint32, 43> pIcnt{};      // record lines of each cell in the last composition
    qint32 pYbase = 0, pYpitch = 0;      // cell line metrics
    qint32 pErrCode = 0;                 // 1 after a record chain was repaired
    bool pER = false;                    // drawing enabled
    QImage pPic;                         // cell picture
    QImage pPicC;                        // grid picture, the size of the grid canvas
    QImage pPicR;                        // month ruler picture, the size of the ruler canvas

    // ---- sizes (the window's layout calls these whenever it sizes a canvas)
    // Recreates the grid and cell pictures and the line positions.
    void setCanvasSize(QSize size);
    QSize canvasSize() const { return m_canvas; }
    void setRulerSize(QSize size);

    // ---- geometry
    qint32 weekStart() const;
    void cc_MakeDayMap();
    void cc_ConvTto1();
    void cc_Get1stColInit();
    void cc_Get1stCol(qint32 direction, qint32 days);
    void cc_Get1stColSbar(qint32 value);
    qint32 cc_Get1stColSbarR() const;
    void cc_GetMainYM(qint32 &year, qint32 &month) const;
    void cc_ConvRowCol(qint32 cell, qint32 &year, qint32 &month, qint32 &day) const;
    qint32 cc_ConvRowColR(qint32 year, qint32 month, qint32 day) const;
    void cc_CalcLinePos();
    qint32 ccc_GetColPos(qint32 x) const;
    qint32 ccc_GetRowPos(qint32 y) const;
    // The cell under a point of the grid canvas.
    qint32 cellAt(qint32 x, qint32 y) const { return ccc_GetRowPos(y) * 7 + ccc_GetColPos(x); }
    // The rectangle of a cell on a surface of the given size.
    QRect cellRect(qint32 col, qint32 row, QSize surface) const;
    // Today, or the last day in range when the clock lies past 2019.
    static void todayInRange(qint32 &year, qint32 &month, qint32 &day);

    // ---- set-up and navigation
    // selectItem: the row of the card-base window's category pop-up.
    void c_InitCal(qint32 selectItem = 0);
    void c_InitCalCurrent();
    // 1 previous month, 2 next, 3 today, 4 Month pop-up (index), 5 Year pop-up (index).
    void c_RedrawCal(qint32 type, qint32 popupIndex = 0);
    void c_RedrawCalArrow(qint32 direction);
    void c_RedrawCalSbar(qint32 value);
    void c_SelCalItem(qint32 selectItem);

    // ---- composition
    void c_DrawCal();
    void c_DrawLine();
    // The weekday header into g, a surface of headerWidth pixels.
    void c_DrawCanvas2(QPainter &g, qint32 headerWidth) const;
    void c_DrawCanvas3(qint32 row, qint32 year, qint32 month, qint32 day, QPainter &g) const;
    QColor c_SetDowClr(qint32 weekday) const;
    // The seven weekday names of a header band (left, top, width) in the
    // board's week order and weekday colours.
    void drawWeekdayNames(QPainter &g, qint32 left, qint32 top, qint32 width, const QString &family) const;
    // The background of one week row of a month ruler inside band: the row's
    // month colour, or its two halves when the row runs into the next month;
    // without fills only the lines where one month ends and the next begins.
    void drawRulerBand(QPainter &g, const QRect &band, qint32 year, qint32 month, qint32 day, bool fills) const;
    // The year and month of week row 1..6 (first day year, month, day) of a
    // ruler whose top-left corner is (left, top) and which is height high;
    // only the row that starts on the 11th to the 17th is labelled.
    void drawRulerLabel(QPainter &g, qint32 left, qint32 top, qint32 height, qint32 row, qint32 year,
                        qint32 month, qint32 day, const QString &family) const;
    void c_DrawCalDayNo();
    void c_DrawDDRect();
    void c_DrawDDtRectPic(qint32 col, qint32 row);
    // A click moved the selection: the frame moves in the composed picture at once.
    void c_DrawDDtRect(qint32 col, qint32 row);
    void c_DrawDDtRectOut();

    // ---- record items (board window)
    void c_DrawCalItemR();
    void c_DrawCalItemRText(qint32 cell, const QByteArray &text, const QByteArray &styleData, qint32 month,
                            qint32 textColor, qint32 backColor);
    void c_DrawCalItemRTextH(qint32 cell, const QString &name, qint32 month, bool holiday);
    void c_DrawCalItemRTextStyle2(const QByteArray &text, const QByteArray &styleData, bool full,
                                  qint32 backColor);
    QByteArray c_DrawCalItemRTextCR(qint32 styled, const QByteArray &text) const;
    // The board's item separator (board string preference 2 and a line break,
    // or n line breaks), empty when the board has none.
    QString l1_SetListItemSep() const;

    // ---- record colour commands
    void c_SetTextColor(const QColor &color);
    void c_SetBackColor();

    // ---- card items (card-base window)
    void c_DrawCalItemC();

    // ---- shared with the printed calendar
    // Whether a cell of a month shows in full colour rather than light.
    bool isFullTint(qint32 month) const;
    // A colour value in full colour or light, as the month's cells show it.
    QColor tint(qint32 value, qint32 month) const;
    // The board's day word of a date, 0 for a date outside the day map.
    qint32 dayWord(qint32 year, qint32 month, qint32 day) const;
    bool userCancelled();
    // Whether a record is drawn as plain text rather than with its styles.
    bool isPlain(const QByteArray &styleData) const;
    struct HolidayName {
        QString name;
        bool holiday; // false: a working day of the board's holiday list
    };
    // The holiday names of a date in drawing order: the national holiday's
    // (when the board marks and names them), then the board's own list's.
    QVarLengthArray<HolidayName, 2> holidayNames(qint32 year, qint32 month, qint32 day) const;

private:
    qint32 pref(int n) const;
    using Chain = QVarLengthArray<qint32, 16>;
    // The records of a day's chain from its day word; a bad link is cut
    // where it stands.
    Chain dayChain(int row, int slot);
    // Draws the records of a day's chain into its cell.
    void walkRecords(qint32 cell, int row, int slot, qint32 month);
    // c_DrawCalItemRText; withText false counts the record and lays the
    // cell's background without drawing the record's text.
    void drawRecordItem(qint32 cell, const QByteArray &text, const QByteArray &styleData, qint32 month,
                        qint32 textColor, qint32 backColor, bool withText);
    void drawHolidayNames(qint32 cell, qint32 year, qint32 month, qint32 day);
    // Copies the top-left w x h of the cell picture to (x, y) of the grid picture.
    void copyCell(qint32 x, qint32 y, qint32 w, qint32 h);
    // The copy of the cell-sized part of the cell picture after an item is
    // drawn; during an item walk it is made once, when the cell is done.
    void copyCellAfterItem(qint32 x, qint32 y);
    void flushCellCopy();
    // The painter of the cell picture: the one of the running item walk, or
    // own, begun on the cell picture.
    QPainter &cellPainter(std::optional<QPainter> &own);
    QColor tintEntry(int entry, qint32 month) const;
    // The calendar font and size of the last item walk (or of the board now).
    const GridFont::Face &cellFace();
    // Erases the frame of the selected cell and frames (col, row) in pPicC.
    void drawSelectionFrame(qint32 col, qint32 row);
    QColor dayNumberColor(qint32 year, qint32 month, qint32 day) const;
    void syncPopups(qint32 year, qint32 month);
    void followMainMonth();
    void closeCellEditor();
    void picturesChanged();
    void beep();
    void setFirstDate(qint32 year, qint32 month, qint32 day);
    void gridStartOf(qint32 year, qint32 month);

    QSize m_canvas;
    QColor m_gridPen;
    const GridFont::Face *m_cellFont = nullptr; // the font of the cell picture
    QPainter *m_cell = nullptr;  // the cell picture's painter during an item walk
    std::optional<QPoint> m_pendingCopy; // where the cell picture goes when the cell is done // the pen of pPicC, kept from one composition step to the next
};
