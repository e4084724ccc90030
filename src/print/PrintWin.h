#pragma once

#include <QWidget>

#include <array>

struct CalendarImage;

class QPainter;
class QPlainTextEdit;

// The print window of one print job: it holds the text to print and prints
// it as numbered pages with the title and the date on every page. It is
// made, filled, used once and closed by its caller, and never shown.
class PrintWin : public QWidget
{
    Q_OBJECT

public:
    explicit PrintWin(QWidget *parent = nullptr);

    // The text to print; lines end in CR.
    QPlainTextEdit *EditField3 = nullptr;

    // Prints the text of EditField3 with title on every page; setup is a
    // page set-up text, empty for the default page. Nothing is printed when
    // the user cancels the print dialog or the text is empty.
    void PrintText(const QString &title, const QString &setup);

    // The page size in points that the text pages use for a set-up text.
    static QSize pageSizeFor(const QString &setup);

    // Prints a board's calendar as one drawn page: the weekday header, the
    // month ruler and the grid inside the margins of the preferences, at the
    // size they have on screen or fitted to the page, with the title and the
    // date above when the preferences ask for it. Without a page set-up the
    // page set-up dialog comes first; a cancelled dialog prints nothing.
    void PrintImage(const QString &title, const CalendarImage &calendar);
    // The grid's column lines (0..7) and row lines (0..6) for a grid of
    // width by height points.
    void SetLinePos(int width, int height);

    int pC2h = 0;
    int pC3w = 0;
    std::array<int, 8> pPosX{};
    std::array<int, 7> pPosY{};

private:
    void drawPageHeader(QPainter &painter, const QString &title, int pageWidth) const;
};
