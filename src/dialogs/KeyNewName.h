#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TextFieldJP2;

// The small modal name dialog: a prompt, one line of text, "キャンセル" and
// "保存". Any text is taken, the empty one too; the caller sets the prompt
// and the preset text, runs it and reads pReturn and the text.
class KeyNewName : public QDialog
{
    Q_OBJECT

public:
    explicit KeyNewName(QWidget *parent = nullptr);

    bool pReturn = false;
    QLabel *StaticText1;
    TextFieldJP2 *EditField1;
    QPushButton *PushButton1; // "キャンセル"
    QPushButton *PushButton2; // "保存"

    void PushButton1_Action();
    void PushButton2_Action();

protected:
    void reject() override { PushButton1_Action(); }
};
