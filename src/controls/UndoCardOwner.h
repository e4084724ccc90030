#pragma once

#include <QtGlobal>

class QTextEdit;

// What a text area with undo needs of the card window that owns it (the
// window stores itself into the area's CrdWin).
class UndoCardOwner
{
public:
    virtual ~UndoCardOwner() = default;

    // Element index of the card document's settings: 4 styled bodies.
    virtual qint32 cardPref(int index) const = 0;
    // The window's hidden scratch area that can hold styled text.
    virtual QTextEdit *scratchArea() const = 0;
};
