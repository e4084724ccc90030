#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// The chooser with one pop-up menu: the caller sets the title and the rows,
// runs it and reads pCng and the chosen row.
class DataPopDlg : public QDialog
{
    Q_OBJECT

public:
    explicit DataPopDlg(QWidget *parent = nullptr);

    bool pCng = false; // left with "選択"
    QComboBox *PopupMenu1;
    QPushButton *PushButton1; // "キャンセル"
    QPushButton *PushButton2; // "選択"

    void PushButton1_Action();
    void PushButton2_Action();

protected:
    void reject() override { PushButton1_Action(); }
};
