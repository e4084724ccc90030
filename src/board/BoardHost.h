#pragma once

#include <QList>
#include <QString>

class QObject;

// What a board document asks of the window that owns it. The board window
// implements it; a board without a window has none, and then the board does
// everything that needs no window and skips the rest.
class BoardHost
{
public:
    virtual ~BoardHost() = default;

    // The window for sheets and messages.
    virtual QObject *window() = 0;
    // True for the card-base window, whose day map links card items.
    virtual bool isCardBase() const = 0;
    // The view mode: 0 calendar, 1 record list, 4 three panes.
    virtual int viewMode() const = 0;

    // Shows the document's changed state in the window's close box.
    virtual void setModifiedMark(bool changed) = 0;
    // Redraws the calendar grid from the board.
    virtual void drawCalendar() = 0;
    // Refills the record list from the board.
    virtual void refreshRecordList() = 0;
    // A save compacted the records: record k is now newIndex[k], 0 when it
    // was deleted.
    virtual void recordsRenumbered(const QList<qint32> &newIndex) = 0;
    // Stores what the window's open editors hold into the board.
    virtual void commitEditors() = 0;
    // The separators of the three-pane view.
    virtual void setSeparators(int y, int x) = 0;
    // The window's title after Save As chose a file.
    virtual void setTitle(const QString &title) = 0;
    // True when another window shows the document at path.
    virtual bool openElsewhere(const QString &path)
    {
        Q_UNUSED(path);
        return false;
    }
    // A save created a new file (the navigator is refreshed then).
    virtual void fileCreated(const QString &path) = 0;
    // Called after every step of a long walk; true when the user cancelled.
    virtual bool userCancelled() = 0;
};
