#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The word of the day: the saying in bold and its author below it.
class WordsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WordsDlg(QWidget *parent = nullptr);

    // Fills the labels from a word entry (text, tab, author), or with the
    // welcome line when the word of the day is switched off.
    void fillWord(bool wordOfDayOn, const QString &entry);

    // Makes, fills and shows the dialog modally.
    static void GenWordsDlg();

    QLabel *TWord1;
    QLabel *TWord2;
    QPushButton *PushButton1;

private:
    void PushButton1_Action();
};
