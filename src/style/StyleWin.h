#pragma once

#include <QWidget>

#include <array>

class QFrame;
class QMenu;
class QPushButton;
class QTextCharFormat;
class QTimer;
class TextSwatch;

// The style palette: a small floating tool window whose font and size
// menus, style buttons and sixteen colour swatches change the selected text
// of the board or card window activated last. It never takes the focus from
// that window, holds no reference to it and finds it afresh at every press.
// One palette at most; the application shows and closes it from the Window
// menu.
class StyleWin : public QWidget
{
    Q_OBJECT

public:
    // The open palette, or a new one when none is open.
    static StyleWin *shared();
    // The open palette, or nullptr.
    static StyleWin *current();

    // The current swatch (the one the edit button changes and the frame marks).
    qint32 pIndex = 0;
    // The last mouse move inside the palette, in its content coordinates.
    qint32 pXc = 0, pYc = 0;

    std::array<TextSwatch *, 16> Canvas1{};
    QPushButton *ColorEdit = nullptr;
    QFrame *Canvas2 = nullptr;
    QFrame *Separator1 = nullptr;
    QPushButton *FontName = nullptr;
    QPushButton *FontSize = nullptr;
    QPushButton *FontBold = nullptr;
    QPushButton *FontItalic = nullptr;
    QPushButton *FontUnderLine = nullptr;
    QPushButton *FontNormal = nullptr;
    QPushButton *AlignLeft = nullptr;
    QPushButton *AlignCenter = nullptr;
    QPushButton *AlignRight = nullptr;
    QPushButton *FontOutline = nullptr;
    QPushButton *FontShadow = nullptr;
    QTimer *Timer1 = nullptr;

    // The actions, each on the selection of the front document.
    void FontName_Action(const QString &family);
    void FontSize_Action(const QString &row);
    void FontBold_Action();
    void FontItalic_Action();
    void FontUnderLine_Action();
    void FontNormal_Action();
    void AlignLeft_Action();
    void AlignCenter_Action();
    void AlignRight_Action();
    void ColorEdit_Action();

    // A press at (x, y): a swatch hit becomes the current swatch and its
    // colour goes on the front document; a miss keeps the current swatch.
    void TextColor(int x, int y);
    // The swatch that a press at (x, y) hits, -1 for none.
    qint32 swatchAt(int x, int y) const;

    // Hover help: hands the help index of the control at (x, y) to the
    // assistant's balloon when balloons are on and the pointer is over the
    // palette.
    void GenPopExpl(int x, int y);
    // The help index of the control at (x, y), -1 for none.
    qint32 helpIndexAt(int x, int y) const;
    void Event_MouseMove(int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    StyleWin();
    void InitApp();
    void makeFontControls();
    void makeSwatches();
    QPushButton *makeButton(const char *name, const QString &caption, const QRect &frame);
    QMenu *rowMenu(QPushButton *button, const QStringList &rows);
    void markSwatch(qint32 index);
    // Puts change on the selection of the front document's text areas,
    // with the change mark and one undo point; a plain document gets the
    // caution instead.
    void applyFormat(const QTextCharFormat &change);
    void applyAlignment(Qt::Alignment alignment);
    void applyColour(const QColor &colour);
    void refuse();
};
