#pragma once

#include "reminders/ReminderLines.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The reminder window: the date heading and the lines of the due events and
// marked memos. It is filled, run modally and closed by the application; it
// ends its run by its button, by its timer, or by a double-click on a line,
// which chooses that line's card.
class Reminder : public QDialog
{
    Q_OBJECT

public:
    explicit Reminder(QWidget *parent = nullptr);

    // Appends lines to RContent, each standing for its item.
    void appendLines(const QList<ReminderLines::Line> &lines);
    // The item of a line of RContent (from 0); -1 for none.
    qint32 itemOfLine(qint32 line) const;
    // Arms Timer1 to hide the window once after ms; a negative ms switches it off.
    void setCloseAfter(qint32 ms);

    // True when the user ended the run (the button or a chosen card).
    bool closedByUser() const { return m_closedByUser; }
    // The item whose card the user chose with a double-click; -1 for none.
    qint32 chosenItem() const { return m_chosenItem; }

    QLabel *RTitle;
    QPushButton *PushButton1;
    QTimer *Timer1;
    QPlainTextEdit *RContent;

    // Escape ends the run as the button does.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PushButton1_Action();
    void Timer1_Action();
    void chooseLineAt(const QPoint &position);

    QList<qint32> m_lineItems;
    bool m_closedByUser = false;
    qint32 m_chosenItem = -1;
};
