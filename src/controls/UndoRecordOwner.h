#pragma once

#include <QtGlobal>

class QTextEdit;

// What a text area with undo needs of the record edit window that owns it
// (the window stores itself into the area's RcdWin).
class UndoRecordOwner
{
public:
    virtual ~UndoRecordOwner() = default;

    // The owning board's styled-text setting as the window took it (0 plain).
    virtual qint32 styleSetting() const = 0;
    // The window's hidden scratch area that can hold styled text.
    virtual QTextEdit *scratchArea() const = 0;
};
