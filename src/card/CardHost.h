#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QObject;

// What a card document asks of the window that shows it. The card window
// implements it; a document without a window has none and then walks its
// pages in array order.
class CardHost
{
public:
    virtual ~CardHost() = default;

    // The window for messages and the posting-date dialog.
    virtual QObject *window() = 0;
    // Shows the document's changed state in the window's close box.
    virtual void setModifiedMark(bool changed) = 0;
    // The page index of every row of the page list, first row first.
    virtual QList<qint32> pageRows() = 0;
    // Puts a page list sorted by a column back into the user's own order
    // before the pages are written.
    virtual void restoreUserOrder() = 0;
    // Whether the date details of the editor are shown.
    virtual bool dateDetailsOpen() const = 0;
    // The document's file got a new name (Save As, or an added extension):
    // the window's title and its Window-menu entry follow.
    virtual void setTitle(const QString &title) = 0;
    // True when another window shows the document at path.
    virtual bool openElsewhere(const QString &path)
    {
        Q_UNUSED(path);
        return false;
    }
    // A save created a new file (the navigator is refreshed then).
    virtual void fileCreated(const QString &path) = 0;
};
