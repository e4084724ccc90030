#pragma once

#include <QLabel>

class QTextLayout;

// The label of a message or a question: its plain text wrapped to the
// label's width, where a word longer than a line (a path, a file name
// without spaces) is broken inside rather than cut off, and where a carriage
// return, the line break of the program's texts, starts a new line. Its
// height for a width is the height of the whole text.
class MessageLabel final : public QLabel
{
public:
    explicit MessageLabel(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the text out in lines of width; the height the lines take.
    int layOut(QTextLayout &layout, int width) const;
};
