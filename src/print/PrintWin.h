#pragma once

#include "print/CalendarPage.h"

#include <QWidget>

#include <functional>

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

    // The calendar PrintImage prints: made, when the page is drawn, from the
    // board window that prints; set by the caller.
    std::function<CalendarPage()> calendarOf;

    // Prints that calendar as one page drawn afresh from its board
    // (see CalendarPage), with title in the page header when the preferences
    // ask for one. Without a page set-up the page set-up dialog comes first;
    // a cancelled dialog prints nothing.
    void PrintImage(const QString &title);
};
