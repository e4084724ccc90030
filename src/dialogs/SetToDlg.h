#pragma once

#include "platform/Ui.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The posting-date dialog "転記日を指定": the date under which a card's
// heading goes onto a board day. One instance is kept for the whole run, so
// that it keeps its selections (the weekday above all) between uses.
class SetToDlg : public QDialog
{
    Q_OBJECT

public:
    explicit SetToDlg(QWidget *parent = nullptr);

    // The program's one instance, made on first use.
    static SetToDlg &instance();
    // Shows the dialog for heading, starting at proposed; the chosen date, or
    // nullopt when the user cancelled.
    std::optional<Ui::PostingDate> choose(const QString &heading, const Ui::PostingDate &proposed);

    bool pReturn = false;
    QLabel *StaticText1;
    QLabel *StaticText2;
    QComboBox *Year;
    QComboBox *Month;
    QComboBox *Day;
    QComboBox *DoW;
    QPushButton *PushButton1;
    QPushButton *PushButton2;

private:
    void Day_Change();
    // The Day row of a day 1 to 31 or of a weekday-in-month code 33 to 44.
    static int dayRow(qint32 day);
};
