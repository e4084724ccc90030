#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The phrase dialog: a phrase and its tag for a new or changed row, or,
// laid out for it, the name of a new phrase list. Its OK button refuses a
// text that names an existing list (the default list included); a list name
// must also be one that can name a file.
class EditSmsg : public QDialog
{
    Q_OBJECT

public:
    explicit EditSmsg(QWidget *parent = nullptr);

    // True when the dialog was left with "実行".
    bool pReturn = false;

    QLineEdit *TextField1 = nullptr;
    QLineEdit *TextField2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *PushButton2 = nullptr;

    // Lays the dialog out to ask for the name of a new list.
    void useForListName();

    void PushButton1_Action();
    void PushButton2_Action();
    // True, after a caution, when name is taken by a list.
    bool ChkSameName(const QString &name);

private:
    // True, after a caution, when name cannot name a list's file.
    bool refusesListName(const QString &name);

    bool m_listName = false;
};
