#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TextFieldJP2;

// The name dialog of the navigator: a new board ("NewBoard"), a new card
// document ("NewCard") or a rename ("Rename"). The caller sets pMode, pExtn,
// FileName and possibly CheckExtn, runs InitApp, shows the dialog and reads
// pReturn, the controls and pPath. The dialog checks only that a name was
// given and that it carries no extension the dialog would add itself.
class FileNewName : public QDialog
{
    Q_OBJECT

public:
    explicit FileNewName(QWidget *parent = nullptr);

    // Titles and lays the dialog out for pMode.
    void InitApp();
    // Label1 shows pExtn while shown is true.
    void ChangeExtn(bool shown);
    // Lets the user choose the template board; cancelling unticks CheckTmpl.
    void FindTemplate();

    QString pMode;
    QString pExtn;
    QString pPath;
    bool pReturn = false;

    TextFieldJP2 *FileName = nullptr;
    QPushButton *Cancel = nullptr;
    QPushButton *Done = nullptr;
    QLabel *StaticText1 = nullptr;
    QCheckBox *CheckOpen = nullptr;
    QCheckBox *CheckTmpl = nullptr;
    QCheckBox *CheckExtn = nullptr;
    QLabel *Label1 = nullptr;

private:
    void Done_Action();
    void Cancel_Action();
    void CheckTmpl_Action(bool ticked);
};
