#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The owner's personal information: name, birth date and what follows from
// the birth date. Read only.
class PersonalDlg : public QDialog
{
    Q_OBJECT

public:
    explicit PersonalDlg(QWidget *parent = nullptr);

    // Fills the value labels from the owner's name parts and birth date
    // (0 = not given); labels without a value keep "<<不明>>".
    void fill(const QString &familyName, const QString &givenName, qint32 year, qint32 month, qint32 day);

    // Makes the window, fills it from the preferences and shows it modally.
    static void ShowPInfo();

    QLabel *Uname;
    QLabel *StaticText12;
    QLabel *StaticText5;
    QLabel *StaticText6;
    QLabel *StaticText7;
    QLabel *StaticText8;
    QLabel *PIInfo;
    QPushButton *Done;

private:
    void Done_Action();
    QLabel *addRow(int top, const char *captionName, const QString &caption, const char *valueName, int width);
};
