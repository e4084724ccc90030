#pragma once

#include <QString>
#include <QtGlobal>

class QTextEdit;

// What a text area with undo needs of the board window that owns it (the
// window stores itself into the area's Brdwin): the board's settings and the
// window's hidden scratch area, in which the area takes its snapshots.
class UndoBoardOwner
{
public:
    virtual ~UndoBoardOwner() = default;

    // Element index of the board's numeric / string preferences: 1 view mode,
    // 47 record text size, 48 styled text; string 1 the record font.
    virtual qint32 boardPref(int index) const = 0;
    virtual QString boardPrefS(int index) const = 0;
    // The window's hidden scratch area that can hold styled text.
    virtual QTextEdit *scratchArea() const = 0;
};
