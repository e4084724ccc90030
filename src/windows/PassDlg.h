#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The password prompt: one masked field and an OK button, which is the only
// way out. It only says whether the typed text is the password pRefText keeps;
// its callers count the tries.
class PassDlg : public QDialog
{
    Q_OBJECT

public:
    explicit PassDlg(QWidget *parent = nullptr);

    QString pRefText; // the password to compare with (a verifier or a plain older password)
    QString pText;    // the typed text, taken when OK is pressed
    bool pReturn = false;

    void PushButton1_Action();
    void CheckPword();

    QLineEdit *Word;
    QLabel *StaticText1;
    QPushButton *PushButton1;

    // Neither Escape nor the window manager closes the prompt.
    void reject() override {}
};
