/*
 * Builds a fixed-size modal chooser around the combo box PopupMenu1; its two buttons set pCng
 * before closing, so the caller fills the list, runs the dialog and reads back pCng and the chosen
 * entry.
 */
#include "dialogs/DataPopDlg.h"

#include <QComboBox>
#include <QPushButton>

DataPopDlg::DataPopDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DataPopDlg"));
    setWindowTitle(QStringLiteral("名称未設定"));
    setModal(true);
    setFixedSize(240, 100);
    QFont sized = font();
    sized.setPixelSize(12);
    setFont(sized);
    PopupMenu1 = new QComboBox(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setGeometry(20, 16, 200, 24);
    PushButton1 = new QPushButton(QStringLiteral("キャンセル"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(52, 60, 82, 20);
    // Not auto-default, so Return goes to PushButton2, the default.
    PushButton1->setAutoDefault(false);
    PushButton2 = new QPushButton(QStringLiteral("選択"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(146, 60, 70, 20);
    PushButton2->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &DataPopDlg::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &DataPopDlg::PushButton2_Action);
}

void DataPopDlg::PushButton1_Action()
{
    // Reset so that a dialog run again does not keep an earlier true.
    pCng = false;
    done(Rejected);
}

void DataPopDlg::PushButton2_Action()
{
    pCng = true;
    done(Accepted);
}
