#pragma once

#include "controls/UndoRecordOwner.h"

#include <QPointer>
#include <QWidget>

#include <array>

class BoardWin;
class QTextEdit;
class QTimer;
class TextAreaJP2Undo;

// The floating window in which the user writes one day's record of a board,
// away from the calendar grid. There is one for the whole program; the board
// window that loaded it last owns it, and it hands its text back to that
// board when it closes.
class RecordEditWin : public QWidget, public UndoRecordOwner
{
    Q_OBJECT

public:
    // The open window; a new, empty one when none is open.
    static RecordEditWin &instance();
    // The open window, or null.
    static RecordEditWin *existing();

    qint32 pNo = 0;
    qint32 pYY = 0, pMM = 0, pDD = 0;
    qint32 pStyle = 0;
    qint32 pStyleIdx = 0;
    // The board window that loaded the window; null when it has gone.
    QPointer<BoardWin> pOwner;

    std::array<TextAreaJP2Undo *, 2> EditField1{}; // 0 plain, 1 styled
    QTextEdit *DmyField = nullptr;
    QTimer *Timer1 = nullptr;

    TextAreaJP2Undo *fieldInUse() const { return EditField1[size_t(pStyleIdx)]; }
    // Shows the field of styleIndex over the window and parks the other.
    void layOut(qint32 styleIndex);
    // A plain board's text goes to the styled field before it is stored.
    void EditFieldMove();
    // Hands the text back to the board window that loaded the window.
    void PushContent();
    // Gives to the font, size and text of from, without styles: how a plain
    // board's text reaches the styled field it is stored from.
    static void copyPlain(const QTextEdit &from, QTextEdit &to);
    // Confirms text still being composed in the field in use.
    void commitComposition();

    // ---- UndoRecordOwner
    qint32 styleSetting() const override { return pStyle; }
    QTextEdit *scratchArea() const override { return DmyField; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    RecordEditWin();
    // The frame of the field in use: the window less its margins.
    QRect fieldFrame() const;
};
