#pragma once

#include <QDialog>

class QPushButton;
class TextFieldJP2;

// Asks for a web or file address to put into the day memo as a frame.
// "実行" takes only an address that begins with "http://" or "file://".
class HTMLURLDlg : public QDialog
{
    Q_OBJECT

public:
    explicit HTMLURLDlg(QWidget *parent = nullptr);

    TextFieldJP2 *EditField1 = nullptr;
    QPushButton *PushButton1 = nullptr; // キャンセル
    QPushButton *PushButton2 = nullptr; // 実行
    bool pReturn = false;

    void PushButton1_Action();
    void PushButton2_Action();
    // Whether text starts as an address the memo page can show.
    static bool isAddress(const QString &text);
};
