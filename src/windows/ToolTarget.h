#pragma once

#include <QList>

#include <functional>

class QColor;
class QLineEdit;
class TextAreaJP2Undo;

// What a tool window (the style palette, the phrase list) acts on in the
// document window that was activated last: the text areas that take a
// change, in order, the area that records the undo point, the document's
// styled-text setting and its change mark. Tool windows look it up afresh
// at every use and keep no reference to it.
struct ToolTarget {
    enum class Place {
        None,      // nothing to act on
        Calendar,  // a board's calendar view: record edit window's field, in-cell editor
        DayMemo,   // a board's three-pane view: the day memo
        CardBody,  // a card window: the body area in use
        FindField, // the find window: its search field
    };

    Place place = Place::None;
    // The areas that take a change, in order. In the calendar view the record
    // edit window's field comes first while that window holds a day of the
    // board; the in-cell editor follows whether it is open over a cell or not.
    QList<TextAreaJP2Undo *> areas;
    // The area that records the undo point (the record edit window's field
    // never does).
    TextAreaJP2Undo *undoArea = nullptr;
    // The find window's search field.
    QLineEdit *findField = nullptr;
    // The document keeps styled text (board preference 48 or card preference
    // 4 exactly 1).
    bool styled = false;
    // Marks the document changed.
    std::function<void()> markChanged;
    // Calendar view only: gives the first record of the board's current date
    // the text colour; the board is marked changed only when that date has a
    // record.
    std::function<void(const QColor &)> colourDayRecord;

    // The target of the window activated last, through the Window-menu
    // document list: a board window ("Record", calendar or three-pane view),
    // a card window or the find window; None for every other entry.
    static ToolTarget front();

    // Makes one change by program: edit on every area in order, then the
    // change mark and one undo point on undoArea.
    void change(const std::function<void(TextAreaJP2Undo &)> &edit) const;
    // Records one undo point on area after a change by program, unless the
    // area's own handling of that change has recorded one since its history
    // stood at indexBefore.
    static void recordUndoPoint(TextAreaJP2Undo &area, qint32 indexBefore);

    // The find window's search field while that window is open; installed
    // by the find window.
    static inline std::function<QLineEdit *()> openFindField;
    // The target of the board window and of the card window at an index of
    // gIwin and gCw (None for an empty place); installed by those windows,
    // which stand above this one.
    static inline std::function<ToolTarget(qint32 index)> boardTarget;
    static inline std::function<ToolTarget(qint32 index)> cardTarget;
};
