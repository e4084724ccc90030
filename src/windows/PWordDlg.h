#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Sets or releases the application password. It is handed the current
// password (a verifier, or empty for none) and hands back a new verifier and
// the word it keeps, or empty texts when the password was released; pReturn
// tells whether either happened. Every outcome is reported with a caution;
// nothing is stored here.
class PWordDlg : public QDialog
{
    Q_OBJECT

public:
    explicit PWordDlg(QWidget *parent = nullptr);

    QString pPasswd;
    QString pWord; // the word set, for this run only; never stored
    bool pReturn = false;

    void UnSet_Action();
    void Set_Action();
    void Close_Action();
    void SetPasswd();
    void UnSetPasswd();

    QLineEdit *PWord1;
    QLineEdit *PWord2;
    QPushButton *Set;
    QPushButton *UnSet;
    QPushButton *Close;

protected:
    // Escape leaves the dialog without a change.
    void reject() override { Close_Action(); }

private:
    // Shows the message and empties both fields.
    void refuse(const QString &message);
};
